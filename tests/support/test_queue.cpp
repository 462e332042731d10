// Writing task queues of chosen archive tasks.
#include "support/test_queue.h"

#include <gtest/gtest.h>

#include "model/algorithms/alg_file.h"
#include "model/queue/tsk_file.h"
#include "platform/codepage.h"
#include "platform/file_search.h"
#include "platform/files.h"
#include "platform/memory_stream.h"

namespace {

// The algorithm file is ALG/<number as four lowercase hex digits>.alg; for example, number 2 gives
// "ALG/0002.alg".
AlgFile ReadDemoAlg(const std::string& dbDir, uint16_t number) {
    char name[16];
    std::snprintf(name, sizeof name, "ALG/%04x.alg", number);
    auto bytes = ReadWholeFile(JoinPath(dbDir, name), 1 << 20);
    EXPECT_TRUE(bytes.has_value()) << name;
    // A missing file is recorded as a failure, but parsing goes on over an empty stream, so the
    // test keeps running with whatever ReadAlgFile leaves in alg.
    MemoryStream stream(bytes ? *bytes : std::vector<uint8_t>{});
    AlgFile alg;
    EXPECT_TRUE(ReadAlgFile(stream, true, alg)) << name;
    return alg;
}

}  // namespace

std::string WriteTestModule(const std::string& modulesDir, const std::string& dbDir,
                            const std::string& factory, const std::vector<TestTask>& tasks) {
    TskFile tsk;
    tsk.Header.QueueName = Utf8ToSys("Узел " + factory);
    // Module number 07A1h matches the "07A1_" prefix of the directory name.
    tsk.Header.ModuleNumber = 0x07A1;
    // factory is parsed as hexadecimal; for example, "00FF" stores 255. std::stoi throws when it
    // has no hex digits.
    tsk.Header.ModuleWord60 = static_cast<uint16_t>(std::stoi(factory, nullptr, 16));
    uint16_t index = 0;
    for (const TestTask& task : tasks) {
        const AlgFile alg = ReadDemoAlg(dbDir, task.Alg);
        TskTaskBlock block = DefaultTaskBlock(alg);
        block.Task.Name = Utf8ToSys(task.Name);
        // Task indexes follow the order of tasks, from 0.
        block.Task.TaskIndex = index++;
        // Bit 0 is the enabled flag and the algorithm number sits above it; for example, Alg 2
        // enabled gives 1 | 4 = 5.
        block.Task.Flags = static_cast<uint8_t>((task.Enabled ? 1 : 0) | (task.Alg << 1));
        size_t next = 0;
        // Parameters fill the template's FFFFh records in order; extra ones are ignored, and
        // records left over keep FFFFh.
        for (ParamRecord& r : block.Records)
            if (r.Value1 == 0xFFFF && next < task.Params.size())
                r.Value1 = task.Params[next++];
        tsk.Tasks.push_back(std::move(block));
    }
    // The header count is set after all blocks are added, so it equals the number of tasks
    // written.
    tsk.Header.TaskCount = static_cast<uint16_t>(tsk.Tasks.size());
    const std::string dirName = "07A1_" + factory;
    const std::string dir = JoinPath(modulesDir, dirName);
    std::string message;
    EXPECT_TRUE(CreateDirectoryPath(dir, message)) << message;
    const std::vector<uint8_t> bytes = EncodeTskFile(tsk);
    EXPECT_TRUE(WriteFileAtomic(JoinPath(dir, dirName + ".tsk"), bytes.data(), bytes.size()));
    return IncludeTrailingPathDelimiter(dir);
}
