// The AVSBus decoder as a host runs it, on frames built from the AVSBus 1.x and 2.0 frame
// definitions: idle runs and realignment, command data kinds, the slave frame's read layout,
// the CRC-3 verdicts, the decode range, cut frames; the 2.0 markers and target address, prefix
// frames after a clock pause, back-to-back frames, answers of their own and answers cut short.
#include "plugins/dec_avs/tests/AvsHostFixture.h"

#include <gtest/gtest.h>

#include <functional>

#include <iomanip>
#include <sstream>
#include <string>

using namespace avstest;
using G = AvsBusGenerator;

namespace {

// Each code becomes eight digits and a space, nine characters in all, so whole record lists
// compare as one string and a mismatch prints both sides.
std::string hex(const std::vector<uint32_t> &codes)
{
    std::ostringstream s;
    for (uint32_t c : codes)
        s << std::hex << std::setw(8) << std::setfill('0') << c << " ";
    return s.str();
}


// The records of a 32-bit master frame.
std::vector<uint32_t> master32(uint32_t start, uint32_t cmd, uint32_t group, uint32_t type, uint32_t select,
                               uint32_t data, bool crcWrong = false)
{
    // The frame is built again from the same arguments so that the expected CRC value comes from
    // its own bits 29-31. A flipped check bit is thus part of the value, and bit 27 of the record
    // is set on top of it.
    const AvsBits b = G::Master32(start, cmd, group, type, select, data, crcWrong ? 1 : 0);
    const uint32_t crc = uint32_t(b[29] << 2 | b[30] << 1 | b[31]);
    return {0x40000000u | start, 0xF0000000u | cmd, 0xC0000000u | group, 0xD0000000u | type, 0x60000000u | select,
            (cmd == 3 ? 0x80000000u : 0xE0000000u) | data, 0xB0000000u | crc | (crcWrong ? 0x08000000u : 0)};
}

// The three bits from `at` on, first bit highest: 29 in a 32-bit frame, 44 in a 48-bit one, where
// a marker still follows.
uint32_t crcOf(const AvsBits &b, int at) { return uint32_t(b[size_t(at)] << 2 | b[size_t(at) + 1] << 1 | b[size_t(at) + 2]); }

} // namespace

class AvsDecodeTest : public AvsHostFixture
{
};

TEST_F(AvsDecodeTest, IdleOnesThenAFrame)
{
    Settings(2, false);
    G g;
    g.Idle(40);
    // The frame's bit 0 is clock 40, since 40 idle clocks come first. With the generator's
    // defaults edge k falls at 105 + 10k, so f[31] is 415 and f[40] is 505.
    g.Frames(G::Master32(1, 0, 0, 0, 5, 0x1234), Ones(32));
    const std::vector<Record> r = Labelled(g);
    const std::vector<int64_t> &f = g.Falls();
    ASSERT_EQ(r.size(), 9u);
    EXPECT_EQ(r[0], Record(0x10000000u, f[31] + 5)); // half a 10-sample period after the 32nd edge
    EXPECT_EQ(r[1], Record(0x10000000u, f[40] - 1)); // one sample before MData's first 0
    // A field ends at the falling edge that takes the next field's first bit: start is clocks 40
    // and 41, so it ends at f[42]. Data is clocks 53-68 and ends at f[69].
    EXPECT_EQ(r[2], Record(0x40000001u, f[42]));
    EXPECT_EQ(r[3], Record(0xF0000000u, f[44]));
    EXPECT_EQ(r[7], Record(0xE0001234u, f[69]));
    // No field follows the CRC, so it ends half a period after its own last edge.
    EXPECT_EQ(r[8].second, f[71] + 5);
    // Drops the two idle records at nine characters each, leaving the seven of the frame.
    EXPECT_EQ(hex(CodesOf(r)).substr(18), hex(master32(1, 0, 0, 0, 5, 0x1234)));
}

