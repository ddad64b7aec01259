// The MIPI SPMI protocol module on any bytes. Bits 1-2 of byte 0 pick the reader: 0 a stored
// parameter block through SetParamBlock, then the firmware and hardware blocks and a decode of a
// fixed capture; 1 a stored filter block through SetFilterBlock, then the fixed capture's
// records through the filter and their details; 2 and 3 capture words through
// RunProtocolDecode (split into two blocks at byte 1), every record then through the filter and
// its detail. A stored block is handed over padded with zeros to the largest parameter block,
// so that a size word may claim bytes the input does not have but never bytes beyond the buffer.
#include "apps/mixscope/protocol/capture/cPAFWData.h"
#include "apps/mixscope/protocol/modules/spmi/SPMIModule.h"
#include "apps/mixscope/protocol/modules/spmi/cPASPMI_FWData.h"
#include "apps/mixscope/protocol/modules/spmi/cSPMIParam.h"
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

// Wide capture records: a header word with one period, then the data word.
void spmiFuzzWord(std::vector<uint32_t> &w, uint32_t data)
{
    w.push_back(1u << 24);
    w.push_back(data);
}

uint32_t spmiFuzzCommand(uint8_t sa, uint8_t command)
{
    const int ones = __builtin_popcount(command) + __builtin_popcount(sa & 0xF);
    return SPMIWord::kFrame | uint32_t(command) << 1 | ((ones & 1) ? 0u : 1u);
}

// A fixed capture: a register write, an extended register write of three bytes, a long read
// of 0x1234, a master read, an authenticate and a reset without acknowledge.
std::vector<uint32_t> spmiFuzzBus()
{
    struct Sequence
    {
        uint8_t sa, command;
        std::vector<uint8_t> frames;
        bool nack;
    };
    const Sequence sequences[] = {{3, 0x45, {0xA5}, false},
                                  {7, 0x02, {0x10, 1, 2, 3}, false},
                                  {4, 0x39, {0x12, 0x34, 9, 8}, false},
                                  {2, 0x15, {0x20, 0x77}, false},
                                  {5, 0x14, {1, 2, 3, 4, 5, 6, 7, 8}, false},
                                  {4, 0x10, {}, true}};
    std::vector<uint32_t> w;
    for (const Sequence &s : sequences) {
        spmiFuzzWord(w, SPMIWord::kTransferStart);
        spmiFuzzWord(w, SPMIWord::kMasterArb | 2);
        spmiFuzzWord(w, SPMIWord::kSequenceStart);
        spmiFuzzWord(w, SPMIWord::kFrame | s.sa);
        spmiFuzzWord(w, spmiFuzzCommand(s.sa, s.command));
        for (uint8_t f : s.frames)
            spmiFuzzWord(w, SPMIWord::Frame(f));
        if (s.nack)
            spmiFuzzWord(w, SPMIWord::Ack(2));
        spmiFuzzWord(w, SPMIWord::kSequenceEnd);
    }
    return w;
}

void spmiFuzzDecode(PAProtocolSession &s, const uint8_t *words, size_t bytes, size_t split)
{
    fuzz::DecodeInTwoBlocks(s, words, bytes, split);
}

void spmiFuzzDetails(PAProtocolSession &s, jXListRAM<PAReportRecord> &list)
{
    QStandardItemModel model(int(list.GetCount()) + 1, 9);
    for (uint64_t i = 0; i < list.GetCount(); ++i) {
        const PAReportRecord *r = list.GetAt(i);
        s.RecordPasses(r, 0);
        s.GetRecordTypeName(int(r->m_u8Flags & 0x7F));
        QString out;
        s.GetCellText(&list, 0, QByteArray(), model.index(int(i), 6), out);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::QuietQt();
    RegisterSpmiModule();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    const int reader = (data[0] >> 1) & 3;
    fuzz::ModuleInput in(SPMIParamBlock::kProtocolId, data, size);
    PAProtocolSession &session = in.session;
    const std::vector<uint32_t> bus = spmiFuzzBus();
    const auto *busBytes = reinterpret_cast<const uint8_t *>(bus.data());

    if (reader == 0 || reader == 1) {
        fuzz::ReadStoredBlock(
            in, reader == 0, [&](PAProtocolSession &s) { spmiFuzzDecode(s, busBytes, bus.size() * 4, 64); },
            fuzz::AskModeBlocks, spmiFuzzDetails);
        return 0;
    }
    std::vector<uint8_t> words(in.body + 1, in.body + in.n);
    spmiFuzzDecode(session, words.data(), words.size(), size_t(in.body[0]) * 8);
    spmiFuzzDetails(session, in.list);
    return 0;
}
