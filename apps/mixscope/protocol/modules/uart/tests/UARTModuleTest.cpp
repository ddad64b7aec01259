// The UART module registered the real way: records decoded from the capture words the serial
// receivers write for two lines (idle and gap events, the patterns, the wrap, the Rx/Tx order),
// the statistics tree, the filter and the parameter, firmware and hardware blocks.
#include "apps/mixscope/protocol/capture/cPAFWData.h"
#include "apps/mixscope/protocol/modules/common/testing/CaptureStreamWriter.h"
#include "apps/mixscope/protocol/modules/uart/UARTModule.h"
#include "apps/mixscope/protocol/modules/uart/cPAUART_FWData.h"
#include "apps/mixscope/protocol/modules/uart/cUARTFilter.h"
#include "apps/mixscope/protocol/modules/uart/cUARTParam.h"
#include "apps/mixscope/protocol/modules/uart/cUARTStat.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/session/PAProtocolTable.h"
#include "core/data/jXListRAM.h"
#include "testing/python/RunPython.h"

#include <QFile>
#include <QMutex>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace B = PAParamBlock;
namespace P = UARTParamBlock;
namespace F = UARTFilterBlock;
using patest::CaptureStreamWriter;

namespace uartmodtest {

struct Row
{
    std::string line, hex, ascii, parity, stop;
    bool operator==(const Row &o) const
    {
        return line == o.line && hex == o.hex && ascii == o.ascii && parity == o.parity && stop == o.stop;
    }
};

std::ostream &operator<<(std::ostream &o, const Row &r)
{
    return o << "{" << r.line << "|" << r.hex << "|" << r.ascii << "|" << r.parity << "|" << r.stop << "}";
}

// A capture word `delta` sample periods after the previous one.
struct W
{
    uint64_t delta;
    uint32_t data;
};

uint32_t Tx(uint32_t v, int error = 0) { return UARTWord::Char(v, 0, error); }
uint32_t Rx(uint32_t v, int error = 0) { return UARTWord::Char(v, 1, error); }

// The defaults mean 8 data bits (index 4 + 4), idle closing on, a wrap after 8 characters and no
// pattern. The cases fill the members by position, so their order must stay.
struct Settings
{
    int index = 4;        // data bits - 4
    bool idle = true;
    int wrap = 8;
    int pattern = 0;      // 0 none, 1 one byte, 2 two bytes
    uint32_t p1 = 0, p2 = 0;
};

// Runs the registered module in a session of its own for each test. Tests set the parameter block
// with apply(), feed words with decode() and read back what the decoder put into the list, the
// tree or the blocks.
struct UARTSession : ::testing::Test
{
    void SetUp() override
    {
        ASSERT_TRUE(RegisterUARTModule());
        ASSERT_EQ(session.Create(P::kProtocolId), 1);
        // Both lock and list arguments get the same objects, so whichever list the decoder writes
        // to is the one rows() reads.
        session.GetFwData()->SetRecordLists(&lock, &lock, &list, &list);
    }
    void TearDown() override { PAUnregisterProtocolModule(P::kProtocolId); }

    cUARTParam &param() { return *static_cast<cUARTParam *>(session.m_pParam.get()); }
    cUARTFilter &filter() { return *static_cast<cUARTFilter *>(session.m_pFilter.get()); }
    cUARTStat &stat() { return *static_cast<cUARTStat *>(session.m_pStat.get()); }
    cPAUART_FWData &reader() { return *static_cast<cPAUART_FWData *>(session.GetFwData()); }
    const PAStatList &tree() { return *session.GetStatData(0); }

