// Opening serial ports of the operating system that cannot be used: the same refusal on every
// system, so a missing or wrong port gives the same result code in the link window.
#include "comm/serial/system_port.h"

#include <gtest/gtest.h>

#include "comm/transport/comport.h"
#include "support/temp_dir.h"

namespace {

TEST(SystemPort, WhatIsNoSerialPortIsRefused) {
    TempDir dir;
    const struct {
        const char* what;
        std::string device;
    } cases[] = {
        {"a port number nobody has", DefaultDeviceForCom(250)},
        {"a plain file", dir.WriteFile("COM3", "not a port")},
        {"a directory", dir.MakeDir("COM4")},
        {"an empty name", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OpenSystemPort(c.device), nullptr) << c.what << ": " << c.device;
}

TEST(SystemPort, MissingPortFailsTheLineWithThePortCode) {
    TRS232Link link;
    link.COM = 250;
    T_Comport port(link, ComPortOpener({}));
    std::string portText;
    EXPECT_EQ(port.OpenLine(portText), kPortOpenFailed);
    EXPECT_EQ(portText, "COM250");
}

}  // namespace
