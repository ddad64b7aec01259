// The records dec_mii writes for generated MII, RMII, GMII and RGMII buses, as a host loads the
// plug-in: one row per bus condition.
#include "plugins/dec_mii/tests/MiiHostFixture.h"

#include <functional>

namespace {

using namespace MiiGen;
using namespace MiiWord;
using Records = std::vector<Record>;
using T = MiiHostTest;

// What a row's bus remembers for its check: sample positions of interest.
struct Marks {
    // The meaning of each entry is private to its row: some rows store a number of expected
    // records in at[0] instead of a sample position.
    std::vector<int64_t> at;
};

// One row of the table. The bus function builds the capture and fills the marks, word0 becomes the
// first settings word, and the check then compares the records with those marks.
struct Case {
    const char *name;
    uint32_t word0;
    uint64_t rate;
    std::function<Capture(Marks &)> bus;
    std::function<void(const Records &, const Marks &)> check;
};

const std::vector<uint8_t> &frame(MiiFrame f) { return MiiFrames()[f]; }
std::vector<uint8_t> onWire(MiiFrame f) { return Join(Preamble(), frame(f)); }

// A bus of idle periods, the units with the enable line high, and `tail` idle periods.
Capture framed(int iface, int64_t half, const std::vector<uint32_t> &units, int tail = 8)
{
    MiiBus b(iface, half);
    b.Idle(4);
    b.Units(units);
    return b.Build(tail);
}

// A frame decoded whole: its SFD, data bytes and four matching FCS records.
void decodedWhole(const Records &r, size_t dataBytes)
{
    // The counts run over the whole record list, so a row that sends a second or damaged frame
    // also proves with this that only one frame was written as fields.
    EXPECT_EQ(T::CountOf(r, 0x28000000), 1u);
    EXPECT_EQ(T::CountKind(r, 6), dataBytes);
    EXPECT_EQ(T::CountKind(r, 7), 4u);
    EXPECT_EQ(T::WrongFcs(r), 0u);
}

const Case kCases[] = {
    {"MII SFD sits at the 5 before the D", kMiiTx, 400000000,
     [](Marks &m) {
         MiiBus b(kMii, 8);
         b.Idle(4);
         // The number of rising edges before the frame is the index of the edge that takes its
         // first unit.
         const size_t first = b.Rising().size();
         b.Units(Nibbles(onWire(kTwentyBytes)));
         // Seven 0x55 make nibbles 0 to 13, and 0xD5 adds a 5 at 14 and a D at 15. The SFD is
         // therefore expected at 14, and the destination address starts at 16.
         m.at = {b.Rising()[first], b.Rising()[first + 14], b.Rising()[first + 16]};
         return b.Build();
     },
     [](const Records &r, const Marks &m) {
         EXPECT_EQ(T::PositionOf(r, 0x18000000), m.at[0]);
         EXPECT_EQ(T::PositionOf(r, 0x28000000), m.at[1]);
         EXPECT_EQ(T::PositionOf(r, 0x38000002), m.at[2]);
         // Twelve address bytes of two nibbles, at 16 samples per clock period, put the
         // Length/Type 384 samples after the destination.
         EXPECT_EQ(T::PositionOf(r, 0x5C000800), m.at[2] + 12 * 2 * 16);
         decodedWhole(r, 20);
     }},
    {"MII D after a single 5 is ignored", kMiiTx, 400000000,
     [](Marks &m) {
         MiiBus b(kMii, 8);
         b.Idle(4);
         const size_t first = b.Rising().size();
         b.Units(Join<uint32_t>({5, 0xD}, Nibbles(onWire(kTwentyBytes))));
         // The two stray nibbles shift the real SFD to unit 16, while the preamble record stays at
         // the stray 5, the first preamble unit seen.
         m.at = {b.Rising()[first], b.Rising()[first + 2 + 14]};
         return b.Build();
     },
     [](const Records &r, const Marks &m) {
         EXPECT_EQ(T::PositionOf(r, 0x18000000), m.at[0]);
         EXPECT_EQ(T::PositionOf(r, 0x28000000), m.at[1]);
         decodedWhole(r, 20);
     }},
    {"MII broken preamble gives plain records", kMiiTx, 400000000,
     [](Marks &m) {
         MiiBus b(kMii, 8);
         b.Idle(4);
         const size_t first = b.Rising().size();
         // The 7 breaks the run of fives before any D arrives, so every nibble, including these
         // four, must come out as a plain value.
         const std::vector<uint32_t> units = Join<uint32_t>({5, 5, 5, 7}, Nibbles(frame(kTwentyBytes)));
         b.Units(units);
         // Holds the number of units, the first 5, the 7, and the edge one period (16 samples)
         // after the last nibble, which is the first with the enable line low.
         m.at = {int64_t(units.size()), b.Rising()[first], b.Rising()[first + 3], b.Rising().back() + 16};
         return b.Build();
     },
     [](const Records &r, const Marks &m) {
         EXPECT_EQ(T::CountKind(r, 8), size_t(m.at[0]));
         EXPECT_EQ(T::CountOf(r, 0x28000000), 0u);
         EXPECT_EQ(T::PositionOf(r, 0x8C000005), m.at[1]);
         EXPECT_EQ(T::PositionOf(r, 0x8C000007), m.at[2]);
         // the frame end's idle record follows the last plain value
         const auto last = std::find_if(r.rbegin(), r.rend(), [](const Record &x) { return x.first >> 28 == 8; });
         ASSERT_NE(last, r.rend());
         // The search runs backwards, so one step back on the reverse iterator is the record that
         // follows in time.
         EXPECT_EQ((last - 1)->first, 0u);
         EXPECT_EQ((last - 1)->second, m.at[3]);
     }},
    {"MII error line cuts the frame with two records", kMiiTx, 400000000,
     [](Marks &) {
         MiiBus b(kMii, 8);
         b.Idle(4);
         const std::vector<uint32_t> units = Nibbles(onWire(kTwentyBytes));
         // Forty nibbles are 16 of preamble and SFD and 24 of addresses, so the error strikes just
         // before the Length/Type. The rest of the frame follows with the enable line high and
         // must not add SFD, data or FCS records of its own.
         b.Units(std::vector<uint32_t>(units.begin(), units.begin() + 40));
         b.Cycle(0xE, true, true, 3);
         b.Units(std::vector<uint32_t>(units.begin() + 40, units.end()));
         b.Idle(4);
         b.Units(units);
         return b.Build();
     },
     [](const Records &r, const Marks &) {
         EXPECT_EQ(T::CountOf(r, 0xFC000000), 1u);
         EXPECT_EQ(T::CountOf(r, 0x0C000000), 1u);
         EXPECT_LT(T::PositionOf(r, 0xFC000000), T::PositionOf(r, 0x0C000000));
         decodedWhole(r, 20); // the second frame only
     }},
    {"MII minimal frame gives 2+6+6+1+4 records", kMiiTx, 400000000,
     [](Marks &) { return framed(kMii, 8, Nibbles(onWire(kMinimalFrame))); },
     [](const Records &r, const Marks &) {
         const uint32_t kinds[] = {1, 2, 3, 4, 5, 6, 7};
         // The frame has no payload, hence no data records: the FCS directly follows the
         // Length/Type.
         const size_t counts[] = {1, 1, 6, 6, 1, 0, 4};
         for (size_t k = 0; k < 7; ++k)
             EXPECT_EQ(T::CountKind(r, kinds[k]), counts[k]) << "kind " << kinds[k];
         EXPECT_EQ(T::WrongFcs(r), 0u);
         EXPECT_EQ(r.size(), 2u + 19u + 1u); // opening, frame, frame end, closing
     }},
    {"MII wrong FCS sets bit 20", kMiiTx, 400000000,
     [](Marks &) {
         std::vector<uint8_t> bad = onWire(kTwentyBytes);
         bad.back() ^= 0xFF;
         MiiBus b(kMii, 8);
         b.Idle(2);
         b.Units(Nibbles(bad));
         return b.Build();
     },
     [](const Records &r, const Marks &) {
         EXPECT_EQ(T::CountKind(r, 6), 20u);
         // Only the last FCS byte was altered, yet all four records carry the mark, because the
         // check is on the FCS as a whole.
         EXPECT_EQ(T::WrongFcs(r), 4u);
     }},
    {"MII odd nibble before the FCS is dropped", kMiiTx, 400000000,
     [](Marks &) {
         std::vector<uint32_t> units = Nibbles(onWire(kTwentyBytes));
         // Eight nibbles are the four FCS bytes, so the extra one ends the data as number 41. The
         // FCS has to be counted from the frame's end, and the data nibble left without a partner
         // must not become a byte.
         units.insert(units.end() - 8, 0xA);
         MiiBus b(kMii, 8);
         b.Idle(2);
         b.Units(units);
         return b.Build();
     },
     [](const Records &r, const Marks &) { decodedWhole(r, 20); }},
    {"MII clock mode 1 takes every 10th edge", kMiiTx | kEvery10th, 400000000,
     [](Marks &) {
         MiiBus b(kMii, 8);
         b.Idle(3);
         // Each nibble is held for ten clock periods, so taking one edge in ten yields it once.
         b.Units(Nibbles(onWire(kTwentyBytes)), 10);
         return b.Build();
     },
     [](const Records &r, const Marks &) { decodedWhole(r, 20); }},
    {"MII receive", kMiiRx, 400000000,
     [](Marks &) { return framed(kMii, 8, Nibbles(onWire(kIpv6Frame))); },
     [](const Records &r, const Marks &) {
         decodedWhole(r, 46);
         EXPECT_EQ(T::CountOf(r, 0x5C0086DD), 1u);
     }},
    {"RMII CRS_DV toggling in 20 ns low phases keeps the frame", kRmiiTx, 400000000,
     [](Marks &m) {
         MiiBus b(kRmii, 4);
         b.Idle(4);
         const std::vector<uint32_t> units = Dibits(onWire(kTwentyBytes));
         b.Units(std::vector<uint32_t>(units.begin(), units.end() - 16));
         for (size_t k = 0; k < 16; ++k)
             b.Cycle(units[units.size() - 16 + k], k % 2 == 0 || k == 15);
         const size_t end = b.Rising().size();
         // Forty periods are 800 ns of low level, far longer than the 20 ns gaps inside the frame,
         // so this segment has to be read as the end.
         b.Idle(40);
         m.at = {b.Rising()[end]};
         return b.Build();
     },
     [](const Records &r, const Marks &m) {
         decodedWhole(r, 20);
         // the frame ends at the first edge of the long low segment
         const auto fcs = std::find_if(r.rbegin(), r.rend(), [](const Record &x) { return x.first >> 28 == 7; });
         ASSERT_NE(fcs, r.rend());
         // As the iterator is reversed, this is the record after the last FCS byte: the idle
         // record.
         EXPECT_EQ((fcs - 1)->first, 0u);
         EXPECT_EQ((fcs - 1)->second, m.at[0]);
     }},
    {"RMII every 10th edge decodes the frame", kRmiiRx | kEvery10th, 400000000,
     [](Marks &) {
         MiiBus b(kRmii, 4);
         b.Idle(4);
         b.Units(Dibits(onWire(kTwentyBytes)), 10);
         return b.Build(40);
     },
     [](const Records &r, const Marks &) { decodedWhole(r, 20); }},
    {"RMII every 10th edge keeps a plain dibit per edge", kRmiiTx | kEvery10th, 400000000,
     [](Marks &m) {
         MiiBus b(kRmii, 4);
         b.Idle(4);
         const std::vector<uint32_t> units = Join<uint32_t>({1, 1, 2}, Dibits(frame(kMinimalFrame)));
         b.Units(units, 10);
         // The 2 breaks the preamble, and plain values are not divided by ten: a dibit held for
         // ten periods gives ten records.
         m.at = {int64_t(units.size() * 10)};
         return b.Build(40);
     },
     [](const Records &r, const Marks &m) {
         EXPECT_EQ(T::CountKind(r, 8), size_t(m.at[0]));
         EXPECT_EQ(T::CountOf(r, 0x28000000), 0u);
     }},
    {"RMII at 2 GS/s ends its frames", kRmiiTx, 2000000000,
     [](Marks &) {
         // A half phase of 20 samples at 2 GS/s is still a 20 ns period, only with five times the
         // samples of the 400 MS/s rows. A frame end judged by a fixed number of samples instead
         // of time would behave differently here.
         MiiBus b(kRmii, 20);
         b.Idle(4);
         b.Units(Dibits(onWire(kTwentyBytes)));
         b.Idle(40);
         b.Units(Dibits(onWire(kMinimalFrame)));
         return b.Build(40);
     },
     [](const Records &r, const Marks &) {
         EXPECT_EQ(T::CountOf(r, 0x28000000), 2u);
         // Four FCS records from each of the two frames; if the first frame did not end, the
         // second would not be recognised.
         EXPECT_EQ(T::CountKind(r, 7), 8u);
         EXPECT_EQ(T::WrongFcs(r), 0u);
     }},
    {"GMII frame: preamble at the first 0x55, SFD at 0xD5", kGmiiTx, 1000000000,
     [](Marks &m) {
         MiiBus b(kGmii, 4);
         b.Idle(4);
         const size_t first = b.Rising().size();
         const std::vector<uint8_t> bytes = onWire(kTwentyBytes);
         b.Units(std::vector<uint32_t>(bytes.begin(), bytes.end()));
         // The bytes 0 to 6 are 0x55, so the SFD is byte 7.
         m.at = {b.Rising()[first], b.Rising()[first + 7]};
         return b.Build();
     },
     [](const Records &r, const Marks &m) {
         EXPECT_EQ(T::PositionOf(r, 0x18000000), m.at[0]);
         EXPECT_EQ(T::PositionOf(r, 0x28000000), m.at[1]);
         decodedWhole(r, 20);
     }},
    {"GMII with six 0x55 writes plain bytes", kGmiiTx, 1000000000,
     [](Marks &m) {
         const std::vector<uint8_t> bytes = Join(Preamble(6), frame(kTwentyBytes));
         MiiBus b(kGmii, 4);
         b.Idle(4);
         b.Units(std::vector<uint32_t>(bytes.begin(), bytes.end()));
         // Six 0x55, the SFD and the 38 bytes of the frame make 45 plain records. GMII needs the
         // full seven 0x55, unlike RGMII, which has a row with three.
         m.at = {int64_t(bytes.size())};
         return b.Build();
     },
     [](const Records &r, const Marks &m) {
         EXPECT_EQ(T::CountKind(r, 8), size_t(m.at[0]));
         EXPECT_EQ(T::CountOf(r, 0x28000000), 0u);
     }},
    {"GMII receive false carrier once per run, RX_ER with 0x00 idle", kGmiiRx, 1000000000,
     [](Marks &) {
         MiiBus b(kGmii, 4);
         b.Idle(4);
         b.Cycle(0x0E, false, true, 5);
         b.Idle(3);
         // The idle periods before this end the first run, so the same symbol is written a second
         // time; without them there would be one record for all eight periods.
         b.Cycle(0x0E, false, true, 3);
         b.Cycle(0x00, false, true, 3);
         return b.Build();
     },
     [](const Records &r, const Marks &) {
         EXPECT_EQ(T::CountOf(r, 0xD0100000), 2u);
         // Equal to the false carrier count, so neither the RX_ER symbol with 0x00 nor anything
         // else added a record of this kind.
         EXPECT_EQ(T::CountKind(r, 0xD), 2u);
         EXPECT_EQ(T::CountKind(r, 0xF), 0u);
     }},
    {"GMII transmit reserved and error symbols once per run", kGmiiTx, 1000000000,
     [](Marks &) {
         const std::vector<uint8_t> bytes = onWire(kTwentyBytes);
         MiiBus b(kGmii, 4);
         b.Idle(4);
         b.Cycle(0x00, false, true, 4); // reserved
         b.Idle(2);
         // Twenty bytes are the preamble, the SFD and both addresses, so the error comes just
         // before the Length/Type. The remaining bytes follow with the enable line high but may
         // not be taken for a frame.
         for (size_t i = 0; i < 20; ++i)
             b.Cycle(bytes[i], true);
         b.Cycle(0x00, true, true, 3);  // error propagation
         for (size_t i = 20; i < bytes.size(); ++i)
             b.Cycle(bytes[i], true);
         b.Idle(4);
         b.Units(std::vector<uint32_t>(bytes.begin(), bytes.end()));
         return b.Build();
     },
     [](const Records &r, const Marks &) {
         EXPECT_EQ(T::CountOf(r, 0xD0200000), 1u);
         EXPECT_EQ(T::CountOf(r, 0xF0000000), 1u);
         decodedWhole(r, 20); // the second frame only
     }},
    {"GMII carrier extend writes nothing, carrier extend error once", kGmiiTx, 1000000000,
     [](Marks &) {
         const std::vector<uint8_t> bytes = onWire(kTwentyBytes);
         MiiBus b(kGmii, 4);
         b.Idle(4);
         b.Units(std::vector<uint32_t>(bytes.begin(), bytes.end()));
         b.Cycle(0x0F, false, true, 3);
         b.Cycle(0x1F, false, true, 3);
         // Going back to plain carrier extend checks that leaving the error symbol writes nothing
         // either; the frame before it must stay whole.
         b.Cycle(0x0F, false, true, 2);
         return b.Build();
     },
     [](const Records &r, const Marks &) {
         decodedWhole(r, 20);
         EXPECT_EQ(T::CountOf(r, 0xD0000000), 1u);
         EXPECT_EQ(T::CountOf(r, 0xD0200000), 0u);
     }},
    {"GMII error right after the frame drops it", kGmiiTx, 1000000000,
     [](Marks &) {
         const std::vector<uint8_t> bytes = onWire(kTwentyBytes);
         MiiBus b(kGmii, 4);
         b.Idle(4);
         b.Units(std::vector<uint32_t>(bytes.begin(), bytes.end()));
         // The enable line never falls between the last FCS byte and the error, so on GMII the
         // error still hits an open frame.
         b.Cycle(0x00, true, true, 2);
         return b.Build();
     },
     [](const Records &r, const Marks &) {
         EXPECT_EQ(T::CountOf(r, 0xF0000000), 1u);
         EXPECT_EQ(T::CountOf(r, 0x28000000), 0u);
         // The dropped frame leaves no trace as plain values either.
         EXPECT_EQ(T::CountKind(r, 8), 0u);
     }},
    {"RGMII transmit error right after the frame writes the frame first", kRgmiiTx, 1000000000,
     [](Marks &) {
         MiiBus b(kRgmii, 4);
         // At 1 Gb/s the idle lead must be double-rate as well, since Idle() would produce periods
         // with one value for both edges and leave the clock high.
         for (int i = 0; i < 4; ++i)
             b.Ddr(0, false);
         b.DdrBytes(onWire(kTwentyBytes));
         // Enable and error together put the control line high at the rising edge and low at the
         // falling one. Unlike the GMII row, the frame just received is expected to be written
         // before the error.
         b.Ddr(0, true, true);
         b.Ddr(0, true, true);
         return b.Build();
     },
     [](const Records &r, const Marks &) {
         decodedWhole(r, 20);
         EXPECT_EQ(T::CountOf(r, 0xF0000000), 1u);
         EXPECT_LT(T::PositionOf(r, 0x28000000), T::PositionOf(r, 0xF0000000));
     }},
    {"RGMII with three 0x55 decodes", kRgmiiTx, 1000000000,
     [](Marks &) {
         MiiBus b(kRgmii, 4);
         for (int i = 0; i < 4; ++i)
             b.Ddr(0, false);
         b.DdrBytes(Join(Preamble(3), frame(kTwentyBytes)));
         return b.Build();
     },
     [](const Records &r, const Marks &) { decodedWhole(r, 20); }},
    {"RGMII receive at 1 Gb/s", kRgmiiRx, 1000000000,
     [](Marks &) {
         MiiBus b(kRgmii, 4);
         for (int i = 0; i < 4; ++i)
             b.Ddr(0, false);
         b.DdrBytes(onWire(kIpv6Frame));
         return b.Build();
     },
     [](const Records &r, const Marks &) { decodedWhole(r, 46); }},
    {"RGMII skew 20 reads 4 samples late", kRgmiiTx | kSkew20, 1000000000,
     [](Marks &) {
         MiiBus b(kRgmii, 4);
         // Each nibble now appears 2 samples after its edge: with edges at 4 and 8, the first one
         // is on the lines from 6 to 10. Reading 4 samples late, at 8, lands in the middle of it.
         b.SetDataOffset(2);
         for (int i = 0; i < 4; ++i)
             b.Ddr(0, false);
         b.DdrBytes(onWire(kTwentyBytes));
         return b.Build();
     },
     [](const Records &r, const Marks &) { decodedWhole(r, 20); }},
    {"RGMII without the skew misses data that change after the edge", kRgmiiTx, 1000000000,
     [](Marks &) {
         MiiBus b(kRgmii, 4);
         b.SetDataOffset(2);
         for (int i = 0; i < 4; ++i)
             b.Ddr(0, false);
         b.DdrBytes(onWire(kTwentyBytes));
         // At the edge itself the lines still carry the previous nibble, so a symbol joins one
         // byte's high nibble with the next byte's low one. The SFD 0xD5 followed by 0x02 reads as
         // 0x55 and 0x2D, and without an SFD no FCS can be written.
         return b.Build();
     },
     [](const Records &r, const Marks &) { EXPECT_EQ(T::CountKind(r, 7), 0u); }},
    {"RGMII 100 Mb/s restarts on a control rising at a high nibble", kRgmiiTx | kSlowRgmii, 400000000,
     [](Marks &) { return framed(kRgmii, 8, Nibbles(onWire(kTwentyBytes))); },
     [](const Records &r, const Marks &) { decodedWhole(r, 20); }},
    {"RGMII 100 Mb/s ends the frame where the control falls between a symbol's nibbles", kRgmiiTx | kSlowRgmii,
     400000000,
     [](Marks &) {
         MiiBus b(kRgmii, 8);
         b.Idle(4);
         b.Units(Join(Nibbles(onWire(kTwentyBytes)), {0xA})); // one nibble more: the control falls at a high one
         // The second frame starts 92 + 1 + 6 = 99 periods after the first, an odd number. A
         // nibble pairing carried over from the first frame would split every byte of the second,
         // so it has to be aligned anew.
         b.Idle(6);
         b.Units(Nibbles(onWire(kMinimalFrame)));
         return b.Build();
     },
     [](const Records &r, const Marks &) {
         EXPECT_EQ(T::CountOf(r, 0x28000000), 2u);
         // All from the first frame, as the minimal one has no payload; the extra nibble must not
         // add a byte.
         EXPECT_EQ(T::CountKind(r, 6), 20u);
         EXPECT_EQ(T::CountKind(r, 7), 8u);
         EXPECT_EQ(T::WrongFcs(r), 0u);
     }},
};

// GoogleTest finds this overload by argument type and prints the row's name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const Case &c, std::ostream *os) { *os << c.name; }

class MiiDecode : public MiiHostTest, public ::testing::WithParamInterface<Case>
{
};

TEST_P(MiiDecode, Records)
{
    const Case &c = GetParam();
    Marks marks;
    // The bus function runs first because it fills the marks that the check reads.
    const Capture capture = c.bus(marks);
    host.Cfg().dwSettings[0] = c.word0;
    const Records r = Decode(capture, c.rate);
    // Stops the test here, since front() on an empty list would be undefined.
    ASSERT_GE(r.size(), 2u);
    EXPECT_EQ(r.front(), Record(0, 0));
    // Holds for every row: positions may repeat but never go back. A violation ends the test
    // before the row's own check, whose position comparisons rely on this order.
    for (size_t i = 1; i < r.size(); ++i)
        ASSERT_LE(r[i - 1].second, r[i].second) << "record " << i << " of " << c.name;
    c.check(r, marks);
}

INSTANTIATE_TEST_SUITE_P(Buses, MiiDecode, ::testing::ValuesIn(kCases), [](const auto &info) {
    std::string name;
    // Test names may hold only letters, digits and underscores, so "Mb/s" becomes "Mb_s". Two rows
    // whose names differ only in punctuation would collide. The cast is needed because isalnum is
    // undefined for negative char values.
    for (const char *p = info.param.name; *p; ++p)
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
});

} // namespace
