// Deleting a module into the scratch directory LastDir, and bringing it back from there.
#pragma once

#include <string>
#include <vector>

// The question asked before a module is deleted.
std::string DeleteModuleQuestion(const std::string& name, const std::string& moduleDir);

// Copies every file below moduleDir (a subdirectory of modulesDir) to the same relative place
// under lastDir, then deletes moduleDir. The module is deleted only when every file is safely in
// lastDir: otherwise nothing is deleted, false is returned and message says which file could not
// be saved.
bool DeleteModule(const std::string& modulesDir, const std::string& lastDir,
                  const std::string& moduleDir, std::string& message);

// One item of the module restore menu.
struct DeletedModule {
    std::string Caption;  // the controller name of its task queue
    std::string DirName;  // its directory's name under lastDir
};

// Every module link file below lastDir gives an item: the controller name of the task queue
// beside it (same path, extension ".tsk") and the name of its directory.
std::vector<DeletedModule> ListDeletedModules(const std::string& lastDir);

// Copies every file of lastDir/dirName back to modulesDir/dirName and then deletes
// lastDir/dirName (kept when a file could not be copied back). Returns the restored module
// directory with a trailing delimiter; "" with message set when dirName is not a plain
// directory name or a file could not be copied.
std::string RestoreModule(const std::string& modulesDir, const std::string& lastDir,
                          const std::string& dirName, std::string& message);
