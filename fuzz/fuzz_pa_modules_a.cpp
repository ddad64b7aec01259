// The protocol modules of the first family (CAN / CAN FD, 10BASE-T1S, BiSS-C, DALI and
// DisplayPort AUX) on any bytes. Byte 0 picks the module (bit 4 set: DisplayPort AUX, else bit 0
// with bit 5 for BiSS-C and DALI) and the reader (bits 1-2): 0 a stored parameter block through
// SetParamBlock, then the firmware and hardware blocks and a decode of a fixed capture; 1 a
// stored filter block through SetFilterBlock, then the fixed capture's records through the
// filter; 2 and 3 capture words through RunProtocolDecode (phases 3, 2 and 0, split at byte 1),
// every record then through the filter and its detail (DisplayPort AUX decodes with its detail
// rows on, so that the DPCD, sideband and EDID paths run, and bit 3 picks DisplayPort 2.0 with
// 128b/132b instead of the default version). A stored block is handed over padded with
// zeros to the largest parameter block, so that a size word may claim bytes the input does not
// have but never bytes beyond the buffer.
#include "apps/mixscope/protocol/capture/cPAFWData.h"
#include "apps/mixscope/protocol/modules/bissc/BissCModule.h"
#include "apps/mixscope/protocol/modules/bissc/cPABissC_FWData.h"
#include "apps/mixscope/protocol/modules/can/CANModule.h"
#include "apps/mixscope/protocol/modules/dali/DALIModule.h"
#include "apps/mixscope/protocol/modules/dali/cPADALI_FWData.h"
#include "apps/mixscope/protocol/modules/can/cPACAN_FWData.h"
#include "apps/mixscope/protocol/modules/dpaux/DPAuxModule.h"
#include "apps/mixscope/protocol/modules/dpaux/cDP_AUXParam.h"
#include "apps/mixscope/protocol/modules/dpaux/cPADP_AUX_FWData.h"
#include "apps/mixscope/protocol/modules/t1s/XBaseT1SModule.h"
#include "apps/mixscope/protocol/modules/t1s/cPAXBaseT1S_FWData.h"
#include "apps/mixscope/protocol/params/PAParamBlock.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "core/data/jXListRAM.h"
#include "fuzz/FuzzProtocolDecode.h"
#include "fuzz/FuzzSupport.h"

#include <QMutex>
#include <QStandardItemModel>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr int kModules = 5;
constexpr int kDpAux = 4;
constexpr uint32_t kIds[kModules] = {2280, 68158740, 2270, 2290, 2480};

void word(std::vector<uint32_t> &w, uint32_t data)
{
    w.push_back(1u << 24);
    w.push_back(data);
}

// BiSS-C cycles of a register write of 0xA5 to 0x12 and a broadcast command (CDM, CDS).
void bisscFrames(std::vector<uint32_t> &w)
{
    const char *write = "101001101101001100001000000000000010011101110101110111010101010101";
    for (const char *c = write; c[0] && c[1]; c += 2)
        word(w, BissCWord::Cycle(c[0] - '0', c[1] - '0'));
    const char *command = "100010000110101100001010000000001010";
    for (const char *c = command; c[0] && c[1]; c += 2)
        word(w, BissCWord::Cycle(c[0] - '0', c[1] - '0') | (c == command + 10 ? BissCWord::Error(3) : 0u));
}

void auxTransaction(std::vector<uint32_t> &w, const std::vector<uint8_t> &bytes)
{
    word(w, DPAuxWord::kSync);
    for (uint8_t b : bytes)
        word(w, DPAuxWord::Byte(b));
    word(w, DPAuxWord::kStop);
}

// Fixed captures: CAN frames (base, extended, FD, an overload), 10BASE-T1S frames (IPv4, a
// BEACON, an error frame), BiSS-C control frames, DALI frames and AUX transactions (a DPCD read
// and its reply, a sideband write, an I2C read, a wake pulse).
std::vector<uint32_t> fixedBus(int module)
{
    std::vector<uint32_t> w;
    if (module == 2) {
        bisscFrames(w);
        return w;
    }
    if (module == 3) {
        // DALI: a forward, a backward, a special and a 24-bit frame, an error byte, four bytes.
        const std::vector<std::vector<uint8_t>> frames = {
            {0x03, 0xA0}, {0xFE}, {0xA5, 0x00}, {0xC1, 0x30, 0x05}, {0x01, 0x05}, {1, 2, 3, 4}};
        for (size_t f = 0; f < frames.size(); ++f)
            for (size_t i = 0; i < frames[f].size(); ++i)
                word(w, DALIWord::Byte(frames[f][i]) | (i + 1 == frames[f].size() ? DALIWord::kEndA : 0u)
                            | (f == 4 && i == 1 ? DALIWord::Error(1) : 0u));
        return w;
    }
    if (module == kDpAux) {
        auxTransaction(w, {0x90, 0x00, 0x00, 0x03});
        auxTransaction(w, {0x00, 0x14, 0x1E, 0xC4, 0x81});
        auxTransaction(w, {0x80, 0x10, 0x00, 0x03, 0x10, 0x06, 0xC5, 0x20});
        auxTransaction(w, {0x00});
        auxTransaction(w, {0x50, 0x00, 0x50, 0x00});
        auxTransaction(w, {0x40, 0x00});
        word(w, DPAuxWord::kWake);
        word(w, DPAuxWord::kWake);
        return w;
    }
    if (module == 0) {
        const std::vector<std::vector<uint8_t>> frames = {
            {0x04, 0x8C, 0, 2, 0x11, 0x22, 0x34, 0x57, 0x80},
            {0x1A, 0xAB, 0xEF, 0x37, 0x90, 8, 1, 2, 3, 4, 5, 6, 7, 8, 0x12, 0x35, 0x80},
            {0x01, 0x54, 1, 13}, {0, 0, 0}};
        for (const auto &f : frames) {
            for (size_t i = 0; i < f.size(); ++i)
                word(w, CANWord::Byte(f[i]) | (i == 0 ? CANWord::kStart : 0u) | (i + 1 == f.size() ? CANWord::kEnd : 0u));
        }
        word(w, CANWord::kStart | CANWord::Byte(0) | CANWord::Error(8));
        word(w, CANWord::kEnd | CANWord::Byte(0));
        return w;
    }
    std::vector<uint8_t> frame = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 8, 0, 0x45, 0, 0, 28, 0, 0, 0, 0, 64, 17, 0, 0,
                                  192, 168, 0, 1, 10, 0, 0, 2, 1, 2, 3, 4, 5, 6, 7, 8, 0xAA, 0xBB, 0xCC, 0xDD};
    for (size_t i = 0; i < frame.size(); ++i)
        word(w, XBaseT1SWord::Byte(frame[i]) | (i == 0 ? XBaseT1SWord::kSof : 0u) | (i == 20 ? XBaseT1SWord::Error(4) : 0u));
    word(w, XBaseT1SWord::EventCode(4));
    word(w, XBaseT1SWord::EventCode(5));
    word(w, XBaseT1SWord::kEof);
    word(w, XBaseT1SWord::EventCode(7));
    for (int i = 0; i < 16; ++i)
        word(w, XBaseT1SWord::Byte(uint8_t(i)) | (i == 0 ? XBaseT1SWord::kSof : 0u) | XBaseT1SWord::Error(uint32_t(i & 7)));
    word(w, XBaseT1SWord::kEof | XBaseT1SWord::EventCode(8));
    return w;
}

