// The frame decoder through the plug-in as a host loads it, on generated I3C traffic: the edge
// cases of the bus conditions, SDR headers and T-bits, CCCs, ENTDAA, legacy addressing, the
// patterns, HDR-DDR and HDR-Ternary words, the lanes, the range and the fallback record.
#include "plugins/dec_i3c/tests/I3cHostFixture.h"

#include "testing/python/RunPython.h"

#include <QTemporaryDir>

#include <functional>

namespace {

// Record types as plain numbers. They have to agree with the types the decoder writes: a type
// renumbered there makes the cases fail instead of following along. No type is 0, which leaves 0
// free to mean no record.
enum : uint32_t {
    kIdle = 1, kStart = 2, kSr = 3, kStop = 4, kRestartHdr = 5, kExit = 6, kRnw = 7, kT = 8, kAck = 9, kLegacy = 10,
    kI3c = 11, kBcast = 12, kHotJoin = 13, kData = 14, kDefining = 15, kCcc = 17, kPid = 18, kBcr = 19, kDcr = 20,
    kDynAddr = 21, kPre = 22, kPar = 23, kDdrCmd = 24, kDdrData = 25, kDdrCrc = 26, kDdrBcast = 27, kDdrCcc = 29,
    kDdrCccData = 30, kTerCmd = 33, kTerData = 34, kReset = 39
};

using Check = std::function<void(const std::vector<I3cRecord> &)>;

struct Case {
    const char *name;
    int mode;                        // start mode (layout 1)
    // The returned check outlives the call that made it, so whatever it needs from build has to be
    // captured by value, not by reference.
    std::function<Check(I3cBus &)> build;
    uint64_t rate = 100000000;
    int64_t half = 4;
};

class I3cEdgeCases : public I3cHostTest, public ::testing::WithParamInterface<Case>
{
};

// The steps depend on their order: settings first, then build drives the bus, then Records decodes
// it, and only then does the check look at the result.
TEST_P(I3cEdgeCases, Decode)
{
    const Case &c = GetParam();
    SetLayout1(c.mode);
    I3cBus bus(0, 1, c.half);
    const Check check = c.build(bus);
    const std::vector<I3cRecord> records = Records(bus, c.rate);
    // Stops here when nothing was decoded, since front() and the checks, which index into the
    // list, need at least one record. Every case is expected to open with an idle record.
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.front().type, kIdle);
    check(records);
}

// 7E with the read bit straight after START gives the byte FD and TE0, flag 01, on both the
// address and the R/W record. The decoder does not drop the frame: the ACK follows and the next
// byte is still taken as a CCC code.
Case broadcastRead()
{
    return {"BroadcastReadAfterStartIsTe0", 0, [](I3cBus &b) {
                const int64_t s = b.Start();
                const I3cBus::Header h = b.Address(0x7E, 1);
                const int64_t ccc = b.Byte(0x00);
                b.Stop();
                // Captures by value, because s, h and ccc are locals of a function that has
                // returned by the time this runs. The three parts of the header have positions of
                // their own: the first address bit, the R/W bit and the ninth bit.
                return Check([=](const std::vector<I3cRecord> &r) {
                    ASSERT_GE(r.size(), 6u);
                    EXPECT_EQ(r[1].type, kStart);
                    EXPECT_EQ(r[1].position, s);
                    EXPECT_EQ(r[2].type, kBcast);
                    EXPECT_EQ(r[2].error, 0x01u);
                    EXPECT_EQ(r[2].position, h.first);
                    EXPECT_EQ(r[2].Value(), 0xFDu);
                    EXPECT_EQ(r[3].type, kRnw);
                    EXPECT_EQ(r[3].error, 0x01u);
                    EXPECT_EQ(r[3].position, h.rnw);
                    EXPECT_EQ(r[4].type, kAck);
                    EXPECT_EQ(r[4].position, h.ninth);
                    EXPECT_EQ(r[5].type, kCcc);
                    EXPECT_EQ(r[5].position, ccc);
                });
            }};
}

// The counterpart without errors: no record may carry a flag. It also pins down the end of a
// frame, with the STOP record at the first position Stop returns and the closing idle record at
// the second.
Case broadcastWriteClean()
{
    return {"BroadcastWriteIsClean", 0, [](I3cBus &b) {
                b.Start();
                b.Address(0x7E, 0);
                b.Byte(0x00);
                b.Byte(0x0B);
                const auto stop = b.Stop();
                return Check([=](const std::vector<I3cRecord> &r) {
                    for (const I3cRecord &x : r)
                        EXPECT_EQ(x.error, 0u) << x;
                    const I3cRecord *p = First(r, kStop);
                    ASSERT_TRUE(p);
                    EXPECT_EQ(p->position, stop.first);
                    EXPECT_EQ(r.back().type, kIdle);
                    EXPECT_EQ(r.back().position, stop.second);
                    ASSERT_TRUE(First(r, kData));
                    EXPECT_EQ(First(r, kData)->Value(), 0x0Bu);
                });
            }};
}

