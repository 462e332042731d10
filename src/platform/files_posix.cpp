// The files of the operating system on POSIX: descriptors, positional reads, rename.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files.h"

// A path's bytes are the file system's own: nothing is converted, so a file whose name is not
// UTF-8 is still reached.
std::filesystem::path Utf8Path(std::string_view utf8) {
    return std::filesystem::path(utf8);
}

std::string PathUtf8(const std::filesystem::path& path) {
    return path.generic_string();
}

std::FILE* OpenFileStream(const std::string& path, const char* mode) {
    return std::fopen(path.c_str(), mode);
}

std::string NarrowFileName(const std::string& path) {
    return path;
}

std::string NarrowTemporaryDir() {
    return "";
}

// An existing file is tested for write access itself; a file not yet there is tested through its
// directory, where it would be created, and a bare name such as "notes.ini" has no directory part,
// so the current directory "." is tested.
bool CanWriteFile(const std::string& path) {
    if (FileExists(path))
        return ::access(path.c_str(), W_OK) == 0;
    const std::string dir = ExcludeTrailingPathDelimiter(ExtractFilePath(path));
    return ::access(dir.empty() ? "." : dir.c_str(), W_OK) == 0;
}

bool MoveFileOver(const std::string& source, const std::string& target) {
    // rename replaces an existing target in one step, so readers see either the old file or the
    // new one, never a mix; it fails when the two paths lie on different file systems.
    return ::rename(source.c_str(), target.c_str()) == 0;
}

PositionalFile::PositionalFile(const std::string& path) {
    // O_CLOEXEC keeps the descriptor from passing into programs started by exec.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat st {};
    // Only regular files are kept; a directory, pipe or device is closed again and handle_ keeps
    // its initial value.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return;
    }
    handle_ = fd;
    // A negative st_size is taken as an empty file.
    size_ = st.st_size > 0 ? uint64_t(st.st_size) : 0;
}

PositionalFile::~PositionalFile() {
    if (IsOpen())
        ::close(int(handle_));
}

long long PositionalFile::ReadAt(uint64_t offset, void* buffer, size_t count) {
    for (;;) {
        // pread reads at the given offset without moving the descriptor's file position; a signal
        // interruption is retried, other errors give -1, and 0 means the offset is at or past the
        // end.
        const ssize_t got = ::pread(int(handle_), buffer, count, off_t(offset));
        if (got >= 0 || errno != EINTR)
            return got;
    }
}

NewFileResult WriteNewFile(const std::string& path, const void* data, size_t size,
                           const std::string& permissionsOf) {
    // O_EXCL makes the call fail with EEXIST when anything already has this name, so an existing
    // file is never written into; 0600 keeps the contents private until the final chmod.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return errno == EEXIST ? NewFileResult::Exists : NewFileResult::Failed;
    const char* p = static_cast<const char*>(data);
    size_t left = size;
    bool ok = true;
    // write may take fewer bytes than asked, so the loop goes on from where the last call stopped.
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ok = false;
            break;
        }
        p += n;
        left -= size_t(n);
    }
    // fsync makes the contents reach storage before Written is reported.
    if (ok && ::fsync(fd) != 0)
        ok = false;
    // close can report a write error that was deferred, so its failure also counts.
    if (::close(fd) != 0)
        ok = false;
    // The permissions of the file being replaced; a new file is readable by everyone.
    struct stat st {};
    // The 07777 mask keeps the permission bits together with setuid, setgid and sticky, and drops
    // the file type bits.
    const mode_t mode = ::stat(permissionsOf.c_str(), &st) == 0 ? st.st_mode & 07777 : 0644;
    if (ok)
        ::chmod(path.c_str(), mode);
    return ok ? NewFileResult::Written : NewFileResult::Failed;
}
