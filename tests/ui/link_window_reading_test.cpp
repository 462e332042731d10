// The link window reading from velorm-sim over UDP: "Установить связь с модулем" for a new module,
// "Тест связи", and "Прервать подключение" while a controller keeps silent.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>

#include "platform/event_pump.h"
#include "platform/files.h"
#include "platform/ini_file.h"
#include "shell/program_state.h"
#include "sim_server.h"
#include "support/silent_udp.h"
#include "ui/link_window_fixture.h"

namespace {

class LinkWindowReadingTest : public LinkWindowDemoTest {
  protected:
    void SetUp() override {
        LinkWindowDemoTest::SetUp();
        // As in the program: the exchange's waits let the window handle its events.
        SetEventPump([] { QCoreApplication::processEvents(); });
    }
    // The demo controller answering with factory number 4321.
    sim::SimConfig Controller() const {
        sim::SimConfig config = sim::LoadSimConfig(world_.simConfig);
        config.modules[0].factory = 0x4321;
        return config;
    }
    // The form of a new module read from a controller on UDP at port, addressed directly.
    void NewControllerForm(int port) {
        w_->ButtonAdd->click();
        w_->RadioGroup1.Items[0]->click();
        ASSERT_EQ(w_->PageControl1->currentWidget(), w_->TabLink);
        w_->ComboBox4->setCurrentIndex(6);
        ASSERT_TRUE(w_->IpPage->isVisible());
        const char* octets[] = {"127", "0", "0", "1"};
        for (int i = 0; i < 4; ++i)
            w_->Octets[i]->setText(octets[i]);
        w_->LabeledEdit2.Edit->setText(QString::number(port));
        w_->RadioGroup9.Items[1]->click();  // directly, without an adapter number
        w_->LabeledEdit9.Edit->setText("05");
        w_->LabeledEdit6.Edit->setText("Котельная");
    }
};

TEST_F(LinkWindowReadingTest, ConnectReadsANewModuleAndTheTestTurnsGreen) {
    sim::SimServer server(Controller(), sim::Carrier::Udp);
    ASSERT_TRUE(server.Start()) << server.Error();
    prompts_.PushAnswer(PromptAnswer::No);  // the report library's reports
    const std::string made = world_.modulesDir + "/07A1_4321/07A1_4321";
    WhenShown(w_, [&] {
        NewControllerForm(server.Port());
        EXPECT_EQ(w_->Button11->text().toStdString(), "Установить связь с модулем");
        w_->Button11->click();
        EXPECT_TRUE(FileExists(made + ".tsk")) << w_->Label11->text().toStdString();
        IniFile link(made + ".ini");
        EXPECT_EQ(link.ReadString("Common", "Zn", ""), "4321");
        EXPECT_EQ(link.ReadString("Link", "Type", ""), "ltUDP");
        ASSERT_EQ(w_->Vst1->topLevelItemCount(), 3);
        EXPECT_EQ(w_->LabeledEdit7.Edit->text().toStdString(), "4321");
        EXPECT_FALSE(w_->Button18->isVisible());
        EXPECT_FALSE(w_->ProgressBar1->isVisible());

        w_->Button19->click();
        EXPECT_EQ(w_->Label11->text().toStdString(),
                  "Найден модуль 07A1  заводской номер 4321, сетевой номер 05");
        EXPECT_EQ(w_->Label11->styleSheet().toStdString(), "color: green");
        // With "Сохранить лог" the log memo shows the exchange.
        w_->CheckBox3->setChecked(true);
        EXPECT_TRUE(w_->Memo1->isVisible());
        w_->Button19->click();
        EXPECT_TRUE(w_->Memo1->toPlainText().contains(">> "));
        w_->CheckBox3->setChecked(false);
        EXPECT_FALSE(w_->Memo1->isVisible());
        w_->Button16->click();
        EXPECT_EQ(w_->Label11->text().toStdString(), "Выполнено");
        w_->close();
    });
    w_->exec();
    ASSERT_FALSE(prompts_.History().empty());
    EXPECT_EQ(prompts_.History()[0].caption, "Загрузить отчеты из библиотеки отчетов");
}

TEST_F(LinkWindowReadingTest, StopEndsTheSearchOfASilentController) {
    SilentUdpSocket silent;
    ASSERT_GT(silent.Port(), 0);
    WhenShown(w_, [&] {
        NewControllerForm(silent.Port());
        QTimer::singleShot(300, w_, [this] {
            EXPECT_TRUE(w_->Button18->isVisible());
            EXPECT_TRUE(w_->ProgressBar1->isVisible());
            EXPECT_FALSE(w_->Button11->isEnabled());
            EXPECT_FALSE(w_->Button19->isEnabled());
            w_->Button18->click();
        });
        w_->Button11->click();
        EXPECT_EQ(w_->Label11->text().toStdString(), "  Выход по требованию оператора ");
        EXPECT_TRUE(w_->Button11->isEnabled());
        EXPECT_FALSE(w_->Button18->isVisible());
        EXPECT_EQ(w_->Vst1->topLevelItemCount(), 2);
        w_->close();
    });
    w_->exec();
}

}  // namespace
