// The MCTP record detail read back through Python's html.parser: the message view (title,
// sequence note, PEC field, the bit table shortened past ten rows with its toggle link), the
// transport packet view over SMBus and I3C, the bus-level view, and the toggle links through
// the session's link handler.
#include "apps/mixscope/protocol/modules/mctp/tests/QStringPrint.h"
#include "apps/mixscope/protocol/modules/i3c/tests/I3CBusWords.h"
#include "apps/mixscope/protocol/modules/mctp/MctpDetailBuilder.h"
#include "apps/mixscope/protocol/modules/mctp/MctpModule.h"
#include "apps/mixscope/protocol/modules/mctp/MctpReassembly.h"
#include "apps/mixscope/protocol/modules/mctp/MctpRecordCells.h"
#include "apps/mixscope/protocol/modules/mctp/cMCTPParam.h"
#include "apps/mixscope/protocol/modules/mctp/cPAMCTP_FWData.h"
#include "apps/mixscope/protocol/modules/mctp/decoders/MctpMessageTypes.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/session/PAProtocolTable.h"
#include "apps/mixscope/protocol/session/PASettingsFolder.h"
#include "core/data/jXListRAM.h"
#include "testing/python/RunPython.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTextBrowser>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QStandardItemModel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mctpdetailtest {

namespace P = MCTPParamBlock;
using Bytes = std::vector<uint8_t>;

// A row of the bit table as read back from the HTML. colours[k] is the background of the name cell
// of fields[k]; the colours of value cells are not kept.
struct Row
{
    QString label;
    std::vector<std::pair<QString, QString>> fields;   // name, value
    std::vector<QString> colours;
};

// What the script found in one detail page. It stays empty if the page could not be written or the
// script's output could not be parsed.
struct Detail
{
    QString text;
    std::vector<Row> rows;
    // The link address first, then the text shown for it.
    std::vector<std::pair<QString, QString>> links;
    // Gives the first row with this label, or null. Callers that go straight on to colours rely on
    // the row being there. The pointer ends with the Detail it came from.
    const Row *row(const QString &label) const
    {
        for (const Row &r : rows)
            if (r.label == label)
                return &r;
        return nullptr;
    }
    QString value(const QString &label, const QString &name) const
    {
        if (const Row *r = row(label))
            for (const auto &f : r->fields)
                if (f.first == name)
                    return f.second;
        return QStringLiteral("<none>");
    }
};

// Passes the page to the script through a temporary file and rebuilds the table rows from the flat
// list of cells it returns, each a pair of background colour and text.
Detail readDetail(const QString &html)
{
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("detail.html")));
    Detail d;
    if (!f.open(QIODevice::WriteOnly))
        return d;
    f.write(html.toUtf8());
    // Closing writes out what is still buffered; the script opens the file by name and must find
    // all of it.
    f.close();
    const jxtest::PythonRun run = jxtest::RunPythonScript(
        QStringLiteral("apps/mixscope/protocol/modules/mctp/tests/mctp_detail_html.py"), {f.fileName()});
    // The ASSERT macros need a function returning void, so this one records the failure and
    // carries on, with whatever the output yields.
    EXPECT_TRUE(run.ok()) << run.err.constData();
    const QJsonObject o = QJsonDocument::fromJson(run.out).object();
    d.text = o.value(QStringLiteral("text")).toString();
    for (const QJsonValue &l : o.value(QStringLiteral("links")).toArray())
        d.links.push_back({l.toArray()[0].toString(), l.toArray()[1].toString()});
    // The bit table: a grey label cell, the coloured name cells, then as many value cells.
    const QJsonArray cells = o.value(QStringLiteral("cells")).toArray();
    // The loop moves by whole rows, not by cells: a grey label, two coloured names and two values
    // advance i by five. Cells before or between rows that are not grey are stepped over one at a
    // time.
    for (int i = 0; i < cells.size();) {
        const QJsonArray c = cells[i].toArray();
        if (c[0].toString() != QStringLiteral("#E8E8E8")) {
            ++i;
            continue;
        }
        Row r;
        r.label = c[1].toString();
        int j = i + 1;
        std::vector<QString> names;
        // The names end at the first cell without a colour, which is where the values begin, or at
        // the next grey label.
        while (j < cells.size() && !cells[j].toArray()[0].toString().isEmpty() &&
               cells[j].toArray()[0].toString() != QStringLiteral("#E8E8E8")) {
            names.push_back(cells[j].toArray()[1].toString());
            r.colours.push_back(cells[j].toArray()[0].toString());
            ++j;
        }
        // Pairs the k-th name with the k-th value. If the cells run out first, fields ends up
        // shorter than colours.
        for (size_t k = 0; k < names.size() && j < cells.size(); ++k, ++j)
            r.fields.push_back({names[k], cells[j].toArray()[1].toString()});
        d.rows.push_back(r);
        // j started at i + 1, so the loop moves forward even for a label with no names after it.
        i = j;
    }
    return d;
}

