// Writing a module's task queue and the Common section of its link file.
#pragma once

#include <string>

class Task_CL;

// How WriteCommon treats the keys it does not write (the recorder directory of a module read
// from its controller, an accepted queue identifier, ...): saving a module in the module list
// erases them, every other writer keeps them.
enum class CommonKeys { Erase, Keep };

// Writes the Common section of a module link file: the source (VS), the factory number text
// (Zn), the network number (Setn) and, for a recorder source, its directory (WayFlash).
bool WriteCommon(const std::string& linkFile, int source, const std::string& factory, int network,
                 const std::string& flashDir, CommonKeys others);
// Saves the queue to path; false with "Не удалось записать файл <path>" when it cannot.
bool SaveQueue(Task_CL& queue, const std::string& path, std::string& message);
