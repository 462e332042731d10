// Qt's own texts (standard buttons, file, print, colour and font dialogs, edit field menus) in
// the user's language.
#pragma once

class QLocale;
class QTranslator;

// Loads Qt's translations (qtbase) for locale from Qt's translations directory and installs
// them into the running application, which owns them. Null when Qt has none for that language;
// Qt's English texts stay then.
QTranslator* InstallQtTranslations(const QLocale& locale);
