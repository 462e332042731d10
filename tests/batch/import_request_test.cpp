// Imports asked for without the window: choosing files by their listed names, and the requests
// that are refused before anything is written.
#include "batch/import/import_request.h"

#include <gtest/gtest.h>

#include "demo/demo_world.h"
#include "platform/files.h"
#include "support/temp_dir.h"

namespace {

// Each test gets its own temp directory with a freshly written demo world, whose reports directory
// starts with two descriptors.
class ImportRequestTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(WriteDemoWorld(dir_ / "demo", "", world_, error)) << error;
    }
    size_t DescriptorCount() const { return ListDirectory(world_.reportsDir).size(); }

    TempDir dir_;
    DemoWorld world_;
};

TEST_F(ImportRequestTest, NamedFilesAreImportedInListOrderTheOthersListedUntouched) {
    ImportRequest request{world_.oldReportsDir,
                          true,
                          {"teplo.rpt", "2009/kotelnaya.rpt"},
                          world_.reportsDir,
                          world_.reports.ModuleDir};
    std::vector<ImportEntry> entries;
    ASSERT_EQ(RunImportRequest(request, entries), "");
    ASSERT_EQ(entries.size(), 3u);
    // The nested walk takes the 2009 directory at its sorted place, ahead of the other listed
    // files.
    EXPECT_EQ(ExtractFileName(entries[0].Path), "kotelnaya.rpt");
    EXPECT_EQ(entries[0].Status, kImportDone);
    // The two existing descriptors make the first new one 00000003.ini and the next 00000004.ini.
    EXPECT_EQ(ExtractFileName(entries[0].Descriptor), "00000003.ini");
    EXPECT_EQ(entries[1].Status, kImportNotRun);
    EXPECT_EQ(entries[1].Descriptor, "");
    EXPECT_EQ(entries[2].Status, kImportDone);
    // The module report takes the descriptor's number, under the module's Reports directory.
    EXPECT_EQ(entries[2].ModuleReport, JoinPath(world_.reports.ModuleDir, "Reports/00000004.ini"));
}

// Each refusal returns its message, leaves the entry list empty and leaves the reports directory
// at its two descriptors; an empty module path means no module.
TEST_F(ImportRequestTest, RefusedRequestsWriteNothing) {
    const std::string notModule = dir_.MakeDir("not-a-module");
    const struct {
        const char* title;
        ImportRequest request;
        std::string error;
    } cases[] = {
        {"missing directory",
         {world_.oldReportsDir + "/none", false, {}, world_.reportsDir, ""},
         "\"" + world_.oldReportsDir + "/none\" is not a directory"},
        {"missing report-forms directory",
         {world_.oldReportsDir, false, {}, world_.reportsDir + "/none", ""},
         "the report-forms directory \"" + world_.reportsDir + "/none\" does not exist"},
        {"a nested file named without the nested search",
         {world_.oldReportsDir, false, {"2009/kotelnaya.rpt"}, world_.reportsDir, ""},
         "\"2009/kotelnaya.rpt\" is not among the .rpt files listed in \"" + world_.oldReportsDir +
             "\""},
        {"no .rpt file",
         {world_.reportsDir, true, {}, world_.reportsDir, ""},
         "no .rpt file in \"" + world_.reportsDir + "\""},
        {"a directory without a task queue as module",
         {world_.oldReportsDir, false, {}, world_.reportsDir, notModule},
         "\"" + notModule + "\" is not a module directory (no task-queue file)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        std::vector<ImportEntry> entries;
        EXPECT_EQ(RunImportRequest(c.request, entries), c.error);
        EXPECT_TRUE(entries.empty());
        EXPECT_EQ(DescriptorCount(), 2u);
    }
}

}  // namespace
