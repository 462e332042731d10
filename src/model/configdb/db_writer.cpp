// Writing a configuration database as a directory tree or as a zip archive (minizip).
#include "model/configdb/db_writer.h"

#include <minizip/zip.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <set>

#include "model/configdb/db_names.h"
#include "model/configdb/zip_file_io.h"
#include "platform/date_time.h"
#include "platform/files.h"

namespace fs = std::filesystem;

namespace {

// In the zip format the upper byte of "version made by" names the host system (3, Unix) and the
// lower byte the format version.
constexpr unsigned long kMadeByUnix = (3u << 8) | 20u;
constexpr unsigned long kFlagUtf8Name = 1u << 11;
// The upper 16 bits carry a Unix mode (directory 755, file 644); 0x10 is the DOS directory
// attribute bit.
constexpr unsigned long kDirectoryAttributes = (040755u << 16) | 0x10u;
constexpr unsigned long kFileAttributes = 0100644u << 16;

bool CheckPaths(const std::vector<DbFileContent>& files, std::string& error) {
    // All paths are checked before anything is written; the first relative path that fails
    // IsInsideRelativeName or ends in '/' stops the write.
    for (const DbFileContent& f : files) {
        if (!IsInsideRelativeName(f.relativePath) || f.relativePath.back() == '/') {
            error = "недопустимое имя файла \"" + f.relativePath + "\"";
            return false;
        }
    }
    return true;
}

zip_fileinfo EntryInfo(bool directory) {
    zip_fileinfo info{};
    // Every entry is stamped with the current local time. The zero-based month is passed unchanged
    // and the year as a full year.
    std::time_t now = std::time(nullptr);
    std::tm local{};
    LocalTimeOf(now, local);
    info.tmz_date = {uInt(local.tm_sec),  uInt(local.tm_min), uInt(local.tm_hour),
                     uInt(local.tm_mday), uInt(local.tm_mon), uInt(local.tm_year + 1900)};
    info.external_fa = directory ? kDirectoryAttributes : kFileAttributes;
    return info;
}

bool AddEntry(zipFile zf, const std::string& name, const std::vector<uint8_t>& bytes,
              bool directory) {
    // The UTF-8 name flag is set only when the name has a byte of 0x80 or above.
    bool ascii =
        std::all_of(name.begin(), name.end(), [](char c) { return (unsigned char)c < 0x80; });
    zip_fileinfo info = EntryInfo(directory);
    // Directory entries are stored without compression and carry no data.
    int method = directory ? 0 : Z_DEFLATED;
    // The negative window size asks zlib for raw deflate without a zlib header, which is what a
    // zip entry holds.
    if (zipOpenNewFileInZip4_64(zf, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, method,
                                Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, DEF_MEM_LEVEL,
                                Z_DEFAULT_STRATEGY, nullptr, 0, kMadeByUnix,
                                ascii ? 0 : kFlagUtf8Name, 0) != ZIP_OK)
        return false;
    bool ok =
        bytes.empty() || zipWriteInFileInZip(zf, bytes.data(), unsigned(bytes.size())) == ZIP_OK;
    // The entry is closed even when writing failed, so the archive stays well formed; the result
    // is false when either step failed.
    return zipCloseFileInZip(zf) == ZIP_OK && ok;
}

bool WriteZipEntries(zipFile zf, const std::vector<DbFileContent>& files) {
    std::set<std::string> directories;
    for (const DbFileContent& f : files) {
        // For "a/b/c.dat" the entries "a/" and "a/b/" are written before the file. The set makes
        // each folder appear once in the whole archive.
        for (size_t slash = f.relativePath.find('/'); slash != std::string::npos;
             slash = f.relativePath.find('/', slash + 1)) {
            std::string dir = f.relativePath.substr(0, slash + 1);
            if (directories.insert(dir).second && !AddEntry(zf, dir, {}, true))
                return false;
        }
        if (!AddEntry(zf, f.relativePath, f.bytes, false))
            return false;
    }
    return true;
}

}  // namespace

bool WriteDbDirectory(const std::string& dir, const std::vector<DbFileContent>& files,
                      std::string& error) {
    if (!CheckPaths(files, error))
        return false;
    for (const DbFileContent& f : files) {
        // Missing parent folders are created per file. A failure stops the loop, and files already
        // written stay on disk.
        fs::path path = Utf8Path(dir) / f.relativePath;
        std::error_code ec;
        fs::create_directories(path.parent_path(), ec);
        if (ec || !WriteFileAtomic(PathUtf8(path), f.bytes.data(), f.bytes.size())) {
            error = "невозможно записать файл \"" + PathUtf8(path) + "\"";
            return false;
        }
    }
    return true;
}

bool WriteDbZip(const std::string& zipPath, const std::vector<DbFileContent>& files,
                std::string& error) {
    if (!CheckPaths(files, error))
        return false;
    // The error is set in advance so every early return reports it; success clears it.
    error = "невозможно записать архив \"" + zipPath + "\"";
    std::error_code ec;
    fs::path parent = Utf8Path(zipPath).parent_path();
    if (!parent.empty())
        fs::create_directories(parent, ec);
    // The archive is built in a temporary file beside the target and moved over it only when
    // complete, so an existing archive is replaced only by a finished one.
    const std::string temp = WriteTemporaryBeside(zipPath, nullptr, 0);
    if (temp.empty())
        return false;
    zlib_filefunc64_def io = Utf8ZipFileFunctions();
    zipFile zf = zipOpen2_64(temp.c_str(), APPEND_STATUS_CREATE, nullptr, &io);
    bool ok = zf && WriteZipEntries(zf, files);
    // The archive is closed even after a failed entry, and a failed close also fails the whole
    // write.
    if (zf && zipClose(zf, nullptr) != ZIP_OK)
        ok = false;
    if (ok && MoveFileOver(temp, zipPath)) {
        error.clear();
        return true;
    }
    // On any failure the temporary file is removed and the target is left as it was.
    DeleteFileAt(temp);
    return false;
}
