// Line states and packets as one table of generated captures; record positions against the
// generator's own packet spans; the shell's identity, defaults and channel names.
#include "plugins/dec_usb/tests/UsbHostFixture.h"

#include <algorithm>

namespace {

// One capture, described as a script, and the records it must decode to. The script gives the
// line's real speed, full unless it says low, while speed is the decoder's setting, so the two can
// be made to disagree.
struct DecodeCase {
    // Also becomes the name of the test, so it must be unique and made of letters, digits and
    // underscores.
    const char *name;
    const char *script;  // generator script
    uint16_t speed;      // speed setting: 0 low, 1 full, 2 automatic
    // Tokens separated by spaces: I, R and U for idle, reset and unknown, then the packet parts
    // with their values in hexadecimal. C5 and C16 end in + when the check passed and in - when it
    // failed.
    const char *expected;
};

// Many cases stand in pairs on either side of a limit. SE0 of 2.6 us is a reset and 2.4 us is not,
// both at 120 MHz (312 and 288 samples) and at 2 GHz (5200 and 4800), which shows that the limit
// is a time and not a sample count. A run of 8 equal bits still passes but a run of 9 turns the
// packet into U. Scripts give numbers in decimal and the tokens show hexadecimal: address 21 and
// endpoint 14 read A:15 E:e, and the LPM value 417 reads V:1a1.
const DecodeCase kCases[] = {
    {"NeverLeavesJ", R"({"rate":120000000,"events":[["idle",50]]})", 2, "I"},
    {"Se0FromKIsNoReset", R"({"rate":120000000,"events":[["idle",10],["line","K",4],["line","SE0",120],["idle",10]]})", 2,
     "I U I"},
    {"Reset2600ns", R"({"rate":120000000,"events":[["idle",10],["reset",2.6],["idle",10]]})", 2, "I R I"},
    {"Se0Of2400nsIsNoReset", R"({"rate":120000000,"events":[["idle",10],["reset",2.4],["idle",10]]})", 2, "I"},
    {"Reset2600nsAt2GHz", R"({"rate":2000000000,"events":[["idle",4],["reset",2.6],["idle",4]]})", 2, "I R I"},
    {"Se0Of2400nsAt2GHz", R"({"rate":2000000000,"events":[["idle",4],["reset",2.4],["idle",4]]})", 2, "I"},
    {"Setup", R"({"rate":120000000,"events":[["idle",10],["token","SETUP",21,14],["idle",10]]})", 2,
     "I SYNC SETUP A:15 E:e C5+ EOP I"},
    {"FullSpeedSetting", R"({"rate":120000000,"events":[["idle",10],["token","SETUP",21,14],["idle",10]]})", 1,
     "I SYNC SETUP A:15 E:e C5+ EOP I"},
    {"EopOf1_4Bits", R"({"rate":120000000,"events":[["idle",10],["token","SETUP",21,14,{"eop":1.4}],["idle",10]]})",
     2, "I U I"},
    {"EopOf5Bits", R"({"rate":120000000,"events":[["idle",10],["token","SETUP",21,14,{"eop":5}],["idle",10]]})", 2,
     "I U I"},
    {"EopOf10Bits", R"({"rate":120000000,"events":[["idle",10],["token","SETUP",21,14,{"eop":10}],["idle",10]]})", 2,
     "I SYNC SETUP A:15 E:e C5+ EOP I"},
    {"UnknownPid", R"({"rate":120000000,"events":[["idle",10],["raw","0000000011001100",true],["idle",10]]})", 2,
     "I U I"},
    {"ZeroLengthData0", R"({"rate":120000000,"events":[["idle",10],["data","DATA0",[]],["idle",10]]})", 2,
     "I SYNC DATA0 C16+ EOP I"},
    {"SixOnesAndAStuffedZero", R"({"rate":120000000,"events":[["idle",10],["data","DATA1",[63]],["idle",10]]})", 2,
     "I SYNC DATA1 D:3f C16+ EOP I"},
    {"TwoStuffedBitsInARow", R"({"rate":120000000,"events":[["idle",10],["data","DATA1",[255,15]],["idle",10]]})", 2,
     "I SYNC DATA1 D:ff D:0f C16+ EOP I"},
    {"RunOf8IsEightBits",
     R"({"rate":120000000,"events":[["idle",10],["data","DATA1",[127,0],{"stuff":false,"crc":0}],["idle",10]]})", 2,
     "I SYNC DATA1 D:7f D:00 C16- EOP I"},
    {"RunOf9FailsThePacket",
     R"({"rate":120000000,"events":[["idle",10],["data","DATA1",[255,0],{"stuff":false,"crc":0}],["idle",10]]})", 2,
     "I U I"},
    {"LpmAfterExt",
     R"({"rate":120000000,"events":[["idle",10],["token","EXT",21,0],["idle",4],["lpm",417],["idle",4],["handshake","ACK"]]})",
     2, "I SYNC EXT A:15 E:0 C5+ EOP I SYNC LPM V:1a1 C5+ EOP I SYNC ACK EOP I"},
    {"PreThenLowSpeedPacket",
     R"({"rate":120000000,"events":[["idle",10],["pre"],["token","IN",3,1],["idle",10],["handshake","NAK"]]})", 2,
     "I SYNC PRE I SYNC IN A:3 E:1 C5+ EOP I SYNC NAK EOP I"},
    {"FailingCrc5", R"({"rate":120000000,"events":[["idle",10],["token","IN",3,1,{"crc":0}],["idle",10]]})", 2,
     "I SYNC IN A:3 E:1 C5- EOP I"},
    {"FailingCrc16", R"({"rate":120000000,"events":[["idle",10],["data","DATA0",[1,2],{"crc":0}],["idle",10]]})", 2,
     "I SYNC DATA0 D:01 D:02 C16- EOP I"},
    {"StartOfFrame", R"({"rate":120000000,"events":[["idle",10],["sof",2047],["idle",10]]})", 2,
     "I SYNC SOF F:7ff C5+ EOP I"},
    {"LowSpeedWithKeepAlive",
     R"({"rate":120000000,"speed":"low","events":[["idle",4],["token","IN",3,1],["keepalive"],["idle",4],["handshake","STALL"]]})",
     0, "I SYNC IN A:3 E:1 C5+ EOP I SYNC STALL EOP I"},
    {"ResetsBeforeTheFirstPacket",
     R"({"rate":120000000,"events":[["idle",5],["reset",3],["idle",20],["reset",3],["idle",20],["handshake","ACK"]]})", 2,
     "I R I R I SYNC ACK EOP I"},
    {"CaptureEndsInEop", R"({"rate":120000000,"events":[["idle",10],["token","SETUP",21,14,{"cut":true}]]})", 2,
     "I SYNC SETUP A:15 E:e C5+ EOP I"},
    {"BitsShorterThanASample", R"({"rate":5000000,"events":[["idle",10],["handshake","ACK"],["idle",10]]})", 2, "I"},
};

// Joins the host fixture with the table, so the cases below share one test body.
class UsbDecodeTable : public UsbHostTest, public ::testing::WithParamInterface<DecodeCase>
{
};

} // namespace

