// The BiSS plug-in loaded as a host loads it, on generated traffic: the single-cycle data decode
// (a clean frame record by record, three data words, the SLO phase both ways, frames cut short
// before and after a CRC was seen, a 16-bit CRC, alignment, length detection) and the register
// access carried by CDM and CDS (master and slave views of reads, writes and commands, R = W = 1,
// the continuation after a stop bit of 0, the 64th byte, BiSS-B), each a row of a table; a
// stored single-turn word past the int range; and a stop asked for before Analysis is still
// asked for after it.
#include "plugins/dec_biss/tests/BissHostFixture.h"

#include "testing/decodehost/DecoderBlockFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

using namespace BissGen;
using namespace Biss;

namespace {

// The capture behind serve. The sample callback is a plain function without a context argument, so
// the capture has to be reachable from here; it must be set before Analysis runs and must outlive
// that call.
const Capture *g_served = nullptr;

int64_t serve(int64_t index, uint8_t *word)
{
    return g_served->Sample(index, word);
}

// Drops the positions, for the checks that care only about which records come and in what order.
std::vector<uint32_t> codes(const std::vector<Record> &records)
{
    std::vector<uint32_t> out;
    for (const Record &r : records)
        out.push_back(r.first);
    return out;
}

// The single-cycle records of a 12-bit word 0xABC (ST 8: multi-turn 0xA, single-turn 0xBC) with
// nE = nW = 1, from the marks of its frame: acknowledge to the frame's end.
std::vector<Record> cleanFrame(const Marks &m, uint32_t cds, int64_t shift, int64_t period)
{
    // Position of the k-th rising clock edge of the frame, moved by the sampling phase the row
    // expects to see in the records.
    const auto at = [&](int k) { return m.rises[size_t(k)] + shift; };
    // The bit offsets below count from the first data bit: 12 bits less 8 single-turn bits leave 4
    // multi-turn bits, so the single-turn part starts at d + 4, the error bit follows the word at
    // d + 12 and the warning bit at d + 13.
    const int d = m.firstData[0];
    // The stop and CDM records have no rising edge of their own to refer to; they are placed one
    // and two clock periods after the last one.
    const int64_t last = m.lastRise + shift;
    return {{kAck, at(m.ack)},
            {kStart, at(m.start)},
            {kCds | cds, at(m.cds)},
            {kMultiTurnTop, at(d)},
            {kMultiTurnMiddle, at(d)},
            {kMultiTurnLow | 0xA, at(d)},
            {kSingleTurnTop, at(d + 4)},
            {kSingleTurnMiddle, at(d + 4)},
            {kSingleTurnLow | 0xBC, at(d + 4)},
            {kError | 1, at(d + 12)},
            {kWarning | 1, at(d + 13)},
            {kCrc | (m.crcs[0] & 0xFF), at(m.firstCrc[0])},
            {kStop, last + period},
            {kCdm, last + 2 * period}};
}

// The frame's records behind the information records are those of cleanFrame.
void expectCleanBody(const std::vector<Record> &r, const Marks &m, uint32_t cds, int64_t shift)
{
    std::vector<Record> body = BissHostTest::WithoutInformation(r);
    ASSERT_GE(body.size(), 14u);
    // Cuts off what follows the 14 records of the frame, so that the comparison covers exactly
    // what cleanFrame lists.
    body.resize(14);
    std::vector<Record> want = cleanFrame(m, cds, shift, 10);
    want[0].second += 2; // behind the information records
    EXPECT_EQ(body, want);
}

} // namespace

