// The three IrDA layers from generated pulse trains, through the plug-in as the host loads it;
// the frame checks come from Python's crcmod and zlib.
#include "plugins/dec_irda/tests/IrdaHostFixture.h"

#include <string>

namespace {

// The same values as the constants in VoIrDA; a record code changed there has to change here too.
constexpr uint32_t kIdle = 0x80000000, kStart = 0x20000000, kData = 0x40000000, kAddr = 0x08000000,
                   kCheck = 0x04000000, kStop = 0x10000000, kPreamble = 0x01000000, kRejected = 0x02000000;

// Uses the string's own length, so zero bytes inside a std::string are kept; a plain literal
// passed here ends at its first zero byte.
std::vector<uint8_t> bytesOf(const std::string &s)
{
    return std::vector<uint8_t>(s.begin(), s.end());
}

} // namespace

TEST_F(IrdaHostTest, SirCharacter0x55)
{
    SetMode(Irda::kModeSir, 115200);
    const uint64_t rate = 16000000;
    IrdaGenerator gen(rate, 115200);
    gen.SirChar(0x55);
    const std::vector<Record> r = Decode(gen.Build(), rate);
    // The last two idle marks are different things: the end of the character and the end of the
    // range.
    ASSERT_EQ(Kinds(r), (std::vector<uint32_t>{kIdle, kStart, kData, kStop, kIdle, kIdle}));
    const int64_t b = int64_t(rate / 115200); // whole samples, as the decoder times it
    EXPECT_EQ(r[2].first, kData | 0x55);
    EXPECT_NEAR(double(r[1].second), double(gen.Starts()[0]), 2);
    EXPECT_EQ(r[2].second - r[1].second, b);
    // The end is reckoned from the last pulse, eight true bit periods after the start pulse: 8 x
    // 138.89 plus two halves of 69 and a stop slot of 138 is about 1387, against the ideal 1388.9.
    // The tolerance of 3 covers that rounding.
    EXPECT_NEAR(double(r[4].second - r[1].second), 10.0 * double(rate) / 115200, 3);
    EXPECT_EQ(r.back().second, m_capture.End() - 1);
}

TEST_F(IrdaHostTest, SirText)
{
    SetMode(Irda::kModeSir, 9600);
    const uint64_t rate = 2000000;
    IrdaGenerator gen(rate, 9600);
    for (uint8_t c : bytesOf("IrDA SIR\x00\xFF\x7E"))
        gen.SirChar(c);
    // The two extremes of a character: 0x00 is nine pulses in a row, while 0xFF is a lone start
    // pulse whose nine further slots all come from the gap after it.
    gen.SirChar(0x00);
    gen.SirChar(0xFF, 3.0 / 16, 3);
    EXPECT_EQ(DataBytes(Decode(gen.Build(), rate)), bytesOf(std::string("IrDA SIR") + '\0' + '\xFF'));
}

// Pulses of 3/32 bit are about 13 samples here, below the 18.75 that DecodeSir accepts. The
// rejected character must still be counted out to ten slots, or 0x42 would not start on its own
// start bit.
TEST_F(IrdaHostTest, SirPulseOfHalfTheWidthRejectsItsCharacterOnce)
{
    SetMode(Irda::kModeSir, 115200);
    const uint64_t rate = 16000000;
    IrdaGenerator gen(rate, 115200);
    gen.SirChar(0x41, 3.0 / 32);
    gen.SirChar(0x42, 3.0 / 16, 4);
    const std::vector<Record> r = Decode(gen.Build(), rate);
    ASSERT_GE(r.size(), 3u);
    EXPECT_EQ(r[1].first, kIdle);
    EXPECT_NEAR(double(r[1].second), double(gen.Starts()[0]), 2);
    EXPECT_EQ(DataBytes(r), (std::vector<uint8_t>{0x42}));
    // Exactly one idle mark for the rejected character: then the next character.
    EXPECT_EQ(r[2].first, kStart);
}

