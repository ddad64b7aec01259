// Frames from the line generator in every coding, decoded through the host; the FCS values are
// checked against Python's crcmod.
#include "plugins/dec_hdlc/tests/HdlcHostFixture.h"
#include "testing/python/RunPython.h"

#include <algorithm>
#include <cstdio>

namespace {

// Mirrors the low eight bits: input bit b lands in bit 7 - b, so 0x03 becomes 0xC0, while 0x7E
// reads the same both ways. Bits above the eighth are ignored.
uint32_t reverse8(uint32_t v)
{
    uint32_t r = 0;
    for (int b = 0; b < 8; ++b)
        if (v & (1u << b))
            r |= 0x80u >> b;
    return r;
}

// The FCS crcmod computes over the bytes: "x-25" (FCS-16) or "crc-32".
uint32_t crcmodFcs(const std::vector<uint8_t> &bytes, bool fcs32)
{
    // The bytes travel to Python as one hex argument. Two digits per byte with a leading zero are
    // required, because bytes.fromhex reads pairs: 0x03 has to arrive as "03".
    QString hex;
    for (uint8_t b : bytes)
        hex += QString::asprintf("%02x", b);
    // With "-c" Python puts "-c" itself in sys.argv[0], so the CRC name is argv[1] and the hex
    // text argv[2]. The script prints the result as a decimal number.
    const jxtest::PythonRun py = jxtest::RunPython({"-c",
                                                    "import sys, crcmod.predefined\n"
                                                    "f = crcmod.predefined.mkCrcFun(sys.argv[1])\n"
                                                    "print(f(bytes.fromhex(sys.argv[2])))\n",
                                                    fcs32 ? "crc-32" : "x-25", hex});
    // This check does not end the function: after a failed run the line below still converts the
    // output, and text that is not a number becomes 0.
    EXPECT_TRUE(py.ok()) << py;
    return uint32_t(py.out.trimmed().toULongLong());
}

// One row of the parameterised test. flags counts the opening flags alone; the closing flag is
// added separately where the expected record count is worked out.
struct CodingCase {
    HdlcLineGenerator::Coding coding;
    bool msb;   // the order under which the shown bytes are the transmitted bytes
    int flags;  // opening flags
    bool fcs32;
    const char *name;
};

class HdlcCodingTest : public HdlcHostTest, public ::testing::WithParamInterface<CodingCase>
{
};

} // namespace

