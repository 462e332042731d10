// The report view window's page "Подключение": the selected report, archive kind and period,
// the exchange settings, and reading the report.
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "comm/device/device_link.h"
#include "output/header/header_session.h"
#include "output/reading/read_from_controller.h"
#include "output/reading/read_from_flash.h"
#include "output/reading/reading_result.h"
#include "output/ui/period_pickers.h"
#include "output/ui/report_view_window.h"
#include "output/view/read_source.h"
#include "output/view/report_context.h"
#include "platform/files.h"
#include "platform/prompts.h"
#include "reports/report_records.h"
#include "reports/report_settings.h"
#include "shell/exchange_log.h"
#include "shell/program_state.h"
#include "shell/ui/elided_label.h"

namespace {

// Caption of the message boxes raised from this page.
constexpr const char* kMessageCaption = "Velorm: Сообщение";

// Builds a named label whose text the user can select with the mouse, so read-out values such as
// serial numbers and IDs can be copied.
QLabel* ValueLabel(QWidget* parent, const char* name) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

}  // namespace

// Builds the widgets of the connection page, stores each in its member so the handlers below can
// reach it, and wires the buttons to those handlers. The mismatch panel, the status line and the
// progress bar start hidden, and the stop button starts disabled; the reading shows or enables
// each of them only while it needs it.
QWidget* TAprosmOt::BuildConnectionPage() {
    auto* page = new QWidget(this);
    page->setObjectName("TabConnection");

    // The controller name is set in bold so it stands out from the other read-out values.
    LabelName = ValueLabel(page, "LabelName");
    QFont bold = LabelName->font();
    bold.setBold(true);
    LabelName->setFont(bold);
    LabelSerial = ValueLabel(page, "LabelSerial");
    LabelType = ValueLabel(page, "LabelType");
    LabelId = ValueLabel(page, "LabelId");
    LabelReport = ValueLabel(page, "LabelReport");
    auto* identity = new QFormLayout;
    identity->addRow("Название контроллера:", LabelName);
    identity->addRow("Заводской номер:", LabelSerial);
    identity->addRow("Тип модуля:", LabelType);
    identity->addRow("ID очереди задач:", LabelId);
    identity->addRow("Название отчета:", LabelReport);

    LabelError = new ElidedLabel(page);
    LabelError->setObjectName("LabelError");
    LabelError->setStyleSheet("color: #800000;");

    // The stop button stays disabled until Button1Click enables it for the length of a reading.
    Button8 = new QPushButton("Прервать", page);
    Button8->setObjectName("Button8");
    Button8->setEnabled(false);
    Button1 = new QPushButton("Считать", page);
    Button1->setObjectName("Button1");
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button8, &QPushButton::clicked, this, [this] { Button8Click(); });

    // Each radio button is reached by its archive-kind constant, and a click on any of them passes
    // that kind to RadioButtClick.
    const KindRadios kinds = MakeKindRadios(page, [this](int kind) { RadioButtClick(kind); });
    GroupKind = kinds.Group;
    GroupKind->setObjectName("GroupKind");
    RadioHour = kinds.Radio[kReportHourly];
    RadioDay = kinds.Radio[kReportDaily];
    RadioMonth = kinds.Radio[kReportMonthly];

    // The period box's copy button calls SpeedButton18Click, which makes the period start where it
    // ends.
    const PeriodBox periodBox = MakePeriodBox(page, [this] { SpeedButton18Click(); });
    QGroupBox* period = periodBox.Group;
    LabelPeriod = periodBox.Hint;
    LabelPeriod->setObjectName("LabelPeriod");
    DateStart = periodBox.Start;
    DateStart->setObjectName("DateStart");
    DateEnd = periodBox.End;
    DateEnd->setObjectName("DateEnd");
    SpeedButton18 = periodBox.Copy;
    SpeedButton18->setObjectName("SpeedButton18");

    EditTimeout = new QLineEdit(page);
    EditTimeout->setObjectName("EditTimeout");
    EditRepeats = new QLineEdit(page);
    EditRepeats->setObjectName("EditRepeats");
    CheckBoxLog = new QCheckBox("Сохранить лог", page);
    CheckBoxLog->setObjectName("CheckBoxLog");
    // The log memo is shown only while the log box is ticked.
    connect(CheckBoxLog, &QCheckBox::toggled, this, [this](bool on) { Memo1->setVisible(on); });
    auto* exchange = new QFormLayout;
    exchange->addRow("Время ожидания (сек)", EditTimeout);
    exchange->addRow("Количество повторов", EditRepeats);
    exchange->addRow(CheckBoxLog);

    // This panel appears only when ReadController reports that the queue ID read from the device
    // differs from the stored one. "Продолжить" accepts the device's ID and reads again;
    // "Перечитать" leaves the module path for reopening and closes the window.
    Panel3 = new QFrame(page);
    Panel3->setObjectName("Panel3");
    static_cast<QFrame*>(Panel3)->setFrameShape(QFrame::StyledPanel);
    auto* mismatch = new QLabel(kQueueIdMismatchText, Panel3);
    mismatch->setWordWrap(true);
    LabelDeviceId = ValueLabel(Panel3, "LabelDeviceId");
    LabelStoredId = ValueLabel(Panel3, "LabelStoredId");
    Button5 = new QPushButton("Продолжить", Panel3);
    Button5->setObjectName("Button5");
    Button6 = new QPushButton("Перечитать очередь задач ", Panel3);
    Button6->setObjectName("Button6");
    connect(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });
    connect(Button6, &QPushButton::clicked, this, [this] { Button6Click(); });
    auto* panelLayout = new QGridLayout(Panel3);
    panelLayout->addWidget(mismatch, 0, 0, 1, 2);
    panelLayout->addWidget(new QLabel("ID (из прибора):", Panel3), 1, 0);
    panelLayout->addWidget(LabelDeviceId, 1, 1);
    panelLayout->addWidget(new QLabel("ID (сохраненный):", Panel3), 2, 0);
    panelLayout->addWidget(LabelStoredId, 2, 1);
    panelLayout->addWidget(Button5, 3, 0);
    panelLayout->addWidget(Button6, 3, 1);
    Panel3->hide();

    LabelStatus = new ElidedLabel(page);
    LabelStatus->setObjectName("LabelStatus");
    LabelStatus->hide();
    ProgressBar1 = new QProgressBar(page);
    ProgressBar1->setObjectName("ProgressBar1");
    ProgressBar1->setRange(0, 100);
    ProgressBar1->hide();

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button8);
    buttons->addWidget(Button1);
    auto* middle = new QHBoxLayout;
    middle->addWidget(GroupKind);
    middle->addWidget(period, 1);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(identity);
    layout->addWidget(LabelError);
    layout->addLayout(buttons);
    layout->addLayout(middle);
    layout->addLayout(exchange);
    layout->addWidget(Panel3);
    layout->addStretch();
    layout->addWidget(LabelStatus);
    layout->addWidget(ProgressBar1);
    return page;
}