// The check byte covers all bytes given, the address byte included, and goes last: twelve bytes
// put the PEC at +12. The argument is a copy, so the caller's bytes stay usable for further
// variants.
Bytes withPec(Bytes b)
{
    b.push_back(PecCrc8(b.data(), int(b.size())));
    return b;
}

// Gives each test a session with its own record lists. A test calls open() first, then either
// decode() and detail() for records made from bus traffic, or messageDetail() for a record built
// directly.
struct MctpDetail : ::testing::Test
{
    void SetUp() override
    {
        ASSERT_TRUE(RegisterMctpModule());
        ASSERT_TRUE(folder.isValid());
        PASetSettingsFolderBase(folder.path());
    }
    // Undoes state that outlives the fixture, so that the next test can register again. It runs
    // before the members are destroyed, so the settings base no longer points at the temporary
    // folder when that is removed.
    void TearDown() override
    {
        PAUnregisterProtocolModule(P::kIdSmbus);
        PAUnregisterProtocolModule(P::kIdI3c);
        PASetSettingsFolderBase(QString());
    }
    // Create() comes first because the lists are handed to the reader the session has afterwards.
    // A failed ASSERT here leaves only this function, not the test that called it.
    void open(uint32_t id)
    {
        ASSERT_EQ(session.Create(id), 2);
        session.GetFwData()->SetRecordLists(&lock, &lock, &list0, &list1);
    }
    // The cast is unchecked and holds only after open() with one of the two MCTP protocol ids.
    cPAMCTP_FWData *reader() { return static_cast<cPAMCTP_FWData *>(session.m_pFwData.get()); }
    // Turns byte lists into bus words: the CCC codes first, each as a write to the broadcast
    // address, then one framed write per transfer. It resets the session before running, so
    // records from an earlier call do not mix with these.
    void decode(const std::vector<Bytes> &transfers, std::vector<uint8_t> cccs = {})
    {
        i3ctest::BusWords w;
        for (uint8_t c : cccs)
            w.Start().Addr(0xFC).Wr(c).Stop();
        for (const Bytes &t : transfers) {
            // Byte 0 is the address byte with its read/write bit, 0x20 for a write to 10h, so a
            // transfer must hold at least one byte.
            w.Start().Addr(t[0]);
            for (size_t i = 1; i < t.size(); ++i)
                w.Wr(t[i]);
            w.Stop();
        }
        w.Start();
        session.ResetDecode();
        session.RunProtocolDecode(w.Data(), w.Length(), 3);
        // A final call without data ends the input. The I3C test closes its second batch in the
        // same way.
        session.RunProtocolDecode(nullptr, 0, 0);
    }
    QString detail(int table, uint64_t row)
    {
        // The model holds no data and serves only to make an index for the wanted row and column
        // 15. It needs 16 columns and row + 1 rows, since an index outside its size would be
        // invalid.
        QStandardItemModel model(int(row) + 1, 16);
        QString out;
        session.GetCellText(table ? &list1 : &list0, 0, QByteArray(), model.index(int(row), 15), out);
        return out;
    }
    // A message record made as the reader makes one.
    QString messageDetail(const Bytes &message, bool pecError, bool seqError, uint8_t r, uint8_t c, int64_t row = 0,
                          bool noSom = false)
    {
        MctpMessageContext ctx;
        ctx.noSom = noSom;
        // The first byte splits into the IC bit and a 7-bit type: 0x85 gives type 05h with IC 1.
        // Without a SOM there is no type byte, so the type is -1.
        ctx.type = noSom ? -1 : message[0] & 0x7F;
        ctx.ic = noSom ? 0 : message[0] >> 7;
        const int skip = noSom ? 0 : 1;
        // With a SOM the body starts after the type byte; without one, the whole message is body
        // and nothing is skipped.
        ctx.body = QByteArray(reinterpret_cast<const char *>(message.data()) + skip, int(message.size()) - skip);
        ctx.pecError = pecError;
        ctx.sequenceError = seqError;
        ctx.receivedPec = r;
        ctx.computedPec = c;
        PAReportRecord rec;
        MctpFillMessageRecord(rec, ctx, 0);
        QString out;
        // row is the number under which the reader remembers expanded messages. It alone decides
        // whether a long message comes out short or whole.
        EXPECT_TRUE(BuildMctpRecordDetail(reader(), rec, row, out));
        return out;
    }

