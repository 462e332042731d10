// Finding the archive files of one kind that cover a report period.
#include "model/flash/find_archive_files.h"

#include "model/flash/archive_kinds.h"
#include "model/flash/archive_time.h"
#include "model/flash/check_archive.h"
#include "model/flash/list_archive_dir.h"
#include "platform/codepage.h"

TDateTime ArchiveStart(int kind, TDateTime fileTime) {
    // For a file written in month M of year Y, the result is day 1 of month M in year Y-4. A time
    // that is not a calendar time is returned as it is, giving an empty span.
    if (kind == 2)
        return IsCalendarDateTime(fileTime) ? StartOfTheMonth(IncMonth(fileTime, -48)) : fileTime;
    return fileTime - ArchiveKindAt(kind).SpanDays;
}

ArchiveFilesFound FindArchiveFiles(const std::string& dir, int kind, TDateTime start,
                                   TDateTime end) {
    ArchiveFilesFound found;
    if (!IsArchiveKind(kind))
        return found;
    // These keep the span of the last usable file in listing order, which the message below
    // reports.
    TDateTime lastStart = 0, lastFileTime = 0;
    for (const std::string& file : ListArchiveDir(dir, kind, false, false).Files) {
        ArchiveImage image = LoadArchiveImage(file);
        // Damaged files are dropped before their headers are read and leave Result untouched.
        if (!ArchiveImageIntact(image))
            continue;
        ArchiveFileInfo info = CheckArchiveImage(image);
        // A file of another kind or with a header error is not usable and leaves Result untouched.
        if (!info.Error.empty() || info.Kind != kind)
            continue;
        lastStart = ArchiveStart(kind, info.FileTime);
        lastFileTime = info.FileTime;
        // A file is kept when start or end is at or after its start, and start or end is before
        // its write time. For example, a file spanning days 10 to 40 is kept for start 5 and end
        // 12.
        if ((start >= lastStart || end >= lastStart) &&
            (start < lastFileTime || end < lastFileTime)) {
            found.List.push_back(file);
            found.Images.push_back(std::move(image));
        } else if (found.Result == 2)
            found.Result = 1;
    }
    if (!found.List.empty())
        found.Result = 0;
    const char* format = ArchiveKindAt(kind).PeriodFormat;
    // With result 1 List is empty, so this text becomes its only entry. A kind with an empty
    // format gets none.
    if (found.Result == 1 && *format != '\0') {
        found.List.push_back(Utf8ToSys("Доступны архивы с " + FormatArchiveTime(format, lastStart) +
                                       " по " + FormatArchiveTime(format, lastFileTime)));
    }
    return found;
}

TDateTime LatestArchiveTime(const std::string& dir, int kind) {
    TDateTime latest = 0;
    if (!IsArchiveKind(kind))
        return latest;
    for (const std::string& file : ListArchiveDir(dir, kind, false, false).Files) {
        const ArchiveImage image = LoadArchiveImage(file);
        if (!ArchiveImageIntact(image))
            continue;
        const ArchiveFileInfo info = CheckArchiveImage(image);
        // No period applies here: the greatest file time wins, and 0 remains when no file
        // qualifies.
        if (info.Error.empty() && info.Kind == kind && info.FileTime > latest)
            latest = info.FileTime;
    }
    return latest;
}
