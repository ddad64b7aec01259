// The IST Manchester plug-in as a host loads it: what its exports describe, the decoder's cases
// as one table (worked CRC examples, read and write frames from a low and a high line, framing
// errors, short and long bursts, the range's ends), random frames of the Python model of the
// frame layout recovered field by field, the labels, and the report through testing/report's
// reader. No sigrok-cli decoder has IST.
#include "plugins/dec_ist/tests/IstLine.h"

#include "common/crc/CrcIst.h"
#include "plugins/framework/dialog/ColorPicker.h"
#include "testing/decodehost/PluginHostFixture.h"
#include "testing/python/RunPython.h"
#include "testing/report/ReportReader.h"

#include <QStringList>

#include <functional>
#include <string>

using IstLine::FrameBits;
using IstLine::Line;

namespace {

// Written out again here, equal to the decoder's own codes, so a changed code in its header fails
// the tests instead of moving both sides together.
constexpr uint32_t kIdle = 0x40000000u, kSync = 0xF0000000u, kRw = 0xE0000000u, kAddress = 0xD0000000u,
                   kDummy = 0xC0000000u, kData = 0xB0000000u, kCrcOk = 0xA0000000u, kCrcErr = 0x90000000u,
                   kFraming = 0x80000000u;
constexpr uint64_t kRate = 10000000;

// A data check that answers nonzero; RunDecode then returns before it looks at the channel or the
// samples.
uint32_t refuse(void *, void *, long) { return 1; }

// The low bits that a frame's records share. A write of A5h to 50h with CRC 4 gives 0x28000 |
// 0x528 | 4 = 0x2852C, so its SYNC records read 0xF002852C. Nothing is masked: an address of more
// than 7 bits would spill into R/W.
uint32_t valueOf(bool read, uint32_t address, uint32_t data, uint32_t crc)
{
    return uint32_t(read) << 18 | address << 11 | data << 3 | crc;
}

// The records of one decoded frame whose bits start at `starts`, with half-bit time `half`.
std::vector<Record> frameRecords(bool read, uint32_t address, uint32_t data, uint32_t crc,
                                 const std::vector<int64_t> &starts, int64_t half, int64_t end)
{
    const uint32_t v = valueOf(read, address, data, crc);
    // The expected kind follows from the fields, so a row asks for a CRC error just by passing
    // another CRC.
    const bool good = CrcIst::Frame(read, address, data) == crc;
    std::vector<Record> r{{kSync + v, starts[0]}, {kSync + v, starts[1]}, {kRw + v, starts[2]}, {kAddress + v, starts[3]}};
    if (read) {
        r.emplace_back(kDummy + v, starts[10]);
        r.emplace_back(kDummy + v, starts[11]);
    }
    // Two SYNC bits, R/W and seven address bits come first, so the data starts at bit 10, or at 12
    // behind the dummy bits. The last CRC bit is dataBit + 10, so `starts` needs 21 entries for a
    // write and 23 for a read.
    const size_t dataBit = read ? 12 : 10;
    r.emplace_back(kData + v, starts[dataBit]);
    r.emplace_back((good ? kCrcOk : kCrcErr) + v, starts[dataBit + 8]);
    // Two half-bits past the start of the last CRC bit, held at the range end. With a half-bit of
    // 10 and that bit starting at 500, the record stands at 520.
    r.emplace_back(kIdle, std::min(starts[dataBit + 10] + 2 * half, end));
    return r;
}

QString pairCode(int pair)
{
    // Two neighbouring digits a pair, the first two skipped: pair 3 gives "89", pair 10 gives
    // "MN". The string runs out after pair 15.
    static const char digits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWX";
    return QString(QChar(digits[2 * pair + 2])) + QChar(digits[2 * pair + 3]);
}

} // namespace

class ISTDecodeTest : public PluginHostFixture
{
protected:
    ISTDecodeTest() : PluginHostFixture("dec_ist", kRate) {}

