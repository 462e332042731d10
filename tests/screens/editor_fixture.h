// A report-forms directory, a modules directory with two modules (one a copy whose directory
// name holds a blank), the scratch directory and a report library for the editor tests.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/prompts.h"
#include "screens/editor/report_editor.h"
#include "support/temp_dir.h"

class EditorTest : public ::testing::Test {
  protected:
    void SetUp() override;

    // The two module directories' names.
    static constexpr const char* kModuleA = "0701_1A2B";
    static constexpr const char* kModuleB = "0701_1A2B copy1";

    // A descriptor with the given columns (title, ID) and name.
    std::string WriteForm(const std::string& fileName, const std::string& name,
                          const std::vector<std::pair<std::string, int>>& columns);
    // A module report file (with a special table header) of fileName in module.
    std::string WriteModuleReport(const std::string& module, const std::string& fileName,
                                  const std::string& name, const std::vector<int>& ids);
    // A library entry under replib/Moduls/<group>/<entry>/<dir> with a queue named queueName
    // and one report of library number libraryNumber.
    void WriteLibraryEntry(const std::string& group, const std::string& dir,
                           const std::string& queueName, int libraryNumber,
                           const std::string& reportName);

    EditorDirs Dirs() const { return {reportsDir_, modulesDir_, lastDir_, libraryDir_}; }

    static std::string Text(const std::string& path);
    static bool Exists(const std::string& path);
    // Every file under dir, relative and sorted.
    static std::vector<std::string> Tree(const std::string& dir);

    TempDir work_;
    std::string reportsDir_;
    std::string modulesDir_;
    std::string lastDir_;
    std::string libraryDir_;
    ScriptedPrompts prompts_;
    ScopedPrompts scopedPrompts_{prompts_};
};
