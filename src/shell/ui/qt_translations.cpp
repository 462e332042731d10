// Qt's own texts in Russian, the program's language, whatever the system locale.
#include "shell/ui/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

// The kinds of entries in the file dialog's list, which Qt's Russian translations lack.
class FileKindTexts : public QTranslator {
  public:
    using QTranslator::QTranslator;
    // Claims to hold texts: it loads no .qm file, so the base class would report it as empty.
    bool isEmpty() const override { return false; }
    // Serves only the file icon provider's context; an empty string means no translation here, so
    // Qt asks the next translator or keeps its English text.
    QString translate(const char* context, const char* source, const char*, int) const override {
        if (qstrcmp(context, "QAbstractFileIconProvider") != 0)
            return {};
        static const std::pair<const char*, const char*> kinds[] = {
            {"Drive", "Диск"},     {"Folder", "Папка"},    {"File Folder", "Папка"},
            {"Shortcut", "Ярлык"}, {"Alias", "Псевдоним"}, {"Unknown", "Неизвестно"},
        };
        for (const auto& [english, russian] : kinds)
            if (qstrcmp(source, english) == 0)
                return QString::fromUtf8(russian);
        return {};
    }
};

}  // namespace

QTranslator* InstallQtTranslations(const QLocale& locale, const QStringList& dirs) {
    for (const QString& dir : dirs) {
        // Parented to the application so Qt frees it later; one that fails to load or install is
        // deleted at once and the next directory is tried.
        auto* translator = new QTranslator(QCoreApplication::instance());
        // Qt looks in dir for locale-specific names built from "qtbase" and "_", such as
        // qtbase_ru_RU.qm and then qtbase_ru.qm.
        if (translator->load(locale, "qtbase", "_", dir) &&
            QCoreApplication::installTranslator(translator))
            return translator;
        delete translator;
    }
    return nullptr;
}

QStringList QtTranslationDirs() {
    return {QLibraryInfo::path(QLibraryInfo::TranslationsPath),
            QCoreApplication::applicationDirPath() + "/translations",
            "/usr/share/qt6/translations"};
}

RussianQt UseRussianForQt() {
    const QLocale russian(QLocale::Russian, QLocale::Russia);
    // The default locale affects only widgets made afterwards, so this has to run before the
    // program's windows are built.
    QLocale::setDefault(russian);
    RussianQt installed;
    // Installed before Qt's own translations, and Qt searches the most recently installed
    // translator first, so qtbase's texts take precedence and these fill only what it lacks.
    installed.fileKinds = new FileKindTexts(QCoreApplication::instance());
    QCoreApplication::installTranslator(installed.fileKinds);
    installed.qtTexts = InstallQtTranslations(russian, QtTranslationDirs());
    if (!installed.qtTexts)
        installed.problem = "Qt's Russian translations (qtbase_ru.qm) were not found in " +
                            QtTranslationDirs().join(", ") + "; Qt's own dialogs stay in English";
    return installed;
}
