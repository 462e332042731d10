// The system locale's separators: the patterns they come from and the environment's locale.
#include <gtest/gtest.h>

#include "platform/format_settings.h"
#include "support/scoped_env.h"
#include "support/system_features.h"

namespace {

// Each case pairs a pattern with the separator PatternSeparator must return. Conversions and their
// flags, as in "%-d", are passed over, so the separator is the first plain character between them.
// "%Ey %d", "%T" and the empty pattern all give back the fallback '?'.
TEST(FormatSettings, PatternSeparatorSkipsConversions) {
    struct Case {
        const char* pattern;
        char expected;
    } cases[] = {{"%d.%m.%Y", '.'},   {"%m/%d/%y", '/'}, {"%Y-%m-%d", '-'}, {"%H:%M:%S", ':'},
                 {"%-d.%-m.%Y", '.'}, {"%Ey %d", '?'},   {"%T", '?'},       {"", '?'}};
    for (const Case& c : cases)
        EXPECT_EQ(PatternSeparator(c.pattern, '?'), c.expected) << c.pattern;
}

TEST(FormatSettings, PlainOrMissingLocalesKeepTheDefaults) {
    SKIP_ON_WINDOWS("Windows takes the separators from the regional settings, not the environment");
    const FormatSettings defaults;
    // Plain locales and a locale name that does not exist must all leave the three separators
    // equal to those of a default-constructed FormatSettings.
    for (const char* name : {"C", "C.UTF-8", "POSIX", "xx_NOWHERE.UTF-8"}) {
        // ScopedEnv sets LC_ALL for one iteration only, so each name is tried on its own and the
        // old value comes back afterwards.
        ScopedEnv all("LC_ALL", std::string(name));
        const FormatSettings fs = SystemFormatSettings();
        EXPECT_EQ(fs.DecimalSeparator, defaults.DecimalSeparator) << name;
        EXPECT_EQ(fs.DateSeparator, defaults.DateSeparator) << name;
        EXPECT_EQ(fs.TimeSeparator, defaults.TimeSeparator) << name;
    }
}

}  // namespace
