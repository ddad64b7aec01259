// The transactions dec_oatc6 finds in generated TC6 links, as a host loads the plug-in.
#include "plugins/dec_oatc6/tests/Oatc6HostFixture.h"

#include <functional>

namespace {

using namespace Tc6;

// One row of the decode table. The link function fills a fresh generator, word0Set is ORed into
// settings word 0, and check gets the records the plug-in published, opening and closing record
// included.
struct Case {
    const char *name;
    uint32_t word0Set;                               // settings bits added to the defaults
    std::function<void(LinkGenerator &)> link;
    std::function<void(const std::vector<Record> &)> check;
};

const Case kCases[] = {
    {"three bytes record nothing", 0,
     [](LinkGenerator &g) { g.Transaction({0x00, 0x00, 0x04}, {0, 0, 0}); },
     [](const std::vector<Record> &r) {
         ASSERT_EQ(r.size(), 2u); // the opening and the closing record
         EXPECT_EQ(r[0].first, 0u);
         EXPECT_EQ(r[1].first, 0u);
     }},
    {"five SDO bytes are not decoded", 0,
     [](LinkGenerator &g) {
         // The four header bytes form a complete read header, so the length of five bytes alone
         // must keep the transaction from being decoded. It becomes one not-decoded record, with
         // no control field.
         const uint32_t h = ControlHeader(false, 0, 1, 0);
         g.Transaction({uint8_t(h >> 24), uint8_t(h >> 16), uint8_t(h >> 8), uint8_t(h), 0}, {0, 0, 0, 0, 0});
     },
     [](const std::vector<Record> &r) {
         EXPECT_EQ(Oatc6HostTest::CountOf(r, 0xF0000000), 1u);
         EXPECT_EQ(Oatc6HostTest::CountOf(r, 0x41000000), 0u);
     }},
    {"OA_CONFIG0 chunk size 5 gives 36-byte chunks", 0,
     [](LinkGenerator &g) {
         // The write must come before the data, because the default settings still say 64-byte
         // payloads. The 64 frame bytes then travel as 2 x 36 = 72 bytes. Cut into 68-byte chunks
         // they would show one data header, not two.
         g.ControlWrite(0, 4, {0x0000C005}, false);
         g.Data(FrameChunks(WithFcs(MakeFrame(60, 1)), 32, false));
     },
     [](const std::vector<Record> &r) {
         EXPECT_EQ(Oatc6HostTest::CountOf(r, 0x11000000), 2u); // two chunks of 32 payload bytes
         EXPECT_EQ(Oatc6HostTest::CountOf(r, 0xDE000000), 0u);
         EXPECT_EQ(Oatc6HostTest::ValueAfter(r, 0x5A000000), 0x0000C005);
     }},
    {"protected read of LEN 0 gives value and complement", 1u << 11,
     [](LinkGenerator &g) { g.ControlRead(0, 0x10, {0x12345678}, true); },
     [](const std::vector<Record> &r) {
         EXPECT_EQ(Oatc6HostTest::ValueAfter(r, 0x4A020000), 0x12345678);
         // The complement 0xEDCBA987 is unsigned, so it widens to a positive int64_t and cannot be
         // mistaken for the -1 that ValueAfter returns when nothing is found.
         EXPECT_EQ(Oatc6HostTest::ValueAfter(r, 0x4A030000), int64_t(~0x12345678u));
         EXPECT_EQ(Oatc6HostTest::CountOf(r, 0xA1000000), 2u);
     }},
    {"an even header is a parity error", 0,
     [](LinkGenerator &g) { g.ControlRead(0, 0x10, {1}, false, ControlHeader(false, 0, 0x10, 0) ^ 1); },
     [](const std::vector<Record> &r) {
         // Flipping the lowest header bit breaks the odd parity. The error is bit 0x10 of the
         // field's own code, so the plain code 0x48000000 must be absent.
         EXPECT_EQ(Oatc6HostTest::CountOf(r, 0x48000010), 1u);
         EXPECT_EQ(Oatc6HostTest::CountOf(r, 0x48000000), 0u);
     }},
    {"three chunks and ten bytes give three chunks", 0,
     [](LinkGenerator &g) { g.Data(std::vector<Chunk>(3, FrameChunks({1, 2}, 64, false)[0]), 10); },
     [](const std::vector<Record> &r) { EXPECT_EQ(Oatc6HostTest::CountOf(r, 0x11000000), 3u); }},
    {"display side 2 shows control transactions only", 2u << 8,
     [](LinkGenerator &g) {
         g.ControlRead(0, 0x10, {7}, false);
         g.Data(FrameChunks(WithFcs(MakeFrame(60, 1)), 64, false));
     },
     [](const std::vector<Record> &r) {
         for (const Record &x : r) {
             // Value records carry the bare value, so their top four bits are tested as a kind
             // too. The register value 7 stays in kind 0, while a value such as 0x12345678 would
             // look like a data header and fail here.
             const uint32_t kind = x.first >> 28;
             EXPECT_TRUE(kind != 1 && kind != 2 && kind != 3 && kind != 0xD) << std::hex << x.first;
         }
         // Without this check the loop above would also pass on a decode that showed nothing.
         EXPECT_EQ(Oatc6HostTest::CountOf(r, 0x41000000), 1u);
     }},
    {"32-byte chunks with EBO 33 are a size error", 1u << 13,
     [](LinkGenerator &g) {
         ChunkFlags f;
         f.dv = f.sv = f.ev = true;
         // With 32 payload bytes the last index is 31, so an end offset of 33 points outside the
         // chunk.
         f.ebo = 33;
         Chunk c;
         c.header = DataHeader(f);
         // The same byte throughout makes a payload that was labelled as frame data easy to find,
         // as 0xD6000055.
         c.transmit.assign(32, 0x55);
         c.receive.assign(32, 0);
         c.footer = DataFooter(ChunkFlags());
         g.Data({c});
     },
     [](const std::vector<Record> &r) {
         EXPECT_EQ(Oatc6HostTest::CountOf(r, 0xDE000000), 1u);
         EXPECT_EQ(Oatc6HostTest::CountOf(r, 0xD6000055), 0u);
     }},
};

// The parameter is an index into kCases, and the trace in the test body names the row that failed.
class Oatc6CaseTest : public Oatc6HostTest, public ::testing::WithParamInterface<size_t>
{
};

TEST_P(Oatc6CaseTest, Decodes)
{
    const Case &c = kCases[GetParam()];
    SCOPED_TRACE(c.name);
    LinkGenerator g;
    c.link(g);
    // The bits have to be set before DecodeAll runs the plug-in. ORing keeps the defaults, so a
    // row can add a bit but not clear one.
    host.Cfg().dwSettings[0] |= c.word0Set;
    c.check(DecodeAll(g.Build()));
}

// Range leaves out its end, so the indices run from 0 to size - 1 and a new row is picked up
// without a change here.
INSTANTIATE_TEST_SUITE_P(Transactions, Oatc6CaseTest, ::testing::Range<size_t>(0, std::size(kCases)));

TEST_F(Oatc6HostTest, ControlFieldsSitOnTheirClockEdges)
{
    LinkGenerator g;
    g.ControlWrite(0, 0x1234, {0xCAFEF00D}, false);
    const std::vector<int64_t> edges = g.Bus().SampleEdges();
    const std::vector<Record> r = DecodeAll(g.Build());
    struct Row { uint32_t code; uint32_t value; size_t bit; };
    const uint32_t h = ControlHeader(true, 0, 0x1234, 0);
    // The bit column is the field's first bit on the wire, highest bit first: the address starts
    // at bit 8, the parity is bit 31, and the register word starts at bit 32.
    const Row rows[] = {{0x51000000, 0, 0}, {0x52000000, 0, 1}, {0x53000000, 1, 2}, {0x54000000, 0, 3},
                        {0x55000000, 0, 4}, {0x56000000, 0x1234, 8}, {0x57000000, 0, 24},
                        {0x58000000, h & 1, 31}, {0x5A000000, 0xCAFEF00D, 32}};
    // Record 0 is the opening record. After it each field takes two records, code then value, both
    // at the same position, hence the step of 2.
    size_t i = 1;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.code);
        ASSERT_LT(i + 1, r.size());
        EXPECT_EQ(r[i].first, row.code);
        EXPECT_EQ(r[i].second, edges[row.bit]);
        EXPECT_EQ(r[i + 1].first, row.value);
        EXPECT_EQ(r[i + 1].second, edges[row.bit]);
        i += 2;
    }
    // the rest of SDI (the MAC's last word) is ignored, then the closing record at the last bit
    EXPECT_EQ(r[i].first, 0xA0000000);
    EXPECT_EQ(r[i].second, edges[64]);
    EXPECT_EQ(r[i + 2].first, 0u);
    // The transaction has three 32-bit words, so its last bit has index 95.
    EXPECT_EQ(r[i + 2].second, edges[95]);
}

