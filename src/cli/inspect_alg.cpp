// velorm-cli inspect alg: the header, parameters and description of an algorithm descriptor.
#include "cli/inspect.h"
#include "cli/text_table.h"
#include "model/algorithms/algoritms.h"
#include "model/configdb/config_db.h"
#include "platform/codepage.h"

using nlohmann::json;

namespace {

// Indices 0 to 5 are named, and any larger kind is shown as "none", like 0. Example: 2 gives
// "daily".
const char* ArchiveKindName(unsigned kind) {
    static const char* const names[] = {"none",    "hourly",   "daily",
                                        "monthly", "interval", "half-hourly"};
    return kind <= 5 ? names[kind] : "none";
}

// Texts are converted from the system code page to UTF-8 so the JSON holds valid text. Numbers and
// types become upper-case hexadecimal strings, with the value type as two digits.
json ParamJson(const TAlgoritms& alg, int pos) {
    const TAlgParamDesc& p = alg.Param(pos);
    return {{"position", pos},
            {"internalNumber", HexText(p.InternalNumber)},
            {"name", SysToUtf8(p.Name)},
            {"shortName", SysToUtf8(p.ShortName)},
            {"valueType", HexText(p.ValueType, 2)},
            {"itemSize", p.ItemSize},
            {"itemCount", p.ItemCount},
            {"aFlag", p.AFlag},
            {"archiveKind", p.ArchiveKind},
            {"isReference", p.IsReference},
            {"formatBitsA", p.FormatBitsA},
            {"formatBitsB", p.FormatBitsB},
            {"isText", p.IsText},
            {"cKind", p.CKind},
            {"formatCode", HexText(alg.ParamFormatCode(pos))}};
}

}  // namespace

json InspectAlgFile(const InspectInput& in) {
    json doc = {{"kind", "alg"}, {"file", in.file}};
    auto stream = ReadInputFile(in.file, dfkAlgorithm);
    // An unreadable file yields a document with only kind, file, unreadable and one error.
    if (!stream) {
        doc["unreadable"] = true;
        doc["errors"] = {"cannot read " + in.file};
        return doc;
    }
    TAlgoritms alg("", true);
    // Load problems are collected in ErrorText instead of stopping here, and reported at the end
    // under errors.
    alg.LoadFromStream(stream.get(), in.file, true);
    doc["number"] = HexText(alg.Number());
    doc["name"] = SysToUtf8(alg.Name());
    doc["shortName"] = SysToUtf8(alg.ShortName());
    doc["paramCount"] = alg.ParamCount();
    doc["hasDescription"] = alg.HasDescription();
    doc["reserved1"] = alg.Reserved1();
    doc["reserved2"] = alg.Reserved2();
    doc["archiveKind"] = alg.ArchiveKind();
    doc["has32Values"] = alg.Has32Values();
    doc["description"] = SysToUtf8(alg.Description());
    // The array is built from the parameters actually loaded (Params().size()), while paramCount
    // is the header's own count. Both are reported, so a mismatch stays visible.
    doc["params"] = json::array();
    for (int i = 0; i < static_cast<int>(alg.Params().size()); ++i)
        doc["params"].push_back(ParamJson(alg, i));
    // errors is always present, even when empty, so readers of the JSON can test it the same way
    // for every file.
    doc["errors"] = json::array();
    if (!alg.ErrorText().empty())
        doc["errors"].push_back(SysToUtf8(alg.ErrorText()));
    return doc;
}

std::string RenderAlg(const json& doc) {
    // The title line gives the number, the quoted name and the short name in parentheses.
    std::string out = "Algorithm " + doc["number"].get<std::string>() + "  \"" +
                      doc["name"].get<std::string>() + "\"  (" +
                      doc["shortName"].get<std::string>() + ")\n";
    out += Field("file", doc["file"]);
    out += Field("parameters", std::to_string(doc["paramCount"].get<int>()));
    unsigned kind = doc["archiveKind"];
    out += Field("archive kind", std::to_string(kind) + " (" + ArchiveKindName(kind) + ")");
    out += Field("32 values", doc["has32Values"].get<bool>() ? "yes" : "no");
    if (!doc["description"].get<std::string>().empty())
        out += Field("description", doc["description"]);
    TextTable table({"#", "int.no", "name", "short", "type", "size", "count", "kind", "archive",
                     "format", "flags"});
    for (const auto& p : doc["params"]) {
        // flags gets "access " when aFlag is set, then the cKind number, prefixed with C unless it
        // is 0. Example: cKind 3 with aFlag gives "access C3"; cKind 0 gives "0".
        std::string flags;
        if (p["aFlag"].get<bool>())
            flags += "access ";
        if (p["cKind"].get<int>() != 0)
            flags += 'C';
        flags += std::to_string(p["cKind"].get<int>());
        // The kind column shows ref if the parameter is a reference, otherwise text if it is text,
        // otherwise value.
        std::string kindText = p["isReference"].get<bool>() ? "ref"
                               : p["isText"].get<bool>()    ? "text"
                                                            : "value";
        unsigned archive = p["archiveKind"];
        table.AddRow({std::to_string(p["position"].get<int>()), p["internalNumber"], p["name"],
                      p["shortName"], p["valueType"], std::to_string(p["itemSize"].get<int>()),
                      std::to_string(p["itemCount"].get<int>()), kindText,
                      archive ? ArchiveKindName(archive) : "", p["formatCode"], flags});
    }
    out += '\n';
    out += table.Render(2);
    // Load errors follow the table, one line each.
    for (const auto& e : doc["errors"])
        out += "error: " + e.get<std::string>() + "\n";
    return out;
}
