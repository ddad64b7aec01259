// Generated USB PD packets decoded by the plug-in as a host loads it: the record sequence of each
// kind of packet, the ordered-set rules, the CRC, chunk padding, pauses and glitches, the bit
// rate, and the shell's exports.
#include "plugins/dec_usb_pd/tests/PdSignal.h"

#include "testing/decodehost/PluginHostFixture.h"

#include <cstdlib>

namespace {

// A record code is one flag for its kind plus a payload in the low bits, mostly 16 bits wide. A
// 32-bit value travels as two records: bit 16 marks the upper half, and for a data object that
// upper half also carries the object's number, counted from 1, from bit 17 on. Object 2 of
// 0x1234ABCD is therefore kData + 0xABCD, then kData + 0x10000 + 0x40000 + 0x1234.
constexpr uint32_t kUnknown = 0x80000000, kIdle = 0x40000000, kPreamble = 0x20000000, kOs = 0x10000000,
                   kHeader = 0x08000000, kData = 0x04000000, kCrc = 0x02000000, kEop = 0x01000000,
                   kBadCrc = 0x00800000, kExtHeader = 0x00400000, kByte = 0x00200000;
// In Hz. At the nominal 300 kbit/s one bit lasts about 167 samples, so a position tolerance of one
// sample is far below a bit.
constexpr uint64_t kRate = 50000000;
// Five-bit symbols; four of them in a row form an ordered set.
constexpr uint8_t S1 = 24, S2 = 17, S3 = 6, R1 = 7, R2 = 25;

// The object count in bits 14..12 of `header` is not derived from `objects`, so the caller keeps
// the two in step: 0x2161 goes with two objects, 0x0041 with none. The other packet fields keep
// their defaults, and a test overrides them on the returned value.
PdPacket message(uint16_t header, std::vector<uint32_t> objects = {})
{
    PdPacket p;
    p.header = header;
    p.objects = std::move(objects);
    return p;
}

class PdDecodeTest : public PluginHostFixture
{
protected:
    PdDecodeTest() : PluginHostFixture("dec_usb_pd", kRate) {}

    // Word 3 keeps its value between decodes of one test, so a table of cases has to set it for
    // each row.
    void Strict(bool on) { host.Cfg().dwSettings[3] = on ? 1 : 0; }
    // Decodes at the rate the signal was generated with. A test that needs the two to differ, or
    // needs the capture itself, calls Decode directly.
    std::vector<Record> Run(const PdSignal &signal) { return Decode(signal.ToCapture(), signal.Rate()); }
    // The records of one packet (with its Idle) from the preamble on.
    static std::vector<uint32_t> Kinds(const std::vector<Record> &records)
    {
        return CodesOf(records);
    }
};

} // namespace

TEST_F(PdDecodeTest, MessageWithTwoObjectsGivesEveryFieldInOrder)
{
    PdSignal s(kRate);
    s.Quiet(100);
    const PdMarks m = s.Packet(message(0x2161, {0x0A019096, 0x1234ABCD}));
    s.Quiet(100);
    const std::vector<Record> r = Run(s);
    // A 0 marks a record the loop skips: the two CRC halves, whose value depends on the content
    // and whose kind is checked after the loop. Object 0x0A019096 is expected low half first,
    // 0x9096 and then 0x0A01.
    const std::vector<uint32_t> expected = {kPreamble,  kOs + 0,    kHeader + 0x2161,
                                            kData + 0x9096, kData + 0x10000 + 0x20000 + 0x0A01,
                                            kData + 0xABCD, kData + 0x10000 + 0x40000 + 0x1234,
                                            0,          0,          kEop,       kIdle};
    // Fatal on purpose, because the fixed indices up to r[10] below would otherwise read past the
    // end.
    ASSERT_EQ(r.size(), expected.size());
    for (size_t i = 0; i < r.size(); ++i) {
        if (expected[i]) {
            EXPECT_EQ(r[i].first, expected[i]) << i;
        }
    }
    EXPECT_EQ(r[7].first & 0xFFFF0000u, kCrc);
    EXPECT_EQ(r[8].first & 0xFFFF0000u, kCrc + 0x10000);
    // Positions within one sample of the generated fields.
    auto near = [](int64_t a, int64_t b) { return std::llabs(a - b) <= 1; };
    EXPECT_TRUE(near(r[0].second, m.preamble)) << r[0].second << " " << m.preamble;
    EXPECT_TRUE(near(r[1].second, m.orderedSet)) << r[1].second << " " << m.orderedSet;
    EXPECT_TRUE(near(r[2].second, m.header));
    EXPECT_EQ(r[3].second, r[4].second) << "the halves of an object share a start";
    EXPECT_TRUE(near(r[3].second, m.data));
    EXPECT_EQ(r[7].second, r[8].second);
    EXPECT_TRUE(near(r[7].second, m.crc));
    EXPECT_TRUE(near(r[9].second, m.eop));
    // Idle is placed where the packet ends, not where the next one starts.
    EXPECT_TRUE(near(r[10].second, m.end));
}

