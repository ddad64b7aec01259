// Every view reads, sample for sample, the device buffers a Python packer made from the
// sample-format tables.
#include "common/scope/wave/LogicWaves.h"
#include "common/scope/wave/RollWaves.h"
#include "common/scope/wave/WaveBase.h"
#include "common/scope/wave/tests/WaveFixture.h"
#include "testing/python/RunPython.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <memory>

namespace {

// Builds a WAVE_DATA from each case of a Python packer and compares what the views read with the
// values that were packed. The packer runs once for the suite and its JSON cases are shared by
// both tests: the first covers the analog channels, the second the logic channels and the bus made
// of them. recordOf turns a case into a record, and ints() unpacks the number lists.
QList<int> ints(const QJsonValue &v)
{
    QList<int> out;
    for (const QJsonValue &e : v.toArray())
        out.append(e.toInt());
    return out;
}

WAVE_DATA recordOf(const QJsonObject &c)
{
    WAVE_DATA w;
    w.flags = uint32_t(c["flags"].toInt());
    w.channelsPerDevice = c["channelsPerDevice"].toInt();
    // Rates can exceed the range of int, for which QJsonValue::toInt would give 0; a double holds
    // whole numbers exactly up to 2^53.
    w.analogSampleRate = int64_t(c["analogRate"].toDouble());
    w.digitalSampleRate = int64_t(c["digitalRate"].toDouble());
    w.digitalBase = c["digitalBase"].toInt();
    w.recordLength = c["recordLength"].toInt();
    for (int code : ints(c["analogCodes"]))
        w.analogCodes.append(code);
    for (int code : ints(c["digitalCodes"]))
        w.digitalCodes.append(code);
    // Each buffer is a hex string; its size is added along with it, so both lists keep the same
    // order of devices.
    for (const QJsonValue &b : c["buffers"].toArray())
        AddDeviceBuffer(w, QByteArray::fromHex(b.toString().toLatin1()));
    return w;
}

class PackedBuffers : public ::testing::Test
{
protected:
    // Must run before the tests, which use the shared array without a check of their own.
    static void SetUpTestSuite()
    {
        const jxtest::PythonRun run = jxtest::RunPythonScript("common/scope/wave/tests/wave_packer.py");
        ASSERT_TRUE(run.ok()) << run;
        cases = new QJsonArray(QJsonDocument::fromJson(run.out).array());
    }
    static void TearDownTestSuite() { delete cases; }
    static QJsonArray *cases;
};
QJsonArray *PackedBuffers::cases = nullptr;

TEST_F(PackedBuffers, AnalogViewsReadEveryChannelOfEveryCode)
{
    // Guards against a script that prints few cases or none, with which the loop would pass
    // without comparing much.
    ASSERT_GT(cases->size(), 90);
    for (const QJsonValue &v : *cases) {
        const QJsonObject c = v.toObject();
        SCOPED_TRACE(c["name"].toString().toStdString());
        const WAVE_DATA w = recordOf(c);
        const QJsonArray expected = c["expected"].toArray();
        // The outer list goes by channel, the inner one by sample.
        for (int ch = 0; ch < expected.size(); ++ch) {
            const QList<int> values = ints(expected[ch]);
            // Roll codes outside the factory's list are reached through the roll view itself.
            std::unique_ptr<WaveBase> view(c["kind"] == "roll" ? new ZD5TWaveRoll(&w, ch) : w.CreateWave(ch));
            ASSERT_TRUE(view);
            ASSERT_EQ(view->GetLength(), values.size()) << "channel " << ch;
            for (int i = 0; i < values.size(); ++i)
                ASSERT_EQ(view->GetSample(i), values[i]) << "channel " << ch << " sample " << i;
            // The inverted sample is the 8-bit complement: 16 gives 239.
            EXPECT_EQ(view->GetInvSample(1), 255 - values[1]);
        }
    }
}

TEST_F(PackedBuffers, LogicViewsReadEveryDigitalChannelAndBus)
{
    int checked = 0;
    for (const QJsonValue &v : *cases) {
        const QJsonObject c = v.toObject();
        const QJsonArray digital = c["digital"].toArray();
        // Here the outer list goes by sample and the inner one by channel, the other way round
        // from the analog values. Cases without logic data are skipped, and the count at the end
        // makes sure enough remain.
        if (digital.isEmpty() || digital[0].toArray().isEmpty())
            continue;
        SCOPED_TRACE(c["name"].toString().toStdString());
        const WAVE_DATA w = recordOf(c);
        const bool roll = c["kind"] == "roll";
        const int channels = digital[0].toArray().size();
        for (int n = 0; n < channels; ++n) {
            std::unique_ptr<LaWaveBase> view(w.CreateLaChWave(n));
            ASSERT_TRUE(view);
            ASSERT_EQ(view->GetLength(), digital.size()) << "channel " << n;
            for (int i = 0; i < digital.size(); ++i)
                ASSERT_EQ(view->GetBit(i), digital[i].toArray()[n].toInt() != 0) << "channel " << n << " sample " << i;
        }
        // The bus lists its channels highest first: normal views keep bit n for channel n (of
        // the channels a sub-sample's field can carry), roll views number them by list place.
        QList<int> list;
        for (int n = channels - 1; n >= 0; --n)
            list.append(n);
        // With 2 sub-samples a normal view has 32 / 2 = 16 bits for each, so channels from 16 on
        // stay 0 in the bus value.
        const int limit = roll ? 16 : 32 / c["subSamples"].toInt();
        std::unique_ptr<LaBusWaveBase> bus(w.CreateLaBusWave(list));
        ASSERT_TRUE(bus);
        ASSERT_EQ(bus->GetLength(), digital.size());
        for (int i = 0; i < digital.size(); ++i) {
            int64_t want = 0;
            for (int j = 0; j < list.size(); ++j) {
                const bool high = digital[i].toArray()[list[j]].toInt() != 0;
                // With three channels the list is {2, 1, 0}. If channel 2 alone is high, a normal
                // view gives bit 2, value 4, and a roll view gives bit 0, value 1, as the channel
                // is first in the list.
                if (high && list[j] < limit)
                    want |= int64_t(1) << (roll ? j : list[j]);
            }
            ASSERT_EQ(bus->GetValue(i), want) << "sample " << i;
        }
        ++checked;
    }
    EXPECT_GT(checked, 40);
}

} // namespace
