// The window that imports report files of the older format.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <functional>
#include <vector>

#include "batch/import/import_list.h"
#include "batch/import/import_modules.h"

class PathEdit;

class TAimportOt : public QDialog {
    Q_OBJECT
  public:
    explicit TAimportOt(QWidget* parent = nullptr);

    // Handlers, callable from tests as the user's actions would call them.
    void FormActivate();                    // module list and module choice
    void DirectoryEdit1Change();            // the directory box or the check box changed
    void VSTOClick(QTreeWidgetItem* item);  // a click on an entry ticks or unticks it
    void Button1Click();                    // "Выполнить"
    // Runs action once, the next time the window has been shown and filled.
    void OnceShown(std::function<void()> action) { onceShown_ = std::move(action); }

    const std::vector<ImportEntry>& Entries() const { return entries_; }
    const std::vector<ImportModule>& Modules() const { return modules_; }

    QLabel* Label1;
    PathEdit* DirectoryEdit1;
    QCheckBox* CheckBox1;
    QLabel* Label2;
    QTreeWidget* VSTO;
    QLabel* Label3;
    QComboBox* ComboBox1;
    QPushButton* Button1;

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void FillList();
    void ShowEntry(size_t index);

    std::vector<ImportEntry> entries_;
    std::vector<ImportModule> modules_;
    QIcon TreeImage1[2];  // the status pictures: done, failed
    std::function<void()> onceShown_;
};
