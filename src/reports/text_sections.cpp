// Writing, reading and showing the numbered lines of a text section.
#include "reports/text_sections.h"

#include "platform/ini_file.h"

void WriteTextSection(IniFile& ini, const std::string& text, const std::string& section) {
    // The section is erased first so keys from a longer earlier text do not remain.
    ini.EraseSection(section);
    int key = 0;
    size_t start = 0;
    // Splits only at CRLF; a lone LF stays inside its line. "a\r\nb" writes 0=a and 1=b, and an
    // empty text writes just "0=".
    for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", start)) {
        ini.WriteString(section, std::to_string(key++), text.substr(start, at - start));
        start = at + 2;
    }
    ini.WriteString(section, std::to_string(key), text.substr(start));
}

std::string JoinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i)
        text += (i > 0 ? "\r\n" : "") + lines[i];
    return text;
}

void WriteTextLines(IniFile& ini, const std::vector<std::string>& lines,
                    const std::string& section) {
    WriteTextSection(ini, JoinLines(lines), section);
}

void EraseAllSections(IniFile& ini) {
    for (const std::string& section : ini.ReadSections())
        ini.EraseSection(section);
}

std::vector<std::string> ShowTextSection(const IniFile& ini, const std::string& section) {
    std::vector<std::string> lines;
    // An empty value is shown as a single space. A trailing one is dropped, so the saved empty
    // text "0=" shows no lines.
    for (const auto& [key, value] : ini.ReadSectionValues(section))
        lines.push_back(value.empty() ? " " : value);
    if (!lines.empty() && lines.back() == " ")
        lines.pop_back();
    return lines;
}

void ReadTextSection(const IniFile& ini, const std::string& section,
                     std::vector<std::string>& target, const std::vector<std::string>& fallback) {
    target.clear();
    const auto values = ini.ReadSectionValues(section);
    // Only a missing or empty section uses the fallback. Otherwise values are taken as stored,
    // with empty lines kept.
    if (values.empty()) {
        target = fallback;
        return;
    }
    for (const auto& [key, value] : values)
        target.push_back(value);
}