// A direct CCC with its target addressed after Sr in the given direction.
Case directCcc(const char *name, int code, int rnw, uint32_t expected)
{
    // The expected flag sits on the R/W record of the target's header, not on the CCC: a direct
    // CCC used in the wrong direction is only known once that bit has been seen.
    return {name, 0, [=](I3cBus &b) {
                b.Start();
                b.Address(0x7E, 0);
                b.Byte(code);
                // These codes are followed by a defining byte before the Sr. The check at the end
                // expects it as a record of its own type, and expects none for the other codes.
                const bool definingByte = code == 0x90 || code == 0x92 || code == 0x97 || code == 0x9A;
                if (definingByte)
                    b.Byte(0x00);
                b.Restart();
                const I3cBus::Header h = b.Address(0x30, rnw);
                if (rnw)
                    b.ReadByte(0x12, 0);
                else
                    b.Byte(0x12);
                b.Stop();
                return Check([=](const std::vector<I3cRecord> &r) {
                    const std::vector<I3cRecord> rnwRecords = OfType(r, kRnw);
                    // Two headers, so two R/W records: entry 0 belongs to 7E/W and entry 1 to the
                    // target, whose error is the one tested.
                    ASSERT_EQ(rnwRecords.size(), 2u);
                    EXPECT_EQ(rnwRecords[1].position, h.rnw);
                    EXPECT_EQ(rnwRecords[1].error, expected);
                    EXPECT_EQ(OfType(r, kI3c).size(), 1u);
                    EXPECT_EQ(OfType(r, kSr).size(), 1u);
                    EXPECT_EQ(OfType(r, kDefining).size(), definingByte ? 1u : 0u);
                });
            }};
}

Case writeParity(const char *name, int rnw, bool bad, uint32_t expected)
{
    // In a write the T-bit is odd parity: 03 has two ones, so the right bit is 1 and the bad one
    // is 0, which gives TE2, flag 04. In a read no parity error is expected on the T-bit.
    return {name, 0, [=](I3cBus &b) {
                b.Start();
                b.Address(0x32, rnw);
                if (rnw)
                    b.ReadByte(0x03, bad ? 1 : 0); // a read T-bit is the continuation bit
                else
                    b.Byte(0x03, bad);
                b.Stop();
                return Check([=](const std::vector<I3cRecord> &r) {
                    const std::vector<I3cRecord> t = OfType(r, kT);
                    ASSERT_EQ(t.size(), 1u);
                    EXPECT_EQ(t[0].error, expected);
                    ASSERT_EQ(OfType(r, kData).size(), 1u);
                    // The first data byte after a header has index 0.
                    EXPECT_EQ(OfType(r, kData)[0].index, 0);
                });
            }};
}

Case cccParity()
{
    // The same kind of parity fault on the code byte after 7E/W is TE1, flag 02, not the TE2 of a
    // data byte. 01 has a single one, so its right T-bit is 0.
    return {"CccCodeWithEvenParityIsTe1", 0, [](I3cBus &b) {
                b.Start();
                b.Address(0x7E, 0);
                b.Byte(0x01, true);
                b.Stop();
                return Check([](const std::vector<I3cRecord> &r) {
                    const std::vector<I3cRecord> t = OfType(r, kT);
                    ASSERT_EQ(t.size(), 1u);
                    EXPECT_EQ(t[0].error, 0x02u);
                });
            }};
}

Case entdaa()
{
    // Two targets take part in one ENTDAA, the second with a wrong parity bit after its new
    // address, and a third round opens with a wrong header. 7E/R is the proper header here, so it
    // must carry no TE0, unlike straight after START.
    return {"EntdaaFieldsParityAndHeaderChecks", 0, [](I3cBus &b) {
                b.Start();
                b.Address(0x7E, 0);
                b.Byte(0x07);
                b.Restart();
                b.Address(0x7E, 1);
                int64_t pidAt = 0;
                // pidAt is filled in by this call. The check copies it, so the check may only be
                // made afterwards.
                b.DaaTarget(0x123456789ABull, 0x27, 0x63, 0x0A, false, &pidAt);
                b.Restart();
                b.Address(0x7E, 1);
                b.DaaTarget(0x0000ABCDEF01ull, 0x06, 0xC7, 0x0B, true);
                b.Restart();
                b.Address(0x7D, 1, 1); // not 7E/R: TE4
                b.Stop();
                return Check([=](const std::vector<I3cRecord> &r) {
                    const std::vector<I3cRecord> pid = OfType(r, kPid);
                    ASSERT_EQ(pid.size(), 2u);
                    EXPECT_EQ(pid[0].position, pidAt);
                    ASSERT_EQ(pid[0].values.size(), 2u);
                    // The 48-bit provisioned ID comes as two values of 24 bits, high half first:
                    // 0123456789AB gives 012345 and 6789AB.
                    EXPECT_EQ(pid[0].values[0], 0x012345u);
                    EXPECT_EQ(pid[0].values[1], 0x6789ABu);
                    const std::vector<I3cRecord> bcr = OfType(r, kBcr), dcr = OfType(r, kDcr);
                    ASSERT_EQ(bcr.size(), 2u);
                    EXPECT_EQ(bcr[0].Value(), 0x27u);
                    EXPECT_EQ(dcr[1].Value(), 0xC7u);
                    const std::vector<I3cRecord> addr = OfType(r, kDynAddr);
                    ASSERT_EQ(addr.size(), 2u);
                    // The new address stands in the upper seven bits and its parity bit in bit 0,
                    // hence the shift. The wrong parity of the second target is TE3, flag 08.
                    EXPECT_EQ(addr[0].Value() >> 1, 0x0Au);
                    EXPECT_EQ(addr[0].error, 0u);
                    EXPECT_EQ(addr[1].error, 0x08u);
                    const std::vector<I3cRecord> headers = OfType(r, kBcast);
                    // One 7E/W and three read headers. The wrong one is 7D/R, byte FB; inside
                    // ENTDAA it still comes as a broadcast header, with TE4, flag 10.
                    ASSERT_EQ(headers.size(), 4u);
                    EXPECT_EQ(headers[1].error, 0u);
                    EXPECT_EQ(headers[3].error, 0x10u);
                    EXPECT_EQ(headers[3].Value(), 0xFBu);
                });
            }};
}

