// File access for the zip reader: positional reads through a cache of a few 64 KiB blocks.
#include "model/configdb/zip_file_io.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/files.h"

namespace {

constexpr size_t kBlockSize = 64 * 1024;
// Extracting one entry reads its central directory record, then its local header and data:
// with a block for each place, a pass over the archive reads each block once.
constexpr size_t kBlocks = 4;

struct Block {
    uint64_t start = 0;
    std::vector<uint8_t> bytes;
    uint64_t lastUse = 0;
};

struct BufferedFile {
    std::unique_ptr<PositionalFile> file;
    uint64_t size = 0;
    uint64_t pos = 0;
    Block blocks[kBlocks];
    uint64_t uses = 0;
    bool failed = false;
};

// The cached block holding pos, read into the least recently used one when none holds it;
// nullptr when the file cannot be read there.
const Block* BlockAt(BufferedFile& f, uint64_t pos) {
    Block* oldest = &f.blocks[0];
    for (Block& b : f.blocks) {
        if (pos >= b.start && pos < b.start + b.bytes.size()) {
            b.lastUse = ++f.uses;
            return &b;
        }
        if (b.lastUse < oldest->lastUse)
            oldest = &b;
    }
    oldest->bytes.resize(kBlockSize);
    const long long n = f.file->ReadAt(pos, oldest->bytes.data(), kBlockSize);
    if (n <= 0) {
        f.failed = n < 0;
        oldest->bytes.clear();
        return nullptr;
    }
    oldest->bytes.resize(size_t(n));
    oldest->start = pos;
    oldest->lastUse = ++f.uses;
    return oldest;
}

voidpf ZCALLBACK OpenFile(voidpf, const void* filename, int mode) {
    if (!filename || (mode & ZLIB_FILEFUNC_MODE_READWRITEFILTER) != ZLIB_FILEFUNC_MODE_READ)
        return nullptr;
    auto file = std::make_unique<PositionalFile>(static_cast<const char*>(filename));
    if (!file->IsOpen())
        return nullptr;
    auto* f = new BufferedFile;
    f->size = file->Size();
    f->file = std::move(file);
    return f;
}

uLong ZCALLBACK ReadBuffered(voidpf, voidpf stream, void* buf, uLong size) {
    auto* f = static_cast<BufferedFile*>(stream);
    auto* out = static_cast<uint8_t*>(buf);
    uLong done = 0;
    while (done < size && f->pos < f->size) {
        const Block* block = BlockAt(*f, f->pos);
        if (block == nullptr)
            break;
        const size_t offset = size_t(f->pos - block->start);
        const size_t n = std::min<size_t>(block->bytes.size() - offset, size - done);
        std::memcpy(out + done, block->bytes.data() + offset, n);
        done += n;
        f->pos += n;
    }
    return done;
}

uLong ZCALLBACK RefuseWrite(voidpf, voidpf, const void*, uLong) {
    return 0;
}

ZPOS64_T ZCALLBACK TellFile(voidpf, voidpf stream) {
    return static_cast<BufferedFile*>(stream)->pos;
}

long ZCALLBACK SeekFile(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
    auto* f = static_cast<BufferedFile*>(stream);
    uint64_t base = origin == ZLIB_FILEFUNC_SEEK_CUR   ? f->pos
                    : origin == ZLIB_FILEFUNC_SEEK_END ? f->size
                                                       : 0;
    f->pos = base + offset;
    return 0;
}

int ZCALLBACK CloseFile(voidpf, voidpf stream) {
    delete static_cast<BufferedFile*>(stream);
    return 0;
}

int ZCALLBACK FileError(voidpf, voidpf stream) {
    return static_cast<BufferedFile*>(stream)->failed ? 1 : 0;
}

// Opens as minizip's stdio functions do, by a UTF-8 name.
voidpf ZCALLBACK OpenUtf8(voidpf, const void* filename, int mode) {
    const char* how = nullptr;
    if ((mode & ZLIB_FILEFUNC_MODE_READWRITEFILTER) == ZLIB_FILEFUNC_MODE_READ)
        how = "rb";
    else if ((mode & ZLIB_FILEFUNC_MODE_EXISTING) != 0)
        how = "r+b";
    else if ((mode & ZLIB_FILEFUNC_MODE_CREATE) != 0)
        how = "wb";
    if (filename == nullptr || how == nullptr)
        return nullptr;
    return OpenFileStream(static_cast<const char*>(filename), how);
}

}  // namespace

zlib_filefunc64_def Utf8ZipFileFunctions() {
    zlib_filefunc64_def def{};
    fill_fopen64_filefunc(&def);
    def.zopen64_file = OpenUtf8;
    return def;
}

zlib_filefunc64_def BufferedZipFileFunctions() {
    zlib_filefunc64_def def{};
    def.zopen64_file = OpenFile;
    def.zread_file = ReadBuffered;
    def.zwrite_file = RefuseWrite;
    def.ztell64_file = TellFile;
    def.zseek64_file = SeekFile;
    def.zclose_file = CloseFile;
    def.zerror_file = FileError;
    return def;
}
