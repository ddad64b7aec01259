// The M-Bus telegram parser and its information texts in the test process: the field kinds of
// telegram byte sequences, the item codes of the application layer's structures and records,
// and the texts that the advanced report shows for them.
#include "plugins/dec_mbus/MBusInterpret.h"
#include "plugins/dec_mbus/MBusTelegram.h"
#include "plugins/dec_mbus/MBusTexts.h"
#include "plugins/dec_mbus/tests/MBusLines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace MBus;
using namespace MBusTest;

namespace {

// The parts of one FrameStep result that the tests compare, unpacked from its word.
struct Step {
    uint32_t kind;
    uint32_t item;
    bool sumError;
};

// The parser belongs to the caller and keeps its state between calls, so a test can send several
// telegrams in a row or stop in the middle of one.
std::vector<Step> steps(TelegramParser &p, const Bytes &bytes, std::vector<bool> *promoted = nullptr)
{
    std::vector<Step> out;
    for (uint32_t b : bytes) {
        const uint32_t w = p.FrameStep(b);
        out.push_back({KindOf(w), ItemOf(w), (w & kCheckSumError) != 0});
        // Asked after every byte, so the index of a true entry is the index of the byte that
        // raised the request.
        if (promoted)
            promoted->push_back(p.PromoteRequested());
    }
    return out;
}

std::vector<uint32_t> kinds(const Bytes &bytes)
{
    // A fresh parser for every sequence: the first byte is met outside any telegram.
    TelegramParser p;
    std::vector<uint32_t> out;
    for (const Step &s : steps(p, bytes))
        out.push_back(s.kind);
    return out;
}

// The item codes of a long frame's user data (CI first).
std::vector<uint32_t> items(TelegramParser &p, uint32_t ci, const Bytes &userData)
{
    std::vector<uint32_t> out;
    const Bytes t = LongFrame(0x08, 0x01, ci, userData);
    const std::vector<Step> all = steps(p, t);
    // Skips the seven bytes 68h L L 68h C A CI in front and the check sum and stop byte at the
    // end. Empty user data makes a telegram of nine bytes and gives no items.
    for (size_t i = 7; i + 2 < all.size(); ++i)
        out.push_back(all[i].item);
    return out;
}

} // namespace

// The expected kinds read: Fh single character, Eh short start, Dh control start, Ch long start,
// Bh L field, Ah C field, 9 A field, 8 CI field, 7 user data, 6 check sum, 5 stop, 0 outside a
// telegram. A first 68h is Dh even in a long frame, since the length is not known yet; the
// repeated 68h shows Ch once L is above 3.
TEST(MBusTelegram, FieldKindsOfTelegrams)
{
    struct Case {
        const char *what;
        Bytes bytes;
        std::vector<uint32_t> kinds;
    } const cases[] = {
        {"control frame", {0x68, 0x03, 0x03, 0x68, 0x53, 0xFE, 0x50, 0xA1, 0x16}, {0xD, 0xB, 0xB, 0xD, 0xA, 0x9, 0x8, 0x6, 0x5}},
        {"short frame", {0x10, 0x7B, 0xFE, 0x79, 0x16}, {0xE, 0xA, 0x9, 0x6, 0x5}},
        {"single character", {0xE5, 0xE5}, {0xF, 0xF}},
        {"a 16h in user data ends the telegram", {0x68, 0x06, 0x06, 0x68, 0x53, 0xFE, 0x51, 0x01, 0x16, 0x02, 0x10},
         {0xD, 0xB, 0xB, 0xC, 0xA, 0x9, 0x8, 0x7, 0x5, 0x0, 0xE}},
        {"L = 2 abandons the telegram", {0x68, 0x02, 0x02, 0x16}, {0xD, 0x0, 0x0, 0x5}},
        {"L bytes that differ", {0x68, 0x05, 0x06, 0x68}, {0xD, 0xB, 0x0, 0xD}},
        {"no second 68h", {0x68, 0x03, 0x03, 0x10, 0x40}, {0xD, 0xB, 0xB, 0x0, 0x0}},
        {"E5h inside a telegram is its C field", {0x10, 0xE5, 0x01, 0xE6, 0x16}, {0xE, 0xA, 0x9, 0x6, 0x5}},
        {"a byte after a short frame's check sum", {0x10, 0x40, 0x01, 0x41, 0x77, 0xE5}, {0xE, 0xA, 0x9, 0x6, 0x0, 0xF}},
        {"after a long frame's check sum: user data", {0x68, 0x04, 0x04, 0x68, 0x53, 0x01, 0x51, 0x01, 0xA6, 0x33, 0x16},
         {0xD, 0xB, 0xB, 0xC, 0xA, 0x9, 0x8, 0x7, 0x6, 0x7, 0x5}},
        {"after a control frame's check sum: outside", {0x68, 0x03, 0x03, 0x68, 0x40, 0x01, 0x50, 0x91, 0x33},
         {0xD, 0xB, 0xB, 0xD, 0xA, 0x9, 0x8, 0x6, 0x0}},
        {"bytes that open nothing", {0x00, 0x55, 0xFF}, {0x0, 0x0, 0x0}},
    };
    // The rows on broken telegrams also show how the parser recovers: after two L bytes that
    // differ, the next 68h opens a telegram again, and a 16h is reported as a stop even when the
    // telegram was abandoned.
    for (const Case &c : cases)
        EXPECT_EQ(kinds(c.bytes), c.kinds) << c.what;
}

