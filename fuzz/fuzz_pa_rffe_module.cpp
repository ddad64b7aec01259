// The MIPI RFFE protocol module on any bytes. Bits 1-2 of byte 0 pick the reader: 0 a stored
// parameter block through SetParamBlock, then the firmware and hardware blocks and a decode of a
// fixed capture; 1 a stored filter block through SetFilterBlock, then the fixed capture's
// records through the filter and their details; 2 and 3 capture words through
// RunProtocolDecode (split into two blocks at byte 1), every record then through the filter and
// its detail with the key its data cell carries. A stored block is handed over padded with zeros
// to the largest parameter block, so that a size word may claim bytes the input does not have
// but never bytes beyond the buffer.
#include "apps/mixscope/protocol/capture/cPAFWData.h"
#include "apps/mixscope/protocol/modules/rffe/RFFEDetailText.h"
#include "apps/mixscope/protocol/modules/rffe/RFFEModule.h"
#include "apps/mixscope/protocol/params/PAParamBlock.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "core/data/jXListRAM.h"
#include "fuzz/FuzzModuleSession.h"
#include "fuzz/FuzzProtocolDecode.h"
#include "fuzz/FuzzSupport.h"

#include <QStandardItemModel>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr uint32_t kRffeId = 2510;
constexpr uint32_t kSsc = 1u << 11, kByte = 1u << 12, kEnd = 1u << 10;

// Wide capture records: a header word with one period, then the data word.
void rffeFuzzWord(std::vector<uint32_t> &w, uint32_t data)
{
    w.push_back(1u << 24);
    w.push_back(data);
}

// A fixed capture: a register write and read of PM_TRIG, an extended read of 0x1E and 0x1F,
// a masked write, a long write to 0x1234 and a master write, then a parity error.
std::vector<uint32_t> rffeFuzzBus()
{
    std::vector<uint32_t> w;
    const std::vector<std::vector<uint8_t>> sequences = {
        {5, 0x5C, 0x85}, {5, 0x7C, 0x20}, {0xB, 0x21, 0x1E, 0x34, 0x5A}, {0xF, 0x19, 0x2D, 0x0F, 0x81},
        {0xA, 0x37, 0x12, 0x34, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {1, 0x1D, 0x2B, 0x1E}};
    for (const std::vector<uint8_t> &s : sequences) {
        rffeFuzzWord(w, kSsc | kByte | uint32_t((s[0] >> 1) & 7) << 1 | (s[0] & 1u));
        for (size_t i = 1; i < s.size(); ++i)
            rffeFuzzWord(w, kByte | uint32_t(s[i]) << 1);
        rffeFuzzWord(w, kEnd);
    }
    rffeFuzzWord(w, 1u << 13);
    return w;
}

void rffeFuzzDecode(PAProtocolSession &s, const uint8_t *words, size_t bytes, size_t split)
{
    fuzz::DecodeInTwoBlocks(s, words, bytes, split);
}

void rffeFuzzDetails(PAProtocolSession &s, jXListRAM<PAReportRecord> &list)
{
    QStandardItemModel model(int(list.GetCount()) + 1, 9);
    for (uint64_t i = 0; i < list.GetCount(); ++i) {
        const PAReportRecord *r = list.GetAt(i);
        s.RecordPasses(r, 0);
        s.GetRecordTypeName(r->m_cells[1].toInt());
        const QByteArray cell = r->m_cells[5].toByteArray();
        uint32_t key = 0;
        for (int k = 1; k <= 4 && k < cell.size(); ++k)
            key = key << 8 | uint8_t(cell[k]);
        QString out;
        RFFEGetCellText(&s, &list, key, QByteArray(), model.index(int(i), 6), out);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::QuietQt();
    RegisterRffeModule();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    const int reader = (data[0] >> 1) & 3;
    fuzz::ModuleInput in(kRffeId, data, size);
    PAProtocolSession &session = in.session;
    const std::vector<uint32_t> bus = rffeFuzzBus();
    const auto *busBytes = reinterpret_cast<const uint8_t *>(bus.data());

    if (reader == 0 || reader == 1) {
        fuzz::ReadStoredBlock(
            in, reader == 0, [&](PAProtocolSession &s) { rffeFuzzDecode(s, busBytes, bus.size() * 4, 64); },
            fuzz::AskModeBlocks, rffeFuzzDetails);
        return 0;
    }
    std::vector<uint8_t> words(in.body + 1, in.body + in.n);
    rffeFuzzDecode(session, words.data(), words.size(), size_t(in.body[0]) * 8);
    rffeFuzzDetails(session, in.list);
    return 0;
}