void TAprosmOt::ShowReportContext(int previousKind) {
    const ReportContext c = LoadReportContext(CurrentReport(), previousKind);
    controllerName_ = c.ControllerName;
    LabelName->setText(QString::fromStdString(c.ControllerName));
    LabelSerial->setText(QString::fromStdString(c.SerialText));
    LabelType->setText(QString::fromStdString(c.ModuleType));
    LabelId->setText(QString::fromStdString(c.QueueIdText));
    LabelReport->setText(QString::fromStdString(c.ReportName));
    LabelError->setText(QString::fromStdString(c.Error));
    // c.Kind and the k loop both index this array, so a non-negative kind must lie in 0…2.
    QRadioButton* radios[] = {RadioHour, RadioDay, RadioMonth};
    for (int k = 0; k < 3; ++k)
        radios[k]->setEnabled(c.KindEnabled[k]);
    GroupKind->setEnabled(c.CanRead);
    Button1->setEnabled(c.CanRead);
    if (c.Kind >= 0) {
        radios[c.Kind]->setChecked(true);
        RadioButtClick(c.Kind);
    }
    EditRepeats->setText(QString::fromStdString(c.Repeats));
    EditTimeout->setText(QString::fromStdString(c.Timeout));
}

// Adapts the period hint and date pickers to the chosen kind and records that kind in the current
// report, which the reading then uses.
void TAprosmOt::RadioButtClick(int kind) {
    ShowPeriodKind(LabelPeriod, DateStart, DateEnd, kind);
    CurrentReport().RepI.ArchiveKind = kind;
}

// Copies the end into the start, giving a period that begins and ends at the same moment.
void TAprosmOt::SpeedButton18Click() {
    DateStart->setDateTime(DateEnd->dateTime());
}

void TAprosmOt::SetPickerTimes(TDateTime start, TDateTime end) {
    DateStart->setDateTime(ToQDateTime(start));
    DateEnd->setDateTime(ToQDateTime(end));
}

