// Reading a controller's task queue into a queue built from the module's template.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "comm/device/find_module.h"

class Task_CL;

using QueueProgressCallback = std::function<void(int step)>;

// Reads the nine task-queue areas of the module at address into queue (which holds the
// template; its enabled tasks are dropped first), asking through the read-error questions
// after a failed request, and recomputes the queue identifier. When the queue reports a
// problem afterwards, the tasks read are dropped again and only the template's are kept (the
// reading still succeeds; TasksDropped tells). With a directory the queue is saved there as
// fileName. stop is asked before every area and request. False with message on failure.
bool ReadTaskQueue(Task_CL& queue, std::string& message, int address, int extNumber, int chunkHint,
                   const StopCallback& stop, const QueueProgressCallback& progress,
                   const std::string& fileName, const std::string& directory);

// After a successful ReadTaskQueue: true when the tasks read were dropped because the queue
// reported problems.
bool TasksDropped(const Task_CL& queue);
// The lines telling the user so (UTF-8): the report lines and what was kept.
std::vector<std::string> DroppedTasksLines(const Task_CL& queue);
