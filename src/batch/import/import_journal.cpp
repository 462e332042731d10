// The journal of an import run: one line per event, fields separated by tabs.
#include "batch/import/import_journal.h"

#include <charconv>
#include <vector>

#include "platform/files.h"

namespace {

// The journal lives in the report-forms directory under this name, and Close deletes it.
constexpr const char* kJournalName = ".import-journal";
// A journal is a few lines per imported file; anything larger is not one of ours.
constexpr uint64_t kMaxJournalBytes = 16 << 20;

// "a\tb" gives ["a","b"], and an empty line gives [""], so the result always has at least one
// field.
std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    size_t start = 0;
    for (size_t tab = line.find('\t'); tab != std::string::npos; tab = line.find('\t', start)) {
        fields.push_back(line.substr(start, tab - start));
        start = tab + 1;
    }
    fields.push_back(line.substr(start));
    return fields;
}

std::optional<int> Number(const std::string& text) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Text with trailing characters, an empty field, or a value below 1 is rejected, so "0" and
    // "3x" give nullopt.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value < 1)
        return std::nullopt;
    return value;
}

// A text the journal can hold in one field.
bool Storable(const std::string& text) {
    // Tabs and line breaks would split a field or a line when the journal is read back, so such
    // text is refused.
    return text.find_first_of("\t\r\n") == std::string::npos;
}

}  // namespace

ImportJournal::ImportJournal(const std::string& reportsDir, const std::string& moduleDir)
    : path_(JoinPath(reportsDir, kJournalName)), moduleDir_(moduleDir) {
    // A journal that is missing, unreadable or over kMaxJournalBytes (16 MiB) leaves both maps
    // empty.
    const auto bytes = ReadWholeFile(path_, kMaxJournalBytes);
    if (!bytes)
        return;
    const std::string text(bytes->begin(), bytes->end());
    bool sameModule = false;
    size_t start = 0;
    // Only lines ending in '\n' are read, so a last line cut off by a kill is dropped.
    for (size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
        const std::vector<std::string> f = Fields(text.substr(start, end - start));
        start = end + 1;
        // Lines of unknown kind or with the wrong field count are skipped; a "begin" whose number
        // fails Number is skipped too.
        if (f[0] == "module" && f.size() == 2)
            sameModule = f[1] == moduleDir_;
        else if (f[0] == "begin" && f.size() == 3 && Number(f[2]))
            begun_[f[1]] = *Number(f[2]);
        else if (f[0] == "done" && f.size() == 4) {
            ImportEntry& entry = finished_[f[1]];
            entry.Path = f[1];
            entry.Status = kImportDone;
            entry.Descriptor = f[2];
            entry.ModuleReport = f[3];
        }
    }
    // If the last "module" line names another module, or there is none, everything read is
    // discarded; the file itself is overwritten by the next Save.
    if (!sameModule) {
        begun_.clear();
        finished_.clear();
    }
}

const ImportEntry* ImportJournal::Finished(const std::string& rptPath) const {
    const auto found = finished_.find(rptPath);
    return found == finished_.end() ? nullptr : &found->second;
}

std::optional<int> ImportJournal::Begun(const std::string& rptPath) const {
    const auto found = begun_.find(rptPath);
    return found == begun_.end() ? std::nullopt : std::optional<int>(found->second);
}

// The number is noted and the journal rewritten before the form is written, so a killed run finds
// it under Begun.
bool ImportJournal::Begin(const std::string& rptPath, int number) {
    if (!Storable(rptPath))
        return false;
    begun_[rptPath] = number;
    return Save();
}

bool ImportJournal::Finish(const ImportEntry& entry) {
    // Nothing is recorded when any path would break the format; false tells the caller that the
    // journal was not updated.
    if (!Storable(entry.Path) || !Storable(entry.Descriptor) || !Storable(entry.ModuleReport))
        return false;
    finished_[entry.Path] = entry;
    return Save();
}

void ImportJournal::Close() {
    DeleteFileAt(path_);
}

bool ImportJournal::Save() {
    if (!Storable(moduleDir_))
        return false;
    // The module line comes first, so a reread journal knows its module before its entries; the
    // maps write their entries sorted by path.
    std::string text = "module\t" + moduleDir_ + "\n";
    for (const auto& [path, number] : begun_)
        text += "begin\t" + path + "\t" + std::to_string(number) + "\n";
    for (const auto& [path, entry] : finished_)
        text += "done\t" + path + "\t" + entry.Descriptor + "\t" + entry.ModuleReport + "\n";
    // The whole journal is rewritten on each Begin or Finish, never appended to.
    return WriteFileAtomic(path_, text);
}
