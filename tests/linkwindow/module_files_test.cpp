// Operations on whole modules with real module directories: copy, delete and restore, rename,
// save, and a new module from a task-queue file.
#include <gtest/gtest.h>

#include "linkwindow/link_window_fixture.h"
#include "model/queue/task_cl.h"
#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/ini_file.h"
#include "reports/report_keys.h"
#include "screens/link/link_window_model.h"
#include "screens/link/module_copy.h"
#include "screens/link/module_recycle.h"
#include "screens/link/module_rename.h"
#include "shell/program_state.h"

namespace {

using ModuleFiles = LinkWindowTest;

// A name gets " copy1", or its trailing number after "copy" counts up, with "9" carrying to "10"
// and "Copy" matched regardless of case. A bare trailing "copy" with no number counts as part of
// the name.
TEST_F(ModuleFiles, CopyNamesCountUp) {
    const std::pair<std::string, std::string> cases[] = {
        {"0012_1A2B", "0012_1A2B copy1"},        {"0012_1A2B copy1", "0012_1A2B copy2"},
        {"0012_1A2B copy9", "0012_1A2B copy10"}, {"0012_1A2B copy", "0012_1A2B copy copy1"},
        {"0012_1A2B Copy3", "0012_1A2B Copy4"},
    };
    for (const auto& [name, copy] : cases)
        EXPECT_EQ(CopyModuleName(name), copy) << name;
}

TEST_F(ModuleFiles, CopyThenCopyOfTheCopy) {
    const std::string copy1 = CopyModule(Shell().ModulesDir, DemoModuleDir());
    EXPECT_EQ(copy1, world_.modulesDir + "/07A1_1234 copy1/");
    std::vector<std::string> expected;
    for (const std::string& f : Tree(DemoModuleDir()))
        expected.push_back(f == "07A1_1234.tsk"   ? "07A1_1234 copy1.tsk"
                           : f == "07A1_1234.ini" ? "07A1_1234 copy1.ini"
                                                  : f);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Tree(copy1), expected);

    const std::string copy2 = CopyModule(Shell().ModulesDir, copy1);
    EXPECT_EQ(copy2, world_.modulesDir + "/07A1_1234 copy2/");
    EXPECT_TRUE(FileExists(copy2 + "07A1_1234 copy2.tsk"));
    EXPECT_TRUE(FileExists(copy2 + "07A1_1234 copy2.ini"));
}

TEST_F(ModuleFiles, CopyStaysInsideAModulesDirectoryNamedLikeTheModule) {
    // The modules directory lies in a folder with the module's own name.
    const std::string modules = dir_.MakeDir("07A1_1234/Modules");
    const std::string module = modules + "/07A1_1234";
    dir_.WriteFile("07A1_1234/Modules/07A1_1234/07A1_1234.tsk", "q");
    dir_.WriteFile("07A1_1234/Modules/07A1_1234/Reports/1.ini", "r");
    // Only the module directory itself is renamed. The outer folder of the same name is left
    // alone, and no copy appears beside it.
    EXPECT_EQ(CopyModule(modules, module), modules + "/07A1_1234 copy1/");
    EXPECT_EQ(
        Tree(dir_ / "07A1_1234"),
        (std::vector<std::string>{
            "Modules/07A1_1234 copy1/07A1_1234 copy1.tsk", "Modules/07A1_1234 copy1/Reports/1.ini",
            "Modules/07A1_1234/07A1_1234.tsk", "Modules/07A1_1234/Reports/1.ini"}));
    EXPECT_FALSE(DirectoryExists(dir_ / "07A1_1234 copy1"));
}

// Deleting moves the whole tree into LastDir under the module's directory name. The restore menu
// caption is the queue name from the saved .tsk, converted to UTF-8.
TEST_F(ModuleFiles, DeleteThenRestoreBringsEveryFileBack) {
    const std::vector<std::string> before = Tree(DemoModuleDir());
    std::string message;
    ASSERT_TRUE(DeleteModule(Shell().ModulesDir, lastDir_, DemoModuleDir(), message)) << message;
    EXPECT_FALSE(DirectoryExists(DemoModuleDir()));
    EXPECT_EQ(Tree(lastDir_ + "/07A1_1234"), before);

    const std::vector<DeletedModule> menu = ListDeletedModules(lastDir_);
    ASSERT_EQ(menu.size(), 1u);
    EXPECT_EQ(menu[0].DirName, "07A1_1234");
    EXPECT_EQ(menu[0].Caption,
              SysToUtf8(Task_CL(lastDir_ + "/07A1_1234/07A1_1234.tsk").QueueName()));

    // Restore returns the module path and removes the saved copy, which empties the menu. A name
    // containing ".." restores nothing and returns "".
    EXPECT_EQ(RestoreModule(Shell().ModulesDir, lastDir_, "07A1_1234", message), DemoModuleDir());
    EXPECT_EQ(Tree(DemoModuleDir()), before);
    EXPECT_FALSE(DirectoryExists(lastDir_ + "/07A1_1234"));
    EXPECT_TRUE(ListDeletedModules(lastDir_).empty());
    EXPECT_EQ(RestoreModule(Shell().ModulesDir, lastDir_, "../x", message), "");
}

