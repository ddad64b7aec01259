// The FlexRay plug-in's decode as a host runs it: frames written from the protocol's coding at
// 10, 5 and 2.5 Mbit/s decode to the records a model of the record layout gives, on channels A
// and B; sigrok-cli's flexray decoder on the same captures agrees on every frame's fields, also
// with a TSS the network shortened to one or two bits; the
// decoder's edge cases as a table; a refused data check, a rate of 0 and a channel of 200.
#include "plugins/dec_flexray/tests/FlexRayBus.h"
#include "common/plugin/PluginExports.h"
#include "plugins/framework/samples/WaveformSource.h"
#include "testing/decodehost/PluginHostFixture.h"
#include "testing/python/RunPython.h"
#include "testing/sigrok/SigrokCli.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <iomanip>
#include <sstream>

using namespace FlexRayBus;

namespace {

// Where two record lists part, with a few records of each from there.
std::string firstDifference(const std::vector<Record> &a, const std::vector<Record> &b)
{
    size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i])
        ++i;
    std::ostringstream s;
    s << "first difference at " << i << " of " << a.size() << "/" << b.size() << "\n";
    for (size_t k = i; k < i + 6; ++k) {
        if (k < a.size())
            s << std::hex << "  got " << a[k].first << std::dec << " @" << a[k].second;
        if (k < b.size())
            s << std::hex << "  expected " << b[k].first << std::dec << " @" << b[k].second;
        s << "\n";
    }
    return s.str();
}

std::string dump(const std::vector<Record> &records)
{
    std::ostringstream s;
    for (const Record &r : records)
        s << std::hex << std::setw(8) << r.first << std::dec << " @" << r.second << "\n";
    return s.str();
}

// The records of the frames a writer sent, as the decoder lays them out.
std::vector<Record> model(const Writer &w)
{
    const int64_t T = w.SamplesPerBit();
    std::vector<Record> out;
    auto rec = [&](uint32_t code, int64_t at) { out.emplace_back(code, at); };
    auto val = [&](uint32_t code, uint32_t value, int64_t at) {
        rec(code, at);
        rec(value, at);
    };
    for (const Writer::Sent &s : w.Frames()) {
        const Frame &f = s.frame;
        const std::vector<uint8_t> covered = Covered(f);
        const std::vector<int64_t> &b = s.byteStarts;
        const int words = int(f.payload.size() / 2);
        rec(7, s.tss);
        rec(8, s.tss + f.tssBits * T);
        rec(9, s.tss + (f.tssBits + 1) * T);
        for (int i = 0; i < 5; ++i)
            val(20 + uint32_t(i), (covered[0] >> (7 - i)) & 1, b[0] + i * T);
        val(1, uint32_t(f.id), b[1] - 5 * T);
        rec(9, b[2] - 2 * T);
        val(2, uint32_t(words), b[2]);
        val(3, HeaderCrc(f.sync, f.startup, f.id, words), b[3] - T);
        val(4, uint32_t(f.cycle), b[4] + 2 * T);
        for (size_t j = 0; j < f.payload.size(); ++j) {
            rec(9, b[5 + j] - 2 * T);
            val(5, f.payload[j], b[5 + j]);
        }
        rec(9, b[5 + f.payload.size()] - 2 * T);
        val(6, FrameCrc(covered, f.channelB), b[5 + f.payload.size()]);
        rec(10, s.fes);
        rec(16, s.fes + 2 * T);
    }
    return out;
}

std::vector<uint8_t> payload(size_t n, uint8_t seed)
{
    std::vector<uint8_t> p(n);
    for (uint8_t &b : p)
        b = seed = uint8_t(seed * 73 + 29);
    return p;
}

