// The line encoding plug-in as a host loads it: what its exports describe, every encoder's
// pattern on short data as one table, the limit of 256,000 records, the round trip of random
// data through the line decoder for the two-level codes both plug-ins have, and the waveform
// (two or three levels) through DrawItQ and the host's replay.
#include "core/decode/GraphicsReplay.h"
#include "testing/decodehost/PluginHostFixture.h"

#include <QImage>
#include <QPainter>

#include <cstdlib>
#include <random>
#include <string>

namespace {

constexpr uint32_t kNoData = 0x40000000u, kUnknown = 0x80000000u;
constexpr uint64_t kRate = 100000000;

uint32_t refuse(void *, void *, intptr_t) { return 1; }

// Data bits ('0'/'1') on channel 0 from sample `start`, `spb` samples a bit, the line at the
// first bit's level from sample 0, and a change after the last bit so that its run ends.
Capture dataLine(const std::string &bits, int64_t spb, int64_t start = 0, int64_t tailBits = 4)
{
    std::vector<LevelChange> changes;
    bool level = bits[0] == '1';
    for (size_t k = 1; k < bits.size(); ++k) {
        const bool b = bits[k] == '1';
        if (b != level)
            changes.push_back({start + int64_t(k) * spb, 0, b});
        level = b;
    }
    changes.push_back({start + int64_t(bits.size()) * spb, 0, !level});
    uint8_t word[16] = {};
    word[0] = bits[0] == '1' ? 1 : 0;
    return Capture::FromLevels(changes, start + int64_t(bits.size() + size_t(tailBits)) * spb, word);
}

// A line made of level records (0/1; other codes leave the level), the level `before` up to the
// first record.
Capture lineOfRecords(const std::vector<Record> &records, bool before, int64_t end)
{
    std::vector<LevelChange> changes;
    bool level = before;
    for (const Record &r : records) {
        if (r.first > 1)
            continue;
        const bool to = r.first == 1;
        if (to != level)
            changes.push_back({r.second, 0, to});
        level = to;
    }
    uint8_t word[16] = {};
    word[0] = before ? 1 : 0;
    return Capture::FromLevels(changes, end, word);
}

uint32_t at(const std::vector<Record> &records, double s)
{
    uint32_t code = kUnknown;
    for (const Record &r : records) {
        if (double(r.second) > s)
            break;
        code = r.first;
    }
    return code;
}

} // namespace

class LineEncodeTest : public PluginHostFixture
{
protected:
    LineEncodeTest() : PluginHostFixture("dec_lineencode", kRate) {}

    // The encoder at 10 samples a bit (entered rate).
    std::vector<Record> encode(uint32_t code, const Capture &capture, int32_t rate = 10000000)
    {
        host.Cfg().dwSettings[1] = code | 0x100;
        host.Cfg().dwSettings[2] = uint32_t(rate);
        const int n = Run(capture, kRate);
        std::vector<Record> records;
        for (int i = 0; i <= n && n > 0; ++i)
            records.emplace_back(host.Cfg().pCodes[i], host.Cfg().pPositions[i]);
        return records;
    }
    void TearDown() override
    {
        host.Bind().DrawItQ(nullptr, replay.List(), nullptr, 0, 0, 0);
        PluginHostFixture::TearDown();
    }
    HostGraphicsList replay;
};

TEST_F(LineEncodeTest, ExportsDescribeThePlugin)
{
    const _JXPLUGIN info = host.Info();
    EXPECT_EQ(info.dwFlags, 0x400000DCu);
    EXPECT_EQ(info.dwInputs, 1u);
    EXPECT_EQ(info.iSecondary, 64);
    EXPECT_STREQ(info.szName, "Line Encoding");
    EXPECT_EQ(host.Bind().GetDisplayName, nullptr);
    host.Cfg().iChannelMap[0] = 2;
    EXPECT_EQ(host.ChannelName(0), "2 Data");
    EXPECT_EQ(host.ReportColumns(), "Clock");
    EXPECT_EQ(host.Label(1).text, "");
    EXPECT_EQ(host.Bind().DeleteNotify(&host.Cfg()), 1);
    host.Cfg().dwFlags = 0x77;
    host.Cfg().dwSettings[1] = 9;
    ASSERT_TRUE(host.DefaultSettings());
    EXPECT_EQ(host.Cfg().dwFlags, 0x8000u);
    EXPECT_EQ(host.Cfg().dwSettings[1], 0u);
    EXPECT_EQ(host.Cfg().wDecoderFlags, 1u);
    EXPECT_EQ(host.Cfg().iDlgResult, 1);
}

