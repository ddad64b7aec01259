// The MCTP module over a real session, on both transports: traffic of a Python model written
// from the transport standards (PEC by crcmod) rendered as capture words of the I3C engine,
// the packet and message records and their order, the edge cases of the packet assembly and
// record cells as one table, the statistics trees, the bounded assembly, the blocks read back
// by Python's struct and the filters.
#include "apps/mixscope/protocol/modules/mctp/tests/QStringPrint.h"
#include "apps/mixscope/protocol/modules/i3c/tests/I3CBusWords.h"
#include "apps/mixscope/protocol/modules/mctp/MctpFilterNames.h"
#include "apps/mixscope/protocol/modules/mctp/MctpModule.h"
#include "apps/mixscope/protocol/modules/mctp/MctpReassembly.h"
#include "apps/mixscope/protocol/modules/mctp/cMCTPFilter.h"
#include "apps/mixscope/protocol/modules/mctp/cMCTPParam.h"
#include "apps/mixscope/protocol/modules/mctp/cMCTPStat.h"
#include "apps/mixscope/protocol/modules/mctp/cPAMCTP_FWData.h"
#include "apps/mixscope/protocol/modules/mctp/decoders/MctpMessageTypes.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/session/PAProtocolTable.h"
#include "apps/mixscope/protocol/session/PASettingsFolder.h"
#include "core/data/jXListRAM.h"
#include "testing/RequireOrSkip.h"
#include "testing/python/RunPython.h"
#include "testing/sigrok/SigrokCli.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace mctpmoduletest {

namespace B = PAParamBlock;
namespace P = MCTPParamBlock;
namespace F = MCTPFilterBlock;
using Bytes = std::vector<uint8_t>;

Bytes withPec(Bytes b)
{
    b.push_back(PecCrc8(b.data(), int(b.size())));
    return b;
}

Bytes fromHex(const QString &hex)
{
    const QByteArray raw = QByteArray::fromHex(hex.toLatin1());
    return Bytes(raw.begin(), raw.end());
}

struct MctpSession : ::testing::TestWithParam<uint32_t>
{
    void SetUp() override { open(GetParam()); }
    void open(uint32_t id)
    {
        ASSERT_TRUE(RegisterMctpModule());
        ASSERT_TRUE(folder.isValid());
        PASetSettingsFolderBase(folder.path());
        ASSERT_EQ(session.Create(id), 2);
        session.GetFwData()->SetRecordLists(&lock, &lock, &list0, &list1);
    }
    void TearDown() override
    {
        PAUnregisterProtocolModule(P::kIdSmbus);
        PAUnregisterProtocolModule(P::kIdI3c);
        PASetSettingsFolderBase(QString());
    }
    bool i3c() const { return reader().Binding() == 1; }
    // One transfer: START, the address byte, the other bytes as written bytes, STOP.
    static void transfer(i3ctest::BusWords &w, const Bytes &b)
    {
        w.Start();
        w.Addr(b[0]);
        for (size_t i = 1; i < b.size(); ++i)
            w.Wr(b[i]);
        w.Stop();
    }
    void decode(const std::vector<Bytes> &transfers)
    {
        i3ctest::BusWords w;
        for (const Bytes &t : transfers)
            transfer(w, t);
        w.Start();   // closes the last frame
        session.ResetDecode();
        session.RunProtocolDecode(w.Data(), w.Length(), 3);
        session.RunProtocolDecode(nullptr, 0, 0);
    }
    // Over I3C the endpoint must be configured as an I3C device; over SMBus the default plan
    // of the address file already lists it.
    void configureEndpoint(int address)
    {
        if (i3c())
            block()[P::kMctpMap + address / 8] |= uint8_t(1u << (address % 8));
    }
    uint8_t *block() { return session.GetParamData(); }
    cPAMCTP_FWData &reader() const { return *static_cast<cPAMCTP_FWData *>(session.m_pFwData.get()); }
    cMCTPStat &stat(int t) { return *static_cast<cMCTPStat *>(t ? session.m_pStat2.get() : session.m_pStat.get()); }
    cMCTPFilter &filter(int t) { return *static_cast<cMCTPFilter *>(t ? session.m_pFilter2.get() : session.m_pFilter.get()); }
    QString cell(int table, uint64_t i, int c) { return (table ? list1 : list0).GetAt(i)->m_cells[c].toString(); }

    QTemporaryDir folder;
    mutable PAProtocolSession session;
    QMutex lock;
    jXListRAM<PAReportRecord> list0, list1;
};

INSTANTIATE_TEST_SUITE_P(Bindings, MctpSession, ::testing::Values(P::kIdSmbus, P::kIdI3c),
                         [](const auto &info) { return info.param == P::kIdSmbus ? "Smbus" : "I3c"; });

