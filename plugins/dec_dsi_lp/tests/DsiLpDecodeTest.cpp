// The DSI low-power plug-in on generated D-PHY lanes: LPDT and HS packets equal the Python packet
// model's, the packet layer's edge cases as a table, and DecodeProc gives Analysis's records.
#include "plugins/framework/dphy/tests/DphyLanes.h"
#include "plugins/framework/dphy/tests/DphyLpHost.h"

#include "plugins/framework/export/tests/ExportChecks.h"

#include <gtest/gtest.h>

using namespace dphytest;

namespace {

// The fixture loads the plug-in by this module name, and the tests reach it through `host`.
class DsiLp : public DphyLpHostFixture
{
protected:
    DsiLp() : DphyLpHostFixture("dec_dsi_lp") {}
};

std::vector<uint8_t> ramp(int n, int seed) { return Ramp(n, seed, 29); }

// Replaces the fourth header byte, which follows the data identifier and two payload or count
// bytes. The packet must have at least four bytes; it is taken by value, so the caller's copy
// keeps its own ECC.
std::vector<uint8_t> withEcc(std::vector<uint8_t> packet, uint8_t ecc)
{
    packet[3] = ecc;
    return packet;
}

} // namespace

TEST_F(DsiLp, EscapeModePacketsEqualThePythonModel)
{
    // The first byte is the DCS command; the other eleven are its data.
    const std::vector<uint8_t> dcsWrite = {0x2A, 0x00, 0x00, 0x01, 0xDF, 0x2B, 0x00, 0x00, 0x03, 0x1F, 0x3A, 0x77};
    std::vector<uint8_t> eccBit7 = ShortPacket(0x15, 0x29, 0x00);
    // The ECC proper fills the low six bits, so setting bit 7 makes a mismatch without touching
    // them.
    eccBit7[3] |= 0x80;
    // The model is asked the same question in both rounds: showing the DCS byte changes the
    // records but must not change the packet lines made from them.
    for (bool showDcs : {false, true}) {
        SCOPED_TRACE(showDcs);
        host.Cfg().dwSettings[0] = showDcs ? 3 : 1;
        // The unknown type 0x3F has to come last, since everything behind it, the extra 0x44
        // included, is read as raw bytes and no later packet would be recognised.
        const std::vector<uint8_t> bytes = ShortPacket(0x05, 0x11, 0x00) + LongPacket(0x39, dcsWrite) +
                                           eccBit7 + LongPacket(0x29, {}) + ShortPacket(0x37, 0x10, 0x00) +
                                           ShortPacket(0x3F, 0x01, 0x02) + std::vector<uint8_t>{0x44};
        const std::vector<uint32_t> codes = Codes(LpdtCapture(bytes));
        const std::string model = ModelLines("dsi-host", bytes, false);
        // Makes sure the model itself reached the unknown type, so that the comparison below
        // covers the raw tail.
        EXPECT_NE(model.find("DI=3F RAW="), std::string::npos) << model;
        EXPECT_EQ(PacketLines(codes, 1, false), model);
    }
}

TEST_F(DsiLp, HsBurstsOnOneToFourLanesEqualThePythonModel)
{
    const std::vector<uint8_t> bytes = LongPacket(0x39, ramp(14, 3)) + ShortPacket(0x15, 0x29, 0x00) +
                                       ShortPacket(0x08, 0x0F, 0x0F);
    std::vector<uint8_t> bad = LongPacket(0x3E, ramp(10, 7));
    // The checksum is sent low byte first, so this flips bit 0 of its low byte and leaves the
    // packet length intact.
    bad[bad.size() - 2] ^= 0x01;
    bad = bad + withEcc(ShortPacket(0x05, 0x28, 0x00), 0x3F) + ShortPacket(0x08, 0x0F, 0x0F);
    for (int lanes : {1, 2, 3, 4}) {
        SCOPED_TRACE(lanes);
        SetHs(lanes, 2);
        for (const std::vector<uint8_t> &burst : {bytes, bad}) {
            // The bursts are 28 and 24 bytes long and must fill the lanes evenly. On three lanes
            // 28 leaves a remainder of 1 and is skipped, so only the 24-byte burst with the errors
            // runs there.
            if (burst.size() % size_t(lanes) != 0)
                continue;
            Lanes w(lanes);
            w.HsBurst(burst);
            const std::string model = ModelLines("dsi-host", burst, true);
            // The EoTp is the last packet of both bursts, so finding it shows that the model got
            // past the broken checksum and ECC.
            EXPECT_NE(model.find("DI=08"), std::string::npos) << model;
            EXPECT_EQ(PacketLines(Codes(w.Finish()), lanes, true), model);
        }
    }
}

