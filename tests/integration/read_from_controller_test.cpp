// The controller reading flow against velorm-sim over UDP loopback, on the demo world's
// controller module.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "comm/device/device_link.h"
#include "demo/demo_world.h"
#include "output/reading/read_from_controller.h"
#include "output/reading/read_from_flash.h"
#include "output/table/result_codes.h"
#include "platform/files.h"
#include "platform/format_settings.h"
#include "platform/ini_file.h"
#include "reports/report_keys.h"
#include "shell/exchange_log.h"
#include "sim_server.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace {

// The reading period is twelve hours of one day, which the successful readings below expect as 12
// + 2 table rows.
const TDateTime kFrom = EncodeDateTime(2024, 3, 14, 0, 0, 0);
const TDateTime kTo = EncodeDateTime(2024, 3, 14, 12, 0, 0);

// Each test gets a fresh demo world in a temporary directory, with the simulator configuration
// loaded from it and the controller module's records prepared. The simulator is not started here,
// so a test can change `config` before calling StartSim.
class ControllerFlow : public ::testing::Test {
  protected:
    void SetUp() override {
        // Resets the shared format settings so that a setting left by another test cannot change
        // the text of the cells.
        CurrentFormatSettings() = FormatSettings{};
        std::string error;
        // A fatal failure here stops the test before its body runs, so no test works on a
        // half-written world.
        ASSERT_TRUE(WriteDemoWorld(dir.Path(), "", world, error, 0)) << error;
        config = sim::LoadSimConfig(world.simConfig);
        module = world.reports.Controller;
        records = RecordsFor(module.ModuleDir);
    }
    // Only tests that started a simulator have one to stop; a test that resets `server` itself
    // leaves nothing here.
    void TearDown() override {
        if (server)
            server->Stop();
    }
    // Both the module's report and the descriptor are the 00000001.ini of their directories: the
    // first under the module's Reports subdirectory, the second in the world's reports directory.
    ReportRecords RecordsFor(const std::string& moduleDir) const {
        ReportRecords r;
        r.RepI.ModuleDir = moduleDir;
        r.RepI.ModuleReportPath = JoinPath(JoinPath(moduleDir, "Reports"), "00000001.ini");
        r.RepI.DescriptorPath = JoinPath(world.reportsDir, "00000001.ini");
        r.RepI.ArchiveKind = 0;
        return r;
    }
    // Starts the simulator on a free UDP port and points the module's link at it.
    void StartSim() {
        // Must run after any change to `config`, because the server takes its configuration when
        // it is made.
        server = std::make_unique<sim::SimServer>(config, sim::Carrier::Udp);
        ASSERT_TRUE(server->Start()) << server->Error();
        LinkTo(server->Port());
    }
    // Writes the port into the module's link file, which is where ReadFromController finds where
    // to connect.
    void LinkTo(int port) {
        IniFile link(module.LinkPath);
        link.WriteInteger("Link", "Port", port);
        ASSERT_TRUE(link.Save());
    }
    // Clears the statuses of an earlier reading and collects each status text that
    // ReadFromController reports into `statuses`, in order.
    ControllerOutcome Read(TDateTime from, TDateTime to) {
        statuses.clear();
        reading.Status = [this](const std::string& s) { statuses.push_back(s); };
        return ReadFromController(table, records, reading, from, to, nullptr);
    }
    // An unreadable link file gives an empty text, so a before-and-after comparison still works.
    std::string LinkFileText() const {
        const auto bytes = ReadWholeFile(module.LinkPath);
        return bytes ? std::string(bytes->begin(), bytes->end()) : "";
    }

    TempDir dir;
    DemoWorld world;
    sim::SimConfig config;
    DemoControllerModule module;
    ReportRecords records;
    ReportTable table;
    ControllerReading reading;
    std::vector<std::string> statuses;
    std::unique_ptr<sim::SimServer> server;
};

