// The MII protocol module on any bytes. Bits 1-2 of byte 0 pick the reader: 0 a stored
// parameter block through SetParamBlock, then the firmware and hardware blocks and a decode;
// 1 a stored filter block through SetFilterBlock, then every record of a decode through the
// filter and its detail text; 2 and 3 capture words through RunProtocolDecode (RGMII for 3),
// split into two blocks at byte 1, every record then through a filter with all its tests on.
// A stored block carries its own size word (bit 3 of byte 0 writes the input's length there
// instead); the buffer handed over is the input padded with zeros to the largest parameter
// block, so that a size word may claim bytes the input does not have but never bytes beyond it.
#include "apps/mixscope/protocol/capture/cPAFWData.h"
#include "apps/mixscope/protocol/modules/mii/MIIDetailText.h"
#include "apps/mixscope/protocol/modules/mii/MIIModule.h"
#include "apps/mixscope/protocol/params/PAParamBlock.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "core/data/jXListRAM.h"
#include "fuzz/FuzzProtocolDecode.h"
#include "fuzz/FuzzSupport.h"

#include <QMutex>
#include <QStandardItemModel>

#include <cstring>
#include <vector>

namespace {

constexpr uint32_t kMiiId = 2530;

// A fixed capture for the readers that need records: a short transmit frame with a CRC error,
// a receive frame, a carrier-extend word.
std::vector<uint32_t> miiFuzzBus()
{
    std::vector<uint32_t> w;
    const auto put = [&w](uint32_t data) { w.push_back(1u << 24 | data); };
    for (int d = 0; d < 2; ++d) {
        const uint32_t dir = d ? 0x4000u : 0u;
        for (int i = 0; i < 70; ++i)
            put(dir | 0x400u | (i == 0 ? 0x200u : 0u) | uint32_t((i * 37 + d) & 0xFF));
        put(dir | 0x100u | (d ? 0u : 0x800u));
    }
    put(0x8000u);
    return w;
}

void miiFuzzDecode(PAProtocolSession &s, const uint8_t *words, size_t bytes, size_t split)
{
    fuzz::DecodeInTwoBlocks(s, words, bytes, split, 4);
}

void miiFuzzDetails(PAProtocolSession &s, jXListRAM<PAReportRecord> &list)
{
    QStandardItemModel model(int(list.GetCount()) + 1, 12);
    QString out;
    for (uint64_t i = 0; i < list.GetCount(); ++i) {
        s.RecordPasses(list.GetAt(i), 0);
        MIIGetCellText(&s, &list, 0x08000800u, QByteArray(), model.index(int(i), 5), out);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::QuietQt();
    RegisterMiiModule();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    const int reader = (data[0] >> 1) & 3;
    PAProtocolSession session;
    if (session.Create(kMiiId) != 1)
        std::abort();
    QMutex lock;
    fuzz::ReusedRecordList &list = fuzz::RecordList();
    session.GetFwData()->SetRecordLists(&lock, &lock, &list, &list);
    const uint8_t *body = data + 1;
    const size_t n = size - 1;
    const std::vector<uint32_t> bus = miiFuzzBus();
    const auto *busBytes = reinterpret_cast<const uint8_t *>(bus.data());

    if (reader == 0 || reader == 1) {
        std::vector<uint8_t> stored = fuzz::StoredBlock(body, n, (data[0] & 8) != 0);
        if (reader == 0) {
            session.SetParamBlock(stored.data());
            uint32_t mode = 0x12349876;
            uint8_t *block = reinterpret_cast<uint8_t *>(&mode);
            session.GetFwConfig(&block);
            if (block != reinterpret_cast<uint8_t *>(&mode))
                delete[] block;
            uint8_t hw[780];
            char names[64];
            session.GetHwConfig(hw, sizeof hw, names, 0);
            session.GetHwConfig(hw, 100, names, 0);
            miiFuzzDecode(session, busBytes, bus.size() * 4, 40);
        } else {
            miiFuzzDecode(session, busBytes, bus.size() * 4, 40);
            session.SetFilterBlock(stored.data(), 0);
            session.PrepareFilter(0);
            miiFuzzDetails(session, list);
        }
        return 0;
    }
    if (reader == 3)
        session.GetParamData()[501] = 2;
    // The words in a buffer of their own, so that a read past the block is seen.
    std::vector<uint8_t> words(body + 1, body + n);
    miiFuzzDecode(session, words.data(), words.size(), size_t(body[0]) * 4);
    std::vector<uint8_t> filter(136, 0);
    PAParamBlock::Put<int32_t>(filter.data(), 0, 136);
    for (int at : {4, 52, 68, 88, 128})
        filter[size_t(at)] = 1;
    for (int at : {48, 64, 84, 124})
        PAParamBlock::Put<uint32_t>(filter.data(), at, 1);
    PAParamBlock::Put<int32_t>(filter.data(), 132, 8);
    session.SetFilterBlock(filter.data(), 0);
    miiFuzzDetails(session, list);
    return 0;
}
