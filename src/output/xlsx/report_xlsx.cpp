// A built report table as an XLSX workbook a spreadsheet takes as it is.
#include "output/xlsx/report_xlsx.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>
#include <vector>

#include "output/table/value_text.h"
#include "output/xlsx/xlsx_library.h"
#include "platform/files.h"

namespace {

// The text a cell holds when it has no value; WriteCell writes such a cell, like an empty one, as
// a blank cell with the row's format, not as text.
constexpr const char* kNoValueCell = " - ";

// A date pattern of the report ("DD.MM.YY", "HH:NN") as a spreadsheet number format.
std::string SheetDateFormat(const std::string& pattern) {
    // Longer tokens come first, so "YYYY" is taken whole and not as two "YY". "MM" becomes the
    // month and "NN" becomes minutes, since a spreadsheet reads "mm" right after "hh" as minutes.
    // Example: "DD.MM.YYYY HH:NN" gives "dd.mm.yyyy hh:mm".
    static const std::pair<const char*, const char*> kTokens[] = {
        {"YYYY", "yyyy"}, {"YY", "yy"}, {"MM", "mm"}, {"DD", "dd"}, {"HH", "hh"}, {"NN", "mm"}};
    std::string out;
    for (size_t i = 0; i < pattern.size();) {
        bool matched = false;
        for (const auto& [token, sheet] : kTokens) {
            const std::string t = token;
            if (pattern.compare(i, t.size(), t) == 0) {
                out += sheet;
                i += t.size();
                matched = true;
                break;
            }
        }
        if (matched)
            continue;
        const char c = pattern[i++];
        // Any other ASCII letter, a double quote or a backslash is escaped with a backslash, so
        // the spreadsheet shows it as it is instead of reading it as a code: "DD T" gives "dd \T".
        // Punctuation and non-ASCII bytes are copied unescaped.
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out;
}

// The time each data row stands for, when the labels the table shows are those of one time
// per row counted from start; nothing when they are not (a label naming two hours).
std::optional<std::vector<TDateTime>> RowTimes(const ReportTable& table, TDateTime start) {
    // With Kind 0 and TimeKind 2 the labels name two hours, so no row gets a time.
    if (table.Kind == 0 && table.Patterns.TimeKind == 2)
        return std::nullopt;
    std::vector<TDateTime> times;
    TDateTime t = start;
    for (int row = 1; row <= table.Periods; ++row) {
        const std::string label = DateLabel(table.Kind, row > 1, t, table.Patterns);
        // Every data row's date cell must equal the label DateLabel makes for t, with row > 1
        // passed for every row after the first. One difference and the whole date column goes
        // through WriteCell as text.
        if (label != table.Cell(table.DateColumn(), row))
            return std::nullopt;
        // Kind 0 rows take the start of t's hour, plus one hour (1/24 of a day) when TimeKind is
        // 1. Kind 1 rows take the start of the day, and any other Kind the start of the month.
        if (table.Kind == 0)
            times.push_back(StartOfTheHour(t) + (table.Patterns.TimeKind == 1 ? 1.0 / 24 : 0));
        else
            times.push_back(table.Kind == 1 ? StartOfTheDay(t) : StartOfTheMonth(t));
    }
    return times;
}

// The number format of the date column: the month pattern for Kind 2, the day pattern for Kind 1,
// and day and time joined by a space for any other Kind, to match the times RowTimes gives.
std::string RowDateFormat(const ReportTable& table) {
    const DateLabelPatterns& p = table.Patterns;
    if (table.Kind == 2)
        return SheetDateFormat(p.Month);
    return table.Kind == 1 ? SheetDateFormat(p.Day) : SheetDateFormat(p.Day + " " + p.Time);
}

// Decimals a number cell shows after the separator.
int Decimals(const std::string& cell, char separator) {
    // Counts the digits right after the first separator, up to the first non-digit: with ','
    // "12,50" gives 2, "1,5 kW" gives 1 and "12" gives 0. Number then shows the value with that
    // many places, so 12,50 keeps its trailing zero.
    const size_t at = cell.find(separator);
    if (at == std::string::npos)
        return 0;
    size_t digits = 0;
    while (at + 1 + digits < cell.size() && cell[at + 1 + digits] >= '0' &&
           cell[at + 1 + digits] <= '9')
        ++digits;
    return static_cast<int>(digits);
}

// The formats of one workbook, made once per kind of cell.
class SheetFormats {
  public:
    // Holds the library by reference, so the XlsxLibrary must outlive this object; the one
    // LoadXlsxLibrary returns is a static.
    SheetFormats(const XlsxLibrary& x, lxw_workbook* book) : x_(x), book_(book) {}
    // Decimals 0 gives the format "0" and 3 gives "0.000", so each distinct count of decimals
    // makes one format.
    lxw_format* Number(int decimals, bool bold) {
        return Get(decimals == 0 ? "0" : "0." + std::string(decimals, '0'), bold);
    }
    lxw_format* Get(const std::string& numberFormat, bool bold) {
        // A reference into the map: the first request for a (format, bold) pair inserts nullptr
        // and creates the format in that slot, and later requests return the same pointer. A sheet
        // of many cells thus makes one format per kind, and an empty numberFormat sets no number
        // format at all.
        lxw_format*& f = formats_[{numberFormat, bold}];
        if (f == nullptr) {
            f = x_.workbook_add_format(book_);
            if (!numberFormat.empty())
                x_.format_set_num_format(f, numberFormat.c_str());
            if (bold)
                x_.format_set_bold(f);
        }
        return f;
    }

    const XlsxLibrary& Library() const { return x_; }

  private:
    const XlsxLibrary& x_;
    lxw_workbook* book_;
    std::map<std::pair<std::string, bool>, lxw_format*> formats_;
};

// Rows 0 to 2 hold a bold label in column 0 and its value as text in column 1. Row 3 holds the
// period, with From in column 1 and To in column 2, written as numbers in dateFormat so they show
// as dates.
void WriteIdentity(lxw_worksheet* sheet, SheetFormats& formats, const XlsxIdentity& id,
                   const std::string& dateFormat) {
    const std::pair<const char*, std::string> lines[] = {{"Название контроллера:", id.ModuleName},
                                                         {"Заводской номер:", id.SerialText},
                                                         {"Название отчета:", id.ReportName}};
    const XlsxLibrary& x = formats.Library();
    lxw_row_t row = 0;
    for (const auto& [label, value] : lines) {
        x.worksheet_write_string(sheet, row, 0, label, formats.Get("", true));
        x.worksheet_write_string(sheet, row++, 1, value.c_str(), nullptr);
    }
    x.worksheet_write_string(sheet, row, 0, "Период времени:", formats.Get("", true));
    lxw_format* period = formats.Get(dateFormat, false);
    x.worksheet_write_number(sheet, row, 1, id.From, period);
    x.worksheet_write_number(sheet, row, 2, id.To, period);
}

void WriteCell(lxw_worksheet* sheet, SheetFormats& formats, lxw_row_t at, lxw_col_t column,
               const std::string& cell, bool bold) {
    const XlsxLibrary& x = formats.Library();
    // The number is parsed with the decimal separator of the current format settings, the same
    // separator Decimals counts after.
    const char separator = CurrentFormatSettings().DecimalSeparator;
    const std::optional<double> value = ParseValueText(cell, separator);
    // A number is tried first, so a cell is blank or text only when it does not parse. Blank and
    // text cells still take the bold format on the summary row.
    if (value)
        x.worksheet_write_number(sheet, at, column, *value,
                                 formats.Number(Decimals(cell, separator), bold));
    else if (cell == kNoValueCell || cell.empty())
        x.worksheet_write_blank(sheet, at, column, formats.Get("", bold));
    else
        x.worksheet_write_string(sheet, at, column, cell.c_str(), formats.Get("", bold));
}

bool WriteBook(const ReportTable& table, const XlsxIdentity& identity, TDateTime start,
               const std::string& file, std::string& error) {
    // The library is loaded here, at the first export; a failure leaves its reason in error.
    const XlsxLibrary* library = LoadXlsxLibrary(error);
    if (library == nullptr)
        return false;
    const XlsxLibrary& x = *library;
    lxw_workbook* book = x.workbook_new(file.c_str());
    if (book == nullptr) {
        error = "cannot write " + file;
        return false;
    }
    lxw_worksheet* sheet = x.workbook_add_worksheet(book, nullptr);
    SheetFormats formats(x, book);
    const std::string dateFormat = RowDateFormat(table);
    // The period in the identity always shows date and time with a four-digit year, whatever the
    // table's own date format is.
    WriteIdentity(sheet, formats, identity, SheetDateFormat("DD.MM.YYYY HH:NN"));

    // Rows 0 to 3 are the identity, row 4 stays empty and the column titles (Cells[0]) go to row
    // 5; table row r is written to sheet row 5 + r.
    const lxw_row_t top = 5;
    // Computed once for all columns; nullopt sends the date column through WriteCell as text, like
    // every other column.
    const std::optional<std::vector<TDateTime>> times = RowTimes(table, start);
    for (size_t c = 0; c < table.Columns.size(); ++c) {
        const auto column = static_cast<lxw_col_t>(c);
        const TableColumn& col = table.Columns[c];
        x.worksheet_set_column(sheet, column, column, col.Width / 6.0, nullptr);
        x.worksheet_write_string(sheet, top, column, col.Cells[0].c_str(), formats.Get("", true));
        for (int row = 1; row < table.RowCount(); ++row) {
            const bool summary = row == table.SummaryRow();
            const lxw_row_t at = top + static_cast<lxw_row_t>(row);
            // Only the date column of a data row becomes a date-time; the summary row's date cell
            // is written like the other cells, in bold. Table row r takes the time at index r - 1.
            if (static_cast<int>(c) == table.DateColumn() && !summary && times)
                x.worksheet_write_number(sheet, at, column, (*times)[row - 1],
                                         formats.Get(dateFormat, false));
            else
                WriteCell(sheet, formats, at, column, col.Cells[row], summary);
        }
    }
    // Closing the workbook is what writes the file; its result, turned into text by lxw_strerror,
    // is the reason given on failure.
    const lxw_error result = x.workbook_close(book);
    if (result != LXW_NO_ERROR) {
        error = "cannot write " + file + ": " + x.lxw_strerror(result);
        return false;
    }
    return true;
}

}  // namespace

bool ExportXlsx(const ReportTable& table, const XlsxIdentity& identity, TDateTime start,
                const std::string& path, std::string& error) {
    // A short temporary name beside the file, so that a file name near the longest allowed
    // does not make the temporary one too long.
    const std::string temporary =
        JoinPath(ExtractFilePath(path).empty() ? "." : ExtractFilePath(path),
                 ".velorm-xlsx-" + std::to_string(getpid()) + ".tmp");
    // The library tells a file it cannot create only as "usually a permissions error" (and
    // prints its own lines): the file is made here first, so the real cause is the message.
    const int probe = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The errno of open, such as a missing directory or no permission, becomes the reason, named
    // with path rather than the temporary name.
    if (probe < 0) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    // Only the check is needed: the descriptor is closed at once, and the library later writes to
    // the same name.
    close(probe);
    if (!WriteBook(table, identity, start, temporary, error)) {
        // The temporary file is removed whichever step of writing failed, so none stays beside
        // path.
        DeleteFileAt(temporary);
        return false;
    }
    // The finished workbook reaches path only through this rename; when it fails, the temporary
    // file is removed and the error names path.
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        DeleteFileAt(temporary);
        error = "cannot write " + path;
        return false;
    }
    return true;
}