    // Every record published (Analysis tells the host one less).
    std::vector<Record> DecodeAll(const Capture &capture, uint64_t rate = kRate)
    {
        // The told count is the index of the last record, so the loop includes it; -1 for no
        // records leaves the list empty. The records are copied because the next decode resets the
        // stores behind them.
        const int told = Run(capture, rate);
        std::vector<Record> records;
        for (int i = 0; i <= told; ++i)
            records.emplace_back(host.Cfg().pCodes[i], int64_t(host.Cfg().pPositions[i]));
        return records;
    }
};

TEST_F(ISTDecodeTest, ExportsDescribeThePlugin)
{
    _JXPLUGIN info = host.Info();
    EXPECT_EQ(info.dwSize, 176u);
    EXPECT_EQ(info.dwVersion, 512u);
    EXPECT_EQ(info.dwFlags, 0x400000DCu);
    EXPECT_EQ(info.dwInputs, 1u);
    EXPECT_EQ(info.iSecondary, -1);
    EXPECT_STREQ(info.szName, "IST");
    // The widths travel as an address in u64Identity, which has to be valid even before anything
    // is decoded.
    const auto *widths = reinterpret_cast<const int32_t *>(uintptr_t(info.u64Identity));
    ASSERT_NE(widths, nullptr);
    EXPECT_EQ(widths[0], 0) << "no widths before a decode";
    EXPECT_EQ(host.DisplayName(), "IST Manchester");
    EXPECT_EQ(host.Bind().DrawItQ, nullptr);
    EXPECT_EQ(host.Bind().InitProc, nullptr);
    EXPECT_EQ(host.Bind().GetQuickSetInfo, nullptr);
    EXPECT_EQ(host.Bind().SearchPattern, nullptr);
    EXPECT_EQ(host.Bind().DrawIt(&host.Cfg(), nullptr, nullptr, 0, 0), 1);
    // There is one input: the indexes asked for below all give its name, with the mapped channel
    // in front.
    host.Cfg().iChannelMap[0] = 5;
    EXPECT_EQ(host.ChannelName(0), "5 OUTPUT");
    EXPECT_EQ(host.ChannelName(1), "5 OUTPUT");
    EXPECT_EQ(host.ChannelName(3), "5 OUTPUT");
    EXPECT_EQ(host.ReportColumns(), "Clock,R/W,Address,Data,CRC,Status");

    // Junk in each word, so the values checked below can come only from the defaults. Word 2 has
    // no field in the table and is cleared by WriteDefaults itself.
    for (int w = 0; w < 3; ++w)
        host.Cfg().dwSettings[w] = 0x77;
    host.Cfg().wDecoderFlags = 0x40;
    host.Cfg().dwInputCount = 3;
    ASSERT_TRUE(host.DefaultSettings());
    EXPECT_EQ(host.Cfg().dwInputCount, 1u);
    EXPECT_EQ(host.Cfg().iChannelMap[0], 0);
    EXPECT_EQ(host.Cfg().dwSettings[0], 0u);
    // One hex digit a field, lowest first: SYNC 8, R/W 3, address 5, dummy 6, data 13, CRC OK 10,
    // CRC Err 8, and the mark 1 on top.
    EXPECT_EQ(host.Cfg().dwSettings[1], 0x18AD6538u);
    EXPECT_EQ(host.Cfg().dwSettings[2], 0u);
    EXPECT_EQ(host.Cfg().wDecoderFlags, 0x40u) << "the defaults leave the flags";

    Line l(0);
    l.Idle(100).Bits(FrameBits(false, 0x50, 0xA5, 4), 10).Idle(400);
    ASSERT_EQ(Run(l.ToCapture(), kRate), 8) << "nine records: the opening idle, six, the frame's idle and the closing one";
    // Asked for again after the decode: the five widths are filled in now, with a 0 behind them.
    info = host.Info();
    widths = reinterpret_cast<const int32_t *>(uintptr_t(info.u64Identity));
    EXPECT_EQ(std::vector<int32_t>(widths, widths + 6), (std::vector<int32_t>{90, 130, 130, 90, 150, 0}));
}