TEST_P(MctpSession, CreationTakesTheBindingFromTheIdAndResetsTheStatistics)
{
    EXPECT_EQ(B::Get<int32_t>(block(), P::kBinding), GetParam() == P::kIdI3c ? 1 : 2);
    EXPECT_EQ(reader().Binding(), GetParam() == P::kIdI3c ? 1 : 2);
    EXPECT_EQ(B::Get<int32_t>(block(), B::kSize), 680);
    EXPECT_EQ(B::Get<int32_t>(block(), P::kSpdmS), 256);
    for (int t = 0; t < 2; ++t) {
        ASSERT_EQ(stat(t).Tree()->size(), 1);
        EXPECT_STREQ(stat(t).Tree()->at(0).szName, "MCTP Bus");
        EXPECT_EQ(stat(t).Tree()->at(0).id, 1);
    }
    EXPECT_EQ(MctpBindingFromId(0x041005DC), 3);
    EXPECT_EQ(MctpBindingFromId(0x01100578), 2);
    EXPECT_EQ(MctpBindingFromId(2460), 1);
    EXPECT_EQ(session.GetRecordTypeName(0x20000), QStringLiteral("ENEC(00)"));
    EXPECT_EQ(session.GetRecordTypeName(7), QStringLiteral("Private"));
    EXPECT_EQ(session.GetRecordTypeName(43), QString());
    EXPECT_EQ(session.GetRecordTypeName(42), QString());
}

// The model's traffic: every transfer one packet record, every EOM one message record listed
// just before the packet that ends it, with the model's type, body and error flags.
TEST_P(MctpSession, ModelTrafficGivesTheModelsPacketsAndMessagesInOrder)
{
    const jxtest::PythonRun run = jxtest::RunPythonScript(
        QStringLiteral("apps/mixscope/protocol/modules/mctp/tests/mctp_traffic.py"),
        {i3c() ? QStringLiteral("i3c") : QStringLiteral("smbus")});
    ASSERT_TRUE(run.ok()) << run.err.constData();
    const QJsonObject model = QJsonDocument::fromJson(run.out).object();
    std::vector<Bytes> transfers;
    for (const QJsonValue &v : model.value(QStringLiteral("transfers")).toArray())
        transfers.push_back(fromHex(v.toString()));
    configureEndpoint(0x30);
    decode(transfers);
    ASSERT_EQ(list0.GetCount(), transfers.size());
    const QJsonArray messages = model.value(QStringLiteral("messages")).toArray();
    ASSERT_EQ(list1.GetCount(), uint64_t(messages.size()));
    for (int i = 0; i < messages.size(); ++i) {
        const QJsonObject m = messages[i].toObject();
        const PAReportRecord &rec = *list1.GetAt(uint64_t(i));
        SCOPED_TRACE(i);
        const int type = m.value(QStringLiteral("type")).toInt();
        const QString head = type < 0 ? QStringLiteral("Unknown (no SOM)")
                                      : QString::fromLatin1(MctpMessageTypeName(unsigned(type)));
        EXPECT_TRUE(rec.m_cells[0].toString().startsWith(head)) << rec.m_cells[0].toString().toStdString();
        EXPECT_EQ(rec.m_cells[0].toString().contains(QStringLiteral("[SEQ!]")), m.value(QStringLiteral("seqerr")).toInt() == 1);
        EXPECT_EQ(rec.m_cells[7].toUInt(), uint(m.value(QStringLiteral("seqerr")).toInt()));
        EXPECT_EQ(rec.m_cells[6].toUInt(), uint(m.value(QStringLiteral("pecerr")).toInt()));
        EXPECT_EQ(rec.m_cells[8].toULongLong(), uint64_t(i));
        // The raw message: type byte (unless no SOM), then the body.
        const QByteArray raw = rec.m_cells[3].toByteArray();
        const QString body = m.value(QStringLiteral("body")).toString();
        const QByteArray expected = QByteArray::fromHex(body.toLatin1());
        EXPECT_EQ(raw.mid(6 + (type < 0 ? 0 : 1)), expected);
        // The message record's time is its first packet's; the packet record that ends it
        // follows it in the first table.
        EXPECT_LE(rec.m_u64Time, list0.GetAt(uint64_t(m.value(QStringLiteral("after")).toInt()))->m_u64Time);
    }
    // The packets: all MCTP, the PEC of each checked against crcmod in the model.
    for (uint64_t i = 0; i < list0.GetCount(); ++i) {
        const QString type = cell(0, i, 0);
        EXPECT_FALSE(type.startsWith(QStringLiteral("I2C")) || type.startsWith(QStringLiteral("I3C"))) << i;
        EXPECT_EQ(cell(0, i, 1), QStringLiteral("30(Wr)"));
    }
    EXPECT_TRUE(cell(1, 3, 2).endsWith(QStringLiteral("h BAD (earlier pkt)"))) << cell(1, 3, 2).toStdString();

    // Both statistics trees' upper levels equal the model's: the packet tree's one MCTP node
    // with a child per message-type text (a packet of no type goes to its direction at once),
    // the message tree's node per type and the PEC errors, in the order they first appear.
    const QJsonObject stats = model.value(QStringLiteral("statistics")).toObject();
    const auto nodes = [](const PAStatItem &parent) {
        QJsonArray out;
        if (parent.children)
            for (const PAStatItem &n : *parent.children)
                out.append(QJsonArray{QString::fromUtf8(n.szName), n.value1});
        return out;
    };
    const PAStatItem &root0 = stat(0).Tree()->at(0);
    ASSERT_TRUE(root0.children);
    ASSERT_EQ(root0.children->size(), 1);
    EXPECT_EQ((QJsonArray{QString::fromUtf8(root0.children->at(0).szName), root0.children->at(0).value1}),
              stats.value(QStringLiteral("top")).toArray());
    const QJsonArray wanted = stats.value(QStringLiteral("packets")).toArray();
    const auto text = [](const QJsonArray &a) { return QJsonDocument(a).toJson(QJsonDocument::Compact).toStdString(); };
    EXPECT_EQ(text(nodes(root0.children->at(0))), text(wanted));
    EXPECT_EQ(text(nodes(stat(1).Tree()->at(0))), text(stats.value(QStringLiteral("messages")).toArray()));
    EXPECT_EQ(cell(0, 14, 4), QStringLiteral("FF (Broadcast)"));
    EXPECT_EQ(cell(0, 14, 5), QStringLiteral("00 (Null EID)"));
}

