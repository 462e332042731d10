// The flash-disk reading flow: checks, finding the files of the period, building the table.
#include "output/reading/read_from_flash.h"

#include "model/flash/find_archive_files.h"
#include "output/reading/module_files.h"
#include "output/table/build_table.h"
#include "output/table/result_codes.h"
#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/ini_file.h"
#include "reports/report_keys.h"

// Unlike the controller flow, these codes are positive.
ReadingResult ReadFromFlash(ReportTable& table, ReportRecords& records, TDateTime start,
                            TDateTime end, const TableProgress& progress) {
    // The column limit comes first, and its message replaces the general one.
    if (const std::string limit = FormColumnLimitText(records.RepI.DescriptorPath); !limit.empty())
        return MakeReadingResult(rrNoColumns, limit);
    if (end <= start)
        return MakeReadingResult(rrBadPeriod);
    const std::string moduleDir = records.RepI.ModuleDir;
    const IniFile link(FirstModuleFile(moduleDir, ".ini"));
    // The flash directory comes from the Common section of the module's link file; an absent key
    // gives "".
    const std::string flashDir = link.ReadString(kSecCommon, kKeyWayFlash, "");
    // The module's task file must exist, although it is not read here.
    if (FirstModuleFile(moduleDir, ".tsk").empty())
        return MakeReadingResult(rrNoModule);
    if (flashDir.empty() || !DirectoryExists(flashDir))
        return MakeReadingResult(rrNoFlash);
    const ArchiveFilesFound found =
        FindArchiveFiles(flashDir, records.RepI.ArchiveKind, start, end);
    // On failure, the first file listed (when there is one) is converted from the system code page
    // to UTF-8 and becomes the detail.
    if (found.Result != 0)
        return MakeReadingResult(rrNoArchives,
                                 found.List.empty() ? "" : SysToUtf8(found.List.front()));
    TableSource source;
    // The source points at the lists held by found, which stays alive until the build returns.
    source.ArchiveFiles = &found.List;
    source.ArchiveImages = &found.Images;
    const TableBuildResult built = BuildReportTable(table, records, source, start, end, progress);
    // The build's code and detail pass through without negation.
    return MakeReadingResult(built.Code, built.Detail);
}
