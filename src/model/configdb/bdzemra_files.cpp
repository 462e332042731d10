// The database object: opening a directory or zip archive, loading and caching its files.
#include "model/configdb/bdzemra_files.h"

#include <algorithm>
#include <fstream>
#include <optional>

#include "model/configdb/files_loader_fs.h"
#include "model/configdb/files_loader_zip.h"
#include "platform/files.h"

namespace {

// Only the first two bytes are checked against the 'P','K' that zip archives start with. A shorter
// or unreadable file gives false.
bool StartsWithPK(const std::string& path) {
    std::ifstream in(Utf8Path(path), std::ios::binary);
    char sig[2] = {};
    return in.read(sig, 2) && sig[0] == 'P' && sig[1] == 'K';
}

}  // namespace

bool tKesh_BDZemra_Files::Open(int kind, const std::string& path, std::string* error) {
    if (kind != kZipArchive && kind != kDirectory)
        return false;
    // A fully loaded database that is opened again at the same place keeps its contents, so
    // confirming the database in use does not load it once more.
    struct Loaded {
        DbEntryList entries;
        size_t fileCount;
        std::vector<std::string> problems;
    };
    std::optional<Loaded> kept;
    // Kind and path are saved before the reset because dbPath_ may gain ".zip" or be moved by
    // Detect below.
    const std::string loadedPath = dbPath_;
    const int loadedKind = dbKind_;
    // Only fully loaded contents are kept. They are moved out before Clear, which would otherwise
    // destroy them.
    if (dbOpened_ && dbLoaded_)
        kept = Loaded{ReleaseEntries(), dbFileCount_, std::move(loadProblems_)};
    Clear();
    // The file-lookup loader is dropped so that the next GetStream lists the new place.
    lookup_.reset();
    version_.clear();
    error_.clear();
    loadProblems_.clear();
    dbFileCount_ = 0;
    dbOpened_ = false;
    dbKind_ = kind;
    dbPath_ = requestedPath_ = path;
    if (kind == kZipArchive) {
        // A path without an extension gets ".zip", so "D:/x/BD-Zemra" is opened as
        // "D:/x/BD-Zemra.zip". A path with any extension stays as given.
        if (ExtractFileExt(dbPath_).empty())
            dbPath_ += ".zip";
        // An existing file without the zip signature fails with error_ left empty.
        if (FileExists(dbPath_))
            dbOpened_ = StartsWithPK(dbPath_);
        else
            error_ = "Не найден .zip файл BD-Zemra";
    } else {
        dbOpened_ = DirectoryExists(dbPath_);
        if (!dbOpened_)
            error_ = "Не найден каталог BD-Zemra";
    }
    // Detect may replace dbPath_ with the detected root, so the check below compares detected
    // roots.
    if (dbOpened_)
        Detect();
    // Kept contents come back only for the same kind and root; otherwise they are dropped with
    // kept.
    if (kept && dbOpened_ && dbKind_ == loadedKind && dbPath_ == loadedPath) {
        SetEntries(std::move(kept->entries));
        dbFileCount_ = kept->fileCount;
        loadProblems_ = std::move(kept->problems);
        dbLoaded_ = true;
    }
    if (error)
        *error = error_;
    return dbOpened_;
}

bool tKesh_BDZemra_Files::Detect() {
    auto loader = MakeLoader();
    loader->SetPath(dbPath_);
    dbOpened_ = loader->Detect();
    dbPath_ = loader->Path();
    dbFileCount_ = loader->FileCount();
    if (dbOpened_)
        version_ = loader->GetVersion();
    else if (!loader->Problems().empty())
        error_ = loader->Problems().front();
    TakeProblems(*loader);
    return dbOpened_;
}

bool tKesh_BDZemra_Files::Reload() {
    if (!dbOpened_)
        return false;
    // Clearing first means a failed reload leaves nothing loaded and DbLoaded false.
    Clear();
    auto loader = MakeLoader();
    loader->SetPath(dbPath_);
    bool ok = loader->Reload();
    TakeProblems(*loader);
    if (!ok)
        return false;
    SetEntries(loader->TakeEntries());
    // The count becomes the number of files actually loaded, which may be fewer than detected.
    dbFileCount_ = Entries().size();
    dbLoaded_ = true;
    return true;
}

bool tKesh_BDZemra_Files::LoadFiles(const std::vector<std::string>& names) {
    if (!dbOpened_ || names.empty())
        return false;
    Clear();
    auto loader = MakeLoader();
    loader->SetPath(dbPath_);
    // Names are resolved on a copy, so the caller's list is untouched; if loading fails the cache
    // stays empty after Clear.
    std::vector<std::string> resolved = names;
    loader->ResolveNames(resolved);
    bool ok = loader->LoadFiles(resolved);
    TakeProblems(*loader);
    if (ok)
        SetEntries(loader->TakeEntries());
    return ok;
}

MemoryStream* tKesh_BDZemra_Files::GetStream(const std::string& name) {
    const DbEntry* cached = EntryWithFileName(name);
    MemoryStream* stream = cached ? cached->stream.get() : nullptr;
    // The cache is searched by file-name part first; only on a miss is the database searched,
    // through one loader created once per Open.
    if (!stream && dbOpened_) {
        if (!lookup_) {
            lookup_ = MakeLoader();
            lookup_->SetPath(dbPath_);
        }
        stream = lookup_->GetStream(lookup_->FindFile(name));
        TakeProblems(*lookup_);
        // Every entry the loader handed over is cached, not only the one asked for. When AddEntry
        // meets a name already cached, it returns the older stream, so the result is switched to
        // that one before the moved entry is destroyed.
        for (DbEntry& e : lookup_->TakeEntries()) {
            const MemoryStream* taken = e.stream.get();
            MemoryStream* kept = AddEntry(std::move(e));
            if (stream == taken)
                stream = kept;
        }
    }
    if (stream)
        stream->Seek(0);
    return stream;
}

void tKesh_BDZemra_Files::Clear() {
    tKesh_BDZemra_Files_CORE::Clear();
    dbLoaded_ = false;
}

// Every kind other than the zip archive gets the filesystem loader.
std::unique_ptr<tKesh_BDZemra_FilesLoader_CORE> tKesh_BDZemra_Files::MakeLoader() const {
    if (dbKind_ == kZipArchive)
        return std::make_unique<tKesh_BDZemra_FilesLoader_VintZip>();
    return std::make_unique<tKesh_BDZemra_FilesLoader_FS>();
}

void tKesh_BDZemra_Files::TakeProblems(const tKesh_BDZemra_FilesLoader_CORE& loader) {
    // Problems are merged by exact text, in order of first appearance, so repeated loads do not
    // repeat them.
    for (const std::string& p : loader.Problems())
        if (std::find(loadProblems_.begin(), loadProblems_.end(), p) == loadProblems_.end())
            loadProblems_.push_back(p);
}