TEST_F(PdDecodeTest, OrderedSetsStrictAndTolerant)
{
    // `os` is the number added to kOs in the ordered-set record; 5 and 6 are the two resets, which
    // have no message behind them.
    struct Case {
        uint8_t k[4];
        bool strict;
        int preambleBits;
        uint32_t os; // 0xFF: no packet
    };
    // Three matching symbols of four are enough, even in strict mode. S1 S1 S1 S3 differs in one
    // place from set 0 (S1 S1 S1 S2) and also in one place from set 1 (S1 S1 S3 S3), so the order
    // of the decoder's table decides and 0 is expected. Strictness shows in the preamble: 40 bits
    // pass when tolerant and fail when strict.
    const Case cases[] = {
        {{S1, S1, S1, S2}, true, 64, 0},     {{S1, S1, S1, S2}, false, 64, 0},
        {{S1, S1, S1, S3}, true, 64, 0},     // three of four, the first row wins
        {{S1, S1, S3, S3}, false, 64, 1},    {{S1, S3, S1, S3}, true, 64, 2},
        {{S1, R2, R2, S3}, true, 64, 3},     {{S1, R2, S3, S2}, false, 64, 4},
        {{R1, R1, S1, R2}, true, 64, 5},     {{R1, S1, R1, S3}, true, 64, 6},
        {{S1, S1, S1, S2}, false, 40, 0},    // tolerant: 16 + 16 bits are enough
        {{S1, S1, S1, S2}, true, 40, 0xFF},  // strict wants all 64
        {{S2, S3, R1, R2}, true, 64, 0xFF},  // nothing like an ordered set
    };
    for (const Case &c : cases) {
        Strict(c.strict);
        PdSignal s(kRate);
        s.Quiet(100);
        PdPacket p = message(0x0041);
        std::copy(c.k, c.k + 4, p.kcodes);
        // Taken from the expected result, so a new reset row needs no field of its own, but a
        // reset with another number would have to be added here.
        p.reset = c.os == 5 || c.os == 6;
        p.preambleBits = c.preambleBits;
        const PdMarks m = s.Packet(p);
        s.Quiet(100);
        const std::vector<Record> r = Run(s);
        const std::string what = std::to_string(c.k[0]) + "," + std::to_string(c.k[3]) + (c.strict ? " strict" : "");
        // Only the absence of an ordered-set record is required; whatever else the decoder reports
        // for such a signal is left open.
        if (c.os == 0xFF) {
            bool sop = false;
            for (const Record &x : r)
                sop = sop || (x.first & kOs);
            EXPECT_FALSE(sop) << what;
            continue;
        }
        ASSERT_GE(r.size(), 3u) << what;
        EXPECT_EQ(r[0].first, kPreamble) << what;
        EXPECT_EQ(r[1].first, kOs + c.os) << what;
        // The start must be right even when one symbol is wrong or the preamble is short.
        EXPECT_LE(std::llabs(r[1].second - m.orderedSet), 1) << what;
        if (p.reset) {
            // A reset is delivered at once: Preamble, the ordered set, Idle.
            ASSERT_EQ(r.size(), 3u) << what;
            EXPECT_EQ(r[2].first, kIdle);
        }
    }
}

