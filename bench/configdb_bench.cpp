// Opening and fully loading configuration databases of 1,250 to 10,000 files, as a directory
// and as a zip archive: time and memory of each, time per file, and the time of reading the
// same files with find and cat or with unzip -p for comparison.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "bench_support.h"
#include "model/configdb/config_db.h"
#include "model/configdb/db_writer.h"

namespace fs = std::filesystem;

namespace {

// Each count gets its own directory and zip under the temporary root.
constexpr int kFileCounts[] = {1250, 2500, 5000, 10000};
// Lookup times are averaged over this many requests.
constexpr int kLookups = 200;

// Descriptor-like contents: records of a name, zero padding and varying numbers, 200 bytes
// to 6 KiB long.
std::vector<DbFileContent> GenerateFiles(int fileCount) {
    // The fixed seed gives the same contents on every run for a given count.
    std::mt19937 rng(12345);
    const char* dirs[] = {"ALG", "MOD", "TASK"};
    const char* exts[] = {".alg", ".mod", ".tsk"};
    // version.txt comes first, so a database holds fileCount + 1 files.
    std::vector<DbFileContent> files{{"version.txt", {'5', '.', '0', '\r', '\n'}}};
    for (int i = 0; i < fileCount; ++i) {
        // The first 3/5 of the files are algorithms, the next 1/5 modules and the rest tasks. For
        // 1250 files that is 0–749 ALG, 750–999 MOD and 1000–1249 TASK.
        int kind = i < fileCount * 3 / 5 ? 0 : i < fileCount * 4 / 5 ? 1 : 2;
        char name[32];
        // Files spread over 20 subdirectories by i % 20, and each name is i in four lowercase hex
        // digits. For example, i = 26 gives "ALG/g06/001a.alg".
        std::snprintf(name, sizeof name, "%s/g%02d/%04x%s", dirs[kind], i % 20, i, exts[kind]);
        // Sizes range from 200 to 6199 bytes.
        size_t size = 200 + rng() % 6000;
        std::vector<uint8_t> bytes;
        while (bytes.size() < size) {
            std::string record = "Parameter " + std::to_string(rng() % 500);
            bytes.insert(bytes.end(), record.begin(), record.end());
            // Each record is the text, 24 zero bytes and 8 random bytes. The last record
            // overshoots and is cut back to size below.
            bytes.resize(bytes.size() + 24, 0);
            for (int k = 0; k < 8; ++k)
                bytes.push_back(uint8_t(rng()));
        }
        bytes.resize(size);
        files.push_back({name, std::move(bytes)});
    }
    return files;
}

// Finds the line starting with key (rfind at 0 is a prefix test). /proc values are in kB, so
// dividing by 1024 gives MiB. A key that is not found gives 0.
double StatusMiB(const char* key) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(key, 0) == 0)
            return std::atof(line.c_str() + std::strlen(key)) / 1024.0;
    return 0;
}

