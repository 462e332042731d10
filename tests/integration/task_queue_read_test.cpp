// Reading task queues and parameter sets from velorm-sim over UDP, TCP and a pseudo-terminal.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "comm/device/find_module.h"
#include "comm/exchange/error_text.h"
#include "comm/queue_read/parameter_set.h"
#include "comm/queue_read/read_task_queue.h"
#include "comm/queue_read/task_areas.h"
#include "integration/queue_world.h"
#include "integration/sim_link.h"
#include "model/binary/le_fields.h"
#include "model/queue/task_cl.h"
#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/prompts.h"

namespace {

std::vector<const TParam*> EnabledTasks(const Task_CL& queue) {
    // Keeps the queue's order and skips disabled tasks, so tasks are compared by position.
    std::vector<const TParam*> tasks;
    for (const auto& task : queue.Tasks())
        if (task->Enabled())
            tasks.push_back(task.get());
    return tasks;
}

// The read queue holds the source's tasks: algorithms, timer groups, values, texts and
// short names.
void ExpectSameTasks(const Task_CL& source, const Task_CL& read, bool withNames) {
    const auto want = EnabledTasks(source), got = EnabledTasks(read);
    ASSERT_EQ(got.size(), want.size());
    for (size_t t = 0; t < want.size(); ++t) {
        SCOPED_TRACE("task " + std::to_string(t));
        EXPECT_EQ(got[t]->AlgNumber(), want[t]->AlgNumber());
        EXPECT_EQ(got[t]->Group(), want[t]->Group());
        if (withNames) {
            EXPECT_EQ(Trim(got[t]->ShortName()), Trim(want[t]->ShortName()));
        }
        ASSERT_EQ(got[t]->EntryCount(), want[t]->EntryCount());
        for (int e = 0; e < want[t]->EntryCount(); ++e) {
            if (want[t]->IsTextEntry(e)) {
                // A text entry is compared by the text it refers to, whose index is Value1 plus
                // 65536 times Value2. The stored numbers themselves are not compared.
                EXPECT_EQ(Trim(got[t]->GetText(got[t]->Value1(e) + 65536u * got[t]->Value2(e))),
                          Trim(want[t]->GetText(want[t]->Value1(e) + 65536u * want[t]->Value2(e))));
                continue;
            }
            EXPECT_EQ(got[t]->Value1(e), want[t]->Value1(e)) << "entry " << e;
        }
    }
}

class QueueReading : public ::testing::TestWithParam<sim::Carrier> {
  protected:
    void SetUp() override {
        ASSERT_TRUE(world.Ready()) << world.Error();
        // The scripted prompts answer every question that ReadTaskQueue asks, and their history
        // shows what was asked; TearDown removes them.
        SetPrompts(&prompts);
    }
    void TearDown() override { SetPrompts(nullptr); }

    std::unique_ptr<Task_CL> Template(uint16_t module) {
        // A template is an empty queue for a module type.
        return std::make_unique<Task_CL>(module, world.Db(), "", "", "", &world.Library, false);
    }
    std::unique_ptr<Task_CL> Saved(const std::string& file) {
        // A saved queue is loaded from its file with module 0.
        return std::make_unique<Task_CL>(0, world.Db(), "", "", file, &world.Library, false);
    }
    sim::SimConfig Config(const std::string& queue, const std::string& extra = "") {
        return sim::ParseSimConfig(world.SimJson(queue, extra));
    }