    void apply(const Settings &s)
    {
        // The extension comes first: a block without the marker gets default wrap and idle values
        // at capture start, which would overwrite the ones set below.
        param().EnsureExtension();
        uint8_t *b = param().Block();
        param().SetField(P::kDataBits, s.index);
        b[P::kIdleOption] = s.idle ? 1 : 0;
        param().SetField(P::kWrap, s.wrap);
        b[P::kPatternOn] = s.pattern > 0 ? 1 : 0;
        b[P::kPattern2On] = s.pattern > 1 ? 1 : 0;
        param().SetField(P::kPattern1, int32_t(s.p1));
        param().SetField(P::kPattern2, int32_t(s.p2));
    }
    // Packs the words into one buffer and runs it, then calls once more with no data. Cases expect
    // records that no later word closes, so the list is read only after both calls.
    void decode(const std::vector<W> &words)
    {
        CaptureStreamWriter w;
        for (const W &x : words)
            w.AddWide(x.delta, false, x.data);
        session.RunProtocolDecode(w.Data(), w.Length(), 3);
        session.RunProtocolDecode(nullptr, 0, 0);
    }
    std::vector<Row> rows()
    {
        std::vector<Row> out;
        for (uint64_t i = 0; i < list.GetCount(); ++i) {
            const PAReportRecord &r = *list.GetAt(i);
            out.push_back({session.GetRecordTypeName(r.m_cells[0].toInt()).toStdString(),
                           r.m_cells[1].toString().toStdString(), r.m_cells[2].toString().toStdString(),
                           r.m_cells[3].toString().toStdString(), r.m_cells[4].toString().toStdString()});
        }
        return out;
    }

