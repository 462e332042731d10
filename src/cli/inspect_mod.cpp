// velorm-cli inspect mod: the header and algorithm table of a module description.
#include "cli/inspect.h"
#include "cli/text_table.h"
#include "model/algorithms/spis_alg.h"
#include "model/configdb/config_db.h"
#include "model/modules/mod_file.h"
#include "platform/codepage.h"

using nlohmann::json;

json InspectModFile(const InspectInput& in) {
    json doc = {{"kind", "mod"}, {"file", in.file}};
    // An already open database, such as one RunInspect opened for --db, is reused. Failing to open
    // one is not fatal and only leaves algorithm names out.
    bool dbOpen = ConfigDb().DbOpened() || OpenDbFor(in);
    auto stream = ReadInputFile(in.file, dfkModule);
    // RunInspect reports this document's first error on standard error and exits with
    // kExitBadInput.
    if (!stream) {
        doc["unreadable"] = true;
        doc["errors"] = {"cannot read " + in.file};
        return doc;
    }
    ModFile mod;
    // A false result still leaves the header fields read so far, which are written out with a
    // structure error added below.
    bool complete = ReadModFile(*stream, mod);
    const ModHeader& h = mod.Header;
    doc["moduleNumber"] = HexText(h.ModuleNumber);
    doc["moduleName"] = SysToUtf8(h.ModuleName);
    doc["areaBase"] = HexText(h.AreaBase);
    // RenderMod labels the three limits as the task, value and descriptor areas, in bytes.
    doc["areaLimits"] = {h.AreaLimit[0], h.AreaLimit[1], h.AreaLimit[2]};
    doc["bankStarts"] = json::array();
    // Each start in the second area-table row is written as five hex digits.
    for (uint32_t start : h.AreaTable[1])
        doc["bankStarts"].push_back(HexText(start, 5));
    doc["algCount"] = h.AlgCount;
    doc["errors"] = json::array();
    if (!complete)
        doc["errors"].push_back("Нарушена структура файла \"" + in.file + "\"");

    // The library is loaded only with the algorithm numbers this module uses. A load failure is
    // recorded as an error and the table is still listed, with entries that could not be found
    // marked missing.
    TSpisAlg library;
    if (dbOpen) {
        std::vector<uint16_t> numbers;
        for (const auto& e : mod.Entries)
            numbers.push_back(e.AlgNumber);
        std::vector<bool> flags;
        if (!library.Load(ConfigDb().DbPath(), numbers, flags, true))
            doc["errors"].push_back(SysToUtf8(library.ErrorText()));
    }
    doc["algorithms"] = json::array();
    for (const auto& e : mod.Entries) {
        json a = {{"number", HexText(e.AlgNumber)}, {"internal", HexText(e.AlgInternal)}};
        if (const TAlgoritms* alg = library.FindByNumber(e.AlgNumber)) {
            a["name"] = SysToUtf8(alg->Name());
            a["archiveKind"] = alg->ArchiveKind();
            a["has32Values"] = alg->Has32Values();
        } else {
            // missing is true when the database is open but lacks the algorithm, and false when
            // there was no database to look in; RenderMod shows the two differently.
            a["missing"] = dbOpen;
        }
        doc["algorithms"].push_back(a);
    }
    doc["databaseOpen"] = dbOpen;
    return doc;
}

// Reads the header keys without checks, so it expects a document that was not marked unreadable.
std::string RenderMod(const json& doc) {
    std::string out = "Module " + doc["moduleNumber"].get<std::string>() + "  \"" +
                      doc["moduleName"].get<std::string>() + "\"\n";
    out += Field("file", doc["file"]);
    out += Field("area base", doc["areaBase"]);
    const auto& limits = doc["areaLimits"];
    out += Field("area limits", "tasks " + std::to_string(limits[0].get<int>()) + ", values " +
                                    std::to_string(limits[1].get<int>()) + ", descriptors " +
                                    std::to_string(limits[2].get<int>()) + " bytes");
    std::string banks;
    for (const auto& b : doc["bankStarts"]) {
        banks += banks.empty() ? "" : " ";
        banks += b.get<std::string>();
    }
    out += Field("bank starts", banks);
    out += Field("algorithms", std::to_string(doc["algCount"].get<int>()));
    TextTable table({"number", "internal", "name", "archive", "32 values"});
    for (const auto& a : doc["algorithms"]) {
        std::string name = a.contains("name")         ? a["name"].get<std::string>()
                           : a["missing"].get<bool>() ? "(missing from the database)"
                                                      : "(no database)";
        // Archive kind 0 is shown as a blank cell.
        std::string archive = a.contains("archiveKind") && a["archiveKind"].get<int>() != 0
                                  ? std::to_string(a["archiveKind"].get<int>())
                                  : "";
        std::string full = a.contains("has32Values") && a["has32Values"].get<bool>() ? "yes" : "";
        table.AddRow({a["number"], a["internal"], name, archive, full});
    }
    out += '\n';
    out += table.Render(2);
    for (const auto& e : doc["errors"])
        out += "error: " + e.get<std::string>() + "\n";
    return out;
}
