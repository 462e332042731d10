// Writes the demo world's old report files.
#include "demo/demo_old_reports.h"

#include "batch/import/old_report_writer.h"
#include "platform/files.h"
#include "reports/hex_values.h"

namespace {

// Parameter is the archive parameter number, looked up in the hourly map and written as four hex
// digits. Total, Point and Width pass through unchanged.
struct DemoOldColumn {
    const char* Name;
    int Total;
    int Point;
    int Parameter;
    int Width;
};

struct DemoOldReport {
    const char* File;
    const char* Name;
    const char* HeaderFile;
    const char* FooterFile;
    bool Cp1251;
    std::vector<DemoOldColumn> Columns;
};

// These parameter numbers match the BlockIds of the demo flash channels.
const DemoOldColumn kEnergy{"Q, Гкал", 0, 3, 0x0101, 80};
const DemoOldColumn kMass{"M, т", 0, 2, 0x0102, 70};
const DemoOldColumn kSupply{"T1, °C", 1, 1, 0x0103, 60};
const DemoOldColumn kReturn{"T2, °C", 1, 1, 0x0104, 60};

// The list is built once, on the first call. The "2009/" file path puts the third report in a
// subfolder.
const std::vector<DemoOldReport>& DemoOldReports() {
    static const std::vector<DemoOldReport> reports = {
        {"teplo.rpt",
         "Тепло за час",
         "shapka.txt",
         "podpis.txt",
         true,
         {kEnergy, kMass, kSupply, kReturn}},
        {"temperatury.rpt",
         "Температуры теплоносителя",
         "temp_shapka.txt",
         "temp_podpis.txt",
         false,
         {kSupply, kReturn}},
        {"2009/kotelnaya.rpt",
         "Котельная №2, 2009 год",
         "shapka.txt",
         "podpis.txt",
         true,
         {kEnergy, kSupply}},
    };
    return reports;
}

// A column is kept only when its parameter appears in hourlyArchives, so an empty map gives
// reports without columns. For example, with {0x0101: 1536}, kEnergy becomes a column carrying the
// hex digits of 0x0101 and "1536".
OldReportSource SourceOf(const DemoOldReport& demo, const std::map<int, int>& hourlyArchives) {
    OldReportSource source;
    source.Cp1251 = demo.Cp1251;
    source.HeaderValue = demo.HeaderFile;
    source.FooterValue = demo.FooterFile;
    OldReport& r = source.Report;
    r.Name = demo.Name;
    r.Kind = 0;
    r.Summary = "Итого";
    r.Header = {"Ведомость учета тепловой энергии", "Потребитель: котельная №2",
                "Адрес узла учета: ул. Заводская, 3"};
    r.Footer = {"Ответственный за учет: ____________________"};
    for (const DemoOldColumn& c : demo.Columns) {
        const auto found = hourlyArchives.find(c.Parameter);
        if (found == hourlyArchives.end())
            continue;
        r.Columns.push_back({c.Name, c.Total, c.Point, HexDigits(c.Parameter, 4),
                             std::to_string(found->second), c.Width});
    }
    return source;
}

}  // namespace

bool WriteDemoOldReports(const std::string& dir, const std::map<int, int>& hourlyArchives,
                         std::vector<std::string>& written, std::string& error) {
    // Cleared first, so after a failure written lists only the files written before it.
    written.clear();
    for (const DemoOldReport& demo : DemoOldReports()) {
        const std::string path = JoinPath(dir, demo.File);
        if (!WriteOldReportFile(path, SourceOf(demo, hourlyArchives))) {
            error = "cannot write " + path;
            return false;
        }
        written.push_back(path);
    }
    return true;
}