TEST_F(ISTDecodeTest, DecoderCases)
{
    // `build` draws the line and `expected` runs after it, so the expectation can ask the line for
    // its bit starts and edges.
    struct Row {
        const char *name;
        int idle;
        std::function<void(Line &)> build;
        // The records after the opening idle record and before the closing one; empty
        // builder of expectations: none between them.
        std::function<std::vector<Record>(const Line &)> expected;
        // The expectations write 300 themselves, so a row that sets another tail has to use the
        // same number there.
        int64_t tail = 300;
    };
    const int64_t half = 10;
    // Drawn from a low and from a high line. The high one hides the first SYNC bit's rising edge,
    // and Frame has to put that half-bit back to reach the same records.
    auto write5A = [&](Line &l) { l.Idle(100).Bits(FrameBits(false, 0x50, 0xA5, 4), half).Idle(300); };
    std::vector<Row> rows = {
        {"write 50h A5h, CRC 4", 0, write5A,
         [&](const Line &l) { return frameRecords(false, 0x50, 0xA5, 4, l.BitStarts(), half, l.Now() + 300); }},
        {"read 12h 34h, CRC 7", 0, [&](Line &l) { l.Idle(100).Bits(FrameBits(true, 0x12, 0x34, 7), half).Idle(300); },
         [&](const Line &l) { return frameRecords(true, 0x12, 0x34, 7, l.BitStarts(), half, l.Now() + 300); }},
        {"from a high line: the same fields and positions", 1, write5A,
         [&](const Line &l) { return frameRecords(false, 0x50, 0xA5, 4, l.BitStarts(), half, l.Now() + 300); }},
        {"read from a high line", 1, [&](Line &l) { l.Idle(100).Bits(FrameBits(true, 0x12, 0x34, 7), half).Idle(300); },
         [&](const Line &l) { return frameRecords(true, 0x12, 0x34, 7, l.BitStarts(), half, l.Now() + 300); }},
        {"a wrong CRC", 0, [&](Line &l) { l.Idle(100).Bits(FrameBits(false, 0x50, 0xA5, 5), half).Idle(300); },
         [&](const Line &l) { return frameRecords(false, 0x50, 0xA5, 5, l.BitStarts(), half, l.Now() + 300); }},
        {"bits after the CRC are ignored", 0,
         [&](Line &l) {
             auto bits = FrameBits(false, 0x50, 0xA5, 4);
             // 24 bits in all, as many as Frame keeps cells for; a write is read from the first
             // 21.
             bits.insert(bits.end(), {1, 0, 1});
             l.Idle(100).Bits(bits, half).Idle(300);
         },
         [&](const Line &l) { return frameRecords(false, 0x50, 0xA5, 4, l.BitStarts(), half, l.Now() + 300); }},
        {"a write burst of 20 bits", 0,
         [&](Line &l) {
             auto bits = FrameBits(false, 0x50, 0xA5, 4);
             // One bit short of the 21 a write needs. The fall back to idle after the last bit
             // still adds two cells, so a 21st bit is formed, but both its halves are low and it
             // has no value.
             bits.resize(20);
             l.Idle(100).Bits(bits, half).Idle(300);
         },
         [&](const Line &l) { return std::vector<Record>{{kFraming, l.FirstEdgeFrom(0)}}; }},
        {"a second SYNC bit of 0", 1,
         [&](Line &l) {
             auto bits = FrameBits(false, 0x50, 0xA5, 4);
             // On a high line the first edge is the fall in the middle of the first SYNC bit, at
             // 110. The framing error is placed there, not at the bit's start at 100.
             bits[1] = 0;
             l.Idle(100).Bits(bits, half).Idle(300);
         },
         [&](const Line &l) { return std::vector<Record>{{kFraming, l.FirstEdgeFrom(0)}}; }},
        {"a half-bit pair of equal levels", 0,
         [&](Line &l) {
             // SYNC, write and an address bit of 1, then a bit of two high halves, then a 0.
             l.Idle(100).Bits({1, 1, 0, 1}, half).Cells({1, 1}, half).Bits({0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 1}, half).Idle(300);
         },
         [&](const Line &l) { return std::vector<Record>{{kFraming, l.FirstEdgeFrom(0)}}; }},
        {"a framing error, then a good frame", 0,
         [&](Line &l) {
             auto bits = FrameBits(false, 0x11, 0x22, 0);
             bits.resize(20);
             // The 300 quiet samples part the bursts: a burst ends at an interval of at least four
             // times the shortest of its first few, here 40.
             l.Idle(100).Bits(bits, half).Idle(300).Bits(FrameBits(true, 0x12, 0x34, 7), half).Idle(300);
         },
         [&](const Line &l) {
             // The broken frame drew 20 bits, so the starts of the second frame begin at index 20.
             std::vector<int64_t> second(l.BitStarts().begin() + 20, l.BitStarts().end());
             std::vector<Record> r{{kFraming, l.FirstEdgeFrom(0)}};
             const auto f = frameRecords(true, 0x12, 0x34, 7, second, half, l.Now() + 300);
             r.insert(r.end(), f.begin(), f.end());
             return r;
         }},
        {"two changes only", 0, [](Line &l) { l.Idle(100).Cells({1}, 50).Idle(100); },
         [](const Line &) { return std::vector<Record>{}; }},
        {"a frame from a high line at sample 3", 1,
         [&](Line &l) { l.Idle(3).Bits(FrameBits(false, 0x50, 0xA5, 4), half).Idle(300); },
         [&](const Line &l) {
             // The range start is the burst's first entry: the high line from there is the first
             // SYNC bit's first half.
             auto r = frameRecords(false, 0x50, 0xA5, 4, l.BitStarts(), half, l.Now() + 300);
             // The line is high from 0 to 13, less than three line units of 10, so the walk takes
             // entry 0 into the burst. The first SYNC record moves from 3 to 0 and the others
             // stay.
             r[0].second = 0;
             return r;
         }},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        Line l(row.idle);
        row.build(l);
        const Capture capture = l.ToCapture(row.tail);
        std::vector<Record> expected{{kIdle, 0}};
        const auto middle = row.expected(l);
        expected.insert(expected.end(), middle.begin(), middle.end());
        // The range is the whole capture here, so the closing record stands at its end whatever
        // lies between.
        expected.emplace_back(kIdle, capture.End());
        EXPECT_EQ(DecodeAll(capture), expected);
    }
}

