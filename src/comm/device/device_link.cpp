// Connect, Disconnect, the stop flag and the adapter check of the program's link.
#include "comm/device/device_link.h"

#include "comm/transport/can_bus.h"
#include "comm/transport/comport.h"
#include "comm/transport/ip_obmen.h"
#include "comm/transport/modem.h"
#include "comm/transport/wend15.h"

const char kNoLinkText[] = "Не установлены параметры связи";

bool IsNetworkPort(int port) {
    return port >= 1 && port <= 65535;
}

std::string BadPortText(int port) {
    return "Недопустимый номер порта " + std::to_string(port) + " (допустимы номера от 1 до 65535)";
}

namespace {
// Only spaces are removed, at both ends; a text of spaces alone gives the empty text.
std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The exchange of a link kind on its own copy of the settings; nullptr for kinds without a
// transport and for settings whose class does not fit their kind.
std::unique_ptr<TBase_Obmen> NewExchange(const TCustomLink& link, const ComPortMap& ports) {
    // Each case casts the settings to the class its kind needs and returns nullptr when the cast
    // fails; the serial kinds open their port through the COM map.
    switch (link.Type) {
        case lt232:
        case lt485:
        case ltIWend73:
            if (const auto* rs = dynamic_cast<const TRSLink*>(&link))
                return std::make_unique<T_Comport>(*rs, ComPortOpener(ports));
            return nullptr;
        case ltIWend15:
            if (const auto* wend = dynamic_cast<const TWend15Link*>(&link)) {
                auto x = std::make_unique<T_Wend15>(*wend, ComPortOpener(ports));
                x->Channel = wend->Channel;
                x->EchoLine = wend->WendProv;
                return x;
            }
            return nullptr;
        case ltHayes:
        case ltGSM:
            if (const auto* modem = dynamic_cast<const TModem*>(&link)) {
                std::unique_ptr<T_Hayes> x;
                // GSM and Hayes share the modem settings; NumericCodes and ToneDial come only from
                // Hayes settings, while GSM settings add the PIN and turn HayesMode off.
                if (link.Type == ltGSM)
                    x = std::make_unique<T_GSM>(*modem, ComPortOpener(ports));
                else
                    x = std::make_unique<T_Hayes>(*modem, ComPortOpener(ports));
                x->Phone = modem->PhoneNumb;
                x->ModemTimeout = modem->TimeoutModem;
                x->InitCommands = modem->ATstroka;
                if (const auto* hayes = dynamic_cast<const THayesLink*>(modem)) {
                    x->NumericCodes = !modem->ANSWER;
                    x->ToneDial = hayes->NaborPT;
                }
                if (const auto* gsm = dynamic_cast<const TGSMLink*>(modem)) {
                    x->Pin = gsm->Pin;
                    x->HayesMode = false;
                }
                return x;
            }
            return nullptr;
        case ltCANbus:
            if (const auto* rs = dynamic_cast<const TRSLink*>(&link))
                return std::make_unique<T_CanBus>(*rs, ComPortOpener(ports));
            return nullptr;
        case ltTCP:
        case ltUDP:
            if (const auto* ip = dynamic_cast<const TIPLink*>(&link)) {
                if (link.Type == ltTCP)
                    return std::make_unique<T_TCPObmen>(*ip);
                return std::make_unique<T_UdpObmen>(*ip);
            }
            return nullptr;
        default:
            return nullptr;
    }
}
}  // namespace

// A function-local static, made on first use and shared by every caller, so all device operations
// see one exchange, one addressing and one stop flag.
TDeviceState& Device() {
    static TDeviceState state;
    return state;
}

// address is used only with direct addressing; through an adapter every request goes to the
// adapter's byte, with direct false.
RouteTarget RouteFor(int address) {
    const TDeviceState& state = Device();
    if (state.Direct)
        return {address, true};
    return {state.AdapterByte, false};
}

TBase_Obmen* LinkedExchange(std::string& message) {
    TBase_Obmen* x = Device().Exchange.get();
    if (!x)
        message = kNoLinkText;
    return x;
}

bool Connect(const TCustomLink& link, int adapterNumber, std::string& message, double answerWindow,
             ProgressCallback progress, LogCallback log, const ComPortMap& ports) {
    TDeviceState& state = Device();
    message.clear();
    // The previous exchange is freed first, so an early refusal (a bad port, or settings with no
    // transport) leaves no exchange at all.
    Disconnect();
    // The socket layer would take the port modulo 65536 and talk to another service.
    if (const auto* ip = dynamic_cast<const TIPLink*>(&link); ip && !IsNetworkPort(ip->Port)) {
        state.ConnectCode = kConnectFailed;
        message = BadPortText(ip->Port);
        if (log)
            log(message, kLogSummary);
        return false;
    }
    state.Exchange = NewExchange(link, ports);
    // The hook reads the shared flag each time it is called, so a RequestStop made while an
    // exchange runs reaches it.
    if (state.Exchange)
        state.Exchange->StopRequested = [] { return StopRequested(); };
    if (!state.Exchange) {
        state.ConnectCode = kNoLink;
        message = kNoLinkText;
        return false;
    }
    TBase_Obmen& x = *state.Exchange;
    x.OnLog = log;
    x.OnProgress = progress;
    // A number above 255 is no adapter: the modules are addressed directly, and the
    // exchange must know that too, or it would route direct requests to a made-up adapter.
    if (adapterNumber > 255 || link.Type == ltCANbus)
        adapterNumber = -1;
    std::string portText;
    // AdapterNo, Direct and AdapterByte are set even when opening fails; the exchange then stays
    // in the shared state with the new addressing.
    const int code = x.OpenLine(portText);
    x.AdapterNo = adapterNumber;
    state.ConnectCode = code;
    message = ErrorText(code);
    // On failure the log gets the port text and the message. For positive codes the returned
    // message also leads with the port text, followed by a space, a carriage return and the
    // trimmed error text.
    if (code != kOk) {
        if (log)
            log(portText + message, kLogSummary);
        if (code > 0)
            message = portText + " \r" + Trimmed(message);
    }
    state.Direct = adapterNumber < 0;
    // With direct addressing the byte is not used for routing; otherwise adapterNumber is 0 to 255
    // here and fits it whole.
    state.AdapterByte = static_cast<uint8_t>(adapterNumber & 0xFF);
    // answerWindow is in days; zero or less keeps the exchange's own continuation wait.
    if (answerWindow > 0)
        x.ContinuationWait = answerWindow;
    return code == kOk;
}

bool Disconnect() {
    TDeviceState& state = Device();
    state.Exchange.reset();
    return true;
}

void RequestStop(bool flag) {
    Device().StopRequested = flag;
}

bool StopRequested() {
    return Device().StopRequested;
}

// Without a link this returns kNoLink with kNoLinkText. With direct addressing there is nothing to
// probe, so it gives kOk and an empty message. Otherwise the probe stores the adapter's flag bit
// and capability word in the shared state.
int CheckAdapter(std::string& message) {
    TDeviceState& state = Device();
    if (!LinkedExchange(message))
        return kNoLink;
    message.clear();
    if (state.Direct)
        return kOk;
    const int code = state.Exchange->ProbeProtocol(state.AdapterByte, -1, true,
                                                   state.AdapterFlagBit, state.AdapterFlags);
    message = ErrorText(code);
    return code;
}

void ConnectionErrorText(std::string& message) {
    message = Device().Exchange ? "  Выход по требованию оператора " : kNoLinkText;
}
