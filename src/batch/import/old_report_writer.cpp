// Writing report files of the older format with their header and signature texts.
#include "batch/import/old_report_writer.h"

#include "platform/codepage.h"
#include "platform/file_search.h"
#include "platform/files.h"

namespace {

// Collects the file text line by line, each ending in CR LF, converting each line to the system
// code page when cp1251 is set.
class OldTextBuilder {
  public:
    explicit OldTextBuilder(bool cp1251) : cp1251_(cp1251) {}
    void Line(const std::string& utf8) { text_ += (cp1251_ ? Utf8ToSys(utf8) : utf8) + "\r\n"; }
    void Section(const std::string& name) { Line("[" + name + "]"); }
    void Key(const std::string& key, const std::string& value) { Line(key + "=" + value); }
    const std::string& Text() const { return text_; }

  private:
    bool cp1251_;
    std::string text_;
};

bool WriteLinesFile(const std::string& dir, const std::string& value,
                    const std::vector<std::string>& lines, bool cp1251) {
    // A missing value or no lines writes nothing and counts as success, so the chain in
    // WriteOldReportFile goes on.
    if (value.empty() || lines.empty())
        return true;
    OldTextBuilder text(cp1251);
    for (const std::string& line : lines)
        text.Line(line);
    // Only the file-name part of value is used, and the file goes beside the .rpt file, where
    // ReadOldReport looks for it.
    return WriteFileAtomic(JoinPath(dir, ExtractFileName(value)), text.Text());
}

}  // namespace

bool WriteOldReportFile(const std::string& path, const OldReportSource& source) {
    const OldReport& r = source.Report;
    OldTextBuilder text(source.Cp1251);
    text.Section("Common");
    text.Key("NameRep", r.Name);
    // Header and Sub keys are left out when their values are empty, so the reader finds no text
    // file to load.
    if (!source.HeaderValue.empty())
        text.Key("Header", source.HeaderValue);
    if (!source.FooterValue.empty())
        text.Key("Sub", source.FooterValue);
    text.Key("TypeRep", std::to_string(r.Kind));
    text.Section("Result");
    text.Key("NameRes", r.Summary);
    text.Section("RepPar");
    // Columns are numbered from 0 in the key names, matching the reader, which stops at the first
    // empty NamePar.
    for (size_t n = 0; n < r.Columns.size(); ++n) {
        const OldReportColumn& c = r.Columns[n];
        const std::string suffix = std::to_string(n);
        text.Key("NamePar" + suffix, c.Name);
        text.Key("TotalPar" + suffix, std::to_string(c.Total));
        text.Key("PointPar" + suffix, std::to_string(c.Point));
        text.Key("ArhNPar" + suffix, c.Archive);
        text.Key("ArhRazmPar" + suffix, c.ArchiveSize);
        text.Key("WidthCol" + suffix, std::to_string(c.Width));
    }
    // A bare file name gives an empty dir, and then no directory is created.
    const std::string dir = ExcludeTrailingPathDelimiter(ExtractFilePath(path));
    std::string message;
    if (!dir.empty() && !CreateDirectoryPath(dir, message))
        return false;
    // The && chain stops at the first failed write, so the text files are written only after the
    // .rpt file.
    return WriteFileAtomic(path, text.Text()) &&
           WriteLinesFile(dir, source.HeaderValue, r.Header, source.Cp1251) &&
           WriteLinesFile(dir, source.FooterValue, r.Footer, source.Cp1251);
}