TEST_F(ISTDecodeTest, AFrameFromAHighLineAtTheRangeStart)
{
    // The high half of the first SYNC bit is cut by the range start: the record starts there.
    Line l(1);
    l.Idle(100).Bits(FrameBits(false, 0x50, 0xA5, 4), 10).Idle(300);
    // Bits 8 to 11 of word 0 choose the range start: 2 takes it from mark 2, set on the next line.
    host.Cfg().dwSettings[0] = 2 << 8; // from cursor A
    host.Cfg().i64Marks[2] = 115;       // just after the first (falling) edge
    const auto records = DecodeAll(l.ToCapture(300));
    ASSERT_GE(records.size(), 2u);
    EXPECT_EQ(records[0], Record(kIdle, 115));
    // Only the position is checked, against the range start; the record's kind is left open.
    EXPECT_GE(records[1].second, 115);
}

TEST_F(ISTDecodeTest, TheFramesIdleRecordIsNotAfterTheRangeEnd)
{
    Line l(0);
    l.Idle(100).Bits(FrameBits(false, 0x50, 0xA5, 4), 10).Idle(300);
    // The range ends inside the last CRC bit (a 0: its rising edge at +10 is seen).
    const int64_t end = l.BitStarts()[20] + 15;
    // Bits 12 to 15 of word 0 choose the range end, here mark 3.
    host.Cfg().dwSettings[0] = 3 << 12; // to cursor B
    host.Cfg().i64Marks[3] = end;
    const auto records = DecodeAll(l.ToCapture(300));
    ASSERT_EQ(records.size(), 9u);
    // The kind is named outright, not computed, so CrcIst::Frame has to give 4 for this write.
    EXPECT_EQ(records[6].first, kCrcOk + valueOf(false, 0x50, 0xA5, 4));
    // Two half-bits after 500 would be 520; the record is held at 515 and meets the closing one.
    EXPECT_EQ(records[7], Record(kIdle, end));
    EXPECT_EQ(records[8], Record(kIdle, end));
}

