// Listing the module descriptions of the configuration database that can make reports.
#include "screens/link/module_types.h"

#include "model/binary/le_fields.h"
#include "model/configdb/config_db.h"
#include "model/modules/modul.h"
#include "platform/codepage.h"
#include "platform/files.h"

std::vector<std::string> ListModuleTypes(const std::string& dbPath, TSpisAlg* library) {
    std::vector<std::string> types;
    for (const std::string& entry : ConfigDb().ListKind(dfkModule)) {
        // The name is upper-cased so the extension and prefix checks ignore letter case.
        const std::string name = UpperCase(ExtractFileName(entry));
        if (ExtractFileExt(name) != ".MOD" ||
            !(name.starts_with("07") || name.starts_with("0B") || name.starts_with("09")))
            continue;
        // Only the header is read first; an entry whose header cannot be read is skipped without a
        // full load.
        const auto header = TModul::ReadHeader(entry);
        if (!header)
            continue;
        const std::string moduleName = SysToUtf8(header->ModuleName);
        // The name is converted to UTF-8 before searching, so the UTF-8 literal can match.
        if (moduleName.find("известн") != std::string::npos)
            continue;
        TModul module(library);
        // The description is loaded from the MOD and ALG folders of dbPath, and is listed only
        // when the load succeeds and HasArchiveKind(-1) holds.
        if (module.Load(header->ModuleNumber, JoinPath(dbPath, "MOD"), JoinPath(dbPath, "ALG")) &&
            module.HasArchiveKind(-1))
            types.push_back(Hex4(header->ModuleNumber) + " / " + moduleName);
    }
    return types;
}

// The hex text may match anywhere in an entry, including its name, and the first entry that
// contains it wins.
std::string ModuleTypeText(const std::vector<std::string>& types, int type) {
    const std::string hex = Hex4(static_cast<uint16_t>(type));
    for (const std::string& text : types)
        if (text.find(hex) != std::string::npos)
            return text;
    return "";
}