// Sends the same frame twice, so state left over from the first frame would show up as a wrong
// count or kind in the second. Values are first brought back to transmitted order, then kinds,
// contents and FCS are compared per frame.
TEST_P(HdlcCodingTest, DecodesFramesWithTheirFcs)
{
    const CodingCase c = GetParam();
    Configure(c.coding, c.msb, c.fcs32);
    // Address 0x03, an I-frame control 0x10 and information with runs of ones that need stuffing.
    // (NRZI-1 sends a 0 as no transition: its bytes avoid runs of seven zeros.)
    const std::vector<uint8_t> body = c.coding == HdlcLineGenerator::kNrzi1
                                          ? std::vector<uint8_t>{0x03, 0x11, 0x3F, 0xF9, 0x41, 0x7E, 0x5A}
                                          : std::vector<uint8_t>{0x03, 0x10, 0x3F, 0xF8, 0x41, 0x7E, 0x5A};
    const std::vector<uint8_t> sent = HdlcLineGenerator::WithFcs(body, c.fcs32);
    HdlcLineGenerator g(c.coding, kBit);
    g.Idle(40);
    g.Frame(sent, c.flags);
    g.Frame(sent, c.flags);
    const std::vector<HdlcRecord> bytes = Bytes(Decode(g.Build()));

    // Records expected for one frame: opening flags, body with FCS, and one closing flag. The
    // first row gives 2 + (7 + 2) + 1 = 12, hence 24 for both frames.
    const size_t perFrame = size_t(c.flags) + sent.size() + 1;
    // Has to stop the test on a mismatch, since the loops below index bytes up to 2 * perFrame
    // without a further check.
    ASSERT_EQ(bytes.size(), 2 * perFrame) << c.name;
    const size_t fcsBytes = c.fcs32 ? 4 : 2;
    for (size_t f = 0; f < 2; ++f) {
        std::vector<uint8_t> shown;
        for (size_t i = 0; i < perFrame; ++i) {
            const HdlcRecord &r = bytes[f * perFrame + i];
            // Where msb is false the record holds the transmitted byte mirrored: 0x03 on the line
            // is recorded as 0xC0 and turned back here. The comparisons below can then use the
            // same byte values for all codings.
            shown.push_back(uint8_t(c.msb ? r.value() : reverse8(r.value())));
        }
        std::vector<uint32_t> kinds;
        for (size_t i = 0; i < perFrame; ++i)
            kinds.push_back(bytes[f * perFrame + i].kind());
        // Kinds in frame order: flags, address, control, information, FCS, closing flag. The first
        // two body bytes are address and control, which leaves body.size() - 2 = 5 information
        // bytes.
        std::vector<uint32_t> expected(size_t(c.flags), 0xF);
        expected.push_back(0xE);
        expected.push_back(0xB);
        expected.insert(expected.end(), body.size() - 2, 0x8);
        expected.insert(expected.end(), fcsBytes, c.fcs32 ? 0x6 : 0x7);
        expected.push_back(0x3);
        EXPECT_EQ(kinds, expected) << c.name;
        // Frame contents and the FCS as crcmod computes it over the decoded bytes.
        const std::vector<uint8_t> decodedBody(shown.begin() + c.flags, shown.begin() + c.flags + long(body.size()));
        EXPECT_EQ(decodedBody, body) << c.name;
        // The FCS is put together low byte first: byte i after the body goes to bits 8 * i and up,
        // so 0x34 followed by 0x12 reads as 0x1234.
        uint32_t fcs = 0;
        for (size_t i = 0; i < fcsBytes; ++i)
            fcs |= uint32_t(shown[size_t(c.flags) + body.size() + i]) << (8 * i);
        // The reference is computed over the decoded bytes, not over the generator's input, so it
        // ties the received FCS to the received contents.
        EXPECT_EQ(fcs, crcmodFcs(decodedBody, c.fcs32)) << c.name;
        EXPECT_EQ(shown.back(), 0x7E) << c.name;
        EXPECT_EQ(bytes[f * perFrame + size_t(c.flags) + 1].type(), 0xFu) << c.name; // I-frame
    }
}