// BP and BM as an oscilloscope records them, one point per capture sample: idle and data 1 with
// BP at or above BM, data 0 with BM above BP (the pair reads 1 above -30000).
class PairSource : public WaveformSource
{
public:
    PairSource(const Capture &c, double rate) : m_rate(rate)
    {
        uint8_t word[16];
        for (int64_t i = 0; i <= c.End(); ++i) {
            c.Sample(i, word);
            const bool high = (word[0] & 1) != 0;
            m_bp.push_back(high ? 250000.0 : 150000.0);
            m_bm.push_back(high ? 250000.0 : 350000.0);
        }
    }
    int64_t TimeToIndex(double seconds) const override { return int64_t(std::floor(seconds * m_rate + 1e-9)); }
    bool ChannelValid(int32_t channel) const override { return channel == 0 || channel == 1; }
    int64_t PointCount(int32_t) const override { return int64_t(m_bp.size()); }
    double PointInterval() const override { return 1.0 / m_rate; }
    SampleType Type() const override { return SampleType::kDouble; }
    const void *ChannelData(int32_t channel) const override { return channel == 0 ? m_bp.data() : m_bm.data(); }
    double Offset(int32_t) const override { return 0; }
    double Scale(int32_t) const override { return 1; }
    double Position(int32_t) const override { return 0; }

private:
    double m_rate;
    std::vector<double> m_bp, m_bm;
};

} // namespace

class FlexRayDecodeTest : public PluginHostFixture
{
protected:
    FlexRayDecodeTest() : PluginHostFixture("dec_flexray") {}

    // RxD without the enable line at a fixed rate (Mbit/s x 100), on channel A or B.
    void Fixed(uint32_t field, bool channelB)
    {
        host.Cfg().wDecoderFlags = uint16_t(0x1 | 2 << 1 | (channelB ? 0x10 : 0));
        host.Cfg().dwSettings[0] = field << 16;
    }
    std::vector<Record> All(const Writer &w, uint64_t rate)
    {
        const int n = Run(w.ToCapture(), rate);
        std::vector<Record> out;
        for (int i = 0; i < n; ++i)
            out.emplace_back(host.Codes()[size_t(i)], host.Positions()[size_t(i)]);
        return out;
    }
};

// Frames of every payload size class on both channels at the three rates.
TEST_F(FlexRayDecodeTest, FramesGiveTheModelsRecords)
{
    struct Rate {
        uint32_t field;
        int64_t spb;
    } const rates[] = {{1000, 8}, {500, 16}, {250, 32}};
    for (const Rate &r : rates)
        for (bool channelB : {false, true}) {
            SCOPED_TRACE(testing::Message() << r.field << (channelB ? " B" : " A"));
            Writer w(r.spb);
            w.Idle(100);
            int id = 1;
            for (size_t n : {size_t(0), size_t(2), size_t(16), size_t(254)}) {
                Frame f;
                f.id = id;
                id = (id * 7 + 300) & 0x7FF;
                f.payload = payload(n, uint8_t(n));
                f.cycle = int(n % 64);
                f.sync = n == 2;
                f.startup = n == 2;
                f.channelB = channelB;
                w.Send(f).Idle(100);
            }
            Fixed(r.field, channelB);
            const std::vector<Record> got = All(w, uint64_t(r.spb) * r.field * 10000);
            const std::vector<Record> expected = model(w);
            EXPECT_TRUE(got == expected) << firstDifference(got, expected);
        }
}

