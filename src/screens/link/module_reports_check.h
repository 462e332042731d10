// Cleaning a module's report assignments after its task queue was read again.
#pragma once

#include <array>
#include <string>
#include <vector>

class Task_CL;

// The archive parameters of a queue by kind (hourly, daily, monthly): for each task of that
// archive kind, the numbers (four hexadecimal digits) its entries of the same kind refer to.
std::array<std::vector<std::string>, 3> QueueArchiveNumbers(const Task_CL& queue);

// For every module report file under <queue's directory>/Reports: assignments of a kind to a
// parameter the queue no longer archives in that kind lose their Archive and MaxIndex keys, a
// column section left without an assignment is erased, Report/TypeH, TypeD, TypeM say which
// kinds remain, and a file left without any is deleted.
void CheckModuleReports(const std::string& queueFile, const Task_CL& queue);