TEST_F(BissHostTest, SingleCycleDataAsRows)
{
    // One decode case: settings adjusts the defaults, line builds the traffic, and check receives
    // all records together with the settings block as it stands after the run, because length
    // detection writes its result back there.
    struct Row {
        const char *name;
        std::function<void(cJxBiSSSettings &)> settings;
        std::function<Line()> line;
        std::function<void(const std::vector<Record> &, PluginSettingsV2 &)> check;
    };
    // Carries the edge positions and CRCs of the generated frames from a row's line function to
    // its check. Static storage lets the lambdas use it without a capture; each row writes its own
    // entries, and line has to run before check.
    static Marks marks[8];
    const Row rows[] = {
        {"no frame: one end record at 0", [](cJxBiSSSettings &) {},
         [] {
             Line l;
             l.Idle(5000);
             return l;
         },
         [](const std::vector<Record> &r, PluginSettingsV2 &) { EXPECT_EQ(r, (std::vector<Record>{{kEnd, 0}})); }},
        {"a clean 12-bit frame record by record", [](cJxBiSSSettings &s) { s.SetAuto(false); },
         [] {
             Line l;
             l.Idle(200);
             marks[0] = l.Add(frame12(0xABC, 1));
             l.Close();
             return l;
         },
         [](const std::vector<Record> &r, PluginSettingsV2 &) {
             // The only row that compares the complete record list with nothing filtered out: two
             // information records, the 14 of the frame, then the clock record and the end.
             const Marks &m = marks[0];
             const int64_t ack = m.rises[size_t(m.ack)];
             std::vector<Record> want = {{kInformation, ack}, {kEnd, ack + 1}};
             for (Record x : cleanFrame(m, 1, 0, 10))
                 want.push_back(x);
             want[2].second = ack + 2; // the information records push the acknowledge on
             // The value 10 is the clock period in samples. The record comes one sample after the
             // CDM record, which sits at two periods, or 20 samples, after the last rising edge.
             want.push_back({kClock | 10, m.lastRise + 21});
             want.push_back({kEnd, m.lastRise + 30});
             EXPECT_EQ(r, want);
         }},
        {"three data words: one CDS, a boundary after each CRC but the last",
         [](cJxBiSSSettings &s) {
             s.SetAuto(false);
             // The field stores the number of data words less one, so 2 asks for three words.
             s.SetDataChannels(2);
         },
         [] {
             Line l;
             l.Idle(200);
             Frame f = frame12(0x123);
             f.words.push_back(Word{0x456, 12});
             // The last word is sent with a 0 where the others keep their default; the check
             // expects it as an error bit of 0 beside a warning bit of 1, which shows that the
             // status bits are read per word and not once per frame.
             f.words.push_back(Word{0x789, 12, 0, 1});
             marks[1] = l.Add(f);
             l.Close();
             return l;
         },
         [](const std::vector<Record> &r, PluginSettingsV2 &) {
             const Marks &m = marks[1];
             const std::vector<Record> body = WithoutInformation(r);
             // Acknowledge, start and CDS are expected once for the whole frame; the loop then
             // adds the records of each word. With 8 single-turn bits, 0x456 splits into
             // multi-turn 0x4 and single-turn 0x56.
             std::vector<uint32_t> want = {kAck, kStart, kCds};
             const uint32_t values[3] = {0x123, 0x456, 0x789};
             for (int w = 0; w < 3; ++w) {
                 for (uint32_t c : {kMultiTurnTop, kMultiTurnMiddle, kMultiTurnLow | (values[w] >> 8), kSingleTurnTop,
                                    kSingleTurnMiddle, kSingleTurnLow | (values[w] & 0xFF)})
                     want.push_back(c);
                 want.push_back(kError | (w == 2 ? 0 : 1));
                 want.push_back(kWarning | 1);
                 want.push_back(kCrc | (m.crcs[size_t(w)] & 0xFF));
                 if (w < 2)
                     want.push_back(kWordBoundary);
             }
             want.push_back(kStop);
             want.push_back(kCdm);
             want.push_back(kEnd);
             EXPECT_EQ(codes(body), want);
             // Each boundary one sample after its word's last CRC bit.
             size_t b = 0;
             for (const Record &x : body)
                 if (x.first == kWordBoundary) {
                     // The default CRC is 6 bits wide, so its last bit is 5 edges after its first.
                     EXPECT_EQ(x.second, m.rises[size_t(m.firstCrc[b] + 5)] + 1) << b;
                     ++b;
                 }
             // Makes sure the loop really met both boundaries; without any, it would compare
             // nothing and pass.
             EXPECT_EQ(b, 2u);
         }},
        {"phase +2: SLO that changes just after the edge is read 2 samples later",
         [](cJxBiSSSettings &s) {
             s.SetAuto(false);
             // With a positive phase the records move along with the sampling point, so the check
             // below expects each position of the clean frame 2 samples later.
             s.SetSloPhase(2);
         },
         [] {
             Line l;
             l.SetSloTiming(-1);
             l.Idle(200);
             marks[2] = l.Add(frame12(0xABC, 1));
             l.Close();
             return l;
         },
         [](const std::vector<Record> &r, PluginSettingsV2 &) { expectCleanBody(r, marks[2], 1, 2); }},
        {"phase -2: the level two samples before the edge, recorded at the edge",
         [](cJxBiSSSettings &s) {
             s.SetAuto(false);
             // With a negative phase only the level is taken earlier while the position stays at
             // the edge, hence a shift of 0 in the check. The frame also carries CDS 0 here, where
             // the +2 row carries 1.
             s.SetSloPhase(-2);
         },
         [] {
             Line l;
             l.SetSloTiming(2, 1); // each bit holds only from 2 to 1 sample before its edge
             l.Idle(200);
             marks[3] = l.Add(frame12(0xABC, 0));
             l.Close();
             return l;
         },
         [](const std::vector<Record> &r, PluginSettingsV2 &) { expectCleanBody(r, marks[3], 0, 0); }},
        {"no start bit before any CRC: incomplete, with the acknowledge count",
         [](cJxBiSSSettings &s) { s.SetAuto(false); },
         [] {
             Line l;
             l.Idle(200);
             // A frame that stops during the acknowledge, before any start bit. As it is the first
             // frame of the capture, no CRC has been seen yet, and the decoder reports it as
             // incomplete instead of busy.
             Frame cut = frame12(0);
             cut.ack = 3;
             cut.cutAfter = 4;
             marks[4] = l.Add(cut);
             l.Add(frame12(0x111));
             l.Close();
             return l;
         },
         [](const std::vector<Record> &r, PluginSettingsV2 &) {
             const std::vector<Record> body = WithoutInformation(r);
             ASSERT_GE(body.size(), 3u);
             const int64_t last = marks[4].lastRise;
             EXPECT_EQ(body[0].first, kAck);
             // The acknowledge count sits above the low byte of the code: 3 becomes 3 << 8. The
             // record and the end after it take the two samples that follow the last rising edge.
             EXPECT_EQ(body[1], Record(kIncomplete | 3u << 8, last + 1));
             EXPECT_EQ(body[2], Record(kEnd, last + 2));
             EXPECT_EQ(body[3].first, kAck) << "the next frame decodes";
         }},
        {"no start bit after a CRC: busy, and a timeout past 40 us of acknowledge",
         [](cJxBiSSSettings &s) { s.SetAuto(false); },
         [] {
             Line l;
             l.Idle(200);
             // This complete frame provides the CRC that changes how the cut frames after it are
             // judged: the same frame with 3 acknowledge periods that was incomplete in the row
             // above is now busy.
             l.Add(frame12(0x111));
             Frame busy = frame12(0);
             busy.ack = 3;
             busy.cutAfter = 4;
             l.Add(busy);
             Frame slow = frame12(0);
             slow.ack = 45; // 44 periods of 1 us after the first
             slow.cutAfter = 46;
             l.Add(slow);
             // An acknowledge of a single period stays incomplete even though a CRC has been seen,
             // which the last expected record confirms.
             Frame single = frame12(0);
             single.ack = 1;
             single.cutAfter = 2;
             l.Add(single);
             l.Add(frame12(0x222));
             l.Close();
             return l;
         },
         [](const std::vector<Record> &r, PluginSettingsV2 &) {
             // Collects only the verdicts on cut frames. The mask removes bits 8 to 23, which hold
             // the acknowledge count, so that each code can be compared with its bare constant;
             // the complete frames at both ends add nothing to the list.
             std::vector<uint32_t> cut;
             for (const Record &x : r)
                 if ((x.first & 0xFF0000FF) == kBusy || (x.first & 0xFF0000FF) == kTimeout ||
                     (x.first & 0xFF0000FF) == kIncomplete)
                     cut.push_back(x.first);
             EXPECT_EQ(cut, (std::vector<uint32_t>{kBusy | 3u << 8, kTimeout | 45u << 8, kIncomplete | 1u << 8}));
         }},
        {"a 16-bit CRC is compared over 16 bits, its record keeps the low 8",
         [](cJxBiSSSettings &s) {
             s.SetAuto(false);
             s.SetCrcWidth(16);
             // The setting includes the top term of the polynomial, as the default 0x43 does for 6
             // bits, while the generator below takes the same polynomial without it as 0x8005.
             s.SetCrcPolynomial(0x18005);
         },
         [] {
             Line l;
             l.Idle(200);
             Frame good = frame12(0x5A5);
             good.crc = Crc{16, 0x8005, 0};
             marks[5] = l.Add(good);
             Frame bad = good;
             // Flips a bit above the low byte. A comparison over 8 bits only would accept this
             // frame, and the record's low byte does not show the difference, so the mismatch flag
             // alone tells the two frames apart.
             bad.words[0].crcFlip = 1u << 12;
             marks[6] = l.Add(bad);
             l.Close();
             return l;
         },
         [](const std::vector<Record> &r, PluginSettingsV2 &) {
             std::vector<uint32_t> crcs;
             for (const Record &x : r)
                 if (Kind(x.first) == 0x90)
                     crcs.push_back(x.first);
             EXPECT_EQ(crcs, (std::vector<uint32_t>{kCrc | (marks[5].crcs[0] & 0xFF),
                                                    kCrc | kCrcMismatch | (marks[6].crcs[0] & 0xFF)}));
             // Confirms the premise of the row: both frames have the same low CRC byte.
             EXPECT_EQ(marks[5].crcs[0] & 0xFF, marks[6].crcs[0] & 0xFF);
         }},
        {"alignment 2 on a 14-bit word drops its two low bits before the split",
         [](cJxBiSSSettings &s) {
             s.SetAuto(false);
             s.SetDataLength(14);
             s.SetAlignment(2);
         },
         [] {
             Line l;
             l.Idle(200);
             Frame f;
             // 0x2ABD without its two low bits is 0xAAF. That leaves 14 - 2 = 12 position bits, of
             // which the lower 8 are the single-turn value 0xAF and the upper 4 the multi-turn
             // value 0xA.
             f.words = {Word{0x2ABD, 14}};
             l.Add(f);
             l.Close();
             return l;
         },
         [](const std::vector<Record> &r, PluginSettingsV2 &) {
             std::vector<uint32_t> lows;
             for (const Record &x : r)
                 if (Kind(x.first) == 0xBE || Kind(x.first) == 0xBC)
                     lows.push_back(x.first);
             EXPECT_EQ(lows, (std::vector<uint32_t>{kMultiTurnLow | 0xA, kSingleTurnLow | 0xAF}));
         }},
        {"detection with two frames finds no length: the configured one, stored as 0",
         [](cJxBiSSSettings &s) { s.SetDetectedLength(18); },
         [] {
             Line l;
             l.Idle(200);
             marks[7] = l.Add(frame12(0xABC));
             l.Add(frame12(0xABC));
             l.Close();
             return l;
         },
         [](const std::vector<Record> &r, PluginSettingsV2 &after) {
             // A stored 0 is outside the range EffectiveDataLength accepts, which makes it fall
             // back to the configured length of 12 bits.
             EXPECT_EQ(cJxBiSSSettings(&after).DetectedLength(), 0);
             // The first acknowledge carries the information and the detection's clock pair.
             const int64_t ack = marks[7].rises[size_t(marks[7].ack)];
             ASSERT_GE(r.size(), 5u);
             EXPECT_EQ(r[0], Record(kInformation, ack));
             EXPECT_EQ(r[1], Record(kEnd, ack + 1));
             EXPECT_EQ(r[2], Record(kClock | 10, ack + 2));
             EXPECT_EQ(r[3], Record(kEnd, ack + 3));
             EXPECT_EQ(r[4], Record(kAck, ack + 4));
             EXPECT_EQ(Kind(r[9].first), 0xBEu);
             EXPECT_EQ(r[9].first & 0xFFFFFF, 0xAu) << "12 bits as configured";
         }},
        {"detection with five frames finds an 18-bit word",
         [](cJxBiSSSettings &s) { s.SetDataLength(12); },
         [] {
             Line l;
             l.Idle(200);
             // Five different 18-bit values. Their low 8 bits, 0xCD, 0xFF, 0x01, 0x55 and 0xF0,
             // are the single-turn values expected below.
             for (uint64_t v : {0x2ABCDull, 0x3FFFFull, 0x00001ull, 0x15555ull, 0x0F0F0ull}) {
                 Frame f;
                 f.words = {Word{v, 18}};
                 l.Add(f);
             }
             l.Close();
             return l;
         },
         [](const std::vector<Record> &r, PluginSettingsV2 &after) {
             EXPECT_EQ(cJxBiSSSettings(&after).DetectedLength(), 18);
             std::vector<uint32_t> crcs, singleTurn;
             for (const Record &x : r) {
                 if (Kind(x.first) == 0x90)
                     crcs.push_back(x.first & kCrcMismatch);
                 if (Kind(x.first) == 0xBC)
                     singleTurn.push_back(x.first & 0xFFFFFF);
             }
             EXPECT_EQ(crcs, std::vector<uint32_t>(5, 0)) << "every CRC matches at 18 bits";
             EXPECT_EQ(singleTurn, (std::vector<uint32_t>{0xCD, 0xFF, 0x01, 0x55, 0xF0}));
         }},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Each row starts again from the defaults, so that a detected length or a phase left by
        // one row cannot reach the next.
        ASSERT_TRUE(host.DefaultSettings());
        Set(row.settings);
        const std::vector<Record> records = Run(row.line());
        // Read back after the run, since the decoder stores the detected length in the block.
        settings = Settings();
        row.check(records, settings);
    }
}

