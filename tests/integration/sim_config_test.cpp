// The simulator's JSON configuration: values of the wrong kind or out of range are refused with
// a readable message instead of escaping as another exception or wrapping round.
#include <gtest/gtest.h>

#include <stdexcept>

#include "sim_model.h"

namespace {

// Wraps the fields in a module with net 5 and type 07A1. `fields` must not be empty, because the
// comma after the type stays in the text.
std::string ModuleWith(const std::string& fields) {
    return R"({"modules": [{"net": 5, "type": "07A1", )" + fields + "}]}";
}

TEST(SimConfig, ReadsIntegersAndHexadecimalTexts) {
    // Texts such as "1234" are read as hexadecimal and plain numbers as integers. A parameter's
    // hexadecimal text becomes its bytes in order, so "0A0B" gives 0A then 0B.
    const sim::SimConfig config = sim::ParseSimConfig(
        ModuleWith(R"("factory": "1234", "report_hour": 9, "params": {"F200": "0A0B"},)"
                   R"("archives": [{"number": "0300", "kind": "daily", "depth": 366}])"));
    ASSERT_EQ(config.modules.size(), 1u);
    const sim::SimModule& m = config.modules[0];
    EXPECT_EQ(m.net, 5);
    EXPECT_EQ(m.type, 0x07A1);
    EXPECT_EQ(m.factory, 0x1234);
    EXPECT_EQ(m.reportHour, 9);
    EXPECT_EQ(m.params.at(0xF200), (sim::Bytes{0x0A, 0x0B}));
    ASSERT_EQ(m.archives.size(), 1u);
    EXPECT_EQ(m.archives[0].number, 0x0300);
    EXPECT_EQ(m.archives[0].depth, 366);
}

TEST(SimConfig, WrongKindsAndRangesAreRefused) {
    struct Case {
        const char* name;
        std::string text;
        const char* message;
    };
    // Each case is paired with a word that must appear in the refusal. The number
    // 18446744073709551615 (2^64 - 1) must be refused, not wrapped round. 1e300 and 5.5 are
    // refused as non-integers.
    const Case cases[] = {
        {"net is text of letters", R"({"modules": [{"net": "zz"}]})", "hexadecimal"},
        {"net is fractional", R"({"modules": [{"net": 5.5}]})", "integer"},
        {"net too big", R"({"modules": [{"net": 300}]})", "out of range"},
        {"net is huge", R"({"modules": [{"net": 18446744073709551615}]})", "out of range"},
        {"depth is 1e300",
         ModuleWith(R"("archives": [{"number": 1, "kind": "hourly",)"
                    R"( "depth": 1e300}])"),
         "integer"},
        {"depth is zero",
         ModuleWith(R"("archives": [{"number": 1, "kind": "hourly", "depth": 0}])"),
         "out of range"},
        {"report hour 24", ModuleWith(R"("report_hour": 24)"), "out of range"},
        {"report day is text", ModuleWith(R"("report_day": "1")"), "integer"},
        {"param key not hex", ModuleWith(R"("params": {"G1": "00"})"), "hexadecimal"},
        {"param bytes not hex", ModuleWith(R"("params": {"F200": "0x"})"), "hexadecimal"},
        {"noise too long", R"({"modules": [], "faults": {"noise": 100000000}})", "out of range"},
        {"delay is negative", R"({"modules": [], "faults": {"delay_ms": -1}})", "out of range"},
        {"net is a list", R"({"modules": [{"net": ["5"]}]})", "integer"},
        {"modules not a list", R"({"modules": 3})", "configuration"},
    };
    // Only std::runtime_error is caught, so any other exception escapes the loop and fails the
    // test; an accepted text is reported by its case name.
    for (const Case& c : cases) {
        try {
            sim::ParseSimConfig(c.text);
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
                << c.name << ": " << e.what();
        }
    }
}

}  // namespace