// sigrok-cli's flexray decoder on the same capture: the same frame IDs, payload lengths, header
// CRCs and their checks, cycle counts, data bytes and frame CRCs, the data bytes within a bit.
TEST_F(FlexRayDecodeTest, SigrokAgrees)
{
    if (!SigrokCliAvailable())
        GTEST_SKIP() << "sigrok-cli is not installed";
    struct Rate {
        uint32_t field;
        int64_t spb;
        const char *bitrate;
        int tssBits;
    } const rates[] = {{1000, 8, "10000000", 5}, {500, 8, "5000000", 5}, {250, 8, "2500000", 5},
                       // The network shortens a TSS: a receiver takes one of a bit or more. At
                       // 10 Mbit/s and 100 MS/s, a TSS of 19 samples is two bits.
                       {1000, 10, "10000000", 1}, {1000, 10, "10000000", 2}, {1000, 10, "10000000", 3}};
    for (const Rate &r : rates)
        for (bool channelB : {false, true}) {
            SCOPED_TRACE(testing::Message() << r.bitrate << (channelB ? " B" : " A") << " TSS of " << r.tssBits);
            Writer w(r.spb);
            w.Idle(100);
            for (int k = 0; k < 3; ++k) {
                Frame f;
                f.id = 5 + 100 * k;
                f.payload = payload(size_t(2 + 4 * k), uint8_t(k));
                f.cycle = 10 + k;
                f.sync = k == 1;
                f.startup = k == 2;
                f.channelB = channelB;
                f.tssBits = r.tssBits;
                w.Send(f).Idle(100);
            }
            if (r.tssBits < 3) {
                // Ours are the frames the writer sent, every one.
                Fixed(r.field, channelB);
                const std::vector<Record> got = All(w, uint64_t(r.spb) * r.field * 10000);
                const std::vector<Record> expected = model(w);
                EXPECT_TRUE(got == expected) << firstDifference(got, expected);
            }
            const uint64_t rate = uint64_t(r.spb) * r.field * 10000;
            Fixed(r.field, channelB);
            const std::vector<Record> ours = All(w, rate);
            QTemporaryDir dir;
            const QString path = dir.filePath("flexray.bin");
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(w.ToRaw());
            file.close();
            const SigrokResult theirs = RunSigrokDecoder(
                SigrokRawInput(path, rate), QStringLiteral("flexray:channel=0:channel_type=%1:bitrate=%2")
                                                .arg(channelB ? "B" : "A").arg(r.bitrate),
                QString());
            ASSERT_TRUE(theirs.ok) << theirs.error.toStdString();
            // Ours as the texts sigrok writes.
            QStringList mine, sig;
            std::vector<int64_t> myData, sigData;
            for (size_t i = 0; i + 1 < ours.size(); ++i) {
                const uint32_t code = ours[i].first, v = ours[i + 1].first;
                switch (code & 0x7FFF) {
                case 1: mine << QString("Frame ID: %1").arg(v); break;
                case 2: mine << QString("Payload length: %1").arg(v); break;
                case 3: mine << QString("Header CRC: 0x%1 (%2)").arg(v, 0, 16).arg(code & 0x8000 ? "bad" : "OK").toUpper(); break;
                case 4: mine << QString("Cycle: %1").arg(v); break;
                case 5:
                    mine << QString("%1").arg(v, 2, 16, QChar('0')).toUpper();
                    myData.push_back(ours[i].second);
                    break;
                case 6: mine << QString("Frame CRC: 0x%1 (%2)").arg(v, 0, 16).arg(code & 0x8000 ? "bad" : "OK").toUpper(); break;
                case 20: mine << QString("Reserved bit: %1").arg(v); break;
                case 21: mine << QString("Payload preamble indicator: %1").arg(v); break;
                case 22: break;
                case 23: mine << QString("Sync frame indicator: %1").arg(v); break;
                case 24: mine << QString("Startup frame indicator: %1").arg(v); break;
                default: continue;
                }
                ++i; // the value record
            }
            for (const SigrokAnnotation &a : theirs.annotations) {
                if (a.text.startsWith("Frame ID") || a.text.startsWith("Payload length") || a.text.startsWith("Cycle:") ||
                    a.text.startsWith("Reserved bit") || a.text.startsWith("Payload preamble") ||
                    a.text.startsWith("Sync frame") || a.text.startsWith("Startup frame"))
                    sig << a.text;
                else if (a.text.startsWith("Header CRC") || a.text.startsWith("Frame CRC"))
                    sig << a.text.toUpper();
                else if (a.text.startsWith("Data byte")) {
                    sig << a.text.section("0x", 1).toUpper();
                    sigData.push_back(a.start);
                }
            }
            EXPECT_EQ(mine.join('|').toStdString(), sig.join('|').toStdString());
            ASSERT_EQ(myData.size(), sigData.size());
            for (size_t i = 0; i < myData.size(); ++i)
                EXPECT_LE(std::abs(myData[i] - sigData[i]), r.spb) << i;
        }
}

