// The I3C protocol module on any bytes. Byte 0 picks the reader (low three bits): 0 a stored
// parameter block through SetParamBlock, then the firmware and hardware blocks and a decode;
// 1 a stored filter block through SetFilterBlock, then every record of a decode through the
// filter; 2 capture words through RunProtocolDecode in the startup mode of byte 1, split into
// two blocks at byte 2, then the detail of every record; 3 a RAW cell through the detail text;
// 4 the custom static-address file, then the hardware block and a decode that read it. A stored
// block carries its own size word (bit 3 of byte 0 writes the input's length there instead);
// the buffer handed over is the input padded with zeros to the largest parameter block.
#include "apps/mixscope/protocol/capture/cPAFWData.h"
#include "apps/mixscope/protocol/modules/i3c/I3CModule.h"
#include "apps/mixscope/protocol/modules/i3c/cI3CParam.h"
#include "apps/mixscope/protocol/params/PAParamBlock.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/session/PASettingsFolder.h"
#include "core/data/jXListRAM.h"
#include "fuzz/FuzzModuleSession.h"
#include "fuzz/FuzzProtocolDecode.h"
#include "fuzz/FuzzSupport.h"

#include <QFile>
#include <QMutex>
#include <QStandardItemModel>

#include <cstring>
#include <vector>

namespace {

// A fixed bus for the readers that need records: a broadcast CCC, a direct GETPID with its
// reply, an ENTDAA round, a private write and an HDR-DDR transfer.
const uint32_t kI3CBus[] = {
    0x01000800, 0x010011F8, 0x0100100D, 0x010010AB, 0x01000200, 0x01000800, 0x010011F8,
    0x0100111B, 0x01000400, 0x01001142, 0x01001002, 0x01001005, 0x01000200, 0x01000800,
    0x010011F8, 0x0100100E, 0x01000400, 0x010011FA, 0x01001008, 0x010011A8, 0x01001000,
    0x01001000, 0x01001000, 0x01001049, 0x010011D0, 0x010010B3, 0x01000200, 0x01000800,
    0x01001140, 0x01001023, 0x01001006, 0x01000200, 0x01000800, 0x010011F8, 0x01001040,
    0x01001100, 0x01001025, 0x01001000, 0x01001001, 0x01001014, 0x01001003, 0x0100118A,
    0x01001005, 0x01001000, 0x01000200,
};

void i3cFuzzDecode(PAProtocolSession &s, const uint8_t *words, size_t bytes, size_t split)
{
    fuzz::DecodeInTwoBlocks(s, words, bytes, split, 4);
}

void i3cFuzzDetails(PAProtocolSession &s, jXListRAM<PAReportRecord> &list)
{
    const int rows = int(std::min<uint64_t>(list.GetCount(), 64));
    QStandardItemModel model(std::max(rows, 1), 12);
    for (int row = 0; row < rows; ++row) {
        QString out;
        s.GetCellText(&list, 0, QByteArray(), model.index(row, 11), out);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::QuietQt();
    RegisterI3CModule();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 3)
        return 0;
    const int reader = data[0] & 7;
    PAProtocolSession session;
    if (session.Create(2460) != 1)
        std::abort();
    // The side files of this run in the scratch folder only.
    PASetSettingsFolderBase(QString::fromStdString(fuzz::ScratchFolder()));
    QFile::remove(I3CCustomStaticAddrPath());
    QMutex lock;
    fuzz::ReusedRecordList &list = fuzz::RecordList();
    session.GetFwData()->SetRecordLists(&lock, &lock, &list, &list);
    const uint8_t *body = data + 1;
    const size_t n = size - 1;
    const auto *bus = reinterpret_cast<const uint8_t *>(kI3CBus);

    switch (reader) {
    case 0:
    case 1: {
        std::vector<uint8_t> stored = fuzz::StoredBlock(body, n, (data[0] & 8) != 0);
        if (reader == 0) {
            session.SetParamBlock(stored.data());
            fuzz::AskPlainBlocks(session);
            i3cFuzzDecode(session, bus, sizeof kI3CBus, 40);
        } else {
            i3cFuzzDecode(session, bus, sizeof kI3CBus, 40);
            session.SetFilterBlock(stored.data(), 0);
            fuzz::FilterEveryRecord(session, list);
        }
        break;
    }
    case 2: {
        PAParamBlock::Put<int32_t>(session.GetParamData(), I3CParamBlock::kStartupMode, int32_t(data[1] % 6));
        // The words in a buffer of their own, so that a read past the block is seen.
        std::vector<uint8_t> words(body + 2, body + n);
        i3cFuzzDecode(session, words.data(), words.size(), size_t(data[2]) * 4);
        i3cFuzzDetails(session, list);
        for (int type = -1; type < 70; ++type)
            session.GetRecordTypeName(type | ((type & 1) ? 0x20000 : 0));
        break;
    }
    case 3: {
        i3cFuzzDecode(session, bus, sizeof kI3CBus, 40);
        PAReportRecord r;
        r.m_cells[0] = int(data[1] % 20);
        r.m_cells[1] = int(0x20000 | data[2]);
        // The cell holds exactly the input's bytes.
        r.m_cells[10] = QByteArray(reinterpret_cast<const char *>(body + 2), int(n - 2));
        list.Append(&r);
        list.Append(&r);
        i3cFuzzDetails(session, list);
        break;
    }
    default: {
        QFile f(I3CCustomStaticAddrPath());
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            f.write(reinterpret_cast<const char *>(body), qint64(n));
            f.close();
        }
        uint8_t hw[390];
        char tag[16];
        session.GetHwConfig(hw, sizeof hw, tag, 0);
        i3cFuzzDecode(session, bus, sizeof kI3CBus, 40);
        i3cFuzzDetails(session, list);
        break;
    }
    }
    PASetSettingsFolderBase(QString());
    return 0;
}
