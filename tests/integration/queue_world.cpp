// The demo world with a Quorin template and queue for the task-queue reading tests.
#include "integration/queue_world.h"

#include "model/binary/le_fields.h"
#include "model/configdb/config_db.h"
#include "model/queue/task_cl.h"
#include "platform/codepage.h"
#include "platform/files.h"

namespace {
constexpr uint16_t kService = 0x01A4, kHourly = 0x0001, kDaily = 0x0002;

// Sets the references of a task, in entry order, to the numbers given.
void Refer(TParam& task, std::initializer_list<uint16_t> numbers) {
    auto number = numbers.begin();
    for (int e = 0; e < task.EntryCount() && number != numbers.end(); ++e)
        if (task.IsReference(e))
            task.SetValue1(e, *number++);
}

TParam& Add(Task_CL& queue, uint16_t algorithm, int group, const std::string& shortName) {
    const auto added = queue.AddTask(algorithm, static_cast<uint8_t>(1 | (group << 1)));
    TParam& task = *queue.TaskAt(added.Position);
    task.ResetFromAlgorithm();
    task.SetShortName(shortName);
    return task;
}
}  // namespace

QueueWorld::QueueWorld() {
    if (!WriteDemoWorld(Dir.Path() + "/demo", "", world_, error_))
        return;
    // The database is used as a directory here, so its template can be changed.
    DeleteFileAt(world_.dbZip);
    ConfigDb().OpenPath(Db());
    {
        Task_CL templ(kNamedModule, Db(), "", "", "", &Library, true);
        Refer(*templ.TaskAt(0), {0xF028, 0xF029});
        templ.SaveToFile(JoinPath(Db(), "TASK/0b12.tsk"), false, true);
    }
    // The database keeps what it read in memory: open it anew to see the changed template.
    DestroyConfigDb();
    ConfigDb().OpenPath(Db());
    Task_CL queue(kNamedModule, Db(), "", "", "", &Library, false);
    Refer(Add(queue, kService, 1, "SERVICE"), {0xF028, 0xF029});
    TParam& hourly = Add(queue, kHourly, 2, "HOUR");
    hourly.SetText(Utf8ToSys("Часы"), 0);
    Refer(hourly, {0x0105, 0x0106, 0x0107, 0x0108});
    Refer(Add(queue, kDaily, 3, "DAY1"), {0x0105, 0x0109, 0x010A, 0x020B});
    namedQueue_ = Dir.Path() + "/named/0B12_4321.tsk";
    queue.SaveToFile(namedQueue_, false, true);
}

std::string QueueWorld::DemoQueue() const {
    return JoinPath(world_.reports.Controller.ModuleDir,
                    ExtractFileName(world_.reports.Controller.ModuleDir) + ".tsk");
}

std::string QueueWorld::SimJson(const std::string& queueFile, const std::string& extra) const {
    return R"({"modules": [{"net": 5, "type": ")" + Hex4(Task_CL(queueFile).Header().ModuleNumber) +
           R"(", "factory": "4321", "password": "12AB", "task_queue": ")" + queueFile +
           R"(", "database": ")" + Db() + "\"" + extra + "}]}";
}
