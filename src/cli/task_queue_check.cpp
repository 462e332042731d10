// Telling a task-queue file from any other file before it is read as one.
#include "cli/task_queue_check.h"

#include "cli/inspect.h"
#include "model/configdb/config_db.h"
#include "model/queue/tsk_file.h"

std::string TaskQueueProblem(const std::string& file) {
    const std::unique_ptr<MemoryStream> stream = ReadInputFile(file, dfkTaskQueue);
    if (!stream)
        return "cannot read " + file + " (no such file, nor a task queue of that name in the " +
               "configuration database)";
    if (!StartsLikeTaskQueue(stream->Data().data(), stream->Size()))
        return file + " is not a task-queue file (its header is not one)";
    return "";
}
