// The SVID protocol module on any bytes. Bits 1-2 of byte 0 pick the reader: 0 a stored
// parameter block through SetParamBlock, then the firmware and hardware blocks and a decode of a
// fixed capture; 1 a stored filter block through SetFilterBlock, then the fixed capture's
// records through the filter; 2 and 3 capture words through RunProtocolDecode (split into two
// blocks at byte 1), every record then through the filter. A stored block is handed over padded
// with zeros to the largest parameter block, so that a size word may claim bytes the input does
// not have but never bytes beyond the buffer.
#include "apps/mixscope/protocol/capture/cPAFWData.h"
#include "apps/mixscope/protocol/modules/svid/SVIDModule.h"
#include "apps/mixscope/protocol/modules/svid/cPASVID_FWData.h"
#include "apps/mixscope/protocol/modules/svid/cSVIDParam.h"
#include "apps/mixscope/protocol/params/PAParamBlock.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "core/data/jXListRAM.h"
#include "fuzz/FuzzProtocolDecode.h"
#include "fuzz/FuzzSupport.h"

#include <QMutex>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Wide capture records: a header word with the periods, then the data word.
void svidFuzzWord(std::vector<uint32_t> &w, uint32_t data, uint32_t periods = 4)
{
    w.push_back(periods << 24);
    w.push_back(data);
}

// The six bytes of a transaction as the engine collects them (see the module's test words).
void svidFuzzTransaction(std::vector<uint32_t> &w, uint8_t address, uint8_t command, uint8_t master, uint8_t ack,
                         uint8_t slave)
{
    const uint64_t x = uint64_t(address) << 30 | uint64_t(command) << 25 | uint64_t(master) << 17 | 3u << 13
                       | uint64_t(ack) << 9 | uint64_t(slave) << 1;
    const uint64_t r = uint64_t(2) << 40 | (x >> 2) << 8 | 0x2Au << 2 | (x & 3);
    for (int i = 0; i < 6; ++i) {
        uint32_t word = SVIDWord::Byte(uint8_t(r >> (8 * (5 - i))));
        if (i == 0)
            word |= SVIDWord::kFrameStart;
        if (i == 5)
            word |= SVIDWord::kFrameEnd;
        svidFuzzWord(w, word);
    }
}

// A fixed capture: SetVIDs with an alert, register set-up and reads of the registers with
// texts of their own.
std::vector<uint32_t> svidFuzzBus()
{
    std::vector<uint32_t> w;
    svidFuzzTransaction(w, 0, 0x01, 0x97, 2, 0);
    svidFuzzTransaction(w, 0, 0x01, 0x33, 2, 0);
    svidFuzzWord(w, SVIDWord::kAlert, 31);
    svidFuzzTransaction(w, 0, 0x07, 0x10, 2, 0x81);
    svidFuzzTransaction(w, 0, 0x05, 0x2A, 2, 0);
    svidFuzzTransaction(w, 0, 0x06, 0x08, 2, 0);
    svidFuzzTransaction(w, 0, 0x07, 0x25, 2, 5);
    svidFuzzTransaction(w, 1, 0x07, 0x05, 0, 10);
    svidFuzzTransaction(w, 1, 0x09, 0x2B, 1, 0);
    return w;
}

void svidFuzzRecords(PAProtocolSession &s, jXListRAM<PAReportRecord> &list)
{
    for (uint64_t i = 0; i < list.GetCount(); ++i) {
        const PAReportRecord *r = list.GetAt(i);
        s.RecordPasses(r, 0);
        s.GetRecordTypeName(r->m_cells[1].toInt());
        s.GetRecordTypeName(r->m_cells[4].toInt());
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::QuietQt();
    RegisterSvidModule();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    const int reader = (data[0] >> 1) & 3;
    PAProtocolSession session;
    if (session.Create(SVIDParamBlock::kProtocolId) != 1)
        std::abort();
    QMutex lock;
    fuzz::ReusedRecordList &list = fuzz::RecordList();
    session.GetFwData()->SetRecordLists(&lock, &lock, &list, &list);
    const uint8_t *body = data + 1;
    const size_t n = size - 1;
    const std::vector<uint32_t> bus = svidFuzzBus();
    const auto *busBytes = reinterpret_cast<const uint8_t *>(bus.data());

    if (reader == 0 || reader == 1) {
        std::vector<uint8_t> stored = fuzz::StoredBlock(body, n, (data[0] & 8) != 0);
        if (reader == 0) {
            session.SetParamBlock(stored.data());
            fuzz::AskFirmwareBlocks(session);
            uint8_t hw[SVIDParamBlock::kHwRecordSize];
            char tag[32];
            session.GetHwConfig(hw, sizeof hw, tag, 0);
            fuzz::DecodeInTwoBlocks(session, busBytes, bus.size() * 4, 64);
            svidFuzzRecords(session, list);
        } else {
            fuzz::DecodeInTwoBlocks(session, busBytes, bus.size() * 4, 64);
            session.SetFilterBlock(stored.data(), 0);
            svidFuzzRecords(session, list);
        }
        return 0;
    }
    std::vector<uint8_t> words(body + 1, body + n);
    fuzz::DecodeInTwoBlocks(session, words.data(), words.size(), size_t(body[0]) * 8);
    svidFuzzRecords(session, list);
    return 0;
}
