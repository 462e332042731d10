// Base of the configuration database classes: the cached entries with their index and the
// version text.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/memory_stream.h"

// One cached database file: its name relative to the database root and its contents.
struct DbEntry {
    std::string name;
    std::unique_ptr<MemoryStream> stream;
};
using DbEntryList = std::vector<DbEntry>;

class tKesh_BDZemra_Files_CORE {
  public:
    virtual ~tKesh_BDZemra_Files_CORE() = default;

    // Drops every cached entry and its stream.
    virtual void Clear();
    virtual bool Detect() = 0;
    // The version text held.
    virtual std::string GetVersion();
    virtual bool Reload() = 0;
    virtual bool LoadFiles(const std::vector<std::string>& names) = 0;
    // A stream of the named file, owned by this object; nullptr when there is none.
    virtual MemoryStream* GetStream(const std::string& name) = 0;

  protected:
    // The cached entries in the order they were added.
    const DbEntryList& Entries() const { return entries_; }
    // Adds the entry unless one of the same name is cached; returns the cached stream.
    MemoryStream* AddEntry(DbEntry entry);
    // Replaces every cached entry by these.
    void SetEntries(DbEntryList entries);
    // Hands every cached entry over, leaving none.
    DbEntryList ReleaseEntries();
    // The cached entry with exactly this name, nullptr when there is none.
    MemoryStream* EntryNamed(const std::string& name) const;
    // The first cached entry whose file-name part equals that of name regardless of letter
    // case; nullptr when there is none.
    const DbEntry* EntryWithFileName(const std::string& name) const;

    std::string version_;

  private:
    DbEntryList entries_;
    // Entry positions by exact name, and by upper-cased file-name part (the first of each).
    std::unordered_map<std::string, size_t> byName_;
    std::unordered_map<std::string, size_t> byFileName_;
};
