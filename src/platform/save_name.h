// The file name a save dialog should give back for the file type the user chose.
#pragma once

#include <string>

struct SaveName {
    std::string path;      // the typed name, with the chosen type's extension when it had none
    std::string typedExt;  // the extension typed that is not the chosen type's, else ""
};

// typed: the name from the dialog; pattern: the chosen type's pattern ("*.pdf"). A pattern
// without one extension ("*" or "*.*") keeps the name as typed. Extensions compare without
// regard to letter case.
SaveName SaveNameOfType(const std::string& typed, const std::string& pattern);