TEST_F(BissHostTest, RegisterAccessAsRows)
{
    // One register access: the steps are carried over a series of data frames by CarryControl, and
    // want lists the control records for the view chosen by mode.
    struct Row {
        const char *name;
        int mode;
        std::vector<ControlStep> steps;
        std::vector<uint32_t> want; // the control records (information and clock records left out)
        bool bissB = false;
    };
    const uint32_t idl = 0x1A5;
    const uint32_t readHeader = 5u << 7 | 0x2A;
    // The CRC covers 11 bits. Bit 10 is the one reported as kCts | 1, followed by the 3-bit ID and
    // the 7-bit address: 0x400 | 0x280 | 0x2A gives 0x6AA.
    const uint32_t readCrc = ControlCrc(1u << 10 | readHeader, 11);
    // Shared by three rows: the master view, the slave view and BiSS-B get the same traffic and
    // have to report different things.
    const std::vector<ControlStep> read = RegisterAccess(5, 0x2A, {1, 0}, {0xA5}, idl);
    std::vector<uint8_t> nine;
    for (int k = 0; k < 9; ++k)
        nine.push_back(uint8_t(0x10 + k));
    // The false leaves the stop bit after the byte at 0, which by itself would let the access go
    // on. The two steps of CDM 0 added below are what ends it.
    std::vector<ControlStep> twoFramesOff = RegisterAccess(2, 0x11, {1, 0}, {0x42}, idl, 1, false);
    twoFramesOff.push_back({0, 0});
    twoFramesOff.push_back({0, 0});
    std::vector<uint8_t> many(64);
    for (int k = 0; k < 64; ++k)
        many[size_t(k)] = uint8_t(k * 3);
    // The expected slave view for 64 bytes. Each byte record holds the index in bits 8 and up and
    // the value in the low byte, so the last one is 63 << 8 | 189; every stop is 0, and the end
    // still follows directly.
    std::vector<uint32_t> slaveMany = {kIdl | idl, kReadWrite | 2};
    for (int k = 0; k < 64; ++k) {
        slaveMany.push_back(kRegisterByte | uint32_t(k) << 8 | many[size_t(k)]);
        slaveMany.push_back(kCrc | ControlCrc(many[size_t(k)], 8));
        slaveMany.push_back(kStop);
    }
    slaveMany.push_back(kEnd);
    // The two views split an access between them. The master view shows the header and the bytes
    // of a write, but reports a read only as kReading; the slave view shows the kIdl record and
    // the bytes of a read. In kReadWrite the read bit counts 2 and the write bit 1.
    const Row rows[] = {
        {"a read, master view",
         kMasterView,
         read,
         {kStart, kCts | 1, kId | 5, kAddress | 0x2A, kCrc | readCrc, kReadWrite | 2, kReading, kEnd}},
        {"the same read, slave view",
         kSlaveView,
         read,
         {kIdl | idl, kReadWrite | 2, kRegisterByte | 0xA5, kCrc | ControlCrc(0xA5, 8), kStop | 1, kEnd}},
        {"a write, master view: the master's bytes",
         kMasterView,
         RegisterAccess(1, 0x05, {0, 1}, {0x3C}, idl),
         {kStart, kCts | 1, kId | 1, kAddress | 0x05, kCrc | ControlCrc(1u << 10 | 1u << 7 | 5, 11), kReadWrite | 1,
          kRegisterByte | 0x3C, kCrc | ControlCrc(0x3C, 8), kStop | 1, kEnd}},
        {"a command ends after its header CRC",
         kMasterView,
         Command(0x81, 2, idl),
         {kStart, kCts, kIds | 0x81, kCommand | 2, kCrc | ControlCrc(0x81u << 2 | 2, 11), kEnd}},
        {"a header CRC that fails is flagged",
         kMasterView,
         RegisterAccess(5, 0x2A, {1, 0}, {0xA5}, idl, 1, true, 0x3),
         {kStart, kCts | 1, kId | 5, kAddress | 0x2A, kCrc | kCrcMismatch | (readCrc ^ 3), kReadWrite | 2, kReading,
          kEnd}},
        {"R = W = 1: flagged, then the error and the end",
         kMasterView,
         RegisterAccess(5, 0x2A, {1, 1}, {}, idl),
         {kStart, kCts | 1, kId | 5, kAddress | 0x2A, kCrc | readCrc, kReadWrite | kReadWriteEqual | 3, kIncomplete,
          kEnd}},
        {"stop 0 and CDM 1 go on with the next byte; nine bytes",
         kSlaveView,
         RegisterAccess(3, 0x40, {1, 0}, nine, idl),
         [&] {
             std::vector<uint32_t> w = {kIdl | idl, kReadWrite | 2};
             for (int k = 0; k < 9; ++k) {
                 w.push_back(kRegisterByte | uint32_t(k) << 8 | nine[size_t(k)]);
                 w.push_back(kCrc | ControlCrc(nine[size_t(k)], 8));
                 // Only the ninth byte has a stop bit of 1; the eight zeros before it are what
                 // keeps the access open.
                 w.push_back(kStop | (k == 8 ? 1 : 0));
             }
             w.push_back(kEnd);
             return w;
         }()},
        {"stop 0 and two frames of CDM 0 end the frame",
         kSlaveView,
         twoFramesOff,
         {kIdl | idl, kReadWrite | 2, kRegisterByte | 0x42, kCrc | ControlCrc(0x42, 8), kStop, kEnd}},
        {"the 64th byte ends the frame though its stop bit is 0", kSlaveView, [&] {
             // All 64 stop bits are 0, so the byte count is the only thing that can end this
             // access. The additional step offers a continuation that must leave no record behind.
             std::vector<ControlStep> s = RegisterAccess(3, 0x40, {1, 0}, many, idl, 1, false);
             s.push_back({1, 1}); // the master would go on: the frame has ended
             return s;
         }(),
         slaveMany},
        {"BiSS-B: no CDS, no control frame", kSlaveView, read, {}, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(host.DefaultSettings());
        Set([&](cJxBiSSSettings &s) {
            s.SetMode(row.mode);
            // The length is fixed, so that detection plays no part in the control frames under
            // test.
            s.SetAuto(false);
            s.SetProtocol(row.bissB ? kBissB : kBissC);
        });
        Frame pattern = frame12(0x3C3);
        pattern.bissC = !row.bissB;
        Line line;
        line.Idle(200);
        for (const Frame &f : CarryControl(row.steps, pattern))
            line.Add(f, 10);
        line.Close();
        const std::vector<Record> records = Run(line);
        EXPECT_EQ(codes(WithoutInformation(records)), row.want);
        // Runs over the unfiltered records, because information and clock records share the
        // position sequence with the control records and must not collide with them.
        for (size_t i = 1; i < records.size(); ++i)
            ASSERT_GT(records[i].second, records[i - 1].second) << "positions grow, record " << i;
        // The expected list is empty for BiSS-B. This looks at the records before filtering as
        // well and allows only two record kinds and the end, so no control record can slip
        // through.
        if (row.bissB) {
            for (const Record &r : records)
                EXPECT_TRUE(Kind(r.first) == 0xF1 || Kind(r.first) == 0xF0 || r.first == kEnd) << std::hex << r.first;
        }
    }
}

TEST_F(BissHostTest, AStopAskedForBeforeAnalysisIsStillAskedForAfterIt)
{
    Line line;
    line.Idle(200);
    for (int k = 0; k < 5; ++k)
        line.Add(frame12(0x100 + k));
    line.Close();
    const Capture capture = line.ToCapture();
    // Shows first that the capture yields plenty of records when nobody asks for a stop. The
    // single record found further down is then due to the stop word and not to empty traffic.
    ASSERT_GT(Decode(capture).size(), 20u) << "the capture decodes";
    // Works on a copy of the host's configuration and fills in by hand what this direct call to
    // Analysis needs: the sample source, the end of the capture and the sample rate.
    _PLUGINCFG cfg = host.Cfg();
    g_served = &capture;
    cfg.pfnSample = &serve;
    cfg.pfnDataCheck = nullptr;
    cfg.szReportName[0] = 0;
    cfg.i64Marks[0] = capture.End();
    cfg.u64SampleRate = kRate;
    // Set before the call and checked after it: the decoder has to obey the word without clearing
    // it.
    uint32_t stop = 1;
    cfg.pStopWord = &stop;
    const int32_t n = host.Bind().Analysis(&cfg);
    EXPECT_EQ(stop, 1u) << "the host's word is the host's";
    ASSERT_EQ(n, 1) << "nothing was decoded";
    // The same result as for a capture without any frame: one end record at position 0.
    EXPECT_EQ(cfg.pCodes[0], kEnd);
    EXPECT_EQ(cfg.pPositions[0], 0);
    // The capture is local to this test, so the pointer must not outlive it.
    g_served = nullptr;
}

// A single-turn word past the int range, as a stored block may hold it, is no count of its own:
// each frame's whole position is its multi-turn field. The fixture is the decoder-block fuzz
// target's input that showed it (the plug-in's default seed with word 3 = 0x80000000, cut to two
// samples), decoded as the target decodes it.
TEST_F(BissHostTest, AStoredSingleTurnWordPastTheIntRangeIsNoCount)
{
    // Both words are negative as an int, and SingleTurnBits clamps them to 0. The second has 11 in
    // its low bits, so code that looked only at those would take it for a plausible count.
    for (const uint32_t word : {0x80000000u, 0x8000000Bu}) {
        SCOPED_TRACE(testing::Message() << std::hex << word);
        Line line;
        line.Idle(200);
        line.Add(frame12(0xABC));
        line.Close();
        Set([&](cJxBiSSSettings &s) {
            s.SetAuto(false);
            // The conversion to int and back inside the setter keeps the bit pattern, so word 3
            // holds exactly the value under test.
            s.SetSingleTurnBits(int(word));
        });
        const std::vector<uint32_t> got = codes(WithoutInformation(Run(line)));
        // With no single-turn bits, all 12 position bits belong to the multi-turn field: 0xABC in
        // one piece instead of 0xA and 0xBC.
        const std::vector<uint32_t> want = {kMultiTurnTop, kMultiTurnMiddle, kMultiTurnLow | 0xABC};
        // The three records have to stand next to each other, as a run anywhere in the output.
        EXPECT_NE(std::search(got.begin(), got.end(), want.begin(), want.end()), got.end());
        // The search above would still succeed if single-turn records followed, so their absence
        // is checked separately.
        EXPECT_EQ(std::count_if(got.begin(), got.end(), [](uint32_t c) { return (c & 0xFF000000u) == kSingleTurnLow; }),
                  0);
    }

    DecoderBlockInput::Input read;
    EXPECT_TRUE(DecodesAsTheFuzzTargetDoes(host, "dec_biss", "plugins/dec_biss/tests/fixtures/single-turn-int-min.bin",
                                           &read));
    EXPECT_EQ(read.raw.size(), 2);
    // Makes sure the fixture still holds the word this test is about; with another value the
    // decode above could pass without touching the case.
    const uint32_t word3 = read.stored.settings[3];
    EXPECT_EQ(word3, 0x80000000u);
}