    QTemporaryDir folder;
    PAProtocolSession session;
    QMutex lock;
    jXListRAM<PAReportRecord> list0, list1;
};

TEST_F(MctpDetail, MessageViewCases)
{
    open(P::kIdSmbus);
    {
        SCOPED_TRACE("one byte: the type only");
        // With only the type byte the body is empty, which leaves the type row and the PEC row.
        // Without an error the PEC is shown alone, with no expected value beside it.
        const Detail d = readDetail(messageDetail({0x00}, false, false, 0x12, 0x12));
        EXPECT_TRUE(d.text.contains(QStringLiteral("0 bytes")));
        ASSERT_EQ(d.rows.size(), 2u);
        EXPECT_EQ(d.rows[0].label, QStringLiteral("+0"));
        EXPECT_EQ(d.rows[1].label, QStringLiteral("PEC"));
        EXPECT_EQ(d.value(QStringLiteral("PEC"), QStringLiteral("PEC")), QStringLiteral("12H"));
        EXPECT_EQ(d.rows[1].colours[0], QStringLiteral("#D5F5E3"));
    }
    {
        SCOPED_TRACE("0x85 is SPDM with IC");
        const Detail d = readDetail(messageDetail({0x85, 0x11, 0x84, 0x00, 0x00}, false, false, 1, 1));
        EXPECT_TRUE(d.text.contains(QStringLiteral("MsgType 05h"))) << d.text.toStdString();
        EXPECT_TRUE(d.text.contains(QStringLiteral("SPDM")));
    }
    {
        SCOPED_TRACE("type 09: bytes listed");
        // The labels count from the start of the message but the names from the start of the body,
        // so D0 stands at +1.
        const Detail d = readDetail(messageDetail({0x09, 0xA1, 0xB2}, false, false, 1, 1));
        EXPECT_EQ(d.value(QStringLiteral("+1"), QStringLiteral("D0")), QStringLiteral("A1"));
        EXPECT_EQ(d.value(QStringLiteral("+2"), QStringLiteral("D1")), QStringLiteral("B2"));
        EXPECT_EQ(d.row(QStringLiteral("+1"))->colours[0], QStringLiteral("#FFFFFF"));
    }
    {
        SCOPED_TRACE("PEC error, equal values");
        // The error flag decides, not a comparison of the two values. Equal values with the flag
        // set mean that the failure was in an earlier packet of the message, and the text has to
        // say so.
        const Detail d = readDetail(messageDetail({0x00, 0x80, 0x02}, true, false, 0x5C, 0x5C));
        EXPECT_EQ(d.value(QStringLiteral("PEC"), QStringLiteral("PEC")), QStringLiteral("5CH (exp 5CH, BAD (earlier pkt))"));
        EXPECT_EQ(d.row(QStringLiteral("PEC"))->colours[0], QStringLiteral("#FADBD8"));
        EXPECT_FALSE(d.text.contains(QStringLiteral("(PktSeq discontinuous)")));
    }
    {
        SCOPED_TRACE("PEC error, other values");
        const Detail d = readDetail(messageDetail({0x00, 0x80, 0x02}, true, false, 0x5C, 0x3A));
        EXPECT_EQ(d.value(QStringLiteral("PEC"), QStringLiteral("PEC")), QStringLiteral("5CH (exp 3AH, BAD)"));
    }
    {
        SCOPED_TRACE("no SOM: all bytes body, no type row, no decoder");
        // Names and labels now both start at 0, because no type byte comes first. Three body rows
        // and the PEC make four.
        const Detail d = readDetail(messageDetail({0x00, 0x80, 0x02}, false, false, 1, 1, 0, true));
        EXPECT_TRUE(d.text.contains(QStringLiteral("Unknown (no SOM)")));
        EXPECT_TRUE(d.text.contains(QStringLiteral("3 bytes")));
        EXPECT_FALSE(d.text.contains(QStringLiteral("MsgType")));
        ASSERT_EQ(d.rows.size(), 4u);
        EXPECT_EQ(d.value("+0", "Msg Body D0"), QStringLiteral("00"));
        EXPECT_EQ(d.value("+2", "Msg Body D2"), QStringLiteral("02"));
        EXPECT_EQ(d.rows[3].label, QStringLiteral("PEC"));
    }
    {
        SCOPED_TRACE("sequence gap, good PEC");
        // A gap in the sequence adds its note to the text but must leave the PEC row in its good
        // colour.
        const Detail d = readDetail(messageDetail({0x00, 0x80, 0x02}, false, true, 0x5C, 0x5C));
        EXPECT_TRUE(d.text.contains(QStringLiteral("(PktSeq discontinuous)")));
        EXPECT_EQ(d.row(QStringLiteral("PEC"))->colours[0], QStringLiteral("#D5F5E3"));
    }
}

