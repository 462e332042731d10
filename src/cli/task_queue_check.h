// Telling a task-queue file from any other file before it is read as one.
#pragma once

#include <string>

// "" when file (a path on disk, or a name inside the open configuration database) starts as a
// task queue does; else why it cannot be read as one.
std::string TaskQueueProblem(const std::string& file);
