// The LTPI protocol module on any bytes. Bits 1-2 of byte 0 pick the reader: 0 a stored
// parameter block through SetParamBlock, then the firmware and hardware blocks and a decode of a
// fixed capture; 1 a stored filter block of either table through SetFilterBlock, then the fixed
// capture's records through the filter and their details; 2 capture words through
// RunProtocolDecode (split into two blocks at byte 1, tunnels and raw samples by bit 3), every
// record then through its detail; 3 the rest as a vendor-field file, loaded and applied to the
// fixed capture's frames. A stored block is handed over padded with zeros to the largest
// parameter block, so that a size word may claim bytes the input does not have but never bytes
// beyond the buffer.
#include "apps/mixscope/protocol/capture/cPAFWData.h"
#include "apps/mixscope/protocol/modules/ltpi/LTPIDetailText.h"
#include "apps/mixscope/protocol/modules/ltpi/LTPIModule.h"
#include "apps/mixscope/protocol/modules/ltpi/LTPIVendorFields.h"
#include "apps/mixscope/protocol/modules/ltpi/cLTPIParam.h"
#include "apps/mixscope/protocol/params/PAParamBlock.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/session/PASettingsFolder.h"
#include "core/data/jXListRAM.h"
#include "fuzz/FuzzProtocolDecode.h"
#include "fuzz/FuzzSupport.h"

#include <QFile>
#include <QMutex>
#include <QStandardItemModel>

#include <cstring>
#include <vector>

namespace {

constexpr uint32_t kLtpiId = 0x410060E;

// Wide capture records: a header word with one period, then the 32-bit data word.
void ltpiFuzzWord(std::vector<uint32_t> &w, uint32_t data)
{
    w.push_back(1u << 24);
    w.push_back(data);
}

// A fixed capture: Link Detect, an Advertise with OEM capabilities, Default I/O frames of both
// directions with I2C codes, GPIO and UART samples, and an OEM operational frame.
std::vector<uint32_t> ltpiFuzzBus()
{
    std::vector<uint32_t> w;
    const uint8_t frames[6][16] = {
        {0xBC, 0x00, 0x21, 0x81, 0x80}, {0xDC, 0x00, 1, 2, 0x81, 0x23, 0x45},
        {0xFC, 0x00, 1, 0x05, 0, 0, 0, 0x70, 0x21}, {0xFC, 0x00, 1, 0x05, 0, 0, 0, 0x70, 0x12},
        {0xFC, 0x00, 2, 0xFF, 1, 0, 0x80, 0xF6, 0x53}, {0xFC, 0x10, 0xAB, 0x41}};
    for (int k = 0; k < 6; ++k)
        for (int i = 0; i < 16; ++i)
            ltpiFuzzWord(w, k % 2 ? (1u << 31 | uint32_t(frames[k][i]) << 16 | (i == 0 ? 1u << 24 : 0u))
                                  : (1u << 15 | frames[k][i] | (i == 0 ? 1u << 8 : 0u)));
    return w;
}

void ltpiFuzzDecode(PAProtocolSession &s, const uint8_t *words, size_t bytes, size_t split)
{
    fuzz::DecodeInTwoBlocks(s, words, bytes, split);
}

void ltpiFuzzDetails(PAProtocolSession &s, jXListRAM<PAReportRecord> &list, int table)
{
    QStandardItemModel model(int(list.GetCount()) + 1, 8);
    QString out;
    for (uint64_t i = 0; i < list.GetCount(); ++i) {
        s.RecordPasses(list.GetAt(i), table);
        LTPIGetCellText(&s, &list, 0, QByteArray(), model.index(int(i), 4), out);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::QuietQt();
    RegisterLtpiModule();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    const int reader = (data[0] >> 1) & 3;
    PAProtocolSession session;
    if (session.Create(kLtpiId) != 2)
        std::abort();
    // The vendor file lives in this process's scratch folder.
    PASetSettingsFolderBase(QString::fromStdString(fuzz::ScratchFolder()));
    QMutex lock;
    fuzz::ReusedRecordList &list0 = fuzz::RecordList(0);
    fuzz::ReusedRecordList &list1 = fuzz::RecordList(1);
    session.GetFwData()->SetRecordLists(&lock, &lock, &list0, &list1);
    const uint8_t *body = data + 1;
    const size_t n = size - 1;
    const std::vector<uint32_t> bus = ltpiFuzzBus();
    const auto *busBytes = reinterpret_cast<const uint8_t *>(bus.data());

    if (reader == 0 || reader == 1) {
        std::vector<uint8_t> stored = fuzz::StoredBlock(body, n, (data[0] & 8) != 0);
        if (reader == 0) {
            session.SetParamBlock(stored.data());
            for (uint32_t mode : {0x12349876u, 0x12349878u}) {
                uint8_t *block = reinterpret_cast<uint8_t *>(&mode);
                session.GetFwConfig(&block);
                if (block != reinterpret_cast<uint8_t *>(&mode))
                    delete[] block;
            }
            uint8_t hw[1560];
            char tags[32];
            session.GetHwConfig(hw, sizeof hw, tags, 0);
            ltpiFuzzDecode(session, busBytes, bus.size() * 4, 64);
        } else {
            ltpiFuzzDecode(session, busBytes, bus.size() * 4, 64);
            const int table = data[0] & 16 ? 1 : 0;
            session.SetFilterBlock(stored.data(), table);
            ltpiFuzzDetails(session, table ? list1 : list0, table);
        }
        return 0;
    }
    if (reader == 2) {
        if (data[0] & 8)
            PAParamBlock::Put<int32_t>(session.GetParamData(), LTPIParamBlock::kRawWaveform, 1);
        if (data[0] & 16)
            PAParamBlock::Put<int32_t>(session.GetParamData(), LTPIParamBlock::kUartBaud, int32_t(body[0]) * 1000);
        std::vector<uint8_t> words(body + 1, body + n);
        ltpiFuzzDecode(session, words.data(), words.size(), size_t(body[0]) * 8);
        ltpiFuzzDetails(session, list0, 0);
        ltpiFuzzDetails(session, list1, 1);
        return 0;
    }
    QFile file(LTPIVendorFilePath());
    if (!file.open(QIODevice::WriteOnly))
        return 0;
    file.write(reinterpret_cast<const char *>(body), qint64(n));
    file.close();
    LTPILoadVendorFile();
    ltpiFuzzDecode(session, busBytes, bus.size() * 4, 64);
    ltpiFuzzDetails(session, list0, 0);
    return 0;
}
