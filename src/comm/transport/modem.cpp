// T_Hayes and T_GSM: the AT command dialogue, dialling and hanging up.
#include "comm/transport/modem.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "comm/exchange/hex_trace.h"
#include "platform/event_pump.h"

namespace {
// Bytes past 200 are dropped from the line being built, so an overlong answer line is cut rather
// than grown.
constexpr size_t kLineCap = 200;    // characters kept of one answer line
// Lines past 64 still end the wait and set the code, but only the first 64 are kept.
constexpr size_t kLinesCap = 64;    // answer lines kept of one wait
// Append stops adding once a trace reaches this size, so a trace can run over by at most one
// piece.
constexpr size_t kTraceCap = 3000;  // characters of one trace line
constexpr int kMaxDialWait = 300;

// Results of Dial besides the modem's own codes.
constexpr int kDialNoResult = -2;
// Dial codes are all negative, so they never clash with the modem's own result codes from 0 to 9.
constexpr int kDialStopped = -4;
constexpr int kDialPinWrong = -12;
constexpr int kDialNoModem = -25;
constexpr int kDialPinNeeded = -70;

// Each word matches only at the start of a line, followed by the end, a blank or ':'. "RINGING" is
// tried before "RING", but the delimiter rule alone would keep "RING" from taking it.
const std::pair<const char*, int> kWords[] = {
    {"OK", 0},         {"CONNECT", 1},   {"RINGING", 9},    {"RING", 2},
    {"NO CARRIER", 3}, {"ERROR", 4},     {"+CME ERROR", 4}, {"NO DIAL TONE", 6},
    {"BUSY", 7},       {"NO ANSWER", 8}, {"CARRIER", 1},
};

std::string Upper(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

bool Contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

// The result code a whole answer line stands for: a result word (alone or followed by a
// blank and more, as "CONNECT 9600"), or in numeric mode a number of the table.
int ResultOfLine(const std::string& line, bool numeric) {
    if (numeric) {
        // In numeric mode only a single digit counts. "10" or "0 " is no result, and digit 5 is
        // treated as no result.
        if (line.size() != 1 || !std::isdigit(static_cast<unsigned char>(line[0])))
            return kResultNone;
        const int n = line[0] - '0';
        return n == 5 ? kResultNone : n;
    }
    for (const auto& [word, code] : kWords) {
        const size_t length = std::char_traits<char>::length(word);
        // Example: "+CME ERROR: 10" matches "+CME ERROR" through the ':' and gives 4, while "OKAY"
        // matches no word.
        if (line.compare(0, length, word) == 0 &&
            (line.size() == length || line[length] == ' ' || line[length] == ':'))
            return code;
    }
    return kResultNone;
}

bool IsFinal(int code) {
    // RING and RINGING are results that do not end a command's answer, so only these and the
    // absence of a code are excluded.
    return code != kResultNone && code != kResultRing && code != kResultRinging;
}

// Text with control bytes shown as "<" + two hexadecimal digits + ">".
std::string ShownText(std::span<const uint8_t> bytes) {
    std::string text;
    for (const uint8_t b : bytes) {
        if (b >= 32 && b <= 126) {
            text += static_cast<char>(b);
        } else {
            char code[8];
            std::snprintf(code, sizeof code, "<%02X>", b);
            text += code;
        }
    }
    return text;
}

std::span<const uint8_t> BytesOf(const std::string& text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

void Append(std::string& text, const std::string& more) {
    if (text.size() < kTraceCap)
        text += more;
}
}  // namespace

int AnswerCode(const std::string& line) {
    const std::string upper = Upper(line);
    // The start value counts only when no other word occurs. A line with no known word gives 3
    // unless it contains "OK". Words are searched anywhere in the line, so "NO CARRIER" must be
    // checked before "CARRIER".
    int code = Contains(upper, "OK") ? 0 : 3;
    const std::pair<const char*, int> checks[] = {
        {"CONNECT", 1},   {"NO CARRIER", 3}, {"ERROR", 4}, {"NO DIAL TONE", 6}, {"BUSY", 7},
        {"NO ANSWER", 8}, {"RINGING", 9},    {"RING", 2},  {"CARRIER", 1}};
    for (const auto& [word, value] : checks) {
        if (Contains(upper, word))
            return value;
    }
    return code;
}

int DialWaitSeconds(const std::string& initCommands, int modemTimeout) {
    const std::string upper = Upper(initCommands);
    const size_t at = upper.find("S7=");
    int wait = modemTimeout;
    if (at != std::string::npos) {
        int s7 = 0;
        // Only the digits right after "S7=" are read; "S7=" with no digits gives 0. The running
        // value is capped at 100000, so a long digit run cannot overflow.
        for (size_t i = at + 3;
             i < upper.size() && std::isdigit(static_cast<unsigned char>(upper[i])); ++i)
            s7 = std::min(s7 * 10 + (upper[i] - '0'), 100000);
        // Example: S7=60 and a modem time-out of 30 give 70, while a time-out of 90 stays 90.
        // Without S7, a time-out of 20 becomes 35, and anything above 300 becomes 300.
        if (wait < s7)
            wait = s7 + 10;
    } else if (wait < 30) {
        wait = 35;
    }
    return std::min(wait, kMaxDialWait);
}

std::string MaskedCommand(const std::string& command) {
    const size_t at = Upper(command).find("+CPIN=");
    if (at == std::string::npos)
        return command;
    std::string masked = command;
    // The search runs on an upper-case copy of the same length, so the offset fits the original.
    // Everything after "+CPIN=" becomes asterisks, up to the end of the command.
    std::fill(masked.begin() + static_cast<long>(at + 6), masked.end(), '*');
    return masked;
}

T_Hayes::T_Hayes(const TRSLink& link, SerialOpener opener, LineClock& clock)
    : T_Comport(link, std::move(opener), clock) {}

T_Hayes::~T_Hayes() {
    Close();
}

void T_Hayes::Write(const std::string& text) {
    // The write time-out allows 10 ms per byte plus 100 ms, so the 6 bytes of "ATE0\r\n" get 160
    // ms.
    Handle->Write(reinterpret_cast<const uint8_t*>(text.data()), text.size(),
                  10 * static_cast<int>(text.size()) + 100);
}

ModemAnswer T_Hayes::ReadAwait(double seconds, int lines, int target, const std::string& echo) {
    ModemAnswer answer;
    SetTimeouts(10, 500);
    // The deadline is fixed before the loop. Bytes arriving late in the window are still read only
    // until that instant, and an empty window still returns with code -1.
    const double deadline = Clock.NowMs() + seconds * 1000.0;
    std::string trace = TraceLine(TraceDirection::Received), shown, line;
    bool done = false;
    while (!done && Clock.NowMs() <= deadline) {
        // The stop request and the event pump are served before every one-byte read of up to 10
        // ms. A cancelled wait therefore ends within about one read, with stopped set.
        if (Stopped()) {
            answer.stopped = true;
            break;
        }
        ProcessEvents();
        uint8_t byte = 0;
        if (Handle->Read(&byte, 1, 10) != 1)
            continue;
        const std::span<const uint8_t> one(&byte, 1);
        // Every byte, CR and LF included, goes into both the hex trace and the readable text, even
        // when it is dropped from the line.
        Append(trace, HexBytes(one));
        Append(shown, ShownText(one));
        if (byte != '\r' && byte != '\n') {
            if (byte >= 32 && byte <= 126 && line.size() < kLineCap)
                line += static_cast<char>(byte);
            continue;
        }
        // The CR LF around every result makes empty lines: they are no lines of the answer.
        if (line.empty())
            continue;
        const std::string upper = Upper(line);
        line.clear();
        Log(upper, kLogModem);
        // A modem echoes commands until told ATE0, which Hayes mode never says: the echo
        // ("ATX3") is not the answer, and judged as one it would read as NO CARRIER.
        if (!echo.empty() && upper == echo)
            continue;
        const int code = ResultOfLine(upper, NumericCodes);
        if (code == kResultRing || code == kResultRinging)
            continue;  // only noted: a ringing line neither ends nor counts
        if (answer.lines.size() < kLinesCap)
            answer.lines.push_back(upper);
        // A later result line overwrites an earlier one, so the answer keeps the last code seen.
        if (code != kResultNone)
            answer.code = code;
        // A wait for a number of lines also ends at a final result: with the empty lines left
        // out, "OK" may be the only line a modem sends.
        if (lines > 0)
            done = answer.lines.size() >= static_cast<size_t>(lines) || IsFinal(code);
        else
            done = code != kResultNone && (target < 0 ? code > 0 : code == target);
    }
    Log(trace, kLogModem);
    Log("   " + shown, kLogModem);
    return answer;
}

ModemAnswer T_Hayes::SendCommand(const std::string& text, char terminator, int lines,
                                 double seconds, bool checkWords, int attempts) {
    // A terminator of 0 means CR LF. Hayes mode passes '\r' alone.
    const std::string end = terminator != 0 ? std::string(1, terminator) : "\r\n";
    const std::string masked = MaskedCommand(text) + end;
    Log(TraceLine(TraceDirection::Sent, BytesOf(masked)) +
        "   k1=" + std::to_string(masked.size()));
    Log(">> " + ShownText(BytesOf(masked)));
    ModemAnswer answer;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        // Input is purged before each attempt, so a late answer to the previous try cannot be
        // taken as this one's.
        Handle->PurgeInput();
        Write(text + end);
        answer = ReadAwait(seconds, lines, -1, Upper(text));
        // A retry happens only when no result code at all came back. ERROR or NO CARRIER counts as
        // an answer and is not retried.
        if (answer.stopped || answer.code != kResultNone)
            break;
    }
    if (checkWords && !NumericCodes && !answer.lines.empty())
        answer.code = AnswerCode(lines > 0 ? answer.lines.front() : answer.lines.back());
    return answer;
}

int T_Hayes::FindSpeed() {
    // Two speeds are tried in turn, 9600 then 19200. The first number is only the index written to
    // the log.
    static const int kSpeeds[][2] = {{5, 9600}, {6, 19200}};
    for (const auto& [index, baud] : kSpeeds) {
        SerialFormat format;
        format.baud = baud;
        Handle->Configure(format);
        SetTimeouts(1000, 500);
        for (int attempt = 0; attempt < 2; ++attempt) {
            if (Stopped())
                return kDialStopped;
            Write("ATE0\r\n");
            uint8_t reply[11];
            // Any reply byte within 1000 ms counts as a modem present. The reply text itself is
            // not checked.
            if (Handle->Read(reply, sizeof reply, 1000) > 0) {
                Log("Эхо откл скор " + std::to_string(index), kLogModem);
                Clock.Pause(100);
                // After 100 ms the rest of the reply to ATE0 is purged, so it cannot be read as
                // the answer to the next command.
                Handle->PurgeInput();
                return kResultOk;
            }
        }
    }
    return kDialNoModem;
}

int T_Hayes::EnterPin() {
    // The signal-quality query serves as the first probe of the modem. Without any result code
    // within two 3-second attempts the dial ends with no result.
    ModemAnswer quality = SendCommand("AT V1 +CSQ", 0, 4, 3, false);
    if (quality.stopped)
        return kDialStopped;
    if (quality.code == kResultNone)
        return kDialNoResult;
    if (quality.code == kResultRing || quality.code == kResultNoCarrier)
        return quality.code;
    Clock.Pause(10);
    const ModemAnswer state = SendCommand("AT +CPIN?", 0, 4, 3, false);
    if (state.stopped)
        return kDialStopped;
    const auto any = [](const ModemAnswer& a, const char* part) {
        return std::any_of(a.lines.begin(), a.lines.end(),
                           [part](const std::string& l) { return Contains(l, part); });
    };
    // A modem that answers ERROR to the PIN-state query is treated as needing no PIN, like one
    // that reports READY.
    if (state.code == kResultError || any(state, "READY"))
        return kResultOk;
    // Any state other than "SIM PIN" is reported as a PIN needed, as is an empty Pin setting. The
    // PIN is never sent in those cases.
    if (!any(state, "SIM PIN") || Pin.empty())
        return kDialPinNeeded;
    const ModemAnswer entered = SendCommand("AT +CPIN=" + Pin, 0, 2, 20, false);
    if (entered.stopped)
        return kDialStopped;
    // Entering the PIN gets 20 seconds per attempt. Only an "OK" among the answer lines accepts
    // it.
    return any(entered, "OK") ? kResultOk : kDialPinWrong;
}

int T_Hayes::AwaitRegistration() {
    // Registration is polled for at most 30 seconds from the first query. Past that, the dial ends
    // with no result.
    const double deadline = Clock.NowMs() + 30000;
    while (Clock.NowMs() <= deadline) {
        const double asked = Clock.NowMs();
        const ModemAnswer a = SendCommand("AT +CREG ?", 0, 2, 1, false);
        if (a.stopped)
            return kDialStopped;
        // ERROR to the registration query ends the wait as registered, so a modem without +CREG
        // can still dial.
        if (a.code == kResultError)
            return kResultOk;
        if (a.code == kResultRing || a.code == kResultNoCarrier)
            return a.code;
        // The state is the number after the first comma of the +CREG line itself.
        for (const std::string& line : a.lines) {
            if (line.rfind("+CREG", 0) != 0)
                continue;
            const size_t comma = line.find(',');
            if (comma == std::string::npos)
                continue;
            const std::string state =
                line.substr(comma + 1, line.find_first_of(", ", comma + 1) - comma - 1);
            if (state == "1")
                return kResultOk;
        }
        // Asked again once a second, as a wait for the whole answer time would.
        const double waited = Clock.NowMs() - asked;
        // The pause tops each round up to one second. A query that already took longer is repeated
        // at once.
        if (waited < 1000)
            Clock.Pause(static_cast<int>(1000 - waited));
    }
    return kDialNoResult;
}

int T_Hayes::SendInitCommands() {
    size_t start = 0;
    // The loop runs while start <= size, so a last command without a trailing CR or LF is still
    // sent. After it, start goes past the end and the loop ends.
    while (start <= InitCommands.size()) {
        size_t end = InitCommands.find_first_of("\r\n", start);
        if (end == std::string::npos)
            end = InitCommands.size();
        std::string command = InitCommands.substr(start, end - start);
        start = end + 1;
        // Blanks around a command are trimmed. The empty pieces between CR and LF, or at the ends,
        // are skipped without a pause.
        command.erase(0, command.find_first_not_of(' '));
        command.erase(command.find_last_not_of(' ') + 1);
        if (command.empty())
            continue;
        // Each command waits one second before it is sent, so three commands add three seconds to
        // the dial.
        Clock.Pause(1000);
        const ModemAnswer a = SendCommand(command, HayesMode ? '\r' : 0, 2, 2, true);
        if (a.stopped)
            return kDialStopped;
        // Only RING and NO CARRIER end the dialogue here; a command the modem refuses
        // (ERROR, traced with its answer) leaves the modem as it was, and the dial goes on.
        if (a.code == kResultRing || a.code == kResultNoCarrier)
            return a.code;
        if (a.code == kResultError)
            Log("Команда " + MaskedCommand(command) +
                    " не принята модемом (ERROR), набор номера продолжается",
                kLogModem);
    }
    return kResultOk;
}

int T_Hayes::DialNumber(int waitSeconds) {
    std::string command;
    if (HayesMode) {
        Clock.Pause(1000);
        // Hayes mode builds "AT DT " or "AT DP " from ToneDial. The other mode sends "ATD" with
        // the number directly.
        command = std::string("AT D") + (ToneDial ? "T " : "P ") + Phone;
    } else {
        command = "ATD" + Phone;
    }
    // Only one attempt is made with no line count, so the wait ends at CONNECT or a failure code
    // above 0. OK alone does not end it. Redialling is never done here.
    const ModemAnswer a = SendCommand(command, HayesMode ? '\r' : 0, 0, waitSeconds, true, 1);
    if (a.stopped)
        return kDialStopped;
    if (HayesMode)
        Clock.Pause(1000);
    return a.code;
}

int T_Hayes::Dial() {
    const int wait = DialWaitSeconds(InitCommands, ModemTimeout);
    if (HayesMode) {
        // Hayes mode drops DTR for 500 ms between two raised states before it sends any command.
        Handle->SetDtr(true);
        Handle->SetRts(true);
        Clock.Pause(500);
        Handle->SetDtr(false);
        Clock.Pause(500);
        Handle->SetDtr(true);
        Handle->SetRts(true);
    } else {
        // Each GSM step runs only when the one before returned OK. The first other code is
        // returned as it is.
        int code = FindSpeed();
        if (code == kResultOk)
            code = EnterPin();
        if (code == kResultOk)
            code = AwaitRegistration();
        if (code != kResultOk)
            return code;
    }
    const int code = SendInitCommands();
    // With no phone number, the dial ends after the init commands. Open then treats code 0 as a
    // connected line.
    if (code != kResultOk || Phone.empty())
        return code;
    return DialNumber(wait);
}

int T_Hayes::Open(std::string& portText) {
    // A second Open closes the port first, which also hangs up any call still up.
    Close();
    portText = "COM" + std::to_string(Settings.COM);
    // A stop asked for before the line opens leaves the port alone.
    if (Stopped())
        return kStoppedByOperator;
    Handle = opener_(Settings.COM);
    if (!Handle)
        return kPortOpenFailed;
    SerialFormat format;
    format.baud = 9600;
    Handle->Configure(format);
    Handle->SetDtr(true);
    Handle->SetRts(true);
    Clock.Pause(500);
    SetTimeouts(10, 10);
    Handle->PurgeInput();
    // Whatever the modem sent at power-up or on DTR is read away before the dialogue starts, so it
    // cannot be taken as an answer.
    ReadAway(10);
    switch (Dial()) {
        case kResultOk:
        case kResultConnect:
            return kOk;
        case kResultError:
            return kModemError;
        case 6:
            return kModemNoDialTone;
        case 7:
            return kModemBusy;
        case 8:
            return kModemNoAnswer;
        case kDialPinNeeded:
            return kPinRequired;
        case kDialPinWrong:
            return kPinRefused;
        case kDialNoModem:
            return kGsmNoModem;
        case kDialStopped:
            return kStoppedByOperator;
        // Everything not listed maps to no carrier: NO CARRIER, RING, no result within the wait,
        // or any unlisted code.
        default:
            return kModemNoCarrier;
    }
}

int T_Hayes::DrainInput() {
    Handle->SetDtr(true);
    Handle->SetRts(true);
    Clock.Pause(2);
    ReadAway(10);
    SetTimeouts(100, 100);
    return kOk;
}

bool T_Hayes::Escape() {
    // "+++" is sent between two pauses of over a second. The pauses surround the escape with
    // silence on both sides.
    Clock.Pause(1100);
    const std::string plus = "+++";
    Log(TraceLine(TraceDirection::Sent, BytesOf(plus)) + "  (+++)", kLogModem);
    Write(plus);
    Clock.Pause(1100);
    const std::string hangUp = "ATH Z\r\n";
    Write(hangUp);
    Log(TraceLine(TraceDirection::Sent, BytesOf(hangUp)) + "  (ATH Z)", kLogModem);
    SetTimeouts(10, 10);
    Bytes got;
    const double deadline = Clock.NowMs() + 2000;
    uint8_t byte = 0;
    // At most 6 bytes are collected within 2 seconds, enough for "\r\nOK\r\n" or a numeric "0\r".
    while (got.size() < 6 && Clock.NowMs() <= deadline) {
        if (Handle->Read(&byte, 1, 10) == 1)
            got.push_back(byte);
    }
    const std::string text(got.begin(), got.end());
    Log(TraceLine(TraceDirection::Received, got) + " (" + ShownText(got) + ")", kLogModem);
    if (Contains(text, "OK"))
        return true;
    // A numeric-mode "0" also counts as a success. AT V1 then restores word result codes for the
    // next dialogue.
    if (Contains(text, "0\r") || Contains(text, "0\n")) {
        SendCommand("AT V1", 0, 1, 1, true);
        return true;
    }
    return false;
}

void T_Hayes::HangUp() {
    bool done = false;
    // The escape is tried twice. Only after both fail are DTR and RTS dropped for a second before
    // a third try.
    for (int attempt = 0; attempt < 2 && !done; ++attempt) {
        ReadAway(10);
        done = Escape();
    }
    if (!done) {
        Handle->SetDtr(false);
        Handle->SetRts(false);
        Clock.Pause(1000);
        ReadAway(10);
        done = Escape();
    }
    // The control lines are raised again only after a confirmed hang-up. After a failure they stay
    // low.
    if (done) {
        Handle->SetDtr(true);
        Handle->SetRts(true);
    }
}

void T_Hayes::Close() {
    // A port that never opened, or that is already closed, is left alone. Close can therefore run
    // again from the destructor and from Open.
    if (!Handle)
        return;
    HangUp();
    ReadAway(10);
    T_Comport::Close();
}