// The tokens check which records come and with what values; the two loops after them check where
// the records lie.
TEST_P(UsbDecodeTable, Records)
{
    const DecodeCase &c = GetParam();
    const UsbTraffic t = GenerateUsb(c.script);
    ASSERT_TRUE(t.ok) << t.error.toStdString();
    // The setting must be in the configuration before the decode reads it.
    SetSpeed(c.speed);
    const std::vector<Record> records = DecodeTraffic(t);
    EXPECT_EQ(UsbTokens(records).toStdString(), c.expected);
    // Every record starts where the one before it ends.
    for (size_t i = 1; i < records.size(); ++i)
        EXPECT_LE(records[i - 1].second, records[i].second) << i;
    // Each decoded packet's SYNC and the Idle after its end of packet sit on the generator's.
    size_t packet = 0;
    // Stops one record early because each step also looks at the record that follows.
    for (size_t i = 0; i + 1 < records.size(); ++i) {
        // 0xF0000 is the EOP record. A packet that failed decodes to U and has none, so cases such
        // as EopOf5Bits compare no positions here. The bound on packet keeps a surplus EOP from
        // reading past the generator's list.
        if (records[i].first == 0xF0000 && packet < t.packets.size()) {
            const UsbPacketSpan &span = t.packets[packet++];
            if (std::string(c.name) == "CaptureEndsInEop")
                EXPECT_EQ(records[i + 1].second, t.capture.End() - 1); // the range ends a sample before
            else
                EXPECT_EQ(records[i + 1].second, span.eopEnd) << "packet " << packet;
        }
    }
}

// The case's name replaces the running number in the test's name, so a failure tells which row it
// was.
INSTANTIATE_TEST_SUITE_P(Usb, UsbDecodeTable, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<DecodeCase> &info) { return std::string(info.param.name); });

