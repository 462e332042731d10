// The main window: the menu that opens every other window, and the status bar.
#include "app/ui/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <utility>

#include "app/ui/program_windows.h"
#include "batch/ui/import_window.h"
#include "batch/ui/quick_save_window.h"
#include "model/configdb/config_db.h"
#include "output/engine/frp_file.h"
#include "output/ui/preview_window.h"
#include "output/ui/report_view_window.h"
#include "platform/files.h"
#include "platform/profile_paths.h"
#include "platform/prompts.h"
#include "screens/ui/link_window.h"
#include "screens/ui/report_editor_window.h"
#include "shell/menu_state.h"
#include "shell/program_state.h"
#include "shell/settings_keys.h"
#include "shell/shell_session.h"
#include "shell/ui/about_box.h"
#include "shell/ui/logo.h"
#include "shell/ui/path_dialog.h"
#include "shell/ui/window_fit.h"

namespace {
// Set on each activation, replacing the shorter title the constructor gives.
constexpr const char* kCaption = "Velorm - Программа для формирования отчетов";
constexpr const char* kLoadingMessage = "Загружается библиотека BD-Zemra. Пожалуйста подождите.";
}  // namespace

TForm1::TForm1(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle("Программа для формирования отчетов");
    BuildMenu();

    StatusLabel = new QLabel(this);
    StatusLabel->setObjectName("StatusBar1");
    statusBar()->addWidget(StatusLabel, 1);

    auto* central = new QWidget(this);
    auto* layout = new QGridLayout(central);
    Image1 = new QLabel(central);
    Image1->setObjectName("Image1");
    Image1->setPixmap(VelormLogo(200, 72));
    layout->addWidget(Image1, 0, 0, Qt::AlignRight | Qt::AlignBottom);
    setCentralWidget(central);
    Preview = new TfrPreview(this);
    Preview->setObjectName("frPreview");

    // Starts at this size, shrinks to the work area, then centres on the primary screen. Without a
    // primary screen the window keeps its default position.
    resize(648, 362);
    FitWindowToWorkArea(this);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    // Set here, so it is in place before showEvent queues the first activation.
    Shell().SettingsFileName = VendorConfigFile(kVendorName, true, true);
}

void TForm1::BuildMenu() {
    QMenuBar* bar = menuBar();
    MenuItem1 = bar->addMenu("Настройки программы");
    MenuItem1->setObjectName("MenuItem1");
    MenuItem2 = MenuItem1->addAction("Путь к БД-Zemra", this, &TForm1::MenuItem2Click);
    MenuItem3 = MenuItem1->addMenu("Отчетные формы");
    MenuItem3->setObjectName("MenuItem3");
    MenuItem5 = MenuItem3->addAction("Редактор отчетных форм", this, &TForm1::MenuItem5Click);
    MenuItem6 = MenuItem3->addAction("Связь отчета с модулем", this, &TForm1::MenuItem6Click);
    MenuItem7 = MenuItem3->addAction("Импорт старых отчетов", this, &TForm1::MenuItem7Click);
    MenuItem8 = bar->addMenu("Отчеты");
    MenuItem8->setObjectName("MenuItem8");
    MenuItem4 = MenuItem8->addAction("Просмотр отчетных бланков", this, &TForm1::MenuItem4Click);
    MenuItem9 = MenuItem8->addAction("Быстрое сохранение отчетов", this, &TForm1::MenuItem9Click);
    MenuItem11 = MenuItem8->addAction("Открыть файл отчета (.frp)", this, &TForm1::MenuItem11Click);
    MenuItem10 = bar->addAction("О программе", this, &TForm1::MenuItem10Click);

    // The actions get their object names from one table after they exist; the menus were named as
    // they were added.
    const std::pair<QAction*, const char*> names[] = {
        {MenuItem2, "MenuItem2"},   {MenuItem5, "MenuItem5"},  {MenuItem6, "MenuItem6"},
        {MenuItem7, "MenuItem7"},   {MenuItem4, "MenuItem4"},  {MenuItem9, "MenuItem9"},
        {MenuItem10, "MenuItem10"}, {MenuItem11, "MenuItem11"}};
    for (const auto& [action, name] : names)
        action->setObjectName(name);
}

void TForm1::SetStatus(const QString& text) {
    StatusLabel->setText(text);
    // repaint paints at once rather than on a later pass of the event loop. This keeps the loading
    // message visible while LoadPendingDatabase blocks.
    StatusLabel->repaint();
}

