// Listing the report descriptors: the tree, the selection and the report numbering.
#include "reports/report_tree.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "reports/report_numbers.h"
#include "reports_fixture.h"

namespace {

using ReportTreeTest = ReportsTest;

// Collects the top-level captions in listing order.
std::vector<std::string> Captions(const ReportTree& tree) {
    std::vector<std::string> captions;
    for (const ReportTreeNode& n : tree.Nodes)
        captions.push_back(n.Data.Caption);
    return captions;
}

// ListReportDescriptors returns one past the highest ordinary report number and does not fill
// gaps. Library numbers such as 99999990 are skipped, so 7 with 99999990 gives 8, and 99999899
// alone gives 99999900. Each file still becomes one node.
TEST_F(ReportTreeTest, NextFreeNumberSkipsTheLibraryRange) {
    struct Case {
        const char* name;
        std::vector<std::string> files;
        int next;
    };
    const Case cases[] = {
        {"none", {}, 1},
        {"7 and a library report", {"00000007.ini", "99999990.ini"}, 8},
        {"99999899 is the last ordinary number", {"99999899.ini"}, 99999900},
        {"gap kept", {"00000002.ini", "00000010.ini"}, 11},
    };
    for (const Case& c : cases) {
        TempDir dir;
        for (const std::string& f : c.files)
            dir.WriteFile(f, "[Report]\nColumns=1\n");
        ReportTree tree;
        EXPECT_EQ(ListReportDescriptors(dir.Path(), "", tree, kListWithCheckBoxes), c.next)
            << c.name;
        EXPECT_EQ(tree.Nodes.size(), c.files.size()) << c.name;
    }
}

// With kListWithCheckBoxes, unnumbered descriptors get the numbers after the highest in listing
// order: alpha 5, beta 6, and the next free number is 7. With kListWithColumns they get 0 and the
// result is 5.
TEST_F(ReportTreeTest, UnnumberedDescriptorsAreNumberedInModeZeroOnly) {
    work_.WriteFile("Reports/00000004.ini", "[Report]\nColumns=1\n");
    work_.WriteFile("Reports/alpha.ini", "[Report]\nColumns=1\n");
    work_.WriteFile("Reports/beta.ini", "[Report]\nColumns=1\n");
    ReportTree tree;
    EXPECT_EQ(ListReportDescriptors(reportsDir_, "", tree, kListWithCheckBoxes), 7);
    ASSERT_EQ(tree.Nodes.size(), 3u);
    EXPECT_EQ(tree.Nodes[0].Data.Number, 4);
    EXPECT_EQ(tree.Nodes[1].Data.Number, 5);
    EXPECT_EQ(tree.Nodes[2].Data.Number, 6);
    EXPECT_TRUE(std::filesystem::exists(reportsDir_ + "/alpha.ini"));  // no file is renamed

    EXPECT_EQ(ListReportDescriptors(reportsDir_, "", tree, kListWithColumns), 5);
    EXPECT_EQ(tree.Nodes[1].Data.Number, 0);
}

// A file is listed only if it is an .ini directly in the directory and has a Columns key, even a
// zero one. A blank Name falls back to the file's base name. Selected is the index of the node
// with the given path, 0 when no path matches, and -1 when nothing is listed.
TEST_F(ReportTreeTest, NamesSelectionAndWhatIsListed) {
    work_.WriteFile("Reports/00000001.ini", "[Report]\nName=  \nColumns=0\n");
    work_.WriteFile("Reports/00000002.ini", "[Report]\nName=Суточный\nColumns=1\n");
    work_.WriteFile("Reports/00000003.ini", "[Report]\nName=No columns key\n");
    work_.WriteFile("Reports/00000004.txt", "[Report]\nColumns=1\n");
    work_.WriteFile("Reports/sub/00000005.ini", "[Report]\nColumns=1\n");
    ReportTree tree;
    ListReportDescriptors(reportsDir_, reportsDir_ + "/00000002.ini", tree, kListWithCheckBoxes);
    EXPECT_EQ(Captions(tree), (std::vector<std::string>{"00000001", "Суточный"}));
    EXPECT_EQ(tree.Selected, 1);
    ListReportDescriptors(reportsDir_, "elsewhere", tree, kListWithCheckBoxes);
    EXPECT_EQ(tree.Selected, 0);

    // For a missing directory the next number is 1.
    EXPECT_EQ(ListReportDescriptors(work_ / "missing", "", tree, kListWithCheckBoxes), 1);
    EXPECT_TRUE(tree.Nodes.empty());
    EXPECT_EQ(tree.Selected, -1);
}

// Every report gets four parts in a fixed order (title, header, columns, footer) numbered 0 to 3.
// The header is absent here because the descriptor has no [Header] section.
TEST_F(ReportTreeTest, PartsCarryCheckBoxesOrPresenceAndColumns) {
    work_.WriteFile("Reports/00000001.ini",
                    "[Report]\nTitle=T\nColumns=3\n[Footer]\n0=f\n"
                    "[Column0]\nID=5\nTitle=Q\n[Column2]\nID=7\nTitle=T1\n");
    work_.WriteFile("Reports/00000002.ini", "[Report]\nColumns=1000000000\n");
    ReportTree tree;
    ListReportDescriptors(reportsDir_, "", tree, kListWithCheckBoxes);
    const auto& parts = tree.Nodes[0].Children;
    ASSERT_EQ(parts.size(), 4u);
    const std::vector<std::string> captions = {"Заголовок отчета", "\"Шапка\" отчета", "Колонки ",
                                               "Поле подписей"};
    const bool present[] = {true, false, true, true};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(parts[k].Data.Caption, captions[k]);
        EXPECT_EQ(parts[k].Data.Number, k);
        EXPECT_TRUE(parts[k].HasCheckBox);
        EXPECT_EQ(parts[k].Checked, present[k]);
        EXPECT_TRUE(parts[k].Children.empty());
    }