TEST(MBusTelegram, CheckSumsAndThePromotionOfLongFrames)
{
    // One parser takes all the telegrams up to the promotion check, so a sum that was not
    // restarted for each telegram would show up as a false error in the next.
    TelegramParser p;
    std::vector<Step> s = steps(p, {0x68, 0x03, 0x03, 0x68, 0x53, 0xFE, 0x50, 0xA1, 0x16});
    EXPECT_FALSE(s[7].sumError); // 53h + FEh + 50h = 1A1h
    s = steps(p, {0x10, 0x7B, 0xFE, 0x79, 0x16});
    EXPECT_FALSE(s[3].sumError); // 7Bh + FEh = 179h
    s = steps(p, ShortFrame(0x40, 0x05, true));
    EXPECT_TRUE(s[3].sumError);
    EXPECT_EQ(s[3].kind, 0x6u); // a wrong sum is flagged, the telegram goes on to its stop
    EXPECT_EQ(s[4].kind, 0x5u);
    // The twelve header bytes add 15h to 08h + 01h + 72h = 7Bh, so the right sum is 90h and 91h is
    // sent. The check sum is the last byte but one, hence the index from the end.
    s = steps(p, LongFrame(0x08, 0x01, 0x72, VariableHeader(1, 2, 3, 4, 5, 6), true));
    EXPECT_TRUE(s[s.size() - 2].sumError);
    s = steps(p, LongFrame(0x08, 0x01, 0x72, VariableHeader(1, 2, 3, 4, 5, 6)));
    EXPECT_FALSE(s[s.size() - 2].sumError);

    // The first L byte above 3 asks for the opening 68h to be relabelled; the repeated 68h is a
    // long-frame start.
    std::vector<bool> promoted;
    s = steps(p, {0x68, 0x1F, 0x1F, 0x68}, &promoted);
    EXPECT_EQ(promoted, (std::vector<bool>{false, true, false, false}));
    EXPECT_EQ(s[3].kind, uint32_t(kLongStart));
    promoted.clear();
    // A new parser, because the other one was left inside a long frame after its second 68h. The
    // list is emptied first because steps appends to it.
    TelegramParser q;
    steps(q, {0x68, 0x03, 0x03, 0x68}, &promoted);
    EXPECT_EQ(promoted, (std::vector<bool>{false, false, false, false}));
    // The parity flag of the character word is not the parser's business.
    TelegramParser r;
    EXPECT_EQ(KindOf(r.FrameStep(0x8000010)), uint32_t(kShortStart));
}

