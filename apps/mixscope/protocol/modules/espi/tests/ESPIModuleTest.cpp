// The eSPI module over a real session: its parameter and hardware blocks, the firmware block's
// timing, the column lists, the transaction reader on capture words framed from transactions an
// independent generator wrote (its CRCs from crcmod), and the record rows and texts.
#include "apps/mixscope/protocol/modules/common/testing/CaptureStreamWriter.h"
#include "apps/mixscope/protocol/modules/espi/ESPIModule.h"
#include "apps/mixscope/protocol/modules/espi/cPAeSPI_FWData.h"
#include "apps/mixscope/protocol/modules/espi/ceSPIFilter.h"
#include "apps/mixscope/protocol/modules/espi/ceSPIParam.h"
#include "apps/mixscope/protocol/modules/espi/ceSPIStat.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/session/PAProtocolTable.h"
#include "common/crc/Crc8.h"
#include "core/data/jXListRAM.h"
#include "testing/python/RunPython.h"

#include <QMutex>

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace espimoduletest {

namespace B = PAParamBlock;
namespace P = eSPIParamBlock;
namespace T = eSPIToken;
using Bytes = std::vector<uint8_t>;

// Collects capture words for one decode. Both methods return the object itself, so calls can be
// chained, and neither adds a synchronising end in front; a test that needs one adds it first.
struct Words
{
    patest::CaptureStreamWriter stream;
    Words &Word(uint32_t w, bool trigger = false)
    {
        stream.AddWide(4, trigger, w);
        return *this;
    }
    // The bytes of one transaction, then the synchronised end.
    Words &Transaction(const Bytes &bytes, uint32_t extra = 0)
    {
        // The extra flags are set on each byte word and on the end word as well, so a line such as
        // Reset# can be held active through the whole transaction.
        for (uint8_t b : bytes)
            Word(eSPIWord::Byte(b) | extra);
        return Word(eSPIWord::End() | extra);
    }
};

// Every byte, zeros included.
QString latin1(const QByteArray &b)
{
    // Each byte becomes the character of the same code. The cast to uint8_t matters because a
    // plain char may be signed, and FBh would otherwise turn into a negative value. A CRC cell
    // with zero upper bytes thus keeps its length of four.
    QString s;
    for (char c : b)
        s.append(QChar(uint8_t(c)));
    return s;
}

Bytes withCrc(Bytes b)
{
    // The argument is evaluated before the vector grows, so the CRC covers the bytes passed in and
    // not itself.
    b.push_back(Crc8::Espi(b.data(), b.size()));
    return b;
}

// A request with its CRC, turn-around, a response body with status 0x030F and its CRC.
Bytes exchange(const Bytes &request, const Bytes &response, int waits = 0)
{
    // With two waits, the request 25 and the response 08 become 25 FB FF 0F 0F 08 0F 03 and the
    // response CRC. The wait bytes stand outside the response body, so its CRC does not depend on
    // their number.
    Bytes out = withCrc(request);
    out.push_back(0xFF);
    for (int i = 0; i < waits; ++i)
        out.push_back(0x0F);
    Bytes body = response;
    body.push_back(0x0F);
    body.push_back(0x03);
    body = withCrc(body);
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

std::string textOf(const QVariant &v)
{
    if (!v.isValid())
        return "";
    // Binary cells are reduced to the letter K, which keeps unreadable bytes out of the compared
    // text while still showing that the cell is filled.
    if (v.type() == QVariant::ByteArray)
        return "K";
    return v.toString().toStdString();
}

// cells 1 to 9 joined by "|", then the record kind
std::string rowOf(const PAReportRecord &r)
{
    std::string s;
    // The parentheses around the choice are needed, because plus binds tighter than the question
    // mark and the cell text would otherwise become part of the condition.
    for (int i = 1; i <= 9; ++i)
        s += textOf(r.m_cells[i]) + (i < 9 ? "|" : "");
    return s + "#" + std::to_string(r.m_u8Flags & 0x1F);
}

// Holds a fresh eSPI session per test and offers two ways in: decode runs capture words through
// the complete session and fills the list, while tokensOf hands bytes straight to one channel
// decoder and returns its tokens without making rows.
struct ESPISession : ::testing::Test
{
    void SetUp() override
    {
        ASSERT_TRUE(RegisterEspiModule());
        ASSERT_EQ(session.Create(P::kProtocolId), 1);
        session.GetFwData()->SetRecordLists(&lock, &lock, &list, &list);
    }
    void TearDown() override { PAUnregisterProtocolModule(P::kProtocolId); }

    // Adds no synchronising end of its own, so a test can feed a stream that starts in the middle
    // of a transaction. The reset comes first and an empty closing call last.
    void decode(const Words &w)
    {
        session.ResetDecode();
        session.RunProtocolDecode(w.stream.Data(), w.stream.Length(), 3);
        session.RunProtocolDecode(nullptr, 0, 0);
    }
    // A synchronising end, then the transactions.
    void decodeSynced(const std::vector<Bytes> &transactions)
    {
        Words w;
        w.Word(eSPIWord::End());
        for (const Bytes &t : transactions)
            w.Transaction(t);
        decode(w);
    }
    std::vector<std::string> rows()
    {
        std::vector<std::string> out;
        for (uint64_t i = 0; i < list.GetCount(); ++i)
            out.push_back(rowOf(*list.GetAt(i)));
        return out;
    }
    // The rows that are not detail rows (those tell the status bits, registers and so on).
    std::vector<const PAReportRecord *> mainRecords()
    {
        // The pointers refer to records held by the list, so they are for use before the list is
        // cleared or filled again.
        std::vector<const PAReportRecord *> out;
        for (uint64_t i = 0; i < list.GetCount(); ++i)
            if (!(list.GetAt(i)->m_u8Flags & 0x10))
                out.push_back(list.GetAt(i));
        return out;
    }
    std::vector<std::string> mainRows()
    {
        std::vector<std::string> out;
        for (const PAReportRecord *r : mainRecords())
            out.push_back(rowOf(*r));
        return out;
    }
    // Tokens of a transaction run alone on channel decoder 0.
    std::vector<uint64_t> tokensOf(const Bytes &bytes, bool synchronised = true)
    {
        eSPIChannelDecoder &d = reader().Decoder(0);
        d.ResetTransaction();
        // Set after the reset and before the bytes, so the decoder runs as if an end had been
        // seen, without needing an end word.
        d.synchronised = synchronised;
        for (uint8_t b : bytes)
            d.Append(b);
        d.Run();
        return d.tokens;
    }
    // The session's own parameter block, not a copy: a value put here is what the next
    // BuildTiming, GetHwConfig or GetFwConfig call works with.
    uint8_t *block() { return session.GetParamData(); }
    // The unchecked casts of these three accessors hold because SetUp created the session with the
    // eSPI protocol id.
    ceSPIParam &param() { return *static_cast<ceSPIParam *>(session.m_pParam.get()); }
    ceSPIStat &stat() { return *static_cast<ceSPIStat *>(session.m_pStat.get()); }
    cPAeSPI_FWData &reader() { return *static_cast<cPAeSPI_FWData *>(session.GetFwData()); }

    PAProtocolSession session;
    QMutex lock;
    jXListRAM<PAReportRecord> list;
};

std::vector<int> kindsOf(const std::vector<uint64_t> &tokens)
{
    std::vector<int> k;
    for (uint64_t t : tokens)
        k.push_back(T::KindOf(t));
    return k;
}

// ---- entry and parameter set ---------------------------------------------------------------

TEST_F(ESPISession, DefaultsSitAtTheirOffsets)
{
    // Fields are read at literal offsets here instead of through the named constants, so a shifted
    // constant cannot hide a moved field.
    const uint8_t *b = block();
    EXPECT_EQ(B::Get<uint32_t>(b, 4), 2410u);
    EXPECT_EQ(b[14], 16);
    EXPECT_EQ(b[28], 1);
    EXPECT_EQ(B::Get<uint16_t>(b, 30), 0x0FFF);
    EXPECT_EQ(B::Get<uint16_t>(b, 10), 1600);
    EXPECT_EQ(B::Get<uint16_t>(b, 12), 1600);
    EXPECT_EQ(B::Get<uint64_t>(b, 16), 500000000u);
    EXPECT_EQ(b[482], 50);
    EXPECT_EQ(b[483], 25);
    // The signal numbers have a gap in their run: entry 7 is 0 and entry 8 continues with 7, up to
    // 16 in entry 17. The last entry sits at 408 + 4 * 17 = 476.
    const int expected[18] = {0, 1, 2, 3, 4, 5, 6, 0, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    for (int i = 0; i < 18; ++i)
        EXPECT_EQ(B::Get<int32_t>(b, 408 + 4 * i), expected[i]) << i;
    EXPECT_EQ(session.m_pColumns->Count(), 11);
    // The order list is one longer than the number of columns, because its first entry holds that
    // number.
    ASSERT_EQ(session.m_columnOrder.size(), 12u);
    EXPECT_EQ(session.m_columnOrder[0], 11);
}

TEST_F(ESPISession, FirmwareBlockLengthSignAndTriggerEnable)
{
    struct Case
    {
        uint16_t trig;
        uint32_t mode;
        bool positive;
        int enable;
    };
    // The sign of the returned length and the trigger enable are separate results. With flag 20h
    // the length is positive in both modes, but the enable is 1 for the mode ending in 78 and 0
    // for the one ending in 76.
    const Case cases[] = {
        {0x00, 0x12349878, false, 0},
        {0x20, 0x12349876, true, 0},   // packet trigger on a monitor capture without trigger
        {0x20, 0x12349878, true, 1},
        {0x01, 0x12349878, true, 0},
    };
    for (const Case &c : cases) {
        B::Put<uint16_t>(block(), P::kTrigFlags, c.trig);
        uint32_t mode = c.mode;
        // The pointer serves both ways: it leads to the mode word on the way in, and to a block
        // owned by the caller on the way out, hence the delete[] below.
        uint8_t *p = reinterpret_cast<uint8_t *>(&mode);
        const int n = session.GetFwConfig(&p);
        EXPECT_EQ(n > 0, c.positive) << c.trig;
        EXPECT_NE(n, 0);
        EXPECT_EQ(param().TriggerEnable(c.mode), c.enable) << c.trig;
        delete[] p;
    }
}

TEST_F(ESPISession, TimingBytesAtOneHundredMegahertz)
{
    // At 100 MHz a period is 10000 ps and an eighth of it 1250 ps. A delay byte holds whole
    // periods in its low five bits and eighths in the upper three.
    B::Put<uint64_t>(block(), B::kSampleRate, 100000000);
    // Bit 7 turns auto-select on and the lower bits hold 25 ns. While it is on, the 25 ns have no
    // part in bytes 0 and 5, which come from 8000 and 20000 ps; 8000 / 1250 is 6.4, cut to 6
    // eighths.
    block()[P::kTclqv] = 0x80 | 25;
    uint8_t t[7];
    param().BuildTiming(t);
    EXPECT_EQ(t[4], 2);                 // 20 ns are 2 periods
    EXPECT_EQ(t[0], 32 * 6 + 0);        // 8000 ps: no whole period, 6 eighths
    EXPECT_EQ(t[5], 32 * 0 + 2);        // 20000 ps: 2 periods
    EXPECT_EQ(t[1], 0x10);
    EXPECT_EQ(t[3], 0x10);
    block()[P::kTclqv] = 25;            // auto-select off: tCLQV, and 0xFF
    block()[P::kIoMode] = 2;
    block()[P::kAlertMode] = 1;
    B::Put<uint16_t>(block(), P::kChannelFlags, 0x0032);
    B::Put<uint16_t>(block(), P::kTrigFlags, 0x3F);
    param().BuildTiming(t);
    EXPECT_EQ(t[4], 0xFF);
    EXPECT_EQ(t[0], t[5]);
    // 25000 ps leave 5000 after two periods, which are 4 eighths, so the byte is 128 + 2 = 130.
    EXPECT_EQ(t[0], 32 * 4 + 2);        // 25000 ps: 2 periods and 4 eighths
    EXPECT_EQ(t[1], 0x80 | 0x20 | 0x10 | 0x01);
    // Trigger flags 3Fh arrive as 3Dh: bit 1 is not passed on in this byte.
    EXPECT_EQ(t[2], 0x3D);
    EXPECT_EQ(t[3], 0x33);
    uint8_t m[18];
    param().BuildChannelMap(m);
    // The default signals start 0, 1, so the map sends the first two in swapped order.
    EXPECT_EQ(m[0], 1);                 // SCK first
    EXPECT_EQ(m[1], 0);
}

TEST_F(ESPISession, HardwareBlocksPerEnabledChannel)
{
    // Bits 1 and 3 enable the second and fourth channel. The first has no bit set here and still
    // gets a block, which makes three blocks in all.
    B::Put<uint16_t>(block(), P::kChannelFlags, 0x0A | 0x80);   // 2nd and 4th, Reset# on the 4th
    char tags[4][32] = {}, names[4][32] = {};
    char *tp[4] = {tags[0], tags[1], tags[2], tags[3]}, *np[4] = {names[0], names[1], names[2], names[3]};
    std::vector<uint8_t> buffer(390 * 4);
    ASSERT_EQ(param().GetHwConfig(buffer.data(), int(buffer.size()), tp, np), 3);
    EXPECT_STREQ(names[0], "eSPI");
    EXPECT_STREQ(names[1], "eSPI-2nd");
    EXPECT_STREQ(names[2], "eSPI-4th");
    EXPECT_STREQ(tags[2], "eSPI");
    EXPECT_EQ(B::Get<uint32_t>(buffer.data(), 9), 0x36543210u);
    EXPECT_EQ(B::Get<uint16_t>(buffer.data(), 132), 0);                     // CS# of channel 1
    // Each block takes 390 bytes and they are packed without gaps for channels that are off, so
    // the fourth channel's block is the third, at 780.
    EXPECT_EQ(B::Get<uint16_t>(buffer.data() + 390, 132), 8);               // CS# of the 2nd
    EXPECT_EQ(B::Get<uint16_t>(buffer.data() + 780, 132), 14);              // CS# of the 4th
    EXPECT_EQ(B::Get<uint16_t>(buffer.data() + 780, 146), 16);              // its Reset#
    EXPECT_EQ(B::Get<uint16_t>(buffer.data() + 390, 388), 7);
    EXPECT_EQ(B::Get<uint16_t>(buffer.data() + 780, 388), 8);
    // The sum spells out single bytes of the word: 50 in the third byte and 25 in the fourth, the
    // defaults found at 482 and 483 of the parameter block.
    EXPECT_EQ(B::Get<uint32_t>(buffer.data() + 780, 5), 8192u + 65536u * 50 + 16777216u * 25);
    char t2[4][32] = {}, n2[4][32] = {};
    char *tp2[4] = {t2[0], t2[1], t2[2], t2[3]}, *np2[4] = {n2[0], n2[1], n2[2], n2[3]};
    // Two blocks need 780 bytes, so 779 is one too few. The first block is already written and the
    // second name already set when the space runs out, but the result is 0 and not the number of
    // finished blocks.
    std::vector<uint8_t> small(779);
    EXPECT_EQ(param().GetHwConfig(small.data(), 779, tp2, np2), 0);
    EXPECT_STREQ(n2[1], "eSPI-2nd");
    EXPECT_STREQ(n2[2], "");
    EXPECT_EQ(small[0], 1);
}

TEST_F(ESPISession, StoredSelectorChoosesTheColumnListOfThatSessionOnly)
{
    // A second session of the same protocol shows that the choice is kept per session: changing
    // the block of one must not alter the columns of the other.
    PAProtocolSession other;
    ASSERT_EQ(other.Create(P::kProtocolId), 1);
    // The whole block is copied first, so byte 14 is the single difference and the change of
    // columns can come from nothing else.
    std::vector<uint8_t> stored(block(), block() + P::kSize);
    stored[14] = 8;
    ASSERT_TRUE(session.SetParamBlock(stored.data()));
    EXPECT_EQ(session.m_pColumns->Count(), 10);
    ASSERT_EQ(session.m_columnOrder.size(), 11u);
    EXPECT_EQ(session.m_columnOrder[0], 10);
    EXPECT_EQ(session.m_u8NumericAdjust, 1);
    EXPECT_EQ(other.m_pColumns->Count(), 11);
    // Index 9 is the last of ten columns in one session and the last but one of eleven in the
    // other, so the same index gives different titles.
    EXPECT_EQ(std::string(eSPICurrentColumns(&other)[9].szTitle), "CRC");
    EXPECT_EQ(std::string(eSPICurrentColumns(&session)[9].szTitle), "Information");
    stored[14] = 16;
    ASSERT_TRUE(session.SetParamBlock(stored.data()));
    EXPECT_EQ(session.m_pColumns->Count(), 11);
}

TEST(ESPITypeNames, CycleTypeRows)
{
    // The low byte of these values is the cycle type. A value without an entry, FFFFh included, is
    // named Reserved, and no session is needed for the lookup.
    const std::pair<int, const char *> cases[] = {
        {0x3001, "Flash Read"}, {0x3000, "OOB (Tunneled SMBus) Message"}, {0x301C, "Successful Completion With Data (Only Completion)"},
        {0x301D, "Reserved"}, {0x0FFF, "Reserved"}, {0xFFFF, "Reserved"}};
    for (const auto &[type, name] : cases)
        EXPECT_EQ(eSPIRecordTypeName(nullptr, type).toStdString(), name) << type;
}

// ---- transaction reader -----------------------------------------------------------------

TEST_F(ESPISession, FirstTransactionIsUnsynchronised)
{
    // There is no end word in front, so the start of the first transaction is unknown: its bytes
    // are shown raw, FB being the CRC of 25, with a frame length error. Its end synchronises the
    // reader and the same bytes then decode as GET_STATUS.
    Words w;
    w.Transaction(withCrc({0x25}));
    w.Transaction(withCrc({0x25}));
    decode(w);
    const auto r = rows();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0], "|||||25 FB|||Frame Length Error#0");
    EXPECT_EQ(r[1].substr(0, 14), "GET_STATUS(25)");
}

TEST_F(ESPISession, ByteStateMachineCases)
{
    struct Case
    {
        const char *what;
        Bytes bytes;
        std::vector<int> kinds;
    };
    // The kinds follow the bytes: GET_STATUS gives opcode 0, request CRC 5, turn-around 6,
    // response 7, two status bytes 11 and response CRC 10, and a wait byte adds another 7. In the
    // OOB case one byte gives two tokens, since the second header byte holds both the tag (21) and
    // the upper length bits (22).
    const Case cases[] = {
        {"GET_STATUS, ACCEPT", exchange({0x25}, {0x08}), {0, 5, 6, 7, 11, 11, 10}},
        {"wait states", exchange({0x25}, {0x08}, 2), {0, 5, 6, 7, 7, 7, 11, 11, 10}},
        {"NO_RESPONSE", exchange({0x25}, {0xFF}), {0, 5, 6, 7, 11, 11, 10}},
        {"reserved opcode", {0x30, 0x01}, {0, 13}},
        {"RESET marks no byte", {0xFF, 0xFF}, {0}},
        {"short write", exchange({0x44, 0x00, 0x80, 0x55}, {0x08}), {0, 2, 2, 4, 5, 6, 7, 11, 11, 10}},
        {"short read x4", exchange({0x4B, 1, 2, 3, 4}, {0x08, 9, 8, 7, 6}), {0, 3, 3, 3, 3, 5, 6, 7, 9, 9, 9, 9, 11, 11, 10}},
        {"vwire", exchange({0x04, 0x00, 0x02, 0x71}, {0x08}), {0, 22, 14, 15, 5, 6, 7, 11, 11, 10}},
        {"oob", exchange({0x06, 0x21, 0x00, 0x02, 0x20, 0x01}, {0x08}), {0, 1, 21, 22, 22, 4, 4, 5, 6, 7, 11, 11, 10}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(kindsOf(tokensOf(c.bytes)), c.kinds) << c.what;
}

TEST_F(ESPISession, ResponseTableClasses)
{
    // The top two bits do not change the class in the pairs 0F to 3F and 08 to 48, but FF has a
    // meaning of its own and must not be taken for a wait state.
    const std::pair<uint8_t, const char *> cases[] = {
        {0x0F, "WAIT_STATE"}, {0x1F, "WAIT_STATE"}, {0x2F, "WAIT_STATE"}, {0x3F, "WAIT_STATE"}, {0xFF, "NO_RESPONSE"},
        {0x05, "RESERVED"},   {0x08, "ACCEPT"},     {0x48, "ACCEPT"},     {0x01, "DEFER"},     {0x03, "FATAL_ERROR"}};
    for (const auto &[byte, name] : cases)
        EXPECT_STREQ(eSPIFindResponse(byte)->name, name) << int(byte);
}

TEST_F(ESPISession, AcceptModifierOneSwitchesToPeripheralHeader)
{
    // 48h is ACCEPT with 01 in its top two bits. This makes the bytes after it a header and a
    // four-byte address, where plain 08h after GET_STATUS is followed by the status at once.
    const auto t = tokensOf(exchange({0x25}, {0x48, 0x00, 0x00, 0x04, 0xFE, 0xD0, 0x00, 0x00}));
    EXPECT_EQ(reader().Decoder(0).channelMask, 2);
    EXPECT_EQ(kindsOf(t), (std::vector<int>{0, 5, 6, 7, 1, 21, 22, 22, 2, 2, 2, 2, 11, 11, 10}));
    EXPECT_STREQ(reader().Decoder(0).cycle->name, "Memory Read 32");
}

TEST_F(ESPISession, ConfigurationWriteSwitchesToQuadFromTheNextTransaction)
{
    eSPIChannelDecoder &d = reader().Decoder(0);
    // The width lasts longer than a transaction, so the test first puts it back to single I/O.
    d.RestoreDefaults();
    tokensOf(exchange({0x22, 0x00, 0x08, 0x00, 0x00, 0x00, 0x08}, {0x08}));
    // The new width waits in pendingWidth, because the response to the configuration write still
    // travels at the old one. The next transaction takes it over when it runs.
    EXPECT_EQ(d.width, 1);
    EXPECT_EQ(d.pendingWidth, 4);
    tokensOf(exchange({0x25}, {0x08}));
    EXPECT_EQ(d.width, 4);
    tokensOf({0xFF, 0xFF});   // RESET returns to single I/O
    EXPECT_EQ(d.width, 1);
}

TEST_F(ESPISession, EcKbcCommandRidesInTheTopByte)
{
    // The command AAh written to port 64h is remembered beyond its own transaction. The order of
    // the two calls matters, as the later read of port 60h takes the command from there.
    tokensOf(exchange({0x44, 0x00, 0x64, 0xAA}, {0x08}));
    const auto t = tokensOf(exchange({0x40, 0x00, 0x60}, {0x08, 0x11}));
    ASSERT_FALSE(t.empty());
    for (uint64_t token : t) {
        EXPECT_EQ(T::EcCommand(token), 0xAA);
        EXPECT_EQ(T::Opcode(token), 0x40);
    }
}

TEST_F(ESPISession, RequestCrcGoodAndBad)
{
    const uint8_t good = Crc8::Espi(reinterpret_cast<const uint8_t *>("\x25"), 1);
    auto t = tokensOf({0x25, good});
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(T::KindOf(t[1]), 5);
    // The value packs the received CRC above the computed one. They are equal for a good CRC, and
    // the bad one below keeps the same layout under kind 25.
    EXPECT_EQ(T::Value(t[1]), uint32_t(good) << 8 | good);
    // XOR with a non-zero constant can never give the good value back, whatever the CRC is.
    const uint8_t bad = uint8_t(good ^ 0x5A);
    t = tokensOf({0x25, bad});
    EXPECT_EQ(T::KindOf(t[1]), 25);
    EXPECT_EQ(T::Value(t[1]), uint32_t(bad) << 8 | good);
}

TEST_F(ESPISession, StuckChipSelectIsBoundedAndDecodingGoesOn)
{
    Words w;
    w.Word(eSPIWord::End());
    // More bytes than a decoder holds, with no end between them, as if chip select stayed low.
    // Byte 30h is a reserved opcode, so the row has a recognisable start.
    for (std::size_t i = 0; i < eSPIChannelDecoder::kMaxBytes + 100; ++i)
        w.Word(eSPIWord::Byte(0x30));
    w.Word(eSPIWord::End());
    w.Transaction(exchange({0x25}, {0x08}));
    decode(w);
    const auto r = mainRows();
    // One row stands for the overlong run: the bytes past the limit do not start further
    // transactions, and the two rows after it show that the next exchange decodes normally.
    ASSERT_EQ(r.size(), 3u);
    EXPECT_NE(r[0].find("Frame Length Error"), std::string::npos);
    EXPECT_EQ(r[0].substr(0, 8), "Reserved");
    EXPECT_EQ(r[1].substr(0, 14), "GET_STATUS(25)");
    EXPECT_EQ(r[2].substr(0, 10), "ACCEPT(08)");
}

// Every CRC of the generator's transactions (crcmod) agrees with the reader's.
TEST_F(ESPISession, GeneratorCrcsAgree)
{
    const jxtest::PythonRun run =
        jxtest::RunPythonScript(QStringLiteral("apps/mixscope/protocol/modules/espi/tests/espi_transactions.py"));
    ASSERT_TRUE(run.ok()) << run;
    int transactions = 0, crcs = 0;
    // A line has the form of a name, a colon with a space, and hex bytes, where bars separate the
    // parts and a dash stands for an empty part. Lines without the colon are skipped.
    for (const QByteArray &line : run.out.split('\n')) {
        const int colon = line.indexOf(": ");
        if (colon < 0)
            continue;
        const QByteArray name = line.left(colon);
        Bytes bytes;
        for (const QByteArray &part : line.mid(colon + 2).split('|'))
            for (const QByteArray &h : part.trimmed().split(' '))
                if (!h.isEmpty() && h != "-")
                    bytes.push_back(uint8_t(h.toUInt(nullptr, 16)));
        ++transactions;
        const auto t = tokensOf(bytes);
        for (uint64_t token : t) {
            // Kinds 25 and 26 are CRC mismatches and 13 marks bytes after a reserved opcode, so
            // none may appear. Kinds 5 and 10 are the CRCs that agreed.
            const int k = T::KindOf(token);
            EXPECT_NE(k, 25) << name.toStdString();
            EXPECT_NE(k, 26) << name.toStdString();
            EXPECT_NE(k, 13) << name.toStdString();
            if (k == 5 || k == 10)
                ++crcs;
        }
    }
    // The fixed number of transactions keeps the test from passing on empty or shortened output,
    // where the checks in the loop would have nothing to look at.
    EXPECT_EQ(transactions, 39);
    EXPECT_GE(crcs, 2 * 22);
}

// ---- record rows --------------------------------------------------------------------------

TEST_F(ESPISession, RecordRows)
{
    // The CRC FB is replaced by 12, which leaves a request of the right length whose single error
    // is the CRC.
    Bytes crcMismatch = withCrc({0x25});
    crcMismatch.back() = 0x12;
    decodeSynced({exchange({0x21, 0x00, 0x08}, {0x08, 0x07, 0x00, 0x00, 0x80}),
                  exchange({0x25}, {0x08}, 3),
                  exchange({0x4B, 0xFE, 0xDC, 0xBA, 0x98}, {0x08, 1, 2, 3, 4}),
                  crcMismatch});
    const auto r = mainRows();
    const uint8_t c21 = Crc8::Espi(Bytes{0x21, 0x00, 0x08}.data(), 3);
    const Bytes body{0x08, 0x07, 0x00, 0x00, 0x80, 0x0F, 0x03};
    const uint8_t cb = Crc8::Espi(body.data(), body.size());
    const std::vector<std::string> expected = {
        "GET_CONFIGURATION(21)||||0008|||" + std::to_string(c21 << 8 | c21) + "|#2",
        "ACCEPT(08)||||||07 00 00 80|783|" + std::to_string(cb << 8 | cb) + "|#13",
    };
    // Rows up to index 7 are read below, so the test stops here if there are fewer. The order is
    // two rows for the configuration read, three for GET_STATUS with its waits, two for the memory
    // read and one for the lone request.
    ASSERT_GE(r.size(), 8u);
    EXPECT_EQ(r[0], expected[0]);
    EXPECT_EQ(r[1].substr(0, 10), "ACCEPT(08)");
    EXPECT_NE(r[1].find("07 00 00 80"), std::string::npos);
    // The status cell holds a number, so 030Fh appears as 783.
    EXPECT_NE(r[1].find("|783|"), std::string::npos);
    // WAIT_STATE x 3, then ACCEPT
    EXPECT_EQ(r[2].substr(0, 14), "GET_STATUS(25)");
    EXPECT_EQ(r[3].substr(0, 14), "WAIT_STATE(0F)");
    EXPECT_EQ(r[4].substr(0, 10), "ACCEPT(08)");
    // Three wait bytes share one row with a count, and the count must not spill over to the ACCEPT
    // row that follows.
    EXPECT_NE(r[3].find("Wait State x 3"), std::string::npos) << r[3];
    EXPECT_EQ(r[4].find("Wait State"), std::string::npos) << r[4];
    EXPECT_NE(r[5].find("FEDCBA98"), std::string::npos) << r[5];
    EXPECT_NE(r[7].find("CRC Error"), std::string::npos) << r[7];
    const PAReportRecord *mismatch = mainRecords()[7];
    const uint32_t crc = mismatch->m_cells[8].toUInt();
    QByteArray b;
    // The number is taken apart low byte first, the form AdjustCellText expects: expected CRC,
    // then received CRC. This gives FB and 12, shown as 12 with FB expected.
    for (int k = 0; k < 4; ++k)
        b.append(char(uint8_t(crc >> (8 * k))));
    EXPECT_EQ(session.AdjustCellText(latin1(b)).toStdString().substr(0, 8), "12 (Exp:");
}

TEST(ESPIAdjustCellText, CrcTexts)
{
    // Differing CRCs show both values and equal ones just one. In the second case the third byte
    // is 19h, and the expected value is shown although both are 34. Text shorter than four bytes
    // gives an empty result.
    const std::pair<QByteArray, const char *> cases[] = {
        {QByteArray("\x34\x12\x00\x00", 4), "12 (Exp: 34)"},
        {QByteArray("\x34\x34\x19\x00", 4), "34 (Exp: 34)"},
        {QByteArray("\x5F\x5F\x00\x00", 4), "5F"},
        {QByteArray("\x5F\x00\x00\x00", 4), "5F"},
        {QByteArray("\x5F", 1), ""}};
    for (const auto &[bytes, text] : cases)
        EXPECT_EQ(eSPIAdjustCellText(nullptr, latin1(bytes)).toStdString(), text);
}

TEST_F(ESPISession, ResetAndAlertRows)
{
    Words w;
    w.Word(eSPIWord::End());
    // Reset# is active on all words of an otherwise complete exchange, so one Reset row replaces
    // its command and response.
    w.Transaction(exchange({0x25}, {0x08}), eSPIWord::kReset);
    w.Word(eSPIWord::kNoError | eSPIWord::kAlert);
    decode(w);
    const auto r = rows();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0], "Reset||||||||#15");
    EXPECT_EQ(r[1], "Alert||||||||#15");
    EXPECT_EQ(stat().CountOf(10), 1);
}

TEST_F(ESPISession, StatisticsCountCommandsResponsesAndCrcErrors)
{
    Bytes bad = withCrc({0x25});
    // Flipping one bit is enough for a mismatch whatever the CRC value is.
    bad.back() ^= 1;
    decodeSynced({exchange({0x25}, {0x08}), exchange({0x21, 0x00, 0x10}, {0x08, 1, 0, 0, 0}), bad});
    // The request with the bad CRC is still counted as a GET_STATUS, which makes two, and it also
    // raises the error node 6 and its parent 1. It has no response, so ACCEPT stays at 2.
    EXPECT_EQ(stat().CountOf(43), 2);
    EXPECT_EQ(stat().CountOf(45), 1);
    EXPECT_EQ(stat().CountOf(46), 2);
    EXPECT_EQ(stat().CountOf(6), 1);
    EXPECT_EQ(stat().CountOf(1), 1);
}

TEST_F(ESPISession, DetailTextOfGetConfiguration)
{
    decodeSynced({exchange({0x21, 0x00, 0x08}, {0x08, 0x07, 0x00, 0x00, 0x80})});
    const QString text = eSPIDetailText(&session, &list, 0);
    EXPECT_TRUE(text.startsWith(QStringLiteral("CS: 00\t(Single I/O)\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("OP Code: GET_CONFIGURATION(21)\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Response: ACCEPT(08)\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Address: 0008\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Status: 030F\n"))) << text.toStdString();
}

} // namespace espimoduletest

namespace espimoduletest {

// ---- statistics and filter ------------------------------------------------------------------

TEST_F(ESPISession, StatisticsWalkUpThroughTheParents)
{
    decodeSynced({exchange({0x40, 0x00, 0x80}, {0x08, 0x5A}), exchange({0x25}, {0x03}), exchange({0x25}, {0x08}, 3)});
    // A count is added to a node and to those above it: the one port read shows in 22, 21 and 11.
    // The two GET_STATUS give 2 in nodes 43 and 15. Node 16 has 3 for three responses, so the
    // three wait bytes are not counted there.
    const std::pair<int, int> cases[] = {{22, 1}, {21, 1}, {11, 1}, {43, 2}, {15, 2}, {46, 2}, {49, 1}, {16, 3},
                                         {23, 0}, {1, 0}};
    for (const auto &[id, n] : cases)
        EXPECT_EQ(stat().CountOf(id), n) << id;
    EXPECT_STREQ(stat().Node(0)->szName, "eSPI Bus");
    EXPECT_EQ(stat().Tree()->size(), 16);
    Words w;
    w.Transaction(withCrc({0x25}));   // unsynchronised: Frame Length Error
    decode(w);
    EXPECT_EQ(stat().CountOf(5), 1);
    EXPECT_EQ(stat().CountOf(1), 1);
}

// Makes a record with just a key and a kind. This is enough for the filter, which judges by the
// key in cell 0 and not by the texts of the other cells.
PAReportRecord keyed(int command, int cycle, uint64_t address, uint8_t kind = 2)
{
    PAReportRecord r;
    r.m_cells[0] = eSPIRecordKey(0, command, cycle, 0, 1, address);
    r.m_u8Flags = kind;
    return r;
}

TEST_F(ESPISession, FilterCases)
{
    namespace F = eSPIFilterBlock;
    auto &f = *static_cast<ceSPIFilter *>(session.m_pFilter.get());
    // This is the filter's live block, so each value written below takes effect with the next
    // RecordPasses call.
    uint8_t *b = f.Block();
    b[F::kEnabled] = 1;
    b[F::kHideAlerts] = 1;
    PAReportRecord alert = keyed(0xFFFF, 0xFFFF, 0);
    alert.m_cells[0] = eSPIRecordKey(0, 0xFFFF, 0xFFFF, 0xFF, 0, 0);
    // A detail row has no key of its own, only the detail flag.
    PAReportRecord detail;
    detail.m_u8Flags = 0x13;
    // Prepared before the first row. No main row has been judged yet, so the detail row asked for
    // next has no verdict to follow and fails.
    f.PrepareFilter(0);
    EXPECT_FALSE(f.RecordPasses(&detail, 0));   // row 0 without a key
    const PAReportRecord read = keyed(0x1104, 0xFFFF, 0x62);
    EXPECT_TRUE(f.RecordPasses(&read, 0));
    EXPECT_FALSE(f.RecordPasses(&alert, 0));
    b[F::kHideAlerts] = 0;
    b[F::kMode] = 1;
    B::Put<int32_t>(b, F::kCount, 1);
    B::Put<int32_t>(b, F::kCommand, 5);   // PUT_IORD_SHORT
    // Operator 5 keeps addresses strictly between the two values: 61h and 6Fh pass, while the
    // limits 60h and 70h do not.
    B::Put<int32_t>(b, F::kOperator, 5);
    B::Put<uint64_t>(b, F::kValueA, 0x60);
    B::Put<uint64_t>(b, F::kValueB, 0x70);
    const std::pair<uint64_t, bool> reads[] = {{0x60, false}, {0x61, true}, {0x6F, true}, {0x70, false}};
    for (const auto &[a, pass] : reads) {
        const PAReportRecord r = keyed(0x1104, 0xFFFF, a);
        // The main row must be asked first, because the detail row after it takes over its
        // verdict.
        EXPECT_EQ(f.RecordPasses(&r, 0), pass) << a;
        EXPECT_EQ(f.RecordPasses(&detail, 0), pass) << "detail row judged by its first row";
    }
    // Operator 6 means outside the range, and the limits may come in either order: with 1000h and
    // 100h the addresses 1001h and FFh pass and 800h does not.
    EXPECT_TRUE(ceSPIFilter::AddressMatches(6, 0x1000, 0x100, 0x1001));
    EXPECT_TRUE(ceSPIFilter::AddressMatches(6, 0x1000, 0x100, 0xFF));
    EXPECT_FALSE(ceSPIFilter::AddressMatches(6, 0x1000, 0x100, 0x800));
    EXPECT_TRUE(ceSPIFilter::SelectorMatches(18, 0x1400, 0x3001));
    EXPECT_FALSE(ceSPIFilter::SelectorMatches(34, 0x1000, 0x3000));
    b[F::kHideDetails] = 1;
    EXPECT_FALSE(f.RecordPasses(&detail, 0));
}

TEST_F(ESPISession, StoredBlocksReadBackByAStructReader)
{
    namespace F = eSPIFilterBlock;
    auto &f = *static_cast<ceSPIFilter *>(session.m_pFilter.get());
    uint8_t *fb = f.Block();
    fb[F::kEnabled] = 1;
    fb[F::kMode] = 1;
    B::Put<int32_t>(fb, F::kCount, 2);
    // The conditions are stored field by field, not as records: all selectors stand together four
    // bytes apart, and all values eight bytes apart. So + 4 and + 8 both reach the second
    // condition, while the first stays zero.
    B::Put<int32_t>(fb, F::kCommand + 4, 18);
    B::Put<int32_t>(fb, F::kOperator + 4, 5);
    B::Put<uint64_t>(fb, F::kValueA + 8, 0x1000);
    // A value with the top bit set and eight different bytes shows up lost upper halves, swapped
    // bytes and signed reading.
    B::Put<uint64_t>(fb, F::kValueB + 8, 0xFEDCBA9876543210u);
    // The two blocks are written to files and read by a script with a layout of its own, so an
    // offset that is wrong in the constants cannot confirm itself.
    const jxtest::PythonRun run = jxtest::RunPythonScriptOnFiles(
        QStringLiteral("apps/mixscope/protocol/modules/espi/tests/espi_blocks.py"),
        {{QStringLiteral("espi_param.bin"), QByteArray(reinterpret_cast<const char *>(block()), P::kSize)},
         {QStringLiteral("espi_filter.bin"), QByteArray(reinterpret_cast<const char *>(fb), F::kSize)}});
    ASSERT_TRUE(run.ok()) << run;
    const auto v = jxtest::NameValueLines<uint64_t>(run.out);
    const std::pair<const char *, uint64_t> want[] = {
        {"param_length", 552}, {"protocol_id", 2410}, {"threshold1", 1600}, {"threshold2", 1600}, {"selector", 16},
        {"rate", 500000000}, {"flag28", 1}, {"field30", 0x0FFF}, {"signal0", 0}, {"signal7", 0}, {"signal8", 7},
        {"signal17", 16}, {"io_mode", 0}, {"alert_mode", 0}, {"tshsl", 50}, {"tclqv", 25}, {"channel_flags", 0},
        {"trig_flags", 0}, {"packet_set", 0}, {"filter_length", 288}, {"filter_size", 288}, {"enabled", 1},
        {"show", 1}, {"count", 2}, {"c0_selector", 0}, {"c1_selector", 18}, {"c1_op", 5}, {"c1_a", 0x1000},
        {"c1_b", 0xFEDCBA9876543210u}};
    for (const auto &[name, value] : want) {
        // Stops the test when a name is missing from the output, since at() would otherwise throw.
        ASSERT_TRUE(v.count(name)) << name;
        EXPECT_EQ(v.at(name), value) << name;
    }
    // The stored filter comes back through the shared slot.
    std::vector<uint8_t> copy(fb, fb + F::kSize);
    ASSERT_TRUE(f.LoadFilter(nullptr));
    EXPECT_EQ(B::Get<int32_t>(fb, F::kCount), 0);
    ASSERT_TRUE(f.LoadFilter(copy.data()));
    EXPECT_EQ(B::Get<uint64_t>(fb, F::kValueB + 8), 0xFEDCBA9876543210u);
}

} // namespace espimoduletest
