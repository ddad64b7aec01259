// The protocol modules of the third family (Modbus, PROFIBUS, PMBus, SMBus and USB 1.1) on any
// bytes. Byte 0 picks the module (bit 0: Modbus or PROFIBUS; bit 5 set: PMBus; bit 6 set: SMBus;
// bit 7 set: USB 1.1) and the reader (bits 1-2): 0 a stored parameter block through SetParamBlock,
// then the firmware and hardware blocks and a decode of a fixed capture; 1 a stored filter block
// through SetFilterBlock, then the fixed capture's records through the filter; 2 and 3 capture
// words through RunProtocolDecode (phases 3, 2 and 0, split at byte 1), every record then
// through the filter and its detail. A stored block is handed over padded with zeros to the
// largest parameter block, so that a size word may claim bytes the input does not have but never
// bytes beyond the buffer. Bit 4 of byte 0 zeroes the stored block's sample and bit rates, the
// divisors of the character time and the samples per bit. The PMBus detail also runs on every
// record's data cell under a header word taken from the input, as a table would hand it over;
// so does the USB 1.1 request and descriptor detail.
#include "apps/mixscope/protocol/capture/cPAFWData.h"
#include "apps/mixscope/protocol/modules/modbus/MODBUSModule.h"
#include "apps/mixscope/protocol/modules/modbus/cPAMODBUS_FWData.h"
#include "apps/mixscope/protocol/modules/i2c/I2CAddressClasses.h"
#include "apps/mixscope/protocol/modules/pmbus/PMBusModule.h"
#include "apps/mixscope/protocol/modules/profibus/ProfiBusModule.h"
#include "apps/mixscope/protocol/modules/smbus/SMBusModule.h"
#include "apps/mixscope/protocol/modules/profibus/cPAProfiBus_FWData.h"
#include "apps/mixscope/protocol/modules/usb11/USB11Module.h"
#include "apps/mixscope/protocol/modules/usb11/cPAUSB11_FWData.h"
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

constexpr uint32_t kIds[5] = {2340, 2360, 2350, 2390, 2400};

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

