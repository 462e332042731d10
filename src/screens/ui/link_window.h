// The link window: the module list, the module header, the read-mode choice and the link page.
// It shows the state of LinkWindowModel and forwards the user's actions to it; the page is
// built in link_window_page.cpp.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <functional>
#include <vector>

#include "screens/link/link_window_model.h"

// A line edit with its label above it, the pair shown and hidden together.
struct LabeledEdit {
    QWidget* Box = nullptr;
    QLabel* Label = nullptr;
    QLineEdit* Edit = nullptr;
    void SetShown(bool shown) const { Box->setVisible(shown); }
};

// A group of radio buttons with its items.
struct RadioGroup {
    QGroupBox* Box = nullptr;
    std::vector<QRadioButton*> Items;
    int Index() const;
    void SetIndex(int index) const;
};

LabeledEdit MakeLabeledEdit(QWidget* parent, const QString& label);
RadioGroup MakeRadioGroup(QWidget* parent, const QString& caption, const QStringList& items,
                          int columns);

class TAnastOtch : public QDialog {
    Q_OBJECT
  public:
    explicit TAnastOtch(QWidget* parent = nullptr);

    LinkWindowModel& Model() { return model_; }

    // The user's actions.
    void SelectNode(const ModuleNodeRef& ref);
    void AddClick();                        // "Добавить"
    void CopyClick();                       // "Копировать"
    void DeleteClick();                     // "Удалить модуль"
    void RestoreClick(const std::string&);  // an item of the restore menu
    void ExportClick();                     // ".tsk"
    void SaveChangesClick();                // "Сохранить изменения"
    void CancelClick();                     // "Отменить"
    void FromFileSaveClick();  // "Сохранить" of "Загрузить очередь задач с диска"
    void ConnectClick();   // "Установить связь с модулем"
    void RereadClick();    // "Перечитать оч. задач  из модуля"
    void TestClick();      // "Тест связи"
    void StopClick();      // "Прервать подключение"
    void ParamsGesture();  // Ctrl + right click on Button16 (or Button11 of a new module)
    // Opens, when next shown, on the first module report of the first module read over a link,
    // with the page "Отчеты" on its columns.
    void OpenOnReportColumns() { openOnReports_ = true; }

    // Controls, named as the window's.
    QTreeWidget* Vst1 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* ButtonAdd = nullptr;
    QPushButton* ButtonCopy = nullptr;
    QPushButton* ButtonDelete = nullptr;
    QToolButton* BitBtn2 = nullptr;
    QMenu* RestoreMenu = nullptr;
    QTabWidget* PC1 = nullptr;
    LabeledEdit LabeledEdit6, LabeledEdit7, LabeledEdit14;
    RadioGroup RadioGroup1;
    QTabWidget* PageControl1 = nullptr;
    QWidget* TabLink = nullptr;
    QWidget* TabFlash = nullptr;
    QWidget* TabFromFile = nullptr;