TEST_F(ModuleFiles, DeleteKeepsTheModuleWhenAFileCannotBeSaved) {
    const std::vector<std::string> before = Tree(DemoModuleDir());
    // A file where the module's directory in LastDir would go: nothing can be copied there.
    dir_.WriteFile("Last/07A1_1234", "in the way");
    std::string message;
    EXPECT_FALSE(DeleteModule(Shell().ModulesDir, lastDir_, DemoModuleDir(), message));
    EXPECT_NE(message.find("Не удалось сохранить файл"), std::string::npos) << message;
    EXPECT_EQ(Tree(DemoModuleDir()), before);
    // An empty LastDir is refused, and so is a directory outside the modules directory.
    EXPECT_FALSE(DeleteModule(Shell().ModulesDir, "", DemoModuleDir(), message));
    EXPECT_FALSE(DeleteModule(Shell().ModulesDir, lastDir_, dir_ / "Reports", message));
    EXPECT_EQ(Tree(DemoModuleDir()), before);
}

// Only files whose stem equals the old directory name are renamed; backup.ini, a.prm and the
// Reports subtree keep their names.
TEST_F(ModuleFiles, RenameMovesOnlyTheFilesNamedAfterTheDirectory) {
    const std::string old = dir_.MakeDir("M/0012_1A2B");
    dir_.WriteFile("M/0012_1A2B/0012_1A2B.tsk", "tsk");
    dir_.WriteFile("M/0012_1A2B/0012_1A2B.ini", "link");
    dir_.WriteFile("M/0012_1A2B/backup.ini", "backup");
    dir_.WriteFile("M/0012_1A2B/a.prm", "a");
    dir_.WriteFile("M/0012_1A2B/0012_1A2B.prm", "own");
    dir_.WriteFile("M/0012_1A2B/Reports/1.ini", "r");
    std::string message;
    ASSERT_TRUE(RenameModuleDir(old, dir_ / "M/0012_1A2C", message)) << message;
    EXPECT_EQ(Tree(dir_ / "M"),
              (std::vector<std::string>{"0012_1A2C/0012_1A2C.ini", "0012_1A2C/0012_1A2C.prm",
                                        "0012_1A2C/0012_1A2C.tsk", "0012_1A2C/Reports/1.ini",
                                        "0012_1A2C/a.prm", "0012_1A2C/backup.ini"}));

    // An existing target directory is never overwritten; other parents or the same name: nothing.
    dir_.WriteFile("M/0012_1A2D/0012_1A2D.tsk", "other");
    EXPECT_FALSE(RenameModuleDir(dir_ / "M/0012_1A2C", dir_ / "M/0012_1A2D", message));
    EXPECT_TRUE(FileExists(dir_ / "M/0012_1A2C/0012_1A2C.tsk"));
    // RenameModuleDir returns true here, yet the source directory is still in place.
    EXPECT_TRUE(RenameModuleDir(dir_ / "M/0012_1A2C", dir_ / "N/0012_1A2E", message));
    EXPECT_TRUE(DirectoryExists(dir_ / "M/0012_1A2C"));
}

class SaveModuleTest : public LinkWindowTest {
  protected:
    // Activation selects module 0, the demo module 07A1_1234, which every test in this fixture
    // edits.
    void SetUp() override {
        LinkWindowTest::SetUp();
        model_.Activate({});
        ASSERT_EQ(model_.ShownModule, 0);
    }
    LinkWindowModel model_;
};

