// The DUZ3 protocol module on any bytes. Bits 1-2 of byte 0 pick the reader: 0 a stored
// parameter block through SetParamBlock, then the firmware and hardware blocks and a decode of a
// fixed capture; 1 a stored filter block through SetFilterBlock, then the fixed capture's
// records through the filter and their details; 2 capture words through RunProtocolDecode
// (split into two blocks at byte 1), every record then through the filter and its detail;
// 3 the fixed capture's records with their raw-data cells replaced by the input and the block
// marked as the earlier layout, then their details, also under code words from the input.
// With bit 3 a stored block is handed over in a buffer of exactly its bytes with a size word
// saying so (the earlier layout of any length is read within its own bytes); otherwise it is
// padded with zeros to the largest parameter block, so that a size word may claim bytes the
// input does not have but never bytes beyond the buffer.
#include "apps/mixscope/protocol/capture/cPAFWData.h"
#include "apps/mixscope/protocol/modules/duz3/DUZ3DetailText.h"
#include "apps/mixscope/protocol/modules/duz3/DUZ3Module.h"
#include "apps/mixscope/protocol/modules/duz3/cDUZ3Param.h"
#include "apps/mixscope/protocol/modules/duz3/cPASVI3_FWData.h"
#include "apps/mixscope/protocol/params/PAParamBlock.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "core/data/jXListRAM.h"
#include "fuzz/FuzzProtocolDecode.h"
#include "fuzz/FuzzSupport.h"

#include <QMutex>
#include <QStandardItemModel>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

namespace P = DUZ3ParamBlock;

void duz3FuzzWord(std::vector<uint32_t> &w, uint32_t data)
{
    w.push_back(1u << 24);
    w.push_back(data);
}

void duz3FuzzFrame(std::vector<uint32_t> &w, bool svd, const std::vector<uint8_t> &bytes, int crc = -1)
{
    duz3FuzzWord(w, DUZ3Word::Make(svd, DUZ3Word::kStart, 0x52, svd ? 14 : 16));
    for (uint8_t b : bytes)
        duz3FuzzWord(w, DUZ3Word::Make(svd, DUZ3Word::kByte, b));
    if (crc >= 0)
        duz3FuzzWord(w, DUZ3Word::Make(svd, DUZ3Word::kCrc, uint8_t(crc), svd ? 7 : 13));
    duz3FuzzWord(w, DUZ3Word::Make(svd, DUZ3Word::kEnd, 0));
}

// A fixed capture: every SVD packet kind, an acknowledgement, a telemetry stream with a readback
// and 16-bit telemetry, an address-order error and a slave-device count.
std::vector<uint32_t> duz3FuzzBus()
{
    std::vector<uint32_t> w;
    for (const std::vector<uint8_t> &p : std::vector<std::vector<uint8_t>>{
             {0x82, 0x64}, {0x43}, {0x0B}, {0x10, 0x27, 0x5A}, {0x18, 0x28}, {0x27}, {0x38}, {0x39}, {0x3A},
             {0x3B}, {0x3E}, {0x3F}, {0x3C}, {0x00}})
        duz3FuzzFrame(w, true, p, 3);
    duz3FuzzFrame(w, false, {0x10});
    duz3FuzzFrame(w, false, {0xC2, 0x85, 0x55, 0xC1, 0xA0, 0x12, 0x34, 0xC0, 0xB8, 0x10, 0x7F}, 1);
    duz3FuzzFrame(w, false, {0xC3, 0x81, 0x00, 0xC1, 0x81, 0x00});
    duz3FuzzWord(w, DUZ3Word::Make(false, DUZ3Word::kStart, 0));
    duz3FuzzWord(w, DUZ3Word::Make(false, DUZ3Word::kSlaveCount, 3));
    duz3FuzzWord(w, DUZ3Word::Make(false, DUZ3Word::kAckEnd, 2, 15));
    return w;
}

void duz3FuzzDecode(PAProtocolSession &s, const uint8_t *words, size_t bytes, size_t split)
{
    fuzz::DecodeInTwoBlocks(s, words, bytes, split);
}

