// File and path helpers over std::filesystem; all paths are UTF-8 strings.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr char PathDelim = '/';

bool FileExists(const std::string& path);       // a regular file (symlinks followed)
bool DirectoryExists(const std::string& path);  // a directory (symlinks followed)
uint64_t FileSize(const std::string& path);     // 0 when it cannot be told
// The size of a regular file (symlinks followed); nullopt for anything else or when it cannot
// be told.
std::optional<uint64_t> RegularFileSize(const std::string& path);

std::string IncludeTrailingPathDelimiter(const std::string& path);
std::string ExcludeTrailingPathDelimiter(const std::string& path);
// "dir/name.ext" -> "name.ext"; accepts "/" and "\" as delimiters.
std::string ExtractFileName(const std::string& path);
// "dir/name.ext" -> "dir/" (with the delimiter), "" when there is none.
std::string ExtractFilePath(const std::string& path);
// "dir/name.ext" -> ".ext"; "" when the file-name part has no dot.
std::string ExtractFileExt(const std::string& path);
// Replaces (or adds) the extension of the file-name part; ext includes the dot or is "".
std::string ChangeFileExt(const std::string& path, const std::string& ext);
// File-name part without its extension.
std::string ExtractBaseName(const std::string& path);
// a + delimiter + b, without doubling the delimiter.
std::string JoinPath(const std::string& a, const std::string& b);

// ASCII upper/lower case; other bytes are left alone.
std::string UpperCase(std::string_view s);
std::string LowerCase(std::string_view s);
bool SameText(std::string_view a, std::string_view b);  // ASCII case-insensitive equality
std::string Trim(std::string_view s);                   // strips bytes <= ' ' on both ends
// A whole number from text (blanks around it allowed); nullopt for anything else.
std::optional<int> ParseWholeNumber(const std::string& text);

// Names directly inside dir, sorted by name (byte order), "." and ".." excluded.
struct DirEntry {
    std::string name;
    bool isDirectory = false;
};
std::vector<DirEntry> ListDirectory(const std::string& dir);

// Whole contents of a file; nullopt when it cannot be read. maxBytes guards
// against reading huge files into memory (nullopt when the file is larger).
std::optional<std::vector<uint8_t>> ReadWholeFile(const std::string& path,
                                                  uint64_t maxBytes = UINT64_MAX);
// Writes through a temporary file in the same directory and a rename, so the target is
// either the old or the new contents, never half written. Temporary files of the same target
// older than a minute (left by a killed process) are removed first.
bool WriteFileAtomic(const std::string& path, const void* data, size_t size);
// The first step of WriteFileAtomic: a new temporary file in path's directory holding the
// bytes, its name given back ("" when it could not be made). MoveFileOver finishes the work.
std::string WriteTemporaryBeside(const std::string& path, const void* data, size_t size);
// The first step of WriteFileAtomic: a new temporary file of path's directory holding the
// bytes, its name given back ("" when it could not be made). MoveFileOver finishes the work.
bool WriteFileAtomic(const std::string& path, std::string_view text);

// A UTF-8 path as a path of the file system, and back. On Windows the file system's paths are
// wide-character strings; the plain narrow conversion would go through the ANSI code page and
// turn Cyrillic names into "?". PathUtf8 gives "/" as the delimiter on every system.
std::filesystem::path Utf8Path(std::string_view utf8);
std::string PathUtf8(const std::filesystem::path& path);

// std::fopen for a UTF-8 path; the mode as fopen takes it ("b" wherever bytes matter).
std::FILE* OpenFileStream(const std::string& path, const char* mode);
// True when the file can be written: an existing file that is writable, or a missing one in a
// directory where files can be made.
bool CanWriteFile(const std::string& path);
// Moves the file source over target in one step, so target is either the old or the new file;
// the data is on the disk before the move. False (target unchanged) when that fails.
bool MoveFileOver(const std::string& source, const std::string& target);

// A name of the existing file or directory path by which C libraries that open files by narrow
// names (fopen) reach it: the path itself on POSIX; on Windows the path in the ANSI code page
// when it can be written so, else its short name; "" when there is none.
std::string NarrowFileName(const std::string& path);
// Where C libraries should put their temporary files, by a narrow name: "" on POSIX (their
// own default); on Windows the user's temporary folder (the C runtime's default is the root
// of the drive, where a user without administrator rights cannot write).
std::string NarrowTemporaryDir();

// A regular file opened for reading at any offset; closed when the object goes.
class PositionalFile {
  public:
    // IsOpen() is false when the path cannot be opened or is not a regular file.
    explicit PositionalFile(const std::string& path);
    ~PositionalFile();
    PositionalFile(const PositionalFile&) = delete;
    PositionalFile& operator=(const PositionalFile&) = delete;

    bool IsOpen() const { return handle_ != kClosed; }
    // The size when the file was opened.
    uint64_t Size() const { return size_; }
    // Reads up to count bytes at offset: the number read, 0 at the end, -1 on an error.
    long long ReadAt(uint64_t offset, void* buffer, size_t count);

  private:
    static constexpr intptr_t kClosed = -1;
    intptr_t handle_ = kClosed;
    uint64_t size_ = 0;
};

// How writing a new file ended.
enum class NewFileResult { Written, Exists, Failed };
// Creates path, which must not exist yet, writes the bytes and puts them on the disk. On
// POSIX the file gets the permissions of permissionsOf when that exists, else rw-r--r--.
NewFileResult WriteNewFile(const std::string& path, const void* data, size_t size,
                           const std::string& permissionsOf);

bool CopyFileOverwrite(const std::string& from, const std::string& to);
bool DeleteFileAt(const std::string& path);
bool RemoveDirectoryTree(const std::string& path);  // deletes a directory and all it holds
