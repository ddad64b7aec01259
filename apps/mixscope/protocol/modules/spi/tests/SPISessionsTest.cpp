// Two SPI sessions decoding in two threads at once (as two protocol-analyser windows do): each
// keeps its own frames, equal to what a lone decode of its capture gives. Run under
// ThreadSanitizer too.
#include "apps/mixscope/protocol/capture/cPAFWData.h"
#include "apps/mixscope/protocol/modules/spi/SPIModule.h"
#include "apps/mixscope/protocol/modules/spi/cSPIParam.h"
#include "apps/mixscope/protocol/modules/spi/tests/SPIBusWords.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/session/PAProtocolTable.h"
#include "core/data/jXListRAM.h"

#include <QMutex>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

namespace B = PAParamBlock;
namespace P = SPIParamBlock;
using patest::CaptureStreamWriter;
using spitest::SPIStream;

namespace spisessionstest {

// Byte 0 of the cell is not data, so the text starts at byte 1. The uint8_t cast stops a byte such
// as 0xA5 from being sign-extended and printed as FFFFFFA5.
std::string hexOf(const QVariant &cell)
{
    const QByteArray b = cell.toByteArray();
    std::string s;
    char t[4];
    for (int i = 1; i < b.size(); ++i) {
        std::snprintf(t, sizeof t, "%02X", unsigned(uint8_t(b[i])));
        s += t;
    }
    return s;
}

// ---- Two sessions at once -------------------------------------------------------------------

std::vector<std::string> decodeAlone(const CaptureStreamWriter &w, int lsb, QMutex *lock, jXListRAM<PAReportRecord> *list)
{
    // The session is local to the call, while the lock and the list belong to the caller. The
    // module must already be registered.
    PAProtocolSession s;
    EXPECT_EQ(s.Create(P::kProtocolId), 1);
    B::Put<int32_t>(s.GetParamData(), P::kBitOrder, lsb);
    s.GetFwData()->SetRecordLists(lock, lock, list, list);
    // In blocks, so that the two decodes interleave.
    const int64_t step = 4 * 64;
    // The first block is passed with 3 and later ones with 1; the last block may be shorter than a
    // step.
    for (int64_t at = 0; at < w.Length(); at += step)
        s.RunProtocolDecode(w.Data() + at, std::min(step, w.Length() - at), at == 0 ? 3 : 1);
    // The closing call with no data comes after the last block and before the list is read.
    s.RunProtocolDecode(nullptr, 0, 0);
    std::vector<std::string> out;
    for (uint64_t i = 0; i < list->GetCount(); ++i)
        out.push_back(hexOf(list->GetAt(i)->m_cells[1]));
    return out;
}

TEST(SPISessions, TwoSessionsDecodingAtOnceKeepTheirFrames)
{
    // Registered once, before any thread starts, since both threads create their sessions from the
    // shared table.
    ASSERT_TRUE(RegisterSPIModule());
    SPIStream a, b;
    a.Fill(400, 3);
    // The second stream differs in bit order and seed, so frames that strayed between the sessions
    // would change the result.
    b.lsbFirst = true;
    b.Fill(400, 7);
    const CaptureStreamWriter wa = a.Words(), wb = b.Words();
    QMutex la, lb, lc, ld;
    jXListRAM<PAReportRecord> ra, rb, rc, rd;
    // The lone decodes are the reference. Each of the four runs has its own lock and list.
    const std::vector<std::string> aloneA = decodeAlone(wa, 0, &la, &ra);
    const std::vector<std::string> aloneB = decodeAlone(wb, 1, &lb, &rb);
    std::vector<std::string> togetherA, togetherB;
    std::thread ta([&] { togetherA = decodeAlone(wa, 0, &lc, &rc); });
    std::thread tb([&] { togetherB = decodeAlone(wb, 1, &ld, &rd); });
    // Both threads must have finished before their results are read.
    ta.join();
    tb.join();
    EXPECT_EQ(togetherA, aloneA);
    EXPECT_EQ(togetherB, aloneB);
    // Rules out a match between results that are merely empty.
    EXPECT_GT(aloneA.size(), 400u);
    PAUnregisterProtocolModule(P::kProtocolId);
}

} // namespace spisessionstest