Case legacyAfterRstdaa()
{
    // RSTDAA (06) takes the dynamic addresses away, so address 50 is read as legacy I2C, with ACK
    // or NACK after each byte. After SETAASA (29) the same address counts as I3C again and its
    // byte ends with a T-bit. The decoder therefore carries this state from frame to frame.
    return {"LegacyAddressingAfterRstdaaUntilSetaasa", 0, [](I3cBus &b) {
                b.Start();
                b.Address(0x7E, 0);
                b.Byte(0x06);
                b.Stop();
                b.Start();
                b.Address(0x50, 0);
                b.I2cByte(0x11, 0);
                b.I2cByte(0x22, 1);
                b.Stop();
                b.Start();
                b.Address(0x7E, 0);
                b.Byte(0x29);
                b.Stop();
                b.Start();
                b.Address(0x50, 0);
                b.Byte(0x33);
                b.Stop();
                return Check([](const std::vector<I3cRecord> &r) {
                    const std::vector<I3cRecord> legacy = OfType(r, kLegacy);
                    ASSERT_EQ(legacy.size(), 1u);
                    EXPECT_EQ(legacy[0].Value(), 0xA0u);
                    EXPECT_EQ(OfType(r, kI3c).size(), 1u);
                    // The legacy bytes end with ACK/NACK records, the I3C byte with its T-bit.
                    std::vector<uint32_t> after;
                    // The loop stops one short of the end, because it reads the record after each
                    // data record.
                    for (size_t k = 0; k + 1 < r.size(); ++k)
                        if (r[k].type == kData)
                            after.push_back(r[k + 1].type * 10 + r[k + 1].Value());
                    // Type and value are packed into one number: 90 is an ACK, 91 a NACK, and 81 a
                    // T-bit of 1. The T-bit is 1 since 33 has four ones and the parity is odd.
                    EXPECT_EQ(after, (std::vector<uint32_t>{kAck * 10, kAck * 10 + 1, kT * 10 + 1}));
                });
            }};
}

// An SDA burst of n transitions under SCL low, then SCL rising; what it gives in HDR-DDR.
Case burst(const char *name, int transitions, uint32_t expected)
{
    // The number of SDA changes under low SCL decides the pattern: 4 is a restart, 7 an exit and
    // 14 a target reset, while 6 and 8 give nothing. An expected type of 0 stands for nothing.
    return {name, 0, [=](I3cBus &b) {
                b.Start();
                b.Address(0x7E, 0);
                b.Byte(0x20); // ENTHDR0
                // The returned position is where the pattern record must lie.
                const int64_t at = b.SdaBurst(transitions);
                b.SetScl(0);
                b.Idle(8);
                return Check([=](const std::vector<I3cRecord> &r) {
                    // Keeps the last pattern record, so any of the three kinds is caught, also in
                    // the cases that expect none.
                    const I3cRecord *hit = nullptr;
                    for (const I3cRecord &x : r)
                        if (x.type == kRestartHdr || x.type == kExit || x.type == kReset)
                            hit = &x;
                    if (expected == 0) {
                        EXPECT_EQ(hit, nullptr);
                    } else {
                        ASSERT_TRUE(hit);
                        EXPECT_EQ(hit->type, expected);
                        EXPECT_EQ(hit->position, at);
                    }
                });
            }};
}

Case restartOnlyInHdr()
{
    // The same four changes that make a restart in HDR must leave no restart record when the bus
    // is in SDR mode.
    return {"FourEdgeBurstInSdrIsNoRestart", 0, [](I3cBus &b) {
                b.Start();
                b.Address(0x32, 0);
                b.Byte(0x55);
                b.SdaBurst(4);
                b.SetScl(0);
                b.Stop();
                return Check([](const std::vector<I3cRecord> &r) { EXPECT_EQ(First(r, kRestartHdr), nullptr); });
            }};
}

