// The line decoding plug-in as a host loads it: what its exports describe, the decoder's rules
// as a table of small lines, random bytes of the Python model of every code recovered bit by bit
// (bit mode) and byte by byte (bus mode) at several rates, with and without jitter, labels and
// the report through testing/report's reader.
#include "plugins/dec_linedecode/tests/LineModel.h"

#include "testing/decodehost/PluginHostFixture.h"
#include "testing/report/ReportReader.h"

#include <algorithm>
#include <string>

namespace {

constexpr uint32_t kNoData = 0x40000000u, kUnknown = 0x80000000u;
constexpr uint64_t kRate = 100000000;
const char *const kNames[9] = {"NRZI one", "NRZI zero", "Manchester Thomas", "Manchester IEEE", "Differential",
                               "Biphase Mark", "Miller", "Modified Miller", "NRZ-Space"};

uint32_t refuse(void *, void *, intptr_t) { return 1; }

// A capture on channel 0 from its changes (the line low before the first).
Capture lineOf(const std::vector<int64_t> &changes, int64_t end, bool startHigh = false)
{
    std::vector<LevelChange> c;
    bool level = startHigh;
    for (int64_t p : changes) {
        level = !level;
        c.push_back({p, 0, level});
    }
    uint8_t word[16] = {};
    word[0] = startHigh ? 1 : 0;
    return Capture::FromLevels(c, end, word);
}

// The code of the record that covers sample s (the last one at or before it).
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

std::vector<uint32_t> bytesOf(const std::vector<Record> &records)
{
    std::vector<uint32_t> out;
    for (const Record &r : records)
        if (r.first < 256)
            out.push_back(r.first);
    return out;
}

bool contains(const std::vector<uint32_t> &hay, const std::vector<uint32_t> &needle)
{
    return std::search(hay.begin(), hay.end(), needle.begin(), needle.end()) != hay.end();
}

} // namespace

class LineDecodeTest : public PluginHostFixture
{
protected:
    LineDecodeTest() : PluginHostFixture("dec_linedecode", kRate) {}

    void set(uint32_t code, bool bus, int32_t manualRate = 0)
    {
        host.Cfg().dwSettings[1] = code | (bus ? 0x40u : 0u) | (manualRate ? 0x80u : 0u);
        host.Cfg().dwSettings[2] = uint32_t(manualRate);
    }
    // The rate a code's unit is entered as: the decoders count half bits (Manchester, Biphase
    // Mark), whole bits (NRZI, Miller, NRZ-Space) or, for Modified Miller, twice the unit.
    static int32_t unitRate(int code, double spb)
    {
        const double bitRate = double(kRate) / spb;
        switch (code) {
        case 2: case 3: case 4: case 5: return int32_t(2 * bitRate);
        case 7: return int32_t(4 * bitRate);
        default: return int32_t(bitRate);
        }
    }
    // NRZ-Space publishes a position more than codes: record i ends where i + 1 begins.
    std::vector<Record> decodeSpace(const Capture &capture)
    {
        const int n = Run(capture, kRate);
        std::vector<Record> records;
        for (int i = 0; i < n; ++i)
            records.emplace_back(host.Cfg().pCodes[i], host.Cfg().pPositions[i]);
        if (n > 0)
            records.emplace_back(kUnknown, host.Cfg().pPositions[n]);
        return records;
    }
};

TEST_F(LineDecodeTest, ExportsDescribeThePlugin)
{
    const _JXPLUGIN info = host.Info();
    EXPECT_EQ(info.dwSize, 176u);
    EXPECT_EQ(info.dwVersion, 512u);
    EXPECT_EQ(info.dwFlags, 0x400000DCu);
    EXPECT_EQ(info.dwInputs, 1u);
    EXPECT_EQ(info.iSecondary, -1);
    EXPECT_STREQ(info.szName, "Line Decoding");
    EXPECT_EQ(host.Bind().GetDisplayName, nullptr);
    EXPECT_EQ(host.Bind().GetQuickSetInfo, nullptr);
    EXPECT_EQ(host.Bind().DeleteNotify(&host.Cfg()), 1);
    host.Cfg().iChannelMap[0] = 5;
    EXPECT_EQ(host.ChannelName(0), "5 Data");
    EXPECT_EQ(host.ReportColumns(), "Clock,Data");

    host.Cfg().dwSettings[0] = host.Cfg().dwSettings[1] = host.Cfg().dwSettings[2] = 7;
    host.Cfg().dwFlags = 0x1234;
    host.Cfg().wDecoderFlags = 0;
    host.Cfg().iDlgResult = 0;
    ASSERT_TRUE(host.DefaultSettings());
    EXPECT_EQ(host.Cfg().wDecoderFlags, 1u);
    EXPECT_EQ(host.Cfg().dwFlags, 0x8000u);
    EXPECT_EQ(host.Cfg().dwInputCount, 1u);
    EXPECT_EQ(host.Cfg().iChannelMap[0], 0);
    EXPECT_EQ(host.Cfg().dwSettings[0] | host.Cfg().dwSettings[1] | host.Cfg().dwSettings[2], 0u);
    EXPECT_EQ(host.Cfg().iDlgResult, 1);
}

