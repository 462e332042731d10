// Benchmark: the quick save of 20 modules x 3 reports (a month's daily report each, 60 PDF
// files), once from flash-disk archive files and once from velorm-sim over TCP with all 20
// controllers behind one link: seconds in all and per report, peak memory, and the connections
// opened against the links of the tree.
#include <chrono>
#include <cstdio>
#include <string>

#include "batch/quick_save/quick_save_run.h"
#include "bench_support.h"
#include "demo/demo_world.h"
#include "platform/file_search.h"
#include "platform/files.h"
#include "platform/ini_file.h"
#include "platform/prompts.h"
#include "reports/hex_values.h"
#include "reports/module_link.h"
#include "reports/report_keys.h"
#include "sim_server.h"
#include "support/temp_dir.h"

namespace {

// Each of the 20 modules exists twice: once read from flash-disk files and once over a link.
constexpr int kModules = 20;
// The daily depth both the link reports and the simulated daily archives use.
constexpr int kDailyDepth = 366;
// February 2024, 29 days.
const TDateTime kStart = EncodeDateTime(2024, 2, 1, 0, 0, 0);
const TDateTime kEnd = EncodeDateTime(2024, 3, 1, 0, 0, 0);

// A failed copy is only reported; the run carries on. The destination directory is created first.
void Copy(const std::string& from, const std::string& to) {
    const auto bytes = ReadWholeFile(from);
    std::string message;
    if (!bytes || !CreateDirectoryPath(ExtractFilePath(to), message) ||
        !WriteFileAtomic(to, std::string(bytes->begin(), bytes->end())))
        std::fprintf(stderr, "cannot copy %s\n", from.c_str());
}

// A third report form beside the demo's two: the daily one under another name.
void AddThirdReport(const DemoWorld& world) {
    // The third form is a copy of the second.
    Copy(JoinPath(world.reportsDir, "00000002.ini"), JoinPath(world.reportsDir, "00000003.ini"));
}

// Module number n of a kind: a copy of the demo module with its own factory and network
// number, its three reports set up as daily ones (assigned to the daily archives over a link).
void CloneModule(const std::string& demoDir, const std::string& modulesDir, int n, bool flash) {
    // The name carries "F" for flash or "C" for link, then n in three digits from HexDigits.
    const std::string base = std::string("07A1_") + (flash ? "F" : "C") + HexDigits(n, 3);
    const std::string dir = JoinPath(modulesDir, base);
    const std::string demoBase = ExtractFileName(demoDir);
    Copy(JoinPath(demoDir, demoBase + ".tsk"), JoinPath(dir, base + ".tsk"));
    Copy(JoinPath(demoDir, demoBase + ".ini"), JoinPath(dir, base + ".ini"));
    for (const char* report : {"00000001.ini", "00000002.ini", "00000003.ini"}) {
        const std::string path = JoinPath(JoinPath(dir, "Reports"), report);
        // report[7] is the digit before ".ini". "00000003.ini" is copied from the demo's
        // "00000002.ini".
        Copy(JoinPath(JoinPath(demoDir, "Reports"), report[7] == '3' ? "00000002.ini" : report),
             path);
        IniFile ini(path);
        // The report name ends in that digit: 1, 2 or 3.
        ini.WriteString(kSecReport, kKeyName, std::string("Суточная ведомость ") + report[7]);
        ini.WriteInteger(kSecReport, kKeyTypeD, 1);
        for (const std::string& section : ini.ReadSections()) {
            const std::string hourly = ini.ReadString(section, "ArchiveH", "");
            // Only link modules reuse the hourly archive parameter as the daily one, at depth 366,
            // to match the daily archives the simulator gets in main.
            if (!flash && !hourly.empty()) {
                ini.WriteString(section, "ArchiveD", hourly);
                ini.WriteInteger(section, "MaxIndexD", kDailyDepth);
            }
        }
        ini.Save();
    }
    const std::string linkFile = JoinPath(dir, base + ".ini");
    const IniFile before(linkFile);
    // The flash path is read before SetModuleNumbers touches the file and written back after, so
    // it is kept.
    const std::string flashDir = before.ReadString(kSecCommon, kKeyWayFlash, "");
    // Factory 0x1000 + n and network n match the simulated module built for the same n in main.
    SetModuleNumbers(JoinPath(dir, base + ".tsk"), n, 0x1000 + n, "07A1_" + HexDigits(n, 3));
    SetModuleNumbers(linkFile, n, 0x1000 + n, "");
    IniFile link(linkFile);
    link.WriteString(kSecCommon, kKeyWayFlash, flashDir);
    link.Save();
}

struct Figures {
    double seconds = 0;
    QuickSaveOutcome outcome;
    size_t links = 0;
};

Figures Run(const DemoWorld& world, const std::string& modulesDir, const std::string& out) {
    QuickSaveTree tree = FillTree(modulesDir, world.reportsDir);
    // Every report of every module is checked, so a complete run writes 3 × 20 = 60 files.
    for (QuickSaveNode* report : ReportNodes(tree))
        report->Data.Checked = true;
    QuickSaveRequest request;
    request.Kind = 1;
    request.Start = kStart;
    request.End = kEnd;
    request.Folder = out;
    ScriptedPrompts prompts;
    const auto t0 = std::chrono::steady_clock::now();
    Figures f;
    // Only RunQuickSave is timed; filling the tree is left out.
    f.outcome = RunQuickSave(tree, request, {}, prompts);
    f.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    // The printed link count is the tree's size.
    f.links = tree.size();
    return f;
}

void Print(const char* what, const Figures& f) {
    // With no reports the per-report time prints as 0 instead of dividing by zero.
    std::printf(
        "quick save, %s: %d reports, %d PDF files written: %.2f s in all, %.0f ms per report; "
        "%d connections for %zu links, %d module searches; peak memory %ld KiB\n",
        what, f.outcome.Reports, f.outcome.Written, f.seconds,
        f.outcome.Reports ? 1000 * f.seconds / f.outcome.Reports : 0.0, f.outcome.Connections,
        f.links, f.outcome.Searches, PeakKiB());
}

}  // namespace