TEST_F(MctpDetail, LongMessagesAreShortenedUntilTheToggleLinkIsFollowed)
{
    open(P::kIdSmbus);
    // Type 09 with 8 body bytes: 10 rows, drawn whole, no link.
    Detail d = readDetail(messageDetail({0x09, 1, 2, 3, 4, 5, 6, 7, 8}, false, false, 1, 1, 7));
    EXPECT_EQ(d.rows.size(), 10u);
    EXPECT_TRUE(d.links.empty());
    // 9 body bytes: 11 rows, collapsed.
    const Bytes eleven = {0x09, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    d = readDetail(messageDetail(eleven, false, false, 1, 1, 7));
    // The count is the same as for the full table: +0 to +7, the marker, +9 and the PEC make 11,
    // with the marker standing in place of +8. The labels, not the count, show that the table is
    // shortened.
    ASSERT_EQ(d.rows.size(), 11u);
    EXPECT_EQ(d.rows[7].label, QStringLiteral("+7"));
    EXPECT_EQ(d.rows[8].label, QStringLiteral("..."));
    EXPECT_EQ(d.rows[8].fields[0].first, QStringLiteral("… 1 more rows … (展開全部 to see all)"));
    EXPECT_EQ(d.rows[9].label, QStringLiteral("+9"));
    EXPECT_EQ(d.rows[10].label, QStringLiteral("PEC"));
    ASSERT_EQ(d.links.size(), 1u);
    // The 7 is the row given to messageDetail(), so following the link changes that record and no
    // other.
    EXPECT_EQ(d.links[0].first, QStringLiteral("mctp:toggle?row=7"));
    EXPECT_EQ(d.links[0].second, QStringLiteral("[ -- 展開全部 -- ]"));
    EXPECT_FALSE(d.text.contains(QStringLiteral("[Raw Data]")));
    // The field list is never shortened.
    EXPECT_TRUE(d.text.contains(QStringLiteral("D8")));
    // The link as the window hands it over.
    EXPECT_TRUE(session.HandleDetailLink(&session, d.links[0].first, nullptr));
    d = readDetail(messageDetail(eleven, false, false, 1, 1, 7));
    EXPECT_EQ(d.rows.size(), 11u);
    // The row count has not changed, so the real +8 label in the marker's place is what proves the
    // expansion.
    EXPECT_EQ(d.rows[8].label, QStringLiteral("+8"));
    EXPECT_TRUE(d.text.contains(QStringLiteral("[Raw Data]")));
    ASSERT_EQ(d.links.size(), 1u);
    EXPECT_EQ(d.links[0].second, QStringLiteral("[ -- 收合 -- ]"));
    // Another row stays collapsed; a decode reset empties the set.
    EXPECT_EQ(readDetail(messageDetail(eleven, false, false, 1, 1, 8)).links[0].second, QStringLiteral("[ -- 展開全部 -- ]"));
    // The expanded detail as the detail pane draws it, for a person to look at.
    QTextBrowser pane;
    // A widget needs a running QApplication, so the test program must provide one. Nothing about
    // the picture is checked, and a failed save does not fail the test.
    pane.resize(640, 900);
    pane.setHtml(messageDetail(eleven, false, true, 0x5C, 0x5C, 7));
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../journeys");
    QDir().mkpath(folder);
    pane.grab().save(folder + QStringLiteral("/mctp-message-detail.png"));
    // Comes after the picture, because the reset also forgets that row 7 was expanded.
    session.ResetDecode();
    EXPECT_FALSE(reader()->IsExpanded(7));
}

// All cases run against one session, so each starts from the state its predecessor left. An
// accepted link flips row 12 and a refused one leaves it alone. Adding or moving an accepted case
// changes what the later ones must expect.
TEST_F(MctpDetail, DetailLinkCases)
{
    open(P::kIdI3c);
    struct Case
    {
        const char *link;
        bool result;
        int64_t expandedAfter;   // -1: nothing expanded afterwards
    };
    // An extra n is accepted when it is a number, while n=x refuses the whole link. The scheme is
    // matched by case, and a refusal after row 12 was expanded must leave it expanded.
    const Case cases[] = {
        {"mctp:toggle?row=12", true, 12},
        {"mctp:toggle?row=12", true, -1},
        {"mctp:toggle?row=12&n=3", true, 12},
        {"mctp:toggle?row=12&n=x", false, 12},
        {"mctp:toggle?row=-1", false, 12},
        {"mctp:toggle?n=3", false, 12},
        {"mctp:toggle", false, 12},
        {"mctp:expand?row=12", false, 12},
        {"MCTP:toggle?row=12", false, 12},
        {"mctp:toggle?row=5&row=12", true, -1},      // the last row counts
        {"mctp:toggle?x=1&row&row=12", true, 12},     // x=1 and a bare row are ignored
        {"mctp:toggle?row=abc", false, 12},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.link);
        EXPECT_EQ(PAProtocolSession::HandleDetailLink(&session, QString::fromLatin1(c.link), nullptr), c.result);
        EXPECT_EQ(reader()->IsExpanded(12), c.expandedAfter == 12);
        // Row 5 appears only as the earlier of two row values and must not be toggled along with
        // the last one.
        EXPECT_FALSE(reader()->IsExpanded(5));
    }
}

