// Times on the velorm-cli command line: "YYYY-MM-DD HH:MM", a date alone meaning 00:00.
#include "cli/time_option.h"

#include <cstdio>

std::optional<TDateTime> ParseCliTime(const std::string& text) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, used = 0;
    const char* s = text.c_str();
    // %n stores how many characters the date took, so the rest can be checked; the year-first
    // order is tried before day.month.year.
    if (std::sscanf(s, "%4d-%2d-%2d%n", &year, &month, &day, &used) != 3 &&
        std::sscanf(s, "%2d.%2d.%4d%n", &day, &month, &year, &used) != 3)
        return std::nullopt;
    const std::string rest = text.substr(static_cast<size_t>(used));
    if (!rest.empty()) {
        int tail = 0;
        // Seconds are tried before the shorter form. tail must cover the whole rest, and rest must
        // start with a space, because the space in the format also matches no space at all: a
        // ten-character date followed by " 14:30" gives used 10 and tail 6.
        const bool withSeconds =
            std::sscanf(rest.c_str(), " %2d:%2d:%2d%n", &hour, &minute, &second, &tail) == 3;
        if (!withSeconds && std::sscanf(rest.c_str(), " %2d:%2d%n", &hour, &minute, &tail) != 2)
            return std::nullopt;
        if (static_cast<size_t>(tail) != rest.size() || rest[0] != ' ')
            return std::nullopt;
    }
    TDateTime date = 0, time = 0;
    // TryEncodeDate and TryEncodeTime refuse dates and times that do not exist, so a well-formed
    // text such as day 31 of a 30-day month still gives nothing.
    if (!TryEncodeDate(year, month, day, date) || !TryEncodeTime(hour, minute, second, 0, time))
        return std::nullopt;
    return date + time;
}

CLI::Option* AddTimeOption(CLI::App& command, const std::string& name, TDateTime& target,
                           const std::string& description) {
    const CLI::Validator isTime(
        [](std::string& text) -> std::string {
            return ParseCliTime(text)
                       ? ""
                       : "\"" + text + "\" is not an existing time \"YYYY-MM-DD HH:MM\"";
        },
        "");
    return command
        .add_option_function<std::string>(
            name, [&target](const std::string& text) { target = *ParseCliTime(text); }, description)
        ->type_name("TIME")
        ->check(isTime);
}
