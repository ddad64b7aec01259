// The I2C and HID over I2C protocol modules on any bytes. Byte 0 picks the module (bit 0: HID
// over I2C) and the reader (bits 1-2): 0 a stored parameter block through SetParamBlock, then
// the firmware and hardware blocks and a decode; 1 a stored filter block through SetFilterBlock,
// then every record of a decode through the filter; 2 and 3 capture words through
// RunProtocolDecode in the address mode of byte 1 and split into two blocks at byte 2. A stored
// block carries its own size word (bit 3 of byte 0 writes the input's length there instead);
// the buffer handed over is the input padded with zeros to the largest parameter block, so
// that a size word may claim bytes the input does not have but never bytes beyond the buffer.
#include "apps/mixscope/protocol/capture/cPAFWData.h"
#include "apps/mixscope/protocol/modules/hidi2c/HIDOverI2CModule.h"
#include "apps/mixscope/protocol/modules/i2c/I2CModule.h"
#include "apps/mixscope/protocol/params/PAParamBlock.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "core/data/jXListRAM.h"
#include "fuzz/FuzzModuleSession.h"
#include "fuzz/FuzzProtocolDecode.h"
#include "fuzz/FuzzSupport.h"

#include <cstring>
#include <vector>

namespace {

// A fixed bus for the readers that need records: writes, reads, a repeated START, a HID
// descriptor register read, a command.
const uint32_t kBus[] = {
    0x01000800, 0x01001140, 0x01001002, 0x01001004, 0x01000200,                          // A0 01 02 P
    0x01000800, 0x01001150, 0x01001003, 0x01000400, 0x01001153, 0x01001009, 0x01000200,  // A8 01 Sr A9 04
    0x01000800, 0x010011E8, 0x01001068, 0x01001001, 0x01000200,                          // F4 34 00
};

void decode(PAProtocolSession &s, const uint8_t *words, size_t bytes, size_t split)
{
    fuzz::DecodeInTwoBlocks(s, words, bytes, split, 4);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::QuietQt();
    RegisterI2CModule();
    RegisterHIDoverI2CModule();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 3)
        return 0;
    const uint32_t id = (data[0] & 1) ? 2300 : 2240;
    const int reader = (data[0] >> 1) & 3;
    fuzz::ModuleInput in(id, data, size);
    PAProtocolSession &session = in.session;
    if (reader == 0 || reader == 1) {
        fuzz::ReadStoredBlock(in, reader == 0, [](PAProtocolSession &s) {
            decode(s, reinterpret_cast<const uint8_t *>(kBus), sizeof kBus, 20);
        });
        return 0;
    }
    PAParamBlock::Put<int32_t>(session.GetParamData(), 420, int32_t(data[1] % 4));
    // The words in a buffer of their own, so that a read past the block is seen.
    std::vector<uint8_t> words(in.body + 2, in.body + in.n);
    decode(session, words.data(), words.size(), size_t(data[2]) * 4);
    for (int type = -1; type < 8; ++type)
        session.GetRecordTypeName(type);
    return 0;
}
