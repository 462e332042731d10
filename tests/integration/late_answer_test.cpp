// UDP and TCP exchanges with answers that come too late or not at all: a late answer is never
// taken for the answer to the next request, and a link time-out of 0 cannot make a request
// wait for ever.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>

#include "comm/exchange/hex_trace.h"
#include "comm/link/custom_link.h"
#include "comm/transport/ip_obmen.h"
#include "platform/net_socket.h"
#include "sim_server.h"
#include "support/holding_proxy.h"

namespace {

// Module 5 speaks numbered frames, module 6 unnumbered ones (control byte without a number).
const char kConfig[] = R"({
  "modules": [
    {"net": 5, "type": "07A1", "factory": "1234",
     "clock": {"time": "2024-03-15 10:30:00", "frozen": true}},
    {"net": 6, "type": "07A2", "factory": "0042", "numbered": false,
     "clock": {"time": "2024-03-15 10:30:00", "frozen": true}}
  ]})";

std::unique_ptr<T_IpObmen> MakeExchange(bool tcp, const TIPLink& link) {
    if (tcp)
        return std::make_unique<T_TCPObmen>(link);
    return std::make_unique<T_UdpObmen>(link);
}

// The type code's answer (F000h) is held back until the request has timed out and then
// arrives; the factory number (F001h) asked next must come back as itself.
TEST(LateAnswer, IsNotTakenForTheNextRequestsAnswer) {
    struct Case {
        bool tcp;
        int module;
        int frameKind;
        Bytes factory;
    };
    const Case cases[] = {
        {false, 5, kFrameNumbered, {0x34, 0x12}},
        {false, 6, kFrameUnnumbered, {0x42, 0x00}},
        {true, 5, kFrameNumbered, {0x34, 0x12}},
        {true, 6, kFrameUnnumbered, {0x42, 0x00}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tcp ? "TCP" : "UDP") + " module " + std::to_string(c.module));
        sim::SimServer server(sim::ParseSimConfig(kConfig),
                              c.tcp ? sim::Carrier::Tcp : sim::Carrier::Udp);
        ASSERT_TRUE(server.Start()) << server.Error();
        HoldingProxy proxy(c.tcp, server.Port());
        TUDPLink link(0);
        link.IP = "127.0.0.1";
        link.Port = proxy.Port();
        link.Timeout = 1;
        link.Repeats = 1;
        auto x = MakeExchange(c.tcp, link);
        std::vector<std::string> trace;
        x->OnLog = [&trace](const std::string& text, int) { trace.push_back(text); };
        std::string portText;
        ASSERT_EQ(x->OpenLine(portText), 0);
        bool flagBit = false;
        uint32_t flags = 0;
        ASSERT_EQ(x->ProbeProtocol(c.module, -1, false, flagBit, flags), 0);
        ASSERT_EQ(x->FrameKind, c.frameKind);

        Bytes data;
        proxy.Hold();
        EXPECT_EQ(x->ReadParameter(0xF000, 2, -1, true, true, data, c.module, c.module, true),
                  kNoAnswer);
        const size_t released = proxy.Release();
        ASSERT_GT(released, 0u);
        trace.clear();
        EXPECT_EQ(x->ReadParameter(0xF001, 2, -1, true, true, data, c.module, c.module, true), kOk);
        EXPECT_EQ(data, c.factory);
        // The stale answer was read away before the request, and the count told.
        ASSERT_FALSE(trace.empty());
        EXPECT_EQ(trace.front(), x->TracePrefix + DroppedLine(static_cast<int>(released)));
        server.Stop();
    }
}

// A device that never answers, with a link time-out of 0 or one that could not be read (-1)
// and no repeats: the request is sent at least once and fails instead of waiting for ever.
TEST(SilentDevice, ZeroOrUnreadableTimeoutFails) {
    struct Case {
        int timeout;
        int repeats;
    };
    for (const Case& c : {Case{0, 1}, Case{-1, 0}, Case{0, -1}}) {
        SCOPED_TRACE("Timeout=" + std::to_string(c.timeout) +
                     " Repeats=" + std::to_string(c.repeats));
        int port = 0;
        SocketHandle silent = BindLoopbackSocket(SocketType::Datagram, port);
        ASSERT_NE(silent, kNoSocket);
        TUDPLink link(0);
        link.IP = "127.0.0.1";
        link.Port = port;
        link.Timeout = c.timeout;
        link.Repeats = c.repeats;
        T_UdpObmen x(link);
        std::string portText;
        ASSERT_EQ(x.OpenLine(portText), 0);
        auto reading = std::async(std::launch::async, [&x] {
            Bytes data;
            return x.ReadParameter(0xF001, 2, -1, true, true, data, 5, 5, true);
        });
        // A generous bound, only so that a request that waits for ever ends the run with a
        // message instead of hanging it.
        if (reading.wait_for(std::chrono::minutes(1)) != std::future_status::ready) {
            std::fputs("SilentDevice: the request did not end\n", stderr);
            std::_Exit(1);
        }
        EXPECT_EQ(reading.get(), kNoAnswer);
        char request[64];
        EXPECT_GT(ReceiveSocketNow(silent, request, sizeof request), 0);
        CloseSocket(silent);
    }
}

}  // namespace