TEST(MBusTelegram, ItemCodesOfTheApplicationLayer)
{
    // Codes of the twelve header bytes in the order sent: four of identification, two of
    // manufacturer, then version, medium, access number, status and two of signature.
    const std::vector<uint32_t> header = {0xFE, 0xFD, 0xFC, 0xFB, 0xED, 0xEC, 0xEB, 0xEA, 0xFA, 0xE9, 0xE8, 0xE7};
    const auto with = [&](std::vector<uint32_t> tail) {
        std::vector<uint32_t> all = header;
        all.insert(all.end(), tail.begin(), tail.end());
        return all;
    };
    const Bytes h = VariableHeader(12345678, 0x0421, 1, 7, 0x55, 0);
    // In the expected codes E6h is a DIF, E5h a DIFE, E4h a VIF, E3h a VIFE, DEh the LVAR byte,
    // E2h record data and DFh manufacturer data; 00h is a byte without an item. Many rows add
    // bytes after a complete record, so that a wrong data length shows as a missing or misplaced
    // E6h. With 8Dh, 81h, 40h the clear top bit of 40h ends the DIFEs, and the LVAR 03h after the
    // VIF sets three data bytes.
    struct Case {
        const char *what;
        uint32_t ci;
        Bytes data;
        std::vector<uint32_t> items;
    } const cases[] = {
        {"variable data: DIF 04h VIF 13h", 0x72, Join({h, {0x04, 0x13, 1, 2, 3, 4, 0x01, 0x13, 9}}),
         with({0xE6, 0xE4, 0xE2, 0xE2, 0xE2, 0xE2, 0xE6, 0xE4, 0xE2})},
        {"DIF 8Dh: DIFEs, VIF, LVAR, data", 0x72, Join({h, {0x8D, 0x81, 0x40, 0x13, 0x03, 0xAA, 0xBB, 0xCC, 0x04}}),
         with({0xE6, 0xE5, 0xE5, 0xE4, 0xDE, 0xE2, 0xE2, 0xE2, 0xE6})},
        {"VIFEs", 0x72, Join({h, {0x02, 0xFD, 0x97, 0x17, 0x01, 0x02}}), with({0xE6, 0xE4, 0xE3, 0xE3, 0xE2, 0xE2})},
        {"an LVAR of 0", 0x72, Join({h, {0x0D, 0x7C, 0x00, 0x01}}), with({0xE6, 0xE4, 0xDE, 0xE6})},
        {"fabrication number", 0x72, Join({h, {0x0C, 0x78, 1, 2, 3, 4, 0x01, 0x13}}),
         with({0xE6, 0xE4, 0xDA, 0xD9, 0xD8, 0xD7, 0xE6, 0xE4})},
        {"manufacturer data", 0x72, Join({h, {0x0F, 0x01, 0x02, 0x04}}), with({0xE6, 0xDF, 0xDF, 0xDF})},
        {"fixed data", 0x73, Join({Bcd(1, 4), {1, 0, 0x29, 0x08}, Bcd(1, 4), Bcd(2, 4), {0x55}}),
         {0xFE, 0xFD, 0xFC, 0xFB, 0xFA, 0xF9, 0xF8, 0xF7, 0xF6, 0xF5, 0xF4, 0xF3, 0xF2, 0xF1, 0xEF, 0xEE, 0x00}},
        {"data send: bus address", 0x51, {0x01, 0x7A, 0x05}, {0xE6, 0xE4, 0xDD}},
        {"data send: identification", 0x51, {0x0C, 0x79, 1, 2, 3, 4}, {0xE6, 0xE4, 0xFE, 0xFD, 0xFC, 0xFB}},
        {"data send: enhanced identification", 0x55, {0x07, 0x79, 1, 2, 3, 4, 5, 6, 7, 8},
         {0xE6, 0xE4, 0xFE, 0xFD, 0xFC, 0xFB, 0xED, 0xEC, 0xDC, 0xEA}},
        {"application reset", 0x50, {0x33, 0x01}, {0xFF, 0x00}},
        {"application errors", 0x70, {0x05, 0x01}, {0xDB, 0x00}},
        {"another CI", 0xB8, {0x01, 0x02}, {0x00, 0x00}},
    };
    for (const Case &c : cases) {
        // A new parser for each row, since an unfinished record would otherwise run on into the
        // next row's user data.
        TelegramParser p;
        EXPECT_EQ(items(p, c.ci, c.data), c.items) << c.what;
    }

    // A data send telegram that ends inside a record: the next one continues it.
    TelegramParser p;
    // DIF 04h announces four data bytes and the telegram brings two. The parser has to remember
    // the two still due across the check sum, the stop and the next telegram's opening fields.
    EXPECT_EQ(items(p, 0x51, {0x04, 0x13, 1, 2}), (std::vector<uint32_t>{0xE6, 0xE4, 0xE2, 0xE2}));
    // The bytes 3 and 4 complete the record; the DIF of the next one follows them.
    EXPECT_EQ(items(p, 0x51, {3, 4, 0x01, 0x13}), (std::vector<uint32_t>{0xE2, 0xE2, 0xE6, 0xE4}));
    // A variable data respond starts at its header again.
    EXPECT_EQ(items(p, 0x72, Join({h, {0x01, 0x13, 7}})), with({0xE6, 0xE4, 0xE2}));
    // A reset parser starts afresh.
    p.Reset();
    // Here the same bytes 3 and 4 are a DIF and a VIF, because no record is open.
    EXPECT_EQ(items(p, 0x51, {3, 4}), (std::vector<uint32_t>{0xE6, 0xE4}));
}

