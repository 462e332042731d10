// Link settings, module address and controller facts of a controller reading.
#include "output/reading/controller_steps.h"

#include <charconv>

#include "comm/device/module_reads.h"
#include "comm/device/param_text.h"
#include "platform/files.h"
#include "platform/ini_file.h"
#include "reports/hex_values.h"
#include "reports/report_keys.h"

namespace {

constexpr int kParamReportDay = 0xF022;
constexpr int kParamReportHour = 0xF023;
constexpr int kParamQueueId = 0xF028;
constexpr int kTypeDecimalByte = 0xC1;
constexpr int kTypeHexPairs = 0x84;

// Leading blanks are trimmed and the leading decimal digits are parsed, so "12x" gives 12. Text
// that does not start with a number, empty text, or a value out of the int range leaves 0.
int TextAsInteger(const std::string& text) {
    const std::string trimmed = Trim(text);
    int value = 0;
    std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value);
    return value;
}

}  // namespace

int ModuleAddress(const std::string& linkFile) {
    const IniFile common(linkFile);
    // The Setn value is read as hexadecimal with 0 as its default, and only the low byte is kept:
    // 1A3 gives 0xA3 (163).
    return static_cast<int>(ReadHexKey(common, kSecCommon, kKeySetn, 0) & 0xFF);
}

int ReadControllerFacts(int address, ControllerFacts& facts, std::string& message) {
    TDateTime clock = 0;
    // Each read runs only when every earlier one returned 0. The returned code is therefore that
    // of the first failure, and the reads after it are skipped. The clock value itself is
    // discarded and only the difference is kept.
    int code = ReadModuleClock(address, clock, facts.ClockDifference, -1, message);
    std::string hour, day;
    if (code == 0)
        code = ReadParamText(address, kParamReportHour, kTypeDecimalByte, -1, message, hour, 0);
    if (code == 0)
        code = ReadParamText(address, kParamReportDay, kTypeDecimalByte, -1, message, day, 0);
    if (code == 0)
        code = ReadParamText(address, kParamQueueId, kTypeHexPairs, -1, message, facts.QueueId, 0);
    // Hour and day are converted even after a failure; a text that was never read stays "" and
    // becomes 0.
    facts.ReportHour = TextAsInteger(hour);
    facts.ReportDay = TextAsInteger(day);
    return code;
}

TableSource LinkTableSource(int address, const ControllerFacts& facts) {
    TableSource source;
    source.NetworkNumber = address;
    // F023h goes to ParamF023 and F022h to ParamF022. The other fields of the source keep their
    // default values.
    source.ParamF023 = facts.ReportHour;
    source.ParamF022 = facts.ReportDay;
    source.ClockDifference = facts.ClockDifference;
    return source;
}
