// Generated DDC traffic decoded by the plug-in as a host loads it: the elements of EDID, segment
// and general-call transfers, the address display, repeated starts, a start followed by a stop,
// the glitch filter, the labels, and the outside host's streams.
#include "plugins/dec_edid/tests/EdidHostFixture.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "testing/decodehost/StreamHost.h"

namespace {

// The kinds are written out as numbers, so renumbering them in the decoder makes these tests fail.
constexpr uint32_t S = 0, P = 1, ADDR = 2, SPECIAL = 3, SECOND = 4, RW = 5, ACK = 6, DATA = 7, SR = 8, IDLE = 10;

I2cBusGenerator bus() { return I2cBusGenerator(0, 1, 50, 200); }

} // namespace

// Writes offset 0 to address 0x50, then reads two bytes after a repeated start, which covers the
// commonest EDID transfer from the leading idle to the closing one.
TEST_F(EdidHostTest, OffsetWriteThenReadElements)
{
    I2cBusGenerator g = bus();
    g.Start();
    g.Address7(0x50, false);
    g.Byte(0x00);
    g.RepeatedStart();
    g.Address7(0x50, true);
    g.Byte(0x00);
    // The second argument leaves the byte unacknowledged, as a master does to end a read; it comes
    // back as acknowledge value 1.
    g.Byte(0xFF, false);
    g.Stop();
    g.Idle(500);
    const std::vector<Element> e = Elements(g.Build());
    // With the default 7-bit display each address byte gives two elements, ADDR and RW, which
    // makes 17 in all.
    const std::vector<uint32_t> kinds = {IDLE, S, ADDR, RW, ACK, DATA, ACK, SR, ADDR, RW, ACK, DATA, ACK, DATA, ACK, P, IDLE};
    EXPECT_EQ(Kinds(e), kinds);
    // Must stop the test on a mismatch, because the checks below index up to element 16.
    ASSERT_EQ(e.size(), kinds.size());
    EXPECT_EQ(e[2].value, 0x50u);
    EXPECT_EQ(e[3].value, 0u);
    EXPECT_EQ(e[9].value, 1u);
    EXPECT_EQ(e[13].value, 0xFFu);
    EXPECT_EQ(e[14].value, 1u) << "the last byte of a read is not acknowledged";
    // The stop at the last SCL rise, the idle at the SDA rise.
    EXPECT_EQ(e[15].position, g.SclRises().back());
    EXPECT_GT(e[16].position, e[15].position);
    // Equal neighbours are allowed; only a step back in time fails.
    for (size_t i = 1; i < e.size(); ++i)
        EXPECT_LE(e[i - 1].position, e[i].position);
    // The closing record at the range's end.
    EXPECT_EQ(host.Codes().back(), IDLE);
    EXPECT_EQ(host.Codes().size(), host.Positions().size());
}

// Runs a table of short transfers, each decoded on its own, and compares only the sequence of
// kinds; two kinds of case also have a value checked by name.
TEST_F(EdidHostTest, EdgeCases)
{
    struct Case {
        const char *name;
        bool eightBit;
        void (*traffic)(I2cBusGenerator &);
        std::vector<uint32_t> kinds;
    };
    // The first two cases send the same bytes and differ only in the display mode: 7-bit gives
    // ADDR and RW, 8-bit gives ADDR alone.
    const Case cases[] = {
        {"A1 in 7-bit mode", false, [](I2cBusGenerator &g) { g.Start(); g.Byte(0xA1); g.Byte(0x12, false); g.Stop(); },
         {IDLE, S, ADDR, RW, ACK, DATA, ACK, P, IDLE}},
        {"A1 in 8-bit mode", true, [](I2cBusGenerator &g) { g.Start(); g.Byte(0xA1); g.Byte(0x12, false); g.Stop(); },
         {IDLE, S, ADDR, ACK, DATA, ACK, P, IDLE}},
        {"start directly followed by stop", false, [](I2cBusGenerator &g) { g.StartStop(); }, {IDLE}},
        {"general call 06", false, [](I2cBusGenerator &g) { g.Start(); g.Byte(0x00); g.Byte(0x06); g.Byte(0x11); g.Stop(); },
         {IDLE, S, SPECIAL, ACK, SECOND, ACK, DATA, ACK, P, IDLE}},
        {"segment pointer then EDID", false,
         [](I2cBusGenerator &g) {
             // Both later addresses follow without a stop, so they are expected as SR rather than
             // S.
             g.Start(); g.Address7(0x30, false); g.Byte(0x01); g.RepeatedStart(); g.Address7(0x50, false); g.Byte(0x80);
             g.RepeatedStart(); g.Address7(0x50, true); g.Byte(0x02, false); g.Stop();
         },
         {IDLE, S, ADDR, RW, ACK, DATA, ACK, SR, ADDR, RW, ACK, DATA, ACK, SR, ADDR, RW, ACK, DATA, ACK, P, IDLE}},
    };
    for (const Case &c : cases) {
        // Set or cleared for every case, so the mode of one case cannot leak into the next.
        SetOption(1u << 10, c.eightBit);
        I2cBusGenerator g = bus();
        c.traffic(g);
        g.Idle(500);
        const std::vector<Element> e = Elements(g.Build());
        EXPECT_EQ(Kinds(e), c.kinds) << c.name;
        // The size test is needed since a failed EXPECT does not end the loop. The same 0xA1 is
        // expected whole in 8-bit mode and as 0x50 in 7-bit mode.
        if (std::string(c.name).rfind("A1", 0) == 0 && e.size() > 2)
            EXPECT_EQ(e[2].value, c.eightBit ? 0xA1u : 0x50u) << c.name;
        // The mask removes the special kind in bits 8-11 and leaves the byte that was sent.
        if (std::string(c.name) == "general call 06" && e.size() > 4)
            EXPECT_EQ(e[4].value & 0xFF, 6u);
    }
}

