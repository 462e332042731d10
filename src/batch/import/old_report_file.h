// Report files of the older format (.rpt) and the header and signature texts beside them.
#pragma once

#include <string>
#include <vector>

// One column of an old report file (section RepPar, keys with the column's number).
struct OldReportColumn {
    std::string Name;         // NamePar<n>
    long long Total = 0;      // TotalPar<n>: 0 sum, 1 average
    long long Point = 0;      // PointPar<n>: decimals
    std::string Archive;      // ArhNPar<n>, copied unchanged
    std::string ArchiveSize;  // ArhRazmPar<n>, copied unchanged
    long long Width = 0;      // WidthCol<n>
};

// What the import takes from an old report file; every text is UTF-8.
struct OldReport {
    std::string Name;                      // Common/NameRep
    long long Kind = 0;                    // Common/TypeRep: 0 hourly, 1 daily, 2 monthly
    std::string Summary;                   // Result/NameRes
    std::vector<std::string> Header;       // lines of the file named by Common/Header
    std::vector<std::string> Footer;       // lines of the file named by Common/Sub
    std::vector<OldReportColumn> Columns;  // up to the first empty NamePar<n>
};

// Bytes of an old file as UTF-8: kept when they are valid UTF-8 (a leading byte-order mark
// dropped), otherwise read as the Windows code page cp1251.
std::string OldTextToUtf8(const std::string& bytes);

// Reads an old report file; false when it cannot be read or is not a regular file (a FIFO, a
// device or a symbolic link, wherever it leads, is never opened). Header and signature files are
// looked up by the file-name part of their value in the report file's own directory only, so a
// value such as "..\..\x" or an absolute path cannot bring in a file from elsewhere; a missing
// one gives no lines.
bool ReadOldReport(const std::string& path, OldReport& report);

// Common/NameRep of an old report file, "Без имени" when it is empty, absent or unreadable.
std::string OldReportTitle(const std::string& path);
