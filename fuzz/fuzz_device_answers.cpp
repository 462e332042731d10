// Fuzz target: the device operations decoding what a controller answers. An exchange without a
// line hands out the input as answers (a length byte, then that many data bytes, per request);
// the first bytes choose the frame kind and what is read, and the ring arithmetic gets the same
// numbers.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "comm/device/archive_ring.h"
#include "comm/device/device_link.h"
#include "comm/device/find_module.h"
#include "comm/device/module_reads.h"
#include "comm/device/param_text.h"
#include "comm/device/read_archive.h"
#include "comm/exchange/base_obmen.h"
#include "comm/link/custom_link.h"
#include "input_exchange.h"

namespace {

// The next input byte, 0 when there is none.
uint8_t Take(const uint8_t*& data, size_t& size) {
    if (size == 0)
        return 0;
    --size;
    return *data++;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const uint8_t choice = Take(data, size);
    const int kind = Take(data, size) % 3;
    const int depth = Take(data, size) | (Take(data, size) << 8);
    const int reportDay = Take(data, size) % 32;
    const int reportHour = Take(data, size) % 25;
    const TDateTime clock = EncodeDateTime(2024, 3, 10, 13, 0, 0) + Take(data, size) / 7.0;
    const TDateTime start = clock - Take(data, size) * 0.5, end = start + Take(data, size) / 3.0;
    ArchivePositions(kind, depth, clock, start, end, reportDay, reportHour);

    TUDPLink link(0);
    link.Timeout = 1;
    link.Repeats = 1 + choice % 2;
    Device().Exchange = std::make_unique<InputExchange>(link, data, size);
    Device().Exchange->FrameKind = choice & 4 ? kFrameUnnumbered : kFrameNumbered;
    Device().Direct = (choice & 8) == 0;
    Device().AdapterByte = 0x20;
    const int address = choice & 16 ? kExtendedAddress : 1;
    const int extNumber = choice & 16 ? 0x12345678 : -1;

    std::string message, text;
    TDateTime moduleClock = 0, first = 0, readClock = 0;
    double difference = 0;
    Bytes bytes;
    int count = 0;
    std::vector<double> values;
    CheckAdapter(message);
    FoundModule found;
    FindModule(
        address, 0, true, [] { return false; }, extNumber, [](const std::string&, int) {},
        [](int) { return true; }, found);
    ReadModuleClock(address, moduleClock, difference, extNumber, message);
    ReadModuleDate(address, extNumber, moduleClock);
    ReadModuleTime(address, extNumber, moduleClock);
    for (int typeCode : {0, 4, 5, 6, choice >> 5})
        ReadParamText(address, 0x100, typeCode, extNumber, message, text, choice % 7);
    ReadModuleParam(address, 0xF028, 0, true, extNumber, message, bytes);
    ReadModuleElements(address, 0x200, 0, extNumber, message, count, bytes, 1 + choice % 5, 4, 12);
    ReadArchive(address, kind, 0x300, depth, message, first, readClock, count, extNumber, values,
                start, end, reportDay, reportHour);
    Device().Exchange.reset();
    return 0;
}
