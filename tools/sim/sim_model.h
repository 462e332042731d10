// The simulated controllers: an optional adapter and modules with parameters and archives.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/date_time.h"
#include "sim_task_area.h"

namespace sim {

using Bytes = std::vector<uint8_t>;

enum class ArchiveKind { Hour, Day, Month };

// One archive parameter: a ring of depth records whose value is a·n + b, n being the
// period's ordinal (hours, days or months since 2000-01-01); gaps and records before
// firstRecord read FF FF FF FF.
struct SimArchive {
    int number = 0;
    ArchiveKind kind = ArchiveKind::Hour;
    int depth = 0;
    double a = 1, b = 0;
    std::set<double> gaps;  // period starts without a record
    TDateTime firstRecord = 0;
};

struct SimClock {
    TDateTime start = 0;
    bool frozen = true;
};

struct SimModule {
    int net = 1;
    long long ext = -1;  // extended number, -1 none
    int type = 0;
    int factory = 0;
    int series = -1;  // -1: the module has no series parameter
    uint32_t caps = 0;
    bool numbered = true;
    SimClock clock;
    int reportHour = 0;
    int reportDay = 1;
    uint32_t taskId = 0;
    std::string password;  // hexadecimal; levels 2 and 3 need it
    Bytes serviceCode = {0x5A, 0x3C, 0xA5, 0xC3};
    std::map<int, Bytes> params;  // further parameters by number
    std::set<int> nak;            // parameters answered with a negative acknowledgement
    std::vector<SimArchive> archives;
    // The task area of a task-queue file ("task_queue" with its "database"), when given.
    std::optional<SimTaskArea> taskArea;
    int level = 0;  // access level granted last (parameters of the tasks need 2)
};

struct SimAdapter {
    int net = 0;
    int type = 0;
    uint32_t caps = 0;
    bool numbered = true;
};

struct SimFaults {
    int dropEvery = 0;     // every Nth answer is not sent
    int corruptEvery = 0;  // every Nth answer has a wrong checksum
    int noise = 0;         // bytes of noise before every answer
    int delayMs = 0;       // pause before every answer
    int paceBaud = 0;      // answers sent at this line speed (10 bits a byte); 0 at once
};

// A modem in front of the modules (the modem carrier only).
struct SimModemConfig {
    bool numeric = false;  // results as digits ("0" CR) instead of words (CR LF "OK" CR LF)
    std::string pin;       // the SIM's PIN; empty: the SIM asks for none
    int unregistered = 0;  // +CREG queries answered "0,2" before "0,1"
    // CONNECT, BUSY, NO ANSWER, NO CARRIER or NO DIAL TONE; empty: the dial is never answered
    std::string dial = "CONNECT";
    bool echo = false;  // command mode repeats every byte it receives until ATE0
    // Commands (compared without blanks, in upper case) answered ERROR, as a modem does with
    // a command it does not know.
    std::set<std::string> refused;
};

// A modem command as the simulated modem compares it: without blanks, in upper case.
std::string CompactCommand(const std::string& line);

struct SimConfig {
    std::optional<SimAdapter> adapter;
    std::vector<SimModule> modules;
    SimFaults faults;
    SimModemConfig modem;
};

struct SimCounters {
    long long requests = 0, answers = 0, dropped = 0, corrupted = 0, ignored = 0;
};

// Reads a JSON configuration; throws std::runtime_error with a readable message.
SimConfig LoadSimConfig(const std::string& path);
SimConfig ParseSimConfig(const std::string& json);

// The time of a simulated clock now.
TDateTime ClockNow(const SimClock& clock);

// BCD byte of 0..99.
uint8_t Bcd(int value);

}  // namespace sim