int main() {
    TempDir dir;
    DemoWorld world;
    std::string error;
    if (!WriteDemoWorld(dir.Path(), "", world, error, 0)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    AddThirdReport(world);
    sim::SimConfig config = sim::LoadSimConfig(world.simConfig);
    // The demo module serves as a template; the list is then cleared so that only the 20 clones
    // are simulated.
    const sim::SimModule demo = config.modules.at(0);
    config.modules.clear();
    for (int n = 1; n <= kModules; ++n) {
        CloneModule(world.reports.ModuleDir, dir / "flash-modules", n, true);
        CloneModule(world.reports.Controller.ModuleDir, dir / "link-modules", n, false);
        sim::SimModule m = demo;
        m.net = n;
        m.factory = 0x1000 + n;
        // Each clone keeps the demo's archives and gains a daily copy of each, 366 deep and
        // without gaps.
        for (sim::SimArchive a : demo.archives) {
            a.kind = sim::ArchiveKind::Day;
            a.depth = kDailyDepth;
            a.gaps.clear();
            m.archives.push_back(a);
        }
        config.modules.push_back(m);
    }
    sim::SimServer server(config, sim::Carrier::Tcp);
    if (!server.Start()) {
        std::fprintf(stderr, "velorm-sim: %s\n", server.Error().c_str());
        return 1;
    }
    // The port is known only after Start, so the link files are pointed at it here, each switched
    // to TCP.
    for (const DirEntry& e : ListDirectory(dir / "link-modules")) {
        IniFile link(JoinPath(JoinPath(dir / "link-modules", e.name), e.name + ".ini"));
        link.WriteString("Link", "Type", "ltTCP");
        link.WriteInteger("Link", "Port", server.Port());
        link.Save();
    }

    const Figures flash = Run(world, dir / "flash-modules", dir / "out-flash");
    Print("flash-disk files", flash);
    const Figures link = Run(world, dir / "link-modules", dir / "out-link");
    // The server is stopped only after the link run; the flash run does not use it.
    server.Stop();
    Print("velorm-sim over TCP", link);
    // Success needs 60 PDF files from each run.
    const bool complete =
        flash.outcome.Written == 3 * kModules && link.outcome.Written == 3 * kModules;
    if (!complete)
        std::fprintf(stderr, "not every report was written\n");
    return complete ? 0 : 1;
}