double MsSince(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

struct CommandTimes {
    double wallMs = -1;  // negative when the command failed
    double processorMs = 0;
};

// Wall and processor time of a shell command.
CommandTimes TimeCommand(const std::string& command) {
    // system waits for the shell, so its processor time lands in the children's total read
    // afterwards.
    const double processor0 = 1e3 * ChildrenProcessorSeconds();
    const auto t0 = std::chrono::steady_clock::now();
    const int status = std::system(command.c_str());
    const double ms = MsSince(t0);
    // A nonzero exit status turns the wall time into -1 and keeps the processor time.
    return {status == 0 ? ms : -1, 1e3 * ChildrenProcessorSeconds() - processor0};
}

// main passes kind 1 for the directory and kind 0 for the zip. Measure opens the database, times
// lookups before the full load, the load itself, then lookups after it.
bool Measure(const char* label, int kind, const std::string& path, const std::string& reference) {
    double rssBefore = StatusMiB("VmRSS:");
    // Each Measure runs in its own child process, so the resident figures belong to this database
    // alone.
    tKesh_BDZemra_forBDD7 db;

    const double processor0 = 1e3 * ProcessorSeconds();
    auto t0 = std::chrono::steady_clock::now();
    if (!db.Open(kind, path)) {
        std::printf("%s: not opened (%s)\n", label, db.LastError().c_str());
        return false;
    }
    double openMs = MsSince(t0);
    const double openProcessorMs = 1e3 * ProcessorSeconds() - processor0;

    t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < kLookups; ++i) {
        char name[16];
        // Names are uppercase hex from 0 to 749, for example i = 1 gives "000D.ALG". Only the time
        // is kept; GetStream's result is ignored.
        std::snprintf(name, sizeof name, "%04X.ALG", i * 13 % 750);
        db.GetStream(name);
    }
    double lookupMs = MsSince(t0) / kLookups;

    t0 = std::chrono::steady_clock::now();
    const double loadProcessor0 = 1e3 * ProcessorSeconds();
    // Listing every algorithm is what the full load is timed by; the count is printed as the
    // number of .alg files.
    size_t listed = db.ListKind(dfkAlgorithm).size();
    double loadMs = MsSince(t0);
    // Processor time of opening and the full load, the lookups between them left out.
    const double processorMs = openProcessorMs + 1e3 * ProcessorSeconds() - loadProcessor0;

    std::vector<std::string> modules = db.ListKind(dfkModule);
    t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < kLookups; ++i)
        db.GetStream(modules[size_t(i * 7) % modules.size()]);
    double cachedMs = MsSince(t0) / kLookups;

    double rssAfter = StatusMiB("VmRSS:");
    // VmHWM is the peak resident size, so peak − rssBefore includes memory already freed.
    double peak = StatusMiB("VmHWM:");
    // The reference command runs only after every figure of this process is taken.
    const CommandTimes referenceTimes = TimeCommand(reference);
    const double referenceMs = referenceTimes.wallMs;
    const size_t files = db.EntryCount();
    std::printf(
        "%-9s %5zu files: open+detect %7.1f ms | one file before load %6.3f ms | full load "
        "%7.1f ms (%.1f us per file, %zu .alg) | one file after load %6.3f ms\n",
        label, files, openMs, lookupMs, loadMs, 1000 * loadMs / double(files), listed, cachedMs);
    std::printf(
        "%-9s %5zu files: %s %.1f ms (processor %.1f ms); full load / that = %.2f, open + full "
        "load / that = %.2f wall, %.2f processor (target <= %s)\n",
        label, files, reference.substr(0, reference.find(' ')).c_str(), referenceMs,
        referenceTimes.processorMs, loadMs / referenceMs, (openMs + loadMs) / referenceMs,
        processorMs / referenceTimes.processorMs, kind == 0 ? "1.2" : "1.1");
    std::printf("%-9s memory: %.1f MiB before, %.1f MiB after (+%.1f), peak %.1f MiB (+%.1f)\n",
                label, rssBefore, rssAfter, rssAfter - rssBefore, peak, peak - rssBefore);
    return true;
}

bool WriteDatabase(const std::string& dir, const std::string& zip, int fileCount) {
    std::vector<DbFileContent> files = GenerateFiles(fileCount);
    uint64_t bytes = 0;
    for (const DbFileContent& f : files)
        bytes += f.bytes.size();
    std::string error;
    // The same generated files are written both as a directory and as a zip, so both forms hold
    // identical contents.
    if (!WriteDbDirectory(dir, files, error) || !WriteDbZip(zip, files, error)) {
        std::fprintf(stderr, "configdb_bench: %s\n", error.c_str());
        return false;
    }
    std::printf("database: %d files, %.1f MiB; zip archive %.1f MiB\n", fileCount,
                double(bytes) / (1 << 20), double(fs::file_size(zip)) / (1 << 20));
    return true;
}

}  // namespace

int main() {
    // mkdtemp fills the XXXXXX in place. data() is writable since C++17.
    std::string root = (fs::temp_directory_path() / "velorm-bench-XXXXXX").string();
    if (!mkdtemp(root.data()))
        return 1;
    std::printf("wall-clock times on a shared machine: expect noise of tens of percent\n");
    bool ok = true;
    for (const int count : kFileCounts) {
        const std::string dir = root + "/" + std::to_string(count) + "/BD-Zemra";
        const std::string zip = dir + ".zip";
        // Generating runs in a child so its memory stays out of later figures. After a failed
        // write, ok stays false and the loop stops.
        ok = ok && InChild([&] { return WriteDatabase(dir, zip, count); });
        if (!ok)
            break;
        // Measure's result does not change the exit code; only database writing does.
        InChild([&] {
            return Measure("directory", 1, dir,
                           "find " + dir + " -type f -exec cat {} + >/dev/null");
        });
        InChild([&] { return Measure("zip", 0, zip, "unzip -p " + zip + " >/dev/null"); });
    }
    std::error_code ec;
    // The error_code overload keeps a failed cleanup from throwing.
    fs::remove_all(root, ec);
    return ok ? 0 : 1;
}
