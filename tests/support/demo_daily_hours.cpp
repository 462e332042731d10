// The demo controller module given a second report: the daily form set up for its hourly archives.
#include "support/demo_daily_hours.h"

#include "platform/files.h"
#include "platform/ini_file.h"
#include "reports/hex_values.h"
#include "reports/report_keys.h"

// The flash module's daily report (entry 1) is copied under its own name into the controller
// module's Reports directory and then changed in place.
std::string SetUpDailyFormForHours(const DemoWorld& world) {
    const std::string name = ExtractFileName(world.reports.ModuleReports.at(1));
    const std::string target =
        JoinPath(JoinPath(world.reports.Controller.ModuleDir, "Reports"), name);
    const auto bytes = ReadWholeFile(world.reports.ModuleReports.at(1));
    // A failed read or copy returns before anything is edited, so no half-changed file is left.
    if (!bytes || !WriteFileAtomic(target, bytes->data(), bytes->size()))
        return "cannot copy the daily module report to " + target;
    IniFile file(target);
    // The form is switched to the hourly type and the daily type is turned off.
    file.WriteString(kSecReport, kKeyTypeH, "1");
    file.WriteString(kSecReport, kKeyTypeD, "0");
    const std::string archiveD = std::string(kKeyArchive) + "D";
    // Each hourly archive is matched against every section: a section whose daily archive key
    // holds that archive's number also gets the same number as its hourly archive and the archive
    // depth as its hourly maximum index.
    for (const auto& [number, depth] : world.reports.Controller.HourlyArchives)
        for (const std::string& section : file.ReadSections())
            if (file.ReadString(section, archiveD, "") == HexDigits(number, 4)) {
                file.WriteString(section, std::string(kKeyArchive) + "H", HexDigits(number, 4));
                file.WriteInteger(section, std::string(kKeyMaxIndex) + "H", depth);
            }
    return file.Save() ? "" : "cannot write " + target;
}
