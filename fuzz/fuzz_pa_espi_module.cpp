// The eSPI protocol module on any bytes. Bits 1-2 of byte 0 pick the reader: 0 a stored
// parameter block through SetParamBlock, then the firmware and hardware blocks and a decode of a
// fixed capture; 1 a stored filter block through SetFilterBlock, then the fixed capture's
// records through the filter and their details; 2 and 3 capture words through
// RunProtocolDecode (split into two blocks at byte 1), every record then through the filter and
// its detail. A stored block is handed over padded with zeros to the largest parameter block,
// so that a size word may claim bytes the input does not have but never bytes beyond the buffer.
#include "apps/mixscope/protocol/capture/cPAFWData.h"
#include "apps/mixscope/protocol/modules/espi/ESPIModule.h"
#include "apps/mixscope/protocol/modules/espi/cPAeSPI_FWData.h"
#include "apps/mixscope/protocol/modules/espi/ceSPIParam.h"
#include "apps/mixscope/protocol/params/PAParamBlock.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "common/crc/Crc8.h"
#include "core/data/jXListRAM.h"
#include "fuzz/FuzzProtocolDecode.h"
#include "fuzz/FuzzSupport.h"

#include <QMutex>
#include <QStandardItemModel>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Wide capture records: a header word with one period, then the data word.
void espiFuzzWord(std::vector<uint32_t> &w, uint32_t data)
{
    w.push_back(1u << 24);
    w.push_back(data);
}

void espiFuzzCrc(std::vector<uint8_t> &b) { b.push_back(Crc8::Espi(b.data(), b.size())); }

// A fixed capture: a synchronising end, GET_STATUS, a configuration write to quad I/O, a
// configuration read, a short I/O write to the EC/KBC port, a virtual wire put, an Alert.
std::vector<uint32_t> espiFuzzBus()
{
    const std::vector<std::vector<uint8_t>> requests = {
        {0x25}, {0x22, 0x00, 0x08, 0x00, 0x00, 0x00, 0x08}, {0x21, 0x00, 0x10}, {0x44, 0x00, 0x64, 0xAA},
        {0x04, 0x00, 0x02, 0x71}};
    std::vector<uint32_t> w;
    espiFuzzWord(w, eSPIWord::End());
    for (const auto &r : requests) {
        std::vector<uint8_t> t = r;
        espiFuzzCrc(t);
        t.push_back(0xFF);
        std::vector<uint8_t> body = {0x08};
        if (r[0] == 0x21)
            body.insert(body.end(), {1, 0, 0, 0});
        body.insert(body.end(), {0x0F, 0x03});
        espiFuzzCrc(body);
        t.insert(t.end(), body.begin(), body.end());
        for (uint8_t b : t)
            espiFuzzWord(w, eSPIWord::Byte(b));
        espiFuzzWord(w, eSPIWord::End());
    }
    espiFuzzWord(w, eSPIWord::kNoError | eSPIWord::kAlert);
    return w;
}

void espiFuzzDetails(PAProtocolSession &s, jXListRAM<PAReportRecord> &list)
{
    QStandardItemModel model(int(list.GetCount()) + 1, 11);
    for (uint64_t i = 0; i < list.GetCount(); ++i) {
        const PAReportRecord *r = list.GetAt(i);
        s.RecordPasses(r, 0);
        s.GetRecordTypeName(r->m_cells[8].toInt());
        s.AdjustCellText(r->m_cells[1].toString());
        QString out;
        s.GetCellText(&list, 0, QByteArray(), model.index(int(i), 1), out);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::QuietQt();
    RegisterEspiModule();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    const int reader = (data[0] >> 1) & 3;
    PAProtocolSession session;
    if (session.Create(eSPIParamBlock::kProtocolId) != 1)
        std::abort();
    QMutex lock;
    fuzz::ReusedRecordList &list = fuzz::RecordList();
    session.GetFwData()->SetRecordLists(&lock, &lock, &list, &list);
    const uint8_t *body = data + 1;
    const size_t n = size - 1;
    const std::vector<uint32_t> bus = espiFuzzBus();
    const auto *busBytes = reinterpret_cast<const uint8_t *>(bus.data());

    if (reader == 0 || reader == 1) {
        std::vector<uint8_t> stored = fuzz::StoredBlock(body, n, (data[0] & 8) != 0);
        if (reader == 0) {
            session.SetParamBlock(stored.data());
            fuzz::AskFirmwareBlocks(session);
            uint8_t hw[eSPIParamBlock::kHwBlockSize * 4];
            char tag[eSPIParamBlock::kNameSize * 4];
            session.GetHwConfig(hw, sizeof hw, tag, 0);
            fuzz::DecodeInTwoBlocks(session, busBytes, bus.size() * 4, 64);
            espiFuzzDetails(session, list);
        } else {
            fuzz::DecodeInTwoBlocks(session, busBytes, bus.size() * 4, 64);
            session.SetFilterBlock(stored.data(), 0);
            espiFuzzDetails(session, list);
        }
        return 0;
    }
    std::vector<uint8_t> words(body + 1, body + n);
    fuzz::DecodeInTwoBlocks(session, words.data(), words.size(), size_t(body[0]) * 8);
    espiFuzzDetails(session, list);
    return 0;
}