TEST_F(IrdaHostTest, HdlcFrameWithItsFcs)
{
    SetMode(Irda::kModeHdlc, 1152000);
    const uint64_t rate = 50000000;
    // Address, control, then data that needs stuffing (runs of five and more 1s, flag bytes).
    const std::vector<uint8_t> frame = {0xFF, 0x93, 0x7E, 0x1F, 0xF8, 0xFF, 0x00, 0x7D, 0x3E};
    const FrameChecks checks = PythonChecks(frame);
    IrdaGenerator gen(rate, 1152000);
    gen.HdlcFrame(frame, checks.fcs16);
    const std::vector<Record> r = Decode(gen.Build(), rate);
    // Two start records, because the generated frame opens with two flags eight bits apart. The
    // first of the nine frame bytes comes back as the address and the other eight as data.
    ASSERT_EQ(Kinds(r), (std::vector<uint32_t>{kIdle, kStart, kStart, kAddr, kData, kData, kData, kData, kData, kData,
                                              kData, kData, kCheck, kStop, kIdle, kIdle}));
    EXPECT_EQ(r[3].first, kAddr | 0xFF);
    EXPECT_EQ(DataBytes(r), std::vector<uint8_t>(frame.begin() + 1, frame.end()));
    EXPECT_EQ(r[12].first, kCheck | checks.fcs16);
    const double bit = double(rate) / 1152000;
    EXPECT_NEAR(double(r[2].second - r[1].second), 8 * bit, 2);
    // The closing flag's length is counted in whole-sample bits, 8 x 43 = 344, so it is compared
    // exactly. The opening flags above are held to the true 347.2 within 2 samples.
    EXPECT_EQ(r[14].second - r[13].second, 8 * int64_t(rate / 1152000));
}

TEST_F(IrdaHostTest, HdlcFrameWithABadFcsIsMarkedRejected)
{
    SetMode(Irda::kModeHdlc, 576000);
    const uint64_t rate = 20000000;
    const std::vector<uint8_t> frame = {0x21, 0x13, 'o', 'k'};
    const FrameChecks checks = PythonChecks(frame);
    IrdaGenerator gen(rate, 576000);
    // Flipping one bit of the FCS is enough to fail the frame. Its bytes must not appear as data,
    // so the expected bytes below come once, from the good second frame.
    gen.HdlcFrame(frame, uint16_t(checks.fcs16 ^ 0x0100));
    gen.HdlcFrame(frame, checks.fcs16);
    const std::vector<Record> r = Decode(gen.Build(), rate);
    ASSERT_GE(r.size(), 4u);
    EXPECT_EQ(r[1].first, kRejected);
    EXPECT_EQ(r[2].first, kIdle);
    EXPECT_EQ(DataBytes(r), (std::vector<uint8_t>{0x13, 'o', 'k'}));
}

TEST_F(IrdaHostTest, OverlongHdlcFrameIsRejectedAndTheWalkGoesOn)
{
    SetMode(Irda::kModeHdlc, 1152000);
    const uint64_t rate = 20000000;
    // With its two FCS bytes this frame is 2102 bytes long, past the limit of 2047 in
    // kMaxHdlcBytes.
    std::vector<uint8_t> huge(2100, 0x55);
    huge[0] = 0x01;
    const std::vector<uint8_t> small = {0x02, 0x03, 0x04};
    IrdaGenerator gen(rate, 1152000);
    gen.HdlcFrame(huge, PythonChecks(huge).fcs16);
    gen.HdlcFrame(small, PythonChecks(small).fcs16);
    const std::vector<Record> r = Decode(gen.Build(), rate);
    EXPECT_EQ(DataBytes(r), (std::vector<uint8_t>{0x03, 0x04}));
    // The long frame leaves no record of its own: the idle mark of the range start covers it.
    ASSERT_GE(r.size(), 3u);
    EXPECT_EQ(r[1].first, kStart);
    EXPECT_EQ(r[3].first, kAddr | 0x02);
}

TEST_F(IrdaHostTest, FirFrameWithItsCrc32)
{
    SetMode(Irda::kModeFir, 4000000);
    const uint64_t rate = 80000000;
    std::vector<uint8_t> frame = bytesOf("\xFE\x03 4PPM frame, all pairs: ");
    // The first four bytes put each two-bit value in all four pair positions; 0x1B and 0xE4 then
    // run through the four values in opposite orders.
    frame.insert(frame.end(), {0x00, 0x55, 0xAA, 0xFF, 0x1B, 0xE4});
    const FrameChecks checks = PythonChecks(frame);
    IrdaGenerator gen(rate, 4000000);
    gen.FirFrame(frame, checks.crc32);
    const std::vector<Record> r = Decode(gen.Build(), rate);
    ASSERT_GE(r.size(), 6u);
    EXPECT_EQ(r[0].first, kIdle);
    EXPECT_EQ(r[1].first, kPreamble);
    EXPECT_EQ(r[2].first, kStart);
    // Unlike HDLC, the first byte is not split off as an address, so the data equals the whole
    // frame.
    EXPECT_EQ(DataBytes(r), frame);
    EXPECT_EQ(r[r.size() - 4].first, kCheck);
    EXPECT_EQ(r[r.size() - 3].first, kStop);
    EXPECT_EQ(r[r.size() - 2].first, kIdle);
    // Bytes are 16 chips (eight bits) apart.
    EXPECT_EQ(r[4].second - r[3].second, 8 * int64_t(rate / 4000000));
}

