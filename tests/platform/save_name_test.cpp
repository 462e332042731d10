// The name a save dialog gives back for the chosen file type.
#include "platform/save_name.h"

#include <gtest/gtest.h>

namespace {

// A name without an extension gets the pattern's extension. The same extension in any case is
// kept. A different extension is left as typed and reported in typedExt. "*", "*.*" and an empty
// pattern leave the name unchanged. A dot in a directory such as "v1.2" is not an extension.
TEST(SaveNameOfType, AddsTheChosenExtensionOrNamesTheOneThatContradictsIt) {
    struct Case {
        const char* typed;
        const char* pattern;
        const char* path;
        const char* typedExt;
    };
    const Case cases[] = {
        {"/out/otchet", "*.pdf", "/out/otchet.pdf", ""},
        {"/out/otchet.pdf", "*.pdf", "/out/otchet.pdf", ""},
        {"/out/otchet.PDF", "*.pdf", "/out/otchet.PDF", ""},
        {"/out/otchet.frp", "*.pdf", "/out/otchet.frp", ".frp"},
        {"/out/v1.2/otchet", "*.frp", "/out/v1.2/otchet.frp", ""},
        {"/out/otchet.frp", "*", "/out/otchet.frp", ""},
        {"/out/otchet", "*.*", "/out/otchet", ""},
        {"/out/otchet", "", "/out/otchet", ""},
    };
    for (const Case& c : cases) {
        const SaveName name = SaveNameOfType(c.typed, c.pattern);
        EXPECT_EQ(name.path, c.path) << c.typed << " " << c.pattern;
        EXPECT_EQ(name.typedExt, c.typedExt) << c.typed << " " << c.pattern;
    }
}

}  // namespace