TEST_F(UsbHostTest, RecordsStartWhereTheGeneratorPutThem)
{
    const UsbTraffic t = GenerateUsb(
        R"({"rate":120000000,"events":[["idle",10],["reset",3],["idle",10],["sof",1],["idle",7],["token","SETUP",21,14],)"
        R"(["idle",3],["data","DATA0",[128,6,0,1,0,0,18,0]],["idle",2],["handshake","ACK"],["idle",30]]})");
    ASSERT_TRUE(t.ok) << t.error.toStdString();
    const std::vector<Record> r = DecodeTraffic(t);
    // Fatal on a mismatch, because the positions below are read by record index and rely on this
    // exact sequence.
    ASSERT_EQ(UsbTokens(r).toStdString(), "I R I SYNC SOF F:1 C5+ EOP I SYNC SETUP A:15 E:e C5+ EOP I SYNC DATA0 "
                                          "D:80 D:06 D:00 D:01 D:00 D:00 D:12 D:00 C16+ EOP I SYNC ACK EOP I");
    // The reset covers its SE0; each SYNC starts at the packet's first K, its PID 8 bits later.
    EXPECT_EQ(r[0].second, 0);
    // At 120 MHz a full-speed bit lasts 10 samples. Ten idle bits end at sample 100, and the reset
    // of 3 us takes 360 samples, so the next idle starts at 460.
    EXPECT_EQ(r[1].second, 100);
    EXPECT_EQ(r[2].second, 460);
    std::vector<int64_t> syncs;
    // 0x10054 is the SYNC record. Reading r[i + 1] is sound because the sequence asserted above
    // has a PID after each SYNC.
    for (size_t i = 0; i < r.size(); ++i)
        if (r[i].first == 0x10054) {
            syncs.push_back(r[i].second);
            EXPECT_EQ(r[i + 1].second, r[i].second + 80);
        }
    // The counts must agree before the loop pairs the two lists by index.
    ASSERT_EQ(syncs.size(), t.packets.size());
    for (size_t i = 0; i < syncs.size(); ++i)
        EXPECT_EQ(syncs[i], t.packets[i].syncStart);
    // The CRC-5 as received: the standard 0x17 of address 0x15, endpoint 0xE in line order.
    EXPECT_NE(std::find_if(r.begin(), r.end(), [](const Record &x) { return x.first == 0x1005001D; }), r.end());
}

