// The window that saves the reports of many modules in one run.
#pragma once

#include <QDateTimeEdit>
#include <QDialog>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QTreeWidget>
#include <functional>
#include <map>

#include "batch/quick_save/quick_save_run.h"
#include "batch/quick_save/quick_save_tree.h"

class PathEdit;

class TAfastOt : public QDialog {
    Q_OBJECT
  public:
    explicit TAfastOt(QWidget* parent = nullptr);

    const QuickSaveTree& Tree() const { return tree_; }
    // The tree item of a node of Tree().
    QTreeWidgetItem* ItemOf(const QuickSaveNode& node) const;
    bool Running() const { return running_; }
    int Kind() const { return kind_; }

    void FormShow();
    void FormClose();
    void RadioButtClick(int kind);
    void SpeedButton18Click();
    void RepVSTClick(QTreeWidgetItem* item);
    void Button1Click();  // "Сохранить"
    void Button2Click();  // "Остановить"
    // Runs action once, when the window has next been shown and filled.
    void OnceShown(std::function<void()> action) { onceShown_ = std::move(action); }
    // Ticks every report node.
    void TickAll();

    QTreeWidget* RepVST;
    PathEdit* DirectoryEdit1;
    QRadioButton* RadioBTypeH;
    QRadioButton* RadioBTypeD;
    QRadioButton* RadioBTypeM;
    QLabel* Label13;
    QDateTimeEdit* DateTimePicker1;
    QDateTimeEdit* DateTimePicker2;
    QToolButton* SpeedButton18;
    QPushButton* Button1;
    QPushButton* Button2;
    QProgressBar* ProgressBar1;
    QLabel* Label4;

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void done(int result) override;

  private:
    void FillTree();
    void ShowStatus(const QuickSaveNode& report);
    void SetStatusLine(const std::string& text);

    QuickSaveTree tree_;
    std::map<const QuickSaveNode*, QTreeWidgetItem*> items_;
    int kind_ = 0;
    bool running_ = false;
    std::function<void()> onceShown_;
};
