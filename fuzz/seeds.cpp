// Writes the seed corpora of the fuzz targets, one directory per target under the directory
// given as the argument, from the writers the tests build their fixture files with.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "batch/import/old_report_writer.h"
#include "comm/link/configuration.h"
#include "comm/link/new_link.h"
#include "comm/transport/can_bus.h"
#include "comm/transport/wend15.h"
#include "demo/demo_world.h"
#include "output/engine/frp_file.h"
#include "platform/date_time.h"
#include "platform/fake_serial_port.h"
#include "platform/files.h"
#include "scratch_input.h"
#include "sim_can.h"
#include "sim_device.h"
#include "support/print_fixture.h"
#include "support/temp_dir.h"
#include "support/zip_maker.h"

namespace fs = std::filesystem;

namespace {

std::string Contents(const std::string& path) {
    const auto bytes = ReadWholeFile(path);
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

// Seeds by target, written at the end as seed-0, seed-1, …
using Seeds = std::map<std::string, std::vector<std::string>>;

// Every file of the demo world by what reads it.
void AddWorldFiles(const DemoWorld& world, const std::string& settingsFile, Seeds& seeds) {
    const std::string settings = Contents(settingsFile);
    seeds["fuzz_ini"].push_back(settings);
    seeds["fuzz_zip_db"].push_back(Contents(world.dbZip));
    const std::map<std::string, std::string> readerOf = {
        {".alg", "fuzz_alg_reader"}, {".mod", "fuzz_mod_reader"}, {".tsk", "fuzz_tsk_reader"}};
    for (const auto& entry : fs::recursive_directory_iterator(world.dbDirectory)) {
        const auto reader = readerOf.find(LowerCase(entry.path().extension().string()));
        if (reader != readerOf.end())
            seeds[reader->second].push_back(Contents(entry.path().string()));
    }
    std::vector<std::string> flashParts;
    for (const DirEntry& e : ListDirectory(world.flashDir)) {
        const std::string bytes = Contents(JoinPath(world.flashDir, e.name));
        seeds["fuzz_archive"].push_back(bytes);
        flashParts.push_back(e.name + "\n" + bytes);
    }
    seeds["fuzz_flash_dir"].push_back(JoinFuzzParts(flashParts));
    for (const DirEntry& module : ListDirectory(world.modulesDir)) {
        const std::string dir = JoinPath(world.modulesDir, module.name);
        const std::string link = Contents(JoinPath(dir, module.name + ".ini"));
        seeds["fuzz_ini"].push_back(link);
        seeds["fuzz_link_file"].push_back(JoinFuzzParts({link, settings}));
        seeds["fuzz_tsk_reader"].push_back(Contents(JoinPath(dir, module.name + ".tsk")));
        for (const DirEntry& report : ListDirectory(JoinPath(dir, "Reports"))) {
            const std::string moduleReport = Contents(JoinPath(dir, "Reports/" + report.name));
            const std::string descriptor = Contents(JoinPath(world.reportsDir, report.name));
            seeds["fuzz_ini"].push_back(moduleReport);
            seeds["fuzz_report_files"].push_back(JoinFuzzParts({descriptor, moduleReport}));
        }
    }
}

// A link file of every link kind as the link page saves it.
void AddLinkKinds(const TempDir& scratch, Seeds& seeds) {
    for (int type = lt232; type <= ltUDP; ++type) {
        TConfiguration configuration;
        configuration.SetLink(NewLink(static_cast<TLinkType>(type)));
        const std::string path = scratch / ("link" + std::to_string(type) + ".ini");
        if (configuration.SaveToFile(path))
            seeds["fuzz_link_file"].push_back(JoinFuzzParts({Contents(path), ""}));
    }
}

// A prepared blank, and a text object with the assignments the print bridge gives its objects.
void AddPreparedReport(const TempDir& scratch, Seeds& seeds) {
    const std::string path = scratch / "blank.frp";
    std::string error;
    if (!SavePreparedReport(PrepareSampleBlank(30, 3), path, error))
        return;
    seeds["fuzz_frp"].push_back(
        JoinFuzzParts({Contents(path),
                       "[Title] стр. [PAGE#]\nwidth := formP\nleft := 54\nFontStyle := style\n"
                       "Alignment := align\nText := name\nvisible := 0",
                       "formP=645\nstyle=2\nalign=1\nname=Итого\nTitle=Отчет"}));
}

// Zip archives as other archivers write them: names in cp866 without the UTF-8 flag.
void AddZipNameCodings(const TempDir& scratch, Seeds& seeds) {
    const std::string path = scratch / "cp866.zip";
    if (MakeZipWithPython(path, {{"ALG/0001.alg", "alg", ZipNameCoding::Cp866},
                                 {"MOD/Модуль.mod", "mod", ZipNameCoding::Cp866},
                                 {"TASK/0003.tsk", "tsk", ZipNameCoding::Utf8Unflagged},
                                 {"version.txt", "7.1"}}))
        seeds["fuzz_zip_db"].push_back(Contents(path));
}

// Answers for the device operations: a length byte and the data of each answer, after the
// choice bytes (frame kind and addressing, archive kind, depth, report day and hour, clock and
// period offsets).
void AddDeviceAnswers(Seeds& seeds) {
    const std::string head("\x00\x00\x18\x00\x01\x0A\x00\x04\x03", 9);
    const std::string date("\x04\x10\x03\x24\x00", 5), time("\x04\x13\x00\x00\x00", 5);
    const std::string floats("\x10\x00\x00\x80\x3F\x00\x00\x00\x40\x00\x00\xC0\x7F\x00\x00\x40\x40",
                             17);
    seeds["fuzz_device_answers"].push_back(head + date + time + date + time + floats + floats);
    seeds["fuzz_device_answers"].push_back("\x14" + head.substr(1) + date + time + floats);
}

// A controller's task area for the 07A1 template: the chunk hint and the error answers, the
// five timer pointers, one hourly task and the end group, its 18 value bytes (text, depth and
// four references) and a flexible table read a byte at a time.
void AddTaskAreaAnswers(Seeds& seeds) {
    std::string input("\x01\x00", 2);
    for (int i = 0; i < 5; ++i)
        input += std::string("\x02\x00\x00", 3);
    input += std::string("\x04\x01\x00\x00\x00", 5) + "\x04\xFF\xFF\xFF\xFF";
    input +=
        std::string("\x04\xD7\xE0\xF1\xFB", 5) +
        std::string("\x10\x20\x20\x20\x20\x00\x06\x01\x01\x01\x02\x01\x03\x01\x04\x00\x00", 17);
    input += std::string("\x01\x02", 2) + std::string("\x03\x00\x00\x00", 4);
    seeds["fuzz_task_queue_read"].push_back(input);
}

// Column formats with values that are exact halves, tiny, huge or negative zero, and cell texts.
void AddValueTexts(Seeds& seeds) {
    const std::pair<const char*, double> cases[] = {
        {"%1.2f", 0.125}, {"%1.1f", 5054.25}, {"%08.3f", -0.0}, {"%+.0f т", 1e17},
        {"%1.18f", 0.1},  {"%1.2e", 1234.5},  {"%g", 5e-324},   {"100%% %-9.4f|", -2.5}};
    const char* texts[] = {" 1,50 ", "-2,5e1", "123456789012345,6", "+0,125", " - "};
    size_t i = 0;
    for (const auto& [format, value] : cases) {
        std::string bits(sizeof value, '\0');
        std::memcpy(bits.data(), &value, sizeof value);
        seeds["fuzz_value_text"].push_back(JoinFuzzParts({format, bits, texts[i++ % 5]}));
    }
}

// Every file under dir as the parts of one input (scratch_input.h: WriteFuzzTree).
std::string TreeInput(const std::string& dir) {
    std::vector<std::string> parts;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        if (entry.is_regular_file())
            parts.push_back(FuzzTreeFile(fs::relative(entry.path(), dir).string(),
                                         Contents(entry.path().string())));
    }
    return JoinFuzzParts(parts);
}

// The directories the readers of whole directories take: the configuration database, the
// report library and the flash disk (also each archive file alone, for the queue rebuild).
void AddDirectories(const DemoWorld& world, Seeds& seeds) {
    seeds["fuzz_dir_db"].push_back(TreeInput(world.dbDirectory));
    seeds["fuzz_library"].push_back(TreeInput(world.libraryDir));
    seeds["fuzz_restore_queue"].push_back(TreeInput(world.flashDir));
    for (const DirEntry& e : ListDirectory(world.flashDir))
        seeds["fuzz_restore_queue"].push_back(
            FuzzTreeFile(e.name, Contents(JoinPath(world.flashDir, e.name))));
}

// The demo's old reports as the import finds them, each written again by the old-report
// writer with its header and signature files under the names the target gives them, and their
// header files as --header-file texts.
void AddOldReports(const DemoWorld& world, const TempDir& scratch, Seeds& seeds) {
    for (size_t i = 0; i < world.oldReports.size(); ++i) {
        OldReportSource source;
        if (!ReadOldReport(world.oldReports[i], source.Report))
            continue;
        source.HeaderValue = "head.txt";
        source.FooterValue = "sub.txt";
        const std::string dir = scratch / ("old" + std::to_string(i));
        if (!WriteOldReportFile(JoinPath(dir, "r.rpt"), source))
            continue;
        const std::string head = Contents(JoinPath(dir, "head.txt"));
        seeds["fuzz_old_report"].push_back(JoinFuzzParts(
            {Contents(JoinPath(dir, "r.rpt")), head, Contents(JoinPath(dir, "sub.txt"))}));
        seeds["fuzz_text_lines"].push_back(head);
    }
}

// The simulator's configuration of the demo, and times and port mappings as the command line
// takes them.
void AddOptionTexts(const DemoWorld& world, Seeds& seeds) {
    seeds["fuzz_sim_config"].push_back(Contents(world.simConfig));
    const TDateTime time = EncodeDateTime(2024, 3, 15, 10, 30, 5);
    for (const char* format :
         {"yyyy-mm-dd", "yyyy-mm-dd hh:nn", "yyyy-mm-dd hh:nn:ss", "dd.mm.yyyy hh:nn"})
        seeds["fuzz_cli_options"].push_back(FormatDateTime(format, time));
    seeds["fuzz_cli_options"].push_back("COM7=/dev/ttyUSB0");
}

// What a simulated device answers on an in-process line while the transport x opens it and
// reads a parameter, as the answers of line_answers.h (a length byte each; an empty answer
// where the line was found empty and nothing was due), after the input's head bytes.
std::string RecordedAnswers(T_Comport& x, FakeSerialPair& pair, const std::string& head,
                            const std::function<Bytes(const Bytes&)>& respond) {
    std::string recorded = head;
    FakeSerialPort* far = pair.b.get();
    pair.a->OnIdle = [&] {
        Bytes in;
        uint8_t buffer[256];
        for (int n; (n = far->Read(buffer, sizeof buffer, 0)) > 0;)
            in.insert(in.end(), buffer, buffer + n);
        const Bytes out = in.empty() ? Bytes() : respond(in);
        const size_t n = std::min<size_t>(out.size(), 255);
        far->Write(out.data(), n, 0);
        recorded += static_cast<char>(n);
        recorded.append(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(n));
    };
    std::string portText;
    if (x.OpenLine(portText) == 0) {
        Bytes answer;
        x.ReadParameter(0xF001, 0, -1, true, false, answer, 5, 5, true);
    }
    return recorded;
}

// The CAN adapter and the module behind the multiplexer as the simulator answers them.
void AddLineAnswers(Seeds& seeds) {
    const sim::SimConfig config = sim::ParseSimConfig(
        R"({"modules": [{"net": 5, "type": "07A1", "params": {"F001": "0A0B0C0D"}}]})");
    {
        sim::SimDevice device(config);
        sim::SimCanAdapter adapter(device);
        FakeSerialPair pair = MakeFakeSerialPair();
        TCANbusLink link;
        link.Timeout = 1;
        link.Repeats = 1;
        T_CanBus can(
            link, [&pair](int) { return std::move(pair.a); }, *pair.clock);
        seeds["fuzz_can_serial"].push_back(RecordedAnswers(can, pair, "\x03", [&](const Bytes& in) {
            return adapter.Feed(in.data(), in.size());
        }));
    }
    {
        sim::SimDevice device(config);
        sim::RequestFramer framer;
        FakeSerialPair pair = MakeFakeSerialPair();
        TWend15Link link;
        link.Timeout = 1;
        link.Repeats = 1;
        T_Wend15 wend(
            link, [&pair](int) { return std::move(pair.a); }, *pair.clock);
        // Channel 0, confirmed by a CTS that stays low: the number 0 read back.
        seeds["fuzz_wend15"].push_back(
            RecordedAnswers(wend, pair, std::string(9, '\0'), [&](const Bytes& in) {
                framer.Feed(in.data(), in.size());
                Bytes out;
                for (const Bytes& answer : device.AnswerStream(framer))
                    out.insert(out.end(), answer.begin(), answer.end());
                return out;
            }));
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
        return 2;
    }
    TempDir scratch;
    DemoWorld world;
    std::string error;
    const std::string settingsFile = scratch / "profile/Velorm.ini";
    if (!WriteDemoWorld(scratch / "world", settingsFile, world, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    Seeds seeds;
    AddWorldFiles(world, settingsFile, seeds);
    AddLinkKinds(scratch, seeds);
    AddPreparedReport(scratch, seeds);
    AddZipNameCodings(scratch, seeds);
    AddDeviceAnswers(seeds);
    AddTaskAreaAnswers(seeds);
    AddValueTexts(seeds);
    AddDirectories(world, seeds);
    AddOldReports(world, scratch, seeds);
    AddOptionTexts(world, seeds);
    AddLineAnswers(seeds);
    for (const auto& [target, list] : seeds) {
        const std::string dir = JoinPath(argv[1], target);
        fs::remove_all(dir);
        fs::create_directories(dir);
        for (size_t i = 0; i < list.size(); ++i) {
            if (!WriteFileAtomic(JoinPath(dir, "seed-" + std::to_string(i)), list[i]))
                return 1;
        }
    }
    return 0;
}
