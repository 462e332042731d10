// The link window's reading from a controller: "Установить связь с модулем", "Перечитать оч.
// задач  из модуля", "Тест связи", "Прервать подключение", the log memo, the progress bar and
// the hidden reading of the parameter file (Ctrl + right click), with a masked password box.
#include <QApplication>
#include <QInputDialog>
#include <QMouseEvent>

#include "comm/device/device_link.h"
#include "platform/prompts.h"
#include "screens/ui/link_window.h"
#include "shell/exchange_log.h"
#include "shell/program_state.h"

namespace {

// The program's prompts, with the input box asking for a password without showing it.
class PasswordPrompts : public Prompts {
  public:
    // Every call except InputBox goes straight to base_, which is held by reference and so must
    // outlive this object.
    PasswordPrompts(Prompts& base, QWidget* parent) : base_(base), parent_(parent) {}
    PromptAnswer Ask(const std::string& caption, const std::string& text, PromptButtons buttons,
                     PromptIcon icon) override {
        return base_.Ask(caption, text, buttons, icon);
    }
    // The Qt dialog uses password echo mode, so the typed text is masked. Cancel gives no value,
    // while OK gives the text, even when it is empty.
    std::optional<std::string> InputBox(const std::string& caption, const std::string& prompt,
                                        const std::string& value) override {
        bool ok = false;
        const QString text = QInputDialog::getText(
            parent_, QString::fromStdString(caption), QString::fromStdString(prompt),
            QLineEdit::Password, QString::fromStdString(value), &ok);
        return ok ? std::optional<std::string>(text.toStdString()) : std::nullopt;
    }
    std::optional<std::string> ChooseDirectory(const std::string& c,
                                               const std::string& d) override {
        return base_.ChooseDirectory(c, d);
    }
    std::optional<std::string> ChooseOpenFile(const std::string& c, const std::string& f,
                                              const std::string& d) override {
        return base_.ChooseOpenFile(c, f, d);
    }
    std::optional<std::string> ChooseSaveFile(const std::string& c, const std::string& f,
                                              const std::string& p) override {
        return base_.ChooseSaveFile(c, f, p);
    }

  private:
    Prompts& base_;
    QWidget* parent_;
};

// Ctrl + right mouse button released over a button.
class ParamsGestureFilter : public QObject {
  public:
    ParamsGestureFilter(QObject* parent, std::function<void()> gesture)
        : QObject(parent), gesture_(std::move(gesture)) {}
    // Only a right-button release with Ctrl held counts. The gesture runs and true is returned, so
    // the watched button never sees that release; every other event passes on unchanged.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonRelease) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::RightButton && (mouse->modifiers() & Qt::ControlModifier)) {
                gesture_();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    std::function<void()> gesture_;
};

}  // namespace

// The stop button and progress bar are created hidden and are shown only while RunReading runs.
// Button11, Button16, Button19, CheckBox3 and Memo1 must already exist, since they are wired here.
void TAnastOtch::BuildReadingControls(QWidget* page) {
    Button18 = new QPushButton("Прервать подключение", page);
    Button18->setObjectName("Button18");
    Button18->hide();
    ProgressBar1 = new QProgressBar(page);
    ProgressBar1->setObjectName("ProgressBar1");
    // The bar's range is the model's kProgressMax, so model_.Progress is shown as it is, without
    // scaling.
    ProgressBar1->setRange(0, LinkWindowModel::kProgressMax);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->hide();
    connect(Button16, &QPushButton::clicked, this, [this] { RereadClick(); });
    connect(Button19, &QPushButton::clicked, this, [this] { TestClick(); });
    connect(Button18, &QPushButton::clicked, this, [this] { StopClick(); });
    // The log memo under the module list is there while "Сохранить лог" is checked.
    connect(CheckBox3, &QCheckBox::toggled, Memo1, &QWidget::setVisible);
    // Both filters are parented to the window, so Qt deletes them along with it.
    auto* gesture = new ParamsGestureFilter(this, [this] { ParamsGesture(); });
    Button16->installEventFilter(gesture);
    // On Button11 the gesture only works while the model's ModeSet is New; on Button16 it always
    // works.
    Button11->installEventFilter(new ParamsGestureFilter(this, [this] {
        if (model_.ModeSet == ReadModeSet::New)
            ParamsGesture();
    }));
}