// Edge cases of assembly and cells, one row each: the transfers decoded alone, then the cells
// of the last packet record and the message records' first cells.
struct CellCase
{
    const char *name;
    bool smbusOnly;
    std::vector<Bytes> transfers;   // over SMBus; the I3C form drops bytes 1 to 3
    int cellIndex;
    const char *packetCell;         // the last packet record's cell, or null
    std::vector<const char *> messages;   // cell 0 of each message record
};

Bytes smbus(Bytes header, const Bytes &body, int byteCount = -1)
{
    Bytes b = {0x60, 0x0F, 0, 0x11};
    b.insert(b.end(), header.begin(), header.end());
    b.insert(b.end(), body.begin(), body.end());
    b[2] = uint8_t(byteCount >= 0 ? byteCount : int(b.size()) - 4 + 1);
    return withPec(b);
}

Bytes toI3c(const Bytes &s)
{
    Bytes b = {s[0]};
    b.insert(b.end(), s.begin() + 4, s.end() - 1);
    return withPec(b);
}

TEST_P(MctpSession, AssemblyAndCellEdgeCases)
{
    const std::vector<CellCase> cases = {
        {"single packet: message first", false, {smbus({1, 0x0A, 0x08, 0xC8}, {0x00, 0x80, 0x02})}, 0,
         "MCTP Control", {"MCTP Control (00)"}},
        {"header version 2", false, {smbus({2, 0x0A, 0x08, 0xC8}, {0x00, 0x80, 0x02})}, 3, "2 (invalid!)",
         {"MCTP Control (00)"}},
        {"EOM without SOM", false, {smbus({1, 0x0A, 0x08, 0x58}, {0x42})}, 12, nullptr, {"Unknown (no SOM)"}},
        {"SOM without EOM gives no message", false, {smbus({1, 0x0A, 0x08, 0x88}, {0x01, 0x80})}, 12, "PLDM (01)", {}},
        {"SOM only payload: preview set but empty", false, {smbus({1, 0x0A, 0x08, 0xC8}, {0x05})}, 13, "",
         {"SPDM (05)"}},
        {"nine body bytes preview", false, {smbus({1, 0x0A, 0x08, 0xC8}, {0x7E, 1, 2, 3, 4, 5, 6, 7, 8, 9})}, 13,
         "01 02 03 04 05 06 07 08 ...", {"Vendor PCI (7E)"}},
        {"eight body bytes preview", false, {smbus({1, 0x0A, 0x08, 0xC8}, {0x7E, 1, 2, 3, 4, 5, 6, 7, 8})}, 13,
         "01 02 03 04 05 06 07 08 ", {"Vendor PCI (7E)"}},
        {"reserved source EID", false, {smbus({1, 0x0A, 0x03, 0xC8}, {0x00})}, 5, "03 (Reserved)",
         {"MCTP Control (00)"}},
        {"broadcast source shows no note", false, {smbus({1, 0x0A, 0xFF, 0xC8}, {0x00})}, 5, "FF",
         {"MCTP Control (00)"}},
        {"byte count off", true, {smbus({1, 0x0A, 0x08, 0xC8}, {0x00, 0x80, 0x02}, 0x0A)}, 2,
         "CC=0F, BC=0A! (exp 08h), SSA=08(MCTP)", {"MCTP Control (00)"}},
        {"byte count right", true, {smbus({1, 0x0A, 0x08, 0xC8}, {0x00, 0x80, 0x02})}, 2,
         "CC=0F, BC=08, SSA=08(MCTP)", {"MCTP Control (00)"}},
        {"eight values: framing only", true, {withPec({0x60, 0x0F, 0x04, 0x11, 0x01, 0x0A, 0x08})}, 3, "", {}},
        {"nine values: header decoded, PEC read as type", true, {withPec({0x60, 0x0F, 0x05, 0x11, 0x01, 0x0A, 0x08, 0x88})},
         3, "1", {}},
    };
    for (const CellCase &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.smbusOnly && i3c())
            continue;
        list0.Clear();
        list1.Clear();
        std::vector<Bytes> transfers = c.transfers;
        if (i3c())
            for (Bytes &t : transfers)
                t = toI3c(t);
        configureEndpoint(0x30);
        decode(transfers);
        ASSERT_EQ(list0.GetCount(), transfers.size());
        if (c.packetCell)
            EXPECT_EQ(cell(0, list0.GetCount() - 1, c.cellIndex), QString::fromUtf8(c.packetCell));
        else
            EXPECT_FALSE(list0.GetAt(list0.GetCount() - 1)->m_cells[c.cellIndex].isValid());
        ASSERT_EQ(list1.GetCount(), c.messages.size());
        for (size_t i = 0; i < c.messages.size(); ++i)
            EXPECT_EQ(cell(1, i, 0), QString::fromUtf8(c.messages[i]));
    }
}

