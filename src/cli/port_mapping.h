// "COMn=DEVICE" of the --port option: which device stands for serial port COMn in one run.
#pragma once

#include <optional>
#include <string>
#include <utility>

// n (1 to 255, written without leading zeros) and DEVICE (not empty); nothing for any other
// text.
std::optional<std::pair<int, std::string>> ParsePortMapping(const std::string& text);
