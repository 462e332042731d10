// The dialog in which the user sets the configuration database and the report-forms and
// modules directories.
#include "shell/ui/path_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "model/configdb/config_db.h"
#include "platform/file_search.h"
#include "platform/files.h"
#include "platform/profile_paths.h"
#include "platform/prompts.h"
#include "reports/report_search.h"
#include "shell/directory_copy.h"
#include "shell/path_settings.h"
#include "shell/program_state.h"

namespace {

// Used both as the window title and as the caption of this dialog's prompts.
constexpr const char* kCaption = "Velorm - Путь к БД-Zemra";
constexpr const char* kCopyHint = "Скопировать все содержимое в другой каталог";

QToolButton* SearchButton(const char* name, const char* hint, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setToolTip(hint);
    button->setText("Найти");
    // Checkable: pressing starts a search, and releasing it while a search runs asks that search
    // to stop.
    button->setCheckable(true);
    return button;
}

QPushButton* CopyButton(const char* name, QWidget* parent) {
    auto* button = new QPushButton("Копировать", parent);
    button->setObjectName(name);
    button->setToolTip(kCopyHint);
    // Not auto-default, so Enter in a path edit does not start a copy.
    button->setAutoDefault(false);
    return button;
}

}  // namespace

TAwayBd::TAwayBd(QWidget* parent) : QDialog(parent) {
    // Opening the dialog marks a reload pending. SavePathSettings recomputes the flag through
    // ReloadPendingAfterSave.
    Shell().DbReloadPending = true;
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

    panelBDZemra = new tKesh_BDZemra_optPanel(this);
    // Choosing a database in the panel can open or close one, so the origin hint is refreshed
    // together with the edit mark.
    panelBDZemra->OnChange = [this] {
        MarkEdited();
        ShowDatabaseOrigin();
    };

    DirectoryEdit3 = new PathEdit(PathEdit::Directory, "", this);
    DirectoryEdit3->setObjectName("DirectoryEdit3");
    SpeedButton1 = SearchButton("SpeedButton1", "Найти папку с отчетами", this);
    BitBtn1 = CopyButton("BitBtn1", this);
    DirectoryEdit4 = new PathEdit(PathEdit::Directory, "", this);
    DirectoryEdit4->setObjectName("DirectoryEdit4");
    SpeedButton2 = SearchButton("SpeedButton2", "Найти папку с модулями", this);
    BitBtn2 = CopyButton("BitBtn2", this);
    Label3 = new QLabel(this);
    Label3->setObjectName("Label3");
    Label3->setWordWrap(true);
    // Room for two lines, since FormActivate may show two messages, one per missing directory.
    Label3->setMinimumHeight(2 * Label3->fontMetrics().lineSpacing());
    LabelOrigin = new QLabel(this);
    LabelOrigin->setObjectName("LabelOrigin");
    LabelOrigin->setWordWrap(true);
    // Selectable so the demo command in the hint can be copied.
    LabelOrigin->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Button1 = new QPushButton("Сохранить", this);
    Button1->setObjectName("Button1");
    Button2 = new QPushButton("Отменить", this);
    Button2->setObjectName("Button2");
    // Only Save stays auto-default, so Enter saves.
    Button2->setAutoDefault(false);

    auto* dirs = new QGridLayout;
    dirs->addWidget(new QLabel("Путь к описателям отчетных форм:", this), 0, 0, 1, 3);
    dirs->addWidget(DirectoryEdit3, 1, 0);
    dirs->addWidget(SpeedButton1, 1, 1);
    dirs->addWidget(BitBtn1, 1, 2);
    dirs->addWidget(new QLabel("Путь к описателям модулей:", this), 2, 0, 1, 3);
    dirs->addWidget(DirectoryEdit4, 3, 0);
    dirs->addWidget(SpeedButton2, 3, 1);
    dirs->addWidget(BitBtn2, 3, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(panelBDZemra);
    layout->addLayout(dirs);
    layout->addWidget(Label3);
    layout->addWidget(LabelOrigin);
    layout->addLayout(buttons);
    DirectoryEdit3->setMinimumWidth(380);
    DirectoryEdit4->setMinimumWidth(380);
    // With a fixed-size constraint the dialog follows its layout, shrinking or growing as the
    // origin hint is hidden or shown.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Each row holds its edit, its own search button, the other row's search button (disabled
    // during a search), the finder, three status texts, whether a copy flattens the tree (true for
    // reports only), and the question asked after copying.
    reportsRow_ = {DirectoryEdit3,
                   SpeedButton1,
                   SpeedButton2,
                   FindReportsDirectory,
                   "Выполняется поиск отчетов...",
                   "Найдены отчеты",
                   "Отчеты не найдены",
                   true,
                   "Сменить путь к отчетам на новый каталог"};
    modulesRow_ = {DirectoryEdit4,
                   SpeedButton2,
                   SpeedButton1,
                   FindModulesDirectory,
                   "Выполняется поиск модулей...",
                   "Найдены модули",
                   "Модули не найдены",
                   false,
                   "Сменить путь к модулям на новый каталог"};

    // The rows are members, so the pointers captured by the lambdas stay valid for the dialog's
    // lifetime.
    for (const DirectoryRow* row : {&reportsRow_, &modulesRow_}) {
        connect(row->edit, &PathEdit::textChanged, this, [this] { MarkEdited(); });
        connect(row->search, &QToolButton::toggled, this,
                [this, row](bool pressed) { SearchToggled(*row, pressed); });
    }
    connect(BitBtn1, &QPushButton::clicked, this, [this] { CopyDirectory(reportsRow_); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { CopyDirectory(modulesRow_); });
    connect(Button1, &QPushButton::clicked, this, [this] {
        // The dialog closes only on a successful save; otherwise it stays open with the message or
        // focus set by SaveSettings.
        if (SaveSettings(false))
            accept();
    });
    // Cancel restores the settings in force at showing without closing the dialog.
    connect(Button2, &QPushButton::clicked, this, &TAwayBd::RestoreSettings);

    Label3->clear();
    setWindowTitle(kCaption);
}

void TAwayBd::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // FormShow must come first: it records savedKind_ and savedPath_, which RestoreSettings in
    // FormActivate reopens.
    FormShow();
    FormActivate();
}

void TAwayBd::FormShow() {
    panelBDZemra->EnableChoice();
    panelBDZemra->ShowCurrent();
    // The database in force at showing is what Cancel returns to, and what SavePathSettings
    // compares against to decide the reload.
    savedKind_ = ConfigDb().DbKind();
    savedPath_ = ConfigDb().DbPath();
}

void TAwayBd::FormActivate() {
    RestoreSettings();
    panelBDZemra->ShowCurrent();
    Label3->clear();
    // Example: with both directories empty, Label3 shows two lines and the focus stays on the
    // reports edit, which was set first.
    if (Shell().ReportsDir.empty()) {
        Label3->setText("Каталог для хранения отчетных форм");
        DirectoryEdit3->setFocus();
    }
    if (Shell().ModulesDir.empty()) {
        const QString line = "Каталог для хранения информации по модулям";
        if (Label3->text().isEmpty()) {
            Label3->setText(line);
            DirectoryEdit4->setFocus();
        } else {
            Label3->setText(Label3->text() + "\n" + line);
        }
    }
    // Nothing to cancel yet, so reject closes the dialog without asking.
    Button2->setEnabled(false);
    emit activatedForEditing();
}

void TAwayBd::ShowDatabaseOrigin() {
    const std::string hint =
        DatabaseOriginHint(ConfigDbExists() && ConfigDb().DbOpened(), Shell().SettingsFileName);
    LabelOrigin->setText(QString::fromStdString(hint));
    LabelOrigin->setVisible(!hint.empty());
}

void TAwayBd::RestoreSettings() {
    Label3->clear();
    // Reopening the recorded database discards any database chosen in the panel since showing.
    ConfigDb().Open(savedKind_, savedPath_);
    panelBDZemra->ShowCurrent();
    DirectoryEdit3->SetPath(Shell().ReportsDir);
    DirectoryEdit4->SetPath(Shell().ModulesDir);
    Button2->setEnabled(false);
    ShowDatabaseOrigin();
}

bool TAwayBd::SaveSettings(bool ask) {
    const PathSaveState state =
        SavePathSettings(DirectoryEdit3->Path(), DirectoryEdit4->Path(), savedPath_);
    Label3->clear();
    // Cancel stays enabled after a failure, so closing the window later asks again.
    const bool ok = state == pssSaved;
    Button2->setEnabled(!ok);
    if (ok)
        return true;
    // Only this state gets a text. Directory failures move the focus below, and a closed database
    // gives no text.
    if (state == pssSettingsNotWritten)
        Label3->setText("Не удалось записать файл настроек " +
                        QString::fromStdString(Shell().SettingsFileName));
    if (ask) {
        // A No answer means leave with the edits discarded; Yes keeps the dialog open for editing.
        const bool leave =
            CurrentPrompts().Ask(kCaption,
                                 "При проверке настроечных данных обнаружены ошибки\n"
                                 "Остаться в режиме редактирования (Да/Yes) или отменить "
                                 "изменения и выйти (Нет/No) ?",
                                 PromptButtons::YesNo, PromptIcon::Question) == PromptAnswer::No;
        // Leaving discards the edits, the database chosen in the panel included.
        if (leave)
            RestoreSettings();
        return leave;
    }
    // Focus moves only when not asking, since after the prompt the dialog either closes or was
    // left as it was.
    if (state == pssReportsDirFailed)
        DirectoryEdit3->setFocus();
    else if (state == pssModulesDirFailed)
        DirectoryEdit4->setFocus();
    return false;
}

void TAwayBd::reject() {
    // With unsaved edits, closing first tries to save, and closes on success or when the user
    // chose to discard.
    if (!Button2->isEnabled() || SaveSettings(true))
        QDialog::reject();
}

void TAwayBd::SearchToggled(const DirectoryRow& row, bool pressed) {
    if (!pressed) {
        // The abort flag is set only while a search is in progress, so releasing the button at
        // other times has no effect.
        if (searching_)
            SearchAborted = true;
        return;
    }
    searching_ = true;
    SearchAborted = false;
    Label3->setText(row.searching);
    // The other row's search is disabled so two searches never share SearchAborted at once.
    row.otherSearch->setEnabled(false);
    const std::string found = row.find(row.edit->Path());
    if (found.empty()) {
        Label3->setText(row.notFound);
    } else {
        Label3->setText(row.found);
        row.edit->SetPath(found);
    }
    {
        // The blocker keeps the uncheck from re-entering this method with pressed false, which
        // would otherwise set an abort after the search has ended.
        const QSignalBlocker quiet(row.search);
        row.search->setChecked(false);
    }
    row.otherSearch->setEnabled(true);
    searching_ = false;
}

void TAwayBd::CopyDirectory(const DirectoryRow& row) {
    const std::string from = row.edit->Path();
    // A missing source directory does nothing, without any message.
    if (!DirectoryExists(from))
        return;
    const std::vector<std::string> files = ListFilesToCopy(from);
    if (files.empty()) {
        Label3->setText("Нет файлов для копирования");
        return;
    }
    // The target is chosen starting from the desktop; cancelling the choice or choosing a missing
    // directory ends the copy.
    const auto target = CurrentPrompts().ChooseDirectory(kCopyHint, DesktopDir());
    if (!target || !DirectoryExists(*target))
        return;
    if (!CopyFilesTo(files, from, *target, row.flattenCopy)) {
        Label3->setText("Произошла ошибка копирования");
        return;
    }
    // The edit switches to the copied directory only after a full copy and the user's
    // confirmation.
    if (CurrentPrompts().Confirm(kCaption, row.changeQuestion))
        row.edit->SetPath(*target);
}