TEST_F(PdDecodeTest, WrongCrcChangesOnlyTheCrcRecords)
{
    // Both signals are built by the same calls with the same settings, so their timing agrees and
    // whole records, positions included, can be compared.
    PdSignal good(kRate), bad(kRate);
    PdPacket p = message(0x1161, {0x0A019096});
    good.Quiet(100).Packet(p);
    good.Quiet(100);
    p.badCrc = true;
    bad.Quiet(100).Packet(p);
    bad.Quiet(100);
    const std::vector<Record> a = Run(good), b = Run(bad);
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        // The mask drops bit 16 and the value, so both CRC halves pass as kCrc and everything else
        // must be identical.
        if ((a[i].first & 0xFFF00000u) != kCrc) {
            EXPECT_EQ(a[i], b[i]) << i;
            continue;
        }
        // The generator flipped the lowest CRC bit; the records keep the value they received.
        const uint32_t flipped = (a[i].first & 0x10000) ? 0 : 1;
        EXPECT_EQ(b[i].first, kBadCrc + ((a[i].first & 0x1FFFF) ^ flipped)) << i;
        EXPECT_EQ(a[i].second, b[i].second);
    }
    // With one object the CRC follows Preamble, ordered set, Header and two data halves, hence
    // indices 5 and 6.
    EXPECT_EQ(b[5].first & 0xFFFF0000u, kBadCrc);
    EXPECT_EQ(b[6].first & 0xFFFF0000u, kBadCrc + 0x10000);
}

TEST_F(PdDecodeTest, ExtendedChunkPadsPastItsDataSize)
{
    PdSignal s(kRate);
    // Two objects make 8 bytes: 2 for the extended header, 5 of data and 1 of padding. The count
    // in the header and the length of `bytes` have to agree with this.
    PdPacket p = message(0x8000 | 0x2000 | 0x0041); // extended, NDO 2
    p.hasExtendedHeader = true;
    p.extendedHeader = 0x8005; // chunked, Data Size 5
    p.bytes = {1, 2, 3, 4, 5, 0};
    s.Quiet(100).Packet(p);
    s.Quiet(100);
    const std::vector<Record> r = Run(s);
    // The sixth byte lies past Data Size 5 and comes as 0x00300000, which is kByte with bit 20 set
    // and value 0. The two zeros after it stand for the CRC halves.
    const std::vector<uint32_t> expected = {kPreamble,  kOs,        kHeader + p.header, kExtHeader + 0x8005,
                                            kByte + 1,  kByte + 2,  kByte + 3,          kByte + 4,
                                            kByte + 5,  0x00300000, 0,                  0,
                                            kEop,       kIdle};
    ASSERT_EQ(r.size(), expected.size());
    for (size_t i = 0; i < r.size(); ++i) {
        if (expected[i]) {
            EXPECT_EQ(r[i].first, expected[i]) << i;
        }
    }
    EXPECT_EQ(r[10].first & 0xFFFF0000u, kCrc) << "the CRC covers the bytes";
}

TEST_F(PdDecodeTest, PauseInsidePacketIsUnknownAndWaitsForTheNextPacket)
{
    PdSignal s(kRate);
    s.Quiet(100);
    // A packet cut after its header: 60 µs of nothing, then a whole message.
    std::vector<int> bits;
    // The preamble is built by hand, alternating from 0, because this packet has to stop without
    // CRC or EOP.
    for (int i = 0; i < 64; ++i)
        bits.push_back(i & 1);
    for (uint8_t k : {S1, S1, S1, S2})
        PdSignal::Push(bits, k, 5);
    PdSignal::PushNibbles(bits, 0x1161, 4);
    // Two nibbles are less than the 16 bits of a data half, so no Data record may appear between
    // the Header and the Unknown.
    PdSignal::PushNibbles(bits, 0x9096, 2); // the bit in flight at the pause is lost, not the header
    s.Bits(0, bits);
    s.Quiet(60);
    s.Packet(message(0x0041));
    s.Quiet(100);
    const std::vector<uint32_t> codes = CodesOf(Run(s));
    ASSERT_GE(codes.size(), 5u);
    EXPECT_EQ(codes[0], kPreamble);
    EXPECT_EQ(codes[1], kOs);
    EXPECT_EQ(codes[2], kHeader + 0x1161);
    // The cut packet ends in Unknown and not in Idle; the Preamble of the next packet follows it
    // directly.
    EXPECT_EQ(codes[3], kUnknown);
    EXPECT_EQ(codes[4], kPreamble) << "delivered with the next packet";
    EXPECT_EQ(codes.back(), kIdle);
}