    QueueWorld world;
    ScriptedPrompts prompts;
};

TEST_P(QueueReading, NewModuleReadsTaskByTaskWithNames) {
    SimLink sim(GetParam(), Config(world.NamedQueue()));
    ASSERT_TRUE(sim.Started());
    std::string message;
    ASSERT_TRUE(sim.Open(-1, message)) << message;
    auto queue = Template(kNamedModule);
    int steps = 0;
    // Reads from network number 5 with hint 1, without a stop callback and without saving.
    ASSERT_TRUE(ReadTaskQueue(
        *queue, message, 5, -1, 1, nullptr, [&](int) { ++steps; }, "", ""))
        << message;
    EXPECT_FALSE(TasksDropped(*queue));
    EXPECT_GT(steps, 0);
    ExpectSameTasks(*Saved(world.NamedQueue()), *queue, true);
    // The identifier the controller reports is the one of the queue read.
    EXPECT_EQ(queue->QueueId(), sim::LoadSimTaskArea(world.NamedQueue(), world.Db()).queueId);
    // An empty history means the reading asked the user nothing.
    EXPECT_TRUE(prompts.History().empty());
}

TEST_P(QueueReading, DemoControllerModuleReadsIntoADirectory) {
    SimLink sim(GetParam(), Config(world.DemoQueue()));
    std::string message;
    ASSERT_TRUE(sim.Open(-1, message)) << message;
    auto queue = Template(0x07A1);
    const std::string dir = world.Dir.Path() + "/out/new";
    // With a file name and directory the read queue is saved, and the message names the file.
    ASSERT_TRUE(ReadTaskQueue(*queue, message, 5, -1, 1, nullptr, nullptr, "read.tsk", dir))
        << message;
    EXPECT_EQ(message, "Очередь задач сохранена в файле read.tsk");
    ExpectSameTasks(*Saved(world.DemoQueue()), *Saved(dir + "/read.tsk"), false);
}

// Each test of QueueReading runs over every carrier that TestCarriers gives, named by CarrierName.
INSTANTIATE_TEST_SUITE_P(Carriers, QueueReading, ::testing::ValuesIn(TestCarriers()), CarrierName);

class QueueReadingUdp : public QueueReading {};

TEST_F(QueueReadingUdp, ModuleOf07xxReadsFortyElementsAfterTheFirstAndHintZeroOne) {
    for (int hint : {1, 0}) {
        SCOPED_TRACE("hint " + std::to_string(hint));
        SimLink sim(sim::Carrier::Udp, Config(world.DemoQueue()));
        std::map<int, std::vector<int>> counts;
        // Each received frame is traced as "RX" followed by bytes as two hex digits and a space,
        // so the bytes are taken from offset 3 at steps of 3. For every function 15h frame, the
        // element count requested is recorded under its parameter number.
        sim.Server().SetTrace([&counts](const std::string& line) {
            if (line.rfind("RX", 0) != 0)
                return;
            std::vector<int> b;
            for (size_t at = 3; at + 1 < line.size(); at += 3)
                b.push_back(std::stoi(line.substr(at, 2), nullptr, 16));
            // A long frame 68 L L 68 C A 15 n n i i [count] CS 16.
            if (b.size() >= 13 && b[0] == 0x68 && b[6] == 0x15)
                counts[b[7] | (b[8] << 8)].push_back(b.size() > 13 ? b[11] : 1);
        });
        std::string message;
        ASSERT_TRUE(sim.Open(-1, message)) << message;
        auto queue = Template(0x07A1);
        ASSERT_TRUE(ReadTaskQueue(*queue, message, 5, -1, hint, nullptr, nullptr, "", ""))
            << message;
        ExpectSameTasks(*Saved(world.DemoQueue()), *queue, false);
        const std::vector<int>& params = counts[0xF00A];
        ASSERT_GE(params.size(), 2u);
        // The first request to the parameter area asks for one element. Every middle one asks for
        // 40 with hint 1 and for one with hint 0; the last one is left out.
        EXPECT_EQ(params.front(), 1);
        for (size_t i = 1; i + 1 < params.size(); ++i)
            EXPECT_EQ(params[i], hint == 0 ? 1 : 40) << "request " << i;
        // With hint 0 the task table is also read one element per request.
        for (int count : counts[0xF004])
            if (hint == 0) {
                EXPECT_EQ(count, 1);
            }
    }
}

TEST_F(QueueReadingUdp, ReadErrorInParameterAreaAnsweredRetryThenCancel) {
    // The module refuses the parameter area F00Ah. The first prompt is answered Yes to repeat the
    // request, and the second is answered Cancel, so the reading fails with the refusal's text.
    SimLink sim(sim::Carrier::Udp, Config(world.NamedQueue(), R"(, "nak": ["F00A"])"));
    std::string message;
    ASSERT_TRUE(sim.Open(-1, message)) << message;
    prompts.PushAnswer(PromptAnswer::Yes);
    prompts.PushAnswer(PromptAnswer::Cancel);
    auto queue = Template(kNamedModule);
    EXPECT_FALSE(ReadTaskQueue(*queue, message, 5, -1, 1, nullptr, nullptr, "", ""));
    EXPECT_EQ(message, ErrorText(kNegativeAck));
    ASSERT_EQ(prompts.History().size(), 2u);
    EXPECT_EQ(prompts.History()[0].text,
              "Возникла ошибка при чтении параметра F00A\rПовторить команду (Да/Yes)\r"
              "Выйти из режима Чтение очереди задач (Отмена/Cancel)");
    // An error in the parameter area offers only repeat or quit, with no choice to skip.
    EXPECT_EQ(prompts.History()[0].buttons, PromptButtons::YesCancel);
}

TEST_F(QueueReadingUdp, CancelDuringTaskNamesKeepsAndSavesTheQueue) {
    // Refusing F029h makes the task names fail. Cancelling then still keeps the tasks already read
    // and saves them, without names.
    SimLink sim(sim::Carrier::Udp, Config(world.NamedQueue(), R"(, "nak": ["F029"])"));
    std::string message;
    ASSERT_TRUE(sim.Open(-1, message)) << message;
    prompts.PushAnswer(PromptAnswer::Cancel);
    auto queue = Template(kNamedModule);
    const std::string dir = world.Dir.Path() + "/names";
    ASSERT_TRUE(ReadTaskQueue(*queue, message, 5, -1, 1, nullptr, nullptr, "q.tsk", dir))
        << message;
    ASSERT_EQ(prompts.History().size(), 1u);
    EXPECT_EQ(prompts.History()[0].text,
              "Возникла ошибка при чтении названий задач\rПовторить команду (Да/Yes)\r"
              "Выйти из режима Чтение очереди задач (Отмена/Cancel)\r"
              "Пропустить команду и продолжить чтение оч.задач (Игнорировать/Ignore)");
    ExpectSameTasks(*Saved(world.NamedQueue()), *Saved(dir + "/q.tsk"), false);
}

TEST_F(QueueReadingUdp, StopEndsTheReadingWithTheOperatorText) {
    SimLink sim(sim::Carrier::Udp, Config(world.NamedQueue()));
    std::string message;
    ASSERT_TRUE(sim.Open(-1, message)) << message;
    auto queue = Template(kNamedModule);
    int asked = 0;
    EXPECT_FALSE(ReadTaskQueue(
        *queue, message, 5, -1, 1, [&] { return ++asked > 8; }, nullptr, "", ""));
    EXPECT_EQ(message, "  Выход по требованию оператора ");
}

TEST_F(QueueReadingUdp, QueueReportingAProblemKeepsOnlyTheTemplateTasks) {
    SimLink sim(sim::Carrier::Udp, Config(world.NamedQueue()));
    std::string message;
    ASSERT_TRUE(sim.Open(-1, message)) << message;
    auto queue = Template(kNamedModule);
    const int templateTasks = queue->TaskCount();
    // A problem reported before the reading makes it drop the tasks it read and keep the
    // template's own. The report's text comes back as the second line of DroppedTasksLines.
    queue->CollectReport(Utf8ToSys("Алгоритм 0999 не найден"));
    ASSERT_TRUE(ReadTaskQueue(*queue, message, 5, -1, 1, nullptr, nullptr, "", "")) << message;
    EXPECT_TRUE(TasksDropped(*queue));
    EXPECT_EQ(queue->TaskCount(), templateTasks);
    const auto lines = DroppedTasksLines(*queue);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], "Алгоритм 0999 не найден");
}

