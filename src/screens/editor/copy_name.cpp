// Naming copies "X Копия(1)", "X Копия(2)", ...
#include "screens/editor/copy_name.h"

#include <regex>

std::string CopyName(const std::string& name) {
    if (name.empty())
        return name;
    // Finds the first "Копия(n)" with one to nine digits anywhere in name, so "A Копия(9) b"
    // becomes "A Копия(10) b"; nine digits keep stoll and the increment in range.
    static const std::regex counted("Копия\\(([0-9]{1,9})\\)");
    std::smatch m;
    if (!std::regex_search(name, m, counted))
        return name + " Копия(1)";
    const long long next = std::stoll(m[1].str()) + 1;
    return m.prefix().str() + "Копия(" + std::to_string(next) + ")" + m.suffix().str();
}
