// The Modbus module over a real session: its blocks (read back by a Python reader), the frame
// assembly and record cells on capture words written by the test generator, the statistics
// tree, the record filter and the detail text.
#include "apps/mixscope/protocol/detail/PADetailText.h"
#include "apps/mixscope/protocol/modules/modbus/MODBUSModule.h"
#include "apps/mixscope/protocol/modules/modbus/cMODBUSFilter.h"
#include "apps/mixscope/protocol/modules/modbus/cMODBUSParam.h"
#include "apps/mixscope/protocol/modules/modbus/cMODBUSStat.h"
#include "apps/mixscope/protocol/modules/modbus/cPAMODBUS_FWData.h"
#include "apps/mixscope/protocol/modules/modbus/tests/ModbusBusWords.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/session/PAProtocolTable.h"
#include "core/data/jXListRAM.h"
#include "testing/python/RunPython.h"

#include <QModelIndex>
#include <QMutex>
#include <QStandardItemModel>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace modbusmoduletest {

namespace B = PAParamBlock;
namespace P = MODBUSParamBlock;
namespace F = MODBUSFilterBlock;
using modbustest::AsciiFrame;
using modbustest::Exchange;
using modbustest::Frame;
using modbustest::RtuFrame;
using modbustest::Serial;

// Drives a protocol session with generated capture words and compares the results as plain
// strings. The fixture registers the module, creates the session and gives both directions one
// record list; decode() clears that list, resets the decoder, feeds the words and ends with an
// empty call. rows() and tree() then flatten records and statistics into lines that the case
// tables spell out literally, with a dash for a cell that holds no value. Settings stay in the
// session's blocks from one decode to the next, so the table loops load the default block before
// each case.
std::string textOf(const QVariant &v) { return v.isValid() ? v.toString().toStdString() : "-"; }

// status|address|function|data|ascii|check|parity|information|flags
std::string rowOf(const PAReportRecord &r)
{
    std::string s;
    // Cell i belongs to column i + 1: the check text is cell 5 here, while its title
    // "CRC(h)/LRC+End" is column 6. Column 0 has no cell in this string.
    for (int i = 0; i < 8; ++i)
        s += textOf(r.m_cells[i]) + "|";
    return s + std::to_string(int(r.m_u8Flags));
}

// Writes a node before its children, so a line's position in the result is fixed by the tree order
// and the tests can index it. A line is depth marks, id, name, key, value1, value2 and record
// numbers: ">7|Addr 11|17|2|0|0,3," is one level down, has key 17 (11 hex), value1 2, and refers
// to records 0 and 3. A node added early shifts the index of every later line.
void dumpTree(const PAStatList &list, int depth, std::vector<std::string> &out)
{
    for (const PAStatItem &n : list) {
        std::string line = std::string(size_t(depth), '>') + std::to_string(n.id) + "|" + n.szName + "|"
                           + std::to_string(n.key) + "|" + std::to_string(n.value1) + "|" + std::to_string(n.value2) + "|";
        for (int32_t r : n.records)
            line += std::to_string(r) + ",";
        out.push_back(line);
        // A leaf has a null child list, so the pointer is tested before the recursion.
        if (n.children)
            dumpTree(*n.children, depth + 1, out);
    }
}

std::vector<uint8_t> bytesOf(std::initializer_list<int> list)
{
    std::vector<uint8_t> b;
    for (int x : list)
        b.push_back(uint8_t(x));
    return b;
}

// Fixture with one live session per test. The tests change settings through param() and filter(),
// which write straight into the session's own blocks, and look at the decoder's derived values
// through reader().
struct ModbusSession : ::testing::Test
{
    void SetUp() override
    {
        // Registration comes before Create, which finds the module by its protocol id. ASSERT
        // stops the setup here, because the accessors below would otherwise cast pointers of a
        // session that was never created.
        ASSERT_TRUE(PARegisterProtocolModule(P::kProtocolId, MODBUSModuleOps()));
        ASSERT_EQ(session.Create(P::kProtocolId), 1);
        // Both directions get the same list and the same mutex. Tx and Rx records are therefore
        // numbered together, and the expected rows show the order of the two lines relative to
        // each other.
        session.GetFwData()->SetRecordLists(&lock, &lock, &list, &list);
    }
    // The registration outlives a single test unless it is taken back, and SetUp expects to
    // register the id anew for the next one.
    void TearDown() override { PAUnregisterProtocolModule(P::kProtocolId); }

    // Runs a whole exchange from a clean state: old records go first and the decoder is reset, so
    // record numbers start at 0 and no half-built frame carries over. Block settings are not
    // touched, so they must be written before this call.
    void decode(const Exchange &x)
    {
        // The writer stays in a local variable because the decoder is handed a pointer to its
        // words.
        const patest::CaptureStreamWriter w = x.Words();
        list.Clear();
        session.ResetDecode();
        session.RunProtocolDecode(w.Data(), w.Length(), 3);
        // The call without data marks the end of the words. The last frame of an exchange has no
        // later word to show the silence after it, yet the tables expect its record.
        session.RunProtocolDecode(nullptr, 0, 0);
    }
    std::vector<std::string> rows()
    {
        std::vector<std::string> out;
        for (uint64_t i = 0; i < list.GetCount(); ++i)
            out.push_back(rowOf(*list.GetAt(i)));
        return out;
    }
    std::vector<std::string> tree()
    {
        std::vector<std::string> out;
        dumpTree(*session.GetStatData(0), 0, out);
        return out;
    }
    // The downcasts in these three accessors are unchecked. They hold because SetUp created the
    // session with the Modbus protocol id.
    cMODBUSParam &param() { return *static_cast<cMODBUSParam *>(session.m_pParam.get()); }
    cPAMODBUS_FWData &reader() { return *static_cast<cPAMODBUS_FWData *>(session.GetFwData()); }
    cMODBUSFilter &filter() { return *static_cast<cMODBUSFilter *>(session.m_pFilter.get()); }
    // The serial settings of the block, as the generator renders them.
    void setSerial(const Serial &s)
    {
        param().SetField(P::kBaudRate, s.baud);
        // The block stores the data bits less 4: 7, 8 and 9 bits become 3, 4 and 5.
        param().SetField(P::kDataBits, s.dataBits - 4);
        param().SetField(P::kParity, s.parity);
        // The stop field is a code, not a count: 0 is one stop bit, 1 is one and a half, 2 is two.
        // This helper writes only 0 or 2; the timing test sets 1 directly.
        param().SetField(P::kStopBits, s.stopBits >= 2 ? 2 : 0);
    }