// Sets up the window for one reading, runs work synchronously in this same call, then undoes each
// step and returns work's result. Wait cursor, button states and callbacks are restored whatever
// work returns.
bool TAnastOtch::RunReading(QPushButton* clicked, bool hideClicked,
                            const std::function<bool()>& work) {
    TakeState();
    // Both the shared stop request and the model's own flag are cleared, so a stop left over from
    // the last reading cannot end this one at once.
    RequestStop(false);
    model_.ReadStop = false;
    // One reading at a time: every reading button waits until this one has ended.
    for (QPushButton* button : {Button11, Button16, Button19})
        button->setEnabled(false);
    if (hideClicked)
        clicked->hide();
    Button18->show();
    ProgressBar1->setValue(0);
    ProgressBar1->show();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool logging = CheckBox3->isChecked();
    if (logging) {
        // Log window text goes to Memo1; a call with newFile set clears the memo first.
        SetLogWindow([this](const std::string& text, bool newFile) {
            if (newFile)
                Memo1->clear();
            Memo1->appendPlainText(QString::fromStdString(text));
        });
        model_.ExchangeLog = [](const std::string& text, int) { WriteExchangeLog(text); };
    }
    model_.Ports = ReadComPortMap(Shell().SettingsFileName);
    // The model calls this at each step. processEvents keeps the window painted and lets a click
    // on Button18 reach StopClick while work is still running.
    model_.OnReadingStep = [this] {
        Label11->setText(QString::fromStdString(model_.Page.Status));
        ProgressBar1->setValue(model_.Progress);
        QApplication::processEvents();
    };
    const bool done = work();
    // The callbacks are dropped before the widgets are restored, so nothing calls back into the
    // window once the reading is over.
    model_.OnReadingStep = nullptr;
    model_.ExchangeLog = nullptr;
    if (logging)
        SetLogWindow(nullptr);
    QApplication::restoreOverrideCursor();
    Button18->hide();
    ProgressBar1->hide();
    for (QPushButton* button : {Button11, Button16, Button19})
        button->setEnabled(true);
    if (hideClicked)
        clicked->show();
    ShowState();
    return done;
}

void TAnastOtch::ConnectClick() {
    // Connect, reread and test all go through RunReading to ConnectAndRead and differ only in its
    // two arguments and in which button is shown as busy.
    RunReading(Button11, false, [this] { return model_.ConnectAndRead(true, 2); });
}

void TAnastOtch::RereadClick() {
    // "Выполнено" replaces the status that RunReading showed only when the reading succeeded and
    // left DroppedLines empty.
    if (RunReading(Button16, true, [this] { return model_.ConnectAndRead(false, 1); }) &&
        model_.DroppedLines.empty()) {
        model_.Page.Status = "Выполнено";
        ShowState();
    }
}

void TAnastOtch::TestClick() {
    RunReading(Button19, false, [this] { return model_.ConnectAndRead(false, 0); });
}

// This only sets the two stop flags; the reading ends later, when work returns to RunReading.
void TAnastOtch::StopClick() {
    RequestStop(true);
    model_.ReadStop = true;
}

// For the whole reading, scoped holds the masked prompts. They borrow CurrentPrompts for
// everything except the input box, so a password asked during ReadParameterFile is hidden.
// Button16 stays visible here.
void TAnastOtch::ParamsGesture() {
    PasswordPrompts prompts(CurrentPrompts(), this);
    ScopedPrompts scoped(prompts);
    RunReading(Button16, false, [this] { return model_.ReadParameterFile(false); });
}
