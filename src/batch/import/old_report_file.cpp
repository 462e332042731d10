// Reading report files of the older format with their header and signature texts.
#include "batch/import/old_report_file.h"

#include <filesystem>
#include <system_error>

#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/ini_file.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kUntitled = "Без имени";
// A header or signature text larger than this is not a text someone typed; it is left out.
constexpr uint64_t kMaxTextFileBytes = 1024 * 1024;

constexpr const char* kSecCommon = "Common";
constexpr const char* kSecResult = "Result";
constexpr const char* kSecRepPar = "RepPar";

// A regular file that is not a symbolic link. Anything else named "*.rpt" is not read: a FIFO
// would block the reader for ever, and a link could lead to any file of the computer.
bool IsPlainFile(const std::string& path) {
    std::error_code ec;
    return fs::symlink_status(fs::path(path), ec).type() == fs::file_type::regular;
}

// The old report file as an INI file whose values are turned into UTF-8 as they are read.
class OldIni {
  public:
    explicit OldIni(const std::string& path) : ini_(IsPlainFile(path) ? path : std::string()) {
        if (ini_.FileName().empty())
            return;
        const auto bytes = ReadWholeFile(path, kMaxIniFileBytes);
        readable_ = bytes && ini_.Loaded();
        utf8_ = bytes && IsValidUtf8(std::string_view(reinterpret_cast<const char*>(bytes->data()),
                                                      bytes->size()));
    }
    bool Readable() const { return readable_; }
    std::string Text(const char* section, const std::string& key) const {
        const std::string value = ini_.ReadString(section, key, "");
        return utf8_ ? value : SysToUtf8(value);
    }
    long long Integer(const char* section, const std::string& key) const {
        return ini_.ReadInteger(section, key, 0);
    }

  private:
    IniFile ini_;
    bool readable_ = false;
    bool utf8_ = true;
};

// The file named `name` directly inside dir (letter case ignored when there is no exact
// match); "" when there is none or it resolves to a place outside dir.
std::string FileInsideDirectory(const std::string& dir, const std::string& name) {
    if (name.empty() || name == "." || name == "..")
        return "";
    std::string path = JoinPath(dir, name);
    if (!FileExists(path)) {
        path.clear();
        for (const DirEntry& e : ListDirectory(dir))
            if (!e.isDirectory && SameText(e.name, name)) {
                path = JoinPath(dir, e.name);
                break;
            }
        if (path.empty())
            return "";
    }
    // A symbolic link in the directory could still lead elsewhere.
    std::error_code ec1, ec2;
    const fs::path real = fs::canonical(fs::path(path), ec1);
    const fs::path realDir = fs::canonical(fs::path(dir), ec2);
    if (ec1 || ec2 || real.parent_path() != realDir || !fs::is_regular_file(real, ec1))
        return "";
    return path;
}

// The lines of a text file; a line break at the end does not add an empty line.
std::vector<std::string> TextLines(const std::string& path) {
    std::vector<std::string> lines;
    const auto bytes = ReadWholeFile(path, kMaxTextFileBytes);
    if (!bytes)
        return lines;
    const std::string text = OldTextToUtf8(std::string(bytes->begin(), bytes->end()));
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos)
            end = text.size();
        lines.push_back(text.substr(start, end - start));
        if (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n')
            ++end;
        start = end + 1;
    }
    return lines;
}

std::vector<std::string> SiblingLines(const std::string& rptPath, const std::string& value) {
    const std::string dir = ExcludeTrailingPathDelimiter(ExtractFilePath(rptPath));
    const std::string path =
        FileInsideDirectory(dir.empty() ? "." : dir, ExtractFileName(Trim(value)));
    return path.empty() ? std::vector<std::string>{} : TextLines(path);
}

}  // namespace

std::string OldTextToUtf8(const std::string& bytes) {
    if (!IsValidUtf8(bytes))
        return SysToUtf8(bytes);
    if (bytes.starts_with("\xEF\xBB\xBF"))
        return bytes.substr(3);
    return bytes;
}

bool ReadOldReport(const std::string& path, OldReport& report) {
    report = OldReport{};
    const OldIni ini(path);
    if (!ini.Readable())
        return false;
    report.Name = ini.Text(kSecCommon, "NameRep");
    report.Kind = ini.Integer(kSecCommon, "TypeRep");
    report.Summary = ini.Text(kSecResult, "NameRes");
    report.Header = SiblingLines(path, ini.Text(kSecCommon, "Header"));
    report.Footer = SiblingLines(path, ini.Text(kSecCommon, "Sub"));
    for (int n = 0;; ++n) {
        const std::string suffix = std::to_string(n);
        OldReportColumn column;
        column.Name = ini.Text(kSecRepPar, "NamePar" + suffix);
        if (column.Name.empty())
            break;
        column.Total = ini.Integer(kSecRepPar, "TotalPar" + suffix);
        column.Point = ini.Integer(kSecRepPar, "PointPar" + suffix);
        column.Archive = ini.Text(kSecRepPar, "ArhNPar" + suffix);
        column.ArchiveSize = ini.Text(kSecRepPar, "ArhRazmPar" + suffix);
        column.Width = ini.Integer(kSecRepPar, "WidthCol" + suffix);
        report.Columns.push_back(std::move(column));
    }
    return true;
}

std::string OldReportTitle(const std::string& path) {
    const std::string name = OldIni(path).Text(kSecCommon, "NameRep");
    return name.empty() ? kUntitled : name;
}