// The simulated record of the hour: a·n + b as the controller's 4-byte float.
std::string SimValue(const sim::SimArchive& archive, TDateTime hour, const char* format) {
    // Hours since 2000-01-01, rounded to absorb the floating error of TDateTime days. For kFrom
    // that is 8839 days, so n = 212136.
    const long long n = std::llround((hour - EncodeDate(2000, 1, 1)) * 24);
    char text[32];
    // The value is narrowed to float before formatting, so the text carries the same rounding as
    // the controller's 4-byte value.
    std::snprintf(text, sizeof text, format, static_cast<float>(archive.a * n + archive.b));
    std::string shown = text;
    // The table's cells show a comma as the decimal separator.
    std::replace(shown.begin(), shown.end(), '.', ',');
    return shown;
}

TEST_F(ControllerFlow, BuildsTheTableAsTheFlashReadingLaysItOut) {
    StartSim();
    TempDir profile;
    // Points the profile at a temporary directory, so the exchange log is written under it and can
    // be found there later.
    ScopedEnv home("XDG_CONFIG_HOME", profile.Path());
    std::vector<std::string> logged;
    // Captures the log window's lines so the test can check that the exchange trace reached it; it
    // is cleared again right after the reading.
    SetLogWindow([&logged](const std::string& text, bool) { logged.push_back(text); });
    reading.SaveLog = true;
    reading.TimeoutText = "7";
    const std::string linkBefore = LinkFileText();

    // The start is half an hour into kFrom's hour, yet row 1 is still expected to hold kFrom's own
    // hour. The flash reading below gets the same period, so the two tables must lay it out alike.
    const ControllerOutcome outcome = Read(kFrom + 0.5 / 24, kTo);
    SetLogWindow(nullptr);
    ASSERT_EQ(outcome.Result.Code, 0) << outcome.Result.Message << " / " << outcome.ExchangeError;
    EXPECT_FALSE(outcome.Mismatch);
    EXPECT_TRUE(records.Loaded);
    // Device() is the program's shared link, and a null Exchange after the reading means it was
    // closed.
    EXPECT_EQ(Device().Exchange, nullptr);  // the link is closed
    // The three stages of the reading, then an empty text that clears the status.
    EXPECT_EQ(statuses,
              (std::vector<std::string>{"Выполняется подключение", "Выполняется поиск модулей",
                                        "Выполняется считывание значений параметров", ""}));
    EXPECT_EQ(LinkFileText(), linkBefore);  // the entered time-out is not stored

    ReportRecords flashRecords = RecordsFor(world.reports.ModuleDir);
    ReportTable flash;
    // The flash reading of the report module is the reference for the layout of the table.
    ASSERT_EQ(ReadFromFlash(flash, flashRecords, kFrom + 0.5 / 24, kTo, nullptr).Code, 0);
    ASSERT_EQ(table.RowCount(), flash.RowCount());
    ASSERT_EQ(table.Columns.size(), flash.Columns.size());
    // Row 0 is compared column by column, then column 0 row by row, so headers and row labels both
    // match the flash layout.
    for (size_t c = 0; c < table.Columns.size(); ++c)
        EXPECT_EQ(table.Cell(static_cast<int>(c), 0), flash.Cell(static_cast<int>(c), 0));
    for (int row = 0; row < table.RowCount(); ++row)
        EXPECT_EQ(table.Cell(0, row), flash.Cell(0, row));

    // The energy archive is the first archive of the first simulated module; checking its number
    // makes sure column 1 is that archive.
    const sim::SimArchive& energy = config.modules[0].archives[0];
    ASSERT_EQ(energy.number, 0x0101);
    // Row 1 is the 00:00 hour and row 12 the 11:00 hour, that is kFrom plus 11 hours.
    EXPECT_EQ(table.Cell(1, 1), SimValue(energy, kFrom, "%1.3f"));
    EXPECT_EQ(table.Cell(1, 12), SimValue(energy, kFrom + 11.0 / 24, "%1.3f"));
    // Row 6 is the 05:00 hour, since row 1 is 00:00. Every value column shows " - " there, because
    // the simulator has no record for that hour.
    for (size_t c = 1; c < table.Columns.size(); ++c)
        EXPECT_EQ(table.Cell(static_cast<int>(c), 6), " - ") << "05:00 is missing";

    const std::string logFile =
        JoinPath(profile / "Ambrisk/Velorm/Log", ExchangeLogFileName(Now()));
    EXPECT_TRUE(FileExists(logFile)) << logFile;
    // At least one logged line carries the ">> " mark of the exchange trace.
    EXPECT_TRUE(std::any_of(logged.begin(), logged.end(), [](const std::string& t) {
        return t.find(">> ") != std::string::npos;
    }));
}

