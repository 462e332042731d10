// Environment variables of the running program.
#pragma once

#include <optional>
#include <string>

// The variable's value; nullopt when it is not set.
std::optional<std::string> EnvironmentValue(const std::string& name);
// Sets the variable (nullopt removes it); a change of TZ takes effect at once.
void SetEnvironmentValue(const std::string& name, const std::optional<std::string>& value);
