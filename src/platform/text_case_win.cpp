// Lower case of a code point through the Windows case tables (the same for every user
// language, so a search finds the same rows everywhere).
#include <windows.h>

#include "platform/text_case.h"

char32_t LowerCodePoint(char32_t cp) {
    // Letters beyond the basic plane keep their case: the program's texts have none.
    if (cp > 0xFFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return cp;
    wchar_t in = wchar_t(cp);
    wchar_t out = in;
    if (LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_LOWERCASE, &in, 1, &out, 1, nullptr, nullptr,
                      0) != 1)
        return cp;
    return char32_t(out);
}
