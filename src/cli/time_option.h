// Times on the velorm-cli command line: "YYYY-MM-DD HH:MM", a date alone meaning 00:00.
#pragma once

#include <CLI/CLI.hpp>
#include <optional>
#include <string>

#include "platform/date_time.h"

// "YYYY-MM-DD", "YYYY-MM-DD HH:MM" or "YYYY-MM-DD HH:MM:SS" (and the same with the date as
// "DD.MM.YYYY"); nothing for any other text or a date or time that does not exist.
std::optional<TDateTime> ParseCliTime(const std::string& text);

// Adds the option NAME taking such a time into target; the parser refuses anything else.
CLI::Option* AddTimeOption(CLI::App& command, const std::string& name, TDateTime& target,
                           const std::string& description);
