// The MCTP protocol module on any bytes, over both transports (bit 4 of byte 0: over I3C).
// Bits 1-2 of byte 0 pick the reader: 0 a stored parameter block through SetParamBlock, then the
// firmware and hardware blocks and a decode of a fixed capture; 1 a stored filter block of
// either table (bit 3) through SetFilterBlock, then the fixed capture's records through the
// filter and their details; 2 capture words through RunProtocolDecode (split into two blocks at
// byte 1), every record of both tables then through the filter and its detail; 3 the rest as a
// raw-packet cell (bit 3 clear) or a message cell (bit 3 set) through the detail builder, as a
// detail link, and as the address file and the OEM file read in the module's way.
#include "apps/mixscope/protocol/capture/cPAFWData.h"
#include "apps/mixscope/protocol/modules/i3c/cPAI3C_FWData.h"
#include "apps/mixscope/protocol/modules/mctp/MctpDetailBuilder.h"
#include "apps/mixscope/protocol/modules/mctp/MctpModule.h"
#include "apps/mixscope/protocol/modules/mctp/cMCTPParam.h"
#include "apps/mixscope/protocol/modules/mctp/cPAMCTP_FWData.h"
#include "apps/mixscope/protocol/modules/mctp/decoders/MctpMessageTypes.h"
#include "apps/mixscope/protocol/params/PAParamBlock.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/session/PASettingsFolder.h"
#include "common/mctp/MctpAddressMap.h"
#include "common/mctp/MctpOemFields.h"
#include "core/data/jXListRAM.h"
#include "fuzz/FuzzProtocolDecode.h"
#include "fuzz/FuzzSupport.h"

#include <QFile>
#include <QMutex>
#include <QStandardItemModel>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

namespace P = MCTPParamBlock;

void mctpFuzzWord(std::vector<uint32_t> &w, uint32_t data) { w.push_back(3u << 24 | (data & 0xFFFFFF)); }

// A fixed capture: a control request over SMBus framing, a PLDM message of two packets, a
// broadcast CCC and a private write to an address no file lists.
std::vector<uint32_t> mctpFuzzBus()
{
    std::vector<uint32_t> w;
    const std::vector<std::vector<uint8_t>> transfers = {
        {0x60, 0x0F, 0x08, 0x11, 0x01, 0x0A, 0x08, 0xC9, 0x00, 0x80, 0x02},
        {0x60, 0x0F, 0x08, 0x11, 0x01, 0x0A, 0x08, 0x8A, 0x01, 0x80, 0x00},
        {0x60, 0x0F, 0x07, 0x11, 0x01, 0x0A, 0x08, 0x5A, 0x02, 0x99},
        {0x60, 0x01, 0x0A, 0x08, 0xC8, 0x05, 0x10, 0x84},
        {0xFC, 0x06},
        {0xA2, 0x11, 0x22}};
    for (std::vector<uint8_t> t : transfers) {
        t.push_back(PecCrc8(t.data(), int(t.size())));
        mctpFuzzWord(w, I3CWord::kStart);
        for (size_t i = 0; i < t.size(); ++i)
            mctpFuzzWord(w, I3CWord::Group(t[i], i > 0 && (__builtin_popcount(t[i]) & 1) == 0));
        mctpFuzzWord(w, I3CWord::kStop);
    }
    mctpFuzzWord(w, I3CWord::kStart);
    return w;
}

void mctpFuzzDetails(PAProtocolSession &s, jXListRAM<PAReportRecord> &list, int table)
{
    QStandardItemModel model(int(list.GetCount()) + 1, 16);
    QString out;
    for (uint64_t i = 0; i < list.GetCount(); ++i) {
        s.RecordPasses(list.GetAt(i), table);
        out.clear();
        s.GetCellText(&list, 0, QByteArray(), model.index(int(i), 15), out);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::QuietQt();
    RegisterMctpModule();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    const int reader = (data[0] >> 1) & 3;
    PAProtocolSession session;
    if (session.Create((data[0] & 16) ? P::kIdI3c : P::kIdSmbus) != 2)
        std::abort();
    PASetSettingsFolderBase(QString::fromStdString(fuzz::ScratchFolder()));
    QMutex lock;
    fuzz::ReusedRecordList &list0 = fuzz::RecordList(0);
    fuzz::ReusedRecordList &list1 = fuzz::RecordList(1);
    session.GetFwData()->SetRecordLists(&lock, &lock, &list0, &list1);
    const uint8_t *body = data + 1;
    const size_t n = size - 1;
    const std::vector<uint32_t> bus = mctpFuzzBus();
    const auto *busBytes = reinterpret_cast<const uint8_t *>(bus.data());
    if (reader == 0 || reader == 1) {
        std::vector<uint8_t> stored = fuzz::StoredBlock(body, n, (data[0] & 32) != 0);
        if (reader == 0) {
            session.SetParamBlock(stored.data());
            for (uint32_t mode : {0x12349876u, 0x12349878u}) {
                uint8_t *block = reinterpret_cast<uint8_t *>(&mode);
                session.GetFwConfig(&block);
                if (block != reinterpret_cast<uint8_t *>(&mode))
                    delete[] block;
            }
            uint8_t hw[P::kHwConfigSize];
            char tag[4];
            session.GetHwConfig(hw, sizeof hw, tag, 0);
            fuzz::DecodeInTwoBlocks(session, busBytes, bus.size() * 4, 64);
            mctpFuzzDetails(session, list0, 0);
            mctpFuzzDetails(session, list1, 1);
        } else {
            fuzz::DecodeInTwoBlocks(session, busBytes, bus.size() * 4, 64);
            const int table = data[0] & 8 ? 1 : 0;
            session.SetFilterBlock(stored.data(), table);
            mctpFuzzDetails(session, table ? list1 : list0, table);
        }
        return 0;
    }
    if (reader == 2) {
        std::vector<uint8_t> words(body + 1, body + n);
        fuzz::DecodeInTwoBlocks(session, words.data(), words.size(), size_t(body[0]) * 4);
        mctpFuzzDetails(session, list0, 0);
        mctpFuzzDetails(session, list1, 1);
        return 0;
    }
    auto *r = static_cast<cPAMCTP_FWData *>(session.GetFwData());
    const QByteArray bytes(reinterpret_cast<const char *>(body), int(n));
    PAReportRecord rec;
    if (data[0] & 8) {
        rec.m_cells[3] = bytes;
        for (int i = 4; i < 8; ++i)
            rec.m_cells[i] = uint(n > size_t(i) ? body[i] : 0);
    } else {
        rec.m_cells[14] = bytes;
    }
    QString out;
    BuildMctpRecordDetail(r, rec, int64_t(n), out);
    MctpHandleDetailLink(r, QString::fromLatin1(bytes));
    const std::string folder = fuzz::ScratchFolder();
    QFile f(QString::fromStdString(folder) + QStringLiteral("/mctp_fuzz_side.txt"));
    if (f.open(QIODevice::WriteOnly)) {
        f.write(bytes);
        f.close();
        uint8_t listed[256], mctp[128];
        mctp::ReadAddressMapFile(f.fileName().toStdString(), listed, mctp);
        mctp::OemFieldMap oem;
        oem.Load(f.fileName().toStdString());
    }
    return 0;
}
