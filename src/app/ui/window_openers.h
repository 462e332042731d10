// The program's windows by short name ("view", "editor", …), each opened over the main
// window as its menu command opens it.
#pragma once

#include <string>
#include <vector>

class TForm1;

// Opens one window over the main window; argument is what the window needs to show (the
// ".frp" file of the preview), "" for the others.
using WindowOpener = void (*)(TForm1& form, const std::string& argument);

struct NamedWindow {
    const char* name;
    const char* description;
    WindowOpener open;  // nullptr: the main window itself
};

// Every window that can be opened by name, in menu order.
const std::vector<NamedWindow>& NamedWindows();
// The window of that name; nullptr when there is none.
const NamedWindow* FindNamedWindow(const std::string& name);
