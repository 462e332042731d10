// Old report files and module directories for the import tests.
#include "support/old_reports.h"

#include "model/queue/tsk_file.h"
#include "platform/codepage.h"
#include "platform/files.h"

OldReportSource SampleOldReport(bool cp1251) {
    OldReportSource source;
    source.Cp1251 = cp1251;
    source.HeaderValue = "shapka.txt";
    source.FooterValue = "podpis.txt";
    OldReport& r = source.Report;
    r.Name = "Тепло за час";
    r.Kind = 0;
    r.Summary = "Итого";
    r.Header = {"Ведомость учета", "", "Котельная №2"};
    r.Footer = {"Подпись: ______"};
    // In each column, the second value is the summary kind (0, 1, 5), the third the decimals (3,
    // 1, 0) and the last the width (80, 0).
    r.Columns = {{"Q, Гкал", 0, 3, "0101", "1488", 80},
                 {"T1, °C", 1, 1, "0103", "1488", 0},
                 {"Прочее", 5, 0, "0105", "62", 0}};
    return source;
}

// The .tsk file is named after the last component of relative; for example, "m/0101_x" gives
// "m/0101_x/0101_x.tsk".
std::string MakeImportModule(const TempDir& dir, const std::string& relative,
                             const std::string& queueName, uint16_t moduleNumber,
                             bool withReports) {
    const std::string moduleDir = dir.MakeDir(relative);
    TskFile tsk;
    // The queue name is stored in the system code page, as the import reads it.
    tsk.Header.QueueName = Utf8ToSys(queueName);
    tsk.Header.ModuleNumber = moduleNumber;
    const auto bytes = EncodeTskFile(tsk);
    dir.WriteFile(relative + "/" + ExtractFileName(relative) + ".tsk",
                  std::string(bytes.begin(), bytes.end()));
    if (withReports)
        dir.MakeDir(relative + "/Reports");
    return moduleDir;
}
