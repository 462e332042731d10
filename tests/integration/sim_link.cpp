// The simulator link of the integration tests.
#include "integration/sim_link.h"

// The server is started here and its result is kept, not asserted, so tests check Started(). A
// pseudo-terminal is reached through a port map that sends COM7 to its slave path; a socket
// carrier gets a UDP or TCP link to the loopback port.
SimLink::SimLink(sim::Carrier carrier, sim::SimConfig config)
    : server_(std::move(config), carrier) {
    ok_ = server_.Start();
    if (carrier == sim::Carrier::Pty) {
        ports_ = ReadComPortMap(
            dir_.WriteFile("Velorm.ini", "[Ports]\nCOM7=" + server_.SlavePath() + "\n"));
        serial_.COM = 7;
        serial_.Speed = 115200;
        serial_.Timeout = 1;
        serial_.Repeats = kRepeats;
        link_ = &serial_;
    } else {
        ip_ = std::make_unique<TIPLink>(carrier == sim::Carrier::Udp ? TIPLink(TUDPLink(0))
                                                                     : TIPLink(TTCPLink(0)));
        ip_->IP = "127.0.0.1";
        ip_->Port = server_.Port();
        ip_->Timeout = 1;
        ip_->Repeats = kRepeats;
        link_ = ip_.get();
    }
}

// Disconnecting first closes the program's link before the server it talks to goes away.
SimLink::~SimLink() {
    Disconnect();
    server_.Stop();
}

bool SimLink::Open(int adapter, std::string& message, ProgressCallback progress, LogCallback log) {
    // Connects the program's shared link, with the port map that a pseudo-terminal line needs.
    return Connect(*link_, adapter, message, -1, std::move(progress), std::move(log), ports_);
}

std::vector<sim::Carrier> TestCarriers() {
    std::vector<sim::Carrier> carriers = {sim::Carrier::Udp, sim::Carrier::Tcp};
    // A pseudo-terminal is added only where the system can make one.
    if (sim::PtyAvailable())
        carriers.push_back(sim::Carrier::Pty);
    return carriers;
}

std::string CarrierName(const ::testing::TestParamInfo<sim::Carrier>& info) {
    switch (info.param) {
        case sim::Carrier::Udp:
            return "Udp";
        case sim::Carrier::Tcp:
            return "Tcp";
        case sim::Carrier::Pty:
            return "PseudoTerminal";
        // These carriers are not among TestCarriers, so they get no name.
        case sim::Carrier::CanPty:
        case sim::Carrier::CanUdp:
        case sim::Carrier::ModemPty:
            break;
    }
    return "";
}
