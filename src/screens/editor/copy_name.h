// The name of a copied report form.
#pragma once

#include <string>

// "Копия(n)" in name becomes "Копия(n + 1)"; otherwise " Копия(1)" is appended. An empty name
// stays empty.
std::string CopyName(const std::string& name);