TEST_F(LineDecodeTest, Labels)
{
    host.Cfg().dwRadix = 0;
    EXPECT_EQ(host.Label(kUnknown).text, "Unknown");
    EXPECT_EQ(host.Label(kNoData).text, "No Data");
    EXPECT_EQ(host.Label(0x1A5).text, "A5") << "the low 8 bits";
    host.Cfg().dwRadix = 1;
    EXPECT_EQ(host.Label(1).text, "1");
    host.Cfg().dwRadix = 3;
    EXPECT_EQ(host.Label(1).text, "00000001");
}

TEST_F(LineDecodeTest, DecoderCases)
{
    struct Case {
        const char *name;
        uint32_t settings;   // word 1
        int32_t rate;        // word 2
        std::vector<int64_t> changes;
        int64_t end;
        uint32_t range;      // word 0
        int64_t cursorA;
        std::vector<Record> want; // empty with wantCount 0: no records
    };
    const std::vector<Case> cases = {
        // NRZI with a transition for a one: 1 0 1 1 at 10 samples a bit from sample 100.
        {"nrzi bits", 0x80, 10000000, {100, 120, 130, 200}, 300, 0, 0,
         {{1, 0}, {1, 0}, {0, 10}, {1, 100}, {0, 110}, {1, 120}, {1, 130}, {0, 140}, {kUnknown, 300}}},
        // A stretch of 20 units: one transition bit and 19 of the other value (one record of it).
        {"nrzi long stretch", 0x81, 10000000, {100, 300}, 400, 0, 0,
         {{0, 0}, {0, 0}, {1, 10}, {0, 100}, {1, 110}, {kUnknown, 400}}},
        // Changes every unit in bus mode: every byte 0xFF at the start of its first bit.
        {"nrzi bus ones", 0xC0, 10000000, {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120, 130, 140, 150, 160},
         200, 0, 0, {{0xFF, 0}, {0xFF, 80}, {kUnknown, 200}}},
        // A range that ends at cursor A before the last sample: "No Data" there, "Unknown" last.
        {"range end", 0x80, 10000000, {100, 110}, 300, 0x20, 200,
         {{1, 0}, {1, 0}, {0, 10}, {1, 100}, {kNoData, 200}, {kUnknown, 300}}},
        // A range that starts at cursor A: "No Data" at 0 first.
        {"range start", 0x80, 10000000, {100, 110}, 300, 0x02, 50,
         {{kNoData, 0}, {1, 50}, {1, 50}, {0, 60}, {1, 100}, {kUnknown, 300}}},
        // No change in the range: no records.
        {"no change", 0x80, 10000000, {}, 300, 0, 0, {}},
        // A rate of 0 and one above the sample rate give no unit: refused.
        {"rate zero", 0x80, 0, {100, 110}, 300, 0, 0, {}},
        {"rate too high", 0x80, 200000000, {100, 110}, 300, 0, 0, {}},
        // Codes 9..15 decode nothing (no records).
        {"code nine", 0x89, 10000000, {100, 110}, 300, 0, 0, {}},
        // Biphase Mark with a gap: "Unknown" at the change before it, the next byte after it.
        {"biphase gap", 0x85, 20000000, {100, 110, 200, 210, 220}, 400, 0, 0,
         {{kUnknown, 0}, {kUnknown, 0}, {kUnknown, 110}, {kUnknown, 399}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(host.DefaultSettings());
        host.Cfg().dwSettings[0] = c.range;
        host.Cfg().dwSettings[1] = c.settings;
        host.Cfg().dwSettings[2] = uint32_t(c.rate);
        const Capture capture = lineOf(c.changes, c.end);
        m_capture = capture;
        host.SetCapture(&m_capture, kRate);
        host.Cfg().i64Marks[2] = c.cursorA;
        const int n = host.Analysis();
        std::vector<Record> got;
        for (int i = 0; i < n; ++i)
            got.emplace_back(host.Codes()[size_t(i)], host.Positions()[size_t(i)]);
        EXPECT_EQ(got, c.want);
    }
}

TEST_F(LineDecodeTest, RefusedByTheDataCheck)
{
    host.Cfg().pfnDataCheck = &refuse;
    set(0, false, 10000000);
    EXPECT_EQ(Run(lineOf({100, 110, 130}, 300), kRate), 0);
}

TEST_F(LineDecodeTest, NrzSpaceDropsTheInsertedZeroAndFramesAfterGaps)
{
    // Five high periods then a change to low: the next period is dropped. 10 samples a bit;
    // frame 1 from 400: 1 1 1 1 1 (0 inserted) 1 1 1 0 0 0 0 0 0 0 0 ...
    set(8, false, 10000000);
    // 400: high for 5 periods, low 1 (the inserted zero), high 3, low 8, high to the end of
    // the frame and a gap of 40 periods, then a second frame.
    const std::vector<int64_t> changes = {400, 450, 460, 490, 570, 580, 1000, 1010, 1090};
    const std::vector<Record> got = decodeSpace(lineOf(changes, 2000));
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got[0], Record(kUnknown, 0)) << "the frame's Unknown covers the gap before its first change";
    // Bits after 400: 11111 (drop) 111 00000000 1 -> first byte 0xFF (LSB first), next 0x00.
    ASSERT_GE(got.size(), 3u);
    EXPECT_EQ(got[1].first, 0xFFu);
    EXPECT_EQ(got[1].second, 400) << "the first byte starts at the frame's first change";
    EXPECT_EQ(got[2].first, 0x00u);
    bool secondFrame = false;
    for (size_t i = 3; i < got.size(); ++i)
        secondFrame |= got[i].first == kUnknown && i + 1 < got.size() && got[i + 1].second == 1000;
    EXPECT_TRUE(secondFrame) << "a gap of more than 32 periods starts a frame with an Unknown record";
}

// Random bytes of the Python model at several rates: bit mode gives the bits at each cell's
// middle, bus mode the bytes in order.
TEST_F(LineDecodeTest, ModelLinesDecodeToTheirBitsAndBytes)
{
    struct Rate {
        double spb;
        double jitter;
    };
    // The unit is a whole number of samples: lines of whole samples a bit. The measured unit is
    // the most frequent interval, which jitter spreads: jittered lines are decoded at the rate
    // entered.
    const Rate rates[] = {{4, 0}, {10, 0}, {16, 0}, {24, 0.05}, {50, 0.08}};
    uint32_t seed = 11;
    for (int code = 0; code < 9; ++code) {
        for (const Rate &r : rates) {
            for (bool manual : {false, true}) {
                // The measured unit is the most frequent interval divided by how often the
                // shortest frequent one fits into it: on Miller lines, whose intervals are one,
                // one and a half and two bits, that need not be the bit they count in, so their
                // lines are decoded at the entered rate. Modified Miller's unit is half the
                // shortest frequent interval, which is its half bit also where the one and a half
                // bits come most often.
                if ((code == 6 || r.jitter != 0) && !manual)
                    continue;
                SCOPED_TRACE(std::string(kNames[code]) + " at " + std::to_string(r.spb) + (manual ? " entered" : " measured"));
                const LineModel::Line line = LineModel::Make(code, r.spb, r.jitter, ++seed, 24);
                ASSERT_TRUE(line.ok);
                const int32_t rate = manual ? unitRate(code, r.spb) : 0;
                const bool bitsReadable = code != 5 && code != 8;
                if (bitsReadable) {
                    set(uint32_t(code), false, rate);
                    const std::vector<Record> records = Decode(line.capture);
                    std::vector<size_t> wrong;
                    // Miller and Modified Miller find their run on the way, and the Manchesters
                    // place the first cell from the first intervals, after the record of the
                    // line's level at the range start: the first bits are theirs to place.
                    const size_t first = (code == 6 || code == 7) ? 8 : (code >= 2 && code <= 4) ? 4 : 0;
                    for (size_t k = first; k < line.bits.size(); ++k)
                        if (at(records, line.t0 + (double(k) + 0.5) * line.spb) != uint32_t(line.bits[k]))
                            wrong.push_back(k);
                    EXPECT_TRUE(wrong.empty()) << "bits " << ::testing::PrintToString(wrong) << " of " << line.bits.size();
                }
                set(uint32_t(code), true, rate);
                std::vector<Record> records = code == 8 ? decodeSpace(line.capture) : Decode(line.capture);
                std::vector<uint32_t> want(line.data.begin() + 1, line.data.end());
                const std::vector<uint32_t> got = bytesOf(records);
                if (code == 6) {
                    // Miller's bytes are counted from the run it synchronised on, which need not
                    // start a byte: the bits of the bytes it gives hold the data's bits.
                    auto bitsOf = [](const std::vector<uint32_t> &bytes, size_t from, size_t to) {
                        std::vector<uint32_t> b;
                        for (size_t i = from; i < to; ++i)
                            for (int k = 7; k >= 0; --k)
                                b.push_back((bytes[i] >> k) & 1);
                        return b;
                    };
                    EXPECT_TRUE(contains(bitsOf(got, 0, got.size()), bitsOf(want, 0, want.size() - 1)))
                        << "bits of the bytes";
                    continue;
                }
                EXPECT_TRUE(contains(got, want)) << "bytes: " << ::testing::PrintToString(got) << " want "
                                                 << ::testing::PrintToString(want);
                for (size_t i = 1; i < records.size(); ++i)
                    ASSERT_LE(records[i - 1].second, records[i].second) << "positions in order";
            }
        }
    }
}

TEST_F(LineDecodeTest, ReportInBusMode)
{
    const LineModel::Line line = LineModel::Make(3, 10, 0, 5, 4);
    ASSERT_TRUE(line.ok);
    set(3, true);
    host.Cfg().dwRadix = 0;
    const std::vector<Record> records = Decode(line.capture);
    const ReportTable t = ReadReport(host.Report(), ReportCells::Trimmed);
    ASSERT_TRUE(t.ok);
    EXPECT_EQ(t.columns, QStringList{"Data"});
    ASSERT_EQ(t.rows.size(), records.size()) << "a line per record";
    for (size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(t.rows[i].clock, records[i].second);
        const uint32_t c = records[i].first;
        const QString want = c == kUnknown ? "Unknown" : c == kNoData ? "No Data" : QString::asprintf("%02X", c);
        EXPECT_EQ(t.rows[i].cells.value(0), want);
    }
    // Bit mode ("Show Bus" off) and the host's no-report flag write none.
    set(3, false);
    Decode(line.capture);
    EXPECT_TRUE(host.Report().isEmpty());
}

// A stop the host asks for once the line is read ends every decoder's loop: the decode gives the
// records written so far, closed as the decoder closes its list, in position order.
TEST_F(LineDecodeTest, StopAfterTheReadEndsTheDecodeWithTheRecordsSoFar)
{
    uint32_t seed = 70;
    for (int code = 0; code < 9; ++code) {
        for (bool bus : {false, true}) {
            SCOPED_TRACE(std::string(kNames[code]) + (bus ? " bus" : " bits"));
            // Few enough changes to be read in one batch, before the first progress is shown.
            const LineModel::Line line = LineModel::Make(code, 10, 0, ++seed, 5);
            ASSERT_TRUE(line.ok);
            ASSERT_LT(line.changes.size(), 120u);
            set(uint32_t(code), bus, unitRate(code, 10));
            const std::vector<Record> whole = code == 8 ? decodeSpace(line.capture) : Decode(line.capture);
            host.StopOnceProgressShown(true);
            const std::vector<Record> stopped = code == 8 ? decodeSpace(line.capture) : Decode(line.capture);
            host.StopOnceProgressShown(false);
            size_t wholeBits = 0, stoppedBits = 0;
            for (const Record &r : whole)
                wholeBits += r.first < 256;
            for (const Record &r : stopped)
                stoppedBits += r.first < 256;
            ASSERT_GE(wholeBits, bus || code == 5 || code == 8 ? 3u : 20u) << "Biphase Mark and NRZ-Space give bytes";
            EXPECT_LE(stoppedBits, 1u) << "the loop ended at the stop: " << stopped.size() << " of " << whole.size();
            for (size_t i = 0; i < stopped.size(); ++i) {
                if (i > 0) {
                    EXPECT_LE(stopped[i - 1].second, stopped[i].second) << "positions in order";
                }
                if (stopped[i].first < 256) {
                    EXPECT_EQ(stopped[i], whole[i]) << "a record written before the stop is the whole decode's";
                }
            }
        }
    }
    set(0, false, unitRate(0, 10));
    EXPECT_GT(Decode(LineModel::Make(0, 10, 0, 5, 5).capture).size(), 20u) << "the next decode runs whole";
}