// The rows vary the number of opening flags from 0 to 2, which moves the position of the address
// within the records, and pair each coding with the bit order that its values need.
INSTANTIATE_TEST_SUITE_P(
    AllCodings, HdlcCodingTest,
    ::testing::Values(CodingCase{HdlcLineGenerator::kNrzi0, true, 2, false, "NRZI-0"},
                      CodingCase{HdlcLineGenerator::kNrzi0, true, 1, true, "NRZI-0 FCS-32"},
                      // With NRZI-1 an idle line and 0 bits look alike: the frame starts with a 1.
                      CodingCase{HdlcLineGenerator::kNrzi1, true, 0, false, "NRZI-1"},
                      CodingCase{HdlcLineGenerator::kUart, true, 1, false, "UART N-8-1"},
                      CodingCase{HdlcLineGenerator::kNrzSpace, false, 1, false, "NRZ-Space"},
                      CodingCase{HdlcLineGenerator::kNrzSpace, false, 2, true, "NRZ-Space FCS-32"},
                      CodingCase{HdlcLineGenerator::kManchester, false, 1, false, "IEEE802.3"},
                      CodingCase{HdlcLineGenerator::kManchester, false, 1, true, "IEEE802.3 FCS-32"}),
    [](const ::testing::TestParamInfo<CodingCase> &info) {
        // GoogleTest accepts only letters, digits and underscores in a parameter name, so "NRZI-0
        // FCS-32" becomes "NRZI_0_FCS_32". The names must stay distinct after this replacement, or
        // the suite cannot be registered.
        std::string name = info.param.name;
        for (char &ch : name)
            if (!isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    });

// No FCS is appended here: 0xF1 and 0xF2 are ordinary bytes that get the FCS kind merely because
// they are the last two before the closing flag. Classification goes by place in the frame, not by
// a CRC match.
TEST_F(HdlcHostTest, CommitClassifiesFlagsAddressControlInformationAndFcs)
{
    Configure(HdlcLineGenerator::kNrzi0, true);
    HdlcLineGenerator g(HdlcLineGenerator::kNrzi0, kBit);
    g.Idle(40);
    g.Frame({0xA1, 0x03, 0x11, 0x22, 0xF1, 0xF2}, 2);
    const std::vector<HdlcRecord> bytes = Bytes(Decode(g.Build()));
    std::vector<uint32_t> values, kinds, indexes;
    for (const HdlcRecord &r : bytes) {
        values.push_back(r.value());
        kinds.push_back(r.kind());
        indexes.push_back(r.index());
    }
    EXPECT_EQ(values, (std::vector<uint32_t>{0x7E, 0x7E, 0xA1, 0x03, 0x11, 0x22, 0xF1, 0xF2, 0x7E}));
    EXPECT_EQ(kinds, (std::vector<uint32_t>{0xF, 0xF, 0xE, 0xB, 0x8, 0x8, 0x7, 0x7, 0x3}));
    // The index does not restart at every field. The address carries on from the two flags (1, 2,
    // 3), the closing flag carries on from the FCS bytes (1, 2, 3), and control and information
    // bytes all stay at 1.
    EXPECT_EQ(indexes, (std::vector<uint32_t>{1, 2, 3, 1, 1, 1, 1, 2, 3}));
}

TEST_F(HdlcHostTest, PositionsHoldOneMoreThanCodesAndByteEndsFallOnBitEnds)
{
    Configure(HdlcLineGenerator::kNrzi0, true);
    HdlcLineGenerator g(HdlcLineGenerator::kNrzi0, kBit);
    g.Idle(40);
    // Must be taken between the idle time and the frame, so that it marks where the opening flag
    // begins.
    const int64_t frameStart = g.Now();
    g.Frame(HdlcLineGenerator::WithFcs({0x03, 0x10}, false), 1);
    const std::vector<HdlcRecord> records = Decode(g.Build());
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.front().start, 0);
    // The opening flag ends 8 bit periods after the frame begins.
    const std::vector<HdlcRecord> bytes = Bytes(records);
    ASSERT_FALSE(bytes.empty());
    // One sample of slack allows for rounding, as record positions are whole samples while the
    // expected end is computed in floating point.
    EXPECT_NEAR(double(bytes.front().end), double(frameStart) + 8 * kBit, 1.0);
    // The last record is plain idle with no value bits, and it reaches to the end of the capture,
    // so the records cover the whole range.
    EXPECT_EQ(records.back().code, 0x80000000u);
    EXPECT_EQ(records.back().end, m_capture.End());
}

// "Parity" High: the decoders follow an inverted line.
TEST_F(HdlcHostTest, ParityHighDecodesAnInvertedLine)
{
    for (auto coding : {HdlcLineGenerator::kNrzSpace, HdlcLineGenerator::kManchester, HdlcLineGenerator::kUart}) {
        const bool msb = coding == HdlcLineGenerator::kUart;
        Configure(coding, msb);
        // Bit 28 is the one the settings dialog writes for the second "Parity" entry. It is added
        // after Configure, which sets up the rest of the block for this coding.
        host.Cfg().dwSettings[0] |= 0x10000000;
        HdlcLineGenerator g(coding, kBit);
        g.Idle(40);
        g.Frame(HdlcLineGenerator::WithFcs({0x03, 0x10, 0x55}, false), 1);
        const std::vector<HdlcRecord> bytes = Bytes(Decode(g.Build(40, true)));
        // Seven records: one opening flag, three body bytes, two FCS bytes and the closing flag.
        ASSERT_EQ(bytes.size(), 7u) << coding;
        EXPECT_EQ(bytes.front().kind(), 0xFu);
        EXPECT_EQ(bytes.back().kind(), 0x3u);
        EXPECT_EQ(bytes.back().value(), 0x7Eu);
    }
}

