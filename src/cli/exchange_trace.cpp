// --trace FILE|-: the exchange trace of one velorm-cli run, every line with its time stamp.
#include "cli/exchange_trace.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>

#include "platform/date_time.h"
#include "platform/files.h"

// Only a file that Open opened itself is closed. Standard error, used for "-", is left open.
ExchangeTrace::~ExchangeTrace() {
    if (owned_)
        std::fclose(file_);
}

bool ExchangeTrace::Open(const std::string& target, std::string& error) {
    if (target == "-") {
        file_ = stderr;
        return true;
    }
    // Opened in append mode, so several runs add to one trace file instead of replacing it.
    file_ = OpenFileStream(target, "ab");
    if (file_ == nullptr) {
        error = "cannot write " + target + ": " + std::strerror(errno);
        return false;
    }
    owned_ = true;
    return true;
}

std::string TraceStamp(long long unixMilliseconds) {
    // Splits into whole seconds and a millisecond remainder. Example: 1234 ms gives second 1 and
    // ".234".
    const std::time_t seconds = static_cast<std::time_t>(unixMilliseconds / 1000);
    std::tm local{};
    LocalTimeOf(seconds, local);
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%03d ", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
                  static_cast<int>(unixMilliseconds % 1000));
    return text;
}

void ExchangeTrace::Write(const std::string& text) {
    if (file_ == nullptr)
        return;
    // One stamp is taken for the whole text, so all of its lines carry the same time.
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const std::string stamp =
        TraceStamp(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
    // Splits on \n and drops a trailing \r from each line. An empty text still writes one stamped
    // empty line, and "a\n" writes only "a", because the loop stops once start reaches the end.
    size_t start = 0;
    do {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::fprintf(file_, "%s%s\n", stamp.c_str(), line.c_str());
        start = end + 1;
    } while (start < text.size());
    // Flushing after every write keeps the trace complete up to the last exchange even if the run
    // ends abruptly.
    std::fflush(file_);
}