// Fixed captures: Modbus requests and responses on both lines (a good and a damaged CRC, a
// parity error, a break), PROFIBUS telegrams of each kind with an error and a cut.
std::vector<uint32_t> fixedBus(int module)
{
    std::vector<uint32_t> w;
    if (module == 4) {
        // USB 1.1: a start of frame, a GET_DESCRIPTOR of the configuration descriptor with two
        // data packets, a string descriptor's odd slice, a CRC-16 error, an unknown PID, two
        // starts without an end and a packet cut by the capture's end.
        const std::vector<std::vector<uint8_t>> packets = {
            {0xA5, 0x34, 0x12}, {0x2D, 0x05, 0x10}, {0xC3, 0x80, 0x06, 0x00, 0x02, 0x00, 0x00, 0x22, 0x00, 0xAA, 0x55},
            {0xD2}, {0x69, 0x05, 0x10}, {0x4B, 0x09, 0x02, 0x22, 0x00, 0x01, 0x01, 0x00, 0xA0, 0x12, 0x34},
            {0x69, 0x05, 0x10}, {0xC3, 0x32, 0x09, 0x04, 0x00, 0x00, 0x01, 0x03, 0x01, 0x56, 0x78},
            {0x2D, 0x05, 0x10}, {0xC3, 0x80, 0x06, 0x00, 0x03, 0x09, 0x04, 0xFF, 0x00, 0x00, 0x00},
            {0x4B, 0x0B, 0x03, 0x41, 0x00, 0x42, 0x00, 0x43, 0x00, 0x9A, 0xBC},
            {0x4B, 0x44, 0x00, 0x45, 0x9A, 0xBC}, {0x00, 0x11}};
        for (size_t k = 0; k < packets.size(); ++k) {
            const auto &p = packets[k];
            for (size_t i = 0; i < p.size(); ++i)
                word(w, USB11Word::Byte(p[i], i == 0, i + 1 == p.size(), k == 10 && i + 1 == p.size() ? 3 : 0), 16);
            gap(w, 40);
        }
        word(w, USB11Word::Byte(0x69, true), 16);
        word(w, USB11Word::Byte(0x5A, true), 16);
        word(w, USB11Word::Byte(0xE1, true), 16);
        word(w, USB11Word::Byte(0x01), 16);
        return w;
    }
    if (module == 3) {
        // SMBus: a Smart Battery word read, a BatteryMode write split into its flags, a block read
        // whose count differs, SPD timebase bytes with a divisor of 0 and a clock read after it,
        // a block write ended by a repeated START, clock-stretching codes, a NAK and bytes before
        // the next START.
        const auto s = [&](uint32_t flags) { word(w, flags, 3); };
        const auto b = [&](uint8_t v, bool nak = false) { word(w, I2CWord::Byte(v, nak), 9); };
        s(I2CWord::kStart); b(0x16); b(0x09); s(I2CWord::kRestart); b(0x17); b(0x34); b(0x12); b(0x5E); s(I2CWord::kStop);
        s(I2CWord::kStart); b(0x16); b(0x03); b(0x0B); b(0xE3); s(I2CWord::kStop);
        s(I2CWord::kStart); b(0x16); b(0x16); s(I2CWord::kRestart); b(0x17); b(0xC0); b(0x80); s(I2CWord::kStop);
        s(I2CWord::kStart); b(0x16); b(0x20); s(I2CWord::kRestart); b(0x17); b(0x08); b('A'); b('B'); b('C', true);
        s(I2CWord::kStop | I2CWord::Event(13));
        for (uint8_t offset : {10, 11, 12, 21, 22, 117, 118, 15, 14, 200}) {
            s(I2CWord::kStart); b(0xA0); b(offset); s(I2CWord::kRestart); b(0xA1); b(offset == 11 ? 0 : 0xFE);
            s(I2CWord::kStop);
        }
        s(I2CWord::kStart | I2CWord::Event(14)); b(0x16); b(0x21); b(0x05); b(1); b(2); b(3); s(I2CWord::kRestart);
        b(0x17); s(I2CWord::Event(12)); b(0x03); b(0x01); s(I2CWord::kStop);
        b(0x10); b(0x01);
        s(I2CWord::kStart); b(0x30, true);
        return w;
    }
    if (module == 2) {
        // PMBus: VOUT_MODE, VOUT_COMMAND with a PEC, a read after a repeated START with a bad
        // PEC, a NAK, clock-stretching codes and a frame left open.
        const auto s = [&](uint32_t flags) { word(w, flags, 3); };
        const auto b = [&](uint8_t v, bool nak = false) { word(w, I2CWord::Byte(v, nak), 9); };
        s(I2CWord::kStart); b(0xB4); b(0x20); b(0x17); s(I2CWord::kStop);
        s(I2CWord::kStart); b(0xB4); b(0x21); b(0x00); b(0x0A); b(0x5E); s(I2CWord::kStop);
        s(I2CWord::kStart); b(0xB4); b(0x79); s(I2CWord::kRestart); b(0xB5); b(0x42); b(0x80); b(0x00, true);
        s(I2CWord::kStop | I2CWord::Event(13));
        s(I2CWord::kStart | I2CWord::Event(14)); b(0xB4); b(0x06); b(0x02); s(I2CWord::kRestart); b(0xB5);
        s(I2CWord::Event(12)); b(0x03); b(0x01); b(0x8B);
        s(I2CWord::kStart); b(0xB4, true);
        return w;
    }
    if (module == 0) {
        const std::vector<std::vector<uint32_t>> frames = {{0x01, 0x03, 0x00, 0x00, 0x00, 0x0A, 0xC5, 0xCD},
                                                           {0x01, 0x03, 0x02, 0x12, 0x34, 0x00, 0x00},
                                                           {':', '0', '1', '0', '3', 'F', 'C', 0x0D, 0x0A}};
        int line = 0;
        for (const auto &f : frames) {
            gap(w, 60000);
            for (size_t i = 0; i < f.size(); ++i)
                word(w, MODBUSWord::Char(f[i], line, i == 2 ? 1 : 0), 31);
            line ^= 1;
        }
        word(w, MODBUSWord::Char(0) | MODBUSWord::kBreak);
        return w;
    }
    const std::vector<std::vector<uint8_t>> telegrams = {{0x10, 0x02, 0x01, 0x49, 0x4C, 0x16},
                                                         {0x68, 5, 5, 0x68, 0x82, 0x81, 0x6D, 0x3C, 0x3E, 0x00, 0x16},
                                                         {0xA2, 1, 2, 0x7C, 1, 2, 3, 4, 5, 6, 7, 8, 0, 0x16},
                                                         {0xDC, 1, 2, 0x16},
                                                         {0xE5},
                                                         {0x55, 1}};
    for (const auto &t : telegrams)
        for (size_t i = 0; i < t.size(); ++i)
            word(w, ProfiBusWord::Byte(t[i]) | (i == 0 ? ProfiBusWord::kStart : 0u)
                        | (i + 1 == t.size() ? ProfiBusWord::kEnd : 0u) | (i == 1 ? ProfiBusWord::Error(2) : 0u), 11);
    word(w, ProfiBusWord::kStart | ProfiBusWord::Byte(0x68));
    return w;
}

