// The quick-save tree: link display names and sort keys, and the tree of the demo world.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "batch/quick_save/quick_save_tree.h"
#include "comm/link/custom_link.h"
#include "demo/demo_world.h"
#include "model/flash/removable_drives.h"
#include "platform/files.h"
#include "platform/ini_file.h"
#include "reports/report_keys.h"
#include "support/temp_dir.h"

namespace {

// Each case builds a fresh link through its factory and checks both the display name and the sort
// key. Every link has a sort key, but the Wend15 link has an empty display name.
TEST(QuickSaveTree, LinkNamesAndSortKeys) {
    struct Case {
        std::function<std::unique_ptr<TCustomLink>()> make;
        const char* name;
        const char* sortKey;
    };
    const auto ip = [](auto link, int tipAdEth) {
        link->IP = "10.0.0.7";
        link->Port = 4001;
        link->TipAdEth = tipAdEth;
        return std::unique_ptr<TCustomLink>(std::move(link));
    };
    // A modem's display name ends with the phone number set here, after the modem kind.
    const auto modem = [](auto link) {
        link->PhoneNumb = "+79001234567";
        return std::unique_ptr<TCustomLink>(std::move(link));
    };
    const Case cases[] = {
        {[] { return std::make_unique<TRS232Link>(); }, "Rs-232", "lt232"},
        {[] { return std::make_unique<TRS485Link>(); }, "Rs-485", "lt485"},
        {[] { return std::make_unique<TIRPSLink>(); }, "ИРПС", "ltIrps"},
        {[] { return std::make_unique<TCANbusLink>(); }, "Can-Bus", "ltCANbus"},
        {[] { return std::make_unique<TWend15Link>(); }, "", "ltIWend15"},
        {[&] { return modem(std::make_unique<THayesLink>()); }, "Hayes-модем +79001234567",
         "ltHayes"},
        {[&] { return modem(std::make_unique<TGSMLink>()); }, "GSM-модем +79001234567", "ltGSM"},
        {[&] { return ip(std::make_unique<TUDPLink>(0), 0); }, "Lorn4 UDP 10.0.0.7(4001)",
         "ltLorn4"},
        {[&] { return ip(std::make_unique<TTCPLink>(0), 1); }, "Lorn5 TCP 10.0.0.7(4001)",
         "ltLorn5"},
        {[&] { return ip(std::make_unique<TUDPLink>(0), 2); }, "Obrin UDP 10.0.0.7(4001)",
         "ltObrin"},
    };
    for (const Case& c : cases) {
        const std::unique_ptr<TCustomLink> link = c.make();
        EXPECT_EQ(LinkDisplayName(*link), c.name);
        EXPECT_EQ(LinkSortKey(*link), c.sortKey);
    }
}

TEST(QuickSaveTree, DemoWorldUnderItsLinksAndAdapters) {
    TempDir dir;
    DemoWorld world;
    std::string error;
    ASSERT_TRUE(WriteDemoWorld(dir.Path(), "", world, error, 47011)) << error;
    // A module without reports and one whose link file names no link are not shown.
    dir.MakeDir("Modules/0B12_0001/Reports");
    dir.WriteFile("Modules/0B12_0001/0B12_0001.tsk", "");
    dir.WriteFile("Modules/0B12_0001/0B12_0001.ini", "[Common]\nVS=0\n");
    dir.WriteFile("Modules/0B12_0002/Reports/00000001.ini", "[Report]\nName=X\n");
    dir.WriteFile("Modules/0B12_0002/0B12_0002.tsk", "");
    dir.WriteFile("Modules/0B12_0002/0B12_0002.ini", "[Common]\nVS=0\n");

    QuickSaveTree tree = FillTree(world.modulesDir, world.reportsDir);
    // There are only two roots, the drive branch first and then the demo link, so neither extra
    // 0B12 module adds a root of its own.
    ASSERT_EQ(tree.size(), 2u);
    EXPECT_EQ(tree[0].Data.Name, "С диска");
    EXPECT_EQ(tree[0].Data.SortKey, "flash");
    ASSERT_EQ(tree[0].Children.size(), 1u);
    // The drive branch holds a single child, named by the drive part of the demo flash directory.
    EXPECT_EQ(tree[0].Children[0].Data.Name, DrivePart(world.flashDir));
    EXPECT_EQ(tree[1].Data.Name, "Lorn4 UDP 127.0.0.1(47011)");
    EXPECT_EQ(tree[1].Data.SortKey, "ltLorn4");
    ASSERT_EQ(tree[1].Children.size(), 1u);
    const QuickSaveNode& adapter = tree[1].Children[0];
    EXPECT_EQ(adapter.Data.Name, "Сет. номер адаптера: FF");
    ASSERT_EQ(adapter.Children.size(), 1u);
    const QuickSaveNode& module = adapter.Children[0];
    EXPECT_EQ(module.Level, qlModule);
    EXPECT_EQ(module.Data.Name, "05 ЦТП-4 ул. Лесная, 5 (07A1)");
    EXPECT_EQ(module.Data.Path, world.reports.Controller.ModuleDir);
    // The module node's path is the controller's module directory, while its report child points
    // into the shared reports directory.
    ASSERT_EQ(module.Children.size(), 1u);  // the controller keeps hourly archives only
    EXPECT_EQ(module.Children[0].Data.Name, "Часовая ведомость");
    EXPECT_EQ(module.Children[0].Data.Path, JoinPath(world.reportsDir, "00000001.ini"));
    // ReportNodes gathers report nodes from every branch, the drive branch included, so it finds
    // more than the one report under the link's module.
    EXPECT_EQ(ReportNodes(tree).size(), 3u);
}

}  // namespace