TEST_F(ISTDecodeTest, RefusedAndEmptyDecodes)
{
    Line l(0);
    l.Idle(100).Bits(FrameBits(false, 0x50, 0xA5, 4), 10).Idle(300);
    // Kept in the fixture because the host is given a pointer to it, and the analyses below share
    // it.
    m_capture = l.ToCapture();
    host.SetCapture(&m_capture, kRate);
    host.Cfg().pfnDataCheck = &refuse;
    host.Analysis();
    EXPECT_EQ(host.RawCount(), -1);
    // Cleared first, or the refusal would hide the channel check.
    host.Cfg().pfnDataCheck = nullptr;
    host.Cfg().iChannelMap[0] = 200;
    host.Analysis();
    // RunDecode returns true for this case but leaves the stores empty, so the published count is
    // one less than none.
    EXPECT_EQ(host.RawCount(), -1) << "a channel the capture does not have";
    host.Cfg().iChannelMap[0] = 0;
    // This stop makes Decode return from inside the edge scan, before the opening idle record is
    // added.
    host.StopAfterSamples(2);
    host.Analysis();
    EXPECT_EQ(host.RawCount(), -1) << "stopped during the edge scan: no records at all";
    host.StopAfterSamples(0);
}

// A stop the host asks for once the edges are listed ends the burst walk: the idle records of
// the range's ends, no frame after the stop.
TEST_F(ISTDecodeTest, StopAfterTheEdgeScanKeepsTheRecordsSoFar)
{
    Line l(0);
    l.Idle(100).Bits(FrameBits(false, 0x50, 0xA5, 4), 10).Idle(300).Bits(FrameBits(true, 0x12, 0x34, 7), 10).Idle(300);
    const Capture capture = l.ToCapture(300);
    const auto whole = DecodeAll(capture);
    // Undisturbed, the two frames give 18 records: 7 for the write, 9 for the read and the two at
    // the range's ends.
    ASSERT_GT(whole.size(), 10u);
    host.StopOnceProgressShown(true);
    const auto stopped = DecodeAll(capture);
    host.StopOnceProgressShown(false);
    // The burst walk looks for a stop already while it measures the intervals, so not even the
    // first frame is read.
    EXPECT_EQ(stopped, (std::vector<Record>{{kIdle, 0}, {kIdle, capture.End()}}));
    // A stopped decode leaves nothing behind that changes the next one.
    EXPECT_EQ(DecodeAll(capture), whole);
}

