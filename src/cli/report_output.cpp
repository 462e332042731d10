// velorm-cli report's outputs of a built table: text on standard output and the CSV file.
#include "cli/report_output.h"

#include "cli/text_table.h"

namespace {

std::vector<std::string> RowCells(const ReportTable& table, int row) {
    std::vector<std::string> cells;
    for (size_t c = 0; c < table.Columns.size(); ++c)
        cells.push_back(table.Cell(static_cast<int>(c), row));
    return cells;
}

std::string Joined(const std::vector<std::string>& cells, const std::string& separator,
                   std::string (*cellText)(const std::string&), const std::string& lineEnd) {
    std::string line;
    for (size_t c = 0; c < cells.size(); ++c)
        line += (c > 0 ? separator : "") + cellText(cells[c]);
    return line + lineEnd;
}

std::string Plain(const std::string& cell) {
    return cell;
}

std::string CsvCell(const std::string& cell) {
    if (cell.find_first_of(";\"\r\n") == std::string::npos)
        return cell;
    std::string quoted = "\"";
    for (char ch : cell)
        quoted += ch == '"' ? std::string("\"\"") : std::string(1, ch);
    return quoted + '"';
}

}  // namespace

std::string TabSeparatedText(const ReportTable& table) {
    std::string text;
    for (int row = 0; row < table.RowCount(); ++row)
        text += Joined(RowCells(table, row), "\t", Plain, "\n");
    return text;
}

std::string AlignedText(const ReportTable& table) {
    if (table.RowCount() == 0)
        return "";
    const auto oneLine = [](std::vector<std::string> cells) {
        for (std::string& cell : cells)
            for (char& ch : cell)
                if (ch == '\n' || ch == '\r')
                    ch = ' ';
        return cells;
    };
    TextTable text(oneLine(RowCells(table, 0)));
    for (int row = 1; row < table.RowCount(); ++row)
        text.AddRow(oneLine(RowCells(table, row)));
    return text.Render(0);
}

std::string CsvText(const ReportTable& table) {
    std::string text = "\xEF\xBB\xBF";
    for (int row = 0; row < table.RowCount(); ++row)
        text += Joined(RowCells(table, row), ";", CsvCell, "\r\n");
    return text;
}