TEST_F(AvsDecodeTest, Frames32)
{
    struct Case {
        const char *name;
        bool sdata;
        std::vector<std::pair<AvsBits, AvsBits>> frames;
        std::vector<uint32_t> expected;
    };
    // The two answers differ in bits 8-28: 0xBEEF has zeros among them, while the 21 reserved bits
    // of the other answer are all ones.
    const AvsBits readAnswer = G::SlaveRead32(0, 0x04, 0xBEEF);
    const AvsBits otherAnswer = G::SlaveOther32(0, 0x11);
    const AvsBits cutFrame = G::Master32(1, 0, 0, 0, 0, 1);
    // SData answers lag by one frame: the slave part clocked with a command answers the command
    // before it. In the three-frame case readAnswer therefore stands beside a write but follows a
    // read, and gets the data layout. The first slave part has no command before it, so its own
    // bits decide the layout.
    const std::vector<Case> cases = {
        {"a read command's data is reserved", false, {{G::Master32(1, 3, 0, 2, 1, 0xFFFF), Ones(32)}},
         master32(1, 3, 0, 2, 1, 0xFFFF)},
        {"a write", false, {{G::Master32(1, 0, 0, 0, 0, 0x0280), Ones(32)}}, master32(1, 0, 0, 0, 0, 0x0280)},
        {"a wrong CRC sets bit 27 only", false, {{G::Master32(1, 1, 1, 14, 0, 0x00AA, 1), Ones(32)}},
         master32(1, 1, 1, 14, 0, 0x00AA, true)},
        {"the answer to a read carries data and five reserved bits, to a write 21 reserved bits", true,
         {{G::Master32(1, 3, 0, 0, 0, 0xFFFF), otherAnswer},
          {G::Master32(1, 0, 0, 0, 0, 0x0100), readAnswer},
          {G::Master32(1, 0, 0, 0, 0, 0x0100), otherAnswer}},
         {0x50000000u, 0x20000000u, 0x30000011u, 0x701FFFFFu, 0xB0000000u | crcOf(otherAnswer, 29),
          0x50000000u, 0x20000000u, 0x30000004u, 0xE000BEEFu, 0x9000001Fu, 0xB0000000u | crcOf(readAnswer, 29),
          0x50000000u, 0x20000000u, 0x30000011u, 0x701FFFFFu, 0xB0000000u | crcOf(otherAnswer, 29)}},
        {"the first slave frame is a read answer when one of its bits 8-28 is 0", true,
         {{G::Master32(1, 0, 0, 0, 0, 0), readAnswer}},
         {0x50000000u, 0x20000000u, 0x30000004u, 0xE000BEEFu, 0x9000001Fu, 0xB0000000u | crcOf(readAnswer, 29)}},
        {"a slave frame of ones is idle", true, {{G::Master32(1, 0, 0, 0, 0, 0), Ones(32)}}, {0x10000000u}},
        {"a frame cut by the capture's end writes nothing", false,
         {{G::Master32(1, 0, 0, 0, 0, 0x0007), Ones(32)}, {AvsBits(cutFrame.begin(), cutFrame.begin() + 20), Ones(20)}},
         master32(1, 0, 0, 0, 0, 0x0007)},
    };
    for (const Case &c : cases) {
        // The settings are written anew for each case, and a new generator starts the time and
        // line levels over.
        Settings(2, c.sdata);
        G g;
        for (const auto &f : c.frames)
            g.Frames(f.first, f.second);
        EXPECT_EQ(hex(Codes(g)), hex(c.expected)) << c.name;
    }
}

