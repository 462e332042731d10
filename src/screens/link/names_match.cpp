// Matching names for the automatic assignment of archive parameters.
#include "screens/link/names_match.h"

#include <sstream>

#include "platform/files.h"

namespace {

// Cyrillic "Р" and "Т" (UTF-8) become the Latin letters they look like.
std::string LatinLookalikes(const std::string& text) {
    // Only the capitals with UTF-8 bytes D0 A0 and D0 A2 are replaced; every other byte is copied
    // unchanged, so the text can only get shorter.
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // The bounds check keeps a final lone 0xD0 byte from reading past the end.
        if (static_cast<unsigned char>(text[i]) == 0xD0 && i + 1 < text.size()) {
            const auto next = static_cast<unsigned char>(text[i + 1]);
            if (next == 0xA0 || next == 0xA2) {
                out += next == 0xA0 ? 'P' : 'T';
                ++i;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

// The class of a name by its first character; names beginning otherwise share class 5.
int NameClass(const std::string& text) {
    // Callers guarantee a non-empty text. Lower-case 't' and upper-case 'T' fall into different
    // classes, while P, G and Q ignore case.
    switch (text.front()) {
        case 't':
            return 0;
        case 'P':
        case 'p':
            return 1;
        case 'G':
        case 'g':
            return 2;
        case 'Q':
        case 'q':
            return 3;
        case 'T':
            return 4;
        default:
            return 5;
    }
}

std::string WithoutPlusAndDots(const std::string& text) {
    std::string out;
    for (char c : text)
        if (c != '+' && c != '.')
            out += c;
    return out;
}

}  // namespace

// The search is case-sensitive; NamesMatch lower-cases both names before calling it.
bool IsSumName(const std::string& text) {
    for (const char* mark : {"+", "сум", "sum", "итог"})
        if (text.find(mark) != std::string::npos)
            return true;
    return false;
}

bool NamesMatch(const std::string& a, const std::string& b) {
    if (Trim(a).empty() || Trim(b).empty())
        return false;
    std::string left = LatinLookalikes(a);
    std::string right = LatinLookalikes(b);
    // Classes are compared before lower-casing, so "t1" and "T1" never match.
    if (NameClass(left) != NameClass(right))
        return false;
    left = LowerCase(left);
    right = LowerCase(right);
    if (IsSumName(left) != IsSumName(right))
        return false;
    // Only the left name loses '+' and '.'. For example, "Q heat" becomes "q heat"; its first word
    // "q" is shorter than three bytes, so it is joined with "heat", and "q heat in" matches.
    left = WithoutPlusAndDots(left);
    std::istringstream words(left);
    std::string first, second;
    words >> first >> second;
    // A one-byte second word is not joined, so the short first word is searched for alone.
    if (first.size() < 3 && second.size() > 1)
        first += " " + second;
    // The stripped left name is compared with the unstripped right one.
    return left == right || (!first.empty() && right.find(first) != std::string::npos);
}
