// The same transaction lists as capture words for the module and as SCL/SDA samples for
// sigrok-cli's i2c decoder: every frame's address, R/W, data bytes and acknowledgements agree.
#include "apps/mixscope/protocol/modules/i2c/I2CModule.h"
#include "apps/mixscope/protocol/modules/i2c/tests/I2CBusWords.h"
#include "apps/mixscope/protocol/capture/cPAFWData.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/session/PAProtocolTable.h"
#include "core/data/jXListRAM.h"
#include "testing/RequireOrSkip.h"
#include "testing/sigrok/SigrokCli.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QMutex>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <functional>
#include <string>
#include <vector>

using i2ctest::BusWords;

namespace i2csigroktest {

// One frame as both sides can tell it.
struct Frame
{
    uint32_t address = 0;
    bool read = false;
    bool addressNack = false;
    std::vector<std::pair<uint8_t, bool>> data;   // byte, NACK

    bool operator==(const Frame &o) const
    {
        return address == o.address && read == o.read && addressNack == o.addressNack && data == o.data;
    }
};

std::ostream &operator<<(std::ostream &o, const Frame &f)
{
    o << std::hex << f.address << (f.read ? " R" : " W") << (f.addressNack ? "*" : "") << ":";
    for (const auto &d : f.data)
        o << " " << int(d.first) << (d.second ? "*" : "");
    return o << std::dec;
}

std::vector<Frame> moduleFrames(const BusWords &w)
{
    PAProtocolSession session;
    EXPECT_EQ(session.Create(2240), 1);
    QMutex lock;
    jXListRAM<PAReportRecord> list;
    session.GetFwData()->SetRecordLists(&lock, &lock, &list, &list);
    session.RunProtocolDecode(w.Data(), w.Length(), 3);
    session.RunProtocolDecode(nullptr, 0, 0);
    std::vector<Frame> frames;
    for (uint64_t i = 1; i < list.GetCount(); ++i) {
        const PAReportRecord &r = *list.GetAt(i);
        Frame f;
        QString a = r.m_cells[1].toString();
        f.addressNack = a.endsWith(QLatin1Char('*'));
        if (f.addressNack)
            a.chop(1);
        f.address = a.toUInt(nullptr, 16);
        f.read = r.m_cells[2].toInt() == 2;
        const QByteArray cell = r.m_cells[3].toByteArray();
        const int n = cell.size() > 1 ? (cell.size() - 1) / 2 : 0;
        for (int k = 0; k < n; ++k)
            f.data.emplace_back(uint8_t(cell.at(1 + k)), cell.at(1 + n + k) != 0);
        frames.push_back(f);
    }
    return frames;
}

std::vector<Frame> sigrokFrames(const SigrokResult &result)
{
    static const QRegularExpression address(QStringLiteral("^Address (read|write): ([0-9A-F]+)$"));
    static const QRegularExpression data(QStringLiteral("^Data (read|write): ([0-9A-F]+)$"));
    std::vector<Frame> frames;
    bool *lastAck = nullptr;
    for (const SigrokAnnotation &a : result.annotations) {
        QRegularExpressionMatch m;
        if ((m = address.match(a.text)).hasMatch()) {
            frames.emplace_back();
            frames.back().address = m.captured(2).toUInt(nullptr, 16);
            frames.back().read = m.captured(1) == QLatin1String("read");
            lastAck = &frames.back().addressNack;
        } else if ((m = data.match(a.text)).hasMatch() && !frames.empty()) {
            frames.back().data.emplace_back(uint8_t(m.captured(2).toUInt(nullptr, 16)), false);
            lastAck = &frames.back().data.back().second;
        } else if ((a.text == QLatin1String("NACK") || a.text == QLatin1String("ACK")) && lastAck) {
            *lastAck = a.text == QLatin1String("NACK");
            lastAck = nullptr;
        }
    }
    return frames;
}

struct SigrokCase
{
    const char *name;
    std::function<void(BusWords &)> bus;
};

const SigrokCase kCases[] = {
    {"WritesAndReads", [](BusWords &w) { w.Frame({0xA0, 0x01, 0x02}).Frame({0xA1, 0xFF}).Frame({0x3C, 0x00, 0x7E, 0x80}); }},
    {"Nacks", [](BusWords &w) { w.Start().Byte(0xA0, true).Stop().Start().Bytes({0x52, 0x11}).Byte(0x22, true).Stop(); }},
    {"RegisterReadWithRepeatedStart",
     [](BusWords &w) { w.Start().Bytes({0xD0, 0x75}).Restart().Byte(0xD1).Byte(0x68).Byte(0x01, true).Stop(); }},
    {"TwoStartsWithoutStop", [](BusWords &w) { w.Start().Bytes({0x40, 0x10}).Start().Bytes({0x41, 0x20}).Stop(); }},
    {"ReservedAddresses", [](BusWords &w) { w.Frame({0x00, 0x06}).Frame({0x09}).Frame({0xF9, 0x12}); }},
    {"ManyBytes",
     [](BusWords &w) {
         w.Start().Byte(0x90);
         for (int i = 0; i < 300; ++i)
             w.Byte(uint8_t(i * 7));
         w.Stop();
     }},
};

class I2CAgainstSigrok : public ::testing::TestWithParam<SigrokCase>
{
protected:
    void SetUp() override { ASSERT_TRUE(RegisterI2CModule()); }
    void TearDown() override { PAUnregisterProtocolModule(2240); }
};

TEST_P(I2CAgainstSigrok, FramesAgree)
{
    JX_REQUIRE_OR_SKIP(SigrokCliAvailable(), "sigrok-cli is not installed");
    BusWords w;
    GetParam().bus(w);
    const std::vector<uint8_t> trace = w.LogicTrace();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("i2c.raw"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(reinterpret_cast<const char *>(trace.data()), qint64(trace.size())), qint64(trace.size()));
    }
    const SigrokResult result =
        RunSigrokDecoder(SigrokRawInput(path, 1000000), QStringLiteral("i2c:scl=0:sda=1"),
                         QStringLiteral("i2c=ack:nack:address-read:address-write:data-read:data-write"));
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    const std::vector<Frame> theirs = sigrokFrames(result);
    ASSERT_FALSE(theirs.empty());
    EXPECT_EQ(moduleFrames(w), theirs);
}

INSTANTIATE_TEST_SUITE_P(Cases, I2CAgainstSigrok, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<SigrokCase> &i) { return std::string(i.param.name); });

} // namespace i2csigroktest
