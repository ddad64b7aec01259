// The decoder's fields and CRC verdicts against a small Python model of both frame formats, run
// on the same bits (those of the capture at its falling clock edges): random 1.x and 2.0 frames,
// some with a wrong CRC, at 10 and 100 MS/s.
#include "plugins/dec_avs/tests/AvsHostFixture.h"
#include "testing/python/RunPython.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <random>

using namespace avstest;
using G = AvsBusGenerator;

// Draws random frames, writes the two data bits at each falling clock edge to a text file, runs
// the Python model on that file and compares its code words with the decoder's. Both sides give
// two lines of hex codes, MData first and SData second. IsV20 must be set before ours is called,
// since it picks the version to decode.
class AvsModelTest : public AvsHostFixture
{
protected:
    QStringList ours(const G &g, uint64_t rate)
    {
        QStringList lines;
        for (bool sdata : {false, true}) {
            const int version = IsV20 ? 3 : 2;
            Settings(version, sdata);
            QStringList codes;
            // Records of kind A are dropped, so the comparison covers field and CRC records only.
            for (const Record &r : DecodeWithEnds(g.Build(), rate))
                if (KindOf(r.first) != 0xA)
                    codes << QString::asprintf("%08x", r.first);
            lines << codes.join(' ');
        }
        return lines;
    }
    bool IsV20 = false;
};

TEST_F(AvsModelTest, FieldsAndCrcVerdictsEqualThePythonModel)
{
    // The seed is fixed, but the order in which a call's arguments are drawn is up to the
    // compiler, so frames may differ between builds. That does no harm, because the model reads
    // the bits of the very same capture.
    std::mt19937 random(117);
    for (bool v20 : {false, true}) {
        // Half and rate grow by the same factor of ten, so the bus runs at the same speed in time
        // and only the sampling gets finer.
        for (int64_t half : {int64_t(5), int64_t(50)}) {
            const uint64_t rate = half == 5 ? 10000000 : 100000000;
            G g(half);
            for (int f = 0; f < 40; ++f) {
                // About one frame in five gets a flip of 1 to 7, never 0, so a frame chosen for a
                // wrong CRC really has one.
                const uint32_t flip = random() % 5 == 0 ? 1 + random() % 7 : 0;
                const uint32_t cmd = random() % 4, group = random() % 2, type = random() % 16, sel = random() % 16,
                               data = random() & 0xFFFF, status = random() % 32, ack = random() % 4;
                if (v20) {
                    g.Frames(G::Master48(random() % 16, cmd, group, type, sel, data, random() % 32, random() % 2, flip),
                             G::Slave48(ack, random() % 32, status, random() % 2, random() & 0xFFFF, random() % 32,
                                        random(), random() % 3 == 0 ? 5 : 0));
                } else {
                    const bool read = random() % 2;
                    g.Frames(G::Master32(1, cmd, group, type, sel, data, flip),
                             read ? G::SlaveRead32(ack, status, random() & 0xFFFF, random() % 32, random() % 2)
                                  : G::SlaveOther32(ack, status, random() & 0x1FFFFF, random() % 2));
                }
            }
            QTemporaryDir dir;
            QFile edges(dir.filePath("edges.txt"));
            ASSERT_TRUE(edges.open(QIODevice::WriteOnly));
            const Capture capture = g.Build();
            // Bit 1 of the sample word is MOSI and bit 2 is MISO, so a line such as "1 0" holds
            // one bit of each.
            for (int64_t at : g.Falls()) {
                uint8_t word[16] = {};
                capture.Sample(at, word);
                edges.write(QString("%1 %2\n").arg((word[0] >> 1) & 1).arg((word[0] >> 2) & 1).toLatin1());
            }
            // Closing flushes the buffered lines to disk before the script opens the file.
            edges.close();
            const jxtest::PythonRun model = jxtest::RunPythonScript(
                "plugins/dec_avs/tests/avs_model.py", {v20 ? "2.0" : "1.x", edges.fileName()});
            ASSERT_TRUE(model.ok()) << model;
            const QStringList expected = QString::fromLatin1(model.out).trimmed().split('\n');
            // Both lines are indexed below, so any other number of lines has to end the test here.
            ASSERT_EQ(expected.size(), 2);
            IsV20 = v20;
            const QStringList decoded = ours(g, rate);
            EXPECT_EQ(decoded[0].toStdString(), expected[0].toStdString()) << (v20 ? "2.0" : "1.x") << " MData at " << rate;
            EXPECT_EQ(decoded[1].toStdString(), expected[1].toStdString()) << (v20 ? "2.0" : "1.x") << " SData at " << rate;
        }
    }
}
