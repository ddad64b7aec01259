// Two DUZ3 sessions at once: one decodes on a worker thread while the GUI thread asks the detail
// texts of both (register writes, telemetry and readbacks among them, which write the register
// objects); each owns its register model, so releasing one leaves the other's texts whole.
#include "apps/mixscope/protocol/modules/common/testing/CaptureStreamWriter.h"
#include "apps/mixscope/protocol/modules/duz3/DUZ3Module.h"
#include "apps/mixscope/protocol/modules/duz3/cDUZ3Param.h"
#include "apps/mixscope/protocol/modules/duz3/cPASVI3_FWData.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/session/PAProtocolTable.h"
#include "core/data/jXListRAM.h"

#include <QMutex>
#include <QStandardItemModel>

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace duz3sessionstest {

namespace P = DUZ3ParamBlock;
using patest::CaptureStreamWriter;

// Puts a start word before the bytes and an end word after them, so two payload bytes take four
// AddWide calls. The true passed to Make is the one difference from svtFrame, which passes false.
CaptureStreamWriter &svdPacket(CaptureStreamWriter &w, std::vector<uint8_t> bytes)
{
    w.AddWide(1, false, DUZ3Word::Make(true, DUZ3Word::kStart, 0));
    for (uint8_t b : bytes)
        w.AddWide(1, false, DUZ3Word::Make(true, DUZ3Word::kByte, b));
    w.AddWide(1, false, DUZ3Word::Make(true, DUZ3Word::kEnd, 0));
    return w;
}

CaptureStreamWriter &svtFrame(CaptureStreamWriter &w, std::vector<uint8_t> bytes)
{
    w.AddWide(1, false, DUZ3Word::Make(false, DUZ3Word::kStart, 0));
    for (uint8_t b : bytes)
        w.AddWide(1, false, DUZ3Word::Make(false, DUZ3Word::kByte, b));
    w.AddWide(1, false, DUZ3Word::Make(false, DUZ3Word::kEnd, 0));
    return w;
}

TEST(DUZ3TwoSessions, DecodeAndDescribeAtOnceAndReleaseOne)
{
    // Registration comes first because both Create calls ask for the module by this id.
    ASSERT_TRUE(PARegisterProtocolModule(P::kProtocolId, DUZ3ModuleOps()));
    PAProtocolSession a, b;
    QMutex la, lb;
    jXListRAM<PAReportRecord> ra, rb;
    ASSERT_EQ(a.Create(P::kProtocolId), 1);
    ASSERT_EQ(b.Create(P::kProtocolId), 1);
    // Each session gets its own mutex and its own list, both passed twice, so decoding b shares
    // neither with a.
    a.GetFwData()->SetRecordLists(&la, &la, &ra, &ra);
    b.GetFwData()->SetRecordLists(&lb, &lb, &rb, &rb);
    CaptureStreamWriter w;
    for (int k = 0; k < 200; ++k) {
        // The round number goes into the payloads so that the records differ: k = 3 gives C2 03,
        // then 0B, then 10 28 03, then the frame C2 85 03 B8 02 03.
        svdPacket(w, {uint8_t(0xC0 | (k & 1) << 1), uint8_t(k)});
        svdPacket(w, {uint8_t(0x08 | (k & 7))});
        svdPacket(w, {0x10, uint8_t(0x27 + (k & 1)), uint8_t(k)});
        svtFrame(w, {uint8_t(0xC1 + (k & 1)), 0x85, uint8_t(k), 0xB8, 0x02, uint8_t(k)});
    }
    constexpr int kRows = 8;
    // Both decode calls for a come before the worker exists, and the worker uses only b, which is
    // why ra is read below without taking la.
    a.RunProtocolDecode(w.Data(), w.Length(), 3);
    a.RunProtocolDecode(nullptr, 0, 0);
    // The lambda captures by reference, so b and w must outlive the thread, and w must not be
    // appended to from here on.
    std::thread decoder([&] {
        for (int round = 0; round < 5; ++round) {
            b.RunProtocolDecode(w.Data(), w.Length(), 3);
            b.RunProtocolDecode(nullptr, 0, 0);
        }
    });
    QStandardItemModel model(1200, 13);
    std::vector<QString> first(kRows);
    for (int round = 0; round < 20; ++round) {
        for (int row = 0; row < kRows; ++row) {
            QString out;
            a.GetCellText(&ra, 0, QByteArray(), model.index(row, 12), out);
            // The first pass sets the reference texts; the 19 later passes compare against them
            // while b is being decoded.
            if (round == 0)
                first[size_t(row)] = out;
            EXPECT_EQ(out, first[size_t(row)]) << row;
            QString other;
            // The lock spans both the count test and the read, because the worker may not have
            // produced this row yet. It is dropped after each row, so the worker can get on
            // between rows.
            QMutexLocker guard(&lb);
            if (rb.GetCount() > uint64_t(row))
                b.GetCellText(&rb, 0, QByteArray(), model.index(row, 12), other);
        }
    }
    // The join must precede b.Release(), since the worker still uses b until then; destroying a
    // joinable std::thread would also end the program.
    decoder.join();
    for (const QString &text : first)
        EXPECT_FALSE(text.isEmpty());
    // Row 2 is the register write to OCP_THRESH, explained by the register object.
    EXPECT_TRUE(first[2].contains(QStringLiteral("OCP_THRESH(00h)"))) << first[2].toStdString();
    b.Release();
    for (int row = 0; row < kRows; ++row) {
        QString after;
        a.GetCellText(&ra, 0, QByteArray(), model.index(row, 12), after);
        EXPECT_EQ(after, first[size_t(row)]) << row;
    }
    PAUnregisterProtocolModule(P::kProtocolId);
}

} // namespace duz3sessionstest