    // Link page.
    QComboBox* ComboBox4 = nullptr;
    LabeledEdit LabeledEdit9;
    QStackedWidget* LinkPages = nullptr;
    QGroupBox* SerialPage = nullptr;
    QGroupBox* IpPage = nullptr;
    QComboBox* ComboBox5 = nullptr;
    QToolButton* BitBtn5 = nullptr;
    QStackedWidget* SerialSubPages = nullptr;
    QComboBox* ComboBox6 = nullptr;
    LabeledEdit CanNumber;
    QComboBox* ComboBox7 = nullptr;
    RadioGroup RadioGroup5, RadioGroup6, RadioGroup7;
    LabeledEdit LabeledEdit11;
    QWidget* ModemPanel = nullptr;
    LabeledEdit LabeledEdit12, LabeledEdit1, LabeledEdit3;
    QWidget* HayesPanel = nullptr;
    RadioGroup RadioGroup10, RadioGroup11;
    QWidget* GsmPanel = nullptr;
    QCheckBox* CheckBox4 = nullptr;
    LabeledEdit LabeledEdit4, LabeledEdit5;
    QLabel* LabelMatch = nullptr;
    QLabel* LabelDiffer = nullptr;
    QGroupBox* GsmWayGroup = nullptr;
    QComboBox* ComboBox1 = nullptr;
    LabeledEdit LabeledEdit18;
    QLabel* Label19 = nullptr;
    QLineEdit* Octets[4] = {};
    LabeledEdit LabeledEdit2;
    QCheckBox* CheckBox2 = nullptr;
    RadioGroup RadioGroup8, RadioGroup9;
    LabeledEdit LabeledEdit13, LabeledEdit15;
    LabeledEdit LabeledEdit17, LabeledEdit16;
    QLabel* Label1 = nullptr;  // what to do on a new module's link page
    QLabel* Label11 = nullptr;
    QPushButton* Button11 = nullptr;
    QPushButton* Button16 = nullptr;
    QPushButton* Button19 = nullptr;
    QCheckBox* CheckBox3 = nullptr;
    QPushButton* Button18 = nullptr;  // "Прервать подключение"
    QProgressBar* ProgressBar1 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* ButtonCancel = nullptr;
    // Flash page and "Загрузить очередь задач с диска".
    QRadioButton* RadioButton1 = nullptr;  // "Данные с USB-flash"
    QRadioButton* RadioButton2 = nullptr;  // "Данные с жесткого диска"
    QLabel* FlashCaption = nullptr;
    QComboBox* ComboBox8 = nullptr;  // the removable drives
    QToolButton* SpeedButton1 = nullptr;
    QLineEdit* FlashDirEdit = nullptr;
    QToolButton* FlashDirBrowse = nullptr;  // "…": choose the data folder
    QTreeWidget* Vst2 = nullptr;
    QLabel* MemoErrLabel = nullptr;
    QPlainTextEdit* MemoErr = nullptr;
    QLabel* Label12 = nullptr;
    QPushButton* Button13 = nullptr;  // "Сохранить"
    QPushButton* Button14 = nullptr;  // "Отменить"
    QPushButton* Button15 = nullptr;  // "Перезагрузить оч. задач с Flash"
    QProgressBar* ProgressBar2 = nullptr;
    QLabel* Label16 = nullptr;
    QLineEdit* QueueFileEdit = nullptr;
    QToolButton* QueueFileButton = nullptr;
    QLabel* Label15 = nullptr;
    QPushButton* FromFileSave = nullptr;
    // The page "Отчеты" (link_window_reports.cpp).
    QTreeWidget* Vst3 = nullptr;
    QGroupBox* GroupBox3 = nullptr;
    QTabWidget* pc2 = nullptr;
    RadioGroup RadioGroup2, RadioGroup3, RadioGroup4;
    LabeledEdit LabeledEdit8;
    QPlainTextEdit* Memo2 = nullptr;
    QPlainTextEdit* Memo4 = nullptr;
    QTreeWidget* vst4 = nullptr;
    QLabel* Label4 = nullptr;
    QComboBox* ComboBox2 = nullptr;
    QComboBox* ComboBox3 = nullptr;
    QPushButton* ColumnSave = nullptr;
    QPushButton* ColumnDelete = nullptr;
    QPushButton* ColumnCancel = nullptr;
    QComboBox* ComboBox9 = nullptr;
    QCheckBox* CheckBox5 = nullptr;
    QPushButton* AutoButton = nullptr;
    QPushButton* ReportSave = nullptr;
    QPushButton* ReportCancel = nullptr;
    QPushButton* ReportDelete = nullptr;
    QToolButton* BitBtn3 = nullptr;
    QMenu* ReportRestoreMenu = nullptr;

  protected:
    void showEvent(QShowEvent* event) override;
    // Closing frees the loaded task queues and empties the trees.
    void hideEvent(QHideEvent* event) override;

  private:
    QWidget* BuildModuleList();
    QWidget* BuildGeneralPage();
    QWidget* BuildLinkPage();
    QWidget* BuildSerialPage();
    QWidget* BuildIpPage();
    QWidget* BuildFlashPage();
    QWidget* BuildFromFilePage();
    QWidget* BuildReportsPage();
    void BuildReportTextPages();
    QWidget* BuildColumnsPage();
    void ShowFormsTree();
    void ShowReportsPage();
    void ShowColumnTree();
    // Runs a report page action, then shows the window's state again.
    template <typename Action>
    void ReportAction(Action action) {
        if (showing_)
            return;
        action();
        ShowState();
    }
    void OpenPendingReportPage();
    void ConnectLinkPage();
    void BuildReadingControls(QWidget* page);
    // Runs a reading: the clicked button disabled (or hidden), the stop button, progress and
    // busy cursor shown, the log memo registered while "Сохранить лог" is checked.
    bool RunReading(QPushButton* clicked, bool hideClicked, const std::function<bool()>& work);
    void KeyFilters();

    // Copies what the user typed into the model, and the model's state into the controls.
    void TakeState();
    void TakePage();
    void ShowState();
    void ShowTree();
    void ShowHeader();
    void ShowPage();
    void ShowFocus();
    void ShowFlashPage();
    void FlashSaveClick();     // "Сохранить" of the flash page
    void FlashRebuildClick();  // "Перезагрузить оч. задач с Flash"
    void FlashDirChosen();     // the directory edit changed
    // Runs a page rule: the typed values first, the rule, then the page shown again.
    template <typename Rule>
    void PageRule(Rule rule) {
        if (showing_)
            return;
        TakePage();
        rule(model_.Page);
        ShowPage();
    }
    ModuleNodeRef RefOf(const QTreeWidgetItem* item) const;
    void RefillPorts();

    LinkWindowModel model_;
    bool showing_ = false;
    bool openOnReports_ = false;
};