TEST(MBusTelegram, DataLengths)
{
    // Indexed by the low four bits of the DIF. The -1 at Dh stands for a variable length, which
    // the LVAR byte of the record gives.
    const int32_t difLengths[16] = {0, 1, 2, 3, 4, 4, 6, 8, 0, 1, 2, 3, 4, -1, 6, 0};
    for (uint32_t d = 0; d < 16; ++d) {
        EXPECT_EQ(DifDataLength(uint8_t(d)), difLengths[d]) << d;
        // The upper four bits hold other DIF fields and must not change the length.
        EXPECT_EQ(DifDataLength(uint8_t(0xF0 | d)), difLengths[d]) << d;
    }
    // Up to BFh the byte is the length itself. In the samples from C0h to EFh the low four bits
    // are, so D3h gives 3 and EFh gives 15; F0h and FFh give 0.
    const std::pair<uint32_t, int32_t> lvars[] = {{0x00, 0},  {0x05, 5},  {0xBF, 0xBF}, {0xC0, 0}, {0xC7, 7},
                                                  {0xD3, 3},  {0xDF, 15}, {0xE2, 2},    {0xEF, 15}, {0xF0, 0},
                                                  {0xFF, 0}};
    for (const auto &l : lvars)
        EXPECT_EQ(LvarLength(uint8_t(l.first)), l.second) << l.first;
}

namespace {

// The texts a long frame's user data gives, in order, the empty ones left out.
std::vector<std::string> texts(uint32_t c, uint32_t ci, const Bytes &userData)
{
    // Parser and interpreter work as a pair: the parser names the item of a byte, the interpreter
    // collects the bytes and returns a text when it has one to give. Both are new for each call,
    // so block numbers and open records start afresh.
    TelegramParser p;
    Interpreter in;
    in.StartTelegram();
    // Bit 6 of the C field is set in telegrams from the master: 53h has it, 08h does not. It
    // decides which table names the combinable extensions.
    in.SetDirection((c & 0x40) != 0);
    std::vector<std::string> out;
    const Bytes t = LongFrame(c, 0x01, ci, userData);
    // An L of 16h would be a stop character: the cases keep clear of it.
    EXPECT_NE(t[1], 0x16u);
    // The framing bytes pass through the parser too, since it needs them to find the user data;
    // the interpreter gets user data alone.
    for (size_t i = 0; i < t.size(); ++i) {
        const uint32_t w = p.FrameStep(t[i]);
        if (KindOf(w) == kUserData) {
            const std::string s = in.Interpret(uint8_t(ItemOf(w)), uint8_t(t[i]));
            EXPECT_LE(s.size(), Interpreter::kMaxText);
            // An empty text is the usual answer inside a field of several bytes, such as the first
            // three of the identification number.
            if (!s.empty())
                out.push_back(s);
        }
    }
    return out;
}

} // namespace

