// Sensor readings of every preset against Debian's sigrok am230x decoder on the same samples
// (device=am230x for the sensors that send tenths, device=dht11 for DHT11's whole-number bytes):
// the same humidity and temperature values, taken from our labels, and the same checksum
// verdicts, also where noise pulses on the idle line come between transactions.
#include "HtSensorBus.h"

#include "testing/RequireOrSkip.h"
#include "testing/decodehost/PluginHostFixture.h"
#include "testing/sigrok/SigrokCli.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cmath>
#include <random>
#include <vector>

using namespace HtSensorBus;

namespace {

// One decoder's results in the order they were decoded. The test fills one for each side and
// compares them position by position, so a reading lost by one decoder would shift all later
// pairs.
struct Values {
    std::vector<double> humidity, temperature;
    std::vector<bool> checksumOk;
};

double numberIn(const QString &text)
{
    static const QRegularExpression number(QStringLiteral("-?[0-9]+(\\.[0-9]+)?"));
    const QRegularExpressionMatch m = number.match(text);
    return m.hasMatch() ? m.captured(0).toDouble() : NAN;
}

} // namespace

class HtSensorSigrokTest : public PluginHostFixture
{
protected:
    HtSensorSigrokTest() : PluginHostFixture("dec_htsensor", 1000000) {}
};

// Each pass builds one train of twelve transactions for a preset and a sample rate, decodes it
// with the plug-in and with sigrok, and compares the two lists of values.
TEST_F(HtSensorSigrokTest, ReadingsAgreeWithAm230x)
{
    JX_REQUIRE_OR_SKIP(SigrokCliAvailable(), "sigrok-cli is not installed");
    QTemporaryDir dir;
    // The fixed seed gives the same readings on every run, so a failure can be repeated.
    std::mt19937 random(1999);
    for (int model = 0; model < 4; ++model)
        for (uint64_t rate : {1000000ull, 10000000ull}) {
            SCOPED_TRACE(testing::Message() << "model " << model << " rate " << rate);
            const bool dht11 = model == 3;
            PulseTrain t(rate, true);
            t.Space(1000000);
            Writer w(t, kPresetTimings[model]);
            std::vector<Reading> sent;
            for (int i = 0; i < 12; ++i) {
                Reading r;
                if (dht11) {
                    // DHT11 readings are whole numbers in the high byte with a zero low byte: 45
                    // becomes 0x2D00. Humidity runs from 20 to 99, temperature from 0 to 49.
                    const uint32_t h = random() % 80 + 20;
                    const uint32_t c = random() % 50;
                    r.humidity = uint16_t(h << 8);
                    r.temperature = uint16_t(c << 8);
                } else {
                    // These presets send tenths: 0 to 999 stands for 0.0 to 99.9 percent.
                    const uint32_t h = random() % 1000;
                    const uint32_t c = random() % 800;
                    const uint32_t negative = random() % 2;
                    r.humidity = uint16_t(h);
                    // Bit 15 is the sign and the rest is the magnitude, not two's complement: 101
                    // with the sign set is 0x8065, read as -10.1.
                    r.temperature = uint16_t(c | negative << 15);
                }
                // Transactions 4 and 9 get a wrong checksum. Flipping one bit of the right sum
                // can't give the right sum again, so both verdicts occur in every pass.
                if (i % 5 == 4)
                    r.checksum = r.Checksum() ^ 0x10;
                sent.push_back(r);
                w.Transaction(r, 500000);
                // Noise on the idle line now and then: two short low pulses, which neither
                // decoder takes for a start, and after which both read the next transaction.
                if (i % 4 == 1)
                    t.Mark(15000).Space(200000).Mark(8000).Space(300000);
            }

            // Ours, through the labels.
            host.Cfg().dwSettings[0] = 0x00D90B15;
            // The preset number goes in from bit 4 up. The 4 added for DHT11 selects the
            // calculation that reads the high byte as the whole part and the low byte as
            // hundredths.
            host.Cfg().dwSettings[1] = kConfirmed | uint32_t(model) << 4 | (dht11 ? 4u : 0u);
            const int n = Run(t.ToCapture(0, 1000), rate);
            ASSERT_GT(n, 0);
            Values ours;
            for (int i = 0; i < n; ++i) {
                const uint32_t code = host.Cfg().pCodes[i];
                // The top four bits tell the record's kind. Values are read back from the label
                // text, so the scaling and the sign handling of the labels are tested too.
                const uint32_t kind = code >> 28;
                if (kind == 0xC)
                    ours.humidity.push_back(numberIn(host.Label(code).text));
                else if (kind == 0xD)
                    ours.temperature.push_back(numberIn(host.Label(code).text));
                else if (kind == 0xE || kind == 0xF)
                    ours.checksumOk.push_back(kind == 0xE);
            }
            // Checked against what was sent, since two decoders that miss the same transaction
            // would still agree with each other.
            ASSERT_EQ(ours.humidity.size(), sent.size());

            const QString raw = dir.filePath(QString("ht_%1_%2.bin").arg(model).arg(rate));
            {
                // The inner scope closes the file, and so flushes it, before sigrok-cli opens it.
                QFile f(raw);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                f.write(t.ToRaw(0, 1000));
            }
            const SigrokResult r =
                RunSigrokDecoder(SigrokRawInput(raw, rate),
                                 QString("am230x:sda=0:device=%1").arg(dht11 ? "dht11" : "am230x"),
                                 "am230x=humidity:temperature:checksum");
            ASSERT_TRUE(r.ok) << r.error.toStdString();
            Values theirs;
            for (const SigrokAnnotation &a : r.annotations) {
                if (a.text.startsWith("Humidity"))
                    theirs.humidity.push_back(numberIn(a.text));
                else if (a.text.startsWith("Temperature"))
                    theirs.temperature.push_back(numberIn(a.text));
                else if (a.text.startsWith("Checksum"))
                    theirs.checksumOk.push_back(a.text == "Checksum: OK");
            }
            // The loop below indexes sigrok's values by our count, so unequal counts must stop the
            // test here.
            ASSERT_EQ(theirs.humidity.size(), ours.humidity.size()) << r.lines.mid(0, 12).join("\n").toStdString();
            ASSERT_EQ(theirs.temperature.size(), ours.temperature.size());
            for (size_t i = 0; i < ours.humidity.size(); ++i) {
                // Just over half a tenth: rounding differences pass, but values a whole tenth
                // apart fail.
                EXPECT_NEAR(ours.humidity[i], theirs.humidity[i], 0.051) << i;
                EXPECT_NEAR(ours.temperature[i], theirs.temperature[i], 0.051) << i;
            }
            EXPECT_EQ(ours.checksumOk, theirs.checksumOk);
        }
}
