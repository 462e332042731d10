// The chart page's choice of columns in the module report file.
#include "output/view/chart_choice.h"

#include <algorithm>
#include <sstream>

#include "output/chart/chart_data.h"
#include "platform/ini_file.h"

std::vector<int> ReadHiddenChartIds(const std::string& moduleReportPath) {
    const IniFile ini(moduleReportPath);
    std::istringstream in(ini.ReadString(kSecVelorm, kKeyChartHidden, ""));
    std::vector<int> ids;
    std::string item;
    // Empty items, items with signs or spaces, and items longer than nine digits are dropped, so
    // std::stoi never sees a value past the int range; for example "3,,x,5" gives {3, 5}.
    while (std::getline(in, item, ','))
        if (!item.empty() && item.size() <= 9 &&
            item.find_first_not_of("0123456789") == std::string::npos)
            ids.push_back(std::stoi(item));
    return ids;
}

bool SaveHiddenChartIds(const std::string& moduleReportPath, const std::vector<int>& ids) {
    IniFile ini(moduleReportPath);
    // An empty list removes the key, and it also removes the section when nothing else is left in
    // it.
    if (ids.empty()) {
        ini.DeleteKey(kSecVelorm, kKeyChartHidden);
        if (ini.ReadSection(kSecVelorm).empty())
            ini.EraseSection(kSecVelorm);
    } else {
        // For {3, 5} the text is "3,5", the same comma-separated form the reader splits.
        std::string text;
        for (const int id : ids) {
            if (!text.empty())
                text += ',';
            text += std::to_string(id);
        }
        ini.WriteString(kSecVelorm, kKeyChartHidden, text);
    }
    return ini.Save();
}

std::vector<int> ShownChartColumns(const ReportTable& table, const std::vector<int>& hiddenIds) {
    std::vector<int> shown;
    // A column stays unless its identifier is in the hidden list, and the order from ChartColumns
    // is kept.
    for (const int column : ChartColumns(table)) {
        const int id = ColumnIdOfGridColumn(table.Ids, column);
        if (std::find(hiddenIds.begin(), hiddenIds.end(), id) == hiddenIds.end())
            shown.push_back(column);
    }
    return shown;
}