TEST(MBusTexts, FixedDataStructure)
{
    // Identification 12345678, access 55h, status 00h (BCD counters, actual values), medium and
    // units 0x0E29 (Water; unit1 l, unit2 0Eh = MJ), counters 1 and 2 in BCD.
    const Bytes data = Join({{0x78, 0x56, 0x34, 0x12, 0x55, 0x00, 0xA9, 0x0E}, Bcd(4711, 4), Bcd(815, 4)});
    // The low six bits of A9h and 0Eh select the units: 29h is l and 0Eh is MJ. The top two bits
    // of both bytes make up the medium, the first byte's pair being the lower: 2 and 0 give 2,
    // Electricity.
    EXPECT_EQ(texts(0x08, 0x73, data),
              (std::vector<std::string>{"Identification number = 12345678", "Transmission counter = 85",
                                        "Counters coded BCD, actual values, no error",
                                        "medium: Electricity, unit1: l, unit2: MJ", "Counter 1 = 4711 l",
                                        "Counter 2 = 815 MJ"}));
    // Binary counters stored at fixed data, unit2 "same but historic" takes unit1's name; the
    // medium of bits 6, 7, 14 and 15.
    const Bytes binary = Join({{0x01, 0, 0, 0, 0x01, 0x17, 0xC5, 0x7E}, Binary(100000, 4), Binary(7, 4)});
    // Status 17h has bits 0, 1, 2 and 4 set, and they give the four parts of the status text in
    // that order. C5h and 7Eh leave the units 05h and 3Eh, and their top pairs 3 and 1 form the
    // medium 3 + 1 * 4 = 7, Water.
    EXPECT_EQ(texts(0x08, 0x73, binary),
              (std::vector<std::string>{"Identification number = 1", "Transmission counter = 1",
                                        "Counters coded signed binary, stored at fixed data, Power low, Temporary error",
                                        "medium: Water, unit1: KWh, unit2: same but historic",
                                        "Counter 1 = 100000 KWh", "Counter 2 = 7 KWh"}));
}

