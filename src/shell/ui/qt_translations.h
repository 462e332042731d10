// Qt's own texts (standard buttons, file, print, colour and font dialogs, calendars, edit field
// menus) in Russian, the program's language, whatever the system locale.
#pragma once

#include <QString>
#include <QStringList>

class QLocale;
class QTranslator;

// Loads Qt's translations (qtbase) for locale from the first of dirs that has them and installs
// them into the running application, which owns them. Null when none has them; Qt's English
// texts stay then.
QTranslator* InstallQtTranslations(const QLocale& locale, const QStringList& dirs);

// Where Qt's translations are looked for: Qt's own translations directory, "translations"
// beside the program, and the system's Qt 6 translations directory.
QStringList QtTranslationDirs();

// What UseRussianForQt installed (owned by the application).
struct RussianQt {
    QTranslator* qtTexts = nullptr;    // Qt's translations; null when they were not found
    QTranslator* fileKinds = nullptr;  // the kinds of entries in the file dialog's list
    QString problem;  // the line to tell on standard error when Qt's were not found, else ""
};

// Makes Russian the default locale of every widget made afterwards (month and day names,
// numbers) and installs Qt's Russian translations with the few texts they lack.
RussianQt UseRussianForQt();
