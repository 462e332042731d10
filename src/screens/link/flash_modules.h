// The flash page of the link window: the modules found among the archive files of a
// directory tree, and the files that failed their check.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// A module found (a node of the page's module list).
struct FlashModule {
    std::string Path;       // the first archive file found for it
    std::string Name;       // its factory number, four hexadecimal digits
    std::string TypeText;   // ModuleTypeText of its module number
    uint16_t Number = 0;    // the module number
    uint32_t SeriesId = 0;  // 0 for the old file layout
};

struct FlashScan {
    std::vector<FlashModule> Modules;
    std::vector<std::string> Damaged;  // files whose CRC check failed
};

// Adds a node for every valid archive file of a known module type; a later file of the same
// list from the same module (factory and module number) adds none, so each module appears
// once per directory.
void FillFlashModules(const std::vector<std::string>& files,
                      const std::vector<std::string>& moduleTypes,
                      std::vector<FlashModule>& modules);

// Scans dir and every directory below it, level by level (symbolic links to directories are
// not followed, and no directory is scanned twice). progress is called with 5 for every 500
// directories scanned.
FlashScan ReadFlashDirectory(const std::string& dir, const std::vector<std::string>& moduleTypes,
                             const std::function<void(int)>& progress);
