// The MDIO protocol module on any bytes. Bits 1-2 of byte 0 pick the reader: 0 a stored
// parameter block through SetParamBlock, then the firmware and hardware blocks and a decode;
// 1 a stored filter block through SetFilterBlock, then every record of a decode through the
// filter; 2 and 3 capture words through RunProtocolDecode, split into two blocks at byte 1 and
// every record then through a filter with all its conditions set. A stored block carries its own
// size word (bit 3 of byte 0 writes the input's length there instead); the buffer handed over is
// the input padded with zeros to the largest parameter block, so that a size word may claim
// bytes the input does not have but never bytes beyond the buffer.
#include "apps/mixscope/protocol/capture/cPAFWData.h"
#include "apps/mixscope/protocol/modules/mdio/MDIOModule.h"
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

// A fixed bus for the readers that need records: a Clause 22 read, Clause 45 address, write and
// read-increment frames, and a frame ended by a turnaround error.
const uint32_t kMdioBus[] = {
    0x01000660, 0x0100048A, 0x01000401, 0x01000541,                          // C22 read PHY 1 reg 2
    0x01000601, 0x01000486, 0x01000400, 0x01000507,                          // C45 address dev 1
    0x01000611, 0x0100048E, 0x01000412, 0x01000534,                          // C45 write dev 3
    0x01000621, 0x0100048E, 0x01000400, 0x01000542,                          // C45 read inc. dev 3
    0x01000660, 0x0100048A, 0x01000900,                                      // turnaround error
};

void mdioDecode(PAProtocolSession &s, const uint8_t *words, size_t bytes, size_t split)
{
    fuzz::DecodeInTwoBlocks(s, words, bytes, split, 4);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::QuietQt();
    RegisterMDIOModule();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    const int reader = (data[0] >> 1) & 3;
    fuzz::ModuleInput in(2330, data, size);
    PAProtocolSession &session = in.session;
    if (reader == 0 || reader == 1) {
        fuzz::ReadStoredBlock(in, reader == 0, [](PAProtocolSession &s) {
            mdioDecode(s, reinterpret_cast<const uint8_t *>(kMdioBus), sizeof kMdioBus, 24);
        });
        return 0;
    }
    // The words in a buffer of their own, so that a read past the block is seen.
    std::vector<uint8_t> words(in.body + 1, in.body + in.n);
    mdioDecode(session, words.data(), words.size(), size_t(in.body[0]) * 4);
    std::vector<uint8_t> filter(92, 0);
    PAParamBlock::Put<int32_t>(filter.data(), 0, 92);
    for (int at : {4, 48, 60, 72})
        filter[size_t(at)] = 1;
    for (int at : {44, 68, 76, 80, 84, 88})
        PAParamBlock::Put<int32_t>(filter.data(), at, 1);
    session.SetFilterBlock(filter.data(), 0);
    for (uint64_t i = 0; i < in.list.GetCount(); ++i)
        session.RecordPasses(in.list.GetAt(i), 0);
    session.GetRecordTypeName(0);
    return 0;
}
