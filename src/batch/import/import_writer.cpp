// Turning an old report file into a report descriptor and a module report file.
#include "batch/import/import_writer.h"

#include <algorithm>
#include <charconv>
#include <climits>

#include "batch/import/import_list.h"
#include "platform/files.h"
#include "platform/ini_file.h"
#include "reports/report_keys.h"
#include "reports/report_numbers.h"
#include "reports/text_sections.h"

namespace {

// The integer a base name reads as, 0 when it is not one.
long long BaseNameNumber(const std::string& base) {
    int value = 0;
    // from_chars must consume the whole base name, so "17" reads as 17 while "17a" or "" reads as
    // 0.
    const auto [end, ec] = std::from_chars(base.data(), base.data() + base.size(), value);
    return ec == std::errc() && end == base.data() + base.size() ? value : 0;
}

// Total 0 gives the sum and 1 the average; any other value gives no summary.
const char* SummaryKind(long long total) {
    if (total == 0)
        return kSummarySum;
    if (total == 1)
        return kSummaryAverage;
    return kSummaryNone;
}

// Key suffix of an archive kind, nullptr for a kind the module report file has no keys for.
const char* KindSuffix(long long kind) {
    switch (kind) {
        case 0:
            return "H";
        case 1:
            return "D";
        case 2:
            return "M";
        default:
            return nullptr;
    }
}

}  // namespace

std::optional<int> NextImportNumber(const std::string& reportsDir) {
    // Starting from 0 means a directory with no numbered .ini file gives number 1; with 3.ini and
    // 17.ini present, it gives 18.
    long long largest = 0;
    for (const DirEntry& e : ListDirectory(reportsDir))
        if (!e.isDirectory && SameText(ExtractFileExt(e.name), ".ini"))
            largest = std::max(largest, BaseNameNumber(ExtractBaseName(e.name)));
    // When the largest number is already INT_MAX, adding one would not fit in an int.
    if (largest >= INT_MAX)
        return std::nullopt;
    return static_cast<int>(largest + 1);
}

int WriteImportedDescriptor(const OldReport& report, const std::string& reportsDir,
                            std::optional<int> number, std::string& path) {
    // Cleared first, so every failure returns with path "".
    path.clear();
    if (reportsDir.empty() || !DirectoryExists(reportsDir) || !number)
        return kImportFailed;
    const std::string target = IncludeTrailingPathDelimiter(reportsDir) + ReportFileName(*number);
    IniFile ini(target);
    // Whatever the target file already holds, for example a form left under the same number by a
    // killed run, is erased, so no stale keys survive.
    ini.EraseAllSections();
    ini.WriteString(kSecReport, kKeyName, report.Name);
    ini.WriteString(kSecReport, kKeyTitle, report.Name);
    ini.WriteString(kSecReport, kKeySummary, report.Summary);
    // Without a header or signature file the text is empty and its section holds "0=", so
    // the form passes the start-up check of the report forms.
    WriteTextLines(ini, report.Header, kSecHeader);
    WriteTextLines(ini, report.Footer, kSecFooter);
    ini.WriteString(kSecReport, "DateTitleH", "Дата,Время");
    ini.WriteString(kSecReport, "DateTitleD", "Дата");
    ini.WriteString(kSecReport, "DateTitleM", "Дата");
    ini.WriteString(kSecReport, kKeyDateFormat, "DD.MM.YY hh:nn");
    // Columns are numbered from 0, so column n gets Id n and its own section.
    for (size_t n = 0; n < report.Columns.size(); ++n) {
        const OldReportColumn& column = report.Columns[n];
        const std::string section = ColumnSection(static_cast<int>(n));
        ini.WriteString(section, kKeyTitle, column.Name);
        ini.WriteInteger(section, kKeyId, static_cast<long long>(n));
        ini.WriteString(section, kKeySummary, SummaryKind(column.Total));
        // Point gives the decimals of the format: Point 2 writes "%1.2f".
        ini.WriteString(section, kKeyFormat, "%1." + std::to_string(column.Point) + "f");
    }
    // The column count is written once, after all column sections.
    ini.WriteInteger(kSecReport, kKeyColumns, static_cast<long long>(report.Columns.size()));
    // Save failing leaves path empty and reports the failure.
    if (!ini.Save())
        return kImportFailed;
    path = target;
    return kImportDone;
}

int WriteImportedModuleReport(const OldReport& report, const std::string& moduleDir,
                              const std::string& descriptorPath, std::string& path) {
    path.clear();
    // The module's reports live in its Reports subdirectory, which must already exist; it is not
    // created here.
    const std::string reportsDir = JoinPath(moduleDir, "Reports");
    const char* suffix = KindSuffix(report.Kind);
    // An archive kind outside 0 to 2 has no key suffix, so nothing is written.
    if (!suffix || !DirectoryExists(reportsDir))
        return kImportFailed;
    // The module report takes the descriptor's file name, so the two files pair by name.
    const std::string target = JoinPath(reportsDir, ExtractFileName(descriptorPath));
    IniFile ini(target);
    ini.EraseAllSections();
    ini.WriteString(kSecReport, kKeyName, report.Name);
    // Since the kind is 0, 1 or 2 here, exactly one of the three type keys is 1.
    ini.WriteInteger(kSecReport, kKeyTypeH, report.Kind == 0 ? 1 : 0);
    ini.WriteInteger(kSecReport, kKeyTypeD, report.Kind == 1 ? 1 : 0);
    ini.WriteInteger(kSecReport, kKeyTypeM, report.Kind == 2 ? 1 : 0);
    for (size_t n = 0; n < report.Columns.size(); ++n) {
        const OldReportColumn& column = report.Columns[n];
        const std::string section = ColumnIdSection(static_cast<int>(n));
        // The archive keys carry the kind's suffix: a daily report (Kind 1) writes the kKeyArchive
        // and kKeyMaxIndex keys ending in "D".
        ini.WriteString(section, std::string(kKeyArchive) + suffix, column.Archive);
        ini.WriteString(section, std::string(kKeyMaxIndex) + suffix, column.ArchiveSize);
        // A width of 0 or less writes no width key.
        if (column.Width > 0)
            ini.WriteInteger(section, kKeyColWidth, column.Width);
    }
    if (!ini.Save())
        return kImportFailed;
    path = target;
    return kImportDone;
}