TEST(MBusTexts, VariableDataHeaderAndRecords)
{
    // Twelve header bytes give seven texts, one for each field. The manufacturer's letters are
    // five bits each, counted from 40h: 0421h is 1, 1, 1 and reads AAA, while 0 reads @@@. The
    // status rows set bit 2 for the low power and the value 2 in the low two bits for the
    // application error.
    const struct {
        const char *what;
        Bytes data;
        std::vector<std::string> texts;
    } cases[] = {
        {"header, status 00h", VariableHeader(12345678, 0x0421, 3, 7, 0x12, 0x00),
         {"Identification number = 12345678", "Manufr.: AAA", "Generation = 3", "medium: Water",
          "Transmission counter = 18", "No Error, no error", "Reserved"}},
        {"status 04h", Join({Binary(0, 6), {0, 0, 0, 0x04, 0, 0}}),
         {"Identification number = 0", "Manufr.: @@@", "Generation = 0", "medium: other", "Transmission counter = 0",
          "No Error, Power low", "Reserved"}},
        {"status 02h", Join({Binary(0, 6), {0, 0, 0, 0x02, 0, 0}}),
         {"Identification number = 0", "Manufr.: @@@", "Generation = 0", "medium: other", "Transmission counter = 0",
          "Any Application Error, no error", "Reserved"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(texts(0x08, 0x72, c.data), c.texts) << c.what;

    const Bytes h = VariableHeader(1, 0x0421, 1, 7, 1, 0);
    // Puts a fixed header before the records and drops its seven texts, so the cases list what the
    // records alone give. The header must go on giving seven texts for the offset to hold.
    const auto records = [&](const Bytes &r) {
        std::vector<std::string> all = texts(0x08, 0x72, Join({h, r}));
        return std::vector<std::string>(all.begin() + 7, all.end());
    };
    // VIF 10h scales by 10^-3 l, and the low-byte-first data is 3039h = 12345, hence 12.345 l.
    EXPECT_EQ(records({0x04, 0x10, 0x39, 0x30, 0x00, 0x00}),
              (std::vector<std::string>{"Block 1: unit 0, storage No. 0, no tariff, Instantaneous value, 32 Bit Integer",
                                        "Volume 12.345 l"}));
    // VIF 06h scales by 10^3 Wh, so the eight BCD digits gain three zeros.
    EXPECT_EQ(records({0x0C, 0x06, 0x78, 0x56, 0x34, 0x12}),
              (std::vector<std::string>{"Block 1: unit 0, storage No. 0, no tariff, Instantaneous value, 8 digit BCD",
                                        "Energy 12345678000 Wh"}));
    // Values are formed for records of at most four data bytes.
    EXPECT_EQ(records({0x06, 0x03, 1, 2, 3, 4, 5, 6, 0x07, 0x03, 1, 2, 3, 4, 5, 6, 7, 8}),
              (std::vector<std::string>{"Block 1: unit 0, storage No. 0, no tariff, Instantaneous value, 48 Bit Integer",
                                        "Block 2: unit 0, storage No. 0, no tariff, Instantaneous value, 64 Bit Integer"}));
    // The storage number is put together from two bytes: bit 6 of C4h is its lowest bit, and the
    // low four bits of the DIFE 01h follow above it, 1 + 1 * 2 = 3. CI 51h has no header, so no
    // texts are dropped here.
    EXPECT_EQ(texts(0x08, 0x51, {0xC4, 0x01, 0x13, 1, 0, 0, 0}),
              (std::vector<std::string>{"Block 1: Instantaneous value, 32 Bit Integer", "Unit 0, storage No. 3, tariff 0",
                                        "Volume 1 l"}));
    // In 92h bits 4 and 5 hold 1, the maximum value. The DIFE 60h has bit 6 for unit 1 and bits 4
    // and 5 for tariff 2. VIF 1Ah counts in 0.1 kg, so 2710h = 10000 becomes 1000 kg.
    EXPECT_EQ(records({0x92, 0x60, 0x1A, 0x10, 0x27}),
              (std::vector<std::string>{"Block 1: Maximum value, 16 Bit Integer", "Unit 1, storage No. 0, tariff 2",
                                        "Mass 1000 kg"}));
    // VIF 5Ah counts in tenths of a degree, and FBh is taken as 251, not as a negative number.
    EXPECT_EQ(records({0x01, 0x5A, 0xFB}),
              (std::vector<std::string>{"Block 1: unit 0, storage No. 0, no tariff, Instantaneous value, 8 Bit Integer",
                                        "Flow Temperature 25.1 \xC2\xB0"
                                        "C"}));
    // The data is BCD, so 34h, 12h reads as the digits 1234 and not as the integer 1234h.
    EXPECT_EQ(records({0x0A, 0x22, 0x34, 0x12}),
              (std::vector<std::string>{"Block 1: unit 0, storage No. 0, no tariff, Instantaneous value, 4 digit BCD",
                                        "On Time 1234 hours"}));
    // VIFEs: the main extension, combinable extensions of a slave's telegram, a manufacturer's.
    EXPECT_EQ(records({0x02, 0xFD, 0x17, 0x00, 0x00}),
              (std::vector<std::string>{"Block 1: unit 0, storage No. 0, no tariff, Instantaneous value, 16 Bit Integer",
                                        "Error flags (binary)"}));
    // The correction constant is reported as a text of its own; the value stays at 5 l, not
    // corrected by it.
    EXPECT_EQ(records({0x01, 0x93, 0x81, 0x78, 0x05}),
              (std::vector<std::string>{"Block 1: unit 0, storage No. 0, no tariff, Instantaneous value, 8 Bit Integer",
                                        "Too many DIFE\xE2\x80\x99s",
                                        "Additive correction constant: 10^-3 \xE2\x80\xA7 unit of VIF (offset)",
                                        "Volume 5 l"}));
    // After VIF FFh the VIFEs come out as the raw bytes, top bit included, gathered into one text
    // when 43h, whose top bit is clear, ends the chain. DIF 00h has no data, so no value text
    // follows.
    EXPECT_EQ(records({0x00, 0xFF, 0xC1, 0xC2, 0x43}),
              (std::vector<std::string>{"Block 1: unit 0, storage No. 0, no tariff, Instantaneous value, No data",
                                        "\xC1\xC2" "C"}));
    // Plain text of five characters, LVAR byte.
    EXPECT_EQ(records({0x0D, 0x7C, 0x05, 'A', 'B', 'C', 'D', 'E'}),
              (std::vector<std::string>{"Block 1: unit 0, storage No. 0, no tariff, Instantaneous value, variable length",
                                        "5 characters", "ABCDE"}));
    // LVAR E2h means two bytes by its low four bits, and 01h, 02h form the integer 0201h = 513.
    EXPECT_EQ(records({0x0D, 0x13, 0xE2, 0x01, 0x02}),
              (std::vector<std::string>{"Block 1: unit 0, storage No. 0, no tariff, Instantaneous value, variable length",
                                        "2 bytes", "Volume 513 l"}));
    // A record's VIF announces it afresh: the earlier record's primary value does not make the
    // error-flags record a volume.
    EXPECT_EQ(records({0x01, 0x13, 0x05, 0x02, 0xFD, 0x17, 0x03, 0x00}),
              (std::vector<std::string>{"Block 1: unit 0, storage No. 0, no tariff, Instantaneous value, 8 Bit Integer",
                                        "Volume 5 l",
                                        "Block 2: unit 0, storage No. 0, no tariff, Instantaneous value, 16 Bit Integer",
                                        "Error flags (binary)"}));
    // From the master (C field bit 6): combinable extensions of the master's table.
    const std::vector<std::string> master = texts(0x53, 0x51, {0x04, 0x93, 0x00, 1, 0, 0, 0});
    // The VIFE 00h reads as Write because C field 53h marks the master's direction. CI 51h brings
    // no header texts to drop.
    EXPECT_EQ(master, (std::vector<std::string>{"Block 1: unit 0, storage No. 0, no tariff, Instantaneous value, 32 Bit Integer",
                                                "Write", "Volume 1 l"}));
}

TEST(MBusTexts, DifeChainsStopAtTen)
{
    const Bytes h = VariableHeader(1, 0x0421, 1, 7, 1, 0);
    // Builds a record whose DIF 84h and all DIFEs but the last have the extension bit set; the
    // last is 7Fh, so the VIF 13h follows it. Unit, tariff and storage bits of each DIFE are ones,
    // which fills the fields as far as the chain reaches.
    const auto chain = [&](int difes) {
        Bytes r{0x84};
        for (int i = 0; i < difes; ++i)
            r.push_back(i + 1 < difes ? 0xFF : 0x7F);
        r.push_back(0x13);
        r.insert(r.end(), {1, 0, 0, 0});
        std::vector<std::string> all = texts(0x08, 0x72, Join({h, r}));
        // Drops the seven header texts and the record's block line, leaving the DIFE text and the
        // value. For ten DIFEs the storage bits start one place up, above the DIF's own bit 6,
        // which is 0 in 84h; the low 32 bits are therefore FFFFFFFEh, shown as -2.
        return std::vector<std::string>(all.begin() + 8, all.end());
    };
    // Ten DIFEs of all ones: unit 10 bits, tariff 20 bits, storage 41 bits (its low 32 shown).
    EXPECT_EQ(chain(10), (std::vector<std::string>{"Unit 1023, storage No. -2, tariff 1048575", "Volume 1 l"}));
    // Twelve: the standard's limit, reported by its error text; nothing is shifted past a field.
    EXPECT_EQ(chain(12), (std::vector<std::string>{"More than 10 DIFE", "Volume 1 l"}));
}

TEST(MBusTexts, ResetErrorsAndAddresses)
{
    // The upper four bits of the reset byte choose the name and the lower four the subtelegram:
    // 33h is number 3 of Enhanced billing. A lower half of 0, as in 30h, means all of them.
    EXPECT_EQ(texts(0x53, 0x50, {0x33}), (std::vector<std::string>{"Reset telegram: Enhanced billing, subtelegram No.: 3"}));
    EXPECT_EQ(texts(0x53, 0x50, {0x30}), (std::vector<std::string>{"Reset telegram: Enhanced billing, subtelegram No.: all"}));
    // The application error 05h has the same text that a DIFE chain past the limit gives.
    EXPECT_EQ(texts(0x08, 0x70, {0x05}), (std::vector<std::string>{"More than 10 DIFE"}));
    EXPECT_EQ(texts(0x08, 0x70, {0x42}), (std::vector<std::string>{"Reserved"}));
    EXPECT_EQ(texts(0x53, 0x51, {0x01, 0x7A, 0x05}),
              (std::vector<std::string>{"Block 1: unit 0, storage No. 0, no tariff, Instantaneous value, 8 Bit Integer",
                                        "Primary address 5"}));
    // Index 8 is the ninth text: seven from the header and the block line come before it. The
    // number is BCD with its low byte first, so 21h, 43h, 65h, 87h reads 87654321.
    EXPECT_EQ(texts(0x08, 0x72, Join({VariableHeader(1, 0, 0, 0, 0, 0), {0x0C, 0x78, 0x21, 0x43, 0x65, 0x87}}))[8],
              "fabrication number = 87654321");
}

TEST(MBusTexts, NameTables)
{
    // The literal is split before the C because C is a hexadecimal digit and would otherwise be
    // read as part of the escape \xB0.
    EXPECT_STREQ(Texts::FixedUnit(0x38), "\xC2\xB0" "C * 10^-3");
    EXPECT_STREQ(Texts::FixedUnit(0x3F), "without units");
    // One past the six-bit range of unit codes gives an empty string, not a null pointer.
    EXPECT_STREQ(Texts::FixedUnit(64), "");
    // The low four bits are an exponent, less 9 for volts and less 12 for amperes: 40h is 10^-9
    // Volts and 5Fh is 10^3 A. Where the exponent comes to 0, at 49h and 5Ch, the power is left
    // out and the unit keeps its leading space.
    EXPECT_STREQ(Texts::MainExtension(0x40), "10^-9 Volts");
    EXPECT_STREQ(Texts::MainExtension(0x49), " Volts");
    EXPECT_STREQ(Texts::MainExtension(0x4F), "10^6 Volts");
    EXPECT_STREQ(Texts::MainExtension(0x50), "10^-12 A");
    EXPECT_STREQ(Texts::MainExtension(0x5C), " A");
    EXPECT_STREQ(Texts::MainExtension(0x5F), "10^3 A");
    EXPECT_STREQ(Texts::MainExtension(0x70), "Date and time of battery change");
    // The same code has two meanings by direction, the second argument being true for the master's
    // telegrams. A mix-up of the two tables would show here.
    EXPECT_STREQ(Texts::CombinableExtension(0x0B, false), "Too many VIFE\xE2\x80\x99s");
    EXPECT_STREQ(Texts::CombinableExtension(0x0B, true), "Freeze Data");
    EXPECT_STREQ(Texts::CombinableExtension(0x5D, true), "Duration of limit exceed upper last 1");
    // The low three bits less 6 are the exponent, so 76h gives 10^0, written as 1.
    EXPECT_STREQ(Texts::CombinableExtension(0x76, false), "Multiplicative correction factor: 1");
    EXPECT_STREQ(Texts::CombinableExtension(0x7F, false), "next VIFE's and data of this block are maufacturer specific");
    EXPECT_STREQ(Texts::CFieldName(0x40), "SND_NKE");
    EXPECT_STREQ(Texts::CFieldName(0x7B), "REQ_UD2");
    // A C field without a name gives an empty string, although it differs from SND_NKE by one bit.
    EXPECT_STREQ(Texts::CFieldName(0x41), "");
    EXPECT_STREQ(Texts::CiFieldName(0xBD), "Set 9600 baud");
    EXPECT_STREQ(Texts::CiFieldName(0x93), "Codes for hashing");
    EXPECT_STREQ(Texts::CiFieldName(0x00), "");
    // Runs through all codes that fit beside the extension bit. Primary VIFs end at 7Ah, so 7Bh to
    // 7Fh must be refused, while the two extension lookups must return a string for every code,
    // named or not.
    for (uint32_t v = 0; v < 0x80; ++v) {
        Texts::PrimaryVif p{};
        EXPECT_EQ(Texts::PrimaryVifOf(v, &p), v <= 0x7A) << v;
        EXPECT_NE(Texts::MainExtension(v), nullptr);
        EXPECT_NE(Texts::CombinableExtension(v, false), nullptr);
    }
}