TEST_F(ControllerFlow, AnotherQueueIdentifierStopsUntilTheUserAcceptsIt) {
    // The simulated controller reports an identifier that differs from the module's queue
    // identifier.
    config.modules[0].taskId = 0x11223344;
    StartSim();
    const std::string linkBefore = LinkFileText();
    ControllerOutcome outcome = Read(kFrom, kTo);
    EXPECT_EQ(outcome.Result.Code, -rrQueueIdMismatch);
    EXPECT_EQ(outcome.Result.Message, "Не совпали идентификаторы очереди задач");
    EXPECT_TRUE(outcome.Mismatch);
    // The device's identifier is shown as its bytes, low byte first: 0x11223344 gives "44332211".
    EXPECT_EQ(outcome.DeviceId, "44332211");
    // The module's queue identifier in the same low-byte-first order, as four hex pairs each
    // followed by a space. That is 12 characters plus the terminator, within 16.
    char queueId[16];
    std::snprintf(queueId, sizeof queueId, "%02X %02X %02X %02X ", module.QueueId & 0xFF,
                  (module.QueueId >> 8) & 0xFF, (module.QueueId >> 16) & 0xFF,
                  module.QueueId >> 24);
    EXPECT_EQ(outcome.StoredId, "");  // realId was consulted and is not there
    EXPECT_EQ(LinkFileText(), linkBefore);
    // The reading stopped before the records were loaded.
    EXPECT_FALSE(records.Loaded);

    // Once the user accepts the device's identifier, the same reading succeeds.
    ASSERT_TRUE(AcceptDeviceId(module.ModuleDir, outcome.DeviceId));
    outcome = Read(kFrom, kTo);
    EXPECT_EQ(outcome.Result.Code, 0) << outcome.Result.Message;
    EXPECT_FALSE(outcome.Mismatch);
    EXPECT_EQ(table.RowCount(), 12 + 2);

    // The queue's own identifier still matches first.
    std::string stored;
    // After the device identifier is accepted, the queue's own identifier is still accepted, and
    // it is given back as the stored one.
    EXPECT_TRUE(CheckTaskQueueId(module.ModuleDir, queueId, stored));
    EXPECT_EQ(stored, queueId);
}

TEST_F(ControllerFlow, RefusesBeforeConnecting) {
    StartSim();
    // A period whose start equals its end is refused. The status list holds only the clearing "",
    // so no connection stage was reached.
    ControllerOutcome outcome = Read(kTo, kTo);
    EXPECT_EQ(outcome.Result.Code, -rrBadPeriod);
    EXPECT_EQ(outcome.Result.Message, "Дата начала периода больше или равна дате окончания");
    EXPECT_EQ(statuses, std::vector<std::string>{""});

    IniFile link(module.LinkPath);
    // Without the [Link] section the reading has no link settings and stops before connecting.
    link.EraseSection("Link");
    ASSERT_TRUE(link.Save());
    outcome = Read(kFrom, kTo);
    EXPECT_EQ(outcome.Result.Code, -rrNoLinkSettings);
    EXPECT_EQ(outcome.Result.Message, "Связь не настроена");
}

TEST_F(ControllerFlow, TooLongAPeriodIsRefusedByTheTableBuild) {
    StartSim();
    // 130 days is 3120 hourly rows, and the table build refuses a range that long.
    const ControllerOutcome outcome = Read(kFrom - 130, kFrom);
    EXPECT_EQ(outcome.Result.Code, -rrTooManyRows);
    EXPECT_EQ(outcome.Result.Message, "Выбран слишком большой диапазон дат");
}