void duz3FuzzDetails(PAProtocolSession &s, jXListRAM<PAReportRecord> &list)
{
    QStandardItemModel model(int(list.GetCount()) + 1, 13);
    for (uint64_t i = 0; i < list.GetCount(); ++i) {
        const PAReportRecord *r = list.GetAt(i);
        s.RecordPasses(r, 0);
        s.GetRecordTypeName(r->m_cells[1].toInt());
        QString out;
        DUZ3GetCellText(&s, &list, uint32_t(r->m_cells[8].toInt()) << 24, QByteArray(), model.index(int(i), 12), out);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::QuietQt();
    RegisterDuz3Module();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    const int reader = (data[0] >> 1) & 3;
    PAProtocolSession session;
    if (session.Create(P::kProtocolId) != 1)
        std::abort();
    QMutex lock;
    fuzz::ReusedRecordList &list = fuzz::RecordList();
    session.GetFwData()->SetRecordLists(&lock, &lock, &list, &list);
    const uint8_t *body = data + 1;
    const size_t n = size - 1;
    const std::vector<uint32_t> bus = duz3FuzzBus();
    const auto *busBytes = reinterpret_cast<const uint8_t *>(bus.data());

    if (reader == 0 || reader == 1) {
        const bool exact = (data[0] & 8) != 0 && n >= 4;
        std::vector<uint8_t> stored(exact ? n : std::max<size_t>(n, PAParamBlock::kMaxSize), 0);
        std::memcpy(stored.data(), body, n);
        if (exact)
            PAParamBlock::Put<int32_t>(stored.data(), 0, int32_t(n));
        if (reader == 0) {
            // An exact block too short for the size and layout bytes is not a stored block.
            if (!exact || n > size_t(P::kLayoutVersion))
                session.SetParamBlock(stored.data());
            uint8_t *block = nullptr;
            uint32_t mode = 0x12349878u;
            block = reinterpret_cast<uint8_t *>(&mode);
            session.GetFwConfig(&block);
            if (block != reinterpret_cast<uint8_t *>(&mode))
                delete[] block;
            uint8_t hw[P::kHwSize];
            char tags[64];
            session.GetHwConfig(hw, sizeof hw, tags, 0);
            duz3FuzzDecode(session, busBytes, bus.size() * 4, 64);
            duz3FuzzDetails(session, list);
        } else if (!exact || n >= 4) {
            duz3FuzzDecode(session, busBytes, bus.size() * 4, 64);
            if (!exact || n >= 324)
                session.SetFilterBlock(stored.data(), 0);
            duz3FuzzDetails(session, list);
        }
        return 0;
    }
    if (reader == 2) {
        std::vector<uint8_t> words(body + 1, body + n);
        duz3FuzzDecode(session, words.data(), words.size(), size_t(body[0]) * 8);
        duz3FuzzDetails(session, list);
        return 0;
    }
    // Earlier-layout records: their raw-data cells hold whatever the input says.
    duz3FuzzDecode(session, busBytes, bus.size() * 4, 64);
    session.GetParamData()[P::kLayoutVersion] = 0;
    const QByteArray raw(reinterpret_cast<const char *>(body), int(n));
    for (uint64_t i = 0; i < list.GetCount(); ++i) {
        PAReportRecord *r = list.GetAt(i);
        r->m_cells[11] = raw.mid(int(i % 7));
    }
    duz3FuzzDetails(session, list);
    // The code word from the input too, every record under another key, so every earlier-layout
    // formatter reads the input's payloads (twice: the scale byte one sets governs the next).
    uint32_t word = 0;
    std::memcpy(&word, body, std::min<size_t>(n, 4));
    QStandardItemModel model(int(list.GetCount()) + 1, 13);
    for (int pass = 0; pass < 2; ++pass)
        for (uint64_t i = 0; i < list.GetCount(); ++i) {
            QString out;
            DUZ3GetCellText(&session, &list, word ^ (uint32_t(i % 16) << 25), QByteArray(), model.index(int(i), 12), out);
        }
    return 0;
}
