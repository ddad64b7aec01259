// The protocol modules of the fifth family (USB PD) on any bytes. Byte 0 picks the reader (bits
// 1-2): 0 a stored parameter block through SetParamBlock, then the firmware and hardware blocks
// and a decode of a fixed capture; 1 a stored filter block through SetFilterBlock, then the
// fixed capture's rows through the filter; 2 and 3 capture words through RunProtocolDecode
// (phases 3, 2 and 0, split at byte 1), every row then through the filter and its detail, and
// the detail renderer on descriptors made of the input; bit 0 turns the VDM option on, so that
// the details of vendor messages read the built-in definition file. A stored block is handed over padded
// with zeros to the largest parameter block. Bit 3 writes the input's length as the block's size
// word; bit 4 zeroes the stored sample and bit rates.
#include "apps/mixscope/protocol/capture/cPAFWData.h"
#include "apps/mixscope/protocol/modules/usbpd/USB_PDModule.h"
#include "apps/mixscope/protocol/modules/usbpd/cPAUSB_PD_FWData.h"
#include "apps/mixscope/protocol/params/PAParamBlock.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/session/PASettingsFolder.h"
#include "apps/mixscope/protocol/modules/usbpd/cUSB_PDParam.h"
#include "common/usbpd/UsbPdVdmText.h"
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

constexpr uint32_t kIds[1] = {2430};

void word(std::vector<uint32_t> &w, uint32_t data, uint32_t periods = 3)
{
    w.push_back(std::min<uint32_t>(periods, 31) << 24);
    w.push_back(data);
}

void nibbles(std::vector<uint8_t> &s, uint32_t v, int n)
{
    for (int i = 0; i < n; ++i)
        s.push_back(USB_PDSymbols::Encode(int((v >> (4 * i)) & 15)));
}

// A fixed capture: capabilities with three objects, a Request, a GoodCRC, a structured VDM, an
// extended message, a Hard Reset, a packet with an instrument error and one cut before its CRC.
std::vector<uint32_t> fixedBus()
{
    using namespace USB_PDSymbols;
    const std::vector<std::vector<uint32_t>> messages = {{0x31A1, 0x0801912C, 0x0002D0C8, 0xC8DC213C},
                                                         {0x1082, 0x3004B12C},
                                                         {0x0081},
                                                         {0x318F, 0xFF008041, 0x1A00412B, 0x00000000},
                                                         {0x2A8F, 0xFF018050, 0x0000009A},
                                                         {0x2A8F, 0x80878010, 0x00000101}};
    std::vector<uint32_t> w;
    for (size_t m = 0; m < messages.size() + 3; ++m) {
        std::vector<uint8_t> s = {kSync1, kSync1, kSync1, kSync2};
        if (m < messages.size()) {
            nibbles(s, messages[m][0], 4);
            for (size_t k = 1; k < messages[m].size(); ++k)
                nibbles(s, messages[m][k], 8);
            nibbles(s, 0x12345678, 8);
        } else if (m == messages.size()) {
            nibbles(s, 0xA08C, 4);
            nibbles(s, 0x8004, 4);
            nibbles(s, 0x7FFF012C, 8);
            nibbles(s, 0, 4);
            nibbles(s, 0xCAFEF00D, 8);
        } else if (m == messages.size() + 1) {
            s = {kRst1, kRst1, kRst1, kRst2};
        } else {
            nibbles(s, 0x1082, 4);
        }
        for (size_t i = 0; i < s.size(); ++i)
            word(w, USB_PDWord::Symbol(s[i], i == 0, i + 1 == s.size(), m == messages.size() + 2 && i + 1 == s.size() ? 3 : 0));
        word(w, 0, 31);
    }
    return w;
}

void decode(PAProtocolSession &s, const uint8_t *words, size_t bytes, size_t split)
{
    s.ResetDecode();
    fuzz::DecodeInTwoBlocks(s, words, bytes, split);
}

