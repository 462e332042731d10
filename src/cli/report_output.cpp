// velorm-cli report's outputs of a built table: text on standard output and the CSV file.
#include "cli/report_output.h"

#include <algorithm>

#include "cli/text_table.h"
#include "output/table/value_text.h"
#include "platform/format_settings.h"

namespace {

// One cell string per column, in the table's column order, for the given row.
std::vector<std::string> RowCells(const ReportTable& table, int row) {
    std::vector<std::string> cells;
    for (size_t c = 0; c < table.Columns.size(); ++c)
        cells.push_back(table.Cell(static_cast<int>(c), row));
    return cells;
}

std::string Joined(const std::vector<std::string>& cells, const std::string& separator,
                   const std::string& lineEnd) {
    std::string line;
    for (size_t c = 0; c < cells.size(); ++c)
        line += (c > 0 ? separator : "") + cells[c];
    return line + lineEnd;
}

// Appends a cell of CSV to text; in value columns numbers get the decimal mark asked for.
void AppendCsvCell(std::string& text, const std::string& cell, bool valueColumn, char separator,
                   char decimal) {
    // The decimal mark is replaced only in value columns, only when it differs from the mark the
    // table shows, and only when the cell parses as a number, so text cells keep their characters.
    // For example, with ',' shown and '.' asked for, "12,5" becomes "12.5".
    const char shown = CurrentFormatSettings().DecimalSeparator;
    const size_t start = text.size();
    text += cell;
    if (valueColumn && decimal != shown && ParseValueText(cell, shown))
        std::replace(text.begin() + static_cast<std::ptrdiff_t>(start), text.end(), shown, decimal);
    const auto special = [separator](char ch) {
        return ch == separator || ch == '"' || ch == '\r' || ch == '\n';
    };
    // A cell holding the separator, a quote or a line break is wrapped in quotes with its inner
    // quotes doubled. For example, with ';' as the separator, a;"b" becomes "a;""b""".
    if (std::none_of(text.begin() + static_cast<std::ptrdiff_t>(start), text.end(), special))
        return;
    const std::string plain = text.substr(start);
    text.resize(start);
    text += '"';
    for (const char ch : plain)
        text.append(ch == '"' ? 2 : 1, ch);
    text += '"';
}

}  // namespace

std::string TabSeparatedText(const ReportTable& table) {
    std::string text;
    for (int row = 0; row < table.RowCount(); ++row)
        text += Joined(RowCells(table, row), "\t", "\n");
    return text;
}

std::string AlignedText(const ReportTable& table) {
    if (table.RowCount() == 0)
        return "";
    // Line breaks inside cells become blanks, so each row stays on one line of the aligned text.
    const auto oneLine = [](std::vector<std::string> cells) {
        for (std::string& cell : cells)
            for (char& ch : cell)
                if (ch == '\n' || ch == '\r')
                    ch = ' ';
        return cells;
    };
    // Row 0 starts the TextTable and the later rows are added to it, which is why an empty table
    // returns "" before any TextTable is made.
    TextTable text(oneLine(RowCells(table, 0)));
    for (int row = 1; row < table.RowCount(); ++row)
        text.AddRow(oneLine(RowCells(table, row)));
    return text.Render(0);
}

std::string CsvText(const ReportTable& table, char separator, char decimal) {
    // The text starts with the UTF-8 byte-order mark, and each row ends with "\r\n". Value columns
    // are those after the table's date column.
    std::string text = "\xEF\xBB\xBF";
    for (int row = 0; row < table.RowCount(); ++row) {
        for (size_t c = 0; c < table.Columns.size(); ++c) {
            if (c > 0)
                text += separator;
            AppendCsvCell(text, table.Cell(static_cast<int>(c), row),
                          static_cast<int>(c) > table.DateColumn(), separator, decimal);
        }
        text += "\r\n";
    }
    return text;
}
