// The plug-in's frame bytes against Debian's sigrok-cli uart decoder (8N1, the generator's bit
// rate) on each line of one capture: control, data and vendor messages on Tx and Rx overlapping,
// about 115200 and 1 Mbit/s, both polarities.
#include "plugins/dec_ufcs/UfcsSettings.h"
#include "plugins/dec_ufcs/tests/UfcsLines.h"

#include "testing/RequireOrSkip.h"
#include "testing/decodehost/PluginHostFixture.h"
#include "testing/sigrok/SigrokCli.h"

#include <QFile>
#include <QTemporaryDir>

#include <cmath>

#include <gtest/gtest.h>

using namespace UfcsTest;

namespace {

// Each test writes one generated capture through two decoders. ours() and theirs() return the same
// kind of list, byte and sample position, so the two can be compared entry by entry.
class UfcsSigrokTest : public PluginHostFixture
{
protected:
    UfcsSigrokTest() : PluginHostFixture("dec_ufcs", kRate) {}

    // (byte, sample where its data bits begin) of one line's frame records.
    std::vector<std::pair<uint64_t, int64_t>> ours(const Capture &capture, int line, double baud)
    {
        // The line under test goes to input 0 and the other line to input 1. The 1 - line swap
        // holds only for line numbers 0 and 1.
        host.Cfg().iChannelMap[0] = line;
        host.Cfg().iChannelMap[1] = 1 - line;
        // Samples per bit, scaled from a bit of 104 us at 9600 baud: 8.667 us at 115200 and 0.9984
        // us at 1 Mbit/s, slightly under the exact bit time.
        const double r = double(kRate) * 104 / 1000000.0 * 9600.0 / baud;
        std::vector<std::pair<uint64_t, int64_t>> out;
        // Idle records carry no byte and are dropped. The others are moved back 8.8 bits, from the
        // record's position to where the data bits begin, which is the position sigrok reports.
        for (const Record &rec : Decode(capture))
            if (Ufcs::KindOf(rec.first) != Ufcs::kIdle)
                out.emplace_back(Ufcs::ByteOf(rec.first), int64_t(std::lround(double(rec.second) - 8.8 * r)));
        return out;
    }

    std::vector<std::pair<uint64_t, int64_t>> theirs(const std::vector<uint8_t> &raw, int line, double baud, bool idleHigh)
    {
        const QString path = dir.filePath("ufcs.bin");
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(reinterpret_cast<const char *>(raw.data()), qint64(raw.size()));
        // Closing flushes QFile's buffer, so the external process reads the whole capture. The
        // next call truncates and reuses the same path.
        f.close();
        QString options = QString("uart:rx=%1:baudrate=%2").arg(line).arg(qint64(baud));
        // The sigrok uart decoder expects a line that idles high, so the other polarity has to be
        // inverted for it.
        if (!idleHigh)
            options += ":invert_rx=yes";
        const SigrokResult r = RunSigrokDecoder(SigrokRawInput(path, kRate), options, "uart=rx-data");
        EXPECT_TRUE(r.ok) << r.error.toStdString();
        return SigrokHexValues(r);
    }

    QTemporaryDir dir;
};

TEST_F(UfcsSigrokTest, FrameBytesOfBothLinesAgreeWithSigrok)
{
    JX_REQUIRE_OR_SKIP(SigrokCliAvailable(), "sigrok-cli is not installed");
    struct Case {
        double baud;
        bool idleHigh;
    };
    for (const Case &c : {Case{115200, true}, Case{115200, false}, Case{1000000, true}, Case{1000000, false}}) {
        SCOPED_TRACE(testing::Message() << c.baud << (c.idleHigh ? " idle high" : " idle low"));
        Lines l(c.baud, c.idleHigh);
        const double ms = BitsOf(0.001, c.baud);
        std::vector<uint32_t> capabilities;
        // Sixteen different bytes, 0x10, 0x17 and so on up to 0x79, so that a lost or swapped byte
        // shows up in the comparison.
        for (int i = 0; i < 16; ++i)
            capabilities.push_back(uint32_t(0x10 + 7 * i));
        AddFrame(l.tx, Control(0x06), 20);
        AddFrame(l.rx, DataMessage(0x01, capabilities), 25); // overlaps the Tx frame
        AddFrame(l.tx, DataMessage(0x02, {0x10, 0, 0, 0, 0x01, 0xF4, 0x00, 0x64}), ms);
        AddFrame(l.rx, Control(0x01), ms);
        AddFrame(l.tx, Vendor(0x1234, {0x42, 0x43, 0x44}), ms);
        AddFrame(l.rx, DataMessage(0x07, {0x00, 0x00, 0x40, 0x01}), ms);
        AddFrame(l.tx, DataMessage(0x09, {0x00, 0x01, 0x0C, 0x03}), ms);
        const Capture capture = l.Build();
        const std::vector<uint8_t> raw = l.Raw();
        for (int line = 0; line < 2; ++line) {
            SCOPED_TRACE(line);
            const auto mine = ours(capture, line, c.baud);
            const auto reference = theirs(raw, line, c.baud, c.idleHigh);
            // The sizes must match before the loop indexes both lists, and two empty lists would
            // otherwise agree without testing anything.
            ASSERT_EQ(mine.size(), reference.size());
            ASSERT_FALSE(mine.empty());
            for (size_t i = 0; i < mine.size(); ++i) {
                EXPECT_EQ(mine[i].first, reference[i].first) << i;
                // Two samples of slack absorb the rounding and the shortened bit time used in
                // ours().
                EXPECT_NEAR(double(mine[i].second), double(reference[i].second), 2.0) << i;
            }
        }
    }
}

} // namespace