    PAProtocolSession session;
    QMutex lock;
    jXListRAM<PAReportRecord> list;
};

// ---- Entry -----------------------------------------------------------------------------------

TEST_F(ModbusSession, EntryColumnsAndRecordTypeNames)
{
    ASSERT_NE(session.m_pColumns, nullptr);
    EXPECT_EQ(session.m_pColumns->Count(), 9);
    EXPECT_EQ(reader().ColumnCount(), 9);
    // The leading 9 is the number of columns; the column indexes follow in display order.
    EXPECT_EQ(session.m_columnOrder, (std::vector<int32_t>{9, 0, 1, 2, 3, 4, 5, 6, 7, 8}));
    char title[128] = {};
    ASSERT_TRUE(session.ColumnTitle(6, title, false));
    EXPECT_STREQ(title, "CRC(h)/LRC+End");
    const char *names[] = {"Tx(Break)", "Rx(Break)", "Tx(RTU)", "Rx(RTU)", "Tx(ASCII) 3Ah", "Rx(ASCII) 3Ah"};
    // Names come in pairs for break, RTU and ASCII, with Tx at the even index and Rx at the odd
    // one.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(session.GetRecordTypeName(i), QString::fromLatin1(names[i])) << i;
    // The index comes from a record: anything outside the table has no name.
    for (int i : {-1, 6, 255, 1 << 30})
        EXPECT_TRUE(session.GetRecordTypeName(i).isEmpty()) << i;
    EXPECT_EQ(B::Get<uint32_t>(session.GetParamData(), B::kProtocolId), P::kProtocolId);
}

// Checks the times the decoder derives from the serial settings, in picoseconds. Each group of
// checks comes after an empty decode, so the values are read once the decoder has been reset with
// the fields just written.
TEST_F(ModbusSession, CharacterTimesFrameGapAndLabels)
{
    decode(Exchange{});
    // 9600 baud 8N1: ten bits of trunc(10^12 / 9600) ps.
    EXPECT_EQ(reader().CharTime(), 10u * 104166666u);
    // Four and a half characters of silence: 4.5 * 1041666660 = 4687499970 ps. The character gap
    // on the next line is 1.5 characters, so a pause between the two limits stays inside a frame.
    EXPECT_EQ(reader().FrameGap(), 4687499970u);
    EXPECT_DOUBLE_EQ(reader().CharGap(), 1.5 * 1041666660.0);
    EXPECT_EQ(reader().LineLabel(0), QStringLiteral("Tx(RTU N-8-1)"));
    EXPECT_FALSE(reader().SingleLineMode());

    // Mode 2 is ASCII and parity 2 is even, as the label below shows.
    param().SetField(P::kMode, 2);
    param().SetField(P::kParity, 2);
    param().SetField(P::kStopBits, 1);
    param().SetField(P::kDataBits, 5);
    decode(Exchange{});
    // 9 data bits, a parity bit and 1.5 stop bits counted as two: 13 bit times.
    EXPECT_EQ(reader().CharTime(), 13u * 104166666u);
    // The digit in the middle of the label stays 8 although the block now holds 9 data bits. The
    // 7-bit and 9-bit cases of the frame table expect the same.
    EXPECT_EQ(reader().LineLabel(1), QStringLiteral("Rx(ASCII E-8-1.5)"));

    // A stored baud rate of 0 gives no character time and still decodes (every word is a frame).
    param().SetField(P::kBaudRate, 0);
    decode(Exchange{}.Add({0, RtuFrame({1, 3})}));
    EXPECT_EQ(reader().CharTime(), 0u);
}

// ---- Frames and cells ------------------------------------------------------------------------

struct DecodeCase
{
    // One row of the frame table. The name is shown by SCOPED_TRACE on a failure, and the loop
    // also uses it to pick out the overflow case.
    const char *name;
    // May be null, in which case the default block with the serial settings is used as it is.
    std::function<void(ModbusSession &)> setup;   // block settings (serial settings by `serial`)
    Serial serial;
    // Adds frames to an exchange that was built with the same serial settings as the block, so
    // character lengths agree on both sides.
    std::function<void(Exchange &)> build;
    std::vector<std::string> rows;
};

// Status cells for the default serial settings. Cases with another parity or mode write their
// label out in full.
const std::string kTx = "Tx(RTU N-8-1)", kRx = "Rx(RTU N-8-1)";

