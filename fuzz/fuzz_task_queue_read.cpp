// Fuzz target: reading a task queue and a parameter set from a controller whose answers are
// the input (a length byte and the data of each answer, after two choice bytes: the chunk hint
// and the answers to the read-error questions). Whatever the controller answers, the reading
// must end, with bounded memory.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "comm/device/device_link.h"
#include "comm/queue_read/parameter_set.h"
#include "comm/queue_read/read_task_queue.h"
#include "fuzz_db.h"
#include "input_exchange.h"
#include "platform/prompts.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2)
        return 0;
    const int hint = static_cast<int8_t>(data[0]);
    const uint8_t answers = data[1];
    data += 2;
    size -= 2;

    ScriptedPrompts prompts;
    ScopedPrompts scoped(prompts);
    // At most a few repeats, so the input's end (no answer) ends the reading.
    for (int i = 0; i < 3; ++i)
        prompts.PushAnswer(answers >> (2 * i) & 1 ? PromptAnswer::Yes : PromptAnswer::Ignore);

    TUDPLink link(0);
    link.Timeout = 1;
    link.Repeats = 1;
    Device().Exchange = std::make_unique<InputExchange>(link, data, size);
    Device().Direct = true;
    std::unique_ptr<Task_CL> queue = FuzzTemplateQueue();
    std::string message;
    ReadTaskQueue(*queue, message, 1, -1, hint, nullptr, nullptr, "", "");
    std::vector<ParamItem> items;
    std::vector<ParamValue> values;
    ReadParameterSet(1, *queue, items, "12AB", hint, answers & 0x80, 2, message, values);
    EncodeParameterSet(items, values);
    Device().Exchange.reset();
    return 0;
}
