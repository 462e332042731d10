// Scratch directories with forms, modules and a library for the editor tests.
#include "editor_fixture.h"

#include <algorithm>
#include <filesystem>

#include "model/queue/tsk_file.h"
#include "platform/codepage.h"
#include "platform/files.h"

// Reports, Modules and Last are created, but replib is only named, so it exists only once
// WriteLibraryEntry writes into it. Both modules get the same link file with Zn=1A2B.
void EditorTest::SetUp() {
    reportsDir_ = work_.MakeDir("Reports");
    modulesDir_ = work_.MakeDir("Modules");
    lastDir_ = work_.MakeDir("Last");
    libraryDir_ = work_ / "replib";
    for (const char* module : {kModuleA, kModuleB})
        work_.WriteFile(std::string("Modules/") + module + "/" + module + ".ini",
                        "[Common]\nVS=1\nZn=1A2B\n");
}

std::string EditorTest::WriteForm(const std::string& fileName, const std::string& name,
                                  const std::vector<std::pair<std::string, int>>& columns) {
    // Columns is taken from the vector's size, so it always matches the number of [ColumnN]
    // sections written below.
    std::string text =
        "[Report]\nName=" + name + "\nColumns=" + std::to_string(columns.size()) + "\n";
    for (size_t i = 0; i < columns.size(); ++i)
        text += "[Column" + std::to_string(i) + "]\nTitle=" + columns[i].first +
                "\nID=" + std::to_string(columns[i].second) + "\nSummary=csSum\nFormat=%1.3f\n";
    return work_.WriteFile("Reports/" + fileName, text);
}

// Each id gets its own [Id_n] section, and a table header file is written beside the report.
std::string EditorTest::WriteModuleReport(const std::string& module, const std::string& fileName,
                                          const std::string& name, const std::vector<int>& ids) {
    std::string text = "[Report]\nName=" + name + "\nTypeH=1\n";
    for (int id : ids)
        text += "[Id_" + std::to_string(id) + "]\nArchiveH=0101\n";
    // The last four characters are taken as the extension, so "00000003.ini" yields the header
    // file THead/00000003TabHead.ini.
    const std::string base = fileName.substr(0, fileName.size() - 4);
    work_.WriteFile("Modules/" + module + "/Reports/THead/" + base + "TabHead.ini",
                    "[Head]\nRows=1\n");
    return work_.WriteFile("Modules/" + module + "/Reports/" + fileName, text);
}

// Writes the entry's queue, link file and one module report, plus a library descriptor under
// replib/Reports with the same eight-digit number. This way the entry's report and the library
// form share a file name.
void EditorTest::WriteLibraryEntry(const std::string& group, const std::string& dir,
                                   const std::string& queueName, int libraryNumber,
                                   const std::string& reportName) {
    const std::string entry = "replib/Moduls/" + group + "/entry/" + dir + "/";
    TskFile queue;
    // Queue names are stored in the system code page, so the UTF-8 name is converted first.
    queue.Header.QueueName = Utf8ToSys(queueName);
    queue.Header.IdFlags = 15;
    const auto bytes = EncodeTskFile(queue);
    work_.WriteFile(entry + dir + ".tsk", std::string(bytes.begin(), bytes.end()));
    work_.WriteFile(entry + dir + ".ini", "[Common]\nVS=0\nZn=0001\n");
    char number[16];
    // %08d zero-pads, so 12 becomes "00000012".
    std::snprintf(number, sizeof number, "%08d", libraryNumber);
    work_.WriteFile(entry + "Reports/" + number + ".ini",
                    "[Report]\nName=" + reportName + "\nTypeH=1\n[Id_1]\nArchiveH=0101\n");
    work_.WriteFile(std::string("replib/Reports/") + number + ".ini",
                    "[Report]\nName=" + reportName +
                        "\nColumns=1\n[Column0]\nTitle=Q\nID=1\nSummary=csSum\nFormat=%1.2f\n");
}

// A missing or unreadable file yields "", the same as an empty one.
std::string EditorTest::Text(const std::string& path) {
    const auto bytes = ReadWholeFile(path);
    return bytes ? std::string(bytes->begin(), bytes->end()) : "";
}

bool EditorTest::Exists(const std::string& path) {
    return std::filesystem::exists(path);
}

// Only regular files are listed, so empty directories do not show. Paths use forward slashes and
// are sorted, so comparisons do not depend on iteration order; a missing directory gives an empty
// list.
std::vector<std::string> EditorTest::Tree(const std::string& dir) {
    std::vector<std::string> files;
    if (!std::filesystem::exists(dir))
        return files;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir))
        if (e.is_regular_file())
            files.push_back(std::filesystem::relative(e.path(), dir).generic_string());
    std::sort(files.begin(), files.end());
    return files;
}