TEST_P(MctpSession, StatisticsTreesFollowTheRecords)
{
    configureEndpoint(0x30);
    decode({i3c() ? toI3c(smbus({1, 0x0A, 0x08, 0xC8}, {0x00, 0x80, 0x02}))
                  : smbus({1, 0x0A, 0x08, 0xC8}, {0x00, 0x80, 0x02}),
            i3c() ? toI3c(smbus({1, 0x0A, 0x08, 0xC9}, {0x01, 0x80, 0x00, 0x02}))
                  : smbus({1, 0x0A, 0x08, 0xC9}, {0x01, 0x80, 0x00, 0x02})});
    const PAStatItem &root0 = stat(0).Tree()->at(0);
    ASSERT_TRUE(root0.children);
    ASSERT_EQ(root0.children->size(), 1);
    const PAStatItem &first = root0.children->at(0);
    EXPECT_STREQ(first.szName, i3c() ? "MCTP (I3C)" : "MCTP (I2C)");
    EXPECT_EQ(first.value1, 2);
    ASSERT_TRUE(first.children);
    ASSERT_EQ(first.children->size(), 2);
    EXPECT_STREQ(first.children->at(0).szName, "MCTP Control");
    EXPECT_STREQ(first.children->at(1).szName, "PLDM");
    ASSERT_TRUE(first.children->at(0).children);
    const PAStatItem &write = first.children->at(0).children->at(0);
    EXPECT_STREQ(write.szName, "Write");
    ASSERT_TRUE(write.children);
    EXPECT_STREQ(write.children->at(0).szName, "Address 0x30");

    const PAStatItem &root1 = stat(1).Tree()->at(0);
    ASSERT_TRUE(root1.children);
    ASSERT_EQ(root1.children->size(), 2);
    EXPECT_STREQ(root1.children->at(0).szName, "MCTP Control (00h)");
    ASSERT_TRUE(root1.children->at(0).children);
    EXPECT_STREQ(root1.children->at(0).children->at(0).szName, "GetEndpointID (02h)");
    EXPECT_STREQ(root1.children->at(1).szName, "PLDM (01h)");
    EXPECT_EQ(root1.children->at(0).value2, 2);   // body bytes after the type byte
}

