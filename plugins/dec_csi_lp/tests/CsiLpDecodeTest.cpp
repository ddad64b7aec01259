// The CSI low-power plug-in on generated D-PHY lanes: escape-mode packets and HS bursts on one to
// four lanes equal the Python packet model's; the line-level edge cases as a table.
#include "plugins/framework/dphy/tests/DphyLanes.h"
#include "plugins/framework/dphy/tests/DphyLpHost.h"

#include <gtest/gtest.h>

using namespace dphytest;

namespace {

class CsiLp : public DphyLpHostFixture
{
protected:
    CsiLp() : DphyLpHostFixture("dec_csi_lp") {}
};

// Fixes the third argument, so payloads in these tests differ only by length and seed.
std::vector<uint8_t> ramp(int n, int seed) { return Ramp(n, seed, 37); }

} // namespace

TEST_F(CsiLp, EscapeModePacketsEqualThePythonModel)
{
    std::vector<uint8_t> flipped = ShortPacket(0x02, 0x34, 0x12);
    // Bit 3 of the first data byte is flipped, 0x34 to 0x3C, while the ECC still belongs to 0x34.
    // The packet stands between good ones, so the comparison also covers how decoding goes on
    // after it.
    flipped[1] ^= 0x08; // one header bit flipped after the ECC was made
    const std::vector<uint8_t> bytes = LongPacket(0x2A, ramp(11, 5)) + ShortPacket(0x00, 0x01, 0x00) +
                                       LongPacket(0x12, {}) + flipped + LongPacket(0x24, ramp(3, 200));
    const std::vector<uint32_t> codes = Codes(LpdtCapture(bytes));
    // The model comparison covers every packet. The text searches below pin the empty long packet
    // separately, so that case does not rest on the model alone.
    EXPECT_EQ(PacketLines(codes, 1, false), ModelLines("csi", bytes, false));
    // Word count 0: the checksum of no bytes is 0xFFFF, and it matches.
    EXPECT_NE(PacketLines(codes, 1, false).find("DI=12 WC=0 DATA= ECC=" ), std::string::npos);
    EXPECT_NE(PacketLines(codes, 1, false).find("CRC=FFFF/FFFF"), std::string::npos);
}

TEST_F(CsiLp, HsBurstsOnOneToFourLanesEqualThePythonModel)
{
    const std::vector<uint8_t> bytes = LongPacket(0x2B, ramp(14, 9)) + ShortPacket(0x01, 0x07, 0x00);
    std::vector<uint8_t> bad = LongPacket(0x2A, ramp(6, 1));
    bad.back() ^= 0x40; // a checksum that does not match
    for (int lanes : {1, 2, 3, 4}) {
        SCOPED_TRACE(lanes);
        SetHs(lanes);
        for (const std::vector<uint8_t> &burst : {bytes, bad + ShortPacket(0x03, 0, 0) + ShortPacket(0x00, 0, 0)}) {
            // Only bursts that fill all lanes evenly are sent. The first has 20 + 4 = 24 bytes and
            // fits one to four lanes; the second has 12 + 8 = 20 bytes and is left out on three
            // lanes.
            if (burst.size() % size_t(lanes) != 0)
                continue;
            Lanes w(lanes);
            w.HsBurst(burst);
            const std::vector<uint32_t> codes = Codes(w.Finish());
            const std::string model = ModelLines("csi", burst, true);
            // Guards against two empty results counting as equal: both bursts hold a long packet
            // whose identifier starts with 2.
            EXPECT_NE(model.find("DI=2"), std::string::npos) << model;
            EXPECT_EQ(PacketLines(codes, lanes, true), model);
        }
    }
}