TEST_F(ISTDecodeTest, RandomFramesOfThePythonModel)
{
    for (int idle : {0, 1}) {
        for (int seed : {1, 2, 3}) {
            SCOPED_TRACE("idle " + std::to_string(idle) + " seed " + std::to_string(seed));
            const jxtest::PythonRun run = jxtest::RunPythonScript(
                "plugins/dec_ist/tests/ist_frames.py", {"frames", QString::number(seed), "60", QString::number(idle)});
            ASSERT_TRUE(run.ok()) << run.err.toStdString();
            const QList<QByteArray> lines = run.out.trimmed().split('\n');
            // The first line holds the starting level and the end, the second the changes, and
            // each further line one frame; with fewer than three there would be nothing to
            // compare.
            ASSERT_GE(lines.size(), 3);
            const QList<QByteArray> head = lines[0].split(' ');
            std::vector<LevelChange> changes;
            int level = head[1].toInt();
            for (const QByteArray &c : lines[1].split(' ').mid(1)) {
                // The script lists positions only; the level after each change is the opposite of
                // the one before.
                level = 1 - level;
                changes.push_back({c.toLongLong(), 0, level != 0});
            }
            uint8_t word[16] = {uint8_t(head[1].toInt())};
            const Capture capture = Capture::FromLevels(changes, head[2].toLongLong(), word);
            const std::vector<Record> records = DecodeAll(capture);
            // The frames' records, idle records left out.
            std::vector<Record> got;
            // Idle records carry no frame value, so comparing the whole code is enough to drop
            // them.
            for (const Record &r : records)
                if (r.first != kIdle)
                    got.push_back(r);
            // Runs on through the decoded records from frame to frame: one for a broken frame, six
            // for a write, eight for a read.
            size_t at = 0;
            int framing = 0, wrong = 0;
            for (int i = 2; i < lines.size(); ++i) {
                SCOPED_TRACE(lines[i].toStdString().substr(0, 40));
                const QList<QByteArray> f = lines[i].split(' ');
                const QByteArray kind = f[1];
                const bool read = f[2].toInt() != 0;
                const uint32_t address = f[3].toUInt(), data = f[4].toUInt(), crc = f[5].toUInt();
                // The first edge, where a framing error is placed; the bit starts follow from the
                // eighth word on.
                const int64_t first = f[6].toLongLong();
                std::vector<int64_t> starts;
                for (const QByteArray &s : f.mid(7))
                    starts.push_back(s.toLongLong());
                ASSERT_LT(at, got.size());
                if (kind == "broken") {
                    ++framing;
                    EXPECT_EQ(got[at], Record(kFraming, first));
                    ++at;
                    continue;
                }
                const uint32_t v = valueOf(read, address, data, crc);
                // kinds[k] starts at bit[k]. Both lists must grow together, in the order in which
                // Frame adds its records, so the dummies go in before the data.
                std::vector<uint32_t> kinds{kSync, kSync, kRw, kAddress};
                std::vector<size_t> bit{0, 1, 2, 3};
                if (read) {
                    kinds.insert(kinds.end(), {kDummy, kDummy});
                    bit.insert(bit.end(), {10, 11});
                }
                kinds.insert(kinds.end(), {kData, kind == "good" ? kCrcOk : kCrcErr});
                bit.insert(bit.end(), {read ? 12u : 10u, read ? 20u : 18u});
                wrong += kind == "badcrc";
                for (size_t k = 0; k < kinds.size(); ++k, ++at) {
                    ASSERT_LT(at, got.size());
                    EXPECT_EQ(got[at].first, kinds[k] + v) << k;
                    // Within the edges' jitter and the half-bit time's rounding.
                    EXPECT_NEAR(double(got[at].second), double(starts[bit[k]]), 3.0) << k;
                }
            }
            // No records may be left over, as there would be if a burst were split in two.
            EXPECT_EQ(at, got.size());
            // At least one faulty frame has to be among the random ones, or the error cases went
            // untried.
            EXPECT_GT(framing + wrong, 0);
            // Idle records count here too: the one that closes a frame must not stand after the
            // next frame's first record.
            for (size_t i = 1; i < records.size(); ++i)
                EXPECT_LE(records[i - 1].second, records[i].second) << i;
        }
    }
}

