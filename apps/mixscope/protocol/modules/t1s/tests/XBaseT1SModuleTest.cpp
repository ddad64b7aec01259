// The 10BASE-T1S module over a real session: its blocks (read back by a Python reader), the
// frame reader on capture words written by the test generator, the statistics tree, the detail
// text and the record filter.
#include "apps/mixscope/protocol/modules/t1s/XBaseT1SModule.h"
#include "apps/mixscope/protocol/modules/t1s/XBaseT1SFilterWidget.h"
#include "apps/mixscope/protocol/modules/t1s/cPAXBaseT1S_FWData.h"
#include "apps/mixscope/protocol/modules/t1s/cXBaseT1SFilter.h"
#include "apps/mixscope/protocol/modules/t1s/cXBaseT1SParam.h"
#include "apps/mixscope/protocol/modules/t1s/cXBaseT1SStat.h"
#include "apps/mixscope/protocol/modules/t1s/tests/XBaseT1SBusWords.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/session/PAProtocolTable.h"
#include "core/data/jXListRAM.h"
#include "testing/python/RunPython.h"

#include <QMutex>
#include <QStandardItemModel>

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace t1smoduletest {

namespace B = PAParamBlock;
namespace P = XBaseT1SParamBlock;
namespace F = XBaseT1SFilterBlock;
using t1stest::BusWords;
using t1stest::Frame;

// An invalid cell prints as "-", which keeps it apart from a valid but empty one.
std::string textOf(const QVariant &v) { return v.isValid() ? v.toString().toStdString() : "-"; }

// Prints the first five bytes, a colon, then the bytes from index 6 on. Byte 5 is left out, so the
// row comparisons do not see its value.
std::string dataOf(const QVariant &v)
{
    if (!v.isValid())
        return "-";
    const QByteArray b = v.toByteArray();
    return b.left(5).toHex().toUpper().toStdString() + ":" + b.mid(6).toHex().toUpper().toStdString();
}

// cells 0-6 | data | 8 | 9 | 10 | flags
std::string rowOf(const PAReportRecord &r)
{
    std::string s;
    for (int c = 0; c <= 6; ++c)
        s += textOf(r.m_cells[c]) + "|";
    return s + dataOf(r.m_cells[7]) + "|" + textOf(r.m_cells[8]) + "|" + textOf(r.m_cells[9]) + "|"
           + textOf(r.m_cells[10]) + "|" + std::to_string(int(r.m_u8Flags));
}

// Walks depth first: a node's line is followed at once by its children, each level adding one '>'.
// The fields are id, parentId, name, value1, value2 and the record numbers, each number ending in
// a comma.
void dumpTree(const PAStatList &list, int depth, std::vector<std::string> &out)
{
    for (const PAStatItem &n : list) {
        std::string line = std::string(size_t(depth), '>') + std::to_string(n.id) + "|" + std::to_string(n.parentId)
                           + "|" + n.szName + "|" + std::to_string(n.value1) + "|" + std::to_string(n.value2) + "|";
        for (int32_t r : n.records)
            line += std::to_string(r) + ",";
        out.push_back(line);
        if (n.children)
            dumpTree(*n.children, depth + 1, out);
    }
}

// FrameBytes appends the FCS low byte first, so reading the last four bytes backwards prints the
// CRC value high digit first. The frame must have been built with its FCS, or these are simply its
// last four bytes.
std::string fcsOf(const Frame &f)
{
    std::vector<uint8_t> b = t1stest::FrameBytes(f);
    char t[16];
    const size_t n = b.size();
    std::snprintf(t, sizeof t, "%02X%02X%02X%02X", b[n - 1], b[n - 2], b[n - 3], b[n - 4]);
    return t;
}

// Registers the module and creates a real session for each test. Both record list slots point at
// the same list under the same lock, so the tests read their records from one place.
struct T1SSession : ::testing::Test
{
    void SetUp() override
    {
        ASSERT_TRUE(PARegisterProtocolModule(P::kProtocolId, XBaseT1SModuleOps()));
        ASSERT_EQ(session.Create(P::kProtocolId), 1);
        session.GetFwData()->SetRecordLists(&lock, &lock, &list, &list);
    }
    // Registration is undone after each test because SetUp expects to register the protocol anew.
    void TearDown() override { PAUnregisterProtocolModule(P::kProtocolId); }

    // Starts from an empty list and a reset decoder, so one test can decode several captures in
    // turn. The tree is dumped between the two decode calls, so treeAfterPass holds the statistics
    // from before the closing call without data.
    void decode(const BusWords &w)
    {
        list.Clear();
        session.ResetDecode();
        session.RunProtocolDecode(w.Data(), w.Length(), 3);
        treeAfterPass.clear();
        dumpTree(*session.GetStatData(0), 0, treeAfterPass);
        session.RunProtocolDecode(nullptr, 0, 0);
    }
    std::vector<std::string> rows()
    {
        std::vector<std::string> out;
        for (uint64_t i = 0; i < list.GetCount(); ++i)
            out.push_back(rowOf(*list.GetAt(i)));
        return out;
    }
    // The cast holds because SetUp created the session with this module's protocol id; the same
    // goes for filter().
    cXBaseT1SParam &param() { return *static_cast<cXBaseT1SParam *>(session.m_pParam.get()); }
    cXBaseT1SFilter &filter() { return *static_cast<cXBaseT1SFilter *>(session.m_pFilter.get()); }

    PAProtocolSession session;
    QMutex lock;
    jXListRAM<PAReportRecord> list;
    std::vector<std::string> treeAfterPass;
};

TEST_F(T1SSession, EntryColumnsTypeNamesAndCapabilities)
{
    ASSERT_NE(session.m_pColumns, nullptr);
    EXPECT_EQ(session.m_pColumns->Count(), 12);
    // The display order puts column 11 first, followed by 0 to 10. Type 99 below checks that an
    // unlisted record type gets the same name as type 0.
    EXPECT_EQ(session.m_columnOrder, (std::vector<int32_t>{11, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(session.GetRecordTypeName(0), QStringLiteral("n"));
    EXPECT_EQ(session.GetRecordTypeName(99), QStringLiteral("n"));
    const PAProtocolOps &ops = PAProtocolTableEntry(PAFindProtocolEntry(P::kProtocolId)).ops;
    ASSERT_NE(ops.GetCapabilities, nullptr);
    EXPECT_EQ(ops.GetCapabilities(&session), 2u);
    EXPECT_TRUE(PAProtocolSession::HasPcapSupport(&session));
}

// ---- Blocks ----------------------------------------------------------------------------------

struct BlockCase
{
    const char *name;
    // Edits the default block in place before the firmware block and the hardware record are built
    // from it.
    void (*setup)(uint8_t *);
    uint32_t mode;
    // The sign carries meaning: -564 when no trigger event is set, 564 when one is.
    int length;
    int count;
    // Names printed by the Python script with their expected values. Only the names listed here
    // are compared, so a case can stay with the fields it is about.
    std::map<std::string, long long> expected;
};

// Each case changes the default block, builds both binary records and lets a separate Python
// script take them apart, so the offsets are not checked with the same code that wrote them. The
// expected values also show the scaling: p4 is 4 at 200 MHz, 2 at 100 MHz and 0 for rate 0.
TEST_F(T1SSession, FirmwareBlockAndHardwareRecordReadByPython)
{
    const BlockCase cases[] = {
        // Without a condition count the block carries no entry.
        {"no event bits", [](uint8_t *) {}, 0x12349878, -564, 0,
         {{"fw_length", 566}, {"p3", 0}, {"p4", 4}, {"p5", 12}, {"p6", 20}, {"p7", 13}, {"entry17", 0},
          {"entry_sum", 0}, {"program_sum", 0}, {"hw0", 1}, {"hw1", 0x40000}, {"hw5", 0x09651CDA}, {"hw9", 0},
          {"hw129", 1}, {"hw130", 1}, {"hw132", 0}, {"hw388", 1}, {"hw_other_sum", 0}, {"tail_sum", 0}}},
        {"bit 13 alone", [](uint8_t *b) { B::Put<uint32_t>(b, P::kEvents, P::kEventPacket); }, 0x12349878, -564, 0,
         {{"p0", 0}, {"p1", 0}, {"p2", 0}}},
        {"bit 0 in monitor mode without trigger",
         [](uint8_t *b) { B::Put<uint32_t>(b, P::kEvents, 1); }, 0x12349876, 564, 0, {{"p0", 0x10}}},
        {"bit 0 in analyser mode", [](uint8_t *b) { B::Put<uint32_t>(b, P::kEvents, 1); }, 0x12349878, 564, 1,
         {{"p0", 0x10}, {"entry17", 1}}},
        {"every event bit",
         [](uint8_t *b) { B::Put<uint32_t>(b, P::kEvents, 0x3FFF); }, 0x12349878, 564, 1,
         {{"p0", 0x1F}, {"p1", 0x1E}, {"p2", 0x0F}}},
        {"the packet condition with bit 13",
         [](uint8_t *b) {
             // Bit 2 is expected as p0 = 1. The condition bytes are 0 to 51, so their sum of 1326
             // and the value 17 at byte 17 show that the 52 bytes arrive complete and in place.
             // The condition count is 1 even in the mode that gives bit 0 alone a count of 0.
             B::Put<uint32_t>(b, P::kEvents, P::kEventPacket | 4);
             for (int i = 0; i < P::kConditionSize; ++i)
                 b[P::kCondition + i] = uint8_t(i);
         },
         0x12349876, 564, 1, {{"entry_sum", 51 * 52 / 2}, {"entry17", 17}, {"p0", 1}}},
        {"preamble 16 and 3",
         [](uint8_t *b) {
             // The maximum goes into the high nibble of p3 and the minimum into the low one. 16
             // does not fit a nibble and leaves 0 there, so 16 and 3 give 3, while 6 and 1 in the
             // next case give 0x61.
             B::Put<int32_t>(b, P::kPreambleMax, 16);
             B::Put<int32_t>(b, P::kPreambleMin, 3);
         },
         0, -564, 0, {{"p3", 3}}},
        {"preamble 6 and 1",
         [](uint8_t *b) {
             B::Put<int32_t>(b, P::kPreambleMax, 6);
             B::Put<int32_t>(b, P::kPreambleMin, 1);
         },
         0, -564, 0, {{"p3", 0x61}}},
        {"100 MHz", [](uint8_t *b) { B::Put<uint64_t>(b, B::kSampleRate, 100000000); }, 0, -564, 0,
         {{"p4", 2}, {"p5", 6}, {"p6", 10}, {"p7", 7}}},
        {"rate 0 divides nothing", [](uint8_t *b) { B::Put<uint64_t>(b, B::kSampleRate, 0); }, 0, -564, 0,
         {{"p4", 0}, {"p6", 0}, {"p7", 0}}},
        {"port flag", [](uint8_t *b) {
             // With the port flag set the hardware record is expected to carry 15, whatever
             // channel is stored; the script's channel value still reads 3.
             b[P::kPort] = 1;
             B::Put<int32_t>(b, P::kChannel, 3);
         }, 0, -564, 0, {{"hw132", 15}, {"channel", 3}}},
        {"channel 9", [](uint8_t *b) { B::Put<int32_t>(b, P::kChannel, 9); }, 0, -564, 0, {{"hw132", 9}, {"channel", 9}}},
    };
    for (const BlockCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Back to the defaults before each case. The expectations need this: the preamble cases
        // expect -564, which would fail if the event bits of an earlier case were still set.
        ASSERT_TRUE(session.SetParamBlock(nullptr));
        c.setup(param().Block());
        int count = -1;
        // Called directly because the session call below returns only the length, not the
        // condition count.
        param().BuildFwConfig(c.mode, &count);
        EXPECT_EQ(count, c.count);
        uint32_t mode = c.mode;
        // The pointer is used in both directions: it goes in pointing at the mode word and comes
        // back pointing at a new array, which is copied and then freed here with delete[].
        uint8_t *fw = reinterpret_cast<uint8_t *>(&mode);
        ASSERT_EQ(session.GetFwConfig(&fw), c.length);
        QByteArray fwBytes(reinterpret_cast<const char *>(fw), P::kFwBuffer);
        delete[] fw;
        // Filled with 0xEE so that a byte the module fails to write shows up; the first case
        // expects the sum of the remaining bytes to be 0.
        QByteArray hw(390, '\xEE');
        // Room for the ten characters of "10Base_T1S" and the terminator.
        char tag[12] = {};
        ASSERT_EQ(session.GetHwConfig(reinterpret_cast<uint8_t *>(hw.data()), 390, tag, 0), 1);
        EXPECT_STREQ(tag, "10Base_T1S");
        const jxtest::PythonRun run = jxtest::RunPythonScriptOnFiles(
            QStringLiteral("apps/mixscope/protocol/modules/t1s/tests/t1s_blocks.py"),
            {{QStringLiteral("fw.bin"), fwBytes}, {QStringLiteral("hw.bin"), hw}});
        ASSERT_TRUE(run.ok()) << run.err.toStdString();
        const auto got = jxtest::NameValueLines<long long>(run.out);
        for (const auto &kv : c.expected) {
            // Stops here with the missing name in the message, since at() below would throw
            // instead.
            ASSERT_TRUE(got.count(kv.first)) << kv.first;
            EXPECT_EQ(got.at(kv.first), kv.second) << kv.first;
        }
    }
}

TEST_F(T1SSession, DefaultsShortBufferAndLongerStoredBlock)
{
    const uint8_t *b = param().Block();
    EXPECT_EQ(B::Get<uint16_t>(b, P::kThreshold), 1600);
    EXPECT_EQ(param().SampleRate(), 200000000u);
    EXPECT_EQ(b[B::kLaSideCapture], 1);
    EXPECT_EQ(B::Get<int32_t>(b, P::kRef1), 20000);
    EXPECT_EQ(B::Get<int32_t>(b, P::kRef2), 60000);
    EXPECT_EQ(B::Get<uint32_t>(b, P::kEvents), 0u);
    EXPECT_EQ(B::Get<uint32_t>(b, B::kProtocolId), P::kProtocolId);

    // One byte short of the 390-byte record: the call must return 0 and leave the 0xEE filling
    // alone, yet still write the tag.
    std::vector<uint8_t> buffer(389, 0xEE);
    char tag[12] = {};
    EXPECT_EQ(session.GetHwConfig(buffer.data(), 389, tag, 0), 0);
    EXPECT_EQ(buffer, std::vector<uint8_t>(389, 0xEE));
    EXPECT_STREQ(tag, "10Base_T1S");

    // The current block gets channel 5 and the longer copy channel 2, so the last check can tell
    // whether the refused block was partly taken over.
    B::Put<int32_t>(param().Block(), P::kChannel, 5);
    std::vector<uint8_t> longer(P::kSize + 8, 0);
    std::memcpy(longer.data(), param().Block(), P::kSize);
    // The block states its own size in its header. It is set to 504 to match the longer buffer, so
    // the refusal is about a size the module does not take and not about a mismatch between field
    // and buffer.
    B::Put<int32_t>(longer.data(), B::kSize, P::kSize + 8);
    B::Put<int32_t>(longer.data(), P::kChannel, 2);
    EXPECT_FALSE(session.SetParamBlock(longer.data()));
    EXPECT_EQ(param().Field(P::kChannel), 5) << "the current block is kept";
}

// ---- Reader --------------------------------------------------------------------------------

const uint8_t kIpA[4] = {192, 168, 1, 10}, kIpB[4] = {10, 0, 0, 254};

struct DecodeCase
{
    const char *name;
    std::vector<Frame> frames;
    // One string per expected record, in the format of rowOf.
    std::vector<std::string> rows;
};

// Each case writes its frames as capture words, decodes them and compares the complete rows. In
// the Data column the text before the colon is 03 followed by the type twice, such as 0388B588B5;
// the body without its FCS follows the colon.
TEST_F(T1SSession, DecodeTable)
{
    std::vector<DecodeCase> cases;
    const std::string ipv4 = cPAXBaseT1S_FWData::EtherTypeName(0x0800).toStdString();
    {
        Frame f;
        f.type = 0x0800;
        // 20 header bytes, 8 option bytes and 4 payload bytes give the total length 32 expected in
        // the row. Destination comes before source there, and protocol 6 shows as TCP.
        f.body = t1stest::Ipv4(6, kIpA, kIpB, 8, 4);
        cases.push_back({"IPv4 with options", {f},
                         {"01-23-45-67-89-AB|02-00-00-00-00-01|0800|10.0.0.254|192.168.1.10|TCP|32|0308000800:"
                          + QByteArray(reinterpret_cast<const char *>(f.body.data()), int(f.body.size())).toHex().toUpper().toStdString()
                          + "|" + fcsOf(f) + "|HB OK|" + ipv4 + "|3"}});
    }
    {
        Frame f;
        f.withType = true;
        f.type = 0x0800;
        // The type says IPv4 but only four header bytes follow, so the address, protocol and
        // length cells show dashes, while the bytes still appear as data.
        f.body = {0x45, 0, 0, 20};
        cases.push_back({"IPv4 shorter than its header", {f},
                         {"01-23-45-67-89-AB|02-00-00-00-00-01|0800|---|---|---|---|0308000800:45000014|" + fcsOf(f)
                          + "|HB OK|" + ipv4 + "|3"}});
    }
    {
        Frame f;
        f.withType = false;
        f.withFcs = false;
        f.esd = {};
        // 12 address bytes, then 2 type bytes without a body.
        Frame g = f;
        // Only this copy is decoded: 6 + 6 + 2 bytes with no body, FCS or ESD event. The FCS cell
        // then reads as zeros and the ESD cell stays empty.
        g.withType = true;
        g.type = 0x1234;
        cases.push_back({"14 bytes only", {g}, {"01-23-45-67-89-AB|02-00-00-00-00-01|1234|---|---|---|---|0312341234:|00000000|||3"}});
    }
    {
        Frame f;
        f.body = {9, 8, 7};
        // Pairs of byte index and error code. Code 3 sits on a later byte than code 2 but adds no
        // text of its own.
        f.errors = {{3, 2}, {5, 3}};
        cases.push_back({"errors 2 and 3 show Not In Table only", {f},
                         {"01-23-45-67-89-AB|02-00-00-00-00-01|88B5|---|---|---|---|0388B588B5:090807|" + fcsOf(f)
                          + "|HB OK|Not In Table |7"}});
        Frame g = f;
        // FrameBytes still appends a correct FCS, so the "(FCS Error)" text comes from error code
        // 4 in the capture word and not from a recomputed checksum.
        g.errors = {{3, 1}, {5, 4}};
        cases.push_back({"errors 1 and 4", {g},
                         {"01-23-45-67-89-AB|02-00-00-00-00-01|88B5|---|---|---|---|0388B588B5:090807|" + fcsOf(g)
                          + "(FCS Error)|HB OK|Preamble Error FCS Error|6"}});
    }
    {
        Frame f;
        f.body = {1};
        // Event 5 without a preceding 4 reads as BRS, while the default pair 4, 5 of the other
        // cases reads as HB OK.
        f.esd = {5};
        cases.push_back({"BRS alone", {f},
                         {"01-23-45-67-89-AB|02-00-00-00-00-01|88B5|---|---|---|---|0388B588B5:01|" + fcsOf(f)
                          + "|BRS |" + cPAXBaseT1S_FWData::EtherTypeName(0x88B5).toStdString() + "|2"}});
        Frame g = f;
        // The same first event followed by 3 instead of 5 turns OK into ERR, and the flags become
        // 6.
        g.esd = {4, 3};
        cases.push_back({"HB then ERR", {g},
                         {"01-23-45-67-89-AB|02-00-00-00-00-01|88B5|---|---|---|---|0388B588B5:01|" + fcsOf(g)
                          + "|HB ERR|" + cPAXBaseT1S_FWData::EtherTypeName(0x88B5).toStdString() + "|6"}});
        Frame h = f;
        h.esd = {8};
        h.type = 0x0042;
        cases.push_back({"JAB, a value without a name", {h},
                         {"01-23-45-67-89-AB|02-00-00-00-00-01|0042|---|---|---|---|0300420042:01|" + fcsOf(h)
                          + "|JAB|" + cPAXBaseT1S_FWData::EtherTypeName(0x0042).toStdString() + "|6"}});
    }
    {
        Frame big;
        big.body.assign(2100, 0x5A);
        // Without an FCS the body is one repeated byte to its end, so the expected text is simple:
        // 2048 kept bytes minus the last four leave 2044 for the data cell. Equal bytes also mean
        // that this case cannot show which four were taken as FCS.
        big.withFcs = false;
        // The body keeps the first 2048 bytes; the FCS is read from its last four.
        std::string hex;
        for (int i = 0; i < 2044; ++i)
            hex += "5A";
        cases.push_back({"2100-byte body", {big},
                         {"01-23-45-67-89-AB|02-00-00-00-00-01|88B5|---|---|---|---|0388B588B5:" + hex + "|5A5A5A5A|HB OK|"
                          + cPAXBaseT1S_FWData::EtherTypeName(0x88B5).toStdString() + "|3"}});
    }
    for (const DecodeCase &c : cases) {
        SCOPED_TRACE(c.name);
        BusWords w;
        for (const Frame &f : c.frames)
            w.Add(f);
        decode(w);
        EXPECT_EQ(rows(), c.rows);
    }
}

// Covers what lies between frames: a stray byte gives no record, consecutive beacons merge into
// one, and a beacon after a frame starts a new one. That makes three records from six calls that
// add to the stream.
TEST_F(T1SSession, BytesBeforeTheFirstFrameAndBeacons)
{
    BusWords w;
    w.Word(XBaseT1SWord::Byte(0x11));   // before any start of frame: ignored
    w.Event(XBaseT1SWord::Beacon).Event(XBaseT1SWord::Beacon).Event(XBaseT1SWord::Beacon);
    Frame f;
    f.body = {1, 2};
    w.Add(f);
    w.Event(XBaseT1SWord::Beacon);
    decode(w);
    const std::vector<std::string> r = rows();
    // Must stop the test on a wrong count, because the rows are indexed directly below.
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0], "||-|||||-|||BEACON (0x08)|1") << "several BEACON words give one record";
    // 18 characters are the 17 of the destination address plus the column separator.
    EXPECT_EQ(r[1].substr(0, 18), "01-23-45-67-89-AB|");
    EXPECT_EQ(r[2], "||-|||||-|||BEACON (0x08)|1");
    QString detail;
    QStandardItemModel model(3, 12);
    // The beacon row is asked first, while the detail string is still empty; after the frame row
    // has filled it, the check for an empty text would mean nothing.
    XBaseT1SGetCellText(&session, &list, 0, QByteArray(), model.index(0, 8), detail);
    EXPECT_TRUE(detail.isEmpty()) << "a beacon record has no detail text";
    XBaseT1SGetCellText(&session, &list, 0x88B5, QByteArray(), model.index(1, 8), detail);
    EXPECT_TRUE(detail.contains(QStringLiteral("Destination: 01-23-45-67-89-AB"))) << detail.toStdString();
    EXPECT_TRUE(detail.contains(QStringLiteral("[Raw Data]")));
}

// Five frames give records 0 to 4, with lengths on both sides of the class limits. Record 0 is
// listed as 1, so the common source address shows 1,1,3,4. Record 2 carries an error and is
// missing from the address entries. The length totals add up as 60 + 1021 + 1025 = 2106 for the
// first destination, and 256 more, 2362, for the source.
TEST_F(T1SSession, StatisticsTree)
{
    BusWords w;
    Frame a;
    a.body.assign(60, 1);    // data length 60
    Frame b = a;
    b.dest[5] = 0xCD;
    b.body.assign(256, 2);   // 256
    Frame err = a;
    // Error code 4 puts this frame under CRC Error and into the error header's record list.
    err.errors = {{2, 4}};
    Frame c = a;
    c.body.assign(1021, 3);
    Frame d = a;
    d.body.assign(1025, 4);
    w.Add(a).Add(b).Add(err).Add(c).Add(d);
    decode(w);
    ASSERT_EQ(list.GetCount(), 5u);
    const std::vector<std::string> expected = {
        "1|10|10BaseT1S|-1|-1|",
        "4|4|Error:|-1|-1|2,",
        "5|0|Frame Error|0|-1|",
        "6|0|Not In Table|0|-1|",
        "7|0|Preamble Error|0|-1|",
        "8|0|CRC Error|1|-1|2,",
        "2|2|Destination Address|2|-1|",
        "2|0|01-23-45-67-89-AB|3|-1|1,3,4,",
        ">10|5|01-23-45-67-89-AB|3|-1|1,3,4,",
        ">10|5|Data length|3|2106|1,3,4,",
        ">11|0|<= 64|1|60|1,",
        ">12|0|<= 256|0|-1|",
        ">13|0|<= 512|0|-1|",
        ">14|0|<= 1024|1|1021|3,",
        ">15|0|> 1024|1|1025|4,",
        "2|0|01-23-45-67-89-CD|1|-1|1,",
        ">10|5|01-23-45-67-89-CD|1|-1|1,",
        ">10|5|Data length|1|256|1,",
        ">11|0|<= 64|0|-1|",
        ">12|0|<= 256|1|256|1,",
        ">13|0|<= 512|0|-1|",
        ">14|0|<= 1024|0|-1|",
        ">15|0|> 1024|0|-1|",
        "3|1|Source Address|1|-1|",
        "3|0|02-00-00-00-00-01|4|-1|1,1,3,4,",
        ">10|5|02-00-00-00-00-01|4|-1|1,1,3,4,",
        ">10|5|Data length|4|2362|1,1,3,4,",
        ">11|0|<= 64|1|60|1,",
        ">12|0|<= 256|1|256|1,",
        ">13|0|<= 512|0|-1|",
        ">14|0|<= 1024|1|1021|3,",
        ">15|0|> 1024|1|1025|4,",
    };
    // Compares the dump taken before the closing decode call, with the entries in tree order; a
    // new destination has to appear ahead of the Source Address header.
    EXPECT_EQ(treeAfterPass, expected);
}

// ---- Filter ----------------------------------------------------------------------------------

struct FilterCase
{
    const char *name;
    void (*setup)(uint8_t *);
    // One result per record, in list order: frame, beacon, frame.
    std::vector<bool> passes;
};

// Decodes one capture and applies each filter setting to the same three records. A condition needs
// both the general switch and its own switch, which is why the setups set two flags.
TEST_F(T1SSession, FilterTable)
{
    // Records: frame to 01-23-45-67-89-AB (type 88B5, data 1A 2B 3C), a beacon, a frame to
    // 01-23-45-67-89-CD (type 0800).
    BusWords w;
    Frame a;
    a.body = {0x1A, 0x2B, 0x3C};
    w.Add(a);
    w.Event(XBaseT1SWord::Beacon);
    Frame b;
    b.dest[5] = 0xCD;
    b.type = 0x0800;
    b.body = {0x1A, 0x2B};
    w.Add(b);
    decode(w);
    ASSERT_EQ(list.GetCount(), 3u);
    const FilterCase cases[] = {
        {"off", [](uint8_t *) {}, {1, 1, 1}},
        {"destination", [](uint8_t *b) {
             b[F::kEnabled] = 1;
             b[F::kDestOn] = 1;
             // The address is compared as a 48-bit number with the first sent byte on top, so
             // 01-23-45-67-89-AB is 0x0123456789AB.
             B::Put<uint64_t>(b, F::kDestValue, 0x0123456789ABull);
         }, {1, 0, 0}},
        {"Not destination", [](uint8_t *b) {
             b[F::kEnabled] = 1;
             b[F::kDestOn] = 1;
             // The inversion also lets the beacon through, since its address does not match the
             // value.
             B::Put<int32_t>(b, F::kDestNot, 1);
             B::Put<uint64_t>(b, F::kDestValue, 0x0123456789ABull);
         }, {0, 1, 1}},
        {"a beacon reads as address 0", [](uint8_t *b) {
             b[F::kEnabled] = 1;
             // The source value is left at its default of 0, which matches the beacon and neither
             // of the frames sent from 02-00-00-00-00-01.
             b[F::kSrcOn] = 1;
         }, {0, 1, 0}},
        {"EtherType", [](uint8_t *b) {
             b[F::kEnabled] = 1;
             b[F::kTypeOn] = 1;
             B::Put<uint32_t>(b, F::kTypeValue, 0x0800);
         }, {0, 0, 1}},
        {"data from the Data cell's second byte", [](uint8_t *b) {
             b[F::kEnabled] = 1;
             b[F::kDataOn] = 1;
             // The comparison starts after the leading 03 of the Data cell, so these four values
             // meet the type that is stored there twice. The third record has 08 00 in that place
             // and fails.
             const uint32_t v[4] = {0x88, 0xB5, 0x88, 0xB5};
             for (int i = 0; i < 4; ++i)
                 B::Put<uint32_t>(b, F::kData + 4 * i, v[i]);
             B::Put<int32_t>(b, F::kDataCount, 4);
         }, {1, 0, 0}},
        {"data with no values fails", [](uint8_t *b) {
             b[F::kEnabled] = 1;
             // The switch is on but the value count is still 0: the condition then fails for each
             // record, and the next case shows that Not turns this into a pass for each.
             b[F::kDataOn] = 1;
         }, {0, 0, 0}},
        {"Not data with no values holds", [](uint8_t *b) {
             b[F::kEnabled] = 1;
             b[F::kDataOn] = 1;
             B::Put<int32_t>(b, F::kDataNot, 1);
         }, {1, 1, 1}},
    };
    for (const FilterCase &c : cases) {
        SCOPED_TRACE(c.name);
        // A null block brings the defaults back, so no switch from the previous case stays on.
        ASSERT_TRUE(session.SetFilterBlock(nullptr, 0));
        c.setup(filter().Block());
        std::vector<bool> got;
        for (uint64_t i = 0; i < list.GetCount(); ++i)
            got.push_back(session.RecordPasses(list.GetAt(i), 0));
        EXPECT_EQ(got, c.passes);
    }
    uint8_t stored[120] = {};
    // The first field states the block's size. The destination switch is set beforehand so that
    // the last check shows the current block was kept.
    B::Put<int32_t>(stored, 0, 120);
    filter().Block()[F::kDestOn] = 1;
    EXPECT_FALSE(session.SetFilterBlock(stored, 0)) << "a block of another size is refused";
    EXPECT_EQ(filter().Block()[F::kDestOn], 1);
}

// Checks reading byte values from typed text. Values need a blank between them, so "1A2B" gives
// none; a lone last digit is dropped; a ninth value is ignored; lower case and extra blanks are
// accepted.
TEST(XBaseT1SDataText, ParseTable)
{
    struct Case
    {
        const char *text;
        std::vector<uint32_t> values;
    } cases[] = {
        {"1A 2B 3C", {0x1A, 0x2B, 0x3C}},
        {"1A2B", {}},
        {"1A 2B 3", {0x1A, 0x2B}},
        {"01 02 03 04 05 06 07 08 09", {1, 2, 3, 4, 5, 6, 7, 8}},
        {" 1a  2b ", {0x1A, 0x2B}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        uint8_t block[F::kSize] = {};
        // The returned number and the count stored in the block must agree, since the filter works
        // from the stored one.
        EXPECT_EQ(XBaseT1SFilterWidget::QStr2QUI32Buf(QString::fromLatin1(c.text), block), int(c.values.size()));
        ASSERT_EQ(B::Get<int32_t>(block, F::kDataCount), int(c.values.size()));
        for (size_t i = 0; i < c.values.size(); ++i)
            EXPECT_EQ(B::Get<uint32_t>(block, F::kData + 4 * int(i)), c.values[i]);
    }
    uint8_t block[F::kSize] = {};
    XBaseT1SFilterWidget::QStr2QUI32Buf(QStringLiteral("0A 1B"), block);
    // Writing back is not an exact mirror of reading: the leading zero of 0A is gone, and each
    // value is followed by a blank, including the last.
    EXPECT_EQ(XBaseT1SFilterWidget::QUI32Buf2QStr(block), QStringLiteral("A 1B "));
}

} // namespace t1smoduletest