TEST_P(MctpSession, BusTransfersThatAreNotMctpKeepTheirBusTypes)
{
    // A private write to an address the address file does not list, and a broadcast CCC. With
    // no endpoint configured the default plan would list 7Eh (a vendor family) as well.
    block()[P::kMctpMap + 0x30 / 8] |= uint8_t(1u << (0x30 % 8));
    list0.Clear();
    i3ctest::BusWords w;
    w.Start().Addr(0xA0).Wr({0x11, 0x22}).Stop();
    w.Start().Addr(0xFC).Wr(0x06).Stop();
    w.Start();
    session.ResetDecode();
    session.RunProtocolDecode(w.Data(), w.Length(), 3);
    session.RunProtocolDecode(nullptr, 0, 0);
    ASSERT_EQ(list0.GetCount(), 2u);
    EXPECT_EQ(cell(0, 0, 0), QStringLiteral("I3C (Private)"));
    EXPECT_EQ(cell(0, 0, 13), QStringLiteral("11 22 "));
    EXPECT_EQ(cell(0, 1, 0), QStringLiteral("I3C (Broadcast)"));
    EXPECT_EQ(cell(0, 1, 2), QStringLiteral("RSTDAA (06)"));
    EXPECT_EQ(list1.GetCount(), 0u);
}

TEST_P(MctpSession, BroadcastHeaderEndedByRepeatedStartIsDroppedOnlyOverI3c)
{
    i3ctest::BusWords w;
    w.Start().Addr(0xFC).Sr().Addr(0xA0).Wr(0x11).Stop().Start();
    session.ResetDecode();
    session.RunProtocolDecode(w.Data(), w.Length(), 3);
    session.RunProtocolDecode(nullptr, 0, 0);
    EXPECT_EQ(list0.GetCount(), i3c() ? 1u : 2u);
}

TEST_P(MctpSession, SettingsKindsMoveTransfersBetweenI2cAndI3c)
{
    // Kind 2 turns a private I3C transfer to a listed address into an I2C one; kind 1 the
    // other way round.
    block()[P::kMctpMap + 0x30 / 8] |= uint8_t(1u << (0x30 % 8));
    const Bytes s = smbus({1, 0x0A, 0x08, 0xC8}, {0x00, 0x80, 0x02});
    block()[P::kAddrKind + 0x30] = 2;
    decode({s});
    EXPECT_EQ(cell(0, 0, 0), QStringLiteral("MCTP Control"));
    EXPECT_EQ(cell(0, 0, 2), QStringLiteral("CC=0F, BC=08, SSA=08(MCTP)"));
    list0.Clear();
    list1.Clear();
    block()[P::kAddrKind + 0x30] = 1;
    decode({toI3c(s)});
    EXPECT_EQ(cell(0, 0, 0), QStringLiteral("MCTP Control"));
    EXPECT_EQ(cell(0, 0, 3), QStringLiteral("1"));
    EXPECT_FALSE(list0.GetAt(0)->m_cells[2].isValid());
}

// A body that passes its bound is closed as one truncated message whose packets stay listed.
TEST_P(MctpSession, MessagePastItsBoundIsClosedTruncated)
{
    configureEndpoint(0x30);
    std::vector<Bytes> transfers;
    Bytes body(200, 0x5A);
    const int packets = MctpReassembly::kMaxBody / 200 + 2;
    for (int i = 0; i < packets; ++i) {
        Bytes b = body;
        if (i == 0)
            b[0] = 0x01;
        const uint8_t flags = uint8_t((i == 0 ? 0x80 : 0) | (i & 3) << 4 | 0x08);
        const Bytes s = smbus({1, 0x0A, 0x08, flags}, b);
        transfers.push_back(i3c() ? toI3c(s) : s);
    }
    decode(transfers);
    EXPECT_EQ(list0.GetCount(), uint64_t(packets));
    ASSERT_EQ(list1.GetCount(), 1u);
    EXPECT_TRUE(cell(1, 0, 0).endsWith(QStringLiteral("[TRUNCATED]")));
    EXPECT_EQ(list1.GetAt(0)->m_cells[9].toUInt(), 1u);
    EXPECT_LE(reader().Reassembly().BodyBytes(), MctpReassembly::kMaxBody);
}

// The SPDM sizes: the settings clamped at the capture start, then what the capture's
// CHALLENGE says of the measurement summary, read as one snapshot.
TEST_P(MctpSession, SpdmSizesAreClampedAtTheStartAndFollowTheCapture)
{
    B::Put<int32_t>(block(), P::kSpdmS, 0);
    B::Put<int32_t>(block(), P::kSpdmH, 20);
    B::Put<int32_t>(block(), P::kSpdmA, -1);
    B::Put<int32_t>(block(), P::kSpdmE, 16);
    configureEndpoint(0x30);
    // CHALLENGE (version 1.1, code 83h) with Param2 0: no measurement summary hash.
    const Bytes s = smbus({1, 0x0A, 0x08, 0xC8}, {0x05, 0x11, 0x83, 0x00, 0x00});
    decode({i3c() ? toI3c(s) : s});
    const SpdmSizeState v = reader().SpdmSnapshot();
    EXPECT_EQ(v.S, 256);
    EXPECT_EQ(v.H, 2);
    EXPECT_EQ(v.A, 1);
    EXPECT_EQ(v.E, 1);
    EXPECT_EQ(v.M, 0);
    B::Put<int32_t>(block(), P::kSpdmS, 96);
    B::Put<int32_t>(block(), P::kSpdmH, 3);
    decode({});
    EXPECT_EQ(reader().SpdmSnapshot().S, 96);
    EXPECT_EQ(reader().SpdmSnapshot().H, 3);
    EXPECT_EQ(reader().SpdmSnapshot().M, 1);
}