TEST_F(IrdaHostTest, FirFrameWithABadCrcIsMarkedRejected)
{
    // Also covers the fallback in Rate: the stored 0 gives a bit of 40000000 / 4000000 = 10
    // samples.
    SetMode(Irda::kModeFir, 0); // 0 is taken as 4 Mbit/s
    const uint64_t rate = 40000000;
    const std::vector<uint8_t> frame = {0x01, 0x02, 0x03};
    IrdaGenerator gen(rate, 4000000);
    gen.FirFrame(frame, PythonChecks(frame).crc32 ^ 1);
    gen.FirFrame(frame, PythonChecks(frame).crc32);
    const std::vector<Record> r = Decode(gen.Build(), rate);
    ASSERT_GE(r.size(), 3u);
    EXPECT_EQ(r[1].first, kRejected);
    EXPECT_EQ(r[2].first, kIdle);
    EXPECT_EQ(DataBytes(r), frame);
}

TEST_F(IrdaHostTest, InvertedWaveform)
{
    SetMode(Irda::kModeSir, 115200);
    // OR sets the invert bit and leaves the colours in the same word alone.
    Irda::Word(&host.Cfg(), 1) |= Irda::kWord1Invert;
    const uint64_t rate = 16000000;
    IrdaGenerator gen(rate, 115200);
    gen.SirChar(0x3C);
    Capture plain = gen.Build();
    // The same train with the levels swapped: low pulses on a high line.
    std::vector<LevelChange> swapped;
    uint8_t word[16];
    int64_t i = 0;
    bool level = true;
    swapped.push_back({0, 0, true});
    while (i <= plain.End()) {
        const int64_t next = plain.Sample(i, word);
        // level is the swapped line and has to stay opposite to the plain one. When the two are
        // equal, the plain line has just changed, so the swapped line changes at the same
        // position.
        if (bool(word[0] & 1) == level) {
            swapped.push_back({i, 0, !level});
            level = !level;
        }
        if (next < 0)
            break;
        i = next;
    }
    EXPECT_EQ(DataBytes(Decode(Capture::FromLevels(swapped, plain.End()), rate)), (std::vector<uint8_t>{0x3C}));
}

// 1000000 / 1152000 is 0 in whole samples, so RunDecode returns false before its first append.
// That is why the raw count is 0 and not the 1 of an opening idle mark.
TEST_F(IrdaHostTest, RateAboveTheSampleRateRefusesToDecode)
{
    SetMode(Irda::kModeHdlc, 1152000);
    IrdaGenerator gen(1000000, 1152000);
    gen.HdlcFrame({1, 2}, 0);
    EXPECT_TRUE(Decode(gen.Build(), 1000000).empty());
    EXPECT_EQ(host.RawCount(), 0);
}

// With no records the stored count is 0, which differs from the 1 that means nothing was found, so
// CompletesProgress lets the progress reach 1000.
TEST_F(IrdaHostTest, NoCaptureDecodesNothing)
{
    host.SetCapture(nullptr, 1000000);
    EXPECT_EQ(host.Analysis(), 0);
    EXPECT_EQ(host.Cfg().iProgress, 1000);
}

TEST_F(IrdaHostTest, StopRequestEndsTheDecodeWithWhatItHas)
{
    SetMode(Irda::kModeSir, 115200);
    const uint64_t rate = 16000000;
    IrdaGenerator gen(rate, 115200);
    // These characters hold 584 pulses, or 1168 level changes. walk takes at most 256 at a time
    // and looks for a stop once a batch, so the train is long enough to be cut part way.
    for (int i = 0; i < 100; ++i)
        gen.SirChar(uint8_t(i));
    const Capture capture = gen.Build();
    const size_t full = Decode(capture, rate).size();
    host.StopAfterSamples(400);
    Decode(capture, rate);
    // More than the opening idle mark must survive: a stopped walk drops its closing mark but
    // keeps the records already appended.
    EXPECT_GT(host.RawCount(), 1);
    EXPECT_LT(size_t(host.RawCount()), full);
}