TEST_F(ISTDecodeTest, Labels)
{
    struct Row {
        uint32_t code;
        const char *text;
        int colour; // palette index; -1 no label
    };
    // SYNC 8, R/W 3, Address 5, Dummy 6, Data 13, CRC OK 10, CRC Err 8 (the defaults).
    const uint32_t write5A = valueOf(false, 0x50, 0xA5, 4), read12 = valueOf(true, 0x12, 0x34, 6);
    // The CRC error text is worked out from the code alone: read12 carries 6, while its address
    // and data call for 7. The last code has a kind the decoder does not use and gets no label,
    // like the idle record.
    const std::vector<Row> rows = {
        {kSync + write5A, "SYNC", 8},          {kRw + write5A, "Write", 3},           {kRw + read12, "Read", 3},
        {kAddress + write5A, "Addr:50h", 5},   {kDummy + read12, "DUM", 6},           {kData + write5A, "Data:A5h", 13},
        {kCrcOk + write5A, "CRC:4h OK", 10},   {kCrcErr + read12, "CRC:6h Error(Exp 7h)", 8},
        {kFraming, "Framing Err", 8},          {kIdle, "", -1},                       {0x10000000u, "", -1},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.text);
        const DecodeLabel label = host.Label(r.code);
        EXPECT_EQ(label.has, r.colour >= 0);
        EXPECT_EQ(label.text, r.text);
        if (r.colour >= 0) {
            EXPECT_EQ(label.fillColor, CColorPicker::GetColor(r.colour));
            EXPECT_EQ(label.textColor, CColorPicker::GetTextColor(r.colour));
        }
    }
}

TEST_F(ISTDecodeTest, ReportHasALinePerFrameAndOnePerFramingError)
{
    Line l(0);
    auto broken = FrameBits(false, 0x11, 0x22, 0);
    // Cut to 20 bits, which makes this frame a framing error.
    broken.resize(20);
    l.Idle(100)
        .Bits(FrameBits(false, 0x50, 0xA5, 4), 10)
        .Idle(300)
        .Bits(broken, 10)
        .Idle(300)
        .Bits(FrameBits(true, 0x12, 0x34, 6), 10)
        .Idle(300);
    // The records themselves are not needed; the report is built from what this decode leaves in
    // the plug-in.
    DecodeAll(l.ToCapture(300));
    const ReportTable t = ReadReport(host.Report(), ReportCells::Trimmed);
    ASSERT_TRUE(t.ok);
    EXPECT_EQ(t.columns, (QStringList{"R/W", "Address", "Data", "CRC", "Status"}));
    ASSERT_EQ(t.rows.size(), 3u);
    EXPECT_EQ(t.rows[0].cells, (QStringList{"Write", "50h", "A5h", "4h", "OK"}));
    EXPECT_EQ(t.rows[0].clock, l.BitStarts()[0]);
    // A framing error has no fields to show, so its line fills the status column alone.
    EXPECT_EQ(t.rows[1].cells, (QStringList{"", "", "", "", "Framing Err"}));
    // The first frame drew bits 0 to 20 and the broken one 21 to 40, so the read frame begins at
    // 41.
    EXPECT_EQ(t.rows[1].clock, l.FirstEdgeFrom(l.BitStarts()[21]));
    EXPECT_EQ(t.rows[2].cells, (QStringList{"Read", "12h", "34h", "6h", "Error (Exp 7h)"}));
    EXPECT_EQ(t.rows[2].clock, l.BitStarts()[41]);
    // The cells carry their colours as digit pairs: R/W has colour 3, so "89" is expected here,
    // and an OK status has 10, so "MN".
    EXPECT_EQ(t.rows[0].Code(0), pairCode(3));
    EXPECT_EQ(t.rows[0].Code(4), pairCode(10));
    EXPECT_EQ(t.rows[1].Code(4), pairCode(8));
    // A wrong CRC turns its own cell to the error colour 8, while the data cell beside it keeps
    // 13.
    EXPECT_EQ(t.rows[2].Code(3), pairCode(8));
    EXPECT_EQ(t.rows[2].Code(2), pairCode(13));
}