TEST_F(PdDecodeTest, GlitchBetweenTheHalvesOfAOneIsIgnored)
{
    PdSignal clean(kRate), glitched(kRate);
    clean.Quiet(100).Packet(message(0x1161, {0x0A019096}));
    clean.Quiet(100);
    glitched.Quiet(100);
    // One sample (0.06 UI) flipped just after the middle of preamble bit 1.
    const double ui = 1e9 / 300000.0;
    glitched.Glitch(0, ui * 1.5 + 200, 1);
    glitched.Packet(message(0x1161, {0x0A019096}));
    glitched.Quiet(100);
    // Codes only: the positions of the two decodes are not compared.
    EXPECT_EQ(CodesOf(Run(glitched)), CodesOf(Run(clean)));
}

TEST_F(PdDecodeTest, BitRateAndLowRates)
{
    PdSignal s(kRate, 300000.0, 0.05);
    s.Quiet(100).Packet(message(0x0041));
    s.Quiet(100);
    EXPECT_EQ(CodesOf(Run(s)).front(), kPreamble);
    // No packet survives a rate of 0 or a preamble under 64 samples: one Idle at the range start.
    for (uint64_t rate : {uint64_t(0), uint64_t(500000)}) {
        // A signal cannot be generated at rate 0, so that case uses a 1 MHz capture and passes 0
        // to the decoder alone.
        PdSignal low(rate == 0 ? 1000000 : rate);
        low.Quiet(100).Packet(message(0x0041));
        low.Quiet(100);
        const std::vector<Record> r = Decode(low.ToCapture(), rate);
        ASSERT_EQ(r.size(), 1u) << rate;
        EXPECT_EQ(r[0], Record(kIdle, 0)) << rate;
    }
}

TEST_F(PdDecodeTest, NoPacketGivesOneIdleAtTheRangeStart)
{
    // Idle is reported even for a silent line, so the record list is not empty.
    PdSignal s(kRate);
    s.Quiet(500);
    const std::vector<Record> r = Run(s);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0], Record(kIdle, 0));
}

TEST_F(PdDecodeTest, BothLinesAndJitter)
{
    PdSignal s(kRate, 310000.0, 0.1);
    s.Quiet(100);
    PdPacket a = message(0x1161, {0x0A019096});
    PdPacket b = message(0x0041);
    // The second message goes out on the other line, after the first has ended; both must come out
    // of one decode in time order.
    b.line = 1;
    s.Packet(a);
    s.Quiet(200);
    s.Packet(b);
    s.Quiet(100);
    const std::vector<uint32_t> codes = CodesOf(Run(s));
    std::vector<uint32_t> headers;
    for (uint32_t c : codes)
        if ((c & 0xFFFF0000u) == kHeader)
            headers.push_back(c & 0xFFFF);
    EXPECT_EQ(headers, (std::vector<uint32_t>{0x1161, 0x0041}));
    for (uint32_t c : codes)
        EXPECT_FALSE(c & (kUnknown | kBadCrc)) << std::hex << c;
}

