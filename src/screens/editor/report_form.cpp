// Reading and writing a report form's descriptor with the editor's defaults and key order.
#include "screens/editor/report_form.h"

#include <algorithm>
#include <array>

#include "platform/files.h"
#include "platform/ini_file.h"
#include "reports/report_keys.h"
#include "reports/text_sections.h"

namespace {

constexpr std::array<const char*, 3> kSummaryCaptions = {"Отсутствует", "Среднее", "Сумма"};
constexpr std::array<const char*, 3> kSummaryNames = {"csNone", "csAverage", "csSum"};
constexpr const char* kKeyDateTitleH = "DateTitleH";
constexpr const char* kKeyDateTitleD = "DateTitleD";
constexpr const char* kKeyDateTitleM = "DateTitleM";

// Out-of-range kinds, including the -1 of the empty row, read as skNone, so captions and stored
// names never index past the arrays.
int ClampKind(int kind) {
    return kind >= skNone && kind <= skSum ? kind : skNone;
}

// A stored name that is unknown or missing falls back to skNone.
int SummaryKindOf(const std::string& stored) {
    for (int kind = skNone; kind <= skSum; ++kind)
        if (stored == kSummaryNames[kind])
            return kind;
    return skNone;
}

}  // namespace

const char* SummaryKindCaption(int kind) {
    return kSummaryCaptions[ClampKind(kind)];
}

const char* SummaryKindName(int kind) {
    return kSummaryNames[ClampKind(kind)];
}

int DecimalsOfFormat(const std::string& format) {
    // Examples: "%1.3f" gives 3, "%1.12f" gives 1, "%1.f" and "%1." give 2, and a format without a
    // dot gives 2.
    const size_t dot = format.find('.');
    if (dot == std::string::npos || dot + 1 >= format.size())
        return 2;
    const char c = format[dot + 1];
    return c >= '0' && c <= '9' ? c - '0' : 2;
}

std::vector<S_vst2> ReadColumnRows(const IniFile& ini, int& nextColumnId) {
    std::vector<S_vst2> rows;
    nextColumnId = 1;
    // The count comes from the file; no more rows than the file has sections are made.
    const long long count = std::min<long long>(ini.ReadInteger(kSecReport, kKeyColumns, 0),
                                                static_cast<long long>(ini.ReadSections().size()));
    // A missing or negative count reads no rows.
    for (int i = 0; i < count; ++i) {
        const std::string section = ColumnSection(i);
        S_vst2 row;
        // A column without a title shows its section name instead.
        row.Title = ini.ReadString(section, kKeyTitle, section);
        // The ID is kept within 0..1000000000, so the ID + 1 below cannot overflow. A missing Id
        // reads as 0, which still counts as a column.
        row.ID = static_cast<int>(
            std::clamp<long long>(ini.ReadInteger(section, kKeyId, 0), 0, 1000000000));
        row.SummaryKind = SummaryKindOf(ini.ReadString(section, kKeySummary, ""));
        row.Decimals = DecimalsOfFormat(ini.ReadString(section, kKeyFormat, ""));
        row.Position = i;
        // Example: IDs 3 and 7 leave nextColumnId at 8. With no columns it stays 1.
        nextColumnId = std::max(nextColumnId, row.ID + 1);
        rows.push_back(row);
    }
    // The trailing empty row is always appended, so the editor's list is never empty.
    rows.push_back(S_vst2{});
    return rows;
}

ReportForm ReadReportForm(const std::string& path, int& nextColumnId) {
    const IniFile ini(path);
    ReportForm form;
    form.Name = ini.ReadString(kSecReport, kKeyName, "");
    // Summary and the three date titles fall back to the ReportForm defaults, while Name and Title
    // fall back to "".
    form.Summary = ini.ReadString(kSecReport, kKeySummary, form.Summary);
    form.Date = DecomposeDateFormat(ini.ReadString(kSecReport, kKeyDateFormat, ""));
    form.DateTitleH = ini.ReadString(kSecReport, kKeyDateTitleH, form.DateTitleH);
    form.DateTitleD = ini.ReadString(kSecReport, kKeyDateTitleD, form.DateTitleD);
    form.DateTitleM = ini.ReadString(kSecReport, kKeyDateTitleM, form.DateTitleM);
    form.Title = ini.ReadString(kSecReport, kKeyTitle, "");
    form.Header = ShowTextSection(ini, kSecHeader);
    form.Footer = ShowTextSection(ini, kSecFooter);
    form.Columns = ReadColumnRows(ini, nextColumnId);
    return form;
}

void WriteReportForm(IniFile& ini, const ReportForm& form) {
    // Erasing first means no column section of a longer earlier form survives, since only the
    // current columns are written again.
    EraseAllSections(ini);
    ini.WriteString(kSecReport, kKeyName, form.Name);
    ini.WriteString(kSecReport, kKeySummary, form.Summary);
    ini.WriteString(kSecReport, kKeyDateTitleH, form.DateTitleH);
    ini.WriteString(kSecReport, kKeyDateTitleD, form.DateTitleD);
    ini.WriteString(kSecReport, kKeyDateTitleM, form.DateTitleM);
    ini.WriteString(kSecReport, kKeyDateFormat, ComposeDateFormat(form.Date));
    ini.WriteString(kSecReport, kKeyTitle, form.Title);
    // An empty text still gets its section ("0="): the start-up check of the report forms
    // wants a "Header" section in every form.
    WriteTextLines(ini, form.Header, kSecHeader);
    WriteTextLines(ini, form.Footer, kSecFooter);
    int written = 0;
    for (const S_vst2& row : form.Columns) {
        // The empty row is skipped. Section names come from Position, so the positions must run
        // 0..n-1 for the sections to match the count written below.
        if (!row.IsColumn())
            continue;
        const std::string section = ColumnSection(row.Position);
        ini.WriteString(section, kKeyTitle, row.Title);
        ini.WriteInteger(section, kKeyId, row.ID);
        ini.WriteString(section, kKeySummary, SummaryKindName(row.SummaryKind));
        // Decimals are written as "%1.<d>f", which DecimalsOfFormat reads back unchanged for 0 to
        // 9.
        ini.WriteString(section, kKeyFormat, "%1." + std::to_string(row.Decimals) + "f");
        ++written;
    }
    ini.WriteInteger(kSecReport, kKeyColumns, written);
}
