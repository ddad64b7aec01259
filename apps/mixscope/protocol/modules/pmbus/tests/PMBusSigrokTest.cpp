// The same PMBus transaction lists as capture words for the module and as SCL/SDA samples for
// sigrok-cli's i2c decoder: every frame's address, R/W, bytes and acknowledgements agree, the
// command, extended command, data and PEC cells read back into the bytes of the frame.
#include "apps/mixscope/protocol/capture/cPAFWData.h"
#include "apps/mixscope/protocol/modules/i2c/tests/I2CBusWords.h"
#include "apps/mixscope/protocol/modules/pmbus/PMBusModule.h"
#include "apps/mixscope/protocol/modules/pmbus/cPMBusParam.h"
#include "apps/mixscope/protocol/modules/smbus/tests/SMBusFamilySigrok.h"
#include "apps/mixscope/protocol/records/PACellText.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/session/PAProtocolTable.h"
#include "core/data/jXListRAM.h"
#include "testing/RequireOrSkip.h"
#include "testing/sigrok/SigrokCli.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QMutex>
#include <QTemporaryDir>

#include <functional>
#include <string>
#include <vector>

using i2ctest::BusWords;
namespace P = PMBusParamBlock;

namespace pmbussigroktest {

using smbusfamilytest::Frame;
using smbusfamilytest::pec;
using smbusfamilytest::SigrokCase;
using smbusfamilytest::sigrokFrames;

std::vector<Frame> moduleFrames(const BusWords &w, bool pec)
{
    PAProtocolSession session;
    EXPECT_EQ(session.Create(P::kProtocolId), 1);
    PAParamBlock::Put<int32_t>(session.GetParamData(), P::kPecOn, pec ? 1 : 0);
    QMutex lock;
    jXListRAM<PAReportRecord> list;
    session.GetFwData()->SetRecordLists(&lock, &lock, &list, &list);
    session.RunProtocolDecode(w.Data(), w.Length(), 3);
    session.RunProtocolDecode(nullptr, 0, 0);
    std::vector<Frame> frames;
    for (uint64_t i = 0; i < list.GetCount(); ++i) {
        const PAReportRecord &r = *list.GetAt(i);
        Frame f;
        const uint32_t a = r.m_cells[1].toUInt();
        f.addressNack = (a >> 24) & 1;
        f.read = r.m_cells[2].toInt() == 2;
        f.address = a & 0xFF;
        const QString command = r.m_cells[4].toString();
        if (!command.isEmpty())
            f.data.emplace_back(uint8_t(command.right(3).left(2).toUInt(nullptr, 16)), false);
        if (r.m_cells[3].isValid())
            f.data.emplace_back(uint8_t(r.m_cells[3].toInt()), false);
        const PACellBytes cell = PASplitCellBytes(r.m_cells[5].toByteArray());
        if (cell.valid)
            for (int k = 0; k < cell.data.size(); ++k)
                f.data.emplace_back(uint8_t(cell.data.at(k)), k < cell.marks.size() && cell.marks.at(k) != 0);
        QString pecCell = r.m_cells[7].toString();
        if (!pecCell.isEmpty()) {
            const bool nack = pecCell.endsWith(QLatin1Char('*'));
            if (nack)
                pecCell.chop(1);
            f.data.emplace_back(uint8_t(pecCell.toUInt(nullptr, 16)), nack);
        }
        frames.push_back(f);
    }
    return frames;
}

const SigrokCase kCases[] = {
    {"WriteByteAndWord", false,
     [](BusWords &w) { w.Frame({0xB4, 0x01, 0x80}).Frame({0xB4, 0x21, 0x00, 0x0A}).Frame({0x20, 0x03}); }},
    {"ReadWordWithPec", true,
     [](BusWords &w) {
         w.Start().Bytes({0xB4, 0x79}).Restart().Bytes({0xB5, 0x42, 0x80}).Byte(pec({0xB4, 0x79, 0xB5, 0x42, 0x80}), true)
             .Stop();
     }},
    {"BlockReadAndBadPec", true,
     [](BusWords &w) {
         w.Start().Bytes({0xB4, 0x9A}).Restart().Bytes({0xB5, 0x03, 'A', 'B', 'C', 0x00}).Stop();
         w.Start().Bytes({0xB4, 0x21, 0x00, 0x0A, uint8_t(pec({0xB4, 0x21, 0x00, 0x0A}) ^ 0x55)}).Stop();
     }},
    {"QuickCommandAndNacks", false,
     [](BusWords &w) { w.Start().Byte(0xB4).Stop().Start().Byte(0x30, true).Stop().Start().Bytes({0xB4, 0x10}).Byte(0x80, true).Stop(); }},
    {"ExtendedCommand", true,
     [](BusWords &w) { w.Start().Bytes({0xB4, 0xFE, 0x05, 0x11, pec({0xB4, 0xFE, 0x05, 0x11})}).Stop(); }},
};

class PMBusAgainstSigrok : public ::testing::TestWithParam<SigrokCase>
{
protected:
    void SetUp() override { ASSERT_TRUE(RegisterPMBusModule()); }
    void TearDown() override { PAUnregisterProtocolModule(P::kProtocolId); }
};

TEST_P(PMBusAgainstSigrok, FramesAgree)
{
    JX_REQUIRE_OR_SKIP(SigrokCliAvailable(), "sigrok-cli is not installed");
    BusWords w;
    GetParam().bus(w);
    w.Start();   // the last frame closes at the next START
    smbusfamilytest::ExpectSigrokFramesAgree(w, "pmbus.raw", [&] { return moduleFrames(w, GetParam().pec); });
}

INSTANTIATE_TEST_SUITE_P(Cases, PMBusAgainstSigrok, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<SigrokCase> &i) { return std::string(i.param.name); });

} // namespace pmbussigroktest