    // In column mode a present part's number is raised by 10, so the columns part becomes 12. Only
    // existing [ColumnN] sections become children, captioned by Title and numbered by ID, so
    // Columns=3 with sections 0 and 2 gives two children.
    ListReportDescriptors(reportsDir_, "", tree, kListWithColumns);
    const auto& withColumns = tree.Nodes[0].Children;
    for (int k = 0; k < 4; ++k) {
        EXPECT_FALSE(withColumns[k].HasCheckBox);
        EXPECT_EQ(withColumns[k].Data.Present, present[k]);
        EXPECT_EQ(withColumns[k].Data.Number, present[k] ? k + 10 : k);
    }
    const auto& columns = withColumns[rpColumns].Children;
    ASSERT_EQ(columns.size(), 2u);
    EXPECT_EQ(columns[1].Data.Path, "Column2");
    EXPECT_EQ(columns[1].Data.Caption, "T1");
    EXPECT_EQ(columns[1].Data.Number, 7);
    // A huge Columns count with no column sections yields no children.
    EXPECT_TRUE(tree.Nodes[1].Children[rpColumns].Children.empty());
}

// ReportFileName pads to eight digits and adds .ini. LibraryReportNumber is its own inverse.
// ReportNumberOf accepts at most eight plain decimal digits, with no sign, blank or prefix.
TEST(ReportNumbers, NamesAndLibraryMapping) {
    EXPECT_EQ(ReportFileName(12), "00000012.ini");
    EXPECT_EQ(LibraryReportNumber(12), 99999988);
    EXPECT_EQ(LibraryReportNumber(LibraryReportNumber(12)), 12);
    EXPECT_EQ(ReportNumberOf("00000007"), 7);
    for (const char* bad : {"", "abc", "-5", "+5", "123456789", "12 ", "$1F"})
        EXPECT_FALSE(ReportNumberOf(bad).has_value()) << bad;
}

}  // namespace
