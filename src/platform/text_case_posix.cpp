// Lower case of a code point through the C library's tables of the C.UTF-8 locale.
#include <locale.h>
#include <wctype.h>

#include "platform/text_case.h"

namespace {
// The C.UTF-8 locale, made once; (locale_t)0 when the C library does not have it.
locale_t Utf8Locale() {
    static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
    return locale;
}
}  // namespace

char32_t LowerCodePoint(char32_t cp) {
    const locale_t locale = Utf8Locale();
    if (locale == static_cast<locale_t>(0))
        return cp;
    return static_cast<char32_t>(towlower_l(static_cast<wint_t>(cp), locale));
}
