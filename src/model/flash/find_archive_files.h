// Finding the archive files of one kind that cover a report period.
#pragma once

#include <string>
#include <vector>

#include "model/flash/archive_image.h"
#include "platform/date_time.h"

struct ArchiveFilesFound {
    // 0: List holds the files that cover the period; 1: archive files exist but none covers
    // it (for kinds 0-2 List holds one cp1251 text with the period they cover); 2: no usable
    // archive file of the kind.
    int Result = 2;
    std::vector<std::string> List;
    // With result 0, the files of List as read for the check, for reading their records.
    std::vector<ArchiveImage> Images;
};

// Start of the archive that a file written at fileTime holds: for kind 2 day 1 of the same
// month four years earlier, else fileTime minus the kind's span.
TDateTime ArchiveStart(int kind, TDateTime fileTime);

// Each archive file of the kind in dir is read once: its CRC (damaged files are left out),
// its headers and, when it covers the period, its bytes for the table.
ArchiveFilesFound FindArchiveFiles(const std::string& dir, int kind, TDateTime start,
                                   TDateTime end);

// The time the newest intact archive file of the kind in dir was written; 0 when there is none.
TDateTime LatestArchiveTime(const std::string& dir, int kind);
