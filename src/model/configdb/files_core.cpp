// Base of the configuration database classes: the cached entries and their index.
#include "model/configdb/files_core.h"

#include "platform/files.h"

namespace {

// The key is the upper-cased file-name part, so "sub/ab.cfg" and "AB.CFG" share a key.
std::string FileNameKey(const std::string& name) {
    return UpperCase(ExtractFileName(name));
}

}  // namespace

void tKesh_BDZemra_Files_CORE::Clear() {
    entries_.clear();
    byName_.clear();
    byFileName_.clear();
}

std::string tKesh_BDZemra_Files_CORE::GetVersion() {
    return version_;
}

MemoryStream* tKesh_BDZemra_Files_CORE::AddEntry(DbEntry entry) {
    // The first entry with a given full name wins. A duplicate is dropped, and the stream already
    // held is returned.
    const auto [at, added] = byName_.try_emplace(entry.name, entries_.size());
    if (!added)
        return entries_[at->second].stream.get();
    // A later entry with the same file name in another folder is still stored, but
    // EntryWithFileName keeps finding the first one.
    byFileName_.try_emplace(FileNameKey(entry.name), entries_.size());
    entries_.push_back(std::move(entry));
    return entries_.back().stream.get();
}

void tKesh_BDZemra_Files_CORE::SetEntries(DbEntryList entries) {
    Clear();
    for (DbEntry& e : entries)
        AddEntry(std::move(e));
}

DbEntryList tKesh_BDZemra_Files_CORE::ReleaseEntries() {
    // The entries are moved out before Clear, which then empties both indexes that point into
    // them.
    DbEntryList released = std::move(entries_);
    Clear();
    return released;
}

MemoryStream* tKesh_BDZemra_Files_CORE::EntryNamed(const std::string& name) const {
    // Matches the full name exactly, with letter case, unlike EntryWithFileName.
    const auto found = byName_.find(name);
    return found == byName_.end() ? nullptr : entries_[found->second].stream.get();
}

const DbEntry* tKesh_BDZemra_Files_CORE::EntryWithFileName(const std::string& name) const {
    const auto found = byFileName_.find(FileNameKey(name));
    return found == byFileName_.end() ? nullptr : &entries_[found->second];
}