// Frames of more than 511 entries keep every byte, and the FCS is found at the frame's end.
TEST_F(HdlcHostTest, LongFramesKeepEveryByteAndTheirFcs)
{
    Configure(HdlcLineGenerator::kNrzi0, true);
    std::vector<uint8_t> body{0x03, 0x10};
    // The value wraps at eight bits (i = 37 gives 260, stored as 4). Since the step of 7 is odd,
    // all 256 byte values occur, including those with long runs of ones.
    for (int i = 0; i < 700; ++i)
        body.push_back(uint8_t(i * 7 + 1));
    const std::vector<uint8_t> sent = HdlcLineGenerator::WithFcs(body, false);
    HdlcLineGenerator g(HdlcLineGenerator::kNrzi0, kBit);
    g.Idle(40);
    g.Frame(sent, 1);
    const std::vector<HdlcRecord> bytes = Bytes(Decode(g.Build()));
    // 702 body bytes and 2 FCS bytes make 704 sent; with one opening and one closing flag that is
    // 706 records.
    ASSERT_EQ(bytes.size(), sent.size() + 2);
    EXPECT_EQ(bytes[bytes.size() - 3].kind(), 0x7u);
    EXPECT_EQ(bytes[bytes.size() - 2].kind(), 0x7u);
    EXPECT_EQ(bytes.back().kind(), 0x3u);
    // The shift binds tighter than the OR, so only the second FCS byte moves up by eight bits.
    const uint32_t fcs = bytes[bytes.size() - 3].value() | bytes[bytes.size() - 2].value() << 8;
    EXPECT_EQ(fcs, crcmodFcs(body, false));
    // Record 0 is the flag, 1 the address and 2 the control byte, so information fills records 3
    // to 702 and record 700 lies well beyond the 511th entry.
    EXPECT_EQ(bytes[700].kind(), 0x8u);
    EXPECT_EQ(bytes[700].index(), 1u); // information bytes all carry index 1
}

// Puts one character with a bad stop bit between good ones. The broken 0x10 must not appear as a
// byte, while the two characters before it keep their values.
TEST_F(HdlcHostTest, UartCharacterWithALowStopBitIsDropped)
{
    Configure(HdlcLineGenerator::kUart, true);
    HdlcLineGenerator g(HdlcLineGenerator::kUart, kBit);
    g.Idle(40);
    g.RawBytes({0x7E, 0x03});
    g.BrokenCharacter(0x10);
    g.RawBytes({0x22, 0x7E});
    const std::vector<HdlcRecord> records = Decode(g.Build(15));
    std::vector<uint32_t> values;
    for (const HdlcRecord &r : Bytes(records))
        values.push_back(r.value());
    EXPECT_EQ(std::count(values.begin(), values.end(), 0x10u), 0);
    EXPECT_EQ(values.front(), 0x7Eu);
    EXPECT_EQ(values[1], 0x03u);
    // Every character brings an idle record that ends where its start bit begins.
    for (size_t i = 1; i < records.size(); ++i) {
        if (records[i].marker() == 0x4 && records[i].value() == 0x03) {
            EXPECT_EQ(records[i - 1].marker(), 0x8u);
        }
    }
}

TEST_F(HdlcHostTest, DefaultsAreConvertedByTheFirstDecode)
{
    HdlcLineGenerator g(HdlcLineGenerator::kNrzi0, kBit);
    g.Idle(40);
    g.Frame({0x03, 0x10, 0x01, 0x02}, 1);
    // Read before the first Decode, because that call rewrites the block. No Configure is made
    // here, so the untouched defaults are what gets converted.
    EXPECT_EQ(host.Cfg().dwSettings[0], 0x60u);
    // Defaults: NRZI-0 at 9600 bits per second, order "LSB".
    const std::vector<HdlcRecord> bytes = Bytes(Decode(g.Build()));
    EXPECT_EQ(host.Cfg().dwSettings[0], 0x02000000u);
    EXPECT_EQ(host.Cfg().dwSettings[1], 0x546C8321u);
    // The rate is stored from bit 4 upwards: 9600 * 16 = 153600 = 0x25800, with the four option
    // bits below it clear.
    EXPECT_EQ(host.Cfg().dwSettings[2], 0x25800u);
    EXPECT_EQ(bytes.size(), 6u);
}