TEST_F(MctpDetail, SmbusPacketViewCases)
{
    open(P::kIdSmbus);
    // A complete packet without its PEC. The byte count 09 covers the nine bytes from +3 to +11.
    // C8h is 1100 1000 in binary: SOM 1, EOM 1, PktSeq 0, TO 1, tag 0.
    const Bytes base = {0x20, 0x0F, 0x09, 0x11, 0x01, 0x00, 0x08, 0xC8, 0x00, 0x80, 0x02, 0x00};
    // 0x10 is outside the default plan: configure it as an MCTP endpoint.
    session.GetParamData()[P::kMctpMap + 2] = 0x01;
    // Changes one byte and then computes the PEC again, so the altered field is the only thing
    // wrong with the packet.
    auto variant = [&](int at, uint8_t v) {
        Bytes b = base;
        b[size_t(at)] = v;
        return withPec(b);
    };
    Bytes wrongPec = withPec(base);
    // XOR with a value other than zero is certain to change the PEC, whatever it was.
    wrongPec.back() ^= 0x66;
    // The order fixes the record rows used below: 0 the good packet, 1 the byte count, 2 the
    // command code, 3 without SOM, 4 the header version, 5 the PEC.
    decode({withPec(base), variant(2, 0x0A), variant(1, 0x10), variant(7, 0x48), variant(4, 0x02), wrongPec});
    ASSERT_EQ(list0.GetCount(), 6u);
    Detail d = readDetail(detail(0, 0));
    EXPECT_TRUE(d.text.startsWith(QStringLiteral("Type: "))) << d.text.toStdString();
    EXPECT_EQ(d.value("+0", "Slave Address"), QStringLiteral("10h"));
    EXPECT_EQ(d.value("+0", "Wr"), QStringLiteral("0"));
    EXPECT_EQ(d.value("+1", "Command Code"), QStringLiteral("0F (MCTP)"));
    EXPECT_EQ(d.value("+2", "Byte Count"), QStringLiteral("09"));
    EXPECT_EQ(d.value("+3", "Source Slave Addr"), QStringLiteral("08h"));
    EXPECT_EQ(d.value("+3", "MCTP"), QStringLiteral("1"));
    EXPECT_EQ(d.value("+4", "Resv"), QStringLiteral("0"));
    EXPECT_EQ(d.value("+4", "Hdr Ver"), QStringLiteral("1"));
    EXPECT_EQ(d.value("+5", "Destination EID"), QStringLiteral("00 (Null EID)"));
    EXPECT_EQ(d.value("+6", "Source EID"), QStringLiteral("08"));
    EXPECT_EQ(d.value("+7", "SOM"), QStringLiteral("1"));
    EXPECT_EQ(d.value("+7", "EOM"), QStringLiteral("1"));
    EXPECT_EQ(d.value("+7", "PktSeq"), QStringLiteral("0"));
    EXPECT_EQ(d.value("+7", "TO"), QStringLiteral("1"));
    EXPECT_EQ(d.value("+7", "Msg Tag"), QStringLiteral("0"));
    EXPECT_EQ(d.value("+8", "IC"), QStringLiteral("0"));
    EXPECT_EQ(d.value("+8", "Msg Type"), QStringLiteral("MCTP Control (00)"));
    ASSERT_NE(d.row("+12"), nullptr);
    EXPECT_TRUE(d.value("+12", "PEC").endsWith(QStringLiteral(" (OK)")));
    EXPECT_NE(d.row("+9"), nullptr);   // the control decoder's rows from O = 9
    EXPECT_TRUE(d.text.contains(QStringLiteral("[Raw Data]")));

    // The expected 09h comes from the bytes on the bus, since the count in this packet itself says
    // 0A.
    EXPECT_EQ(readDetail(detail(0, 1)).value("+2", "Byte Count"), QStringLiteral("0A (exp 09h)"));
    EXPECT_EQ(readDetail(detail(0, 2)).value("+1", "Command Code"), QStringLiteral("10 (≠ 0Fh!)"));
    // 48h is C8h with the top bit cleared. Without SOM the byte at +8 is no longer a message type
    // but the first body byte, so +10 holds D2.
    d = readDetail(detail(0, 3));   // SOM 0
    EXPECT_EQ(d.row("+8")->fields[0].first, QStringLiteral("Msg Body D0"));
    EXPECT_EQ(d.value("+10", "Msg Body D2"), QStringLiteral("02"));
    EXPECT_TRUE(d.text.indexOf(QStringLiteral("Msg Type")) < 0);
    EXPECT_EQ(readDetail(detail(0, 4)).value("+4", "Hdr Ver"), QStringLiteral("2 (invalid!)"));
    const QString bad = readDetail(detail(0, 5)).value("+12", "PEC");
    EXPECT_TRUE(bad.contains(QStringLiteral(" (BAD calc "))) << bad.toStdString();
}

