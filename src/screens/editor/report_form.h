// The report form being edited, as plain data, read from and written to its descriptor.
#pragma once

#include <string>
#include <vector>

#include "screens/editor/date_format.h"

// Summary kinds of a column, in the order of the column editor's choices.
enum SummaryKindIndex { skNone = 0, skAverage = 1, skSum = 2 };

// One row of the column list. The list ends with an empty row (ID and SummaryKind -1) that
// stands for a new column.
struct S_vst2 {
    int ID = -1;
    int Position = 0;  // 0-based; shown as Position + 1
    std::string Title;
    int SummaryKind = -1;
    int Decimals = 2;

    bool IsColumn() const { return ID >= 0; }
};

struct ReportForm {
    std::string Name;
    std::string Summary = "Итог";
    DateChoice Date;
    std::string DateTitleH = "Дата,Время ";
    std::string DateTitleD = "Дата";
    std::string DateTitleM = "Дата";
    std::string Title;
    std::vector<std::string> Header;  // one entry per line
    std::vector<std::string> Footer;
    std::vector<S_vst2> Columns;  // the column rows and the trailing empty row
};

// "Отсутствует", "Среднее", "Сумма" as the column editor shows them.
const char* SummaryKindCaption(int kind);
// "csNone", "csAverage", "csSum" as the descriptor stores them.
const char* SummaryKindName(int kind);

// The decimals that a stored Format gives: the one character after its first ".", when it is
// a digit; 2 otherwise.
int DecimalsOfFormat(const std::string& format);

// The form stored in the descriptor at path, missing items showing the editor's defaults.
// nextColumnId becomes 1 + the largest column ID (at least 1).
ReportForm ReadReportForm(const std::string& path, int& nextColumnId);

// Reads the column sections "Column0" ... of the descriptor into rows (with the empty row).
std::vector<S_vst2> ReadColumnRows(const class IniFile& ini, int& nextColumnId);

// Erases every section of ini and writes the form in the descriptor's key order; the column
// sections are numbered by their Position and Report/Columns counts them.
void WriteReportForm(class IniFile& ini, const ReportForm& form);