// A new factory number renames the directory and its own files to 07A1_1235 and keeps all reports.
// The number goes into the queue header as hex (0x1235). The link file's Common section gets Zn
// 1235, VS 1 and the world's flash directory.
TEST_F(SaveModuleTest, ChangedFactoryNumberMovesTheModuleAndKeepsItsReports) {
    const size_t reports = Tree(DemoModuleDir() + "Reports").size();
    model_.FactoryNumber = "1235";
    model_.ControllerName = "Котельная 2";
    ASSERT_TRUE(model_.SaveModule()) << model_.Label16 << model_.Page.Status;
    EXPECT_EQ(model_.Label16, "Выполнено");
    const std::string moved = world_.modulesDir + "/07A1_1235/";
    EXPECT_FALSE(DirectoryExists(DemoModuleDir()));
    EXPECT_TRUE(FileExists(moved + "07A1_1235.tsk"));
    EXPECT_TRUE(FileExists(moved + "07A1_1235.ini"));
    EXPECT_EQ(Tree(moved + "Reports").size(), reports);
    const Task_CL saved(moved + "07A1_1235.tsk");
    EXPECT_EQ(saved.Header().ModuleWord60, 0x1235);
    EXPECT_EQ(SysToUtf8(saved.QueueName()), "Котельная 2");
    const IniFile link(moved + "07A1_1235.ini");
    EXPECT_EQ(link.ReadString(kSecCommon, kKeyZn, ""), "1235");
    EXPECT_EQ(link.ReadInteger(kSecCommon, kKeyVS, -1), 1);
    EXPECT_EQ(link.ReadString(kSecCommon, kKeyWayFlash, ""), world_.flashDir);
}

// In controller read mode an invalid factory number does not stop the save. The queue header keeps
// 0x1234, VS stays 0, and the result goes to Page.Status instead of Label16.
TEST_F(SaveModuleTest, InvalidFactoryNumberKeepsTheOldOneWhenReadFromTheController) {
    model_.ChooseReadMode(rmController);
    model_.FactoryNumber = "XYZ";
    ASSERT_TRUE(model_.SaveModule()) << model_.Page.Status;
    EXPECT_EQ(model_.Page.Status, "Выполнено");
    EXPECT_EQ(Task_CL(world_.reports.QueuePath).Header().ModuleWord60, 0x1234);
    EXPECT_EQ(IniFile(world_.reports.LinkPath).ReadInteger(kSecCommon, kKeyVS, -1), 0);
}

// The message lands in Page.Status in controller mode and in Label16 in recorder mode. The link
// file must stay unchanged byte for byte.
TEST_F(SaveModuleTest, MissingFieldsStopTheSaveAndNameTheField) {
    struct Case {
        int mode;
        std::string factory;
        std::string network;
        std::string flashDir;
        int kind;
        std::string port;
        std::string message;
        LinkField focus;
    };
    const Case cases[] = {
        {rmController, "1234", "", "", 1, "", "Не указан сетевой номер ", LinkField::NetworkNumber},
        {rmRecorder, "", "01", "/x", 1, "", "Не указан заводской номер ", LinkField::FactoryNumber},
        {rmRecorder, "1234", "01", "", 1, "",
         "Не указан путь к каталогу данных, считанных регистратором информации",
         LinkField::FlashDir},
        {rmController, "1234", "01", "", 6, "0", "Не указан номер порта", LinkField::Port},
        {rmController, "1234", "01", "", 1, "", "Не указан номер порта", LinkField::ComPort},
    };
    const auto before = ReadWholeFile(world_.reports.LinkPath);
    for (const Case& c : cases) {
        // Reselecting module 0 reloads its values, so one case's edits do not carry into the next.
        model_.SelectModuleNode({0}, true);
        model_.ChooseReadMode(c.mode);
        model_.FactoryNumber = c.factory;
        model_.Page.NetworkNumber = c.network;
        model_.FlashDir = c.flashDir;
        ChooseKind(model_.Page, c.kind);
        model_.Page.Port = c.port;
        // The COM port is cleared in every case. The first case, with both the network number and
        // the port empty, reports the network number, which shows it is checked first.
        model_.Page.Com = "";
        EXPECT_FALSE(model_.SaveModule()) << c.message;
        EXPECT_EQ(c.mode == rmController ? model_.Page.Status : model_.Label16, c.message);
        EXPECT_EQ(model_.Focus, c.focus) << c.message;
        EXPECT_EQ(ReadWholeFile(world_.reports.LinkPath), before) << c.message;
    }
}