Case exitThenStop()
{
    // Two STOP records are expected though Stop is called once: the other comes from the SDA rise
    // that ends the HDR exit. The byte 44 afterwards is read as SDR data, which shows that the
    // mode was left.
    return {"HdrExitReturnsToSdrAndTheSdaRiseIsTheStop", 0, [](I3cBus &b) {
                b.Start();
                b.Address(0x7E, 0);
                b.Byte(0x20);
                b.HdrExit();
                b.Idle(10);
                b.Start();
                b.Address(0x32, 0);
                b.Byte(0x44);
                b.Stop();
                return Check([](const std::vector<I3cRecord> &r) {
                    EXPECT_EQ(OfType(r, kExit).size(), 1u);
                    EXPECT_EQ(OfType(r, kStop).size(), 2u);
                    EXPECT_EQ(OfType(r, kStart).size(), 2u);
                    ASSERT_TRUE(First(r, kData));
                    EXPECT_EQ(First(r, kData)->Value(), 0x44u);
                });
            }};
}

Case silentModes()
{
    // In the mode entered by code 23 the bits on the bus must produce no word records, before or
    // after an HDR restart. Only the SDR records up to the CCC and its T-bit, and the two
    // patterns, may appear.
    return {"Enthdr3IsSilentUntilExit", 0, [](I3cBus &b) {
                b.Start();
                b.Address(0x7E, 0);
                b.Byte(0x23);
                // The two loops send different patterns, alternating bits here and bits in pairs
                // after the restart, so silence does not hang on one particular sequence.
                for (int k = 0; k < 40; ++k)
                    b.DdrBit(k & 1);
                b.HdrRestart();
                for (int k = 0; k < 40; ++k)
                    b.DdrBit((k >> 1) & 1);
                b.HdrExit();
                return Check([](const std::vector<I3cRecord> &r) {
                    for (const I3cRecord &x : r)
                        EXPECT_TRUE(x.type <= kCcc || x.type == kExit || x.type == kRestartHdr) << x;
                    EXPECT_EQ(OfType(r, kExit).size(), 1u);
                });
            }};
}

Case noStart()
{
    // SDA goes low and back up with no SCL change in between. The falling edge alone must not be
    // reported as a START, so the idle record stays the only one.
    return {"SdaFallAndRiseUnderHighSclIsNoStart", 0, [](I3cBus &b) {
                b.Idle(10);
                b.SetSda(0);
                b.Idle(4);
                b.SetSda(1);
                b.Idle(10);
                return Check([](const std::vector<I3cRecord> &r) {
                    EXPECT_EQ(r.size(), 1u);
                    EXPECT_EQ(First(r, kStart), nullptr);
                });
            }};
}

Case hdrStartSilent()
{
    // Start mode 2 begins inside HDR-DDR. Word boundaries are not known at that point, so the 30
    // bits sent first give no record; the first restart supplies the boundary, and the word after
    // it is read as a command.
    return {"HdrStartIsSilentUntilTheFirstRestart", 2, [](I3cBus &b) {
                b.SetScl(0);
                b.Idle(4);
                for (int k = 0; k < 30; ++k)
                    b.DdrBit((k * 7) & 1);
                b.SetScl(0);
                b.Idle(4);
                b.HdrRestart();
                const int64_t word = b.DdrWord(1, 0x2A64);
                return Check([=](const std::vector<I3cRecord> &r) {
                    ASSERT_GE(r.size(), 3u);
                    // Entry 0 is the idle record, so the restart in entry 1 proves that nothing
                    // came from the bits before it.
                    EXPECT_EQ(r[1].type, kRestartHdr);
                    const I3cRecord *cmd = First(r, kDdrCmd);
                    ASSERT_TRUE(cmd);
                    EXPECT_EQ(cmd->Value(), 0x2A64u);
                    EXPECT_EQ(cmd->position, word);
                });
            }};
}

Case repeatedAfterIdle()
{
    // No STOP was seen, so the frame is still open however long the pause lasts, and the next
    // start condition has to be an Sr.
    return {"StartInsideAFrameIsRepeatedEvenAfterIdle", 0, [](I3cBus &b) {
                b.Start();
                b.Address(0x32, 0);
                b.Byte(0x01);
                b.Idle(5000);
                const int64_t sr = b.Restart();
                b.Address(0x32, 1);
                b.ReadByte(0x02, 0);
                b.Stop();
                return Check([=](const std::vector<I3cRecord> &r) {
                    ASSERT_EQ(OfType(r, kSr).size(), 1u);
                    EXPECT_EQ(OfType(r, kSr)[0].position, sr);
                });
            }};
}

