// The date pickers of a report period: conversions to and from the program's date-times, and
// their look for an archive kind.
#pragma once

#include <QDateTime>
#include <QDateTimeEdit>
#include <QLabel>

#include "platform/date_time.h"

QDateTime ToQDateTime(TDateTime t);
TDateTime PickerTime(const QDateTimeEdit* picker);

// The hint above the pickers and what they show for the archive kind: date and hour (the
// minutes cut off), the date, or month and year.
void ShowPeriodKind(QLabel* hint, QDateTimeEdit* start, QDateTimeEdit* end, int kind);
