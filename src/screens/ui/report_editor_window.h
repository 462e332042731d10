// The report form editor window: it shows the state of the editor core and forwards the
// user's actions to it. Its regions are built in report_editor_*.cpp, one file per region.
#pragma once

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <functional>
#include <memory>
#include <vector>

#include "screens/editor/report_editor.h"

class ColumnListWidget;

class TAredaktorOt : public QDialog {
    Q_OBJECT
  public:
    explicit TAredaktorOt(QWidget* parent = nullptr);
    ~TAredaktorOt() override;

    ReportEditor& Core() { return *core_; }

    // Report list and its buttons.
    QGroupBox* GroupBox1;  // "Список отчетных форм"
    QTreeWidget* Vst1;
    QPushButton* ButtonAdd;
    QPushButton* ButtonCopy;
    QPushButton* ButtonDelete;
    QToolButton* ButtonRestore;
    QMenu* RestoreMenu;
    QMenu* PopupMenu1;
    QAction* ActionAdd;
    QAction* ActionCopy;
    QAction* ActionDelete;
    // Right side.
    QTabWidget* PageControl1;
    QWidget* TabGeneral;
    QWidget* TabTitle;
    QWidget* TabColumns;
    QWidget* TabFooter;
    QWidget* TabNew;
    QLabel* LabelStatus;
    QPushButton* ButtonSaveReport;
    QPushButton* ButtonCancelChanges;
    // Page "Общие настройки отчета".
    QLineEdit* EditName;
    QLineEdit* EditSummary;
    QRadioButton* RadioYear2;
    QRadioButton* RadioYear4;
    QRadioButton* RadioTime[3];
    QCheckBox* CheckMinutes;
    QLineEdit* EditDateTitle[3];
    QLineEdit* EditPreview[3];
    // Page "Заголовок отчета".
    QLineEdit* EditTitle;
    QPlainTextEdit* MemoHeader;
    // Page "Колонки отчета".
    ColumnListWidget* Vst2;
    QGroupBox* GroupColumn;  // "Редактирование колонки отчета"
    QLineEdit* EditColumnTitle;
    QComboBox* ComboSummary;
    QComboBox* ComboDecimals;
    QPushButton* ButtonColumnSave;
    QPushButton* ButtonColumnDelete;
    QPushButton* ButtonColumnCancel;
    QLabel* LabelColumnMessage;
    // Page "Поле подписей отчета".
    QPlainTextEdit* MemoFooter;
    // Page "Новый отчет".
    QRadioButton* RadioOwn;
    QRadioButton* RadioStandard;
    QGroupBox* GroupLibrary;  // "Список готовых отчетов"
    QTreeWidget* VSTRepLib;
    QRadioButton* RadioReportOnly;
    QRadioButton* RadioWithModule;
    QLabel* LabelAdd;
    QPushButton* ButtonCreate;

    // Shows the core's state in every control.
    void Refresh();
    // The next opening shows the first form on this edit page (a screenshot of the window
    // with a form open asks for its columns page).
    void OpenOnPage(int page) { pageOnOpening_ = page; }

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* BuildListPanel();
    QWidget* BuildGeneralPage();
    QWidget* BuildTitlePage();
    QWidget* BuildColumnsPage();
    QWidget* BuildFooterPage();
    QWidget* BuildNewPage();

    void FillReportList();
    void FillColumnList();
    void FillLibraryTree();
    void ShowPages();
    void ShowButtons();
    void ShowForm();
    void ShowColumnEditor();
    void ApplyFocusRequest();
    void RebuildRestoreMenu();

    // Runs a core action once the current event is handled (the trees' items are rebuilt by
    // Refresh, which must not happen inside their own signals), then shows the result.
    void Later(std::function<void()> action);
    // Runs a core action now and shows the result.
    void Act(const std::function<void()>& action);

    void ReportListCurrentChanged(QTreeWidgetItem* item);
    void ReportListItemChanged(QTreeWidgetItem* item);
    void ReportListContextMenu(const QPoint& at);
    void LibraryClicked(QTreeWidgetItem* item);
    DateChoice DateChoiceShown() const;

    std::unique_ptr<ReportEditor> core_;
    bool refreshing_ = false;
    int pageOnOpening_ = -1;
    QTreeWidgetItem* pressedLibraryItem_ = nullptr;
};