    PAProtocolSession session;
    QMutex lock;
    jXListRAM<PAReportRecord> list;
};

// ---- Records --------------------------------------------------------------------------------

struct RecordCase
{
    const char *name;
    Settings settings;
    std::vector<W> words;
    std::vector<Row> expected;
};

// At the default 9600 baud and 96 kHz a gap of more than 120 periods closes a record (8 bits).
const uint64_t kGap = 200;

// Settings read as index, idle, wrap, pattern, p1, p2. A wrap closes its line's record once it is
// full: with wrap 3, 41 42 43 is written and 44 starts a new one, the idle word being ignored
// while idle is off. When a wrap closes one line, an older open record of the other line is
// written before it, even if short, while a younger one stays open: with wrap 2, Rx 51 then Tx 41
// 42 gives Rx 51 first. A completed pattern starts a record with its own bytes, so 0D moves along
// with 0A.
const RecordCase kRecordCases[] = {
    {"IdleOffClosesOnlyAtTheWrap", {4, false, 3, 0, 0, 0},
     {{1, Tx(0x41)}, {1, Tx(0x42)}, {1, UARTWord::Idle()}, {kGap, Tx(0x43)}, {kGap, Tx(0x44)}},
     {{"Tx", "41 42 43 ", "ABC", "", ""}, {"Tx", "44 ", "D", "", ""}}},
    {"IdleWordClosesBothLines", {},
     {{1, Tx(0x41)}, {1, Rx(0x42)}, {1, UARTWord::Idle(1)}, {1, Tx(0x43)}},
     {{"Tx", "41 ", "A", "", ""}, {"Rx", "42 ", "B", "", ""}, {"Tx", "43 ", "C", "", ""}}},
    {"GapClosesTheLine", {}, {{1, Tx(0x41)}, {kGap, Tx(0x42)}},
     {{"Tx", "41 ", "A", "", ""}, {"Tx", "42 ", "B", "", ""}}},
    {"GapOnRxWritesTheOlderRxThenTx", {},
     {{1, Rx(0x31)}, {1, Tx(0x32)}, {kGap, Rx(0x33)}},
     {{"Rx", "31 ", "1", "", ""}, {"Tx", "32 ", "2", "", ""}, {"Rx", "33 ", "3", "", ""}}},
    {"TxClosingLeavesAYoungerRx", {4, false, 2, 0, 0, 0},
     {{1, Tx(0x41)}, {1, Rx(0x51)}, {1, Tx(0x42)}, {1, Rx(0x52)}},
     {{"Tx", "41 42 ", "AB", "", ""}, {"Rx", "51 52 ", "QR", "", ""}}},
    {"TxClosingWritesAnOlderRxFirst", {4, false, 2, 0, 0, 0},
     {{1, Rx(0x51)}, {1, Tx(0x41)}, {1, Tx(0x42)}},
     {{"Rx", "51 ", "Q", "", ""}, {"Tx", "41 42 ", "AB", "", ""}}},
    {"NineBits", {5, true, 8, 0, 0, 0}, {{1, Tx(0x141)}}, {{"Tx", "141 ", "A", "", ""}}},
    {"TenBitsShowDots", {6, true, 8, 0, 0, 0}, {{1, Tx(0x241)}, {1, Tx(0x441)}}, {{"Tx", "241 041 ", ".A", "", ""}}},
    {"OneBytePattern", {4, true, 8, 1, 0x0D, 0}, {{1, Tx(0x41)}, {1, Tx(0x0D)}, {1, Tx(0x42)}},
     {{"Tx", "41 ", "A", "", ""}, {"Tx", "0D 42 ", ".B", "", ""}}},
    {"TwoBytePatternNotCompleted", {4, true, 8, 2, 0x0D, 0x0A}, {{1, Tx(0x41)}, {1, Tx(0x0D)}, {1, Tx(0x42)}},
     {{"Tx", "41 0D 42 ", "A.B", "", ""}}},
    {"TwoBytePatternStartsARecord", {4, true, 8, 2, 0x0D, 0x0A},
     {{1, Tx(0x41)}, {1, Tx(0x0D)}, {1, Tx(0x0A)}, {1, Tx(0x43)}},
     {{"Tx", "41 ", "A", "", ""}, {"Tx", "0D 0A 43 ", "..C", "", ""}}},
    {"WrapOne", {4, true, 1, 0, 0, 0}, {{1, Tx(0x41)}, {1, Tx(0x42)}},
     {{"Tx", "41 ", "A", "", ""}, {"Tx", "42 ", "B", "", ""}}},
    {"ErrorColumns", {}, {{1, Tx(0x41, 1)}, {1, Tx(0x42, 2)}, {1, Tx(0x43, 3)}, {1, Tx(0x44, 1)}},
     {{"Tx", "41 42 43 44 ", "ABCD", "D0 D3 ", "D1 "}}},
    {"AsciiTexts", {}, {{1, Tx(0x27)}, {1, Tx(0x2A)}, {1, Tx(0x20)}, {1, Tx(0x7F)}, {1, Tx(0xE9)}},
     {{"Tx", "27 2A 20 7F E9 ", "''*  ..", "", ""}}},
    {"FourBitsOneDigit", {0, true, 8, 0, 0, 0}, {{1, Tx(0x3A)}}, {{"Tx", "A ", ".", "", ""}}},
    {"SixteenBitsFourDigits", {12, true, 8, 0, 0, 0}, {{1, Tx(0x1234)}}, {{"Tx", "1234 ", ".", "", ""}}},
};

class UARTRecords : public UARTSession, public ::testing::WithParamInterface<RecordCase>
{
};

// The error columns name characters by position in the record: parity errors on the first and
// fourth give D0 D3, and error 3 appears in neither column. Values are cut to the data bits before
// they are shown, so 0x441 at ten bits becomes 041. In the ASCII column an apostrophe and a space
// each take two places.
TEST_P(UARTRecords, AsTheWindowShowsThem)
{
    apply(GetParam().settings);
    decode(GetParam().words);
    EXPECT_EQ(rows(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, UARTRecords, ::testing::ValuesIn(kRecordCases),
                         [](const ::testing::TestParamInfo<RecordCase> &i) { return std::string(i.param.name); });

TEST_F(UARTSession, RecordTimesFlagsAndColumns)
{
    apply({});
    // The words lie at 10, 10 + 5 = 15 and 15 + 3 = 18 periods; the Tx record takes the time of
    // its first character, hence 10 and 18 below.
    decode({{10, Tx(0x41)}, {5, Tx(0x42)}, {3, Rx(0x43)}});
    ASSERT_EQ(list.GetCount(), 2u);
    const uint64_t period = 1000000000000ull / B::Get<uint64_t>(session.GetParamData(), B::kSampleRate);
    EXPECT_EQ(list.GetAt(0)->m_u64Time, 10 * period);
    EXPECT_EQ(list.GetAt(0)->m_u8Flags, 2);
    EXPECT_EQ(list.GetAt(1)->m_u64Time, 18 * period);
    EXPECT_EQ(list.GetAt(1)->m_u8Flags, 3);
    EXPECT_EQ(session.m_columnOrder, (std::vector<int32_t>{7, 0, 1, 2, 3, 4, 5, 6}));
    const char *titles[7] = {"Timestamp (h:m:s.ms.us.ns dur)", "Status", "Data(h)", "ASCII", "Parity Error",
                             "Stop Bit Error", "Information"};
    const int widths[7] = {280, 65, 250, 200, 200, 200, 200};
    for (int i = 0; i < 7; ++i) {
        EXPECT_STREQ(kUARTColumns[i].szTitle, titles[i]);
        EXPECT_EQ(kUARTColumns[i].iWidth, widths[i]);
    }
    EXPECT_EQ(kUARTColumns[1].iValueType, 10);
    EXPECT_EQ(kUARTColumns[2].u8Data, 1);
    EXPECT_EQ(session.GetRecordTypeName(2), "Break");
    EXPECT_TRUE(session.GetRecordTypeName(3).isEmpty());
}

TEST_F(UARTSession, ABlockWithoutTheMarkerGetsTheExtensionDefaultsAtCaptureStart)
{
    uint8_t *b = param().Block();
    // With the marker wiped, the wrap of 3 and the idle option of 1 count as leftovers: the start
    // of the capture replaces them with 8 and 0 and writes the marker.
    B::Put<uint32_t>(b, P::kMarker, 0);
    param().SetField(P::kWrap, 3);
    b[P::kIdleOption] = 1;
    decode({{1, Tx(0x41)}});
    EXPECT_EQ(B::Get<uint32_t>(b, P::kMarker), P::kMarkerValue);
    EXPECT_EQ(param().Field(P::kWrap), 8);
    EXPECT_EQ(b[P::kIdleOption], 0);
    EXPECT_EQ(reader().Wrap(), 8);
    // Dividing first matters: 1000000000000 / 9600 truncates to 104166666 and six of these are
    // 624999996, whereas multiplying first would give 625000000.
    EXPECT_EQ(reader().GapUnit(), 1000000000000ull / 9600 * 6);
    EXPECT_EQ(reader().DataMask(), 0xFFu);
}

// ---- Statistics -----------------------------------------------------------------------------

TEST_F(UARTSession, StatisticsCountCharactersPerLineAndValue)
{
    apply({4, false, 3, 0, 0, 0});
    // Wrap 3 closes the first Tx record at 42. The Rx character arrives before that but is
    // expected under record 1, so the counts follow the order in which records are written, not
    // that in which characters arrive.
    decode({{1, Tx(0x41)}, {1, Tx(0x41)}, {1, Rx(0x0D)}, {1, Tx(0x42)}, {1, Tx(0x41)}});
    const PAStatList &t = tree();
    ASSERT_EQ(t.size(), 2);
    EXPECT_STREQ(t[0].szName, "UART Tx");
    EXPECT_EQ(t[0].id, 1);
    EXPECT_STREQ(t[1].szName, "UART Rx");
    EXPECT_EQ(t[1].id, 2);
    const PAStatList &tx = *t[0].children;
    ASSERT_EQ(tx.size(), 3);
    EXPECT_STREQ(tx[0].szName, "Data");
    EXPECT_EQ(tx[0].id, 3);
    // The Data node stays at 0, since counting raises just the top node and the value's own child.
    EXPECT_EQ(tx[0].value1, 0);
    EXPECT_STREQ(tx[1].szName, " Data: 41");
    // A value child copies the id of its top node, so siblings are told apart by key.
    EXPECT_EQ(tx[1].id, 1);
    EXPECT_EQ(tx[1].key, 0x41u);
    EXPECT_EQ(tx[1].value1, 3);
    // Record 0 holds 41 41 42 (the first wrap), record 2 the last 41 (the Rx record is 1).
    EXPECT_EQ(tx[1].records, (QList<int32_t>{0, 2}));
    EXPECT_STREQ(tx[2].szName, " Data: 42");
    EXPECT_EQ(t[0].value1, 4);
    EXPECT_EQ(t[0].records, (QList<int32_t>{0, 2}));
    // Data is included in the child count: Data, 41 and 42 make 3, and the missing 43 returns that
    // same 3, one past the last position.
    EXPECT_EQ(stat().ChildCount(0), 3);
    EXPECT_EQ(stat().FindValueNode(0x42, 0), 2);
    EXPECT_EQ(stat().FindValueNode(0x43, 0), 3);
    EXPECT_STREQ(t[1].children->at(1).szName, " Data: 0D");
    EXPECT_EQ(t[1].records, (QList<int32_t>{1}));
}

TEST_F(UARTSession, WideCharactersAreNamedWithMoreDigits)
{
    // Index 5 means 9 bits and the mask 0x1FF, hence three digits; index 12 below means 16 bits
    // and four.
    apply({5, true, 8, 0, 0, 0});
    decode({{1, Tx(0x141)}});
    EXPECT_STREQ(tree()[0].children->at(1).szName, " Data: 141");
    // Without this reset the 141 child would remain and the line would hold three children instead
    // of two.
    session.ResetDecode();
    apply({12, true, 8, 0, 0, 0});
    decode({{1, Tx(0xBEEF)}});
    ASSERT_EQ(tree()[0].children->size(), 2);
    EXPECT_STREQ(tree()[0].children->at(1).szName, " Data: BEEF");
}

// ---- Filter ---------------------------------------------------------------------------------

TEST_F(UARTSession, FilterHidesOneLine)
{
    PAReportRecord tx, rx;
    tx.m_cells[0] = 0u;
    rx.m_cells[0] = 1u;
    struct Case
    {
        uint8_t on;
        int32_t hidden;
        bool tx, rx;
    };
    // The hidden value is the line plus one, with 0 for none. The first case has a line chosen but
    // the switch off, so both records must pass.
    const Case cases[] = {{0, 1, true, true}, {1, 0, true, true}, {1, 1, false, true}, {1, 2, true, false}};
    for (const Case &c : cases) {
        filter().Block()[4] = c.on;
        B::Put<int32_t>(filter().Block(), F::kHidden, c.hidden);
        EXPECT_EQ(session.RecordPasses(&tx, 0), c.tx) << int(c.on) << c.hidden;
        EXPECT_EQ(session.RecordPasses(&rx, 0), c.rx) << int(c.on) << c.hidden;
    }
    EXPECT_EQ(filter().BlockSize(), 44);
    // The last case left the filter on, so this also shows that loading null puts it back to off
    // and counts as success.
    EXPECT_TRUE(filter().LoadFilter(nullptr));
    EXPECT_FALSE(filter().IsEnabled());
}

// ---- Blocks ---------------------------------------------------------------------------------

TEST_F(UARTSession, BlocksReadByPython)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // An ASSERT inside a lambda returns from the lambda alone, so a failed write marks the test
    // failed while the code after the call still runs.
    const auto save = [&](const char *name, const uint8_t *data, int n) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(reinterpret_cast<const char *>(data), n), n);
    };
    const auto saveConfig = [&](const char *fw, const char *hw) {
        uint8_t *block = nullptr;
        ASSERT_EQ(session.GetFwConfig(&block), 782);
        save(fw, block, 782);
        delete[] block;
        // 780 bytes hold two blocks of 390, and the name area holds two names 32 bytes apart.
        uint8_t h[780];
        char names[64] = {};
        ASSERT_EQ(session.GetHwConfig(h, sizeof h, names, 0), 2);
        EXPECT_STREQ(names, "UART(RS232)");
        EXPECT_STREQ(names + 32, "UART(RS232)");
        save(hw, h, sizeof h);
    };
    save("uart_param.bin", session.GetParamData(), P::kSize);
    saveConfig("uart_fw.bin", "uart_hw.bin");
    uint8_t *b = session.GetParamData();
    const uint64_t mask = B::Get<uint64_t>(b, B::kChannelMask);
    b[P::kPort] = 1;
    // These are list positions, not amounts: 9 data bits, even parity, 2 stop bits and idle low.
    param().SetField(P::kDataBits, 5);
    param().SetField(P::kParity, 2);
    param().SetField(P::kStopBits, 2);
    param().SetField(P::kPolarity, 1);
    saveConfig("uart_fw_485.bin", "uart_hw_485.bin");
    EXPECT_EQ(B::Get<uint64_t>(b, B::kChannelMask), mask);
    // A 500-byte buffer takes the Tx block alone.
    uint8_t part[500];
    std::memset(part, 0xEE, sizeof part);
    EXPECT_EQ(session.GetHwConfig(part, sizeof part, nullptr, 0), 0) << "the session asks for a name area";
    EXPECT_EQ(param().GetHwConfig(part, 500, static_cast<char *>(nullptr), 0), 2);
    save("uart_hw_500.bin", part, 500);
    const jxtest::PythonRun run = jxtest::RunPythonScript(
        QStringLiteral("apps/mixscope/protocol/modules/uart/tests/uart_blocks.py"), {dir.path()});
    EXPECT_TRUE(run.ok()) << run << run.out.toStdString();
}

