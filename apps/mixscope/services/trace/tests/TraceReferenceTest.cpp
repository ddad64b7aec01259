// The converter against an independent reader (trace_reference.py) on generated streams of every
// layout: A narrow and wide, B, 1/2/4/8 samples per word, strobe, record iteration, blocks, and
// merges of 2 to 8 stacked devices.
#include "apps/mixscope/services/trace/KX7QTrWaveConverter.h"
#include "apps/mixscope/services/trace/tests/FakeCapture.h"

#include "testing/python/RunPython.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <random>
#include <sstream>

namespace {

constexpr uint64_t kRate = 250000000;

// Both sides of each comparison are plain text, so what this prints has to match the script's
// output character for character. A merged sample is written byte by byte in memory order with two
// digits each, so bytes 0a f0 give "0af0" and leading zeros show the sample width; an unmerged one
// is a single 32-bit number without leading zeros.
std::string dumpPoints(CaptureLists &lists, bool merged)
{
    // The list is prepared once, before its count and entries are read.
    lists.PrepareForRead();
    std::ostringstream out;
    for (uint64_t i = 0; i < lists.EntryCount(); ++i) {
        out << lists.TimeStamp(i) << ' ';
        const uint8_t *s = lists.Sample(i);
        if (merged) {
            static const char hex[] = "0123456789abcdef";
            for (int b = 0; b < lists.m_u16SampleBytes; ++b)
                out << hex[s[b] >> 4] << hex[s[b] & 15];
        } else {
            uint32_t v;
            // Copying the four bytes avoids reading a uint32_t through a byte pointer that may not
            // be aligned.
            std::memcpy(&v, s, 4);
            // The hex setting sticks to the stream; without std::dec the time stamp of the next
            // line would come out in hex too.
            out << std::hex << v << std::dec;
        }
        out << '\n';
    }
    return out.str();
}

std::string trigger(const KX7QTrWaveConverter &conv)
{
    // The return value, not t, tells whether there is a trigger, so a trigger at time 0 stays
    // distinct from none.
    uint64_t t = 0;
    return conv.triggerTime(t) ? "trigger " + std::to_string(t) + "\n" : std::string("trigger none\n");
}

// Words of one layout: data words with random values held for a few words, gaps, marks, strobes,
// event words and now and then an end mark.
std::vector<uint8_t> stream(std::mt19937 &rng, bool wide, size_t words)
{
    std::vector<uint8_t> out;
    std::uniform_int_distribution<uint32_t> any;
    uint32_t value = any(rng);
    for (size_t i = 0; i < words; ++i) {
        // One draw steers the whole word through its remainders. With r = 26 the value is held (26
        // % 3 = 2) and bits 30 and 29 are both set (26 % 13 = 0, 26 % 4 = 2), so the head is the
        // low 29 bits of value with 0x60000000 added.
        const uint32_t r = any(rng);
        uint32_t head;
        // About one word in 11 has bit 31 set. The shift binds tighter than the |, so it moves
        // only the 29-bit payload, leaving 17 bits in two cases out of three. Bit 30 needs r
        // divisible by both 11 and 97, which is about one word in 1067, or some three in a stream
        // of 3000.
        if (r % 11 == 0)
            head = 0x80000000u | (any(rng) & 0x1FFFFFFFu) >> (r % 3 ? 12 : 0) | (r % 97 == 0 ? 0x40000000u : 0);
        else {
            // A new value comes with about a third of these words; the others repeat the last one,
            // which gives the runs of equal samples.
            if (r % 3 == 0)
                value = any(rng);
            // The mask keeps bits 29 to 31 free of the random value, so just the two tests below
            // can set bits 29 and 30, and bit 31 stays clear.
            head = value & 0x1FFFFFFFu;
            if (r % 13 == 0)
                head |= 0x40000000u;
            if (r % 4 != 0)
                head |= 0x20000000u;
        }
        putWord(out, head);
        // The second word follows event words as well, so a wide stream keeps its pairs. The
        // product wraps modulo 2^32, which is well defined for unsigned numbers.
        if (wide)
            putWord(out, r % 5 ? value * 2654435761u : value);
    }
    return out;
}

// Shared ground of the tests: a folder for the input files, a seeded generator, and the call that
// runs the script on the same input the converter got.
class TraceReference : public ::testing::Test
{
protected:
    std::string python(const QStringList &args)
    {
        // A failed run is recorded without ending the test, since a fatal gtest assertion can't be
        // used in a function that returns a value; what the script did print is still returned and
        // compared.
        const jxtest::PythonRun run =
            jxtest::RunPythonScript(QStringLiteral("apps/mixscope/services/trace/tests/trace_reference.py"), args);
        EXPECT_TRUE(run.ok()) << run;
        return run.out.toStdString();
    }

