// Every report form the editor and the import write, with or without header and signature
// text, passes the main window's start-up check of the report forms; an empty text is kept as
// the one empty line "0=" and the editor's list shows that part as holding no data.
#include <gtest/gtest.h>

#include <functional>

#include "batch/import/import_list.h"
#include "batch/import/import_writer.h"
#include "editor_fixture.h"
#include "platform/files.h"
#include "platform/ini_file.h"
#include "reports/report_tree.h"
#include "shell/menu_state.h"

namespace {

using FormStartCheckTest = EditorTest;

using Lines = std::vector<std::string>;

// The editor's own path: "Добавить", "Создать", a name, the texts and one column, "Сохранить".
void SaveWithEditor(const EditorDirs& dirs, const Lines& header, const Lines& footer) {
    ReportEditor e(dirs);
    e.Activate();
    e.Add();
    e.Create();
    e.SetName("Моя форма");
    e.SetHeader(header);
    e.SetFooter(footer);
    ASSERT_TRUE(e.FocusColumnRow(0));
    e.EditColumnTitle("Расход");
    e.EditColumnDecimals("2");
    ASSERT_TRUE(e.SaveColumn());
    ASSERT_TRUE(e.SaveReport());
}

void SaveWithImport(const EditorDirs& dirs, const Lines& header, const Lines& footer) {
    OldReport report;
    report.Name = "Моя форма";
    report.Header = header;
    report.Footer = footer;
    report.Columns = {{"Расход", 0, 2, "0101", "1488", 0}};
    std::string path;
    ASSERT_EQ(
        WriteImportedDescriptor(report, dirs.ReportsDir, NextImportNumber(dirs.ReportsDir), path),
        kImportDone);
}

TEST_F(FormStartCheckTest, EveryWrittenFormPassesTheStartUpCheck) {
    const struct {
        const char* writer;
        std::function<void(const EditorDirs&, const Lines&, const Lines&)> save;
        Lines header;
        Lines footer;
    } cases[] = {
        {"editor, no texts", SaveWithEditor, {}, {}},
        {"editor, signature only", SaveWithEditor, {}, {"Оператор"}},
        {"editor, both texts", SaveWithEditor, {"Котельная"}, {"Оператор"}},
        {"import, no texts", SaveWithImport, {}, {}},
        {"import, header only", SaveWithImport, {"Котельная", ""}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.writer);
        TempDir work;
        const EditorDirs dirs{work.MakeDir("Reports"), work.MakeDir("Modules"),
                              work.MakeDir("Last"), work / "replib"};
        c.save(dirs, c.header, c.footer);

        const MenuState menu = DecideMenuState(dirs.ReportsDir, dirs.ModulesDir, true);
        EXPECT_TRUE(menu.reportCommands);
        EXPECT_EQ(menu.statusMessage, "");

        ReportTree tree;
        ListReportDescriptors(dirs.ReportsDir, "", tree, kListWithCheckBoxes);
        ASSERT_EQ(tree.Nodes.size(), 1u);
        const IniFile ini(tree.Nodes[0].Data.Path);
        for (const auto& [section, part, lines] :
             {std::tuple{"Header", rpHeader, c.header}, std::tuple{"Footer", rpFooter, c.footer}}) {
            if (lines.empty()) {
                EXPECT_EQ(ini.ReadSectionValues(section),
                          (std::vector<std::pair<std::string, std::string>>{{"0", ""}}))
                    << section;
            }
            EXPECT_EQ(tree.Nodes[0].Children[part].Checked, !lines.empty()) << section;
        }
    }
}

}  // namespace
