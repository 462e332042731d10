// The archive kind and period controls of a report: the kind radio buttons, the date pickers
// with their hint and copy button, conversions to and from the program's date-times, and the
// pickers' look for an archive kind.
#pragma once

#include <QDateTime>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>
#include <functional>

#include "platform/date_time.h"

QDateTime ToQDateTime(TDateTime t);
TDateTime PickerTime(const QDateTimeEdit* picker);

// The hint above the pickers and what they show for the archive kind: date and hour (the
// minutes cut off), the date, or month and year.
void ShowPeriodKind(QLabel* hint, QDateTimeEdit* start, QDateTimeEdit* end, int kind);

// The group "Тип отчета" with "Часовой", "Суточный" and "Месячный"; a click on radio k calls
// clicked(k).
struct KindRadios {
    QGroupBox* Group = nullptr;
    QRadioButton* Radio[3] = {};
};
KindRadios MakeKindRadios(QWidget* parent, const std::function<void(int kind)>& clicked);

// The group "Период времени": the hint, the pickers "Начало:" and "Окончание:" (with calendar
// pop-ups) and the button that calls copy (the end into the start).
struct PeriodBox {
    QGroupBox* Group = nullptr;
    QLabel* Hint = nullptr;
    QDateTimeEdit* Start = nullptr;
    QDateTimeEdit* End = nullptr;
    QToolButton* Copy = nullptr;
};
PeriodBox MakePeriodBox(QWidget* parent, const std::function<void()>& copy);