TEST_F(CsiLp, TwoLanesShareOneRecordPerByteTime)
{
    SetHs(2);
    const std::vector<uint8_t> packet = LongPacket(0x2A, ramp(4, 3));
    Lanes w(2);
    w.HsBurst(packet);
    const std::vector<uint32_t> codes = Codes(w.Finish());
    // Idle, then the sync record, then DI with the first word-count byte.
    ASSERT_GE(codes.size(), 6u);
    // Codes gives two words for each record, the kind word and then the data word, so index 2 is
    // the kind of the second record. The low five bits hold the kind, and 9 is the sync record.
    EXPECT_EQ(codes[2] & 0x1F, 9u);
    EXPECT_EQ(codes[3], 0x1D1Du); // each lane's sync byte
    // Each lane has its own five-bit kind field: lane 0 carries the identifier (1), lane 1 a
    // word-count byte (2). Bit 22 is set on these burst records.
    EXPECT_EQ(codes[4], (1u << 22) | 1u | 2u << 5);
    // The data word has eight bits per lane, lane 0 lowest: identifier 0x2A and word-count byte
    // 0x04 give 0x042A.
    EXPECT_EQ(codes[5], uint32_t(packet[0]) | uint32_t(packet[1]) << 8);
    SetHs(4);
    Lanes w4(4);
    w4.HsBurst(packet);
    const std::vector<uint32_t> four = Codes(w4.Finish());
    ASSERT_GE(four.size(), 6u);
    // On four lanes the whole header fits into one byte time, so the fields read identifier, two
    // word-count bytes and ECC: 1, 2, 2, 4.
    EXPECT_EQ(four[4], (1u << 22) | 1u | 2u << 5 | 2u << 10 | 4u << 15);
    EXPECT_EQ(four[5], uint32_t(packet[0]) | uint32_t(packet[1]) << 8 | uint32_t(packet[2]) << 16 |
                           uint32_t(packet[3]) << 24);
}

