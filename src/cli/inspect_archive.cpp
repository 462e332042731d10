// velorm-cli inspect archive: headers, blocks and records of a flash-disk archive file.
#include "cli/inspect_archive.h"

#include <cmath>
#include <cstdio>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

#include "cli/command.h"
#include "cli/exit_codes.h"
#include "cli/inspect.h"
#include "cli/text_table.h"
#include "cli/time_option.h"

#include "model/flash/archive_kinds.h"
#include "model/flash/archive_time.h"
#include "model/flash/archive_value.h"
#include "model/flash/check_archive.h"
#include "model/flash/list_archive_blocks.h"
#include "model/flash/list_archive_dir.h"
#include "model/flash/read_archive.h"
#include "output/table/value_text.h"
#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/format_settings.h"

namespace {
// Day-first layout for times in the text output, used for both the header's file time and each
// record's time.
constexpr const char* kTimeFormat = "dd.mm.yyyy hh:nn:ss";
// ISO 8601 local time, the separators quoted so that no locale changes them.
constexpr const char* kJsonTimeFormat = "yyyy'-'mm'-'dd'T'hh':'nn':'ss";

// Filled by the option callbacks registered in AddInspectArchiveCommand and read once by
// RunInspectArchive. block stays empty without --block, and from and to stay 0 unless --from or
// --to is given; they are passed to ReadArchiveFile as they are.
struct Options {
    std::string file;
    std::optional<uint16_t> block;
    TDateTime from = 0, to = 0;
    bool json = false;
};

// A block identifier: up to four hexadecimal digits, "0x" allowed in front.
std::optional<uint16_t> ParseBlockId(std::string id) {
    // rfind with position 0 is a starts-with test. Only one prefix is removed, so "0x0x12" keeps
    // an x and fails the digit check below.
    if (id.rfind("0x", 0) == 0 || id.rfind("0X", 0) == 0)
        id.erase(0, 2);
    // Empty text (a bare "0x" included), more than four digits or any non-hex character is
    // refused, and at most four digits keep the value within uint16_t. For example, "0x0101"
    // becomes "0101" and then 257, while "12345" is refused.
    if (id.empty() || id.size() > 4 ||
        id.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        return std::nullopt;
    // The checks above leave one to four hex digits, so stoul has a number to read and its result
    // fits the cast.
    return static_cast<uint16_t>(std::stoul(id, nullptr, 16));
}

// Gives "" when the header check reported an error, so a CRC verdict is only computed for files
// whose header passed. ArchiveFileIntact reads the file by name again.
std::string CrcState(const std::string& file, const ArchiveFileInfo& info) {
    if (!info.Error.empty())
        return "";
    return ArchiveFileIntact(file) ? "intact" : "damaged";
}

// A listed block's text as JSON: numbers as numbers, the block time in ISO 8601, the rest
// (and what cannot be read as such) as text.
nlohmann::json BlockField(size_t field, const std::string& text) {
    // field is the position within a listed block row, as BlocksJson passes it, and the four
    // numeric columns are read with the current decimal separator. Whole values become integers
    // except the step, which stays floating: "12" as depth gives 12, but "60" as step gives 60.0.
    if (field == brDepth || field == brStep || field == brExtra || field == brRecordCount) {
        const std::optional<double> number =
            ParseValueText(text, CurrentFormatSettings().DecimalSeparator);
        if (number && field != brStep && *number == std::trunc(*number))
            return static_cast<long long>(*number);
        if (number)
            return *number;
    }
    // A time the CLI time parser cannot read falls through to the text branch below.
    if (field == brTime) {
        const std::optional<TDateTime> time = ParseCliTime(text);
        if (time)
            return FormatArchiveTime(kJsonTimeFormat, *time);
    }
    // Listing texts are in the system code page, so they are converted to UTF-8 for the JSON
    // document.
    return SysToUtf8(text);
}

// rows is flat, each block taking kBlockRowTexts consecutive texts. keys must stay in the order of
// the br* indices, since BlockField chooses a conversion by that index.
nlohmann::json BlocksJson(const std::vector<std::string>& rows) {
    static const char* keys[kBlockRowTexts] = {"id",        "depth", "name",  "shortName",
                                               "blockTime", "step",  "extra", "recordCount"};
    nlohmann::json blocks = nlohmann::json::array();
    // A trailing incomplete row is dropped: with kBlockRowTexts texts per block,
    // 2*kBlockRowTexts+1 texts give two blocks and the last text is ignored.
    for (size_t r = 0; r + kBlockRowTexts <= rows.size(); r += kBlockRowTexts) {
        nlohmann::json b;
        for (size_t i = 0; i < kBlockRowTexts; ++i)
            b[keys[i]] = BlockField(i, rows[r + i]);
        blocks.push_back(b);
    }
    return blocks;
}

// A value equal to the NoValue marker prints as the word rather than as the marker's number.
std::string ValueText(double v) {
    if (v == NoValue)
        return "NoValue";
    char buf[32];
    // %.7g keeps seven significant digits, so 1234.5678 prints as 1234.568 and 0.00001 as 1e-05.
    std::snprintf(buf, sizeof buf, "%.7g", v);
    return buf;
}

// Writes either the JSON document or the text report and returns the exit code. JSON always
// carries every header field, while text shows the header and block table only for a file whose
// kind is an archive kind and whose check gave no error.
int Print(const Options& o, const ArchiveFileInfo& info, const std::vector<std::string>& rows,
          const std::optional<ArchiveReading>& reading, const std::string& readError) {
    const std::string error = SysToUtf8(info.Error);
    if (o.json) {
        nlohmann::json j;
        j["file"] = o.file;
        j["kind"] = info.Kind;
        // ArchiveKindAt is only called for a known kind, so an unknown kind gets an empty
        // extension.
        j["extension"] = IsArchiveKind(info.Kind) ? ArchiveKindAt(info.Kind).Extension : "";
        j["error"] = error;
        j["moduleWord"] = info.ModuleWord;
        j["moduleNumber"] = info.ModuleNumber;
        j["seriesId"] = info.SeriesId;
        j["fileTime"] = FormatArchiveTime(kJsonTimeFormat, info.FileTime);
        j["blockCount"] = info.BlockCount;
        j["bcd"] = info.Bcd;
        j["crc"] = CrcState(o.file, info);
        j["blocks"] = BlocksJson(rows);
        // A reading exists only when RunInspectArchive had a --block id, so o.block holds a value
        // whenever this branch runs.
        if (reading) {
            nlohmann::json records = nlohmann::json::array();
            for (size_t i = 0; i < reading->Count(); ++i) {
                // noValue is given beside the raw value because in JSON the marker is an ordinary
                // number.
                records.push_back({{"time", FormatArchiveTime(kJsonTimeFormat, reading->Times[i])},
                                   {"value", reading->Values[i]},
                                   {"noValue", reading->Values[i] == NoValue},
                                   {"status", reading->Statuses[i]}});
            }
            j["block"] = *o.block;
            j["stepMinutes"] = reading->StepMinutes;
            j["records"] = records;
        }
        // The key is present only when reading failed or the block was absent.
        if (!readError.empty())
            j["readError"] = readError;
        std::cout << JsonText(j);
    } else {
        std::printf("file:          %s\n", o.file.c_str());
        // The kind test comes first, so an unknown kind gets this fixed message whatever
        // info.Error holds.
        if (!IsArchiveKind(info.Kind)) {
            std::printf("error:         not an archive file name\n");
        } else if (!error.empty()) {
            std::printf("error:         %s\n", error.c_str());
        } else {
            std::printf("kind:          %d (%s)\n", info.Kind, ArchiveKindAt(info.Kind).Extension);
            std::printf("module word:   %04X\nmodule number: %04X\nseries:        %08X\n",
                        info.ModuleWord, info.ModuleNumber, info.SeriesId);
            std::printf(
                "file time:     %s\nblock count:   %d\ntimes:         %s\ncrc:          "
                " %s\n",
                FormatArchiveTime(kTimeFormat, info.FileTime).c_str(), info.BlockCount,
                info.Bcd ? "BCD" : "double", CrcState(o.file, info).c_str());
            TextTable blocks(
                {"id", "depth", "name", "short", "block time", "step", "extra", "records"});
            // Identifiers and names come in the system code page and are converted, while the
            // numeric and time columns are used as listed.
            for (size_t r = 0; r + kBlockRowTexts <= rows.size(); r += kBlockRowTexts)
                blocks.AddRow({SysToUtf8(rows[r + brId]), rows[r + brDepth],
                               SysToUtf8(rows[r + brName]), SysToUtf8(rows[r + brShortName]),
                               rows[r + brTime], rows[r + brStep], rows[r + brExtra],
                               rows[r + brRecordCount]});
            std::printf("\n%s", blocks.Render(0).c_str());
        }
        // Records are printed whichever header branch above ran. Each shows the time, the value
        // right-aligned in 14 columns and the status as four hex digits.
        if (reading) {
            std::printf("\nblock %04X: %zu records, step %d min\n", *o.block, reading->Count(),
                        reading->StepMinutes);
            for (size_t i = 0; i < reading->Count(); ++i)
                std::printf("%s  %14s  %04X\n",
                            FormatArchiveTime(kTimeFormat, reading->Times[i]).c_str(),
                            ValueText(reading->Values[i]).c_str(), reading->Statuses[i]);
        }
        // The read error appears here as well as on standard error, where RunInspectArchive writes
        // it.
        if (!readError.empty())
            std::printf("read error:    %s\n", readError.c_str());
    }
    // A valid header with a failed or absent block still gives kExitBadInput, for example --block
    // 0999 on a file without that block.
    return info.Valid() && readError.empty() ? kExitSuccess : kExitBadInput;
}

// A missing file is reported before any parsing. Blocks are listed and records read only for a
// header that passes the check, but Print still runs for an invalid one so that its error is
// shown.
int RunInspectArchive(const Options& o) {
    if (!FileExists(o.file)) {
        std::fprintf(stderr, "velorm-cli inspect archive: %s does not exist\n", o.file.c_str());
        return kExitBadInput;
    }
    ArchiveFileInfo info = CheckArchiveFile(o.file);
    std::vector<std::string> rows;
    std::optional<ArchiveReading> reading;
    std::string readError;
    if (info.Valid()) {
        ListArchiveBlocks(o.file, rows, false);
        if (o.block) {
            try {
                // Only ArchiveReadError is caught here; other exceptions leave this function.
                reading = ReadArchiveFile(o.file, *o.block, info.Kind, o.from, o.to);
                // A zero step is taken as the block not being in the file. reading stays set, so
                // Print still writes its block line next to the read error.
                if (reading->StepMinutes == 0)
                    readError = "no block " + HexText(*o.block) + " in the file";
            } catch (const ArchiveReadError& e) {
                readError = e.what();
            }
        }
    }
    if (!readError.empty())
        std::fprintf(stderr, "velorm-cli inspect archive: %s\n", readError.c_str());
    return Print(o, info, rows, reading, readError);
}

}  // namespace

// o is shared by the option callbacks and the run callback, so the options outlive this function
// and are complete when RunInspectArchive runs.
void AddInspectArchiveCommand(CLI::App& inspect) {
    auto o = std::make_shared<Options>();
    CLI::App& command = AddCommand(
        inspect, "archive",
        {"Shows a flash-disk archive file: its header, blocks and, with --block, records.",
         "With --block the records of that block are listed, those from --from to --to when\n"
         "given (TIME as \"YYYY-MM-DD HH:MM\", a date alone meaning 00:00). Exit code 65 when the\n"
         "file cannot be read or has no such block.",
         "velorm-cli inspect archive /tmp/demo/Flash/ARC_0001C.HNS --block 0101 --from 2024-03-14"},
        [o] { return RunInspectArchive(*o); });
    command.add_option("FILE", o->file, "the archive file")->required();
    CLI::Option* block =
        command
            .add_option_function<std::string>(
                "--block", [o](const std::string& id) { o->block = ParseBlockId(id); },
                "block whose records to show (hexadecimal)")
            ->type_name("ID")
            ->check(CLI::Validator(
                [](std::string& id) -> std::string {
                    // The check rejects a bad id as a usage error before the option function
                    // stores it, so a given --block never leaves o->block empty.
                    return ParseBlockId(id) ? "" : "\"" + id + "\" is not a hexadecimal block id";
                },
                ""));
    // needs(block) makes --from or --to without --block a usage error.
    AddTimeOption(command, "--from", o->from, "first record time of the period")->needs(block);
    AddTimeOption(command, "--to", o->to, "last record time of the period")->needs(block);
    command.add_flag("--json", o->json, "write a JSON document instead of text");
}