TEST_F(HdlcHostTest, VersionOneBlocksTakeTheirOldRate)
{
    struct Case {
        uint32_t index;
        uint32_t baud;
    };
    // Each pass writes a version 1 block afresh, since the decode before it has already turned the
    // settings into version 2. The old rate index sits from bit 4 upwards; 200 is expected to end
    // up at 9600.
    for (const Case c : {Case{10, 115200}, Case{14, 9600}, Case{200, 9600}}) {
        host.Cfg().iChannelMap[0] = 0;
        host.Cfg().dwSettings[0] = 0x01000000 | c.index << 4;
        // Integer division gives whole samples per bit: 104 * 9600 / 115200 = 8.67 becomes 8, and
        // 9600 gives 104.
        const double bit = double(int64_t(104 * 9600 / c.baud));
        HdlcLineGenerator g(HdlcLineGenerator::kNrzi0, bit);
        g.Idle(40);
        g.Frame({0x03, 0x10, 0x01, 0x02}, 1);
        const std::vector<HdlcRecord> bytes = Bytes(Decode(g.Build()));
        EXPECT_EQ(host.Cfg().dwSettings[2], c.baud << 4) << c.index;
        EXPECT_EQ(host.Cfg().dwSettings[0], 0x02000000u);
        EXPECT_EQ(bytes.size(), 6u) << c.index;
    }
}

// A rate of zero yields no usable bit period. The decode has to come back without bytes in every
// mode tried, rather than divide by the rate or walk on for ever.
TEST_F(HdlcHostTest, ABaudRateOfZeroFindsNothing)
{
    Configure(HdlcLineGenerator::kNrzi0, true, false, false, 0);
    HdlcLineGenerator g(HdlcLineGenerator::kNrzi0, kBit);
    g.Idle(40);
    g.Frame({0x03, 0x10}, 1);
    EXPECT_TRUE(Bytes(Decode(g.Build())).empty());
    for (uint32_t mode : {3u, 4u}) {
        Configure(mode, false, false, false, 0);
        EXPECT_TRUE(Bytes(Decode(g.Build())).empty());
    }
}

// Without a capture the analysis returns 0 and the report stays empty, with no header line either.
TEST_F(HdlcHostTest, NoCaptureGivesNoRecords)
{
    host.SetCapture(nullptr, kRate);
    EXPECT_EQ(host.Analysis(), 0);
    EXPECT_TRUE(host.Report().isEmpty());
}

TEST_F(HdlcHostTest, SixteenBitAddressAndControl)
{
    // The fourth argument widens both address and control to 16 bits. Of the seven bytes sent, two
    // are then address, two control, one information and two FCS.
    Configure(HdlcLineGenerator::kNrzi0, true, false, true);
    HdlcLineGenerator g(HdlcLineGenerator::kNrzi0, kBit);
    g.Idle(40);
    g.Frame(HdlcLineGenerator::WithFcs({0x01, 0x02, 0x10, 0x20, 0x44}, false), 1);
    std::vector<uint32_t> kinds;
    for (const HdlcRecord &r : Bytes(Decode(g.Build())))
        kinds.push_back(r.kind());
    EXPECT_EQ(kinds, (std::vector<uint32_t>{0xF, 0xD, 0xC, 0xA, 0x9, 0x8, 0x7, 0x7, 0x3}));
}

TEST_F(HdlcHostTest, StopKeepsTheCommittedFrames)
{
    Configure(HdlcLineGenerator::kNrzi0, true);
    HdlcLineGenerator g(HdlcLineGenerator::kNrzi0, kBit);
    g.Idle(40);
    for (int i = 0; i < 20; ++i)
        g.Frame(HdlcLineGenerator::WithFcs({0x03, 0x10, uint8_t(i)}, false), 1);
    // The full, unstopped decode comes first and supplies the upper bound that the stopped run is
    // compared with.
    const size_t all = Decode(g.Build()).size();
    host.StopAfterSamples(200);
    host.SetCapture(&m_capture, kRate);
    host.Analysis();
    // More than one record must survive the stop, and fewer than the full run gave: frames
    // committed before the stop stay, the rest is missing.
    EXPECT_GT(host.RawCount(), 1);
    EXPECT_LT(size_t(host.RawCount()), all);
}