TEST_F(QueueReadingUdp, WithoutALinkTheReadingFails) {
    // Without a link the reading fails before any exchange, with the message that link settings
    // are missing.
    Disconnect();
    auto queue = Template(kNamedModule);
    std::string message;
    EXPECT_FALSE(ReadTaskQueue(*queue, message, 5, -1, 1, nullptr, nullptr, "", ""));
    EXPECT_EQ(message, "Не установлены параметры связи");
}

// The parameter file: items at 24-byte steps, each followed by its 8-byte value records.
TEST_F(QueueReadingUdp, ParameterSetReadAndSavedWithASkippedParameter) {
    // The module refuses parameter 0106h, and the log text is collected to check that the password
    // does not appear in it.
    SimLink sim(sim::Carrier::Udp, Config(world.NamedQueue(), R"(, "nak": ["0106"])"));
    std::string message;
    std::string trace;
    ASSERT_TRUE(sim.Open(-1, message, nullptr, [&](const std::string& text, int) {
        trace += text + "\n";
    })) << message;
    auto queue = Saved(world.NamedQueue());
    std::vector<ParamItem> items;
    std::vector<ParamValue> values;
    prompts.PushAnswer(PromptAnswer::YesToAll);  // skip every chunk of 0106h
    // The password "12AB" must not reach the trace as the bytes "12 AB".
    ASSERT_TRUE(ReadParameterSet(5, *queue, items, "12AB", 1, false, 2, message, values))
        << message;
    ASSERT_EQ(prompts.History().size(), 1u);
    EXPECT_NE(prompts.History()[0].text.find("при чтении параметра 0106"), std::string::npos);
    EXPECT_EQ(trace.find("12 AB"), std::string::npos) << "the password went into the trace";

    const std::string base = world.Dir.Path() + "/params";
    ASSERT_TRUE(SaveParameterSet(items, values, base));
    std::ifstream in(base + ".prm", std::ios::binary);
    const std::vector<uint8_t> file{std::istreambuf_iterator<char>(in), {}};
    // The saved .prm file is exactly the encoding of the items and values.
    ASSERT_EQ(file, EncodeParameterSet(items, values));

    // The first written item is the service task's F028h: element count 0, one value record.
    size_t at = 0;
    ASSERT_GE(file.size(), 32u);
    EXPECT_EQ(GetU16(file.data(), at), 0xF028);
    EXPECT_EQ(GetU16(file.data(), at + 2), 0);
    EXPECT_EQ(GetU16(file.data(), at + 8), 0xFFFF);
    EXPECT_EQ(GetU32(file.data(), at + 12), 0u);
    EXPECT_EQ(GetU16(file.data(), at + 24), 0);  // element index
    EXPECT_EQ(file[at + 24 + 6], 1);             // read
    // Walk the file to the skipped parameter.
    bool sawSkipped = false;
    while (at + kParamItemBytes <= file.size()) {
        const uint16_t number = GetU16(file.data(), at);
        // An element count of 0 still has one value record; F028h with count 0 is followed by one
        // record.
        const int records = std::max<int>(GetU16(file.data(), at + 2), 1);
        at += kParamItemBytes;
        for (int r = 0; r < records; ++r, at += kParamValueBytes) {
            if (number != 0x0106)
                continue;
            sawSkipped = true;
            // A skipped parameter's records hold FFFFFFFFh as the value and 0 as the read flag.
            EXPECT_EQ(GetU32(file.data(), at + 2), 0xFFFFFFFFu);
            EXPECT_EQ(file[at + 6], 0);
        }
    }
    // The walk must end exactly at the end of the file, so there are no leftover bytes and no
    // missing record.
    EXPECT_EQ(at, file.size());
    EXPECT_TRUE(sawSkipped);
}

TEST_F(QueueReadingUdp, ParameterSetWithAWrongPasswordFailsAtTheLogin) {
    SimLink sim(sim::Carrier::Udp, Config(world.NamedQueue()));
    std::string message;
    ASSERT_TRUE(sim.Open(-1, message)) << message;
    auto queue = Saved(world.NamedQueue());
    std::vector<ParamItem> items;
    std::vector<ParamValue> values;
    // A wrong password fails at the login, yet the item list has already been filled from the
    // queue.
    EXPECT_FALSE(ReadParameterSet(5, *queue, items, "FFFF", 1, false, 2, message, values));
    EXPECT_FALSE(message.empty());
    EXPECT_FALSE(items.empty());
}

}  // namespace
