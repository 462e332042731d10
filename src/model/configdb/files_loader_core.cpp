// Base of the loaders: the version file, the size limits and the list of problems met.
#include "model/configdb/files_loader_core.h"

#include <utility>

#include "model/configdb/db_names.h"

// Besides dropping the entries, the running byte count goes back to zero, so WithinLimits counts
// the 512 MiB total afresh for the next load; the problems and the flag that the total was
// reported stay as they are.
void tKesh_BDZemra_FilesLoader_CORE::Clear() {
    tKesh_BDZemra_Files_CORE::Clear();
    bytesKept_ = 0;
}

std::string tKesh_BDZemra_FilesLoader_CORE::GetVersion() {
    // When no listed database file has the file-name part "version.txt", FindFile returns the name
    // unchanged and the loader's own GetStream lookup by file-name part decides.
    MemoryStream* s = GetStream(FindFile("version.txt"));
    std::string text;
    if (s)
        text.assign(s->Data().begin(), s->Data().end());
    // Clear runs after the text is copied out, so every entry is dropped, including any loaded
    // before this call.
    Clear();
    return text;
}

bool tKesh_BDZemra_FilesLoader_CORE::Reload() {
    // Only readability decides the result; files that fail to load show up only in Problems().
    if (!Readable())
        return false;
    std::vector<std::string> files;
    ListFiles(files);
    LoadFiles(files);
    return true;
}

bool tKesh_BDZemra_FilesLoader_CORE::LoadFiles(const std::vector<std::string>& names) {
    // Starting from no entries and a zero byte count makes a repeated load behave like the first.
    Clear();
    bool all = true;
    // The loop goes on after a failure, so one bad file does not keep the others out.
    for (const std::string& name : names)
        if (!LoadNamed(name))
            all = false;
    return all;
}

void tKesh_BDZemra_FilesLoader_CORE::ResolveNames(std::vector<std::string>& list) {
    // The listing is made on the first call only; try_emplace keeps the first file of each exact
    // file-name part in ListFiles order, so with "ALG/a.alg" listed before "OLD/ALG/a.alg" the
    // name "a.alg" resolves to "ALG/a.alg".
    if (!listed_) {
        std::vector<std::string> files;
        ListFiles(files);
        for (std::string& f : files)
            filesByName_.try_emplace(std::string(FileNamePart(f)), std::move(f));
        listed_ = true;
    }
    for (std::string& name : list) {
        auto it = filesByName_.find(std::string(FileNamePart(name)));
        if (it != filesByName_.end())
            name = it->second;
    }
}

std::string tKesh_BDZemra_FilesLoader_CORE::FindFile(const std::string& name) {
    // A single name goes through the same lookup as a list, and comes back unchanged when nothing
    // matches.
    std::vector<std::string> resolved{name};
    ResolveNames(resolved);
    return resolved.front();
}

DbEntryList tKesh_BDZemra_FilesLoader_CORE::TakeEntries() {
    // ReleaseEntries empties the base; the Clear that follows resets the byte count so this loader
    // can load again.
    DbEntryList taken = ReleaseEntries();
    Clear();
    return taken;
}

bool tKesh_BDZemra_FilesLoader_CORE::WithinLimits(const std::string& name, uint64_t size) {
    // The per-file cap is tested first, so an oversize file gets its own message and never counts
    // toward the total.
    if (size > kMaxDbEntryBytes) {
        SkipTooLarge(name);
        return false;
    }
    // For example, with 500 MiB kept, a 13 MiB file gives 513 MiB, which is over 512 MiB and is
    // refused; the message is recorded once per loader, since Clear does not reset the flag.
    if (bytesKept_ + size > kMaxDbTotalBytes) {
        if (!totalLimitReported_)
            AddProblem("БД-Zemra больше 512 МБ: файл \"" + name + "\" и следующие не загружены");
        totalLimitReported_ = true;
        return false;
    }
    return true;
}

MemoryStream* tKesh_BDZemra_FilesLoader_CORE::Keep(const std::string& name,
                                                   std::vector<uint8_t> bytes) {
    // A name already cached returns its stream without adding bytes, so each entry is counted
    // once.
    if (MemoryStream* existing = EntryNamed(name))
        return existing;
    // The count uses the bytes actually taken, not a size announced beforehand.
    bytesKept_ += bytes.size();
    return AddEntry({name, std::make_unique<MemoryStream>(std::move(bytes))});
}

void tKesh_BDZemra_FilesLoader_CORE::SkipFile(const std::string& name, const std::string& reason) {
    // The reason is placed between the quoted name and the closing word of the message.
    AddProblem("Файл \"" + name + "\" " + reason + ", пропущен");
}

void tKesh_BDZemra_FilesLoader_CORE::SkipTooLarge(const std::string& name) {
    SkipFile(name, "больше 16 МБ");
}

void tKesh_BDZemra_FilesLoader_CORE::AddProblem(std::string text) {
    problems_.push_back(std::move(text));
}