TEST_F(AvsDecodeTest, StoresOpenWithPositionZeroAndCloseAtTheRangeEnd)
{
    Settings(2, false);
    G g;
    g.Frames(G::Master32(1, 0, 0, 0, 0, 0), Ones(32));
    // Ten bits are too few for a frame, so the capture ends in a stretch without a label.
    g.Frames(AvsBits(10, 0), Ones(10));
    const int n = Run(g.Build(), kRate);
    const _PLUGINCFG &cfg = host.Cfg();
    ASSERT_GE(n, 3);
    EXPECT_EQ(cfg.pPositions[0], 0);
    EXPECT_EQ(cfg.pCodes[0], 0xA0000000u);
    EXPECT_EQ(cfg.pCodes[n - 1], 0xA0000000u); // the stretch after the last frame
    // n records need n + 1 positions, the last one closing the final record. Build is const, so
    // calling it again yields the same capture to compare with.
    EXPECT_EQ(cfg.pPositions[n], g.Build().End());
    // Equal neighbours are allowed; a position must just not go backwards.
    for (int i = 1; i <= n; ++i)
        EXPECT_LE(cfg.pPositions[i - 1], cfg.pPositions[i]) << i;
}

TEST_F(AvsDecodeTest, FromLaterThanToIsSwapped)
{
    G g;
    g.Frames(G::Master32(1, 0, 0, 0, 0, 0x0011), Ones(32));
    // A frame takes 320 samples, so the marks fall at 420 and 740. The middle frame's edges run
    // from 425 to 735 and lie wholly between them.
    const int64_t between = g.Now();
    g.Frames(G::Master32(1, 1, 0, 0, 0, 0x0022), Ones(32));
    const int64_t after = g.Now();
    g.Frames(G::Master32(1, 0, 0, 0, 0, 0x0033), Ones(32));
    // Cursor A gets the later mark and is used as From, so the range is given backwards. Just the
    // middle frame may come out.
    host.Cfg().i64Marks[2] = after;   // cursor A
    host.Cfg().i64Marks[3] = between; // cursor B
    Settings(2, false);
    // From is an index in bits 16-19 and To one in bits 20-23; here they pick i64Marks[2] and
    // i64Marks[3].
    host.Cfg().dwSettings[0] |= 2u << 16 | 3u << 20; // From cursor A, To cursor B
    EXPECT_EQ(hex(Codes(g)), hex(master32(1, 1, 0, 0, 0, 0x0022)));
}