TEST_F(ControllerFlow, ColumnsWithoutAUsableArchiveDepthAreLeftOut) {
    StartSim();
    IniFile report(records.RepI.ModuleReportPath);
    // A maximum index of 0 for Id_3 and of 1 000 000 000 for Id_4 both leave those columns without
    // a usable archive depth.
    report.WriteInteger("Id_3", std::string(kKeyMaxIndex) + "H", 0);
    report.WriteInteger("Id_4", std::string(kKeyMaxIndex) + "H", 1'000'000'000);
    ASSERT_TRUE(report.Save());
    const ControllerOutcome outcome = Read(kFrom, kTo);
    ASSERT_EQ(outcome.Result.Code, 0) << outcome.Result.Message;
    EXPECT_EQ(table.Columns.size(), 2u);  // the date and the energy
}

TEST_F(ControllerFlow, AModuleThatDoesNotAnswerIsNotFound) {
    StartSim();
    IniFile link(module.LinkPath);
    // A network number the simulated module does not have, so no module answers.
    link.WriteString(kSecCommon, kKeySetn, "2A");
    ASSERT_TRUE(link.Save());
    // One attempt per request keeps the failed search short.
    reading.RepeatsText = "1";
    const ControllerOutcome outcome = Read(kFrom, kTo);
    EXPECT_EQ(outcome.Result.Code, -rrModuleNotFound);
    EXPECT_EQ(outcome.Result.Message, "Модуль не найден");
    EXPECT_EQ(outcome.ExchangeError, "Модуль с таким сетевым номером не найден");
    EXPECT_EQ(Device().Exchange, nullptr);
}

// A module that refuses its type code is not found either, and the refusal's message goes
// with the text: a code that ends the reading reaches the user.
TEST_F(ControllerFlow, TheCodeThatEndsTheSearchIsShown) {
    // Adding F000h to the module's refusals makes it answer that request with a negative
    // acknowledgement. That text then appears nested inside the search error.
    config.modules[0].nak.insert(0xF000);
    StartSim();
    reading.RepeatsText = "1";
    const ControllerOutcome outcome = Read(kFrom, kTo);
    EXPECT_EQ(outcome.Result.Code, -rrModuleNotFound);
    EXPECT_EQ(outcome.ExchangeError,
              "Модуль с таким сетевым номером не найден (Ошибка передачи "
              "(Отрицательная квитанция))");
}

TEST_F(ControllerFlow, ReadsThroughTheAdapterTheLinkNames) {
    // The adapter's network number 0x20 is written in the link file as "$20", so the reading goes
    // through the adapter.
    config.adapter = sim::SimAdapter{0x20, 0x0700, 0x4000, true};
    StartSim();
    reading.RepeatsText = "1";
    IniFile link(module.LinkPath);
    link.WriteString("Link", "NNum", "$20");
    ASSERT_TRUE(link.Save());
    ControllerOutcome outcome = Read(kFrom, kTo);
    ASSERT_EQ(outcome.Result.Code, 0) << outcome.Result.Message << " / " << outcome.ExchangeError;
    EXPECT_EQ(table.RowCount(), 12 + 2);

    // "$21" names an adapter the simulator does not have. The error shows the number as "21".
    link.WriteString("Link", "NNum", "$21");
    ASSERT_TRUE(link.Save());
    outcome = Read(kFrom, kTo);
    EXPECT_EQ(outcome.Result.Code, -rrNoAdapter);
    EXPECT_EQ(outcome.Result.Message, "Нет подключения к адаптеру");
    EXPECT_TRUE(outcome.ExchangeError.ends_with(" от адаптера с сетевым номером 21"))
        << outcome.ExchangeError;
}

TEST_F(ControllerFlow, NothingListeningGivesNoLinkOrNoModule) {
    StartSim();
    // Stopping and dropping the server leaves nothing on the port. Depending on how the carrier
    // notices, the reading ends as no link or as no module, so either code is accepted.
    server->Stop();
    server.reset();
    reading.RepeatsText = "1";
    const ControllerOutcome outcome = Read(kFrom, kTo);
    EXPECT_TRUE(outcome.Result.Code == -rrNoLink || outcome.Result.Code == -rrModuleNotFound)
        << outcome.Result.Code;
    EXPECT_FALSE(outcome.ExchangeError.empty());
    EXPECT_FALSE(records.Loaded);
    // Even a failed reading clears the status at its end.
    EXPECT_EQ(statuses.back(), "");
}

}  // namespace