// Asks for labels of single elements without decoding traffic. The fills are compared with the
// palette entries that the default colour word selects, where nibble n holds colour n.
TEST_F(EdidHostTest, Labels)
{
    uint32_t fill = 0;
    EXPECT_EQ(Label(ADDR, 0x50), "Addr:50");
    // The same element kind must now carry its direction in the text, because no RW element
    // follows in this mode.
    SetOption(1u << 10, true);
    EXPECT_EQ(Label(ADDR, 0xA1, false, &fill), "Rd:A1");
    EXPECT_EQ(fill, CColorPicker::GetColor(4)); // the Address colour
    SetOption(1u << 10, false);
    EXPECT_EQ(Label(RW, 1), "Rd");
    EXPECT_EQ(Label(RW, 0), "Wr");
    EXPECT_EQ(Label(S, 0), "S");
    EXPECT_EQ(Label(SR, 0), "Sr");
    EXPECT_EQ(Label(P, 0), "Stop");
    EXPECT_EQ(Label(ACK, 0, false, &fill), "A");
    EXPECT_EQ(fill, CColorPicker::GetColor(2));
    EXPECT_EQ(Label(ACK, 1, false, &fill), "NA");
    EXPECT_EQ(fill, CColorPicker::GetColor(3));
    EXPECT_EQ(Label(DATA, 0x3C), "3C");
    EXPECT_EQ(Label(SPECIAL, 0), "General Call");
    EXPECT_EQ(Label(SECOND, 0x06), "Reset and write programmable part of slave address by hardware.");
    EXPECT_EQ(Label(SECOND, 0x04), "Write programmable part of slave address by hardware.");
    // 0x15 is odd, so its upper seven bits are shown as the address: 0x15 >> 1 is A.
    EXPECT_EQ(Label(SECOND, 0x15), "Hardware general call: Addr = A");
    // The third argument asks for the value alone, which replaces the sentence expected above for
    // the same byte.
    EXPECT_EQ(Label(SECOND, 0x06, true), "06");
    // 11 is the first kind above the idle code and takes the fixed palette colour 15 instead of
    // one of the settings.
    EXPECT_EQ(Label(11, 0, false, &fill), "Unknown");
    EXPECT_EQ(fill, CColorPicker::GetColor(15));
    // Without the host's record form nothing is labelled.
    EXPECT_FALSE(host.Label(DATA).has);
}

// Decodes the same traffic at a rate on either side of 200 MHz with the filter switched on both
// times, so the sample rate alone decides whether the pulse is removed.
TEST_F(EdidHostTest, GlitchFilterActsOnlyAbove200MHz)
{
    SetOption(1u << 9, true);
    for (uint64_t rate : {uint64_t(100000000), uint64_t(400000000)}) {
        I2cBusGenerator g = bus();
        g.Start();
        g.Address7(0x50, true);
        // A one-sample SDA pulse while SCL is high in the first data bit: a stop and a start.
        g.Glitch(1, 80, 1);
        g.Byte(0x5A, false);
        g.Stop();
        g.Idle(500);
        const std::vector<Element> e = Elements(g.Build(), rate);
        // Clean means the pulse left no trace. At 100 MHz it must show up as extra or missing
        // elements, so the filter staying inactive is tested as well.
        const bool clean = Kinds(e) == std::vector<uint32_t>({IDLE, S, ADDR, RW, ACK, DATA, ACK, P, IDLE});
        EXPECT_EQ(clean, rate > 200000000) << rate;
    }
}

