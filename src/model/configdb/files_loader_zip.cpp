// Loader of a configuration database kept as one zip archive.
#include "model/configdb/files_loader_zip.h"

#include <set>

#include "model/configdb/db_names.h"
#include "platform/files.h"

bool tKesh_BDZemra_FilesLoader_VintZip::Detect() {
    detected_ = false;
    fileCount_ = 0;
    // Sets collect the distinct upper-cased directory names and extensions of the whole archive.
    std::set<std::string> directories;
    std::set<std::string> extensions;
    for (const ZipEntry& e : zip_.Entries()) {
        // For "db/Alg/a.alg" the separators at positions 2 and 6 give the prefixes "db" and
        // "db/Alg", whose last components enter as "DB" and "ALG".
        std::string_view name = e.name;
        // Every directory above an entry counts, whether the archive lists it or not.
        for (size_t i = 0; i < name.size(); ++i)
            if (name[i] == '/' || name[i] == '\\')
                directories.insert(UpperCase(LastComponent(name.substr(0, i))));
        // Only file entries give extensions, so a directory entry named like a file does not
        // count.
        if (!e.isDirectory)
            extensions.insert(ExtractFileExt(e.name));
    }
    // Each kind needs both its directory and its extension somewhere in the archive; the files
    // need not lie in those directories.
    for (int kind = 0; kind < kDbFileKindCount; ++kind)
        if (!directories.count(DbKindDirectory(kind)) || !extensions.count(DbKindExtension(kind)))
            return false;
    std::vector<std::string> files;
    ListFiles(files);
    fileCount_ = files.size();
    detected_ = true;
    return true;
}

void tKesh_BDZemra_FilesLoader_VintZip::SetPath(const std::string& path) {
    path_ = path;
    // Both indexes are emptied before the open, so a failed open leaves nothing from an earlier
    // archive.
    fileIndex_.clear();
    fileNameIndex_.clear();
    if (zip_.Open(path)) {
        const std::vector<ZipEntry>& entries = zip_.Entries();
        for (size_t i = 0; i < entries.size(); ++i) {
            if (entries[i].isDirectory)
                continue;
            // try_emplace keeps the first entry among equal names.
            fileIndex_.try_emplace(entries[i].name, i);
            const auto [at, added] =
                fileNameIndex_.try_emplace(UpperCase(FileNamePart(entries[i].name)), i);
            // The entry is replaced only when strictly shallower: if "X/ALG/a.alg" comes before
            // "ALG/a.alg", the second takes the key, while of two at equal depth the first in
            // archive order stays.
            if (!added && PathDepth(entries[i].name) < PathDepth(entries[at->second].name))
                at->second = i;
        }
    }
    // A partly read directory still leaves its entries usable; the message gives how many were
    // read.
    if (!zip_.IsOpen())
        AddProblem("Повреждён .zip файл BD-Zemra");
    else if (!zip_.DirectoryComplete())
        AddProblem("Оглавление .zip файла BD-Zemra повреждено, прочитано записей: " +
                   std::to_string(zip_.Entries().size()));
}

bool tKesh_BDZemra_FilesLoader_VintZip::Readable() const {
    return zip_.IsOpen();
}

MemoryStream* tKesh_BDZemra_FilesLoader_VintZip::LoadNamed(const std::string& relativeName) {
    // Exact names only, as ListFiles and ResolveNames give names as the archive stores them.
    std::optional<size_t> index = FileEntryNamed(relativeName);
    return index ? Extract(*index) : nullptr;
}

MemoryStream* tKesh_BDZemra_FilesLoader_VintZip::GetStream(const std::string& name) {
    std::optional<size_t> index = FileEntryNamed(name);
    // The case-blind file-name lookup is the fallback when no entry has exactly this name.
    if (!index)
        index = FileEntryLike(name);
    if (!index)
        return nullptr;
    // The cache is keyed by the archive name, so an exact lookup and a fallback lookup of one
    // entry share a stream.
    if (MemoryStream* cached = EntryNamed(zip_.Entries()[*index].name))
        return cached;
    return Extract(*index);
}

void tKesh_BDZemra_FilesLoader_VintZip::ListFiles(std::vector<std::string>& list) {
    list.clear();
    // Directory entries are skipped; names are as the reader converted them to UTF-8.
    for (const ZipEntry& e : zip_.Entries())
        if (!e.isDirectory && DatabaseFileKind(e.name) >= 0)
            list.push_back(e.name);
}

std::optional<size_t> tKesh_BDZemra_FilesLoader_VintZip::FileEntryNamed(
    const std::string& name) const {
    auto it = fileIndex_.find(name);
    if (it == fileIndex_.end())
        return std::nullopt;
    return it->second;
}

std::optional<size_t> tKesh_BDZemra_FilesLoader_VintZip::FileEntryLike(
    const std::string& name) const {
    auto it = fileNameIndex_.find(UpperCase(FileNamePart(name)));
    if (it == fileNameIndex_.end())
        return std::nullopt;
    return it->second;
}

MemoryStream* tKesh_BDZemra_FilesLoader_VintZip::Extract(size_t index) {
    const ZipEntry& e = zip_.Entries()[index];
    // The announced size is checked against both limits before anything is inflated; the reader
    // checks the real inflated size against the same per-file cap.
    if (!WithinLimits(e.name, e.size))
        return nullptr;
    std::vector<uint8_t> bytes;
    // Each refusal gets its own problem text; Broken leaves the switch for the message after it,
    // which also covers any other value.
    switch (zip_.Extract(index, kMaxDbEntryBytes, bytes)) {
        case ZipExtractResult::Ok:
            // Keep counts the inflated bytes toward the total.
            return Keep(e.name, std::move(bytes));
        case ZipExtractResult::TooLarge:
            SkipTooLarge(e.name);
            return nullptr;
        case ZipExtractResult::Encrypted:
            SkipFile(e.name, "зашифрован в архиве");
            return nullptr;
        case ZipExtractResult::Unsupported:
            SkipFile(e.name, "сжат неизвестным способом");
            return nullptr;
        case ZipExtractResult::Broken:
            break;
    }
    SkipFile(e.name, "повреждён в архиве");
    return nullptr;
}