TEST(MctpReassemblyBound, MillionPacketsWithoutEomStayBounded)
{
    MctpReassembly r;
    std::vector<MctpMessageContext> closed;
    uint8_t packet[64];
    std::memset(packet, 0x11, sizeof packet);
    int truncated = 0;
    int64_t most = 0;
    for (int i = 0; i < 1000000; ++i) {
        MctpPacketView p;
        p.t = packet;
        p.n = sizeof packet;
        p.b = 5;
        // A new key now and then as well, so both bounds are met.
        p.key = MctpMessageKey(uint8_t(i % 3000 == 0 ? (i / 3000) & 0xFF : 0x0A), 0x08, 0x08);
        p.som = i == 0;
        p.sequence = i & 3;
        closed.clear();
        r.Take(p, closed);
        for (const MctpMessageContext &c : closed)
            truncated += c.truncated;
        most = std::max(most, r.BodyBytes());
    }
    EXPECT_LE(r.InProgress(), MctpReassembly::kMaxInProgress);
    EXPECT_LE(most, int64_t(MctpReassembly::kMaxBody) * int64_t(MctpReassembly::kMaxInProgress));
    EXPECT_GE(truncated, 50);   // 58 MB of bodies in 1 MiB messages
}

// ---- Blocks ------------------------------------------------------------------------------

TEST_P(MctpSession, HardwareAndFirmwareBlocksReadBackByPythonStruct)
{
    uint8_t *b = block();
    b[P::kExtPort] = 1;
    // Addresses in both bitmaps, among them reserved and broadcast ones that are never listed.
    for (int a : {0x00, 0x05, 0x10, 0x20, 0x21, 0x30, 0x40, 0x50, 0x60, 0x78, 0x7F})
        b[(a == 0x20 || a == 0x40 ? P::kStaticMap : P::kMctpMap) + a / 8] |= uint8_t(1u << (a % 8));
    std::vector<uint8_t> hw(780);
    char tag[4] = {};
    ASSERT_EQ(session.GetHwConfig(hw.data(), 780, tag, 0), 2);
    EXPECT_STREQ(tag, "I3C");
    std::vector<uint8_t> shortBuffer(779, 0xEE);
    EXPECT_EQ(session.GetHwConfig(shortBuffer.data(), 779, nullptr, 0), 0);
    EXPECT_EQ(shortBuffer[0], 0xEE);

    uint32_t mode = 0;
    uint8_t *fw = reinterpret_cast<uint8_t *>(&mode);
    const int off = session.GetFwConfig(&fw);
    EXPECT_LT(off, 0);
    const std::vector<uint8_t> fwOff(fw, fw + P::kFwBufferSize);
    delete[] fw;
    auto &p = *static_cast<cMCTPParam *>(session.m_pParam.get());
    EXPECT_FALSE(p.FwIncludeTrigger());
    b[P::kPacketOn] = 1;
    b[P::kPacket] = 0xFF;
    b[P::kPacket + 7] = 0xFF;
    b[P::kPacket + 2] = 0x2A;
    uint32_t noTrigger = P::kNoTriggerMode;
    fw = reinterpret_cast<uint8_t *>(&noTrigger);
    EXPECT_GT(session.GetFwConfig(&fw), 0);
    delete[] fw;
    EXPECT_FALSE(p.FwIncludeTrigger());
    EXPECT_EQ(p.FwCondition()[0], 0xE3);
    EXPECT_EQ(p.FwCondition()[7], 0x77);
    EXPECT_EQ(p.FwCondition()[2], 0x2A);
    EXPECT_EQ(p.FwParams()[8], 0x10);

    const QString script = QStringLiteral(
        "import struct,sys\n"
        "hw=open(sys.argv[1],'rb').read(); fw=open(sys.argv[2],'rb').read()\n"
        "assert len(hw)==780\n"
        "for k in range(2):\n"
        "  b=hw[390*k:390*(k+1)]\n"
        "  assert b[0]==1 and struct.unpack_from('<I',b,5)[0]==0x76543210 and struct.unpack_from('<I',b,9)[0]==8\n"
        "  n=struct.unpack_from('<I',b,13)[0]>>24\n"
        "  addrs=[struct.unpack_from('<I',b,21+8*i)[0]>>16 for i in range(n)]\n"
        "  kinds=[struct.unpack_from('<I',b,17+8*i)[0] for i in range(n)]\n"
        "  f,c1,c2=struct.unpack_from('<HHH',b,130)\n"
        "  print(n,' '.join('%02X'%a for a in addrs),set(kinds)=={0x30000},f,c1,c2,b[129],struct.unpack_from('<H',b,388)[0])\n"
        "print(fw[8],fw[9])\n");
    QTemporaryDir dir;
    QFile h(dir.filePath("hw.bin")), f(dir.filePath("fw.bin"));
    ASSERT_TRUE(h.open(QIODevice::WriteOnly) && f.open(QIODevice::WriteOnly));
    h.write(reinterpret_cast<const char *>(hw.data()), 780);
    f.write(reinterpret_cast<const char *>(fwOff.data()), int(fwOff.size()));
    h.close();
    f.close();
    const jxtest::PythonRun check =
        jxtest::RunPython({QStringLiteral("-c"), script, h.fileName(), f.fileName()});
    ASSERT_TRUE(check.ok()) << check.err.constData();
    const QStringList lines = QString::fromLatin1(check.out).trimmed().split('\n');
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], QStringLiteral("6 10 20 21 30 40 50 True 1 9 10 1 2"));
    EXPECT_EQ(lines[1], lines[0]);
    EXPECT_EQ(lines[2], QStringLiteral("14 15"));   // the dedicated port's channels
}

