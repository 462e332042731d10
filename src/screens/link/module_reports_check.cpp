// Cleaning a module's report assignments after its task queue was read again.
#include "screens/link/module_reports_check.h"

#include <algorithm>

#include "model/binary/le_fields.h"
#include "model/queue/task_cl.h"
#include "platform/file_search.h"
#include "platform/files.h"
#include "platform/ini_file.h"
#include "reports/report_keys.h"
#include "reports/report_search.h"

namespace {
// Index k is shared by kKinds, kTypeKeys and QueueArchiveNumbers' result: 0 is H, 1 is D, 2 is M.
// The letter is appended to the Archive and MaxIndex keys, as in ArchiveH.
constexpr std::array<const char*, 3> kKinds = {"H", "D", "M"};
constexpr std::array<const char*, 3> kTypeKeys = {kKeyTypeH, kKeyTypeD, kKeyTypeM};

// Cleans one file; false when it keeps no assignment.
bool CleanReportFile(IniFile& ini, const std::array<std::vector<std::string>, 3>& numbers) {
    // Tracks, per kind, whether any section of the file still keeps an assignment. This drives the
    // Report/Type flags and the return value.
    std::array<bool, 3> keptInFile = {false, false, false};
    for (const std::string& section : ini.ReadSections()) {
        // The Report section holds the Type flags, not a column, so it is neither cleaned nor
        // erased.
        if (SameText(section, kSecReport))
            continue;
        bool assigned = false, kept = false;
        for (size_t k = 0; k < kKinds.size(); ++k) {
            const std::string archive = std::string(kKeyArchive) + kKinds[k];
            if (!ini.ValueExists(section, archive))
                continue;
            assigned = true;
            // The stored number is trimmed and upper-cased so it compares equal to the Hex4 texts
            // of QueueArchiveNumbers; for example " 1a2b" becomes "1A2B".
            const std::string number = UpperCase(Trim(ini.ReadString(section, archive, "")));
            const auto& list = numbers[k];
            if (std::find(list.begin(), list.end(), number) != list.end()) {
                kept = keptInFile[k] = true;
            } else {
                ini.DeleteKey(section, archive);
                ini.DeleteKey(section, std::string(kKeyMaxIndex) + kKinds[k]);
            }
        }
        // A section with no Archive key at all is left untouched. One that had assignments is
        // erased only when every one was dropped; keeping ArchiveH while dropping ArchiveD keeps
        // the section.
        if (assigned && !kept)
            ini.EraseSection(section);
    }
    for (size_t k = 0; k < kKinds.size(); ++k)
        ini.WriteInteger(kSecReport, kTypeKeys[k], keptInFile[k] ? 1 : 0);
    // False means no kind survived, and the caller then deletes the file.
    return std::any_of(keptInFile.begin(), keptInFile.end(), [](bool b) { return b; });
}
}  // namespace

// Kind 1..3 fills numbers[kind - 1]. A task counts only when its own archive kind is that kind,
// and within it only entries of the same kind. The same number can appear more than once.
std::array<std::vector<std::string>, 3> QueueArchiveNumbers(const Task_CL& queue) {
    std::array<std::vector<std::string>, 3> numbers;
    for (int kind = 1; kind <= 3; ++kind)
        for (const auto& task : queue.Tasks()) {
            if (task->TaskArchiveKind() != kind)
                continue;
            for (int e = 0; e < task->EntryCount(); ++e)
                if (task->ArchiveKind(e) == kind)
                    numbers[kind - 1].push_back(Hex4(task->Value1(e)));
        }
    return numbers;
}

void CheckModuleReports(const std::string& queueFile, const Task_CL& queue) {
    const auto numbers = QueueArchiveNumbers(queue);
    SearchAborted = false;
    const std::string dir = JoinPath(ExtractFilePath(queueFile), "Reports");
    // Only files accepted by IsReportFile are visited. A file that fails to load is skipped and
    // left as it is.
    for (const std::string& file : FindFilesRecursive(dir, ".ini", false, IsReportFile)) {
        IniFile ini(file);
        if (!ini.Loaded())
            continue;
        // Files that keep an assignment are saved with the cleaned keys; the others are removed
        // from disk.
        if (CleanReportFile(ini, numbers))
            ini.Save();
        else
            DeleteFileAt(file);
    }
}
