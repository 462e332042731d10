// Qt's own texts in Russian: standard buttons and the edit fields' context menu read in Russian
// once the translations for the Russian locale are installed, and in English without them.
#include "shell/ui/qt_translations.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QTranslator>
#include <memory>

namespace {

std::string ButtonText(QDialogButtonBox::StandardButton which) {
    QDialogButtonBox box(which);
    return box.button(which)->text().toStdString();
}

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
    const std::vector<std::string> englishMenu = EditMenuTexts();

    QTranslator* translator = InstallQtTranslations(QLocale(QLocale::Russian, QLocale::Russia));
    ASSERT_NE(translator, nullptr) << "qtbase_ru.qm is not installed";
    for (const Case& c : cases)
        EXPECT_EQ(ButtonText(c.button), c.russian);
    const std::vector<std::string> russianMenu = EditMenuTexts();
    ASSERT_EQ(russianMenu.size(), englishMenu.size());
    for (size_t i = 0; i < russianMenu.size(); ++i)
        EXPECT_NE(russianMenu[i], englishMenu[i]) << russianMenu[i];

    QCoreApplication::removeTranslator(translator);
    delete translator;
    for (const Case& c : cases)
        EXPECT_EQ(ButtonText(c.button), c.english);
}

// A language Qt has no translations for leaves its English texts.
TEST(QtTranslations, UnknownLanguageKeepsEnglish) {
    EXPECT_EQ(InstallQtTranslations(QLocale(QLocale::Swahili, QLocale::Kenya)), nullptr);
    EXPECT_EQ(ButtonText(QDialogButtonBox::Cancel), "Cancel");
}

}  // namespace