    QString write(const std::string &name, const std::vector<uint8_t> &bytes)
    {
        const QString path = dir.filePath(QString::fromStdString(name));
        // The file is closed when f goes out of scope, so its buffered bytes are on disk before
        // the script opens the returned path. Opening for writing alone also empties a file left
        // there under the same name.
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(reinterpret_cast<const char *>(bytes.data()), qint64(bytes.size()));
        return path;
    }

    QTemporaryDir dir;
    // gtest builds a new fixture for each test, so each one starts from this seed and gets the
    // same streams whatever ran before it. An additional draw changes all the data that follows it
    // in that test.
    std::mt19937 rng{20240517};
};

} // namespace

TEST_F(TraceReference, WholeConversionsOfEveryLayout)
{
    struct Layout
    {
        int k, c, t;
        bool wide, strobe;
    };
    // The loops give 2 * 4 * 2 = 16 layouts and the single entries below add 6, so 22 streams are
    // converted.
    std::vector<Layout> layouts;
    for (bool wide : {false, true})
        for (int k : {1, 2, 4, 8}) {
            layouts.push_back({k, 0, -1, wide, false});
            layouts.push_back({k, 0, 5, wide, false});   // layout B, 5-bit time field
        }
    layouts.push_back({1, 0, -1, false, true});
    layouts.push_back({2, 0, -1, false, true});
    layouts.push_back({1, 0, -1, true, true});
    layouts.push_back({1, 8, -1, false, false});
    layouts.push_back({1, 0, 0, false, false});
    layouts.push_back({4, 0, 12, true, false});
    int i = 0;
    for (const Layout &l : layouts) {
        FakeCapture capture;
        capture.data = stream(rng, l.wide, 3000);
        // The portion grows with the layout: 1000, 1007, 1014 and so on. It is a multiple of 4
        // only when i is, so portions also end inside a 32-bit word. i is still the old value here
        // and moves on in the next statement.
        capture.portion = 1000 + 7 * i;
        const QString path = write("convert" + std::to_string(i++) + ".bin", capture.data);
        KX7QTrWaveConverter conv;
        CaptureLists lists;
        std::vector<uint8_t> buffer(4096);
        conv.setup(l.k, l.c, &lists, kRate, l.t, l.wide);
        ASSERT_TRUE(conv.convert(buffer.data(), buffer.size(), capture, lists, l.strobe));
        const std::string got = dumpPoints(lists, false) + trigger(conv);
        // The arguments are positional, so their order is part of the agreement with the script,
        // as is the trigger line after the points.
        EXPECT_EQ(got, python({"convert", path, QString::number(l.k), QString::number(l.c), QString::number(kRate),
                               QString::number(l.t), l.wide ? "1" : "0", l.strobe ? "1" : "0"}))
            << "k " << l.k << " c " << l.c << " t " << l.t << " wide " << l.wide << " strobe " << l.strobe;
    }
}

