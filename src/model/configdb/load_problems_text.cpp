// The warning that names the files of the configuration database that could not be loaded.
#include "model/configdb/load_problems_text.h"

std::string LoadProblemsText(const std::vector<std::string>& problems) {
    if (problems.empty())
        return "";
    std::string text = "Библиотека BD-Zemra загружена не полностью:";
    for (const std::string& line : problems)
        text += "\n" + line;
    return text;
}