TEST_F(AvsDecodeTest, Frames48)
{
    struct Case {
        const char *name;
        bool sdata;
        // A function rather than a list of frames, because some cases need idle clocks or a
        // stopped clock between frames.
        std::function<void(G &)> traffic;
        std::vector<uint32_t> expected;
        bool leading = false; // only the first records are compared
    };
    const AvsBits read = G::Master48(5, 3, 0, 0, 0, 0xFFFF), write = G::Master48(15, 1, 0, 0, 2, 0x1234);
    const AvsBits readAnswer = G::Slave48(0, 0x1F, 0x02, true, 0xABCD), other = G::Slave48(0, 0x1F, 0x01, false, 0);
    // The 17 records of a master frame in the order clocked, with the CRC at index 15. Values
    // split by markers carry a piece number in bits 16-19: data 0x1234 of a write gives
    // 0xE0010002, 0xE0020023 and 0xE0030004. Start and type are fixed at 0, so the frame passed in
    // must have them so.
    auto masterCodes = [](const AvsBits &b, uint32_t target, uint32_t cmd, uint32_t select, uint32_t data) {
        const uint32_t d = (cmd == 2 || cmd == 3) ? 0x80000000u : 0xE0000000u;
        return std::vector<uint32_t>{0x40000000u, 0x93000000u | b[8], 0x48000000u | target, 0xF0000000u | cmd,
                                     0x94000000u | b[15], 0xC0000000u | b[16], 0xD0000000u, 0x60010000u | select >> 2,
                                     0x94000000u | b[23], 0x60020000u | (select & 3), d | 0x10000u | data >> 11,
                                     0x94000000u | b[31], d | 0x20000u | ((data >> 4) & 0x7F), 0x94000000u | b[39],
                                     d | 0x30000u | (data & 0xF), 0xB0000000u | crcOf(b, 44), 0x94000000u | b[47]};
    };
    // A slave frame's records after its first field(s).
    auto slaveTail = [](const AvsBits &b, bool readLayout) {
        std::vector<uint32_t> out = {0x20000000u | b[7], 0x30000000u | G::Crc3({}) /* placeholder */};
        uint32_t status = 0;
        for (int i = 8; i < 13; ++i)
            status = status << 1 | b[size_t(i)];
        out[1] = 0x30000000u | status;
        // Reads a field straight from the frame's bits, first bit highest, so the expected values
        // don't depend on the arguments that built the frame.
        auto value = [&](int from, int width) {
            uint32_t v = 0;
            for (int i = 0; i < width; ++i)
                v = v << 1 | b[size_t(from + i)];
            return v;
        };
        // Both layouts cut the payload at the same places and differ in the codes. For the read
        // data 0xABCD the first three pieces are 2, 0x57 and 0x4D; the last two hold the 11
        // reserved bits. In the other layout all five pieces are reserved.
        const uint32_t codes[5] = {readLayout ? 0xE0040000u : 0x92010000u, readLayout ? 0xE0050000u : 0x92020000u,
                                   readLayout ? 0xE0060000u : 0x92030000u, readLayout ? 0x91010000u : 0x92040000u,
                                   readLayout ? 0x91020000u : 0x92050000u};
        out.push_back(codes[0] | value(13, 2));
        out.push_back(0x94000000u | b[15]);
        out.push_back(codes[1] | value(16, 7));
        out.push_back(0x94000000u | b[23]);
        out.push_back(codes[2] | value(24, 7));
        out.push_back(0x94000000u | b[31]);
        out.push_back(codes[3] | value(32, 7));
        out.push_back(0x94000000u | b[39]);
        out.push_back(codes[4] | value(40, 4));
        out.push_back(0xB0000000u | crcOf(b, 44));
        out.push_back(0x94000000u | b[47]);
        return out;
    };
    auto withHead = [](std::vector<uint32_t> head, const std::vector<uint32_t> &tail) {
        head.insert(head.end(), tail.begin(), tail.end());
        return head;
    };
    // In a prefix frame the first seven bits form one record: ack 0 and five ones give 0x5400001F.
    auto prefixed = [&](const AvsBits &b, bool readLayout) {
        uint32_t v = 0;
        for (int i = 0; i < 7; ++i)
            v = v << 1 | b[size_t(i)];
        return withHead({0x54000000u | v}, slaveTail(b, readLayout));
    };
    // An answer to a known command splits those seven bits into two records. The second is fixed
    // at 0x1F, so the frames passed in must carry that r5.
    auto acked = [&](const AvsBits &b, bool readLayout) {
        return withHead({0x50000000u | uint32_t(b[0] << 1 | b[1]), 0x90000000u | 0x1F}, slaveTail(b, readLayout));
    };
    // Thirteen bits reach exactly to the end of the status field. No payload records are expected
    // after it, just a CRC record with bit 27 set and value 0, then a last marker of 0.
    const std::vector<uint32_t> cut13 = {0x50000000u, 0x9000001Fu, 0x20000000u, 0x30000001u, 0xB8000000u, 0x94000000u};
    // Pauses add to the normal spacing of 10 samples between falling edges: Pause(30) puts the
    // edges 40 apart, four intervals, and Pause(10) puts them 20 apart, two intervals. As with
    // 32-bit frames, a slave part takes its layout from the frame before it, so `read` followed by
    // readAnswer gives data records.
    const std::vector<Case> cases = {
        {"a read frame: its command data is reserved", false, [&](G &g) { g.Idle(3); g.Frames(read, Ones(48)); },
         masterCodes(read, 5, 3, 0, 0xFFFF)},
        {"a broadcast write", false, [&](G &g) { g.Idle(3); g.Frames(write, Ones(48)); },
         masterCodes(write, 15, 1, 2, 0x1234)},
        {"the first frame's slave part is a prefix frame", true, [&](G &g) { g.Frames(read, other); },
         prefixed(other, false)},
        {"back to back: each slave part answers the frame before", true,
         [&](G &g) { g.Frames(read, other); g.Frames(write, readAnswer); g.Frames(write, other); },
         withHead(withHead(prefixed(other, false), acked(readAnswer, true)), acked(other, false))},
        {"a clock pause of four intervals makes a prefix frame", true,
         [&](G &g) { g.Frames(write, other); g.Pause(30); g.Frames(read, other); },
         withHead(prefixed(other, false), prefixed(other, false))},
        {"a clock pause of two intervals does not", true,
         [&](G &g) { g.Frames(write, other); g.Pause(10); g.Frames(read, other); },
         withHead(prefixed(other, false), acked(other, false))},
        {"MData idle for 48 edges after a read: an answer frame of its own", true,
         [&](G &g) { g.Frames(read, other); g.Frames(Ones(48), readAnswer); },
         withHead(prefixed(other, false), acked(readAnswer, true))},
        {"an answer of 13 bits cut by a new start field", true,
         [&](G &g) {
             g.Frames(write, other);
             // MData stays high for 13 clocks and then starts a frame, just as SData has sent 13
             // answer bits. The SData list is 69 bits long against 61, so Frames pads MData with
             // eight ones. What SData shows after the cut is not compared, hence the `true` for
             // leading.
             g.Frames(Cat(Ones(13), write), Cat(AvsBits(other.begin(), other.begin() + 13), Ones(56)));
         },
         withHead(prefixed(other, false), cut13), true},
        {"a wrong CRC", false,
         [&](G &g) { g.Idle(2); g.Frames(G::Master48(1, 0, 0, 0, 0, 0x0042, 0x1F, 1, 3), Ones(48)); },
         [&] {
             // Must match the arguments in the traffic above. The flip of 3 inverts the last two
             // check bits, and masterCodes takes the CRC value from the flipped frame, so bit 27
             // is all that needs adding.
             const AvsBits b = G::Master48(1, 0, 0, 0, 0, 0x0042, 0x1F, 1, 3);
             std::vector<uint32_t> c = masterCodes(b, 1, 0, 0, 0x0042);
             c[15] |= 0x08000000u;
             return c;
         }()},
    };
    for (const Case &c : cases) {
        Settings(3, c.sdata);
        G g;
        c.traffic(g);
        std::vector<uint32_t> codes = Codes(g);
        // Cuts off surplus records only; a list that is too short stays as it is and fails the
        // comparison.
        if (c.leading && codes.size() > c.expected.size())
            codes.resize(c.expected.size());
        EXPECT_EQ(hex(codes), hex(c.expected)) << c.name;
    }
}

