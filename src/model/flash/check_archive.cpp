// Checking an archive file and reading its headers.
#include "model/flash/check_archive.h"

#include <filesystem>
#include <fstream>
#include <optional>

#include "model/flash/archive_file_reader.h"
#include "model/flash/archive_kinds.h"
#include "model/flash/archive_time.h"
#include "platform/codepage.h"
#include "platform/files.h"

namespace {

// The check of the file's first bytes (all of them, or at least as many as its two headers
// take); bytes is nullopt when the file could not be opened.
ArchiveFileInfo CheckHeaders(const std::string& fileName,
                             std::optional<std::span<const uint8_t>> bytes) {
    ArchiveFileInfo info;
    info.Kind = ArchiveKindInName(fileName);
    // A name without an archive extension stops here with no error, so Valid() is false without
    // the file being looked at.
    if (info.Kind < 0)
        return info;
    // Existence is tested before the bytes, so a missing file gets its own text rather than the
    // structure text.
    if (!FileExists(fileName)) {
        info.Error = Utf8ToSys("Файл не существует: " + fileName);
        return info;
    }
    const std::string badStructure =
        Utf8ToSys("Структура файла не соответствует требуемой: " + fileName);
    // nullopt means the file was not a regular file or could not be opened or loaded, and that
    // counts as a bad structure.
    if (!bytes) {
        info.Error = badStructure;
        return info;
    }
    ArchiveFileReader reader(*bytes);
    ArchiveHeaders h;
    bool complete = reader.ReadHeaders(h);
    // The signature is judged only once the bytes reach the signature header. A shorter file is
    // reported below as cut short, while a longer one with a wrong signature is a bad structure
    // even if the headers are incomplete.
    if (reader.Size() >= kSignatureHeaderSize && !h.SignatureValid()) {
        info.Error = badStructure;
        return info;
    }
    if (!complete) {
        info.Error =
            Utf8ToSys("Невозможно прочитать файл возможно повреждена структура файла: " + fileName +
                      " Чтение за концом файла");
        return info;
    }
    info.Bcd = h.IsBcd();
    info.ModuleWord = h.ModuleWord;
    info.ModuleNumber = h.ModuleNumber;
    // Bcd is set just above because the file time is decoded by it.
    info.FileTime = DecodeArchiveTime(h.FileTime, info.Bcd);
    info.BlockCount = h.BlockCount;
    // SeriesId is kept only for the current layout, and the old layout reports 0.
    info.SeriesId = h.IsCurrentLayout() ? h.SeriesId : 0;
    return info;
}

}  // namespace

ArchiveFileInfo CheckArchiveFile(const std::string& fileName) {
    // Only the headers are read. buf bounds the read to kHeadersSize bytes, and gcount gives how
    // many the file had, for example 0 for an empty file.
    std::array<uint8_t, kHeadersSize> buf{};
    std::error_code ec;
    std::ifstream in;
    // Only a regular file is opened. Otherwise in stays unopened, and the check reports the
    // failure.
    if (std::filesystem::is_regular_file(Utf8Path(fileName), ec))
        in.open(Utf8Path(fileName), std::ios::binary);
    if (!in)
        return CheckHeaders(fileName, std::nullopt);
    in.read(reinterpret_cast<char*>(buf.data()), buf.size());
    return CheckHeaders(fileName, std::span<const uint8_t>(buf.data(), size_t(in.gcount())));
}

ArchiveFileInfo CheckArchiveImage(const ArchiveImage& image) {
    if (!image.Loaded)
        return CheckHeaders(image.Path, std::nullopt);
    // The span covers the whole image, but ReadHeaders takes only its first kHeadersSize bytes.
    return CheckHeaders(image.Path, std::span<const uint8_t>(image.Bytes));
}