TEST_F(TraceReference, RecordIterationAndBlocks)
{
    struct Layout
    {
        int c, t;
        bool wide;
    };
    int i = 0;
    for (const Layout &l : {Layout{0, -1, false}, Layout{4, -1, false}, Layout{0, -1, true}, Layout{3, -1, true},
                            Layout{0, 6, false}, Layout{26, -1, false}}) {
        const std::vector<uint8_t> words = stream(rng, l.wide, 2000);
        const QString path = write("iterate" + std::to_string(i++) + ".bin", words);
        KX7QTrWaveConverter conv;
        CaptureLists lists;
        conv.setup(1, l.c, &lists, kRate, l.t, l.wide);
        conv.setInput(words.data(), words.size());
        std::ostringstream records;
        uint32_t inc;
        uint64_t data;
        // Records are drained until nextRecord returns false, and their text comes before the
        // points in the comparison.
        while (conv.nextRecord(inc, data))
            records << "record " << inc << ' ' << data << '\n';
        // Finishing comes after the last record and before dumpPoints reads the lists.
        conv.finish(lists);
        EXPECT_EQ(records.str() + dumpPoints(lists, false),
                  python({"iterate", path, "1", QString::number(l.c), QString::number(kRate), QString::number(l.t),
                          l.wide ? "1" : "0"}))
            << "c " << l.c << " t " << l.t << " wide " << l.wide;
    }
    // The block form is run on narrow streams only, and no trigger line is compared.
    for (int c : {0, 5}) {
        const std::vector<uint8_t> words = stream(rng, false, 2000);
        const QString path = write("block" + std::to_string(c) + ".bin", words);
        KX7QTrWaveConverter conv;
        CaptureLists lists;
        conv.setup(1, c, &lists, kRate, -1, false);
        ASSERT_TRUE(conv.convertBlock(words.data(), words.size(), lists));
        EXPECT_EQ(dumpPoints(lists, false), python({"block", path, QString::number(c), QString::number(kRate)})) << c;
    }
}

TEST_F(TraceReference, MergesOfTwoToEightDevices)
{
    std::uniform_int_distribution<uint32_t> any;
    for (int n = 2; n <= 8; ++n) {
        for (int variant = 0; variant < 3; ++variant) {
            FakeCapture capture;
            capture.devices.resize(size_t(n));
            std::ostringstream file;
            for (int d = 0; d < n; ++d) {
                StackDevice &dev = capture.devices[size_t(d)];
                // Variant 0: far-apart references; 1: close ones (negative offsets); 2: one unsynchronised.
                dev.reference = variant == 1 ? 1000 + any(rng) % 5 : 1000 + any(rng) % 300;
                // In variant 2 just the last device is unsynchronised: with n = 3, devices 0 and 1
                // are synchronised and device 2 is not.
                dev.synchronised = !(variant == 2 && d == n - 1);
                uint64_t t = any(rng) % 50;
                const int count = 50 + int(any(rng) % 200);
                for (int r = 0; r < count; ++r) {
                    // Values inside braces are evaluated left to right, so the draws keep a fixed
                    // order. One value in seven uses all 32 bits, the others only the low 16.
                    dev.records.push_back({t, any(rng) % 7 == 0 ? any(rng) : (any(rng) & 0xFFFF)});
                    // The step is 1 to 40, so times rise strictly within a device, while two
                    // devices may still share a time.
                    t += 1 + any(rng) % 40;
                }
                // The text gives each device a header line, then one line per record, all in
                // decimal.
                file << "device " << dev.reference << ' ' << (dev.synchronised ? 1 : 0) << '\n';
                for (const StackRecord &r : dev.records)
                    file << r.time << ' ' << r.value << '\n';
            }
            const std::string text = file.str();
            // The same name is used in each round; write replaces the content, and the script has
            // finished with it by then.
            const QString path = write("merge.txt", std::vector<uint8_t>(text.begin(), text.end()));
            KX7QTrWaveConverter conv;
            CaptureLists lists;
            std::vector<uint8_t> buffer(1 << 16);
            conv.setup(1, 0, &lists, kRate, -1, false);
            ASSERT_TRUE(conv.mergeDevices(n, buffer.data(), buffer.size(), capture, lists));
            EXPECT_EQ(dumpPoints(lists, true) + trigger(conv), python({"merge", path, QString::number(kRate)}))
                << n << " devices, variant " << variant;
        }
    }
}
