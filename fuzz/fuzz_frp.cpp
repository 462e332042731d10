// Fuzz target: a prepared-report file of any bytes (read, and when it loads, saved and read
// back), and a text object whose text, script and variable values come from the input: the
// first line of the second part is the text, its other lines "target := source"; the third part
// holds "name=value" lines for the value callback (digits give an integer).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

#include "output/engine/frp_file.h"
#include "output/engine/object_script.h"
#include "scratch_input.h"

namespace {

std::vector<std::string> Lines(std::string_view text) {
    std::vector<std::string> lines;
    for (;;) {
        const size_t end = text.find('\n');
        lines.emplace_back(text.substr(0, end));
        if (end == std::string_view::npos)
            return lines;
        text.remove_prefix(end + 1);
    }
}

TextObject ObjectFrom(std::string_view text) {
    const std::vector<std::string> lines = Lines(text);
    TextObject object;
    object.props.text = lines.front();
    for (size_t i = 1; i < lines.size(); ++i) {
        const size_t at = lines[i].find(":=");
        if (at != std::string::npos)
            object.script.push_back({lines[i].substr(0, at), lines[i].substr(at + 2)});
    }
    return object;
}

std::map<std::string, ReportValue> ValuesFrom(std::string_view text) {
    std::map<std::string, ReportValue> values;
    for (const std::string& line : Lines(text)) {
        const size_t at = line.find('=');
        if (at == std::string::npos)
            continue;
        const std::string value = line.substr(at + 1);
        const bool digits = !value.empty() && value.size() < 18 &&
                            value.find_first_not_of("0123456789") == std::string::npos;
        values[line.substr(0, at)] =
            digits ? ReportValue(int64_t(std::stoll(value))) : ReportValue(value);
    }
    return values;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto parts = FuzzParts(data, size);
    std::string error;
    if (const auto report = LoadPreparedReport(WriteFuzzFile("report.frp", parts[0]), error)) {
        const std::string copy = WriteFuzzFile("copy.frp", "");
        if (SavePreparedReport(*report, copy, error) && !LoadPreparedReport(copy, error))
            std::abort();
    }

    const std::map<std::string, ReportValue> values = ValuesFrom(FuzzPart(parts, 2));
    ReportCallbacks callbacks;
    callbacks.GetValue = [&](const std::string& name) {
        const auto found = values.find(name);
        return found == values.end() ? ReportValue() : found->second;
    };
    callbacks.PrintColumn = [&](int k) -> std::optional<double> {
        return k % 2 ? std::optional<double>(k * 10.0) : std::nullopt;
    };
    const TextObject object = ObjectFrom(FuzzPart(parts, 1));
    EvaluateObject(object, callbacks);
    ExpandText(object.props.text, callbacks);
    return 0;
}
