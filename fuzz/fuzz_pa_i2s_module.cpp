// The I2S protocol module on any bytes. Byte 0 picks the reader (bits 0-1): 0 a stored parameter
// block through SetParamBlock, then the firmware and hardware blocks and a decode; 1 a stored
// filter block through SetFilterBlock, then every record of a decode through the filter; 2 and 3
// capture words through RunProtocolDecode with the data-bits field of byte 1, LSB first when bit
// 2 of byte 0 is set, split into two blocks at byte 2. A stored block carries its own size word
// (bit 3 of byte 0 writes the input's length there instead); the buffer handed over is the input
// padded with zeros to the largest parameter block, so that a size word may claim bytes the
// input does not have but never bytes beyond the buffer.
#include "apps/mixscope/protocol/capture/cPAFWData.h"
#include "apps/mixscope/protocol/modules/i2s/I2SModule.h"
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

// A fixed stream for the readers that need records: word-select edges and 16-bit words of both
// channels, one a period of 4 after the other.
const uint32_t kI2SFuzzBus[] = {
    0x04000200, 0x04000412, 0x04000434, 0x04000200, 0x04000556, 0x04000578, 0x04000200, 0x04000400,
    0x04000401, 0x04000200, 0x04000580, 0x04000500, 0x04000200, 0x04000412, 0x04000434,
};

void i2sFuzzDecode(PAProtocolSession &s, const uint8_t *words, size_t bytes, size_t split)
{
    fuzz::DecodeInTwoBlocks(s, words, bytes, split, 4);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::QuietQt();
    RegisterI2SModule();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 3)
        return 0;
    const int reader = data[0] & 3;
    fuzz::ModuleInput in(2310, data, size);
    PAProtocolSession &session = in.session;
    if (reader == 0 || reader == 1) {
        fuzz::ReadStoredBlock(in, reader == 0, [](PAProtocolSession &s) {
            i2sFuzzDecode(s, reinterpret_cast<const uint8_t *>(kI2SFuzzBus), sizeof kI2SFuzzBus, 20);
        });
        return 0;
    }
    PAParamBlock::Put<int32_t>(session.GetParamData(), 456, int32_t(data[1] % 32));
    PAParamBlock::Put<int32_t>(session.GetParamData(), 436, (data[0] & 4) ? 1 : 0);
    // The words in a buffer of their own, so that a read past the block is seen.
    std::vector<uint8_t> words(in.body + 2, in.body + in.n);
    i2sFuzzDecode(session, words.data(), words.size(), size_t(data[2]) * 4);
    for (int type = -1; type < 3; ++type)
        session.GetRecordTypeName(type);
    return 0;
}