TEST_F(AvsDecodeTest, Frame48FieldsEndAtTheNextFieldsFirstBit)
{
    Settings(3, false);
    G g;
    g.Idle(3);
    g.Frames(G::Master48(5, 1, 0, 0, 0, 0x1234), Ones(48));
    g.Idle(4);
    // Ends rather than Labelled, because the stretch without a label before the frame is checked
    // too.
    const std::vector<Record> all = Ends(g);
    const std::vector<int64_t> &f = g.Falls();
    // The no-label record up to the first of the eight zeros, then the start field to bit 8.
    size_t s = 0;
    // The start record is the first of the frame's 17, so s + 16 is the last marker. If no start
    // record is found, s reaches the size and the assertion below stops the test.
    while (s < all.size() && all[s].first != 0x40000000u)
        ++s;
    ASSERT_LT(s + 16, all.size());
    // Three idle clocks come first, so bit k of the frame is taken at f[3 + k]; f[3] is 135 and
    // f[11], where the start field ends, is 215.
    EXPECT_EQ(all[s - 1], Record(0xA0000000u, f[3]));
    EXPECT_EQ(all[s].second, f[3 + 8]);
    EXPECT_EQ(all[s + 2], Record(0x48000005u, f[3 + 13])); // the target address: bits 9-12
    EXPECT_EQ(all[s + 16].second, f[3 + 47] + 10);         // the last marker: one interval on
}