std::string repeat(const std::string &s, int n)
{
    std::string out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

// Each case renders an exchange, decodes it and compares all records as text. In these rows flags
// 2 goes with Tx and 3 with Rx. A continuation row has no status, address or function.
TEST_F(ModbusSession, FramesAsRecordsTable)
{
    // Times are in picoseconds, so this is one millisecond, a little less than one character at
    // 9600 baud.
    const uint64_t ms = 1000000000ull;
    Serial s7;
    s7.dataBits = 7;
    s7.parity = 1;
    Serial s9;
    s9.dataBits = 9;
    const std::string sixteen = repeat("00 ", 16);
    // With the two CRC bytes RtuFrame appends, this becomes 600 bytes, 88 more than the 512 the
    // decoder keeps.
    std::vector<uint8_t> big(598, 0);
    big[0] = 0x11;
    big[1] = 0x10;
    // Some expected cells need a word. The parity cell counts data bytes from zero, so character 4
    // of the frame, the third data byte, reads D2. With 7 data bits the top bit is masked: 0x81
    // gives address 01 and 0xFF gives 7F. With 9 data bits the data cell has three digits but the
    // ninth bit is gone: 0x1FF reads 0FF. The ASCII cell shows a dot for bytes outside the
    // printable range.
    const DecodeCase cases[] = {
        {"request with a good CRC", nullptr, {},
         [](Exchange &x) { x.Add({0, RtuFrame({1, 3, 0, 0, 0, 0x0A}), ms}); },
         {kTx + "|01|03|00 00 00 0A |....|C5 CD |-|-|2"}},
        {"last CRC byte changed", nullptr, {},
         [](Exchange &x) {
             auto f = RtuFrame({1, 3, 0, 0, 0, 0x0A});
             // The good check is C5 CD. Changing only its last byte leaves the other cells as in
             // the case above, and the check cell gains the error mark.
             f.back() = 0xCE;
             x.Add({0, f, ms});
         },
         {kTx + "|01|03|00 00 00 0A |....|C5 CE (Err)|-|-|2"}},
        {"two frames 2 characters apart are one", nullptr, {},
         [&](Exchange &x) {
             x.Add({0, RtuFrame({1, 6}), ms});
             // Two characters of silence are below the limit of 4.5, so the bytes join. The CRC of
             // the first frame, 80 22, becomes data, and 80 D2 no longer fits the longer frame.
             x.Add({0, RtuFrame({2, 6}), 2 * x.CharPs()});
         },
         {kTx + "|01|06|80 22 02 06 |.\"..|80 D2 (Err)|-|-|2"}},
        {"two frames 5 characters apart are two", nullptr, {},
         [&](Exchange &x) {
             x.Add({0, RtuFrame({1, 6}), ms});
             // Five characters exceed the limit of 4.5, so each frame keeps its own CRC and both
             // are good.
             x.Add({0, RtuFrame({2, 6}), 5 * x.CharPs()});
         },
         {kTx + "|01|06|-|-|80 22 |-|-|2", kTx + "|02|06|-|-|80 D2 |-|-|2"}},
        {"a request after a response that started first comes second", nullptr, {},
         [&](Exchange &x) {
             // The response has six characters from ms on, the request four from three characters
             // later, so they overlap for three. The request is added first here, which shows that
             // the order of the records follows the times on the lines.
             x.AddAt(ms + 3 * x.CharPs(), {0, RtuFrame({7, 1})});
             x.AddAt(ms, {1, RtuFrame({7, 1, 1, 0})});
         },
         {kRx + "|07|01|01 00 |..|51 00 |-|-|3", kTx + "|07|01|-|-|C2 40 |-|-|2"}},
        {"a three-byte frame has no CRC cell", nullptr, {},
         [](Exchange &x) { x.Add({0, {0x11, 0x03, 0x04}, ms}); },
         {kTx + "|11|03|-|-|-|-|-|2"}},
        {"a two-byte frame", nullptr, {}, [](Exchange &x) { x.Add({0, {0x11, 0x03}, ms}); },
         {kTx + "|11|03|-|-|-|-|-|2"}},
        {"a one-byte frame", nullptr, {}, [](Exchange &x) { x.Add({0, {0x11}, ms}); }, {kTx + "|11|-|-|-|-|-|-|2"}},
        {"sixteen data bytes stay one record", nullptr, {},
         [](Exchange &x) {
             std::vector<uint8_t> b{1, 0x10};
             // Address and function plus 16 data bytes fill exactly one row, so no empty second
             // row may appear.
             b.resize(18, 0);
             x.Add({0, RtuFrame(b), ms});
         },
         {kTx + "|01|10|" + sixteen + "|................|2D DD |-|-|2"}},
        {"seventeen data bytes make a second record", nullptr, {},
         [](Exchange &x) {
             std::vector<uint8_t> b{1, 0x10};
             // One data byte more than a row holds. The check cell moves to the last row, and the
             // first row shows a dash there.
             b.resize(19, 0);
             b[18] = 0x41;
             x.Add({0, RtuFrame(b), ms});
         },
         {kTx + "|01|10|" + sixteen + "|................|-|-|-|2", "-|-|-|41 |A|DD 2D |-|-|2"}},
        {"a parity error on the third data byte", nullptr, {},
         [](Exchange &x) { x.Add({0, RtuFrame({1, 0x10, 0x20, 0x30, 0x7E, 0x1F}), ms, {4}}); },
         {kTx + "|01|10|20 30 7E 1F | 0~.|AB AE |D2 |-|2"}},
        {"7 data bits with odd parity mask the characters", nullptr, s7,
         [](Exchange &x) { x.Add({0, {0x81, 0x83, 0xFF, 0x80, 0x80}, ms}); },
         {"Tx(RTU O-8-1)|01|03|7F |.|00 00 (Err)|-|-|2"}},
        {"9 data bits write three digits", nullptr, s9,
         [](Exchange &x) { x.Add({0, {0x101, 0x103, 0x1FF, 0x041, 0x000, 0x000}, ms}); },
         {kTx + "|01|03|0FF 041 |.A|00 00 (Err)|-|-|2"}},
        {"a 600-byte frame keeps 512 and notes the overflow", nullptr, {},
         [&](Exchange &x) {
             x.Add({0, RtuFrame(big), ms});
             // The short frame after the long one shows that the decoder recovers once the line
             // has been silent.
             x.Add({0, RtuFrame({9, 4}), 10 * ms});
         },
         {}},
        {"a pause of two characters inside a frame is a timing error", nullptr, {},
         [](Exchange &x) {
             Frame f{0, RtuFrame({1, 3, 0, 0, 0, 0x0A}), ms};
             // The pause lies between the 1.5-character and 4.5-character limits, so the frame is
             // not split. The row equals that of the undisturbed frame; the timing error itself
             // appears in the statistics test.
             f.stretchAt = 3;
             x.Add(f);
         },
         {kTx + "|01|03|00 00 00 0A |....|C5 CD |-|-|2"}},
        {"single line: request, response, request", [](ModbusSession &t) { t.param().SetField(P::kRxChannel, 0); }, {},
         [&](Exchange &x) {
             x.Add({0, RtuFrame({1, 3}), ms});
             x.Add({0, RtuFrame({1, 3, 0}), 10 * ms});
             x.Add({0, RtuFrame({2, 3}), 10 * ms});
         },
         {kTx + "|01|03|-|-|" + "40 21 |-|-|2", kRx + "|01|03|00 |.|" + "20 F0 |-|-|3", kTx + "|02|03|-|-|40 D1 |-|-|2"}},
        {"single line: a late second frame is a request again",
         [](ModbusSession &t) { t.param().SetField(P::kRxChannel, 0); }, {},
         [&](Exchange &x) {
             x.Add({0, RtuFrame({1, 3}), ms});
             // The same two frames as in the case above, but 1500 ms apart instead of 10, so the
             // second is no longer taken as the answer to the first.
             x.Add({0, RtuFrame({1, 3, 0}), 1500 * ms});
         },
         {kTx + "|01|03|-|-|40 21 |-|-|2", kTx + "|01|03|00 |.|20 F0 |-|-|2"}},
        {"single line: Rx words are ignored", [](ModbusSession &t) { t.param().SetField(P::kRxChannel, 0); }, {},
         [&](Exchange &x) {
             x.Add({1, RtuFrame({5, 5}), ms});
             x.Add({0, RtuFrame({1, 3}), 10 * ms});
         },
         {kTx + "|01|03|-|-|40 21 |-|-|2"}},
        {"RS-485 two-wire is one line",
         [](ModbusSession &t) {
             // The port is a single byte and is written directly, while the interface goes through
             // SetField. Port 1 with interface 0 is the two-wire external port, where the frames
             // alternate as on one analyser channel.
             t.param().Block()[P::kPort] = 1;
             t.param().SetField(P::kInterface, 0);
         },
         {},
         [&](Exchange &x) {
             x.Add({0, RtuFrame({1, 3}), ms});
             x.Add({0, RtuFrame({1, 3}), 10 * ms});
         },
         {kTx + "|01|03|-|-|40 21 |-|-|2", kRx + "|01|03|-|-|40 21 |-|-|3"}},
        {"ASCII frame with a good LRC", [](ModbusSession &t) { t.param().SetField(P::kMode, 2); }, {},
         [&](Exchange &x) { x.Add({0, AsciiFrame({1, 3, 0, 0, 0, 1}), ms}); },
         {"Tx(ASCII N-8-1)|01 (30h 31h)|03 (30h 33h)|30 30 30 30 30 30 30 31 |00000001|FB.. (46h 42h 0Dh 0Ah) |-|-|2"}},
        {"ASCII frame with a bad LRC", [](ModbusSession &t) { t.param().SetField(P::kMode, 2); }, {},
         [&](Exchange &x) {
             auto f = AsciiFrame({1, 3, 0, 0, 0, 1});
             // The frame ends in two LRC characters, CR and LF, so size - 3 is the second LRC
             // character. The bytes add up to 5 and the LRC is FB; the change makes it FC.
             f[f.size() - 3] = 'C';
             x.Add({0, f, ms});
         },
         {"Tx(ASCII N-8-1)|01 (30h 31h)|03 (30h 33h)|30 30 30 30 30 30 30 31 |00000001|FC.. (46h 43h 0Dh 0Ah) (Err)|-|-|2"}},
        {"an ASCII frame without its colon is dropped", [](ModbusSession &t) { t.param().SetField(P::kMode, 2); }, {},
         [&](Exchange &x) {
             auto bad = AsciiFrame({1, 3});
             // Only the start character is wrong. The good frame on the other line shows that the
             // dropped one leaves no record and does not disturb what follows.
             bad[0] = '?';
             x.Add({0, bad, ms});
             x.Add({1, AsciiFrame({1, 3}), 10 * ms});
         },
         {"Rx(ASCII N-8-1)|01 (30h 31h)|03 (30h 33h)|-|-|FC.. (46h 43h 0Dh 0Ah) |-|-|3"}},
        {"a short ASCII frame has no LRC cell", [](ModbusSession &t) { t.param().SetField(P::kMode, 2); }, {},
         [&](Exchange &x) { x.Add({0, {':', '0', '1', '0'}, ms}); }, {"Tx(ASCII N-8-1)|01 (30h 31h)|-|-|-|-|-|-|2"}},
        {"rows of 8 bytes cut at a single delimiter",
         [](ModbusSession &t) {
             // Row length code 1 stands for 8 bytes. The delimiter belongs to the row it opens:
             // after 31 the first row ends early and the second starts with 0D.
             t.param().SetField(P::kRowLength, 1);
             t.param().Block()[P::kDelimiterOn] = 1;
             t.param().SetField(P::kDelimiter1, 0x0D);
         },
         {},
         [&](Exchange &x) { x.Add({0, RtuFrame({1, 0x41, 0x31, 0x0D, 0x32, 0x33}), ms}); },
         {kTx + "|01|41|31 |1|-|-|-|2", "-|-|-|0D 32 33 |.23|F7 8F |-|-|2"}},
        {"a delimiter pair starts a new row",
         [](ModbusSession &t) {
             // Only 0D directly followed by 0A breaks the row. The later 0D bytes stand before 32,
             // 33 or the CRC byte 31, so they remain plain data in the second row.
             t.param().SetField(P::kRowLength, 2);
             t.param().Block()[P::kDelimiterOn] = 1;
             t.param().Block()[P::kDelimiterPair] = 1;
             t.param().SetField(P::kDelimiter1, 0x0D);
             t.param().SetField(P::kDelimiter2, 0x0A);
         },
         {},
         [&](Exchange &x) { x.Add({0, RtuFrame({1, 0x41, 0x31, 0x0D, 0x0A, 0x32, 0x0D, 0x33, 0x0D}), ms}); },
         {kTx + "|01|41|31 |1|-|-|-|2", "-|-|-|0D 0A 32 0D 33 0D |..2.3.|31 0D |-|-|2"}},
    };
    for (const DecodeCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Brings back the default block, so that a mode, channel or delimiter set by one case does
        // not reach the next.
        ASSERT_TRUE(session.SetParamBlock(nullptr));
        // Goes before the case's own setup, which may therefore override the serial fields.
        setSerial(c.serial);
        if (c.setup)
            c.setup(*this);
        Exchange x(c.serial);
        c.build(x);
        decode(x);
        // This case is recognised by its name and its row list is empty. If the name changes, the
        // plain comparison below would run against that empty list and fail.
        if (std::string(c.name).rfind("a 600-byte", 0) == 0) {
            // 510 data bytes in rows of 16: 32 records, the last with the note; then the next
            // frame after its silence.
            const auto got = rows();
            ASSERT_EQ(got.size(), 33u) << got.back();
            EXPECT_EQ(got[0].substr(0, kTx.size() + 7), kTx + "|11|10|");
            EXPECT_EQ(got[31].substr(0, 6), "-|-|-|");
            EXPECT_NE(got[31].find("(Err)|-|Over 512bytes|2"), std::string::npos) << got[31];
            EXPECT_EQ(got[30].find("Over"), std::string::npos);
            EXPECT_EQ(got[32], kTx + "|09|04|-|-|" + "06 23 |-|-|2");
            continue;
        }
        EXPECT_EQ(rows(), c.rows);
    }
}

TEST_F(ModbusSession, RecordTimesAreTheFirstCharacterStart)
{
    Exchange x;
    x.AddAt(3000000000ull, {0, RtuFrame({1, 3})});
    decode(x);
    ASSERT_EQ(list.GetCount(), 1u);
    // The word is stamped at the capture clock after the character's end; the start is one
    // character time before it.
    const uint64_t end = (3000000000ull + x.CharPs() + 199999) / 200000 * 200000;
    EXPECT_EQ(list.GetAt(0)->m_u64Time, end - x.CharPs());
}

TEST_F(ModbusSession, BreaksAndWordsWithoutCharactersLeaveNoTrace)
{
    // The words are written by hand because the exchange generator renders whole frames. A step of
    // 5300 clocks of 200 ns is just over one 9600-baud character of about 5208 clocks, so the
    // words count as one continuous frame.
    patest::CaptureStreamWriter w;
    w.AddWide(100, false, MODBUSWord::Char(1) | MODBUSWord::kBreak);
    w.AddWide(5300, false, MODBUSWord::Char(1));
    w.AddWide(5300, false, MODBUSWord::Char(3));
    // Clears the valid mark but leaves a character value in the word. Neither this 09 nor the 01
    // of the break word may show up in the row.
    w.AddWide(5300, false, (MODBUSWord::Char(9) & ~MODBUSWord::kValid) | (1u << 22));
    list.Clear();
    session.ResetDecode();
    session.RunProtocolDecode(w.Data(), w.Length(), 3);
    session.RunProtocolDecode(nullptr, 0, 0);
    EXPECT_EQ(rows(), (std::vector<std::string>{kTx + "|01|03|-|-|-|-|-|2"}));
    EXPECT_EQ(session.RunProtocolDecode(nullptr, 0, 2), 0);
}

// ---- Statistics ------------------------------------------------------------------------------

TEST_F(ModbusSession, StatisticsCountAddressesFunctionsAndErrors)
{
    decode(Exchange{});
    // The tree has its fixed nodes before any frame arrives: a direction and four groups with one
    // child each, nine lines, once for requests and once for responses. The groups stand beside
    // the direction node, not under it.
    EXPECT_EQ(tree(), (std::vector<std::string>{
                          "1|Request|0|0|0|", "3|Addr|0|0|0|", ">7|Addr|0|0|0|", "4|Function|0|0|0|",
                          ">4|Function|0|0|0|", "5|CRC Error|0|0|0|", ">9|CRC Error|0|0|0|", "6|Timing Error|0|0|0|",
                          ">10|Timing Error|0|0|0|", "2|Response|0|0|0|", "3|Addr|0|0|0|", ">7|Addr|0|0|0|",
                          "4|Function|0|0|0|", ">4|Function|0|0|0|", "5|CRC Error|0|0|0|", ">9|CRC Error|0|0|0|",
                          "6|Timing Error|0|0|0|", ">10|Timing Error|0|0|0|"}));
    const uint64_t ms = 1000000000ull;
    Exchange x;
    x.Add({0, RtuFrame({0x11, 3, 0}), ms});
    auto bad = RtuFrame({0x11, 3});
    // One flipped bit in the CRC is enough for the error and leaves address and function as they
    // were.
    bad.back() ^= 1;
    x.Add({1, bad, 10 * ms});
    x.Add({0, RtuFrame({0x22, 3}), 10 * ms});
    Frame late{0, RtuFrame({0x11, 6}), 10 * ms};
    // Stretches a gap inside the frame, so this request counts a timing error while its CRC stays
    // good.
    late.stretchAt = 2;
    x.Add(late);
    decode(x);
    const auto t = tree();
    // The 18 fixed lines plus six new ones: two addresses and two functions for the requests, one
    // of each for the response. The line numbers used below depend on this.
    ASSERT_EQ(t.size(), 24u);
    // Three requests: three addresses, three functions, the data byte (count B) and a timing error.
    EXPECT_EQ(t[0], "1|Request|0|7|1|0,0,0,2,2,3,3,3,");
    EXPECT_EQ(t[1], "3|Addr|0|3|0|0,2,3,");
    EXPECT_EQ(t[2], ">7|Addr|0|0|0|");
    EXPECT_EQ(t[3], ">7|Addr 11|17|2|0|0,3,");
    EXPECT_EQ(t[4], ">7|Addr 22|34|1|0|2,");
    EXPECT_EQ(t[5], "4|Function|0|3|0|0,2,3,");
    EXPECT_EQ(t[7], ">8|Function 3|3|2|0|0,2,");
    EXPECT_EQ(t[8], ">8|Function 6|6|1|0|3,");
    EXPECT_EQ(t[11], "6|Timing Error|0|1|0|3,");
    EXPECT_EQ(t[12], ">10|Timing Error|0|1|0|3,");
    // The response: address, function and its CRC error, once each.
    EXPECT_EQ(t[13], "2|Response|0|3|0|1,1,1,");
    EXPECT_EQ(t[16], ">7|Addr 11|17|1|0|1,");
    EXPECT_EQ(t[20], "5|CRC Error|0|1|0|1,");
    EXPECT_EQ(t[21], ">9|CRC Error|0|1|0|1,");
    EXPECT_EQ(t[22], "6|Timing Error|0|0|0|");
}

// In ASCII mode the characters '1' and 'F' must be counted as the one byte 1F, key 31, and not as
// two characters.
TEST_F(ModbusSession, AsciiStatisticsCountTheDecodedBytes)
{
    param().SetField(P::kMode, 2);
    decode(Exchange{}.Add({0, AsciiFrame({0x1F, 3, 0x42}), 1000000000ull}));
    const auto t = tree();
    ASSERT_GE(t.size(), 8u);
    EXPECT_EQ(t[3], ">7|Addr 1f|31|1|0|0,");
    EXPECT_EQ(t[6], ">8|Function 3|3|1|0|0,");
}

// ---- Filter ----------------------------------------------------------------------------------

struct FilterCase
{
    const char *name;
    std::vector<int> address, function;
    std::vector<int> shown;   // record numbers that pass
};

// The filter hides what matches, so the expected lists hold the records left over. The byte 11 hex
// is the address of the first frame and the function of the second, which shows that the two lists
// are matched separately.
TEST_F(ModbusSession, FilterHidesFramesWithTheirDataRows)
{
    const uint64_t ms = 1000000000ull;
    Exchange x;
    std::vector<uint8_t> longFrame{0x11, 0x10};
    // Twenty data bytes after address and function take two rows. The second row carries no
    // address of its own but has to disappear with the first.
    longFrame.resize(22, 0x55);
    x.Add({0, RtuFrame(longFrame), ms});          // records 0, 1
    x.Add({1, RtuFrame({0x22, 0x11}), 10 * ms});  // record 2 (function 11)
    x.Add({0, RtuFrame({0x33, 0x03}), 10 * ms});  // record 3
    decode(x);
    ASSERT_EQ(list.GetCount(), 4u);
    const FilterCase cases[] = {
        {"address 11 with its continuation row", {0x11}, {}, {2, 3}},
        {"function 11 matches as well", {}, {0x11}, {0, 1, 3}},
        {"address 33", {0x33}, {}, {0, 1, 2}},
        {"no bytes: off", {}, {}, {0, 1, 2, 3}},
        {"address 44 matches nothing", {0x44}, {}, {0, 1, 2, 3}},
    };
    for (const FilterCase &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(session.SetFilterBlock(nullptr, 0));
        uint8_t *b = filter().Block();
        // The entries are 32-bit values, four bytes apart, though each holds one byte of a frame.
        for (size_t i = 0; i < c.address.size(); ++i)
            B::Put<int32_t>(b, F::kAddressBytes + 4 * int(i), c.address[i]);
        for (size_t i = 0; i < c.function.size(); ++i)
            B::Put<int32_t>(b, F::kFunctionBytes + 4 * int(i), c.function[i]);
        B::Put<int32_t>(b, F::kAddressCount, int32_t(c.address.size()));
        B::Put<int32_t>(b, F::kFunctionCount, int32_t(c.function.size()));
        b[F::kEnabled] = !c.address.empty() || !c.function.empty();
        // Comes after the block is written and before any record is tested, because RecordPasses
        // works with what this call prepared from the block.
        session.PrepareFilter(0);
        std::vector<int> shown;
        for (uint64_t i = 0; i < list.GetCount(); ++i)
            if (session.RecordPasses(list.GetAt(i), 0))
                shown.push_back(int(i));
        EXPECT_EQ(shown, c.shown);
    }
    // A stored count beyond the block's 128 entries reads as 128, without reading past it.
    B::Put<int32_t>(filter().Block(), F::kAddressCount, 100000);
    filter().Block()[F::kEnabled] = 1;
    session.PrepareFilter(0);
    EXPECT_EQ(filter().AddressCount(), 128);
    EXPECT_EQ(filter().m_addressPattern.size(), 256);
    // A stored block of another size is refused; the right size is taken.
    std::vector<uint8_t> stored(F::kSize, 0);
    // The first field of a block is its size. The buffer itself has the right length here, so only
    // the size it claims can lead to the refusal.
    B::Put<int32_t>(stored.data(), 0, 1000);
    EXPECT_FALSE(session.SetFilterBlock(stored.data(), 0));
    B::Put<int32_t>(stored.data(), 0, F::kSize);
    EXPECT_TRUE(session.SetFilterBlock(stored.data(), 0));
    EXPECT_FALSE(filter().IsEnabled());
}

// ---- Detail text -----------------------------------------------------------------------------

TEST_F(ModbusSession, DetailTextNamesTheFirstRecordOfAFrame)
{
    std::vector<uint8_t> b{1, 0x10};
    // Eighteen data bytes make two records, so there is a first row and a continuation row to ask
    // about.
    b.resize(20, 0x41);
    decode(Exchange{}.Add({0, RtuFrame(b), 1000000000ull}));
    ASSERT_EQ(list.GetCount(), 2u);
    QStandardItemModel model(2, 9);
    // The raw bytes are passed in separately from the record: the text takes address and function
    // from the list and the dump from these three bytes.
    const QByteArray raw("\x01\x10\x41", 3);
    QString out;
    session.GetCellText(&list, 0, raw, model.index(0, 4), out);
    const QString plain = PAHtmlPlainText(out);
    EXPECT_TRUE(plain.contains(QStringLiteral("Tx(RTU)"))) << plain.toStdString();
    EXPECT_TRUE(plain.contains(QStringLiteral("Address= 01"))) << plain.toStdString();
    EXPECT_TRUE(plain.contains(QStringLiteral("Function= 10"))) << plain.toStdString();
    EXPECT_TRUE(plain.contains(QStringLiteral("[Data Block]"))) << plain.toStdString();
    EXPECT_EQ(out, PAWrapCourierHtml(QStringLiteral("Tx(RTU)\nAddress= 01\nFunction= 10\n")
                                     + PAHexDumpText(raw, 8, 0, QStringLiteral("[Data Block]"), true, 0)));
    session.GetCellText(&list, 1, raw, model.index(1, 4), out);
    EXPECT_EQ(out, PAWrapCourierHtml(PAHexDumpText(raw, 8, 0, QStringLiteral("[Data Block]"), true, 0)));
    // A row outside the list gives the hex dump alone.
    session.GetCellText(&list, 9, raw, model.index(1, 4).sibling(5, 0), out);
    EXPECT_FALSE(out.contains(QStringLiteral("Address=")));
}

// ---- Blocks ----------------------------------------------------------------------------------

struct BlockCase
{
    const char *name;
    std::function<void(cMODBUSParam &)> setup;
    // Size of the buffer offered to GetHwConfig, followed by the number of records it is expected
    // to return, one per line. The map holds the values the script should print.
    int size;
    int records;
    std::map<std::string, long long> expected;
};

TEST_F(ModbusSession, FirmwareBlockAndDecodeSetupReadByPython)
{
    // A record is 390 bytes, so two lines fill 780. At the default 5 MHz and 9600 baud a bit has
    // 5000000 / 9600 = 520 samples, rounded down, and half of that is 260.
    const BlockCase cases[] = {
        {"defaults (two lines)", nullptr, 780, 2,
         {{"fw_length", 782}, {"fw_head_sum", 0}, {"tx", 0}, {"rx", 1}, {"polarity", 0}, {"spb", 520}, {"half", 260},
          {"data_bits", 4}, {"parity", 0}, {"stop", 0}, {"shift", 0x20}, {"fw_other_sum", 0}, {"setup_length", 780},
          {"r0_first", 1}, {"r0_baud", 9600}, {"r0_lines", 0x54320010}, {"r0_options", (1 << 18) | (1 << 20) | (4 << 21)},
          {"r0_b129", 1}, {"r0_w130", 1}, {"r0_channel", 0}, {"r0_inputs", 1}, {"r0_other_sum", 0}, {"r1_channel", 1},
          {"r1_lines", 0x54320010}, {"r1_other_sum", 0}}},
        {"one analyser channel (one line)", [](cMODBUSParam &p) { p.SetField(P::kRxChannel, 0); }, 390, 1,
         {{"setup_length", 390}, {"r0_lines", 0x86543210}, {"r0_channel", 0}, {"r0_inputs", 1}}},
        {"external port four-wire",
         [](cMODBUSParam &p) {
             p.Block()[P::kPort] = 1;
             p.SetField(P::kInterface, 1);
             p.SetField(P::kTxChannel, 7);
         },
         780, 2, {{"tx", 14}, {"rx", 15}, {"r0_channel", 4}, {"r1_channel", 5}}},
        {"external port two-wire", [](cMODBUSParam &p) { p.Block()[P::kPort] = 1; }, 390, 1,
         {{"tx", 14}, {"rx", 15}, {"r0_channel", 4}, {"setup_length", 390}}},
        {"size 300 on one line copies half a record",
         [](cMODBUSParam &p) { p.SetField(P::kRxChannel, 0); }, 300, 1, {{"setup_length", 195}, {"r0_baud", 9600}}},
        {"two lines into 390 bytes copy the first", nullptr, 390, 2, {{"setup_length", 390}}},
        {"odd parity, idle low, ASCII, 7 bits",
         [](cMODBUSParam &p) {
             p.SetField(P::kParity, 1);
             p.SetField(P::kPolarity, 1);
             p.SetField(P::kMode, 2);
             p.SetField(P::kDataBits, 3);
         },
         780, 2, {{"r0_options", 0x00704300}, {"polarity", 1}, {"parity", 1}, {"data_bits", 3}}},
        {"even parity, 2 stop bits", [](cMODBUSParam &p) {
             p.SetField(P::kParity, 2);
             p.SetField(P::kStopBits, 2);
         },
         780, 2, {{"r0_options", (1 << 15) | (1 << 18) | (1 << 20) | (4 << 21)}, {"stop", 2}}},
        {"sample rate 0 and bit rate 0", [](cMODBUSParam &p) {
             // A zero rate must give zero samples per bit rather than a division by zero.
             B::Put<uint64_t>(p.Block(), B::kSampleRate, 0);
             p.SetBitRate(0);
         },
         780, 2, {{"spb", 0}, {"half", 0}}},
    };
    for (const BlockCase &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(session.SetParamBlock(nullptr));
        if (c.setup)
            c.setup(param());
        // The pointer is used in both directions: on entry it refers to this word, on return to a
        // new array that the caller must release with delete[]. The check that it changed guards
        // the delete[], which must not run on a local variable.
        uint32_t mode = 0x12349878;
        uint8_t *fw = reinterpret_cast<uint8_t *>(&mode);
        ASSERT_EQ(session.GetFwConfig(&fw), 782);
        ASSERT_NE(fw, reinterpret_cast<uint8_t *>(&mode));
        // Copies the bytes, since the array is released on the next line.
        QByteArray fwBytes(reinterpret_cast<const char *>(fw), 782);
        delete[] fw;
        // The buffer is longer than two records and filled with a marker, so a byte written past
        // the expected end can be noticed.
        std::vector<uint8_t> setup(800, 0xEE);
        char names[64] = {};
        // The names go into slots of 32 characters, one per record; the second stays empty when
        // there is only one line.
        ASSERT_EQ(session.GetHwConfig(setup.data(), c.size, names, 0), c.records);
        EXPECT_STREQ(names, "Modbus");
        EXPECT_STREQ(names + 32, c.records == 2 ? "Modbus" : "");
        // Two lines need 780 bytes for both records; with 390 only the first is copied. A smaller
        // buffer, such as 300 on one line, gets half a record, 195 bytes.
        int copied = c.size >= 780 && c.records == 2 ? 780 : (c.size >= 390 ? 390 : 195);
        EXPECT_EQ(setup[size_t(copied)], 0xEE);
        const QByteArray setupBytes(reinterpret_cast<const char *>(setup.data()), copied);
        const jxtest::PythonRun run = jxtest::RunPythonScriptOnFiles(
            QStringLiteral("apps/mixscope/protocol/modules/modbus/tests/modbus_blocks.py"),
            {{QStringLiteral("fw.bin"), fwBytes}, {QStringLiteral("setup.bin"), setupBytes}});
        ASSERT_TRUE(run.ok()) << run.err.toStdString();
        const auto got = jxtest::NameValueLines<long long>(run.out);
        // Only the listed values are compared. The script may print others, but a listed name it
        // does not print is a failure.
        for (const auto &kv : c.expected) {
            ASSERT_TRUE(got.count(kv.first)) << kv.first;
            EXPECT_EQ(got.at(kv.first), kv.second) << kv.first;
        }
    }
}

TEST_F(ModbusSession, HwConfigRefusesShortBuffersAndStoredBlocksKeepTheirRates)
{
    std::vector<uint8_t> buffer(400, 0xEE);
    char names[64] = {};
    param().SetField(P::kRxChannel, 0);
    // One line accepts 300 bytes in the table above but refuses 100. The buffer is then left
    // untouched, although the name is still filled in.
    EXPECT_EQ(session.GetHwConfig(buffer.data(), 100, names, 0), 0);
    EXPECT_EQ(buffer[0], 0xEE);
    EXPECT_STREQ(names, "Modbus");
    param().SetField(P::kRxChannel, 1);
    // With two lines the lowest accepted size is one whole record, so 389 is one byte short.
    EXPECT_EQ(session.GetHwConfig(buffer.data(), 389, names, 0), 0);

    // A stored block carries its own header rates over the 5 MHz the load starts from.
    ASSERT_TRUE(session.SetParamBlock(nullptr));
    param().SetSampleRate(1000000);
    param().SetField(P::kBaudRate, 19200);
    param().SetBitRate(19200);
    std::vector<uint8_t> stored(P::kSize);
    // The block is copied out before the defaults are loaded, because Block() is the session's
    // live memory. Loading the defaults in between ensures that the values checked below can only
    // come from the stored copy.
    std::memcpy(stored.data(), param().Block(), stored.size());
    ASSERT_TRUE(session.SetParamBlock(nullptr));
    ASSERT_TRUE(session.SetParamBlock(stored.data()));
    EXPECT_EQ(param().SampleRate(), 1000000u);
    EXPECT_EQ(param().Field(P::kBaudRate), 19200);
    // A longer stored block is refused.
    std::vector<uint8_t> longer(P::kSize + 8, 0);
    B::Put<int32_t>(longer.data(), 0, P::kSize + 8);
    EXPECT_FALSE(session.SetParamBlock(longer.data()));
}

// The expected rows rest on the test generator's own checksums, so these are compared with an
// independent CRC implementation and a plain negated byte sum. The module's two check functions
// then have to accept the same frames.
TEST_F(ModbusSession, GeneratorChecksumsAgreeWithCrcmodAndAPythonSum)
{
    const std::vector<std::vector<uint8_t>> frames = {{1, 3, 0, 0, 0, 0x0A}, {0x11, 0x10, 0x55, 0xAA}, {0xF7}};
    QStringList args{"-c", "import sys,crcmod.predefined\nf=crcmod.predefined.mkCrcFun('modbus')\n"
                           "for h in sys.argv[1:]:\n  b=bytes.fromhex(h)\n  print(f(b), (-sum(b)) & 255)"};
    for (const auto &f : frames) {
        QString h;
        for (uint8_t x : f)
            h += QString::asprintf("%02x", x);
        args << h;
    }
    const jxtest::PythonRun run = jxtest::RunPython(args);
    ASSERT_TRUE(run.ok()) << run;
    const QStringList lines = QString::fromLatin1(run.out).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), int(frames.size()));
    for (size_t i = 0; i < frames.size(); ++i) {
        const auto rtu = RtuFrame(frames[i]);
        // RTU sends the low CRC byte first: the pair C5 CD of the first frame is the value 0xCDC5.
        const uint32_t crc = rtu[rtu.size() - 2] | rtu.back() << 8;
        const QStringList parts = lines[int(i)].split(' ');
        EXPECT_EQ(crc, parts[0].toUInt());
        EXPECT_EQ(uint32_t(modbustest::Lrc(frames[i])), parts[1].toUInt());
        // The generator's characters are wider than a byte, to allow for 9 data bits, so they are
        // narrowed for the byte-based check functions.
        std::vector<uint8_t> bytes(rtu.begin(), rtu.end());
        EXPECT_TRUE(cPAMODBUS_FWData::CheckCrc(bytes.data(), int(bytes.size())));
        const auto ascii = AsciiFrame(frames[i]);
        std::vector<uint8_t> chars(ascii.begin(), ascii.end());
        EXPECT_TRUE(cPAMODBUS_FWData::CheckLrc(chars.data(), int(chars.size())));
    }
}

} // namespace modbusmoduletest
