// Qt's own texts in Russian: standard buttons and the edit fields' context menu read in Russian
// once the translations for the Russian locale are installed, and in English without them.
#include "shell/ui/qt_translations.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCalendarWidget>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QTranslator>
#include <memory>

namespace {

// The box holds only this button, whose text depends on whichever translators are installed at the
// time.
std::string ButtonText(QDialogButtonBox::StandardButton which) {
    QDialogButtonBox box(which);
    return box.button(which)->text().toStdString();
}

// The caller owns the menu from createStandardContextMenu, hence unique_ptr. Separators have no
// text and are skipped.
std::vector<std::string> EditMenuTexts() {
    QLineEdit edit;
    std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    std::vector<std::string> texts;
    for (const QAction* action : menu->actions())
        if (!action->isSeparator())
            texts.push_back(action->text().toStdString());
    return texts;
}

TEST(QtTranslations, StandardButtonsAndEditMenuReadInRussian) {
    struct Case {
        QDialogButtonBox::StandardButton button;
        const char* russian;
        const char* english;
    };
    const Case cases[] = {
        {QDialogButtonBox::Ok, "OK", "OK"},
        {QDialogButtonBox::Cancel, "Отмена", "Cancel"},
        {QDialogButtonBox::Close, "Закрыть", "Close"},
        {QDialogButtonBox::Save, "Сохранить", "Save"},
    };
    // The English menu is captured before any translation is installed, to serve as the baseline.
    const std::vector<std::string> englishMenu = EditMenuTexts();

    QTranslator* translator =
        InstallQtTranslations(QLocale(QLocale::Russian, QLocale::Russia), QtTranslationDirs());
    ASSERT_NE(translator, nullptr) << "qtbase_ru.qm is not installed";
    for (const Case& c : cases)
        EXPECT_EQ(ButtonText(c.button), c.russian);
    const std::vector<std::string> russianMenu = EditMenuTexts();
    // Same number of items, and every one must differ from its English counterpart; OK is left out
    // because it reads the same in both languages.
    ASSERT_EQ(russianMenu.size(), englishMenu.size());
    for (size_t i = 0; i < russianMenu.size(); ++i)
        EXPECT_NE(russianMenu[i], englishMenu[i]) << russianMenu[i];

    // Removing and deleting the translator brings back English for later tests in this process,
    // which the loop below checks.
    QCoreApplication::removeTranslator(translator);
    delete translator;
    for (const Case& c : cases)
        EXPECT_EQ(ButtonText(c.button), c.english);
}

// A language Qt has no translations for leaves its English texts.
TEST(QtTranslations, UnknownLanguageKeepsEnglish) {
    // nullptr means nothing was installed, so Cancel stays English.
    EXPECT_EQ(InstallQtTranslations(QLocale(QLocale::Swahili, QLocale::Kenya), QtTranslationDirs()),
              nullptr);
    EXPECT_EQ(ButtonText(QDialogButtonBox::Cancel), "Cancel");
}

// Whatever the system's language (C.UTF-8 on many machines), the file dialog and the calendar
// read in Russian, and the file list names a folder's kind in Russian too.
TEST(QtTranslations, FileDialogAndCalendarReadInRussianWhateverTheSystemLanguage) {
    // problem is expected to be empty when both translators were installed.
    const RussianQt russian = UseRussianForQt();
    ASSERT_NE(russian.qtTexts, nullptr) << russian.problem.toStdString();
    EXPECT_TRUE(russian.problem.isEmpty());
    {
        QFileDialog dialog(nullptr, "Открыть", QDir::tempPath(), "Файл отчета (*.frp)");
        // A non-native dialog builds Qt's own widgets, which can then be searched for their texts.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        QStringList texts;
        for (const QAbstractButton* b : dialog.findChild<QDialogButtonBox*>()->buttons())
            texts << b->text();
        texts.sort();
        EXPECT_EQ(texts.join("|").toStdString(), "&Открыть|Отмена");
        QStringList labels;
        for (const QLabel* label : dialog.findChildren<QLabel*>())
            labels << label->text();
        EXPECT_TRUE(labels.contains("&Имя файла:")) << labels.join("|").toStdString();
        EXPECT_EQ(QFileIconProvider().type(QFileInfo(QDir::tempPath())).toStdString(), "Папка");

        QCalendarWidget calendar;
        // A December date makes the month button show that month's name; dayName(1) is Monday.
        calendar.setSelectedDate(QDate(2026, 12, 13));
        const auto* month = calendar.findChild<QToolButton*>("qt_calendar_monthbutton");
        ASSERT_NE(month, nullptr);
        EXPECT_EQ(month->text().toStdString(), "декабрь");
        EXPECT_EQ(calendar.locale().dayName(1, QLocale::ShortFormat).toStdString(), "пн");
    }
    QCoreApplication::removeTranslator(russian.qtTexts);
    QCoreApplication::removeTranslator(russian.fileKinds);
    delete russian.qtTexts;
    delete russian.fileKinds;
    // Resets the default locale changed by UseRussianForQt, so later tests see the system locale
    // again.
    QLocale::setDefault(QLocale::system());
}

}  // namespace
