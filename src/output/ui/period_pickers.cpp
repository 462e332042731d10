// Period pickers shared by the report view and the quick save.
#include "output/ui/period_pickers.h"

#include "output/view/report_context.h"
#include "reports/report_records.h"

QDateTime ToQDateTime(TDateTime t) {
    const DateParts d = DecodeDate(t);
    const TimeParts tm = DecodeTime(t);
    return QDateTime(QDate(d.year, d.month, d.day), QTime(tm.hour, tm.minute, tm.second));
}

TDateTime PickerTime(const QDateTimeEdit* picker) {
    const QDateTime t = picker->dateTime();
    return EncodeDateTime(t.date().year(), t.date().month(), t.date().day(), t.time().hour(),
                          t.time().minute(), t.time().second(), 0);
}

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