TEST_F(MctpDetail, I3cPacketAndBusViews)
{
    open(P::kIdI3c);
    // The same map as for SMBus: 30h gives byte 6, bit 0. OR keeps the other addresses of that
    // byte as they were.
    session.GetParamData()[P::kMctpMap + 0x30 / 8] |= uint8_t(1u << (0x30 % 8));
    // A private write to the endpoint, one to an undeclared address, then a broadcast RSTDAA.
    decode({withPec({0x60, 0x01, 0x0A, 0x08, 0xC8, 0x00, 0x80, 0x02}), {0xA2, 0x11, 0x22}}, {});
    i3ctest::BusWords w;
    w.Start().Addr(0xFC).Wr(0x06).Stop().Start();
    // Runs without a reset, so the broadcast is added behind the two records already there and
    // becomes row 2.
    session.RunProtocolDecode(w.Data(), w.Length(), 3);
    session.RunProtocolDecode(nullptr, 0, 0);
    ASSERT_EQ(list0.GetCount(), 3u);
    Detail d = readDetail(detail(0, 0));
    EXPECT_TRUE(d.text.startsWith(QStringLiteral("Type: MCTP"))) << d.text.toStdString();
    EXPECT_EQ(d.value("+0", "Slave Address"), QStringLiteral("30h"));
    // Over I3C the MCTP header follows the address byte directly, with no command code, byte count
    // or source address. The version is therefore at +1, not +4, and the PEC of this eight-byte
    // packet is at +8.
    EXPECT_EQ(d.value("+1", "Hdr Ver"), QStringLiteral("1"));
    EXPECT_EQ(d.value("+2", "Destination EID"), QStringLiteral("0A"));
    EXPECT_EQ(d.value("+3", "Source EID"), QStringLiteral("08"));
    EXPECT_EQ(d.value("+4", "SOM"), QStringLiteral("1"));
    EXPECT_EQ(d.value("+5", "Msg Type"), QStringLiteral("MCTP Control (00)"));
    EXPECT_TRUE(d.value("+8", "PEC").endsWith(QStringLiteral(" (OK)")));

    // The undeclared address: the bus-level text.
    const QString bus = detail(0, 1);
    // A2h is address 51h with the write bit. The address was not declared an endpoint, so the
    // record gets the bus text, not the packet table.
    d = readDetail(bus);
    EXPECT_TRUE(bus.contains(QStringLiteral("<b>Private</b>"))) << bus.toStdString();
    // Only a CCC puts a name after a dash, so a private transfer must not show one.
    EXPECT_FALSE(bus.contains(QStringLiteral(" - <b>")));
    EXPECT_TRUE(d.text.contains(QStringLiteral("  51H-Write(0), ACK=0\n")));
    EXPECT_TRUE(d.text.contains(QStringLiteral("\n11, T")));
    // The broadcast CCC adds its name.
    const QString ccc = detail(0, 2);
    EXPECT_TRUE(ccc.contains(QStringLiteral(" - <b>RSTDAA</b>"))) << ccc.toStdString();
    EXPECT_TRUE(readDetail(ccc).text.contains(QStringLiteral("RSTDAA(06), T")));
}