TEST_F(CsiLp, LineSequencesGiveTheirRecords)
{
    // One line sequence with the settings it needs and the record kinds it must give, Idle
    // included at both ends. Mode 0 is byte mode, 1 is packet mode, and 0x100 on top means always
    // HS.
    struct Case {
        const char *name;
        uint32_t mode;     // mode word
        bool hs;           // "HS Mode Channel" confirmed
        void (*write)(Lanes &);
        std::vector<uint32_t> kinds;
    };
    const Case cases[] = {
        {"LPDT in byte mode gives raw bytes", 0, false,
         [](Lanes &w) {
             // Expected here: Idle 7, escape entry 11, the LPDT command 14, one 17 for each raw
             // byte, the stop mark 6, Idle 7.
             w.EscapeEntry();
             w.EscapeByte(0xE1, true);
             w.LpdtBytes({0x12, 0x34});
             w.EscapeExit();
         },
         {7, 11, 14, 17, 17, 6, 7}},
        {"LPDT in packet mode starts a packet", 1, false,
         [](Lanes &w) {
             // The same command in packet mode splits the four bytes by their role: identifier 1,
             // two data bytes 3, ECC 4.
             w.EscapeEntry();
             w.EscapeByte(0xE1, true);
             w.LpdtBytes(ShortPacket(0x00, 0x01, 0x00));
             w.EscapeExit();
         },
         {7, 11, 14, 1, 3, 3, 4, 6, 7}},
        {"0x00 is an undefined command, raw bytes follow", 1, false,
         [](Lanes &w) {
             w.EscapeEntry();
             w.EscapeByte(0x00, true);
             w.LpdtBytes({0x55});
             w.EscapeExit();
         },
         {7, 11, 15, 17, 6, 7}},
        {"ULPS", 1, false,
         [](Lanes &w) {
             w.EscapeEntry();
             w.EscapeByte(0x1E, true);
             w.EscapeExit();
         },
         {7, 11, 16, 6, 7}},
        {"a turnaround without an answer does not complete", 1, false, [](Lanes &w) { w.Turnaround(false); },
         {7, 24, 7}},
        {"an answered turnaround", 1, false, [](Lanes &w) { w.Turnaround(true); }, {7, 12, 6, 7}},
        {"a burst without HS channels is only marked", 1, false, [](Lanes &w) { w.HsBurst({1, 2, 3}); }, {7, 8, 7}},
        {"a burst without the sync byte gives no sync record", 1, true,
         [](Lanes &w) { w.HsBurst({0, 0, 0}, false); }, {7}},
        {"always HS: LP-10 starts a burst", 0x101, true,
         [](Lanes &w) { w.HsBurst(ShortPacket(0x00, 1, 0), true, 2); }, {7, 9, 1, 3, 3, 4, 7}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Restoring the defaults removes the lanes and the mode word set by the case before, so
        // the cases do not depend on their order. The mode word has to be written after this call
        // to last.
        ASSERT_TRUE(host.DefaultSettings());
        if (c.hs)
            SetHs(1);
        host.Cfg().dwSettings[0] = c.mode;
        Lanes w;
        c.write(w);
        EXPECT_EQ(Kinds(Codes(w.Finish())), c.kinds);
    }
}

TEST_F(CsiLp, TurnaroundAnswerSwitchesTheDirection)
{
    Lanes w;
    w.Turnaround(true);
    const std::vector<uint32_t> codes = Codes(w.Finish());
    ASSERT_EQ(Kinds(codes), (std::vector<uint32_t>{7, 12, 6, 7}));
    EXPECT_EQ(codes[2], 12u);
    // Bit 21 of the kind word marks the direction from peripheral to host. The turnaround record
    // itself, at index 2, does not carry it yet.
    EXPECT_EQ(codes[4], 6u | 1u << 21); // the answer comes from the peripheral
    EXPECT_EQ(codes[5], 1u);            // Mark-1
}

TEST_F(CsiLp, OneSampleGlitchIsSkippedAt200MHzAndTakenAt50MHz)
{
    // Builds the same waveform with or without the disturbance, so any difference in the records
    // comes from the glitch alone. The position is taken before the command byte is written,
    // because the glitch is placed relative to its start.
    auto capture = [](bool glitch) {
        Lanes w;
        w.EscapeEntry();
        const int64_t command = w.Now();
        w.EscapeByte(0xE1, true);
        w.LpdtBytes({0x5A});
        w.EscapeExit();
        if (glitch)
            w.Glitch(kDp, command + 20 + 10); // inside the space after the command's first mark
        return w.Finish();
    };
    host.Cfg().dwSettings[0] = 0;
    const std::vector<uint32_t> clean = Codes(capture(false));
    EXPECT_EQ(Kinds(clean), (std::vector<uint32_t>{7, 11, 14, 17, 6, 7}));
    // The same samples are read at two rates. One sample lasts 5 ns at 200 MHz, and the glitch is
    // skipped; at 50 MHz it lasts 20 ns and counts as a real level, which changes the records.
    EXPECT_EQ(Codes(capture(true), 200000000), clean);
    EXPECT_NE(Kinds(Codes(capture(true), 50000000)), Kinds(clean));
}

TEST_F(CsiLp, InvertedLinesReadAsTheUninvertedOnes)
{
    const std::vector<uint8_t> bytes = LongPacket(0x2A, ramp(5, 1));
    // Decoded before the inversion bit is set, so this is the reference for normal lines.
    const std::vector<uint32_t> plain = Codes(LpdtCapture(bytes));
    // Bit 0x200 makes the decoder invert the lines; it is added with OR to keep the rest of the
    // mode word. Finish(true) writes the lines inverted, so the two cancel out and the full
    // records must match, not just their kinds.
    host.Cfg().dwSettings[0] |= 0x200;
    Lanes w;
    w.EscapeEntry();
    w.EscapeByte(0xE1, true);
    w.LpdtBytes(bytes);
    w.EscapeExit();
    EXPECT_EQ(Codes(w.Finish(true)), plain);
}