void decode(PAProtocolSession &s, const uint8_t *words, size_t bytes, size_t split)
{
    s.ResetDecode();
    fuzz::DecodeInTwoBlocks(s, words, bytes, split);
}

void records(PAProtocolSession &s, jXListRAM<PAReportRecord> &list)
{
    QStandardItemModel model(int(list.GetCount()) + 1, 12);
    s.PrepareFilter(0);
    for (uint64_t i = 0; i < list.GetCount(); ++i) {
        const PAReportRecord *r = list.GetAt(i);
        s.RecordPasses(r, 0);
        s.GetRecordTypeName(r->m_cells[0].toInt());
        const QByteArray cell = r->m_cells[7].toByteArray();
        const uint32_t key = cell.size() >= 3 ? uint32_t(uint8_t(cell[1]) << 8 | uint8_t(cell[2])) : 0;
        QString out;
        s.GetCellText(&list, key, QByteArray(), model.index(int(i), 8), out);
        // The AUX records keep their transaction in the raw cell (the prefix, then the bytes).
        const QByteArray raw = r->m_cells[8].toByteArray();
        if (raw.size() > 6 && s.ProtocolId() == kIds[2])
            s.GetCellText(&list, 0, raw.mid(6), model.index(int(i), 9), out);
    }
    s.GetStatData(0);
}

void blocks(PAProtocolSession &s)
{
    fuzz::AskFirmwareBlocks(s);
    // Room for the three BiSS-C set-up records and their three names.
    uint8_t hw[1170];
    char tag[96];
    s.GetHwConfig(hw, sizeof hw, tag, 0);
    s.GetHwConfig(hw, 389, tag, 0);
    s.GetHwConfig(hw, 1169, tag, 0);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::QuietQt();
    RegisterCanModule();
    RegisterXBaseT1SModule();
    RegisterBissCModule();
    RegisterDALIModule();
    RegisterDpAuxModule();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    const int module = (data[0] & 0x10) ? kDpAux : (data[0] & 1) | ((data[0] >> 4) & 2);
    const int reader = (data[0] >> 1) & 3;
    PAProtocolSession session;
    if (session.Create(kIds[module]) != 1)
        std::abort();
    QMutex lock;
    fuzz::ReusedRecordList &list = fuzz::RecordList();
    session.GetFwData()->SetRecordLists(&lock, &lock, &list, &list);
    const uint8_t *body = data + 1;
    const size_t n = size - 1;
    const std::vector<uint32_t> bus = fixedBus(module);
    const auto *busBytes = reinterpret_cast<const uint8_t *>(bus.data());

    if (reader == 0 || reader == 1) {
        std::vector<uint8_t> stored = fuzz::StoredBlock(body, n, (data[0] & 8) != 0);
        if (reader == 0) {
            session.SetParamBlock(stored.data());
            blocks(session);
            decode(session, busBytes, bus.size() * 4, 64);
            records(session, list);
        } else {
            decode(session, busBytes, bus.size() * 4, 64);
            session.SetFilterBlock(stored.data(), 0);
            records(session, list);
        }
        return 0;
    }
    if (module == kDpAux) {
        uint8_t *param = session.GetParamData();
        param[DPAUXParamBlock::kShowDetail] = 1;
        if (data[0] & 8) {
            uint8_t *choice = param + DPAUXParamBlock::kVersionChoice;
            PAParamBlock::Put<int32_t>(choice, DpVersionChoice::kValid, 1);
            PAParamBlock::Put<int32_t>(choice, DpVersionChoice::kDpIndex, 7);
            PAParamBlock::Put<int32_t>(choice, DpVersionChoice::kCoding, 1);
        }
    }
    std::vector<uint8_t> words(body + 1, body + n);
    decode(session, words.data(), words.size(), size_t(body[0]) * 8);
    records(session, list);
    blocks(session);
    return 0;
}
