// The protocol modules of the fourth family (SPI, UART and PWM) on any bytes. Byte 0 picks the
// module (bit 0: SPI or UART; bit 4 set: PWM) and the reader (bits 1-2): 0 a stored parameter
// block through SetParamBlock, then the firmware and hardware blocks
// and a decode of a fixed capture; 1 a stored filter block through SetFilterBlock, then the
// fixed capture's records through the filter; 2 and 3 capture words through RunProtocolDecode
// (phases 3, 2 and 0, split at byte 1), every record then through the filter. A stored block is
// handed over padded with zeros to the largest parameter block, so that a size word may claim
// bytes the input does not have but never bytes beyond the buffer. Bit 3 of byte 0 writes the
// input's length into the stored block's size word.
#include "apps/mixscope/protocol/capture/cPAFWData.h"
#include "apps/mixscope/protocol/modules/pwm/PWMModule.h"
#include "apps/mixscope/protocol/modules/spi/SPIModule.h"
#include "apps/mixscope/protocol/modules/spi/cPASPI_FWData.h"
#include "apps/mixscope/protocol/modules/uart/UARTModule.h"
#include "apps/mixscope/protocol/modules/uart/cPAUART_FWData.h"
#include "apps/mixscope/protocol/params/PAParamBlock.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "core/data/jXListRAM.h"
#include "fuzz/FuzzProtocolDecode.h"
#include "fuzz/FuzzSupport.h"

#include <QMutex>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr uint32_t kIds[3] = {2260, 68158690, 2370};

void word(std::vector<uint32_t> &w, uint32_t data, uint32_t periods = 1)
{
    w.push_back(std::min<uint32_t>(periods, 31) << 24);
    w.push_back(data);
}

void gap(std::vector<uint32_t> &w, uint32_t periods)
{
    w.push_back(0x80000000u | periods);
    w.push_back(0);
}

// Fixed captures: SPI words before the first frame, a frame of nine words (a wrap), one between
// frames, and a frame the capture ends inside; UART characters on both lines with errors, a
// pattern, idle events and gaps.
std::vector<uint32_t> fixedBus(int module)
{
    std::vector<uint32_t> w;
    if (module == 2) {
        // Six lines at different rates with their direction lines, a word of all lines low and
        // repeated samples; the stored block decides which lines count.
        uint32_t levels = 1u << 23;
        for (uint32_t i = 0; i < 400; ++i) {
            levels ^= 1u << (i % 12);
            if (i % 5 == 0)
                levels ^= 1u << (12 + i % 12);
            word(w, i == 200 ? 0 : levels, 1 + i % 31);
            if (i % 50 == 0)
                word(w, levels, 3);
            if (i % 97 == 0)
                gap(w, 5000);
        }
        return w;
    }
    if (module == 1) {
        for (uint32_t i = 0; i < 300; ++i)
            word(w, UARTWord::Char(0x30 + (i % 80), int(i % 3 == 0), int(i % 7 == 0 ? 1 + i % 3 : 0)), 31);
        word(w, UARTWord::Char(0x0D) | UARTWord::Char(0x0A, 1));
        word(w, UARTWord::Idle(1));
        gap(w, 60000);
        word(w, UARTWord::Char(0x1FF, 1, 3));
        return w;
    }
    word(w, SPIWord::Data(0x11, 0x22));
    word(w, SPIWord::kFrameStart);
    for (uint32_t i = 0; i < 9; ++i)
        word(w, SPIWord::Data(0xA5 + i, 0x20 + i), 16);
    word(w, SPIWord::kFrameEnd);
    word(w, SPIWord::Data(0x7F, 0x80));
    word(w, SPIWord::kFrameStart);
    word(w, SPIWord::Data(0x01, 0x02), 16);
    return w;
}

void decode(PAProtocolSession &s, const uint8_t *words, size_t bytes, size_t split)
{
    s.ResetDecode();
    fuzz::DecodeInTwoBlocks(s, words, bytes, split);
}

void records(PAProtocolSession &s, jXListRAM<PAReportRecord> &list)
{
    s.PrepareFilter(0);
    for (uint64_t i = 0; i < list.GetCount(); ++i) {
        const PAReportRecord *r = list.GetAt(i);
        s.RecordPasses(r, 0);
        s.GetRecordTypeName(r->m_cells[0].toInt());
    }
    s.GetStatData(0);
}

void blocks(PAProtocolSession &s)
{
    uint32_t mode = 0x12349876u;
    uint8_t *block = reinterpret_cast<uint8_t *>(&mode);
    s.GetFwConfig(&block);
    if (block != reinterpret_cast<uint8_t *>(&mode))
        delete[] block;
    // Room for eight 390-byte records and sixteen 32-byte names, as the window hands them.
    uint8_t hw[3120];
    char tag[16 * 32];
    for (int size : {3120, 3119, 780, 390, 389, 0})
        s.GetHwConfig(hw, size, tag, 0);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::QuietQt();
    RegisterSPIModule();
    RegisterUARTModule();
    RegisterPWMModule();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    const int module = (data[0] & 0x10) ? 2 : data[0] & 1;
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
    std::vector<uint8_t> words(body + 1, body + n);
    decode(session, words.data(), words.size(), size_t(body[0]) * 8);
    records(session, list);
    blocks(session);
    return 0;
}