TEST_P(MctpSession, FiltersOfBothTables)
{
    configureEndpoint(0x30);
    decode({i3c() ? toI3c(smbus({1, 0x0A, 0x08, 0xC8}, {0x00, 0x80, 0x02})) : smbus({1, 0x0A, 0x08, 0xC8}, {0x00, 0x80, 0x02})});
    ASSERT_EQ(list1.GetCount(), 1u);
    // A second-table filter with only zero codes never matches.
    uint8_t *f1 = filter(1).Block();
    f1[4] = 1;
    B::Put<int32_t>(f1, F::kCount, 1);
    f1[F::kShow] = 1;
    EXPECT_FALSE(session.RecordPasses(list1.GetAt(0), 1));
    f1[F::kShow] = 0;
    EXPECT_TRUE(session.RecordPasses(list1.GetAt(0), 1));
    // Message type MCTP Control (index 1) matches "MCTP Control (00)".
    B::Put<int32_t>(f1, F::kTypes, 1);
    EXPECT_FALSE(session.RecordPasses(list1.GetAt(0), 1));
    f1[F::kShow] = 1;
    EXPECT_TRUE(session.RecordPasses(list1.GetAt(0), 1));
    // First table: the packet type "MCTP Control" is index 20.
    uint8_t *f0 = filter(0).Block();
    f0[4] = 1;
    f0[F::kShow] = 1;
    B::Put<int32_t>(f0, F::kCount, 1);
    B::Put<int32_t>(f0, F::kTypes, 20);
    EXPECT_TRUE(session.RecordPasses(list0.GetAt(0), 0));
    B::Put<int32_t>(f0, F::kTypes, 5);
    EXPECT_FALSE(session.RecordPasses(list0.GetAt(0), 0));
    // Stored blocks of another size are refused.
    uint8_t other[100] = {};
    B::Put<int32_t>(other, 0, 100);
    EXPECT_FALSE(session.SetFilterBlock(other, 0));
    EXPECT_TRUE(session.SetFilterBlock(nullptr, 1));
    EXPECT_EQ(B::Get<int32_t>(filter(1).Block(), 0), 112);
}

TEST(MctpFilterNames, TablesAndCommandCodes)
{
    EXPECT_EQ(I3CCccCode(1), 0);
    EXPECT_EQ(I3CCccCode(39), 0x87);
    EXPECT_EQ(I3CCccName(39), QStringLiteral("SETDASA (87h)"));
    EXPECT_EQ(I3CCccCode(0), -1);
    EXPECT_EQ(I3CCccCode(65), -1);
    EXPECT_EQ(I3CCccCode(64), 0xE0);
    EXPECT_EQ(MCTPFrameTypeName(31), QStringLiteral("Vendor-IANA"));
    EXPECT_EQ(MCTPFrameTypeName(32), QStringLiteral("---"));
    EXPECT_EQ(MCTPMsgTypeName(12), QStringLiteral("Vendor-IANA (7Fh)"));
    EXPECT_EQ(ParseParenHex(QStringLiteral("SPDM (05)")), 5);
    EXPECT_EQ(ParseParenHex(QStringLiteral("PLDM (01h)")), 1);
    EXPECT_EQ(ParseParenHex(QStringLiteral("x (5)")), 5);
    EXPECT_EQ(ParseParenHex(QStringLiteral("x ()")), -1);   // nothing between
    EXPECT_EQ(ParseParenHex(QStringLiteral("none")), -1);
}