void TForm1::FormActivate() {
    setWindowTitle(kCaption);
    // exchange reads and clears the flag in one step. Only the first activation after the path
    // dialog applies the configuration despite a failed settings refresh; without it, the dialog
    // would reopen at once.
    const bool afterPathDialog = std::exchange(pathDialogClosed_, false);
    if (RefreshSettings() || afterPathDialog)
        ApplyConfiguration();
    else
        MenuItem2Click();
    // Emitted on both branches. On the dialog branch, this happens only after the modal path
    // dialog has closed.
    emit activationFinished();
}

void TForm1::ApplyConfiguration() {
    // Read once before loading, and given both to LoadPendingDatabase and to DecideMenuState.
    const bool dbOpen = ConfigDb().DbOpened();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    SetStatus(kLoadingMessage);
    LoadPendingDatabase(dbOpen);
    SetStatus("");
    QApplication::restoreOverrideCursor();

    const MenuState state = DecideMenuState(Shell().ReportsDir, Shell().ModulesDir, dbOpen);
    MenuItem3->setEnabled(state.reportForms);
    MenuItem4->setEnabled(state.reportCommands);
    MenuItem9->setEnabled(state.reportCommands);
    SetStatus(QString::fromStdString(state.statusMessage));
}

// Every caller here passes false, so the menu is decided after this window is shown again.
void TForm1::ShowChild(QDialog* child, bool applyBeforeShowing) {
    hide();
    child->exec();
    if (applyBeforeShowing)
        ApplyConfiguration();
    show();
    if (!applyBeforeShowing)
        ApplyConfiguration();
    QueueActivation();
}

void TForm1::MenuItem2Click() {
    hide();
    AppWindows().AwayBd->exec();
    // Set before show. show triggers showEvent, which queues the activation, and that activation
    // then sees the flag.
    pathDialogClosed_ = true;
    ApplyConfiguration();
    show();
    QueueActivation();
}

void TForm1::MenuItem5Click() {
    ShowChild(AppWindows().AredaktorOt, false);
}
void TForm1::MenuItem6Click() {
    ShowChild(AppWindows().AnastOtch, false);
}
void TForm1::MenuItem7Click() {
    ShowChild(AppWindows().AimportOt, false);
}
void TForm1::MenuItem4Click() {
    ShowChild(AppWindows().AprosmOt, false);
}
void TForm1::MenuItem9Click() {
    ShowChild(AppWindows().AfastOt, false);
}

void TForm1::MenuItem10Click() {
    // The main window stays shown, and no configuration is applied; only an activation is queued.
    AppWindows().Aoprog->exec();
    QueueActivation();
}

void TForm1::MenuItem11Click() {
    const auto path = CurrentPrompts().ChooseOpenFile("Открыть", "Файл отчета|*.frp", "");
    if (path)
        OpenPreparedReport(*path);
}

void TForm1::OpenPreparedReport(const std::string& path) {
    // A missing file or another extension returns silently, with no message.
    if (!FileExists(path) || ExtractFileExt(path) != ".frp")
        return;
    std::string error;
    auto report = LoadPreparedReport(path, error);
    if (!report) {
        CurrentPrompts().Message("Открыть файл отчета", error, PromptIcon::Error);
        return;
    }
    Preview->SetReport(std::move(*report));
    // The report is moved into the preview, which runs modally.
    Preview->exec();
}

void TForm1::QueueActivation() {
    // show() inside ShowChild fires showEvent, and both that and ShowChild then queue an
    // activation. This guard lets only one FormActivate run.
    if (activationQueued_)
        return;
    activationQueued_ = true;
    QTimer::singleShot(0, this, [this] {
        activationQueued_ = false;
        // If the window is hidden when the timer fires, for example behind a child dialog, the
        // activation is skipped. The next show queues it again.
        if (isVisible())
            FormActivate();
    });
}

void TForm1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Deferred, so the show completes before the link window opens over it.
    if (!Shell().ReopenModulePath.empty())
        QTimer::singleShot(0, this, &TForm1::MenuItem6Click);
    QueueActivation();
}

void TForm1::closeEvent(QCloseEvent* event) {
    // Refusing keeps the window open and the program running.
    if (!CurrentPrompts().Confirm("Подтверждение", "Завершить работу программы?")) {
        event->ignore();
        return;
    }
    ReleaseProgramObjects();
    event->accept();
    QCoreApplication::quit();
}