TEST_F(DsiLp, PacketLayerCases)
{
    struct Case {
        const char *name;
        uint32_t mode;
        std::vector<uint8_t> bytes;
        std::vector<uint32_t> kinds; // after Idle, ESC Mode and LPDT; before Mark-1 and Idle
    };
    // Kinds seen here: 1 data identifier, 2 word count, 3 payload byte, 4 matching ECC, 21
    // mismatching ECC, 5 checksum, 23 DCS command, 17 raw byte. In the EoTp row the second packet
    // opens with 7, an idle, where a 1 would otherwise stand.
    const Case cases[] = {
        {"DCS short write with show DCS", 3, ShortPacket(0x15, 0x29, 0x00), {1, 23, 3, 4}},
        {"DCS short write without show DCS", 1, ShortPacket(0x15, 0x29, 0x00), {1, 3, 3, 4}},
        {"a generic short write has no DCS byte", 3, ShortPacket(0x23, 0x29, 0x01), {1, 3, 3, 4}},
        {"an ECC with bit 7 set never matches", 1, withEcc(ShortPacket(0x05, 0x11, 0), ShortPacket(0x05, 0x11, 0)[3] | 0x80), {1, 3, 3, 21}},
        {"after an EoTp no data identifier", 1, ShortPacket(0x08, 0x0F, 0x0F) + ShortPacket(0x05, 0x11, 0), {1, 3, 3, 4, 7, 3, 3, 4}},
        {"word count 0 goes to the checksum", 1, LongPacket(0x29, {}), {1, 2, 4, 5}},
        {"DT 0x3F is followed by raw bytes", 1, {0x3F, 0x01, 0x02}, {1, 17, 17}},
        {"LPDT in byte mode", 0, {0x12, 0x34}, {17, 17}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        host.Cfg().dwSettings[0] = c.mode;
        const std::vector<uint32_t> codes = Codes(LpdtCapture(c.bytes));
        std::vector<uint32_t> kinds = {7, 11, 14};
        kinds.insert(kinds.end(), c.kinds.begin(), c.kinds.end());
        kinds.push_back(6);
        kinds.push_back(7);
        EXPECT_EQ(Kinds(codes), kinds);
    }
    host.Cfg().dwSettings[0] = 1;
    const std::vector<uint8_t> bit7 = withEcc(ShortPacket(0x05, 0x11, 0), ShortPacket(0x05, 0x11, 0)[3] | 0x80);
    const std::vector<uint32_t> codes = Codes(LpdtCapture(bit7));
    // Records are pairs of words, kind then value, so the ECC in record 6 has its value at index
    // 13. That value holds the received byte low and the expected one in the next eight bits.
    ASSERT_GE(codes.size(), 14u);
    EXPECT_EQ(codes[13], uint32_t(bit7[3]) | uint32_t(ShortPacket(0x05, 0x11, 0)[3]) << 8);
    const std::vector<uint32_t> empty = Codes(LpdtCapture(LongPacket(0x29, {})));
    ASSERT_GE(empty.size(), 16u);
    EXPECT_EQ(empty[12], 5u);
    // With no data the checksum keeps its starting value of 0xFFFF.
    EXPECT_EQ(empty[13], 0xFFFFu);
}

// Lane nibble 15: one HS line without a clock, its bit period estimated on that line (the third
// channel slot), its bytes raw.
TEST_F(DsiLp, SingleLineHsModeReadsBytesByTiming)
{
    host.Cfg().wDecoderFlags = 0x197;
    // The low bits are zero, which selects byte mode, so the bytes 0x29 and 0x05 are not taken for
    // a packet header.
    host.Cfg().dwSettings[0] = 0xF0;
    host.Cfg().iChannelMap[2] = kLane0;
    Lanes w(1, 20, 4);
    const std::vector<uint8_t> bytes = {0x29, 0x05, 0xA5, 0x3C};
    w.SingleLineBurst(bytes);
    const std::vector<uint32_t> codes = Codes(w.Finish());
    const std::vector<uint32_t> kinds = Kinds(codes);
    ASSERT_GE(kinds.size(), 6u);
    EXPECT_EQ(kinds[1], 9u);
    // The sync byte is the value word of record 1; the data bytes start at record 2.
    EXPECT_EQ(codes[3] & 0xFF, 0x1Du);
    for (size_t k = 0; k < bytes.size(); ++k) {
        EXPECT_EQ(kinds[2 + k], 17u) << k;
        EXPECT_EQ(codes[2 * (2 + k) + 1], bytes[k]) << k;
    }
    EXPECT_EQ(kinds.back(), 7u);
}

// Until the high-speed lanes are set up, a burst is marked as a single record and its four bytes
// leave no trace.
TEST_F(DsiLp, AfterDefaultSettingsAloneABurstIsOneSotHsRecord)
{
    Lanes w(1);
    w.HsBurst(ShortPacket(0x05, 0x11, 0));
    EXPECT_EQ(Kinds(Codes(w.Finish())), (std::vector<uint32_t>{7, 8, 7}));
}

// Kind 24 is the turnaround that nobody answered. The decoder must return to idle after it, so
// that the escape entry that follows is read in full.
TEST_F(DsiLp, UnansweredTurnaroundIsNotComplete)
{
    Lanes w;
    w.Turnaround(false);
    w.EscapeEntry();
    w.EscapeByte(0x5D, true);
    w.EscapeExit();
    EXPECT_EQ(Kinds(Codes(w.Finish())), (std::vector<uint32_t>{7, 24, 7, 11, 18, 6, 7}));
}

TEST_F(DsiLp, OneSampleGlitchIsSkippedInEscapeModeAt200MHz)
{
    auto capture = [](bool glitch) {
        Lanes w;
        w.EscapeEntry();
        // Taken after the entry sequence, so the glitch offset counts from the start of the
        // command byte.
        const int64_t command = w.Now();
        w.EscapeByte(0xE1, true);
        w.LpdtBytes(ShortPacket(0x05, 0x11, 0));
        w.EscapeExit();
        if (glitch)
            w.Glitch(kDp, command + 40 + 10);
        return w.Finish();
    };
    const std::vector<uint32_t> clean = Codes(capture(false));
    // The samples are identical in both decodes and only the stated rate differs: one sample lasts
    // 5 ns at 200 MHz and is skipped, but 20 ns at 50 MHz, where it changes the records.
    EXPECT_EQ(Codes(capture(true), 200000000), clean);
    EXPECT_NE(Kinds(Codes(capture(true), 50000000)), Kinds(clean));
}

TEST_F(DsiLp, DecodeProcGivesAnalysisRecords)
{
    SetHs(2, 2);
    Lanes w(2);
    w.EscapeEntry();
    w.EscapeByte(0xE1, true);
    w.LpdtBytes(LongPacket(0x39, ramp(5, 1)));
    w.EscapeExit();
    w.HsBurst(LongPacket(0x39, ramp(6, 1)) + ShortPacket(0x15, 0x29, 0));
    const Capture capture = w.Finish();
    const std::vector<uint32_t> codes = Codes(capture);
    // Copied, and cut to the number of code words, before DecodeProc runs on the same host, so the
    // comparison at the end uses the results of the first decode.
    const std::vector<int64_t> positions(host.Positions().begin(), host.Positions().begin() + int64_t(codes.size()));
    exporttest::ServeCapture(host, capture);
    StreamHost streams;
    // InitProc has to run first, with the streams that DecodeProc then writes to.
    EXPECT_EQ(host.Bind().InitProc(nullptr, streams.Streams()), 1);
    EXPECT_EQ(host.Bind().DecodeProc(&host.Cfg(), streams.Streams()), 1);
    EXPECT_EQ(streams.Codes(), codes);
    EXPECT_EQ(streams.Positions(), positions);
}
