// Code page conversions with iconv; characters the target lacks become "?".
#include <iconv.h>

#include <cerrno>

#include "platform/codepage_text.h"
#include "platform/utf8.h"

namespace {

// An iconv converter opened once and kept; each use starts from its initial state.
class Converter {
  public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter() {
        if (Opened())
            iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool Opened() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
    // The converter reset to its initial state.
    iconv_t Fresh() {
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        return cd_;
    }

  private:
    iconv_t cd_;
};

std::string Convert(Converter& converter, std::string_view in, bool inIsUtf8) {
    std::string out;
    if (in.empty())
        return out;
    if (!converter.Opened())
        return std::string(in);
    iconv_t cd = converter.Fresh();
    out.reserve(in.size() * 2);
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    char buf[1024];
    while (srcLeft > 0) {
        char* dst = buf;
        size_t dstLeft = sizeof buf;
        size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        out.append(buf, size_t(dst - buf));
        if (r != size_t(-1))
            continue;
        if (errno == E2BIG)
            continue;
        // An unconvertible or broken character: write "?" and step over it.
        out.push_back('?');
        size_t skip = inIsUtf8 ? Utf8SequenceLength(static_cast<unsigned char>(*src)) : 1;
        if (skip > srcLeft)
            skip = srcLeft;
        src += skip;
        srcLeft -= skip;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    return out;
}

// The converter between UTF-8 and the code page, one per direction and code page.
Converter& ConverterFor(unsigned codePage, bool toUtf8) {
    thread_local Converter fromOem("UTF-8", "CP866"), fromSys("UTF-8", "CP1251");
    thread_local Converter toOem("CP866", "UTF-8"), toSys("CP1251", "UTF-8");
    if (codePage == 866)
        return toUtf8 ? fromOem : toOem;
    return toUtf8 ? fromSys : toSys;
}

}  // namespace

std::string CodePageToUtf8(unsigned codePage, std::string_view bytes) {
    return Convert(ConverterFor(codePage, true), bytes, false);
}

std::string Utf8ToCodePage(unsigned codePage, std::string_view utf8) {
    return Convert(ConverterFor(codePage, false), utf8, true);
}