// Each refused case returns its own state, label and focus, and leaves the modules tree as it was;
// "../12" is refused as an invalid number.
TEST_F(SaveModuleTest, NewModuleFromATaskQueueFile) {
    model_.NewModuleForm();
    struct Case {
        std::string factory;
        std::string file;
        int state;
        std::string label;
        LinkField focus;
    };
    const std::string missing = dir_ / "none.tsk";
    const Case cases[] = {
        {"", world_.reports.QueuePath, 1, "Не указан заводской номер", LinkField::FactoryNumber},
        {"12G4", world_.reports.QueuePath, 4, "Заводской номер указан неверно",
         LinkField::FactoryNumber},
        {"../12", world_.reports.QueuePath, 4, "Заводской номер указан неверно",
         LinkField::FactoryNumber},
        {"0A0B", "", 2, "Не указан файл очереди задач ", LinkField::QueueFile},
        {"0A0B", missing, 3, "Файл очереди задач не существует " + missing, LinkField::QueueFile},
    };
    const std::vector<std::string> modulesBefore = Tree(world_.modulesDir);
    for (const Case& c : cases) {
        model_.FactoryNumber = c.factory;
        model_.QueueFile = c.file;
        EXPECT_EQ(model_.ModuleFromQueueFile(true), c.state) << c.factory << c.file;
        EXPECT_EQ(model_.Label15, c.label);
        EXPECT_EQ(model_.Focus, c.focus);
    }
    EXPECT_EQ(Tree(world_.modulesDir), modulesBefore);
    EXPECT_FALSE(DirectoryExists(world_.modulesDir + "/07A1_0A0B"));

    model_.FactoryNumber = "0A0B";
    model_.ControllerName = "Новый";
    model_.QueueFile = world_.reports.QueuePath;
    // Success makes 07A1_0A0B with header word 0x0A0B, VS 0, Zn "0A0B" and Setn "00". The new node
    // shows the controller name, and nothing is asked.
    ASSERT_EQ(model_.ModuleFromQueueFile(true), 0) << model_.Label15;
    const std::string made = world_.modulesDir + "/07A1_0A0B/07A1_0A0B";
    EXPECT_EQ(Task_CL(made + ".tsk").Header().ModuleWord60, 0x0A0B);
    const IniFile link(made + ".ini");
    EXPECT_EQ(link.ReadInteger(kSecCommon, kKeyVS, -1), 0);
    EXPECT_EQ(link.ReadString(kSecCommon, kKeyZn, ""), "0A0B");
    EXPECT_EQ(link.ReadString(kSecCommon, kKeySetn, ""), "00");
    ASSERT_NE(model_.ShownNode(), nullptr);
    EXPECT_EQ(model_.ShownNode()->Data.Caption, "Новый");
    EXPECT_TRUE(prompts_.History().empty());

    // Again: the question about the existing file; No keeps it as it is.
    const auto before = ReadWholeFile(made + ".tsk");
    model_.NewModuleForm();
    model_.FactoryNumber = "0A0B";
    model_.ControllerName = "Другой";
    model_.QueueFile = world_.reports.QueuePath;
    // Making the same module again asks whether to replace the existing .tsk; answering No keeps
    // it byte for byte and returns non-zero.
    prompts_.PushAnswer(PromptAnswer::No);
    EXPECT_NE(model_.ModuleFromQueueFile(true), 0);
    ASSERT_EQ(prompts_.History().size(), 1u);
    EXPECT_EQ(prompts_.History()[0].text, "Файл " + made + ".tsk существует\rЗаменить ?");
    EXPECT_EQ(ReadWholeFile(made + ".tsk"), before);
}

// A queue file cut short, cut inside a task or without a module number is refused with the
// reader's message and makes no module, unless the damage is accepted.
TEST_F(SaveModuleTest, DamagedTaskQueueFileMakesNoModuleUnlessAccepted) {
    const auto whole = ReadWholeFile(world_.reports.QueuePath);
    // More than 300 bytes are needed so a 100-byte cut is short of the header and a 7-byte cut
    // still ends inside the tasks.
    ASSERT_TRUE(whole && whole->size() > 300);
    const std::string text(whole->begin(), whole->end());
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"shorter than its header", text.substr(0, 100)},
        {"cut inside the tasks", text.substr(0, text.size() - 7)},
        {"no module number", std::string(128, '\0')},
    };
    const std::vector<std::string> modulesBefore = Tree(world_.modulesDir);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file = dir_.WriteFile("damaged.tsk", c.bytes);
        model_.NewModuleForm();
        model_.FactoryNumber = "4321";
        model_.QueueFile = file;
        // Every damaged file gives kDamagedQueueState, a label naming the file in quotes, and
        // focus on the queue file field.
        EXPECT_EQ(model_.ModuleFromQueueFile(true), LinkWindowModel::kDamagedQueueState);
        EXPECT_EQ(model_.Label15, "Нарушена структура файла \"" + file + "\"");
        EXPECT_EQ(model_.Focus, LinkField::QueueFile);
        EXPECT_EQ(Tree(world_.modulesDir), modulesBefore);
    }
    // The queue file is still the last case's 128 zero bytes. Accepting the damage makes 0000_4321
    // without asking anything.
    model_.AcceptDamagedQueue = true;
    EXPECT_EQ(model_.ModuleFromQueueFile(true), 0) << model_.Label15;
    EXPECT_TRUE(DirectoryExists(world_.modulesDir + "/0000_4321"));
    EXPECT_TRUE(prompts_.History().empty());
}