// Pins what a host sees before any decode: the descriptor, the quick settings, the default block,
// the channel names and the report's columns.
TEST_F(EdidHostTest, ExportsAndDefaults)
{
    const _JXPLUGIN info = host.Info();
    EXPECT_EQ(info.dwFlags, 0x400000DCu);
    EXPECT_EQ(info.dwInputs, 6u);
    EXPECT_EQ(info.iSecondary, -1);
    EXPECT_STREQ(info.szName, "DDC(EDID)");
    // The descriptor hands over the column widths as an address stored in an integer field, so it
    // is cast back before reading.
    const int32_t *widths = reinterpret_cast<const int32_t *>(uintptr_t(info.u64Identity));
    const int32_t expected[] = {90, 150, 500, 500, 0};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(widths[i], expected[i]) << i;
    DECODE_QUICKSET quick{};
    ASSERT_TRUE(host.QuickSet(&quick, false));
    EXPECT_EQ(quick.dwChannels, 2u);
    EXPECT_EQ(quick.u64SampleRate, 10000000u);
    const _PLUGINCFG &cfg = host.Cfg();
    EXPECT_EQ(cfg.dwSettings[0], 0u);
    EXPECT_EQ(cfg.dwSettings[1], 0x76543210u);
    // The defaults put 8 into bits 24-27 and 15 into bits 28-31, which together read 0xF8.
    EXPECT_EQ(cfg.dwSettings[2] >> 24, 0xF8u);
    EXPECT_EQ(cfg.dwInputCount, 2u);
    EXPECT_EQ(cfg.iChannelMap[1], 1);
    EXPECT_EQ(host.ChannelName(0), " CH 0 SCL");
    EXPECT_EQ(host.ChannelName(1), " CH 1 SDA");
    // Only SCL and SDA have names; another index gives an empty text.
    EXPECT_EQ(host.ChannelName(2), "");
    // The clock title comes first, followed by the decoder's own four columns.
    EXPECT_EQ(host.ReportColumns(), "clock,Address(h),Offset(h),EDID Register Name,EDID Data");
}

namespace {

// The sample callback has no context argument, so the capture it serves must be reachable through
// a file-level pointer.
const Capture *g_capture = nullptr;
int64_t serveSample(int64_t index, uint8_t *word) { return g_capture->Sample(index, word); }

} // namespace

// Decodes one capture twice, first through the usual host and then through the stream entries, and
// requires identical codes and positions.
TEST_F(EdidHostTest, OutsideHostStreamsGiveTheSameRecords)
{
    I2cBusGenerator g = bus();
    g.Start();
    g.Address7(0x50, false);
    g.Byte(0x10);
    g.RepeatedStart();
    g.Address7(0x50, true);
    g.Byte(0x34);
    g.Byte(0x12, false);
    g.Stop();
    g.Idle(500);
    // This decode also fills the fixture's capture, which the second run below reads again.
    const std::vector<Record> records = Decode(g.Build());
    StreamHost streams;
    EXPECT_EQ(host.Bind().InitProc(nullptr, streams.Streams()), 1);
    _PLUGINCFG &cfg = host.Cfg();
    cfg.pfnDataCheck = nullptr;
    // Must be set before DecodeProc runs, since serveSample follows this pointer for each sample.
    g_capture = &m_capture;
    cfg.pfnSample = &serveSample;
    EXPECT_EQ(host.Bind().DecodeProc(&cfg, streams.Streams()), 1);
    EXPECT_EQ(streams.Codes(), CodesOf(records));
    // The records are pairs of code and position; the codes were compared above, and this collects
    // the second halves.
    std::vector<int64_t> positions;
    for (const Record &r : records)
        positions.push_back(r.second);
    EXPECT_EQ(streams.Positions(), positions);
    // Comes last because the report is built from the elements that the stream decode has just
    // stored.
    EXPECT_EQ(host.Bind().ReportProc(&cfg, streams.Streams()), 1);
}