TEST_F(Oatc6HostTest, ACaptureWithoutTransactionGivesOneRecord)
{
    LinkGenerator g;
    g.Bus().Idle(500);
    // The published count leaves out the closing record, so the opening and closing records of an
    // empty capture give 1.
    EXPECT_EQ(Run(g.Build(), kRate), 1);
}

TEST_F(Oatc6HostTest, TransmitFrameBytesAreLabelledOnSdi)
{
    LinkGenerator g;
    const std::vector<uint8_t> frame = WithFcs(MakeFrame(60, 3));
    g.Data(FrameChunks(frame, 64, false));
    const std::vector<Record> r = DecodeAll(g.Build());
    // A count of exactly one also needs a destination address in which no other byte equals the
    // first.
    EXPECT_EQ(CountOf(r, 0xD4000000 | frame[0]), 1u);
    // Data starts after 6 + 6 + 2 header bytes. The four FCS bytes are in the loop too, because
    // they are listed as data while the FCS setting for transmit frames is off. Byte values may
    // repeat, so the count is only a lower bound.
    for (size_t i = 14; i < frame.size(); ++i)
        EXPECT_GE(CountOf(r, 0xD6000000 | frame[i]), 1u) << i;
    // the chunk's last payload bytes past EBO are fillers at one position
    EXPECT_EQ(CountOf(r, 0xDF000000), 0u);
}

TEST_F(Oatc6HostTest, StopEndsWithoutTheClosingRecord)
{
    LinkGenerator g;
    for (int i = 0; i < 20; ++i)
        g.ControlRead(0, uint32_t(i), {uint32_t(i)}, false);
    host.StopAfterSamples(200);
    // The host is given a pointer, so the capture is kept in a member that lives through Analysis.
    m_capture = g.Build();
    host.SetCapture(&m_capture, kRate);
    host.Analysis();
    EXPECT_LT(host.RawCount(), 20 * 20);
}

} // namespace