// Answering No keeps every file, and the question is built by DeleteModuleQuestion from the node's
// caption and path.
TEST_F(SaveModuleTest, DeleteAskedThenRestoredFromTheMenu) {
    const std::vector<std::string> before = Tree(DemoModuleDir());
    prompts_.PushAnswer(PromptAnswer::No);
    EXPECT_FALSE(model_.DeleteFocusedModule());
    EXPECT_EQ(Tree(DemoModuleDir()), before);
    ASSERT_EQ(prompts_.History().size(), 1u);
    EXPECT_EQ(prompts_.History()[0].text,
              DeleteModuleQuestion(model_.List.Nodes[0].Data.Caption, DemoModuleDir()));

    // Yes removes the node, leaving one in the list, and adds one restore entry. Restoring it
    // brings the files back and shows that module again.
    prompts_.PushAnswer(PromptAnswer::Yes);
    EXPECT_TRUE(model_.DeleteFocusedModule());
    EXPECT_EQ(model_.List.Nodes.size(), 1u);
    ASSERT_EQ(model_.RestoreMenu.size(), 1u);
    model_.RestoreDeletedModule(model_.RestoreMenu[0].DirName);
    EXPECT_TRUE(model_.RestoreMenu.empty());
    EXPECT_EQ(Tree(DemoModuleDir()), before);
    ASSERT_NE(model_.ShownNode(), nullptr);
    EXPECT_EQ(model_.ShownNode()->Data.Path, DemoModuleDir());
}

// The save dialog proposes the module's .tsk name. The chosen directory replaces the old WayTsks
// value in the settings file.
TEST_F(SaveModuleTest, ExportCopiesTheTaskQueueAndRemembersTheDirectory) {
    const std::string settings = dir_.WriteFile("Velorm.ini", "[Common]\nWayTsks=/nowhere\n");
    const std::string out = dir_.MakeDir("out");
    prompts_.PushText(out + "/copy.tsk");
    ASSERT_TRUE(model_.ExportQueueFile(settings));
    ASSERT_EQ(prompts_.History().size(), 1u);
    EXPECT_EQ(prompts_.History()[0].kind, "save");
    EXPECT_TRUE(prompts_.History()[0].text.ends_with("/07A1_1234.tsk"));
    EXPECT_EQ(ReadWholeFile(out + "/copy.tsk"), ReadWholeFile(world_.reports.QueuePath));
    EXPECT_EQ(IniFile(settings).ReadString("Common", "WayTsks", ""), out);

    prompts_.ClearHistory();
    // A cancelled dialog returns false. The proposed path now starts in the directory remembered
    // by the first export.
    prompts_.PushText(std::nullopt);
    EXPECT_FALSE(model_.ExportQueueFile(settings));
    EXPECT_EQ(prompts_.History()[0].text, out + "/07A1_1234.tsk");
}

// The selection is remembered by module directory name, so it is found again after the list is
// refilled. An unknown name falls back to module 0.
TEST_F(SaveModuleTest, SelectionIsFoundAgainAfterAReload) {
    model_.SelectModuleNode({1, mcReports, 0}, false);
    model_.RememberSelection();
    EXPECT_EQ(model_.RememberedModuleDir, "07A1_5678");
    model_.FillModuleList("");
    EXPECT_EQ(model_.FindRememberedNode(), (ModuleNodeRef{1, mcReports, 0}));
    model_.RememberedModuleDir = "gone";
    EXPECT_EQ(model_.FindRememberedNode(), (ModuleNodeRef{0}));
}

}  // namespace
