// Period pickers shared by the report view and the quick save.
#include "output/ui/period_pickers.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include "output/view/report_context.h"
#include "reports/report_records.h"

// Builds the Qt value from the decoded date and time parts; milliseconds are not carried over,
// because the QTime gets only hour, minute and second.
QDateTime ToQDateTime(TDateTime t) {
    const DateParts d = DecodeDate(t);
    const TimeParts tm = DecodeTime(t);
    return QDateTime(QDate(d.year, d.month, d.day), QTime(tm.hour, tm.minute, tm.second));
}

// Encodes the picker's date and time with milliseconds set to 0, so seconds survive but any
// fraction of a second is dropped.
TDateTime PickerTime(const QDateTimeEdit* picker) {
    const QDateTime t = picker->dateTime();
    return EncodeDateTime(t.date().year(), t.date().month(), t.date().day(), t.time().hour(),
                          t.time().minute(), t.time().second(), 0);
}

// kind indexes kFormats directly, so it must be 0, 1 or 2. For the hourly kind the minutes and
// seconds of both pickers are set to zero, so the value matches the "HH:00" display; for example
// 14:37:12 becomes 14:00:00.
void ShowPeriodKind(QLabel* hint, QDateTimeEdit* start, QDateTimeEdit* end, int kind) {
    static const char* const kFormats[] = {"dd.MM.yyyy HH:00", "dd.MM.yyyy", "MM.yyyy"};
    hint->setText(QString::fromStdString(PeriodPrompt(kind)));
    for (QDateTimeEdit* e : {start, end}) {
        e->setDisplayFormat(kFormats[kind]);
        if (kind == kReportHourly) {
            const QDateTime t = e->dateTime();
            e->setDateTime(QDateTime(t.date(), QTime(t.time().hour(), 0)));
        }
    }
}

// No radio starts checked. Radios sharing a parent are exclusive in Qt, so one click unchecks the
// others. The lambda holds its own copy of clicked, so the caller's function object need not
// outlive the call. The layout and buttons are owned by Group, and Group by parent.
KindRadios MakeKindRadios(QWidget* parent, const std::function<void(int kind)>& clicked) {
    static const char* const kNames[] = {"Часовой", "Суточный", "Месячный"};
    KindRadios k;
    k.Group = new QGroupBox("Тип отчета", parent);
    auto* layout = new QVBoxLayout(k.Group);
    for (int kind = 0; kind < 3; ++kind) {
        k.Radio[kind] = new QRadioButton(kNames[kind], k.Group);
        layout->addWidget(k.Radio[kind]);
        QObject::connect(k.Radio[kind], &QRadioButton::clicked, k.Group,
                         [clicked, kind] { clicked(kind); });
    }
    return k;
}

// copy is captured by value. In the grid, the hint spans all three columns of row 0. The copy
// button spans rows 1 and 2 of column 2, so it sits beside both pickers.
PeriodBox MakePeriodBox(QWidget* parent, const std::function<void()>& copy) {
    PeriodBox p;
    p.Group = new QGroupBox("Период времени", parent);
    p.Hint = new QLabel(p.Group);
    p.Start = new QDateTimeEdit(p.Group);
    p.End = new QDateTimeEdit(p.Group);
    for (QDateTimeEdit* e : {p.Start, p.End})
        e->setCalendarPopup(true);
    p.Copy = new QToolButton(p.Group);
    p.Copy->setText("↑");
    p.Copy->setToolTip("Начало := Окончание");
    QObject::connect(p.Copy, &QToolButton::clicked, p.Group, [copy] { copy(); });
    auto* layout = new QGridLayout(p.Group);
    layout->addWidget(p.Hint, 0, 0, 1, 3);
    layout->addWidget(new QLabel("Начало:", p.Group), 1, 0);
    layout->addWidget(p.Start, 1, 1);
    layout->addWidget(p.Copy, 1, 2, 2, 1);
    layout->addWidget(new QLabel("Окончание:", p.Group), 2, 0);
    layout->addWidget(p.End, 2, 1);
    return p;
}
