// Loader of a configuration database kept as one zip archive.
#pragma once

#include <optional>
#include <unordered_map>

#include "model/configdb/files_loader_core.h"
#include "model/configdb/zip_reader.h"

class tKesh_BDZemra_FilesLoader_VintZip : public tKesh_BDZemra_FilesLoader_CORE {
  public:
    // Detected when the archive has directories "ALG", "MOD" and "TASK" (letter case
    // ignored; a directory counts when an entry lies in it, even without an entry of its
    // own) and at least one file of each extension ".alg", ".mod", ".tsk".
    bool Detect() override;
    // Keeps the path and reads the archive's directory.
    void SetPath(const std::string& path) override;
    // The entry of exactly this name, else the one (nearest the top) whose file-name part
    // equals the name's regardless of letter case.
    MemoryStream* GetStream(const std::string& name) override;
    void ListFiles(std::vector<std::string>& list) override;

  private:
    bool Readable() const override;
    MemoryStream* LoadNamed(const std::string& relativeName) override;
    std::optional<size_t> FileEntryNamed(const std::string& name) const;
    std::optional<size_t> FileEntryLike(const std::string& name) const;
    MemoryStream* Extract(size_t index);

    ZipReader zip_;
    // File entries by name (the first of equal names).
    std::unordered_map<std::string, size_t> fileIndex_;
    // File entries by upper-cased file-name part: the one nearest the top (the first of
    // equal depth).
    std::unordered_map<std::string, size_t> fileNameIndex_;
};