TEST_F(LineEncodeTest, PatternsOfEveryCode)
{
    struct Case {
        const char *name;
        uint32_t code;
        std::string bits;
        std::vector<uint32_t> levels;    // the records before the end mark
        std::vector<int64_t> positions;  // empty: not checked
    };
    const std::vector<Case> cases = {
        {"NRZI one on 1011", 0, "1011", {1, 1, 0, 1}, {0, 10, 20, 30}},
        {"NRZI zero on 1011", 1, "1011", {1, 0, 0}, {0, 10, 20}},
        {"Manchester Thomas 10", 2, "10", {1, 0, 0, 1}, {0, 5, 10, 15}},
        {"Manchester IEEE 10", 3, "10", {0, 1, 1, 0}, {0, 5, 10, 15}},
        {"Differential Manchester 0 1 0", 4, "010", {0, 1, 1, 0, 1, 0}, {0, 5, 10, 15, 20, 25}},
        {"AMI 111", 5, "111", {1, 2, 1}, {0, 10, 20}},
        {"B8ZS after a positive pulse", 6, "100000000", {1, 0, 0, 0, 1, 2, 0, 2, 1}, {}},
        {"B8ZS after a negative pulse", 6, "1100000000", {1, 2, 0, 0, 0, 2, 1, 0, 1, 2}, {}},
        {"HDB3 odd marks", 7, "100001", {1, 0, 0, 0, 1, 2}, {}},
        {"HDB3 even marks", 7, "1100001", {1, 2, 1, 0, 0, 1, 2}, {}},
        {"Pseudoternary 0100", 8, "0100", {1, 0, 2, 1}, {}},
        {"MLT-3 1111", 9, "1111", {1, 0, 2, 0}, {0, 10, 20, 30}},
        {"MLT-3 1001", 9, "1001", {1, 1, 0}, {0, 10, 30}},
        {"CMI 1011", 10, "1011", {0, 0, 1, 1, 0}, {0, 10, 15, 20, 30}},
        {"Biphase Mark 10", 11, "10", {1, 0, 1}, {0, 5, 10}},
        {"Miller 10011", 12, "10011", {1, 0, 1, 0}, {5, 20, 35, 45}},
        {"Modified Miller 1001", 13, "1001", {0, 1, 1, 0, 1, 0, 1}, {5, 7, 10, 20, 22, 35, 37}},
        // A run of 51 periods writes nothing; the record at the first change still stands.
        {"Modified Miller long run", 13, std::string(51, '0') + "1", {1, 0, 1}, {510, 515, 517}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Record> records = encode(c.code, dataLine(c.bits, 10));
        ASSERT_FALSE(records.empty());
        EXPECT_EQ(records.back(), Record(kUnknown, host.Cfg().i64Marks[0])) << "the end mark at the last sample";
        std::vector<uint32_t> levels;
        std::vector<int64_t> positions;
        for (size_t i = 0; i + 1 < records.size(); ++i) {
            levels.push_back(records[i].first);
            positions.push_back(records[i].second);
        }
        EXPECT_EQ(levels, c.levels);
        if (!c.positions.empty()) {
            EXPECT_EQ(positions, c.positions);
        }
        for (size_t i = 1; i < records.size(); ++i)
            EXPECT_LE(records[i - 1].second, records[i].second) << "positions in order";
    }
}

TEST_F(LineEncodeTest, RangeRefusalsAndCodesBeyondTheList)
{
    // A range from cursor A: "No Data" first; a range to cursor B: "No Data" there.
    host.Cfg().dwSettings[0] = 0x32;
    const Capture line = dataLine("1011", 10, 100, 20);
    m_capture = line;
    host.SetCapture(&m_capture, kRate);
    host.Cfg().i64Marks[2] = 50;
    host.Cfg().i64Marks[3] = 200;
    host.Cfg().dwSettings[1] = 0x100;
    host.Cfg().dwSettings[2] = 10000000;
    const int n = host.Analysis();
    ASSERT_GT(n, 2);
    EXPECT_EQ(host.Cfg().pCodes[0], kNoData);
    EXPECT_EQ(host.Cfg().pPositions[0], 0);
    EXPECT_EQ(host.Cfg().pCodes[n - 1], kNoData);
    EXPECT_EQ(host.Cfg().pPositions[n - 1], 200);
    EXPECT_EQ(host.Cfg().pCodes[n], kUnknown);
    host.Cfg().dwSettings[0] = 0;

    EXPECT_TRUE(encode(14, dataLine("1011", 10)).empty()) << "codes above 13 write nothing";
    EXPECT_TRUE(encode(0, dataLine("1011", 10), 0).empty()) << "a rate of 0 is refused";
    host.Cfg().pfnDataCheck = &refuse;
    EXPECT_TRUE(encode(0, dataLine("1011", 10)).empty());
}

TEST_F(LineEncodeTest, LongEncodingsStopAtTheLimitWithTheTail)
{
    // 300,000 periods of ones in NRZI: one record a period up to the limit, then the tail.
    const std::vector<Record> records = encode(0, dataLine(std::string(300000, '1'), 10, 0, 10));
    ASSERT_EQ(records.size(), 256001u);
    EXPECT_EQ(records[255999].second, 255999 * 10);
    EXPECT_EQ(records.back().first, kUnknown);
}

// A stop the host asks for once the line is read ends every encoder as its limit does: straight
// to the tail, with nothing encoded after the stop.
TEST_F(LineEncodeTest, StopAfterTheReadEndsTheEncoding)
{
    const Capture capture = dataLine("1011001110001011", 10);
    for (uint32_t code = 0; code < 14; ++code) {
        SCOPED_TRACE(code);
        const std::vector<Record> whole = encode(code, capture);
        host.StopOnceProgressShown(true);
        const int stopped = Run(capture, kRate);
        host.StopOnceProgressShown(false);
        EXPECT_GT(whole.size(), 8u);
        EXPECT_EQ(stopped, 0) << "the tail alone: no record encoded after the stop";
    }
}

// Random data encoded, the levels turned back into a capture and decoded by the line decoder:
// the original bits, for every two-level code both plug-ins have.
TEST_F(LineEncodeTest, RoundTripThroughTheLineDecoder)
{
    DecodeHost decoder;
    ASSERT_TRUE(LoadWithDefaults(decoder, "dec_linedecode"));
    struct Pair {
        uint32_t encode, decode;
        double rateFactor; // the decoder's entered rate in bit rates
        bool startHigh;
    } const pairs[] = {{0, 0, 1, false}, {1, 1, 1, true}, {2, 2, 2, false}, {3, 3, 2, false},
                       {4, 4, 2, false}, {12, 6, 1, false}, {13, 7, 4, true}};
    std::mt19937 rng(5);
    for (const Pair &p : pairs) {
        for (int64_t spb : {8, 20}) {
            SCOPED_TRACE(std::to_string(p.encode) + " at " + std::to_string(spb));
            std::string bits = "1010";
            for (int k = 0; k < 300; ++k) {
                const uint32_t r = rng();
                bits += (r & 1) ? '1' : '0';
            }
            bits += "1000"; // NRZI shows no zero after the last one: a one ends the data
            const std::vector<Record> encoded = encode(p.encode, dataLine(bits, spb), int32_t(kRate / uint64_t(spb)));
            ASSERT_GT(encoded.size(), 100u);
            for (size_t i = 1; i < encoded.size(); ++i)
                ASSERT_LE(encoded[i - 1].second, encoded[i].second);
            bool before = p.startHigh;
            if (p.encode >= 2 && p.encode <= 12)
                before = encoded[0].first == 0;
            Capture line = lineOfRecords(encoded, before, encoded.back().second);
            decoder.DefaultSettings();
            decoder.Cfg().dwSettings[1] = p.decode | 0x80;
            decoder.Cfg().dwSettings[2] = uint32_t(p.rateFactor * double(kRate) / double(spb));
            decoder.SetCapture(&line, kRate);
            const int n = decoder.Analysis();
            std::vector<Record> decoded;
            for (int i = 0; i < n; ++i)
                decoded.emplace_back(decoder.Codes()[size_t(i)], decoder.Positions()[size_t(i)]);
            std::vector<size_t> wrong;
            for (size_t k = 8; k + 4 < bits.size(); ++k) // the run after the last change is not encoded
                if (at(decoded, (double(k) + 0.5) * double(spb)) != uint32_t(bits[k] - '0'))
                    wrong.push_back(k);
            EXPECT_TRUE(wrong.empty()) << ::testing::PrintToString(wrong);
            for (size_t i = 1; i < decoded.size(); ++i)
                ASSERT_LE(decoded[i - 1].second, decoded[i].second);
        }
    }
}

TEST_F(LineEncodeTest, WaveformTwoAndThreeLevels)
{
    constexpr int32_t kWidth = 600, kHeight = 40;
    const std::string bits = "1100001000011010000000010";
    for (uint32_t code : {7u, 3u}) {
        SCOPED_TRACE(code);
        const std::vector<Record> records = encode(code, dataLine(bits, 20));
        std::vector<uint32_t> codes;
        std::vector<int64_t> positions;
        for (const Record &r : records) {
            codes.push_back(r.first);
            positions.push_back(r.second);
        }
        host.Cfg().pHostCodes = codes.data();
        host.Cfg().pHostPositions = positions.data();
        const int64_t last = int64_t(bits.size()) * 20;
        const PluginRect rect{0, 0, kWidth, kHeight};
        host.Bind().DrawItQ(nullptr, replay.List(), nullptr, 0, 0, 0);
        ASSERT_EQ(host.Bind().DrawItQ(&host.Cfg(), replay.List(), &rect, 0, uint64_t(last), int32_t(codes.size())), 1);
        const GraphicsList &list = *replay.List();
        ASSERT_GE(list.iCount, 1);
        for (int32_t i = 0; i < list.iCount; ++i) {
            const auto *p = static_cast<const JxG_Polyline *>(list.ppItems[i]);
            ASSERT_EQ(p->iType, kJxGPolyline);
            for (int32_t k = 0; k < p->iCount; ++k) {
                const int32_t y = p->pPoints[k].y;
                const bool level = y == 0 || y == kHeight || (code == 7 && y == kHeight / 2);
                EXPECT_TRUE(level) << y;
            }
        }
        QImage image(kWidth, kHeight + 1, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            replay.MeasureFont(&painter);
            ASSERT_TRUE(replay.Replay(&painter, 0, 1.0, 0));
        }
        if (const char *out = std::getenv("JX_DRAWING_PNG"))
            image.save(QString::fromLocal8Bit(out) + QString::number(code) + ".png");
        // Each record's level in the middle of its span.
        const uint32_t white = QColor(Qt::white).rgb();
        for (size_t i = 0; i + 1 < codes.size(); ++i) {
            const int32_t x0 = int32_t(positions[i] * kWidth / last), x1 = int32_t(positions[i + 1] * kWidth / last);
            if (x1 - x0 < 6 || x1 > kWidth)
                continue;
            const int32_t x = (x0 + x1) / 2;
            const int y = code == 7 ? (codes[i] == 1 ? 0 : codes[i] == 2 ? kHeight : kHeight / 2)
                                    : (codes[i] == 1 ? 0 : kHeight);
            EXPECT_NE(image.pixel(x, y), white) << "record " << i;
        }
        EXPECT_EQ(host.Bind().DrawItQ(nullptr, replay.List(), nullptr, 0, 0, 0), 1);
        EXPECT_EQ(replay.List()->iCount, 0);
    }
}
