// Drive letters of Windows.
#pragma once

#include <string>
#include <vector>

// The roots of the removable drives by letter, in order ("E:/", "F:/"). Windows only.
std::vector<std::string> RemovableDriveLetters();
