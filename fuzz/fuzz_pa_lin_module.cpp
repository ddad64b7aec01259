// The LIN protocol module on any bytes. Byte 0 picks the reader (bits 0-1): 0 a stored
// parameter block through SetParamBlock, then the firmware and hardware blocks and a decode;
// 1 a stored filter block through SetFilterBlock, then every record of a decode through the
// filter; 2 and 3 capture words through the run slot, with the LIN version of byte 1 and the
// bit rate byte 1 picks, split into two blocks at byte 2. A stored block carries its own size
// word (bit 3 of byte 0 writes the input's length there instead); the buffer handed over is the
// input padded with zeros to the largest parameter block, so that a size word may claim bytes
// the input does not have but never bytes beyond the buffer.
#include "apps/mixscope/protocol/capture/cPAFWData.h"
#include "apps/mixscope/protocol/modules/lin/LINModule.h"
#include "apps/mixscope/protocol/modules/lin/cLINParam.h"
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

// A fixed bus for the readers that need records: a LIN 2.x frame, one with a parity note, a
// checksum error and a frame left open.
const uint32_t kLinBus[] = {
    0x01000200, 0x01000455, 0x0100047C, 0x01000441, 0x01000442, 0x0100043A, 0x01000500,   // 3C (7C) 41 42 3A
    0x01000200, 0x01000455, 0x0100147C, 0x01000441, 0x01000442, 0x0100043A, 0x01000500,   // parity error
    0x01000200, 0x01000455, 0x01000411, 0x01000420, 0x01001800,                           // checksum error
    0x01000200, 0x01000455, 0x01000485, 0x01000401, 0x01000402,                           // open frame
};

void linDecode(PAProtocolSession &s, const uint8_t *words, size_t bytes, size_t split)
{
    fuzz::DecodeInTwoBlocks(s, words, bytes, split, 4);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::QuietQt();
    RegisterLINModule();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 3)
        return 0;
    const int reader = data[0] & 3;
    fuzz::ModuleInput in(LINParamBlock::kProtocolId, data, size);
    PAProtocolSession &session = in.session;
    if (reader == 0 || reader == 1) {
        fuzz::ReadStoredBlock(in, reader == 0, [](PAProtocolSession &s) {
            linDecode(s, reinterpret_cast<const uint8_t *>(kLinBus), sizeof kLinBus, 20);
        });
        return 0;
    }
    uint8_t *param = session.GetParamData();
    PAParamBlock::Put<int32_t>(param, LINParamBlock::kVersion, int32_t(data[1] % 3));
    // Bit rates from the presets, 0 and the highest, so that the byte timeout comes round.
    static const int32_t kRates[] = {9600, 19200, 300, 0, 2147483647, 1};
    PAParamBlock::Put<int32_t>(param, LINParamBlock::kBitRate, kRates[(data[1] >> 2) % 6]);
    // The words in a buffer of their own, so that a read past the block is seen.
    std::vector<uint8_t> words(in.body + 2, in.body + in.n);
    linDecode(session, words.data(), words.size(), size_t(data[2]) * 4);
    for (int type = -1; type < 3; ++type)
        session.GetRecordTypeName(type);
    return 0;
}