void decode(PAProtocolSession &s, const uint8_t *words, size_t bytes, size_t split)
{
    s.ResetDecode();
    fuzz::DecodeInTwoBlocks(s, words, bytes, split);
}

void records(PAProtocolSession &s, jXListRAM<PAReportRecord> &list, int module, uint32_t header)
{
    QStandardItemModel model(int(list.GetCount()) + 1, 9);
    s.PrepareFilter(0);
    for (uint64_t i = 0; i < list.GetCount(); ++i) {
        const PAReportRecord *r = list.GetAt(i);
        s.RecordPasses(r, 0);
        s.GetRecordTypeName(module == 4 ? r->m_cells[0].toInt() : r->m_u8Flags & 0x0F);
        QString out;
        s.GetCellText(&list, 0, r->m_cells[3].toString().toLatin1(), model.index(int(i), 4), out);
        if (module == 2 || module == 4) {
            // The data cell as the table hands it over (bytes from 6), under its own header word
            // and under one from the input.
            const int column = module == 2 ? 6 : 4;
            const QByteArray cell = r->m_cells[column - 1].toByteArray();
            const QByteArray data = cell.size() > 6 ? cell.mid(6) : QByteArray();
            uint32_t own = 0;
            if (cell.size() >= 5)
                own = uint32_t(uint8_t(cell[1])) << 24 | uint32_t(uint8_t(cell[2])) << 16
                      | uint32_t(uint8_t(cell[3])) << 8 | uint8_t(cell[4]);
            s.GetCellText(&list, own, data, model.index(int(i), column), out);
            s.GetCellText(&list, header, data, model.index(int(i), column), out);
            // A cell the size of its bytes alone: whatever the header claims, nothing beyond.
            const QByteArray exact(data.constData(), data.size());
            s.GetCellText(&list, header, exact, model.index(int(i), column), out);
            // Without the store: only the bytes handed over are read.
            s.GetCellText(nullptr, header, exact, QModelIndex(), out);
        }
    }
    s.GetStatData(0);
}

void blocks(PAProtocolSession &s)
{
    fuzz::AskFirmwareBlocks(s);
    uint8_t hw[780];
    char tag[64];
    for (int size : {780, 390, 389, 300, 194})
        s.GetHwConfig(hw, size, tag, 0);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::QuietQt();
    RegisterModbusModule();
    RegisterProfiBusModule();
    RegisterPMBusModule();
    RegisterSMBusModule();
    RegisterUSB11Module();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    const int module = (data[0] & 128) ? 4 : (data[0] & 64) ? 3 : (data[0] & 32) ? 2 : data[0] & 1;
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
    uint32_t header = 0;
    std::memcpy(&header, data + (size >= 5 ? size - 4 : 0), std::min<size_t>(4, size));
    const auto *busBytes = reinterpret_cast<const uint8_t *>(bus.data());

    if (reader == 0 || reader == 1) {
        std::vector<uint8_t> stored = fuzz::StoredBlock(body, n, (data[0] & 8) != 0);
        if (data[0] & 16) {
            PAParamBlock::Put<uint64_t>(stored.data(), PAParamBlock::kSampleRate, 0);
            PAParamBlock::Put<uint32_t>(stored.data(), PAParamBlock::kBitRate, 0);
            PAParamBlock::Put<int32_t>(stored.data(), 412, 0);
        }
        if (reader == 0) {
            session.SetParamBlock(stored.data());
            blocks(session);
            decode(session, busBytes, bus.size() * 4, 64);
            records(session, list, module, header);
        } else {
            decode(session, busBytes, bus.size() * 4, 64);
            session.SetFilterBlock(stored.data(), 0);
            records(session, list, module, header);
        }
        return 0;
    }
    std::vector<uint8_t> words(body + 1, body + n);
    decode(session, words.data(), words.size(), size_t(body[0]) * 8);
    records(session, list, module, header);
    blocks(session);
    return 0;
}