void records(PAProtocolSession &s, jXListRAM<PAReportRecord> &list)
{
    QStandardItemModel model(int(list.GetCount()) + 1, 13);
    s.PrepareFilter(0);
    for (uint64_t i = 0; i < list.GetCount(); ++i) {
        const PAReportRecord *r = list.GetAt(i);
        s.RecordPasses(r, 0);
        s.GetRecordTypeName(r->m_cells[1].toInt());
        for (int cell : {8, 9}) {
            const QByteArray bytes = r->m_cells[cell].toByteArray();
            if (bytes.size() < 6)
                continue;
            const auto *b = reinterpret_cast<const uint8_t *>(bytes.constData());
            const uint32_t number = uint32_t(b[1]) << 24 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 8 | b[4];
            QString out;
            s.GetCellText(&list, number, bytes.mid(6), model.index(int(i), cell + 1), out);
        }
    }
    s.GetStatData(0);
}

// The detail renderer on descriptor words and data taken from the input.
void details(PAProtocolSession &s, jXListRAM<PAReportRecord> &list, const uint8_t *p, size_t n)
{
    QStandardItemModel model(int(list.GetCount()) + 1, 13);
    for (size_t i = 0; i + 8 <= n && i < 512; i += 8) {
        const uint32_t number = uint32_t(p[i]) << 24 | uint32_t(p[i + 1]) << 16 | uint32_t(p[i + 2]) << 8 | p[i + 3];
        QString out;
        const int row = list.GetCount() ? int(p[i] % list.GetCount()) : -1;
        s.GetCellText(&list, number, QByteArray(reinterpret_cast<const char *>(p + i + 4), int(std::min<size_t>(n - i - 4, 4 + p[i] % 8))),
                      row >= 0 ? model.index(row, 10) : QModelIndex(), out);
    }
}

void blocks(PAProtocolSession &s)
{
    uint8_t *block = nullptr;
    s.GetFwConfig(&block);
    delete[] block;
    uint8_t hw[780];
    char tag[64];
    for (int size : {780, 390, 389, 300, 195, 194})
        s.GetHwConfig(hw, size, tag, 0);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::QuietQt();
    RegisterUsbPdModule();
    PASetSettingsFolderBase(QString::fromStdString(fuzz::ScratchFolder()));
    const std::string definitions = (PASettingsFolder() + QStringLiteral("USBPD_VDM.txt")).toStdString();
    fuzz::WriteFile(definitions, reinterpret_cast<const uint8_t *>(kUsbPdVdmDefaultText), kUsbPdVdmDefaultTextSize);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    const int reader = (data[0] >> 1) & 3;
    PAProtocolSession session;
    if (session.Create(kIds[0]) != 1)
        std::abort();
    QMutex lock;
    fuzz::ReusedRecordList &list = fuzz::RecordList();
    session.GetFwData()->SetRecordLists(&lock, &lock, &list, &list);
    const uint8_t *body = data + 1;
    const size_t n = size - 1;
    const std::vector<uint32_t> bus = fixedBus();
    const auto *busBytes = reinterpret_cast<const uint8_t *>(bus.data());

    if (reader == 0 || reader == 1) {
        std::vector<uint8_t> stored = fuzz::StoredBlock(body, n, (data[0] & 8) != 0);
        if (data[0] & 16) {
            PAParamBlock::Put<uint64_t>(stored.data(), PAParamBlock::kSampleRate, 0);
            PAParamBlock::Put<uint32_t>(stored.data(), PAParamBlock::kBitRate, 0);
        }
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
    if (data[0] & 1)
        session.GetParamData()[USB_PDParamBlock::kVdm] = 1;
    std::vector<uint8_t> words(body + 1, body + n);
    decode(session, words.data(), words.size(), size_t(body[0]) * 8);
    records(session, list);
    details(session, list, body, n);
    blocks(session);
    return 0;
}