// A spike of the other line inside a K or a J (both lines high for a sample or two) changes no
// line state: every packet decodes to the records of the same traffic without it, at the same
// places, under the full-speed and the automatic setting, and at low speed.
TEST_F(UsbHostTest, SpikesOfTheOtherLineInsideAStateChangeNoRecord)
{
    // One list of events for all rows. The data bytes 255, 255, 255 make long runs of ones with
    // stuffed bits, so spikes also meet states that last several bits.
    const QString full = R"(["idle",10],["sof",1],["idle",7],["token","SETUP",21,14],["idle",3],)"
                         R"(["data","DATA0",[0,1,0,0]],["idle",2],["handshake","ACK"],["idle",10],)"
                         R"(["token","IN",5,1],["idle",3],["data","DATA1",[255,255,255,0,127,128]],["idle",2],)"
                         R"(["handshake","NAK"],["idle",30])";
    // low sets the speed of the generated line and speed the decoder's setting. spikes is a piece
    // of the script naming the kinds of spike and their length in samples.
    struct Row {
        const char *name;
        bool low;
        int rate;
        uint16_t speed;
        const char *spikes;
    } const rows[] = {
        {"one sample in K, full speed", false, 100000000, 1, R"("k_se1":1)"},
        {"two samples in K, automatic", false, 100000000, 2, R"("k_se1":2)"},
        {"one sample in J", false, 100000000, 1, R"("j_se1":1)"},
        {"two samples in J, automatic", false, 100000000, 2, R"("j_se1":2)"},
        {"in K and J and at the crossings", false, 100000000, 2, R"("k_se1":1,"j_se1":2,"se1":1)"},
        {"one sample in K at 48 MS/s", false, 48000000, 1, R"("k_se1":1)"},
        {"two samples in K two after its start", false, 100000000, 1, R"("k_se1":2,"se1_lead":2)"},
        {"two samples in J one after its start, automatic", false, 100000000, 2, R"("j_se1":2,"se1_lead":1)"},
        {"everywhere at 48 MS/s", false, 48000000, 2, R"("k_se1":1,"j_se1":1,"se1":1,"se1_lead":1)"},
        {"two samples in K, low speed", true, 12000000, 0, R"("k_se1":2)"},
        {"two samples in J, low speed", true, 12000000, 0, R"("j_se1":2)"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Shared by both captures, so they differ in nothing but the spikes and their records can
        // be compared position by position.
        const QString head = QString(R"({"rate":%1,"speed":"%2")").arg(row.rate).arg(row.low ? "low" : "full");
        const UsbTraffic clean = GenerateUsb(head + R"(,"events":[)" + full + "]}");
        const UsbTraffic spiked = GenerateUsb(head + "," + row.spikes + R"(,"events":[)" + full + "]}");
        ASSERT_TRUE(clean.ok && spiked.ok) << clean.error.toStdString() << spiked.error.toStdString();
        // Proves that the spikes really reached the capture. Without it, a script field the
        // generator ignored would make the comparison pass for nothing.
        ASSERT_GT(spiked.capture.ChangeCount(), clean.capture.ChangeCount());
        SetSpeed(row.speed);
        const std::vector<Record> want = DecodeTraffic(clean), got = DecodeTraffic(spiked);
        // The clean decode is checked against fixed text first; otherwise two decodes that failed
        // in the same way would count as equal.
        ASSERT_EQ(UsbTokens(want).toStdString(),
                  "I SYNC SOF F:1 C5+ EOP I SYNC SETUP A:15 E:e C5+ EOP I SYNC DATA0 D:00 D:01 D:00 D:00 C16+ EOP I "
                  "SYNC ACK EOP I SYNC IN A:5 E:1 C5+ EOP I SYNC DATA1 D:ff D:ff D:ff D:00 D:7f D:80 C16+ EOP I SYNC NAK "
                  "EOP I");
        // Compares the text first because a difference in tokens is easy to read. The next check
        // compares the records themselves and so adds their positions.
        EXPECT_EQ(UsbTokens(got).toStdString(), UsbTokens(want).toStdString());
        EXPECT_EQ(got, want);
    }
}

// A low-speed bit at 120 MHz lasts 80 samples, as long as eight full-speed bits. Read at full
// speed the traffic must give no packet at all, rather than packets with wrong contents.
TEST_F(UsbHostTest, FullSpeedSettingOnLowSpeedTraffic)
{
    const UsbTraffic t = GenerateUsb(
        R"({"rate":120000000,"speed":"low","events":[["idle",4],["token","IN",3,1],["idle",3],)"
        R"(["data","DATA1",[1,2,3]],["keepalive"],["idle",4],["reset",12],["idle",4],["handshake","ACK"]]})");
    ASSERT_TRUE(t.ok) << t.error.toStdString();
    // Automatic is held to the same result as full speed: it does not switch over to low-speed
    // traffic.
    for (uint16_t speed : {1, 2}) {
        SetSpeed(speed);
        const QStringList tokens = UsbTokens(DecodeTraffic(t)).split(' ');
        for (const QString &token : tokens)
            EXPECT_TRUE(token == "I" || token == "R" || token == "U") << token.toStdString();
    }
    // The same capture under the right setting decodes completely, which shows that the traffic
    // was valid and the setting alone made the difference. The keep-alive leaves no record.
    SetSpeed(0);
    EXPECT_EQ(UsbTokens(DecodeTraffic(t)).toStdString(),
              "I SYNC IN A:3 E:1 C5+ EOP I SYNC DATA1 D:01 D:02 D:03 C16+ EOP I R I SYNC ACK EOP I");
}

TEST_F(UsbHostTest, ChannelsOutsideTheInstrumentRefuseTheDecode)
{
    const UsbTraffic t = GenerateUsb(R"({"rate":120000000,"events":[["idle",10],["handshake","ACK"]]})");
    ASSERT_TRUE(t.ok) << t.error.toStdString();
    // With 16 channels the valid numbers are 0 to 15, so 16 is the first one outside and -1 the
    // nearest below.
    host.Cfg().dwMaxCh = 16;
    host.Cfg().iChannelMap[1] = 16;
    EXPECT_EQ(Run(t.capture, t.rate), 0);
    host.Cfg().iChannelMap[1] = -1;
    EXPECT_EQ(Run(t.capture, t.rate), 0);
    host.Cfg().iChannelMap[1] = 1;
    // Five records: I, SYNC, ACK, EOP and I. The good run comes last to show that the refusals
    // came from the channel and left nothing behind.
    EXPECT_EQ(Run(t.capture, t.rate), 5);
}

TEST_F(UsbHostTest, IdentityDefaultsAndChannelNames)
{
    const _JXPLUGIN info = host.Info();
    EXPECT_STREQ(info.szName, "USB1.1");
    EXPECT_EQ(info.dwFlags, 0x4000009Cu);
    EXPECT_EQ(info.dwInputs, 2u);
    EXPECT_EQ(info.dwVersion, 512u);

    _PLUGINCFG &cfg = host.Cfg();
    // Clears the block behind its first four bytes, so the values other than zero expected below
    // can come only from DefaultSettings.
    std::memset(reinterpret_cast<uint8_t *>(&cfg) + 4, 0, sizeof cfg - 4);
    ASSERT_TRUE(host.DefaultSettings());
    // The option word holds just the automatic speed setting, 2; neither accepted flag is set.
    EXPECT_EQ(cfg.wDecoderFlags, 2);
    EXPECT_EQ(cfg.iChannelMap[0], 0);
    EXPECT_EQ(cfg.iChannelMap[1], 1);
    EXPECT_EQ(cfg.dwSettings[0], 0u);
    // The colour defaults as stored words, the same two values the settings header asserts at
    // compile time.
    EXPECT_EQ(cfg.dwSettings[1], 0x5396BACDu);
    EXPECT_EQ(cfg.dwSettings[2], 0x00872190u);
    EXPECT_EQ(cfg.iDlgResult, 1);

    cfg.iChannelMap[1] = 3;
    // The name follows the channel chosen in the configuration, not the input's own number: input
    // 1 on channel 3 reads "3 D-".
    EXPECT_EQ(host.ChannelName(1).toStdString(), "3 D-");
    EXPECT_EQ(host.ChannelName(0).toStdString(), "0 D+");
}

// The bit scale the host draws: scale nibble x bit period, at every speed setting; a rate of 0
// decodes as the single Idle record.
TEST_F(UsbHostTest, BitScaleAndRateZero)
{
    const UsbTraffic t = GenerateUsb(R"({"rate":48000000,"events":[["idle",10],["handshake","ACK"],["idle",10]]})");
    ASSERT_TRUE(t.ok) << t.error.toStdString();
    for (uint16_t speed : {0, 1, 2}) {
        // 0x30 puts 3 in the scale nibble, bits 4 to 7, beside the speed in bits 0 to 3.
        host.Cfg().wDecoderFlags = uint16_t(speed | 0x30);
        Run(t.capture, t.rate);
        // At 48 MHz a low-speed bit lasts 32 samples and a full-speed bit 4, so the scale is 96 or
        // 12. Automatic counts as full speed.
        EXPECT_EQ(host.Cfg().dwHostWord252, speed == 0 ? 3u * 32 : 3u * 4) << speed;
    }
    // Speed automatic with a scale nibble of 0, which must set the host's word back to 0 after the
    // runs above.
    host.Cfg().wDecoderFlags = 2;
    Run(t.capture, t.rate);
    EXPECT_EQ(host.Cfg().dwHostWord252, 0u);
    EXPECT_EQ(UsbTokens(Decode(t.capture, 0)).toStdString(), "I");
}

// The host's data check and its stop word: nothing is published.
TEST_F(UsbHostTest, RefusedDataCheckAndStopWord)
{
    const UsbTraffic t = GenerateUsb(
        R"({"rate":48000000,"events":[["idle",10],["sof",1],["idle",10],["sof",2],["idle",10],["sof",3],["idle",10]]})");
    ASSERT_TRUE(t.ok) << t.error.toStdString();
    // The first idle and six records for each of the three SOF packets: SYNC, PID, frame, CRC, EOP
    // and idle, so 1 + 3 * 6 = 19. This run shows that the capture decodes when nothing stops it.
    EXPECT_EQ(Run(t.capture, t.rate), 19);
    // A result other than zero from the host's check refuses the data.
    host.Cfg().pfnDataCheck = [](void *, void *, intptr_t) { return uint32_t(1); };
    EXPECT_EQ(Run(t.capture, t.rate), 0);
    // Removed again so that the last run can fail through the stop alone.
    host.Cfg().pfnDataCheck = nullptr;
    // The stop comes in the middle of the decode; the result is 0 and not the number of records
    // found up to then.
    host.StopAfterSamples(20);
    EXPECT_EQ(Run(t.capture, t.rate), 0);
}