// Reads the report from the source that the module directory names. The order matters: a stop left
// over from the previous reading is cleared first, the controls that could change the records are
// locked, and the settings are saved before any exchange starts. A failed reading therefore still
// leaves them saved. Afterwards every lock is released, whatever the outcome.
void TAprosmOt::Button1Click() {
    // Clears any stop request that the previous reading's "Прервать" may have left, so this
    // reading does not end at once.
    RequestStop(false);
    // What the last reading said does not stand for this one.
    LabelError->clear();
    reading_ = true;
    Button1->setEnabled(false);
    Button8->setEnabled(true);
    // Events are handled while the reading waits: nothing that changes the records may run.
    GrTreeRep->setEnabled(false);
    GrOptRep->setEnabled(false);
    Panel3->hide();
    ReportRecords& records = CurrentReport();
    SaveReportSettings(records);

    // Only flash and controller sources can be read. Any other source shows its error text and
    // leaves the table untouched.
    const ReadSource source = ReadSourceOf(records.RepI.ModuleDir);
    if (source == rsFlash || source == rsController) {
        ProgressBar1->setValue(0);
        ProgressBar1->show();
        // The range of the bar was set to 0…100, so the percent passes straight through.
        const TableProgress progress = [this](int percent) { ProgressBar1->setValue(percent); };
        const TDateTime start = PickerTime(DateStart), end = PickerTime(DateEnd);
        const ReadingResult result = source == rsFlash
                                         ? ReadFromFlash(table_, records, start, end, progress)
                                         : ReadController(start, end, progress);
        ProgressBar1->hide();
        ShowReadingResult(result);
    } else {
        LabelError->setText(QString::fromStdString(ReadSourceError(source)));
    }

    GrTreeRep->setEnabled(true);
    // The options page opens only when a report has actually been loaded.
    GrOptRep->setEnabled(records.Loaded);
    Button1->setEnabled(true);
    Button8->setEnabled(false);
    reading_ = false;
}

// Runs one controller exchange with the window's settings. The timeout and repeat counts are
// passed as typed text, and the status line is visible only while the status is non-empty. When
// the log box is ticked, log text goes to the memo, and each new log file clears it first.
// Afterwards the ID comparison is shown and an exchange error may be reported in a message box.
ReadingResult TAprosmOt::ReadController(TDateTime start, TDateTime end,
                                        const TableProgress& progress) {
    ControllerReading reading;
    reading.TimeoutText = EditTimeout->text().toStdString();
    reading.RepeatsText = EditRepeats->text().toStdString();
    reading.SaveLog = CheckBoxLog->isChecked();
    reading.Ports = ReadComPortMap(Shell().SettingsFileName);
    reading.Status = [this](const std::string& status) {
        LabelStatus->setText(QString::fromStdString(status));
        LabelStatus->setVisible(!status.empty());
    };
    if (reading.SaveLog)
        SetLogWindow([this](const std::string& text, bool newFile) {
            if (newFile)
                Memo1->clear();
            Memo1->appendPlainText(QString::fromStdString(text));
        });
    const ControllerOutcome outcome =
        ReadFromController(table_, CurrentReport(), reading, start, end, progress);
    // Detaches the memo, so later logging does not write into this window.
    SetLogWindow(nullptr);
    // Kept so that Button5Click can store this exact ID if the user accepts it.
    deviceId_ = outcome.DeviceId;
    LabelDeviceId->setText(QString::fromStdString(outcome.DeviceId));
    LabelStoredId->setText(QString::fromStdString(outcome.StoredId));
    Panel3->setVisible(outcome.Mismatch);
    const std::string exchangeError = Trim(outcome.ExchangeError);
    // The box appears only for a failed result with a real error text. A successful code never
    // shows one, and a failed code whose trimmed error is "OK" shows none either.
    if (outcome.Result.Code != 0 && !exchangeError.empty() && exchangeError != "OK")
        CurrentPrompts().Message(kMessageCaption, outcome.ExchangeError, PromptIcon::Error);
    LabelStatus->clear();
    LabelStatus->hide();
    ReadingResult result = outcome.Result;
    // A reading the user stopped says so, not what the part read so far lacks.
    if (StopRequested() && !exchangeError.empty())
        result.Message = exchangeError;
    return result;
}

// Writes the device's queue ID into the module's settings file. If that fails, the panel stays
// open with an error. On success the panel is hidden and the reading starts over.
void TAprosmOt::Button5Click() {
    if (!AcceptDeviceId(CurrentReport().RepI.ModuleDir, deviceId_)) {
        LabelError->setText("Не удалось записать ID из прибора в файл настроек модуля");
        return;
    }
    Panel3->hide();
    Button1Click();
}

// Only raises the stop flag; the running reading, which keeps handling events while it waits, sees
// it through StopRequested.
void TAprosmOt::Button8Click() {
    RequestStop(true);
}

// Stores the module directory, with a trailing path delimiter, in the shared program state before
// closing the window.
void TAprosmOt::Button6Click() {
    Shell().ReopenModulePath = IncludeTrailingPathDelimiter(CurrentReport().RepI.ModuleDir);
    close();
}

// The message and the table are shown for every result, failed ones included. The header, the
// option controls, the options page and the switch to the data tab follow only when the code is 0
// and the report is loaded.
void TAprosmOt::ShowReadingResult(const ReadingResult& result) {
    LabelError->setText(QString::fromStdString(result.Message));
    ShowTable();
    if (result.Code != 0 || !CurrentReport().Loaded)
        return;
    SetUpHeader(header_, table_, CurrentReport());
    ShowHeaderGrid();
    ApplyOptionsToControls();
    GrOptRep->setEnabled(true);
    PageControl1->setCurrentWidget(TabData);
}
