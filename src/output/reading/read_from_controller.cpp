// The controller reading flow: link settings, connection, module search, the controller's
// clock and identifiers, the identifier check and the table build over the link.
#include "output/reading/read_from_controller.h"

#include <cstdio>

#include "comm/device/device_link.h"
#include "comm/device/find_module.h"
#include "output/reading/controller_steps.h"
#include "output/reading/module_files.h"
#include "output/table/result_codes.h"
#include "shell/exchange_log.h"

namespace {

// The controller flow negates its codes: Failed(rrNoLink) gives Result.Code −rrNoLink with the
// message of rrNoLink. The exchange text goes only into ExchangeError, never into Result.Message.
ControllerOutcome Failed(int code, const std::string& exchangeError = "") {
    ControllerOutcome outcome;
    outcome.Result = MakeReadingResult(-code);
    outcome.ExchangeError = exchangeError;
    return outcome;
}

std::string AdapterText(int adapter) {
    char hex[3];
    // Masking to the low byte keeps the value within FF, so the two hex digits and the terminator
    // always fit the buffer: 0x1A5 gives "A5".
    std::snprintf(hex, sizeof hex, "%02X", adapter & 0xFF);
    return std::string(" от адаптера с сетевым номером ") + hex;
}

using StatusText = std::function<void(const std::string& status)>;

// Steps from the open link on: adapter, module, the controller's facts, identifier, table.
ControllerOutcome ReadOverOpenLink(ReportTable& table, ReportRecords& records,
                                   const StatusText& status, int address, TDateTime start,
                                   TDateTime end, const TableProgress& progress,
                                   const LogCallback& log) {
    std::string message;
    // The adapter is checked before the module search. The adapter's own message comes first,
    // followed by its network number.
    if (CheckAdapter(message) != 0)
        return Failed(rrNoAdapter, message + AdapterText(Device().AdapterByte));
    FoundModule found;
    // Any non-zero code from the search counts as "module not found", and that code is folded into
    // the failure text.
    if (const int code = FindModule(address, 0, false, nullptr, -1, log, nullptr, found))
        return Failed(rrModuleNotFound,
                      ModuleSearchFailure("Модуль с таким сетевым номером не найден", code));
    status("Выполняется считывание значений параметров");
    ControllerFacts facts;
    // Any failed read of the clock or parameters is reported as rrNoLink, carrying the exchange's
    // message.
    if (ReadControllerFacts(address, facts, message) != 0)
        return Failed(rrNoLink, message);

    ControllerOutcome outcome;
    outcome.DeviceId = facts.QueueId;
    // The identifier is checked and reported without blanks.
    std::erase(outcome.DeviceId, ' ');
    // On a mismatch the table is not built. The flag and both identifiers are returned so the
    // caller can show them.
    if (!CheckTaskQueueId(records.RepI.ModuleDir, outcome.DeviceId, outcome.StoredId)) {
        outcome.Mismatch = true;
        outcome.Result = MakeReadingResult(-rrQueueIdMismatch);
        outcome.ExchangeError = message;
        return outcome;
    }
    const TableBuildResult built =
        BuildReportTable(table, records, LinkTableSource(address, facts), start, end, progress);
    outcome.Result = MakeReadingResult(-built.Code);
    outcome.ExchangeError = built.Detail;
    return outcome;
}

// The flow up to and including closing the link.
ControllerOutcome ReadAndClose(ReportTable& table, ReportRecords& records,
                               const ControllerReading& reading, const StatusText& status,
                               TDateTime start, TDateTime end, const TableProgress& progress) {
    // The column limit is checked before everything else, even the period. Its text stands alone
    // as the message and ExchangeError stays empty.
    if (const std::string limit = FormColumnLimitText(records.RepI.DescriptorPath);
        !limit.empty()) {
        ControllerOutcome outcome;
        outcome.Result = MakeReadingResult(-rrNoColumns, limit);
        return outcome;
    }
    // The link file is loaded and the address is read before the period check, so a bad period is
    // reported ahead of missing link settings.
    const std::string linkFile = FirstModuleFile(records.RepI.ModuleDir, ".ini");
    TConfiguration configuration;
    const bool linkLoaded = configuration.TryLoadFromFile(linkFile);
    const int address = ModuleAddress(linkFile);
    if (end <= start)
        return Failed(rrBadPeriod);
    if (!linkLoaded)
        return Failed(rrNoLinkSettings);

    // The entered time-out and repeats change this reading only: the settings object is
    // never saved.
    TCustomLink& link = *configuration.Link();
    // The timing is overridden only after a successful load, so entered values replace the file's
    // values for this reading alone.
    OverrideLinkTiming(link, reading.TimeoutText, reading.RepeatsText);
    status("Выполняется подключение");
    LogCallback log;
    // When neither saving nor tracing is asked for, log stays empty. The lambda captures reading
    // by reference and is used only within this call.
    if (reading.SaveLog || reading.Trace)
        log = [&reading](const std::string& text, int) {
            if (reading.SaveLog)
                WriteExchangeLog(text);
            if (reading.Trace)
                reading.Trace(text);
        };
    std::string message;
    // A failed connection still goes on to Disconnect below, with rrNoLink and the connection's
    // message.
    const bool connected = Connect(link, link.NNum, message, -1, nullptr, log, reading.Ports);
    status("Выполняется поиск модулей");
    ControllerOutcome outcome =
        connected ? ReadOverOpenLink(table, records, status, address, start, end, progress, log)
                  : Failed(rrNoLink, message);
    // Disconnect runs on every path that reached Connect, whatever ReadOverOpenLink returned. The
    // early returns above happen before any connection is made.
    Disconnect();
    return outcome;
}

}  // namespace

ControllerOutcome ReadFromController(ReportTable& table, ReportRecords& records,
                                     const ControllerReading& reading, TDateTime start,
                                     TDateTime end, const TableProgress& progress) {
    // The optional Status callback is wrapped so that each step can report without checking
    // whether one is set.
    const StatusText status = [&reading](const std::string& text) {
        if (reading.Status)
            reading.Status(text);
    };
    ControllerOutcome outcome = ReadAndClose(table, records, reading, status, start, end, progress);
    // The status label is cleared once the flow ends, whatever its outcome.
    status("");
    return outcome;
}
