// The warning that names the files of the configuration database that could not be loaded.
#pragma once

#include <string>
#include <vector>

// "Библиотека BD-Zemra загружена не полностью:" and one line per problem (the entries left out
// over the size caps, damaged entries); empty when there are none, so a partly usable database
// is never taken for a complete one.
std::string LoadProblemsText(const std::vector<std::string>& problems);
