// The Qt prompts: Russian button texts, answers, name filters.
#include "shell/ui/qt_prompts.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "support/temp_dir.h"

namespace {

// Calls action with the modal box once it is open.
template <typename Box>
void WithModal(std::function<void(Box*)> action) {
    // Every 10 ms the timer looks for an active modal widget of type Box, for at most 500 tries.
    // It is started before the blocking call, so the action runs inside that call's modal loop.
    // The timer and counter live on the heap because they outlive this function.
    auto* timer = new QTimer;
    auto polls = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, polls, action] {
        auto* box = qobject_cast<Box*>(QApplication::activeModalWidget());
        // The counter grows only while no box is found; after 500 misses the polling stops and a
        // failure is recorded.
        if (!box && ++*polls < 500)
            return;
        timer->stop();
        timer->deleteLater();
        if (box)
            action(box);
        else
            ADD_FAILURE() << "no modal box was shown";
    });
    timer->start(10);
}

// Sorted, so the comparison does not depend on the order of the buttons.
QStringList ButtonTexts(QMessageBox* box) {
    QStringList texts;
    for (QAbstractButton* b : box->buttons())
        texts << b->text();
    texts.sort();
    return texts;
}

// Returns nullptr when no button has that text.
QAbstractButton* ButtonWithText(QMessageBox* box, const QString& text) {
    for (QAbstractButton* b : box->buttons())
        if (b->text() == text)
            return b;
    return nullptr;
}

// YesYesToAllRetryCancel gives four buttons, and clicking the yes-to-all button returns YesToAll.
// RetryCancelIgnore labels Ignore with the skip text.
TEST(QtPrompts, ButtonsCarryRussianTextsAndGiveTheirAnswers) {
    QtPrompts prompts;
    WithModal<QMessageBox>([](QMessageBox* box) {
        EXPECT_EQ(box->windowTitle(), "Вопрос");
        EXPECT_EQ(ButtonTexts(box), QStringList({"Да", "Да для всех", "Отмена", "Повтор"}));
        ButtonWithText(box, "Да для всех")->click();
    });
    EXPECT_EQ(
        prompts.Ask("Вопрос", "Текст", PromptButtons::YesYesToAllRetryCancel, PromptIcon::Question),
        PromptAnswer::YesToAll);

    WithModal<QMessageBox>([](QMessageBox* box) {
        EXPECT_EQ(ButtonTexts(box), QStringList({"Отмена", "Повтор", "Пропустить"}));
        ButtonWithText(box, "Пропустить")->click();
    });
    EXPECT_EQ(prompts.Ask("", "", PromptButtons::RetryCancelIgnore, PromptIcon::Error),
              PromptAnswer::Ignore);
}

// Closing without pressing a button gives No for YesNo, Cancel for YesNoCancel and Ok for Ok.
TEST(QtPrompts, ClosingTheBoxCountsAsCancelOrNo) {
    QtPrompts prompts;
    struct Case {
        PromptButtons buttons;
        PromptAnswer closed;
    } cases[] = {{PromptButtons::YesNo, PromptAnswer::No},
                 {PromptButtons::YesNoCancel, PromptAnswer::Cancel},
                 {PromptButtons::Ok, PromptAnswer::Ok}};
    for (const Case& c : cases) {
        WithModal<QMessageBox>([](QMessageBox* box) { box->close(); });
        EXPECT_EQ(prompts.Ask("", "", c.buttons, PromptIcon::Warning), c.closed);
    }
}

// Accepting returns the typed text. Rejecting returns nullopt even when a default text such as "x"
// was given.
TEST(QtPrompts, InputBoxReturnsTheTextOrNothing) {
    QtPrompts prompts;
    WithModal<QInputDialog>([](QInputDialog* box) {
        EXPECT_EQ(box->okButtonText(), "OK");
        EXPECT_EQ(box->cancelButtonText(), "Отмена");
        box->setTextValue("пароль");
        box->accept();
    });
    EXPECT_EQ(prompts.InputBox("Укажите пароль 2 уровня", "", ""), "пароль");

    WithModal<QInputDialog>([](QInputDialog* box) { box->reject(); });
    EXPECT_EQ(prompts.InputBox("", "", "x"), std::nullopt);
}

// The save dialog gives back what the user chose: the chosen type's extension is added when
// none was typed; a typed extension of the other type is asked about.
TEST(QtPrompts, SaveDialogNameFollowsTheChosenType) {
    struct Case {
        const char* type;
        const char* typed;
        const char* answer;  // to the question about the extension; nullptr: none asked
        const char* expected;
    };
    // Each row gives the chosen filter, the typed name, the answer to the extension question and
    // the resulting name. An upper-case .PDF counts as the pdf extension and raises no question.
    // An empty expected name means nothing was returned.
    const Case cases[] = {
        {"Файл PDF (*.pdf)", "otchet", nullptr, "otchet.pdf"},
        {"Файл отчета (*.frp)", "otchet", nullptr, "otchet.frp"},
        {"Файл PDF (*.pdf)", "otchet.PDF", nullptr, "otchet.PDF"},
        {"Файл PDF (*.pdf)", "otchet.frp", "Да", "otchet.pdf"},
        {"Файл PDF (*.pdf)", "otchet.frp", "Нет", "otchet.frp"},
        {"Файл PDF (*.pdf)", "otchet.frp", "Отмена", ""},
    };
    TempDir dir;
    QtPrompts prompts;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.typed);
        bool asked = false;
        WithModal<QFileDialog>([&](QFileDialog* dialog) {
            EXPECT_EQ(dialog->nameFilters(),
                      QStringList({"Файл отчета (*.frp)", "Файл PDF (*.pdf)"}));
            dialog->selectNameFilter(c.type);
            dialog->findChild<QLineEdit*>("fileNameEdit")->setText(c.typed);
            // The inner watcher is started before Save is clicked, so its timer catches the
            // question that Save opens.
            if (c.answer)
                WithModal<QMessageBox>([&](QMessageBox* box) {
                    asked = true;
                    ButtonWithText(box, c.answer)->click();
                });
            dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Save)->click();
        });
        // The pipe-separated filter string becomes the two Qt filters checked above; the default
        // path ends in "/" so only a directory is given.
        const auto chosen = prompts.ChooseSaveFile("Сохранить", "Файл отчета|*.frp|Файл PDF|*.pdf",
                                                   dir.Path() + "/");
        EXPECT_EQ(asked, c.answer != nullptr);
        EXPECT_EQ(chosen.value_or(""), *c.expected ? dir / c.expected : "");
    }
}

TEST(ToQtNameFilter, ConvertsDescriptionPatternPairs) {
    EXPECT_EQ(ToQtNameFilter("архив BD-Zemra|*.zip"), "архив BD-Zemra (*.zip)");
    // Each description and pattern pair becomes "description (patterns)", with ";" between
    // patterns turned into spaces and pairs joined by ";;".
    EXPECT_EQ(ToQtNameFilter("Отчеты|*.rpt;*.ini|Все|*.*"), "Отчеты (*.rpt *.ini);;Все (*.*)");
    EXPECT_EQ(ToQtNameFilter(""), "");
}

}  // namespace
