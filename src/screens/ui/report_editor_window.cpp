// The report form editor window: its frame, showing, and the refresh of every control from
// the editor core.
#include "screens/ui/report_editor_window.h"

#include <QHBoxLayout>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>
#include <utility>

#include "reports/library_dir.h"
#include "screens/ui/column_list_widget.h"
#include "shell/program_state.h"
#include "shell/ui/elided_label.h"
#include "shell/ui/window_fit.h"

namespace {

// ShellDirs gathers the report, module and last-used directories from Shell() and adds the report
// library directory.
EditorDirs ShellDirs() {
    return {Shell().ReportsDir, Shell().ModulesDir, Shell().LastDir, ReportLibraryDir()};
}

bool SameDirs(const EditorDirs& a, const EditorDirs& b) {
    return a.ReportsDir == b.ReportsDir && a.ModulesDir == b.ModulesDir && a.LastDir == b.LastDir &&
           a.LibraryDir == b.LibraryDir;
}

}  // namespace

// core_ is built from the current directories before any page, because the page builders connect
// handlers that use it. ShowPages and showEvent address tabs by the pg constants, so the addTab
// order must match them.
TAredaktorOt::TAredaktorOt(QWidget* parent)
    : QDialog(parent), core_(std::make_unique<ReportEditor>(ShellDirs())) {
    setWindowTitle("Velorm - Редактор отчетных бланков");
    resize(1000, 680);

    PageControl1 = new QTabWidget(this);
    PageControl1->setUsesScrollButtons(false);
    TabGeneral = BuildGeneralPage();
    TabTitle = BuildTitlePage();
    TabColumns = BuildColumnsPage();
    TabFooter = BuildFooterPage();
    TabNew = BuildNewPage();
    PageControl1->addTab(TabGeneral, "Общие настройки отчета");
    PageControl1->addTab(TabTitle, "Заголовок отчета");
    PageControl1->addTab(TabColumns, "Колонки отчета");
    PageControl1->addTab(TabFooter, "Поле подписей отчета");
    PageControl1->addTab(TabNew, "Новый отчет");
    // A tab switch by the user is only reported to core_, with no Refresh.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int page) {
        if (!refreshing_)
            core_->SelectPage(page);
    });

    LabelStatus = new ElidedLabel(this);
    ButtonSaveReport = new QPushButton("Сохранить отчет", this);
    ButtonCancelChanges = new QPushButton("Отменить изменения", this);
    connect(ButtonSaveReport, &QPushButton::clicked, this,
            [this] { Act([this] { core_->SaveReport(); }); });
    connect(ButtonCancelChanges, &QPushButton::clicked, this,
            [this] { Act([this] { core_->CancelChanges(); }); });
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(LabelStatus, 1);
    bottom->addWidget(ButtonSaveReport);
    bottom->addWidget(ButtonCancelChanges);

    auto* right = new QWidget(this);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->addWidget(PageControl1, 1);
    rightLayout->addLayout(bottom);

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->addWidget(BuildListPanel());
    splitter->addWidget(right);
    splitter->setStretchFactor(1, 1);
    // The list panel starts at 300 pixels and the pages at 700; only the pages' side takes extra
    // width.
    splitter->setSizes({300, 700});
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(splitter);

    FitWindowToWorkArea(this);
}

TAredaktorOt::~TAredaktorOt() = default;

// showEvent rebuilds core_ if the directories changed, then prepares the editor, applies any page
// requested for this opening and refreshes. Spontaneous show events, such as a restore by the
// window system, skip all of this.
void TAredaktorOt::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    // The directories may have changed in the settings since the last showing.
    if (!SameDirs(core_->Dirs(), ShellDirs()))
        core_ = std::make_unique<ReportEditor>(ShellDirs());
    core_->Shown();
    core_->Activate();
    // pageOnOpening_ is reset to -1 as it is read, so a requested page applies to one showing
    // only.
    const int page = std::exchange(pageOnOpening_, -1);
    // sections is indexed by page: the general page focuses the whole form (-1), and each other
    // page focuses its section. The range check keeps the index within the four entries.
    const int sections[] = {-1, rpTitle, rpColumns, rpFooter};
    if (page >= pgGeneral && page <= pgSignatures && core_->Focused().Report >= 0)
        core_->RequestFocus({core_->Focused().Report, sections[page]});
    Refresh();
}

// Act runs the action and then refreshes every control at once.
void TAredaktorOt::Act(const std::function<void()>& action) {
    action();
    Refresh();
}

void TAredaktorOt::Later(std::function<void()> action) {
    // Later posts the action for the next pass of the event loop, with this as context. If the
    // window is destroyed first, the action never runs.
    QTimer::singleShot(0, this, [this, action = std::move(action)] { Act(action); });
}

void TAredaktorOt::Refresh() {
    // While refreshing_ is true, handlers that fire on programmatic changes ignore them. It is
    // cleared before ApplyFocusRequest, so setting focus is not treated as part of the refresh.
    refreshing_ = true;
    FillReportList();
    ShowPages();
    ShowForm();
    FillColumnList();
    ShowColumnEditor();
    FillLibraryTree();
    ShowButtons();
    RebuildRestoreMenu();
    const bool failure = core_->StatusIsFailure();
    LabelStatus->setStyleSheet(failure ? "color: maroon;" : "");
    LabelStatus->setText(QString::fromStdString(core_->Status()));
    refreshing_ = false;
    ApplyFocusRequest();
}

// ShowPages shows only the "Новый отчет" tab in new-page mode and the four editing tabs otherwise,
// then selects core_'s page with the tab signals blocked.
void TAredaktorOt::ShowPages() {
    const QSignalBlocker block(PageControl1);
    const bool newMode = core_->NewPageMode();
    for (int page = pgGeneral; page <= pgSignatures; ++page)
        PageControl1->setTabVisible(page, !newMode);
    PageControl1->setTabVisible(pgNew, newMode);
    PageControl1->setCurrentIndex(core_->Page());
}

void TAredaktorOt::ShowButtons() {
    const ReportButtons& b = core_->Buttons();
    ButtonAdd->setEnabled(b.Add);
    ActionAdd->setEnabled(b.Add);
    ButtonCopy->setEnabled(b.Copy);
    ButtonDelete->setEnabled(b.Delete);
    ActionDelete->setEnabled(b.Delete);
    ButtonSaveReport->setEnabled(b.Save);
    ButtonCancelChanges->setEnabled(b.Cancel);
}

// ApplyFocusRequest uses the index taken from core_ to pick a control. 0 means no request, and for
// example 4 focuses the column list Vst2.
void TAredaktorOt::ApplyFocusRequest() {
    QWidget* controls[] = {nullptr, EditName,        EditTitle,     MemoHeader,
                           Vst2,    EditColumnTitle, ComboDecimals, MemoFooter};
    if (QWidget* w = controls[core_->TakeFocusRequest()])
        w->setFocus();
}