TEST_F(PdDecodeTest, ShellExports)
{
    const _JXPLUGIN info = host.Info();
    EXPECT_STREQ(info.szName, "USB PD 2.0");
    EXPECT_EQ(info.dwFlags, 0x4000009Cu);
    host.Cfg().iChannelMap[1] = 5;
    EXPECT_EQ(host.ChannelName(1), QString("5 CC2"));
    DECODE_QUICKSET q{};
    ASSERT_TRUE(host.QuickSet(&q, true));
    EXPECT_EQ(q.u64SampleRate, kRate);
    // Defaults leave the dialog's bits, word 3 and the later colour slots.
    host.Cfg().dwSettings[0] = 0xE0000033;
    host.Cfg().dwSettings[2] = 0x12345678;
    host.Cfg().dwSettings[3] = 1;
    ASSERT_TRUE(host.DefaultSettings());
    EXPECT_EQ(host.Cfg().dwSettings[0], 0xE0000000u);
    // Six four-bit colour slots, slot i defaulting to colour i. The top byte is masked out because
    // the defaults do not set it.
    EXPECT_EQ(host.Cfg().dwSettings[1] & 0xFFFFFF, 0x543210u);
    EXPECT_EQ(host.Cfg().dwSettings[2], 0x12345678u);
    EXPECT_EQ(host.Cfg().dwSettings[3], 1u);
    EXPECT_EQ(host.Cfg().iChannelMap[1], 1);
}

TEST_F(PdDecodeTest, QuietPassDecodesWithoutPublishing)
{
    PdSignal s(kRate);
    s.Quiet(100).Packet(message(0x0041));
    s.Quiet(100);
    host.Cfg().u64Continue = 1;
    // The host receives a pointer, so the capture is kept in the fixture and not in a temporary.
    m_capture = s.ToCapture();
    host.SetCapture(&m_capture, kRate);
    // With no code buffer the decoder must still count its records and must not put a buffer in
    // place.
    host.Cfg().pCodes = nullptr;
    host.Analysis();
    EXPECT_EQ(host.RawCount(), 7); // Preamble, SOP, Header, two CRC halves, EOP, Idle
    EXPECT_EQ(host.Cfg().pCodes, nullptr);
}

TEST_F(PdDecodeTest, InfoColumnsAndReleasedStores)
{
    const _JXPLUGIN info = host.Info();
    const std::vector<int32_t> widths = {100, 65, 145, 155, 85, 40, 60, 75, 75, 120, 600, 170, 0};
    // The field carries the address of the width list as an integer. Thirteen entries are read,
    // one for each column title below; the last, for Information, is 0.
    const int32_t *listed = reinterpret_cast<const int32_t *>(uintptr_t(info.u64Identity));
    ASSERT_NE(listed, nullptr);
    EXPECT_EQ(std::vector<int32_t>(listed, listed + widths.size()), widths);
    EXPECT_EQ(host.ReportColumns(),
              "Clock,SOP_Sequence,Header(h),Message Type,Port Data/Power Role,Cable Plug,Rev.,Msg ID,Obj(s) Cnt,"
              "Extended,Extended Msg Hdr(h),Data Obj(s)(h),Information");
    PdSignal s(kRate);
    s.Quiet(100).Packet(message(0x0041));
    s.Quiet(100);
    EXPECT_EQ(Run(s).size(), 7u);
    ASSERT_NE(host.Bind().ClearDataArray, nullptr);
    host.Bind().ClearDataArray();
    // A decode after the release starts from empty stores.
    EXPECT_EQ(Run(s).size(), 7u);
}

TEST_F(PdDecodeTest, RangeStartAtACursorSkipsWhatComesBefore)
{
    PdSignal s(kRate);
    s.Quiet(100).Packet(message(0x0041));
    s.Quiet(2000);
    const Capture capture = s.ToCapture();
    // 1000 samples are 20 µs at this rate, so the cursor falls well inside the 2000 µs of quiet
    // after the packet.
    const int64_t cursor = capture.End() - 1000;
    host.Cfg().dwSettings[0] = (host.Cfg().dwSettings[0] & ~0xFu) | 3; // range start: markers[3]
    host.Cfg().i64Marks[3] = cursor;
    const std::vector<Record> r = Decode(capture, kRate);
    ASSERT_EQ(r.size(), 1u) << "the packet before the cursor is not decoded";
    // The Idle of an empty range sits at the cursor, not at sample 0.
    EXPECT_EQ(r[0], Record(kIdle, cursor));
}