// Feeds the builder hand-made raw cells that end too early. Two outcomes are told apart: a refusal
// that leaves the output untouched, and a detail that is built but says the data is insufficient.
TEST_F(MctpDetail, ShortRawCellsAreReadWithinTheirBytes)
{
    open(P::kIdI3c);
    PAReportRecord rec;
    // The marker text shows that a refused call did not write to the output.
    QString out = QStringLiteral("kept");
    // The length is passed explicitly because the data holds zero bytes; without it QByteArray
    // would stop at the first one.
    rec.m_cells[14] = QByteArray("\x03\x05\x00\x00\x00\x01\x00\x00", 8);   // block of 2 bytes
    EXPECT_FALSE(BuildMctpRecordDetail(reader(), rec, 0, out));
    EXPECT_EQ(out, QStringLiteral("kept"));
    // Kind 2 with 9 values claimed but none there.
    rec.m_cells[14] = QByteArray("\x03\x09\x00\x00\x00\x01\x00\x00\x02\x20\xFF", 11);
    // ASSERT, because the checks after it read the text that this call must have produced.
    ASSERT_TRUE(BuildMctpRecordDetail(reader(), rec, 0, out));
    EXPECT_TRUE(out.contains(QStringLiteral("[Insufficient data]")));
    EXPECT_TRUE(out.contains(QStringLiteral("<b>I2C_STATIC</b>")));
    // A bus transfer with values but no room for its codes.
    rec.m_cells[14] = QByteArray("\x03\x02\x00\x00\x00\x01\x00\x00\x07\x20\xFF\xA2\x11", 13);
    ASSERT_TRUE(BuildMctpRecordDetail(reader(), rec, 0, out));
    EXPECT_TRUE(out.contains(QStringLiteral("[Insufficient data]")));
    // A message record without a message.
    PAReportRecord empty;
    // The marker is set again, since the successful calls above have replaced it.
    out = QStringLiteral("kept");
    EXPECT_FALSE(BuildMctpRecordDetail(reader(), empty, 0, out));
    EXPECT_EQ(out, QStringLiteral("kept"));
}

} // namespace mctpdetailtest
