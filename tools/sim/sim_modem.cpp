// The simulated modem: AT commands, PIN, registration, dial results and data mode.
#include "sim_modem.h"

#include <algorithm>
#include <cctype>

namespace sim {

namespace {
// Command lines are capped at this many characters; characters past the cap are dropped, but the
// CR still ends the line and the shortened text is answered.
constexpr size_t kLineCap = 256;

// Turns the configured dial word into the numeric result code. Any word not listed here, such as a
// misspelling, gives 4, the same number Result uses for ERROR.
int DialNumber(const std::string& word) {
    if (word == "CONNECT")
        return 1;
    if (word == "NO CARRIER")
        return 3;
    if (word == "NO DIAL TONE")
        return 6;
    if (word == "BUSY")
        return 7;
    if (word == "NO ANSWER")
        return 8;
    return 4;
}
}  // namespace

// Only spaces are removed, not tabs. For example, "at + cpin = 1234" becomes "AT+CPIN=1234", so
// entries in the refused set must be written in this compact form to match.
std::string CompactCommand(const std::string& line) {
    std::string text;
    for (char c : line) {
        if (c != ' ')
            text += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return text;
}

std::string SimModem::Result(int number, const char* word) const {
    if (config_.numeric)
        return std::to_string(number) + "\r";
    return std::string("\r\n") + word + "\r\n";
}

std::string SimModem::Command(const std::string& line) {
    commands_.push_back(line);
    const std::string c = CompactCommand(line);
    const std::string ok = Result(0, "OK");
    // The rfind at position 0 is a prefix test. Lines that are not AT commands, or that are
    // refused, get ERROR before any other handling, so a refused "ATE0" leaves echo unchanged.
    if (c.rfind("AT", 0) != 0 || config_.refused.count(c) != 0)
        return Result(4, "ERROR");
    if (c == "ATE0" || c == "ATE1") {
        echo_ = c == "ATE1";
        return ok;
    }
    if (c.rfind("ATV1+CSQ", 0) == 0)
        return "\r\n+CSQ: 21,99\r\n" + ok;
    if (c == "AT+CPIN?") {
        const bool ready = config_.pin.empty() || pinEntered_;
        return std::string("\r\n+CPIN: ") + (ready ? "READY" : "SIM PIN") + "\r\n" + ok;
    }
    if (c.rfind("AT+CPIN=", 0) == 0) {
        // The PIN is compared after compaction, so letters in it are upper-cased. A wrong PIN
        // clears an earlier correct entry.
        pinEntered_ = c.substr(8) == config_.pin;
        return pinEntered_ ? ok : Result(4, "ERROR");
    }
    if (c == "AT+CREG?") {
        // The counter is post-incremented and never reset. With unregistered = 2, the first two
        // queries answer "0,2" and every later one answers "0,1".
        const bool registered = registrationQueries_++ >= config_.unregistered;
        return std::string("\r\n+CREG: 0,") + (registered ? "1" : "2") + "\r\n" + ok;
    }
    if (c.rfind("ATD", 0) == 0) {
        if (config_.dial.empty())
            return {};  // a line that never answers the call
        const int code = DialNumber(config_.dial);
        connected_ = code == 1;
        if (connected_)
            framer_ = RequestFramer();
        return config_.numeric ? std::to_string(code) + "\r"
                               : "\r\n" + config_.dial + (connected_ ? " 9600" : "") + "\r\n";
    }
    return ok;
}

Bytes SimModem::Feed(const uint8_t* bytes, size_t count) {
    std::string out;
    if (connected_) {
        // The escape leaves data mode; what follows it is already a command.
        if (count < 3 || !std::all_of(bytes, bytes + 3, [](uint8_t b) { return b == '+'; })) {
            framer_.Feed(bytes, count);
            Bytes answers;
            for (const Bytes& a : device_.AnswerStream(framer_))
                answers.insert(answers.end(), a.begin(), a.end());
            return answers;
        }
        // The rest of the chunk is then handled in command mode, and its answers follow this OK.
        connected_ = false;
        line_.clear();
        out = Result(0, "OK");
        bytes += 3;
        count -= 3;
    }
    for (size_t i = 0; i < count; ++i) {
        const char c = static_cast<char>(bytes[i]);
        if (echo_)
            out += c;
        if (c == '\r') {
            if (!line_.empty())
                out += Command(line_);
            line_.clear();
        } else if (c == '+' && line_.empty()) {
            continue;  // an escape in command mode is no command
        } else if (c != '\n' && line_.size() < kLineCap) {
            line_ += c;
        }
    }
    return Bytes(out.begin(), out.end());
}

}  // namespace sim
