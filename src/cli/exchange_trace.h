// --trace FILE|-: the exchange trace of one velorm-cli run, every line with its time stamp.
#pragma once

#include <cstdio>
#include <string>

class ExchangeTrace {
  public:
    ExchangeTrace() = default;
    ~ExchangeTrace();
    ExchangeTrace(const ExchangeTrace&) = delete;
    ExchangeTrace& operator=(const ExchangeTrace&) = delete;

    // Opens target for appending ("-": standard error). False with the reason when it cannot
    // be opened.
    bool Open(const std::string& target, std::string& error);
    bool IsOpen() const { return file_ != nullptr; }
    // Writes every line of text, each preceded by "YYYY-MM-DD HH:MM:SS.mmm " of now.
    void Write(const std::string& text);

  private:
    std::FILE* file_ = nullptr;
    bool owned_ = false;
};

// "YYYY-MM-DD HH:MM:SS.mmm " of the local time at milliseconds since the epoch.
std::string TraceStamp(long long unixMilliseconds);