// SCL on bit 0 and SDA on bit 1 of one byte a sample: START, each byte's eight bits and the
// target's ACK, STOP; four samples a clock phase.
QByteArray i2cLines(const std::vector<Bytes> &transfers)
{
    QByteArray out;
    auto put = [&](int scl, int sda) {
        for (int i = 0; i < 4; ++i)
            out.append(char(scl | sda << 1));
    };
    put(1, 1);
    for (const Bytes &t : transfers) {
        put(1, 0);   // START
        put(0, 0);
        for (uint8_t b : t) {
            for (int k = 7; k >= 0; --k) {
                const int bit = (b >> k) & 1;
                put(0, bit);
                put(1, bit);
                put(0, bit);
            }
            put(0, 0);   // ACK
            put(1, 0);
            put(0, 0);
        }
        put(1, 0);   // STOP
        put(1, 1);
        put(1, 1);
    }
    return out;
}

// The model's SMBus traffic as SCL/SDA lines for sigrok-cli's I2C decoder: its bytes are the
// bytes of the module's packet records.
TEST(MctpSigrok, SmbusBytesAgreeWithSigrokI2c)
{
    JX_REQUIRE_OR_SKIP(SigrokCliAvailable(), "sigrok-cli is not installed");
    const jxtest::PythonRun run = jxtest::RunPythonScript(
        QStringLiteral("apps/mixscope/protocol/modules/mctp/tests/mctp_traffic.py"), {QStringLiteral("smbus")});
    ASSERT_TRUE(run.ok()) << run.err.constData();
    std::vector<Bytes> transfers;
    for (const QJsonValue &v : QJsonDocument::fromJson(run.out).object().value(QStringLiteral("transfers")).toArray())
        transfers.push_back(fromHex(v.toString()));
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("lines.bin")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(i2cLines(transfers));
    f.close();
    const SigrokResult sr = RunSigrokDecoder(SigrokRawInput(f.fileName(), 1000000, 2), QStringLiteral("i2c:scl=0:sda=1"),
                                             QString());
    ASSERT_TRUE(sr.ok) << sr.error.toStdString();
    // sigrok's transfers: "Address write: 30", then "Data write: XX" bytes, cut at each START.
    std::vector<Bytes> seen;
    for (const SigrokAnnotation &a : sr.annotations) {
        if (a.text.startsWith(QStringLiteral("Address write: ")))
            seen.push_back({uint8_t(a.text.mid(15).toUInt(nullptr, 16) << 1)});
        else if (a.text.startsWith(QStringLiteral("Data write: ")) && !seen.empty())
            seen.back().push_back(uint8_t(a.text.mid(12).toUInt(nullptr, 16)));
    }
    ASSERT_EQ(seen.size(), transfers.size());

    // The same traffic through the module: each packet record's raw cell carries its bytes.
    ASSERT_TRUE(RegisterMctpModule());
    QTemporaryDir folder;
    PASetSettingsFolderBase(folder.path());
    PAProtocolSession session;
    ASSERT_EQ(session.Create(P::kIdSmbus), 2);
    QMutex lock;
    jXListRAM<PAReportRecord> list0, list1;
    session.GetFwData()->SetRecordLists(&lock, &lock, &list0, &list1);
    i3ctest::BusWords w;
    for (const Bytes &t : seen) {
        w.Start().Addr(t[0]);
        for (size_t i = 1; i < t.size(); ++i)
            w.Wr(t[i]);
        w.Stop();
    }
    w.Start();
    session.RunProtocolDecode(w.Data(), w.Length(), 3);
    session.RunProtocolDecode(nullptr, 0, 0);
    ASSERT_EQ(list0.GetCount(), seen.size());
    for (size_t i = 0; i < seen.size(); ++i) {
        const QByteArray raw = list0.GetAt(i)->m_cells[14].toByteArray();
        const int n = uint8_t(raw[1]);
        EXPECT_EQ(raw.mid(11, n), QByteArray(reinterpret_cast<const char *>(seen[i].data()), int(seen[i].size()))) << i;
        EXPECT_EQ(seen[i], transfers[i]) << i;
    }
    PAUnregisterProtocolModule(P::kIdSmbus);
    PAUnregisterProtocolModule(P::kIdI3c);
    PASetSettingsFolderBase(QString());
}

} // namespace mctpmoduletest