Case hotJoin()
{
    // Address 02 with write, byte 04, has a record type of its own instead of the ordinary I3C
    // address.
    return {"HotJoinAddress", 0, [](I3cBus &b) {
                b.Start();
                b.Address(0x02, 0);
                b.Stop();
                return Check([](const std::vector<I3cRecord> &r) {
                    ASSERT_TRUE(First(r, kHotJoin));
                    EXPECT_EQ(First(r, kHotJoin)->Value(), 0x04u);
                });
            }};
}

// Expected flags: 20 is TE5, 04 is TE2 and 0 is a clean record. The name inside each case becomes
// the test name, so it has to be unique and free of blanks and punctuation.
INSTANTIATE_TEST_SUITE_P(Table, I3cEdgeCases,
                         ::testing::Values(broadcastRead(), broadcastWriteClean(),
                                           directCcc("GetpidWrittenIsTe5", 0x8D, 0, 0x20),
                                           directCcc("GetstatusWrittenIsTe5", 0x90, 0, 0x20),
                                           directCcc("GetstatusReadIsClean", 0x90, 1, 0),
                                           directCcc("EndxferWrittenIsClean", 0x92, 0, 0),
                                           directCcc("EndxferReadIsClean", 0x92, 1, 0),
                                           directCcc("SetdasaReadIsTe5", 0x87, 1, 0x20),
                                           writeParity("WriteWithEvenParityIsTe2", 0, true, 0x04),
                                           writeParity("WriteWithOddParityIsClean", 0, false, 0),
                                           writeParity("ReadTbitIsNeverTe2", 1, true, 0), cccParity(), entdaa(),
                                           legacyAfterRstdaa(), burst("FourEdgesRestartInHdrDdr", 4, kRestartHdr),
                                           burst("SevenEdgesExit", 7, kExit), burst("FourteenEdgesTargetReset", 14, kReset),
                                           burst("SixEdgesNothing", 6, 0), burst("EightEdgesNothing", 8, 0),
                                           restartOnlyInHdr(), exitThenStop(), silentModes(), noStart(), hdrStartSilent(),
                                           repeatedAfterIdle(), hotJoin()),
                         [](const ::testing::TestParamInfo<Case> &info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------

TEST_F(I3cHostTest, HdrDdrWordsParityAndCrcAgreeWithThePythonModel)
{
    // Two results are compared: the decoder's records, printed in the form of the model, and the
    // model's own reading of the same samples. The counts at the end then check the record types,
    // which the printed lines do not show.
    SetLayout1(0);
    I3cBus bus(0, 1, 4);
    bus.Start();
    bus.Address(0x7E, 0);
    bus.Byte(0x20);
    // Private write to 0x30 with three data words and a good CRC, then one with a bad CRC and a
    // bad parity word; then a broadcast CCC flow ending with 1F.
    uint32_t crc = 0x1F;
    // Bit 15 is 0 for a write, the command code 05 goes into bits 14:8 and the address 30 into
    // bits 7:1, which makes 0560.
    const uint32_t cmd = 0x0000 | 0x05 << 8 | 0x30 << 1;
    bus.DdrWord(1, cmd);
    // The CRC starts from 1F and runs over the 16 payload bits of each word, command first, in the
    // order sent. A word left out or swapped here would make the first CRC word a bad one.
    crc = I3cBus::Crc5(crc, cmd);
    // The first data word after a command has a preamble other than 11; further data words 11.
    for (uint32_t d : {0x1234u, 0xBEEFu, 0x0F0Fu}) {
        bus.DdrWord(d == 0x1234u ? 2 : 3, d);
        crc = I3cBus::Crc5(crc, d);
    }
    bus.DdrCrcWord(1, crc);
    bus.SetScl(0);
    bus.HdrRestart();
    bus.DdrWord(1, cmd);
    // The last argument spoils the parity of this word. The CRC word after it is wrong as well,
    // and its error flag is checked below.
    bus.DdrWord(2, 0x5555, true);
    bus.DdrCrcWord(1, 0x00);
    bus.SetScl(0);
    bus.HdrRestart();
    // 7E shifted left is FC, the broadcast address as a write, so the word is reported as a
    // broadcast header and the next one as a CCC word. 1F in that word ends the CCC, which turns
    // A5A5 and the CRC after it back into plain data types.
    bus.DdrWord(1, 0x7E << 1);
    bus.DdrWord(2, 0x1F00);
    bus.DdrWord(3, 0xA5A5);
    bus.DdrCrcWord(1, 0x03);
    bus.HdrExit();

    const std::vector<I3cRecord> r = Records(bus);
    QTemporaryDir dir;
    // The directory is removed when dir goes out of scope, so it has to live until the model has
    // run.
    ASSERT_TRUE(dir.isValid());
    QFile raw(dir.filePath("ddr.bin"));
    ASSERT_TRUE(raw.open(QIODevice::WriteOnly));
    raw.write(bus.Raw());
    // Closing writes out what is still buffered; the model opens the file by name in another
    // process.
    raw.close();
    // The model walks the same raw samples: SDR up to ENTHDR0, then words on both SCL edges, and
    // prints "kind value flags" per word.
    const jxtest::PythonRun run = jxtest::RunPythonScript("plugins/dec_i3c/tests/i3c_ddr_model.py", {raw.fileName()});
    ASSERT_TRUE(run.ok()) << run;
    QStringList ours;
    for (const I3cRecord &x : r) {
        // Types 24 to 31 are the HDR-DDR word records apart from 26 and 31, the two CRC kinds,
        // which get a line form of their own below.
        if (x.type >= kDdrCmd && x.type <= 31 && x.type != 26 && x.type != 31)
            ours << QString::asprintf("word %04X %d", x.Value(), 0);
        else if (x.type == kPar)
            ours << QString::asprintf("parity %d %d", x.Value(), x.error ? 1 : 0);
        else if (x.type == kDdrCrc || x.type == 31)
            ours << QString::asprintf("crc %02X %02X %d", (x.Value(0) >> 1) & 0x1F, x.Value(1), x.error ? 1 : 0);
    }
    const QStringList model = QString::fromLatin1(run.out).split('\n', Qt::SkipEmptyParts);
    // Compares line by line and in order, so a word that only one side finds fails here even if
    // all the others agree.
    EXPECT_EQ(ours, model);
    // One CRC word per transfer, and all three are of the data kind.
    EXPECT_EQ(OfType(r, kDdrCrc).size(), 3u) << "after the 1F CCC word the CRC is a data CRC";
    EXPECT_EQ(OfType(r, kDdrCrc)[0].error, 0u);
    EXPECT_EQ(OfType(r, kDdrCrc)[1].error, 0x1000u);
    EXPECT_EQ(OfType(r, kDdrBcast).size(), 1u);
    EXPECT_EQ(OfType(r, kDdrCcc).size(), 1u);
    // Three words from the first transfer, one from the second, and A5A5 from the third.
    EXPECT_EQ(OfType(r, kDdrData).size(), 5u) << "after the 1F CCC word the words are data";
}

TEST_F(I3cHostTest, TernaryWordsRoundTripThroughTheSymbolPairs)
{
    // Start mode 3 begins in HDR-Ternary. As in the DDR start, the restart comes first so that the
    // words have a known beginning.
    SetLayout1(3);
    I3cBus bus(0, 1, 40);
    bus.SetScl(0);
    bus.Idle(40);
    bus.HdrRestart();
    // A ternary word has 18 bits: 16 payload bits shifted up by two, and two more bits below them.
    // Here 8000 + 1200 + 60 = 9260, and shifted with the 1 added it is 24981.
    const uint32_t command = (0x8000u | 0x12 << 8 | 0x30 << 1) << 2 | 1;
    const int64_t at = bus.TernaryWord(command, 40);
    bus.TernaryWord(0x1234u << 2 | 2, 40);
    bus.TernaryWord(0x0000u << 2, 40);
    bus.Symbol(1, 40);
    const std::vector<I3cRecord> r = Records(bus, 1000000000);
    const std::vector<I3cRecord> cmd = OfType(r, kTerCmd), data = OfType(r, kTerData);
    // The first word after the restart is the command and the later ones are data, whose index
    // starts at 0 again. The all-zero word must count as data too.
    ASSERT_EQ(cmd.size(), 1u);
    EXPECT_EQ(cmd[0].Value(), command);
    EXPECT_EQ(cmd[0].position, at);
    ASSERT_EQ(data.size(), 2u);
    EXPECT_EQ(data[0].Value(), 0x1234u << 2 | 2);
    EXPECT_EQ(data[0].index, 0);
    EXPECT_EQ(data[1].index, 1);
}

TEST_F(I3cHostTest, TernarySymbolsElevenNanosecondsApartAreOneThirteenAreTwo)
{
    // At 1 GS/s a sample is 1 ns, so the distances in samples are nanoseconds. The two values lie
    // on either side of the limit up to which changes on both lines count as one symbol. Each
    // round has a bus of its own, so nothing carries over.
    for (int64_t apart : {11, 13}) {
        SetLayout1(3);
        I3cBus bus(0, 1, 40);
        bus.SetScl(0);
        bus.Idle(40);
        bus.HdrRestart();
        // Symbols 0,1 then the pair; as one symbol 0 the first pair is (0,1),(0|...)...
        // Eleven SDA symbols (2) and the pair: merged, the pair is symbol 0 and the word has 12.
        for (int k = 0; k < 11; ++k)
            bus.Symbol(1, 40);
        bus.SplitTransitions(apart, 40);
        bus.Symbol(1, 40);
        const std::vector<I3cRecord> r = Records(bus, 1000000000);
        const std::vector<I3cRecord> cmd = OfType(r, kTerCmd);
        ASSERT_EQ(cmd.size(), 1u) << apart;
        // Merged: symbols 1 x 11 then 0: pairs (1,1) = 4 five times and (1,0) = 3.
        // Apart: symbols 1 x 11 then 1: pairs (1,1) six times.
        const uint32_t merged = 4u << 15 | 4u << 12 | 4u << 9 | 4u << 6 | 4u << 3 | 3u;
        // Each pair is worth 3 * first + second and fills three bits, first pair on top. The two
        // words differ only in the last pair: 24923 when the changes merge into symbol 0, 24924
        // when they stay apart.
        const uint32_t split = 4u << 15 | 4u << 12 | 4u << 9 | 4u << 6 | 4u << 3 | 4u;
        EXPECT_EQ(cmd[0].Value(), apart == 11 ? merged : split) << apart;
    }
}

TEST_F(I3cHostTest, TernaryPairTwoTwoMakesTheWordZero)
{
    SetLayout1(3);
    I3cBus bus(0, 1, 40);
    bus.SetScl(0);
    bus.Idle(40);
    bus.HdrRestart();
    // The first pair is 2-2, worth 8, which does not fit three bits. The ten symbols after it are
    // valid, yet the word must read 0 as a whole; a command record is still written.
    for (int k = 0; k < 12; ++k)
        bus.Symbol(k < 2 ? 2 : 1, 40);
    bus.Symbol(1, 40);
    const std::vector<I3cRecord> r = Records(bus, 1000000000);
    ASSERT_EQ(OfType(r, kTerCmd).size(), 1u);
    EXPECT_EQ(OfType(r, kTerCmd)[0].Value(), 0u);
}

TEST_F(I3cHostTest, StateLaneAddsEntriesOnlyOnChange)
{
    // The last argument selects which lane is decoded instead of the frames; the direction test
    // below passes another value.
    SetLayout1(0, 0x60000000u, 0x0100);
    I3cBus bus(0, 1, 4);
    bus.Start();
    bus.Address(0x7E, 0);
    bus.Byte(0x00);
    bus.Byte(0x0B);
    bus.Restart();
    bus.Address(0x32, 1);
    bus.ReadByte(0x5A, 1);
    bus.ReadByte(0xA5, 0);
    bus.Stop();
    Run(bus.Build(), 100000000);
    const std::vector<uint32_t> &codes = host.Codes();
    ASSERT_GE(codes.size(), 4u);
    for (size_t k = 0; k < codes.size(); ++k) {
        // Every entry of the lane is a single word with tag 01, so neighbours in the store are
        // neighbours in time and can be compared directly.
        EXPECT_EQ(codes[k] >> 24, 0x01u);
        if (k > 0) {
            // Only the bits in 183 are compared. Two equal neighbours would mean an entry was
            // added without a change of state.
            EXPECT_NE(codes[k] & 0x183, codes[k - 1] & 0x183) << k;
        }
    }
    // The lane starts and ends with all state bits clear, as the bus is idle before the START and
    // after the STOP.
    EXPECT_EQ(codes.front() & 0x183, 0u);
    EXPECT_EQ(codes.back() & 0x183, 0u);
    bool readPushPull = false;
    // Looks for bits 8 and 1 set with bit 0 clear. One such entry anywhere is enough, which is why
    // the results are OR-ed together.
    for (uint32_t c : codes)
        readPushPull |= (c & 0x103) == 0x102;
    EXPECT_TRUE(readPushPull);
}

TEST_F(I3cHostTest, DirectionLaneFollowsRnw)
{
    SetLayout1(0, 0x60000000u, 0x0200);
    I3cBus bus(0, 1, 4);
    bus.Start();
    bus.Address(0x32, 0);
    bus.Byte(0x01);
    bus.Byte(0x02);
    bus.Restart();
    bus.Address(0x32, 1);
    bus.ReadByte(0x03, 1);
    bus.ReadByte(0x04, 0);
    bus.Stop();
    Run(bus.Build(), 100000000);
    std::vector<uint32_t> lane;
    for (uint32_t c : host.Codes())
        lane.push_back(c & 0xFFFFFF);
    // The tag is masked off above, leaving the bare lane value. The written bytes keep the lane at
    // 0 and add no entry, the read header takes it to 1, and at the end it returns to 0.
    EXPECT_EQ(lane, (std::vector<uint32_t>{0, 1, 0}));
}

TEST_F(I3cHostTest, TooManyDevicesReadOnlyTheFourteenTheBlockHolds)
{
    SetLayout1(0);
    _PLUGINCFG &c = host.Cfg();
    // Puts 255 into the count byte, far more than there is room for: an entry takes two words and
    // entries start at word 4, so words 4 to 31 hold 14.
    c.dwSettings[3] |= 255u << 24 | 0x80000;
    // Device 13 (the last the block holds) is a legacy I2C device at 0x50.
    c.dwSettings[4 + 2 * 13] = 1u << 16 | 1u << 17;
    // Entry 13 uses words 30 and 31, the last two of the block, so reading one entry more would
    // leave it.
    c.dwSettings[5 + 2 * 13] = 0x50u << 16;
    I3cBus bus(0, 1, 4);
    bus.Start();
    bus.Address(0x50, 0);
    bus.I2cByte(0x11, 0);
    bus.Stop();
    const std::vector<I3cRecord> r = Records(bus);
    const std::vector<I3cRecord> legacy = OfType(r, kLegacy);
    ASSERT_EQ(legacy.size(), 1u);
    // No RSTDAA was sent, so the address is legacy only because of the device entry. Bit 16 is set
    // on top of A0 here, whereas the address after RSTDAA gives plain A0.
    EXPECT_EQ(legacy[0].Value(), 0x10000u | 0xA0u);
}

TEST_F(I3cHostTest, QuietCaptureGivesTheIdleRecordAtTheRangeStart)
{
    I3cBus bus(0, 1, 4);
    bus.Idle(100);
    host.Cfg().dwSettings[0] = (host.Cfg().dwSettings[0] & ~0xFu) | 2; // from cursor A
    // The mark lies inside the capture but not at its start, so a record placed at sample 0 would
    // be noticed.
    host.Cfg().i64Marks[2] = 40;
    const Capture capture = bus.Build();
    // The host is given a pointer, so the capture is kept in a member that is still there when
    // Analysis reads it.
    m_capture = capture;
    host.SetCapture(&m_capture, 100000000);
    // A capture without any change still decodes: the idle record at the range start.
    const int n = host.Analysis();
    // Two words make up the idle record: its type and its error word.
    ASSERT_GE(n, 2);
    // Tag 01 in the top byte with type 1, idle, below it.
    EXPECT_EQ(host.Codes()[0], 0x01000001u);
    EXPECT_EQ(host.Positions()[0], 40);
}

TEST_F(I3cHostTest, HostStopKeepsWhatWasDecoded)
{
    // The traffic is decoded twice, first completely to learn the full count, then with a host
    // that stops early. There must be something left from the second run, but less than from the
    // first.
    SetLayout1(0);
    I3cBus bus(0, 1, 4);
    for (int k = 0; k < 200; ++k) {
        bus.Start();
        bus.Address(0x32, 0);
        for (int b = 0; b < 8; ++b)
            bus.Byte(b);
        bus.Stop();
    }
    const size_t all = Decode(bus.Build()).size();
    host.StopAfterSamples(200);
    // The same capture is set again, so the early stop is the only difference between the runs.
    host.SetCapture(&m_capture, 100000000);
    host.Analysis();
    EXPECT_GT(host.RawCount(), 0);
    EXPECT_LT(size_t(host.RawCount()), all);
}

} // namespace

namespace {

// The same SDR traffic at 100 MS/s (4 samples a half period) and at 1 GS/s (40): the same
// records, their positions ten times apart.
TEST_F(I3cHostTest, SdrTrafficDecodesAlikeAt100MsAnd1Gs)
{
    // Every duration in the traffic is given in half periods, so calling this with 4 and with 40
    // yields the same bus activity at two sampling rates: 4 samples of 10 ns and 40 samples of 1
    // ns are both 40 ns.
    const auto traffic = [](int64_t half) {
        I3cBus b(0, 1, half);
        b.Start();
        b.Address(0x7E, 0);
        b.Byte(0x87); // SETDASA
        b.Restart();
        b.Address(0x50, 0);
        // The new dynamic address is sent as a data byte in the upper seven bits, so 30 goes out
        // as 60.
        b.Byte(0x30 << 1);
        b.Restart();
        b.Address(0x7E, 0);
        b.Byte(0x00);
        b.Byte(0x08); // ENEC: Hot-Join
        b.Stop();
        b.Idle(4 * half);
        b.Start();
        b.Address(0x02, 0); // Hot-Join request
        b.Stop();
        return b;
    };
    SetLayout1(0);
    const std::vector<I3cRecord> slow = Records(traffic(4), 100000000);
    const std::vector<I3cRecord> fast = Records(traffic(40), 1000000000);
    ASSERT_EQ(slow.size(), fast.size());
    // Guards against a comparison that passes only because both decodes stopped after a few
    // records.
    ASSERT_GT(slow.size(), 20u);
    for (size_t k = 0; k < slow.size(); ++k) {
        EXPECT_EQ(slow[k].type, fast[k].type) << k;
        EXPECT_EQ(slow[k].values, fast[k].values) << k;
        EXPECT_EQ(slow[k].error, fast[k].error) << k;
        if (k > 0) { // the first idle record lies at the range start in both
            // Both captures begin with 16 samples that do not scale with the rate, so this offset
            // is taken off before the factor of ten. A record one half period later lies at 20 in
            // the slow capture and at 56 in the fast one: (20 - 16) * 10 = 56 - 16.
            EXPECT_EQ((slow[k].position - 16) * 10, fast[k].position - 16) << k << " " << slow[k];
        }
    }
    // Type 13 is the Hot-Join address. It must be found once, in the second frame, although the
    // first one also carries a byte with the Hot-Join bit.
    EXPECT_EQ(OfType(slow, 13).size(), 1u);
}

} // namespace
