// The configuration database object's helpers for the rest of the program, and its instance.
#include "model/configdb/config_db.h"

#include <unordered_set>

#include "platform/files.h"

namespace {

// Level 0 is the file's own folder, so up to six folders are tried.
constexpr int kMaxParentLevels = 5;

// A name that may be a database file: no extension, or a base name of four hex digits.
bool LooksLikeDbFileName(const std::string& name) {
    // For example "ABCD.DAT" and "0101" qualify, while "notes.txt" does not.
    return ExtractFileExt(name).empty() || IsFourHexDigits(ExtractBaseName(name));
}

bool IsAbsolute(const std::string& name) {
    // Counts as absolute when the name starts with a slash or backslash, or has a drive colon such
    // as "C:".
    return (!name.empty() && (name[0] == '/' || name[0] == '\\')) ||
           (name.size() > 1 && name[1] == ':');
}

bool Contains(const std::string& text, const std::string& part) {
    // An empty part never matches, so an empty dbPath_ does not make every name look like it lies
    // inside the database.
    return !part.empty() && text.find(part) != std::string::npos;
}

// The pointer exists from the first call; the object itself is created by ConfigDb and can be
// dropped by DestroyConfigDb.
std::unique_ptr<tKesh_BDZemra_forBDD7>& Instance() {
    static std::unique_ptr<tKesh_BDZemra_forBDD7> instance;
    return instance;
}

}  // namespace

bool tKesh_BDZemra_forBDD7::OpenPath(const std::string& path) {
    std::string ext = ExtractFileExt(path);
    // ".zip" is matched ignoring letter case. A name with no extension prefers a neighbouring
    // "name.zip"; anything else, including a ".zip" path that does not exist, is opened as a
    // directory.
    if (SameText(ext, ".zip") && FileExists(path))
        return Open(kZipArchive, path);
    if (ext.empty() && FileExists(path + ".zip"))
        return Open(kZipArchive, path + ".zip");
    return Open(kDirectory, path);
}

bool tKesh_BDZemra_forBDD7::OpenFromFile(const std::string& fileName) {
    if (!LooksLikeDbFileName(fileName))
        return false;
    std::string dir = ExcludeTrailingPathDelimiter(ExtractFilePath(fileName));
    // Walks upward from the file's folder, so for /a/b/c/0101 it tries /a/b/c, /a/b, /a and so on.
    // It stops at the root, where the parent equals the folder.
    for (int level = 0; level <= kMaxParentLevels && !dir.empty(); ++level) {
        if (OpenPath(dir))
            return true;
        std::string parent = ExcludeTrailingPathDelimiter(ExtractFilePath(dir));
        if (parent == dir)
            break;
        dir = parent;
    }
    return false;
}

bool tKesh_BDZemra_forBDD7::IsDbFileName(const std::string& name) const {
    if (ExtractFileExt(name).empty())
        return true;
    if (!IsFourHexDigits(ExtractBaseName(name)))
        return false;
    // Four-hex-digit names count only when relative, or when they contain the database path.
    return !IsAbsolute(name) || Contains(name, dbPath_);
}

bool tKesh_BDZemra_forBDD7::IsWritable(const std::string& name) const {
    bool insideDb = Contains(name, requestedPath_) || Contains(name, dbPath_);
    // A name is refused only when it is a database file name under the requested or detected path,
    // and the database is a zip archive or is not open.
    return !(IsDbFileName(name) && insideDb && (dbKind_ == kZipArchive || !dbOpened_));
}

std::string tKesh_BDZemra_forBDD7::ResolveName(const std::string& name, int kind) {
    return ExtractFileExt(name).empty() ? name + DbKindExtension(kind) : name;
}

// Gives the stored name of the matching cached entry, else the name unchanged.
std::string tKesh_BDZemra_forBDD7::FindEntry(const std::string& name) const {
    const DbEntry* entry = EntryWithFileName(name);
    return entry ? entry->name : name;
}

std::vector<std::string> tKesh_BDZemra_forBDD7::ListKind(int kind) {
    std::vector<std::string> names;
    std::string ext = DbKindExtension(kind);
    // A kind without an extension gives an empty list without loading; otherwise the whole
    // database is loaded first. Extensions are compared with letter case.
    if (ext.empty() || !EnsureLoaded())
        return names;
    for (const DbEntry& e : Entries())
        if (ExtractFileExt(e.name) == ext)
            names.push_back(e.name);
    return names;
}

std::unique_ptr<MemoryStream> tKesh_BDZemra_forBDD7::OpenFileStream(const std::string& path) {
    // Reads straight from disk, independent of the open database.
    if (!FileExists(path))
        return nullptr;
    auto bytes = ReadWholeFile(path);
    if (!bytes)
        return nullptr;
    return std::make_unique<MemoryStream>(std::move(*bytes));
}

bool tKesh_BDZemra_forBDD7::HasFile(const std::string& name) {
    // GetStream may search the database and cache the file it finds.
    return dbOpened_ && GetStream(name) != nullptr;
}

void tKesh_BDZemra_forBDD7::MissingNames(const std::vector<std::string>& names,
                                         std::vector<std::string>& missing) {
    // Names are compared by upper-cased file-name part, and only entries of a known database kind
    // count. If the load fails, every name is reported missing. Missing names are appended to the
    // list; it is never cleared.
    std::unordered_set<std::string> held;
    if (EnsureLoaded())
        for (const DbEntry& e : Entries())
            if (DatabaseFileKind(e.name) >= 0)
                held.insert(UpperCase(FileNamePart(e.name)));
    for (const std::string& name : names)
        if (!held.count(UpperCase(FileNamePart(name))))
            missing.push_back(name);
}

size_t tKesh_BDZemra_forBDD7::EntryCount() const {
    return Entries().size();
}

std::string tKesh_BDZemra_forBDD7::BaseName(const std::string& path) {
    return ExtractBaseName(path);
}

bool tKesh_BDZemra_forBDD7::EnsureLoaded() {
    // A full load happens at most once per Open, because Reload sets dbLoaded_.
    return dbLoaded_ || Reload();
}

tKesh_BDZemra_forBDD7& ConfigDb() {
    auto& instance = Instance();
    // Created on first use; after DestroyConfigDb the next call makes a fresh object.
    if (!instance)
        instance = std::make_unique<tKesh_BDZemra_forBDD7>();
    return *instance;
}

bool ConfigDbExists() {
    return Instance() != nullptr;
}

void DestroyConfigDb() {
    Instance().reset();
}