TEST_F(UARTSession, DecoderNamesAndShortBuffers)
{
    char p0[32] = {}, p1[32] = {}, d0[32] = {}, d1[32] = {};
    char *const protocols[2] = {p0, p1};
    char *const decoders[2] = {d0, d1};
    uint8_t h[390];
    // One 390-byte block is enough for a result of 2 and for the names of both lines; one byte
    // less or a null buffer gives 0.
    EXPECT_EQ(param().GetHwConfig(h, 390, protocols, decoders), 2);
    EXPECT_STREQ(p1, "UART(RS232)");
    EXPECT_STREQ(d0, "Decode-Tx");
    EXPECT_STREQ(d1, "Decode-Rx");
    EXPECT_EQ(param().GetHwConfig(h, 389, protocols, decoders), 0);
    EXPECT_EQ(param().GetHwConfig(nullptr, 780, protocols, decoders), 0);
}

TEST_F(UARTSession, StoredBlockTakesTheBaudRateFirst)
{
    uint8_t stored[P::kSize];
    std::memcpy(stored, param().Block(), P::kSize);
    EXPECT_TRUE(param().LoadParam(stored));
    // The leading size field differs from the expected size, so the load is refused. The array
    // really has the announced length, and its baud rate is zero, so the 115200 below cannot come
    // from it.
    uint8_t bigger[P::kSize + 8] = {};
    B::Put<int32_t>(bigger, 0, P::kSize + 8);
    param().SetField(P::kBaudRate, 115200);
    EXPECT_FALSE(param().LoadParam(bigger));
    EXPECT_EQ(param().BitRate(), 115200u);
    EXPECT_TRUE(param().LoadParam(nullptr));
    // Null restores the defaults, with the idle option at 1, unlike the 0 that the extension
    // defaults write when the marker is absent.
    EXPECT_EQ(param().Field(P::kBaudRate), 9600);
    EXPECT_EQ(param().Block()[P::kIdleOption], 1);
}

} // namespace uartmodtest
