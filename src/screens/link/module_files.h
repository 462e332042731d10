// Writing a module's task queue and the Common section of its link file.
#pragma once

#include <string>

class Task_CL;

// Writes the Common section of a module link file anew: the source (VS), the factory number
// text (Zn), the network number (Setn) and, for a recorder source, its directory.
bool WriteCommon(const std::string& linkFile, int source, const std::string& factory, int network,
                 const std::string& flashDir);
// Saves the queue to path; false with "Не удалось записать файл <path>" when it cannot.
bool SaveQueue(Task_CL& queue, const std::string& path, std::string& message);