// A refused data check after a good decode publishes nothing of it; a rate of 0 and a channel of
// 200 refuse without a crash.
TEST_F(FlexRayDecodeTest, RefusedDecodesPublishNothing)
{
    Writer w(8);
    w.Idle(100);
    Frame f;
    f.payload = {1, 2};
    w.Send(f).Idle(100);
    Fixed(1000, false);
    ASSERT_GT(Run(w.ToCapture(), 80000000), 10);
    ASSERT_FALSE(host.Report().isEmpty());
    EXPECT_EQ(Run(Capture(), 80000000), 0);
    EXPECT_EQ(host.RawCount(), 0);
    EXPECT_TRUE(host.Report().isEmpty());
    EXPECT_EQ(Run(w.ToCapture(), 0), 0);
    host.Cfg().iChannelMap[0] = 200;
    EXPECT_EQ(Run(w.ToCapture(), 80000000), 0);
}

// The decoder's edge cases at 10 Mbit/s, 8 samples a bit: the records of each capture.
TEST_F(FlexRayDecodeTest, EdgeCasesAsATable)
{
    const int64_t T = 8;
    struct Case {
        const char *name;
        std::function<void(Writer &)> write;
        std::vector<Record> records;
    };
    Frame one;
    one.id = 9;
    one.payload = {0x11, 0x22};
    std::vector<Case> cases = {
        {"a LOW of 40-70 bits before 60 HIGH is a WUS",
         [](Writer &w) { w.Bits(0, 50).Idle(300).Bits(0, 5).Idle(20); },
         {{12, 100 * T}, {16, 150 * T + 179 * T}, {7, 450 * T}}},
        {"a HIGH of one bit after a TSS: FSS not found",
         [](Writer &w) { w.Bits(0, 5).Bits(1, 1).Bits(0, 3).Idle(100).Bits(0, 5).Idle(20); },
         {{7, 100 * T}, {0x8008, 105 * T + 2 * T}, {16, 105 * T + 4 * T}, {7, 209 * T}}},
        {"a LOW of 30 bits after TSS and FSS is a CAS",
         [](Writer &w) { w.Bits(0, 5).Bits(1, 2).Bits(0, 30).Idle(100).Bits(0, 5).Idle(20); },
         {{7, 100 * T}, {8, 105 * T}, {7, 107 * T}, {13, 122 * T}, {7, 237 * T}}},
        {"a run below half a bit is no event, nor the short run after it",
         [](Writer &w) { w.Bits(0, 5).Samples(1, 3).Samples(0, 37).Idle(100).Bits(0, 5).Idle(20); },
         {{7, 100 * T}, {16, 110 * T}, {7, 210 * T}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Writer w(T);
        w.Idle(100);
        c.write(w);
        Fixed(1000, false);
        const std::vector<Record> got = All(w, 80000000);
        EXPECT_TRUE(got == c.records) << firstDifference(got, c.records);
    }

    // A LOW of one or two bits right after a closed frame is a TSS the network shortened: the
    // idle line after it closes it where it ends.
    for (int bits : {1, 2}) {
        SCOPED_TRACE(testing::Message() << "a LOW of " << bits << " bits after a frame");
        Writer w(T);
        w.Idle(100).Send(one).Idle(100);
        const int64_t low = w.Now();
        w.Bits(0, bits).Idle(100).Bits(0, 5).Idle(20);
        Fixed(1000, false);
        std::vector<Record> expected = model(w);
        expected.emplace_back(7, low);
        expected.emplace_back(16, low + bits * T);
        expected.emplace_back(7, low + (bits + 100) * T);
        const std::vector<Record> got = All(w, 80000000);
        EXPECT_TRUE(got == expected) << firstDifference(got, expected);
    }
    // A dynamic-segment frame: its FES's HIGH bit, then a three-bit LOW and the HIGH that ends it
    // (the DTS), recorded where its LOW starts and closed two bits later by the idle run's end.
    {
        Writer w(T);
        w.Idle(100).Send(one);
        const int64_t dts = w.Now();
        w.Bits(0, 3).Idle(100).Send(one).Idle(100);
        Fixed(1000, false);
        std::vector<Record> expected;
        bool first = true;
        for (const Record &r : model(w)) {
            if (first && r.first == 16) {
                expected.emplace_back(11, dts);
                expected.emplace_back(16, dts + 2 * T);
                first = false;
                continue;
            }
            expected.push_back(r);
        }
        const std::vector<Record> got = All(w, 80000000);
        EXPECT_TRUE(got == expected) << firstDifference(got, expected);
    }
    // The wrong channel setting: the frame CRC is marked wrong.
    {
        Writer w(T);
        Frame b = one;
        b.channelB = true;
        w.Idle(100).Send(b).Idle(100);
        Fixed(1000, false);
        std::vector<Record> expected = model(w);
        for (Record &r : expected)
            if (r.first == 6)
                r.first = 0x8006;
        const std::vector<Record> got = All(w, 80000000);
        EXPECT_TRUE(got == expected) << firstDifference(got, expected);
    }
    // TxD with TxEN: the frame as before; the enable line going high mid-payload closes it there.
    {
        Frame f = one;
        f.payload = payload(16, 3);
        Writer w(T);
        w.Idle(100).Send(f).Idle(100);
        host.Cfg().wDecoderFlags = uint16_t(0x1 | 1 << 1);
        host.Cfg().dwSettings[0] = 1000u << 16;
        std::vector<Record> got = All(w, 80000000);
        std::vector<Record> expected = model(w);
        EXPECT_TRUE(got == expected) << firstDifference(got, expected);

        Writer cut(T);
        cut.Idle(100).Send(f).Idle(100);
        const int64_t at = cut.Frames()[0].byteStarts[5 + 8] + 3 * T;
        cut.EnableAt(at, true);
        got = All(cut, 80000000);
        bool closedInPayload = false, crc = false;
        for (const Record &r : got) {
            closedInPayload |= r.first == 16 && r.second > cut.Frames()[0].byteStarts[5 + 7] && r.second < cut.Frames()[0].fes;
            crc |= r.first == 6 || r.first == 0x8006;
        }
        EXPECT_TRUE(closedInPayload) << dump(got);
        EXPECT_FALSE(crc) << dump(got);
    }
}

// A detected rate above 20 Mbit/s is taken as 10 Mbit/s, one below 1 Mbit/s as 1 Mbit/s: the bit
// scale written for the host shows the samples per bit.
TEST_F(FlexRayDecodeTest, DetectedRatesAreClamped)
{
    struct Case {
        int64_t spb;
        uint64_t rate;
        uint32_t expected;
    } const cases[] = {{4, 100000000, 10}, {20, 10000000, 10}, {8, 80000000, 8}};
    for (const Case &c : cases) {
        Writer w(c.spb);
        w.Idle(100);
        Frame f;
        f.payload = payload(8, 1);
        w.Send(f).Idle(100);
        host.Cfg().wDecoderFlags = uint16_t(0x1 | 2 << 1 | 0x20 | 0x40);
        Run(w.ToCapture(), c.rate);
        EXPECT_EQ(host.Cfg().dwHostWord252, c.expected) << c.rate;
    }
}

// The BP/BM pair through a waveform source decodes the frames the RxD line gives.
TEST_F(FlexRayDecodeTest, ScopePairDecodesTheSameFrames)
{
    Writer w(8);
    w.Idle(100);
    for (int k = 0; k < 3; ++k) {
        Frame f;
        f.id = 40 + k;
        f.payload = payload(size_t(4 * k + 2), uint8_t(k));
        w.Send(f).Idle(100);
    }
    Fixed(1000, false);
    const std::vector<Record> logic = All(w, 80000000);
    ASSERT_GT(logic.size(), 50u);

    const Capture capture = w.ToCapture();
    PairSource source(capture, 80000000.0);
    uint64_t words[4] = {};
    host.Bind().SetMsgInfo(kMsgHostValues7, words);
    host.Cfg().u64Reserved176 = uint64_t(uintptr_t(&source));
    host.Cfg().wDecoderFlags = uint16_t(0x1 | 0 << 1);
    host.Cfg().iChannelMap[0] = 0;
    host.Cfg().iChannelMap[1] = 1;
    const std::vector<Record> pair = All(w, 80000000);
    host.Cfg().u64Reserved176 = 0;
    ASSERT_EQ(pair.size(), logic.size()) << firstDifference(pair, logic);
    for (size_t i = 0; i < pair.size(); ++i) {
        EXPECT_EQ(pair[i].first, logic[i].first) << i;
        EXPECT_LE(std::abs(pair[i].second - logic[i].second), 1) << i;
    }
}
