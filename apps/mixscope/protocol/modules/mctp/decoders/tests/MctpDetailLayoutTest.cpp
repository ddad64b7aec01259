// The MCTP detail layout: its formatters, both HTML renderings checked string by string and read
// back by Python's html.parser, the table drawn by a rich-text browser, and the message-type
// names and SMBus PEC (against crcmod).
#include "apps/mixscope/protocol/modules/mctp/decoders/MctpDetailLayout.h"
#include "apps/mixscope/protocol/modules/mctp/decoders/MctpMessageTypes.h"
#include "testing/python/RunPython.h"

#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextFrame>
#include <QTextTable>

#include <gtest/gtest.h>

#include <vector>

namespace {

// This is the exact text that the expected tables in the string tests start with: the opening tag
// and the header row. The widths add up: one 64-pixel offset column and eight 48-pixel bit columns
// make 448. The match is character by character, so a change of attribute order or spacing in the
// renderer fails every test that uses it.
const QString kTableStart = QStringLiteral(
    "<table border='1' width='448' cellspacing='0' cellpadding='3' style='border-collapse:collapse; "
    "font-family:Consolas,monospace; font-size:9pt;'><tr style='background:#D4E6F1;color:#1B4F72;'><th width='64'>Offset</th>"
    "<th width='48'>7</th><th width='48'>6</th><th width='48'>5</th><th width='48'>4</th><th width='48'>3</th>"
    "<th width='48'>2</th><th width='48'>1</th><th width='48'>0</th></tr>");

// Builds a layout of one row in which all fields share the same value and colour, so a case table
// can state a layout in a single expression. The defaults are an empty value and a white cell.
MctpDetailLayout OneRow(const QString &label, const std::vector<std::pair<QString, int>> &fields,
                        const QString &value = QString(), const QString &colour = QStringLiteral("#FFFFFF"))
{
    MctpDetailLayout layout;
    // The row has to come first: a field goes into a row that already exists, and without one it
    // is dropped, as the next test checks.
    AddDetailRow(layout, label);
    for (const auto &f : fields)
        AddDetailField(layout, f.first, f.second, value, colour);
    return layout;
}

TEST(MctpDetailLayout, FieldOnEmptyLayoutIsDropped)
{
    // No row is added before the field, so there is nothing to hold it. The field must vanish
    // without creating a row: the table keeps its header only, and the field list comes out empty.
    MctpDetailLayout layout;
    AddDetailField(layout, QStringLiteral("Lost"), 8, QStringLiteral("00"), QStringLiteral("#FFFFFF"));
    EXPECT_TRUE(layout.isEmpty());
    EXPECT_EQ(MctpLayoutTableHtml(layout), kTableStart + QStringLiteral("</table>"));
    EXPECT_EQ(MctpLayoutFieldsHtml(layout), QString());
}

TEST(MctpDetailLayout, Formatters)
{
    // The hex formatters keep only the low bits of their argument: 1A5h becomes A5 with two digits
    // and 3Ch becomes C with one. Small values are padded, so 0Fh stays 0F.
    EXPECT_EQ(DetailHex2(0x1A5), QStringLiteral("A5"));
    EXPECT_EQ(DetailHex2(0x0F), QStringLiteral("0F"));
    EXPECT_EQ(DetailHex1(0x3C), QStringLiteral("C"));
    // Only bit 0 counts: 2 is 10b and gives 0, 3 is 11b and gives 1. A caller can therefore shift
    // a byte and pass the result unmasked.
    EXPECT_EQ(DetailBitText(2), QStringLiteral("0"));
    EXPECT_EQ(DetailBitText(3), QStringLiteral("1"));
    EXPECT_EQ(DetailOffsetLabel(12), QStringLiteral("+12"));
    EXPECT_EQ(DetailOffsetLabel(0), QStringLiteral("+0"));

    struct Case { unsigned eid; bool destination; const char *text; };
    // The destination flag matters for FFh alone, which is named Broadcast as a destination and
    // stays a bare FF as a source. 00h, 01h and 07h read the same either way, and 08h is the first
    // value shown without a note.
    const Case cases[] = {
        {0xFF, true, "FF (Broadcast)"}, {0xFF, false, "FF"},         {0x00, true, "00 (Null EID)"},
        {0x00, false, "00 (Null EID)"}, {0x07, true, "07 (Reserved)"}, {0x07, false, "07 (Reserved)"},
        {0x01, false, "01 (Reserved)"}, {0x08, true, "08"},           {0x08, false, "08"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DetailEidText(c.eid, c.destination), QLatin1String(c.text)) << c.eid << ' ' << c.destination;
}

TEST(MctpDetailLayout, TableCells)
{
    // The rows member holds only what stands between kTableStart and the closing table tag.
    struct Case { const char *what; MctpDetailLayout layout; QString rows; };
    // An empty colour falls back to #F0F0F0 in the name cell. Table text is not escaped, unlike in
    // the field list. A row without fields still gives two table rows, which its offset cell with
    // rowspan 2 needs. The texts %1, %2 and %3 would be replaced if the renderer filled them in by
    // chained QString::arg calls, so they must come through untouched, and a width of 16 becomes a
    // colspan of 16 without clamping.
    const Case cases[] = {
        {"empty colour, empty value", OneRow(QStringLiteral("+3"), {{QStringLiteral("Byte"), 8}}, QString(), QString()),
         QStringLiteral("<tr><td rowspan='2' width='64' align='center' style='background:#E8E8E8;'><b>+3</b></td>"
                        "<td colspan='8' align='center' style='background:#F0F0F0; font-size:8pt;'><b>Byte</b></td>"
                        "</tr><tr><td colspan='8' align='center'></td></tr>")},
        {"markup drawn as it is", OneRow(QStringLiteral("+0"), {{QStringLiteral("<i>N</i>"), 4}}, QStringLiteral("a<b")),
         QStringLiteral("<tr><td rowspan='2' width='64' align='center' style='background:#E8E8E8;'><b>+0</b></td>"
                        "<td colspan='4' align='center' style='background:#FFFFFF; font-size:8pt;'><b><i>N</i></b></td>"
                        "</tr><tr><td colspan='4' align='center'>a<b</td></tr>")},
        {"row without fields", OneRow(QStringLiteral("..."), {}),
         QStringLiteral("<tr><td rowspan='2' width='64' align='center' style='background:#E8E8E8;'><b>...</b></td></tr><tr></tr>")},
        {"placeholders left alone", OneRow(QStringLiteral("%2"), {{QStringLiteral("%1"), 16}}, QStringLiteral("%3")),
         QStringLiteral("<tr><td rowspan='2' width='64' align='center' style='background:#E8E8E8;'><b>%2</b></td>"
                        "<td colspan='16' align='center' style='background:#FFFFFF; font-size:8pt;'><b>%1</b></td>"
                        "</tr><tr><td colspan='16' align='center'>%3</td></tr>")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(MctpLayoutTableHtml(c.layout), kTableStart + c.rows + QStringLiteral("</table>")) << c.what;
}

// Builds the expected label part of a field line. The count of spaces is given by hand in each
// case instead of being worked out here, so the test does not repeat the renderer's sum. Label and
// spaces fill nine characters: "5" takes 8 spaces, "7[5:4]" takes 3 and "123[7:4]" takes 1.
QString Label(const QString &label, int nbsp)
{
    return QStringLiteral("<span style='color:#2E86C1;font-weight:bold;'>") + label + QStringLiteral("</span>")
           + QStringLiteral("&nbsp;").repeated(nbsp);
}

TEST(MctpDetailLayout, FieldListLines)
{
    struct Case { const char *what; MctpDetailLayout layout; QString html; };
    // Bit ranges count down from bit 7 within the row: widths 1 1 2 1 3 give 7, 6, 5:4, 3 and 2:0.
    // A field that fills the whole byte gets the offset alone, without its plus sign. In the 4,
    // 12, 1 case the first field takes 7:4 and leaves four bits, so the 12-bit field does not fit;
    // it and the one after it lose their ranges. A label without digits gets no label part at all.
    // Names and values are both escaped here.
    const Case cases[] = {
        {"empty value has no value part", OneRow(QStringLiteral("+5"), {{QStringLiteral("Byte"), 8}}),
         Label(QStringLiteral("5"), 8) + QStringLiteral("Byte<br>")},
        {"value escaped", OneRow(QStringLiteral("+1"), {{QStringLiteral("A&\"B\""), 8}}, QStringLiteral("<x>")),
         Label(QStringLiteral("1"), 8) + QStringLiteral("A&amp;&quot;B&quot; = <b>&lt;x&gt;</b><br>")},
        {"label without digits", OneRow(QStringLiteral("PEC"), {{QStringLiteral("PEC"), 8}}, QStringLiteral("3C")),
         QStringLiteral("PEC = <b>3C</b><br>")},
        {"eight-character label, one space; 12 bits after 4 and all after it digits only",
         OneRow(QStringLiteral("+123"), {{QStringLiteral("a"), 4}, {QStringLiteral("b"), 12}, {QStringLiteral("c"), 1}}),
         Label(QStringLiteral("123[7:4]"), 1) + QStringLiteral("a<br>") + Label(QStringLiteral("123"), 6)
             + QStringLiteral("b<br>") + Label(QStringLiteral("123"), 6) + QStringLiteral("c<br>")},
        {"widths 1 1 2 1 3", OneRow(QStringLiteral("+7"), {{QStringLiteral("a"), 1}, {QStringLiteral("b"), 1}, {QStringLiteral("c"), 2},
                                                             {QStringLiteral("d"), 1}, {QStringLiteral("e"), 3}}),
         Label(QStringLiteral("7[7]"), 5) + QStringLiteral("a<br>") + Label(QStringLiteral("7[6]"), 5) + QStringLiteral("b<br>")
             + Label(QStringLiteral("7[5:4]"), 3) + QStringLiteral("c<br>") + Label(QStringLiteral("7[3]"), 5)
             + QStringLiteral("d<br>") + Label(QStringLiteral("7[2:0]"), 3) + QStringLiteral("e<br>")},
        {"widths 7 1, then a field beyond bit 0",
         OneRow(QStringLiteral("+0"), {{QStringLiteral("a"), 7}, {QStringLiteral("b"), 1}, {QStringLiteral("c"), 2}}),
         Label(QStringLiteral("0[7:1]"), 3) + QStringLiteral("a<br>") + Label(QStringLiteral("0[0]"), 5) + QStringLiteral("b<br>")
             + Label(QStringLiteral("0"), 8) + QStringLiteral("c<br>")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(MctpLayoutFieldsHtml(c.layout), c.html) << c.what;
}

// Shared by the HTML parser test and the rich-text browser test. Both hold numbers worked out from
// these rows by hand, so a change here must be carried into the list of wanted lines and the cell
// positions below.
MctpDetailLayout SampleLayout()
{
    MctpDetailLayout layout;
    AddDetailRow(layout, QStringLiteral("+0"));
    AddDetailField(layout, QStringLiteral("Rq"), 1, QStringLiteral("1"), QStringLiteral("#FCF3CF"));
    // The empty colour makes both readers meet the fallback #F0F0F0.
    AddDetailField(layout, QStringLiteral("D"), 1, QStringLiteral("0"), QString());
    AddDetailField(layout, QStringLiteral("Instance ID"), 6, QStringLiteral("0A"), QStringLiteral("#D5F5E3"));
    AddDetailRow(layout, QStringLiteral("+12"));
    // The quotes in the name are escaped in the field list and must read back as plain quotes.
    AddDetailField(layout, QStringLiteral("Command \"Code\""), 8, QStringLiteral("05 (GetMessageTypeSupport)"),
                   QStringLiteral("#FFFFFF"));
    AddDetailRow(layout, QStringLiteral("PEC"));
    AddDetailField(layout, QStringLiteral("PEC"), 8, QStringLiteral("3C"), QStringLiteral("#FADBD8"));
    AddDetailRow(layout, QStringLiteral("+123"));
    AddDetailField(layout, QStringLiteral("hi"), 4, QString(), QStringLiteral("#D6EAF8"));
    // Twelve bits after four run past the end of a byte. With the two bits that follow, the row is
    // 4 + 12 + 2 = 18 bits wide, wider than the eight of the header.
    AddDetailField(layout, QStringLiteral("wide"), 12, QStringLiteral("ABC"), QStringLiteral("#D6EAF8"));
    AddDetailField(layout, QStringLiteral("after"), 2, QStringLiteral("1"), QString());
    // This row stays without fields: it adds two rows to the table and no line to the field list.
    AddDetailRow(layout, QStringLiteral("..."));
    return layout;
}

TEST(MctpDetailLayout, RenderingsReadBackByHtmlParser)
{
    const MctpDetailLayout layout = SampleLayout();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Each pair is a file name and its content, so one run of the script reads both renderings and
    // prints a single JSON object.
    const jxtest::PythonRun run = jxtest::RunPythonScriptOnFiles(
        QStringLiteral("apps/mixscope/protocol/modules/mctp/decoders/tests/mctp_layout_html.py"),
        {{QStringLiteral("table.html"), MctpLayoutTableHtml(layout).toUtf8()},
         {QStringLiteral("fields.html"), MctpLayoutFieldsHtml(layout).toUtf8()}});
    // Stops here on a failed run, because the checks below would only report missing JSON values
    // and hide the script's own message.
    ASSERT_TRUE(run.ok()) << run;
    const QJsonObject doc = QJsonDocument::fromJson(run.out).object();
    const QJsonArray table = doc.value(QStringLiteral("table")).toArray();

    // The header row, then two table rows per layout row.
    ASSERT_EQ(table.size(), 1 + 2 * layout.size());
    const QJsonArray header = table[0].toArray();
    ASSERT_EQ(header.size(), 9);
    EXPECT_EQ(header[0].toObject().value(QStringLiteral("text")).toString(), QStringLiteral("Offset"));
    // The bit columns run from 7 on the left to 0 on the right, after the offset column.
    for (int b = 0; b < 8; ++b)
        EXPECT_EQ(header[1 + b].toObject().value(QStringLiteral("text")).toString(), QString::number(7 - b));
    for (int r = 0; r < layout.size(); ++r) {
        const MctpDetailRow &row = layout[r];
        // Layout row r becomes table rows 1 + 2r and 2 + 2r; row 3, for example, is read from 7
        // and 8. The offset cell spans both but is written only in the first, so names are shifted
        // by one cell against values.
        const QJsonArray names = table[1 + 2 * r].toArray();
        const QJsonArray values = table[2 + 2 * r].toArray();
        // The sizes are asserted before the cells are indexed, so a missing cell ends the test
        // with the row number.
        ASSERT_EQ(names.size(), 1 + row.fields.size()) << r;
        ASSERT_EQ(values.size(), row.fields.size()) << r;
        const QJsonObject offset = names[0].toObject();
        EXPECT_EQ(offset.value(QStringLiteral("text")).toString(), row.label);
        EXPECT_EQ(offset.value(QStringLiteral("rowspan")).toInt(), 2);
        EXPECT_EQ(offset.value(QStringLiteral("background")).toString(), QStringLiteral("#E8E8E8"));
        for (int f = 0; f < row.fields.size(); ++f) {
            const MctpDetailField &field = row.fields[f];
            const QJsonObject name = names[1 + f].toObject();
            const QJsonObject value = values[f].toObject();
            EXPECT_EQ(name.value(QStringLiteral("text")).toString(), field.name);
            EXPECT_EQ(name.value(QStringLiteral("colspan")).toInt(), field.width);
            EXPECT_EQ(name.value(QStringLiteral("background")).toString(),
                      field.colour.isEmpty() ? QStringLiteral("#F0F0F0") : field.colour);
            EXPECT_EQ(value.value(QStringLiteral("text")).toString(), field.value);
            EXPECT_EQ(value.value(QStringLiteral("colspan")).toInt(), field.width);
        }
    }

    struct Line { const char *label; int nbsp; };
    // One entry for each field in layout order, with the label as read back from the HTML. The PEC
    // field has no label and no spaces, and the row without fields has no entry.
    const Line want[] = {{"0[7]", 5}, {"0[6]", 5}, {"0[5:0]", 3}, {"12", 7}, {"", 0}, {"123[7:4]", 1}, {"123", 6}, {"123", 6}};
    const QJsonArray lines = doc.value(QStringLiteral("fields")).toArray();
    ASSERT_EQ(lines.size(), int(sizeof want / sizeof want[0]));
    // Runs on across the rows and is not reset for each one, since the field list is flat.
    int i = 0;
    for (const MctpDetailRow &row : layout)
        for (const MctpDetailField &field : row.fields) {
            const QJsonObject line = lines[i].toObject();
            EXPECT_EQ(line.value(QStringLiteral("label")).toString(), QLatin1String(want[i].label)) << i;
            EXPECT_EQ(line.value(QStringLiteral("nbsp")).toInt(), want[i].nbsp) << i;
            EXPECT_EQ(line.value(QStringLiteral("name")).toString(), field.name) << i;
            // The field named hi has an empty value and so no value part in its line; a missing
            // JSON value also reads as an empty string, so the two agree.
            EXPECT_EQ(line.value(QStringLiteral("value")).toString(), field.value) << i;
            ++i;
        }
}

// The detail pane is a rich-text view: the table must come out there as a table of nine
// columns whose cells span as the fields do.
TEST(MctpDetailLayout, TableDrawnByRichTextBrowser)
{
    const MctpDetailLayout layout = SampleLayout();
    QTextBrowser browser;
    browser.resize(520, 420);
    browser.setHtml(MctpLayoutTableHtml(layout));
    browser.show();

    QTextTable *table = nullptr;
    // A QTextTable is a kind of QTextFrame, so the table is found by casting the direct children
    // of the root frame; other frames cast to null and are passed over.
    for (QTextFrame *frame : browser.document()->rootFrame()->childFrames())
        if ((table = qobject_cast<QTextTable *>(frame)))
            break;
    ASSERT_NE(table, nullptr);
    // The "+123" row spans 18 bit columns (a 12-bit field drawn as it comes): 1 + 18 columns.
    EXPECT_EQ(table->columns(), 19);
    // The count is the same as in the parser test: the header row, then two rows for each layout
    // row.
    EXPECT_EQ(table->rows(), 1 + 2 * layout.size());
    EXPECT_EQ(table->cellAt(1, 0).rowSpan(), 2);
    EXPECT_EQ(table->cellAt(1, 1).columnSpan(), 1);
    // Columns are counted in bits: column 0 is the offset, Rq and D take columns 1 and 2, and the
    // six-bit Instance ID starts at column 3.
    EXPECT_EQ(table->cellAt(1, 3).columnSpan(), 6);
    // Table row 3 is the name row of the second layout row, whose single field covers eight
    // columns.
    EXPECT_EQ(table->cellAt(3, 1).columnSpan(), 8);
    EXPECT_EQ(table->cellAt(1, 3).format().background().color(), QColor(QStringLiteral("#D5F5E3")));
    EXPECT_EQ(table->cellAt(1, 2).format().background().color(), QColor(QStringLiteral("#F0F0F0")));

    // Grabbing makes the widget paint itself. Without the environment variable the only check on
    // the image is that it is not null.
    const QImage shot = browser.grab().toImage();
    EXPECT_FALSE(shot.isNull());
    // For a person to look at the drawing: MCTP_LAYOUT_SHOT=<file.png>.
    const QByteArray shotPath = qgetenv("MCTP_LAYOUT_SHOT");
    if (!shotPath.isEmpty()) {
        EXPECT_TRUE(shot.save(QString::fromLocal8Bit(shotPath)));
    }
}

TEST(MctpMessageTypes, Names)
{
    struct Case { unsigned type; const char *name; };
    // 80h and FFFFFFFFh show that the type is not cut to seven bits first: masked, they would
    // become 00h and 7Fh and be named MCTP Control and Vendor IANA. 0Ah and 7Dh lie in the gap
    // between the named low types and the vendor types.
    const Case cases[] = {{0x00, "MCTP Control"}, {0x02, "NC-SI"}, {0x06, "Secured Messages"}, {0x09, "PCIe-MI"},
                          {0x0A, "Reserved"},     {0x7D, "Reserved"}, {0x7E, "Vendor PCI"},     {0x7F, "Vendor IANA"},
                          {0x80, "Reserved"},     {0xFFFFFFFFu, "Reserved"}};
    for (const Case &c : cases)
        EXPECT_STREQ(MctpMessageTypeName(c.type), c.name) << c.type;
}

TEST(MctpMessageTypes, PecOfFixedBytes)
{
    const uint8_t one = 0x01;
    const uint8_t abc[] = {'a', 'b', 'c'};
    // A count of zero or less must give 0 without a read of the data, so a null pointer is allowed
    // with it.
    EXPECT_EQ(PecCrc8(nullptr, 0), 0x00);
    EXPECT_EQ(PecCrc8(abc, 0), 0x00);
    EXPECT_EQ(PecCrc8(abc, -3), 0x00);
    // Easy to follow by hand: seven shifts bring 01h to 80h, and the eighth carries the bit out
    // and leaves the polynomial's low byte, 07h.
    EXPECT_EQ(PecCrc8(&one, 1), 0x07);
    EXPECT_EQ(PecCrc8(abc, 3), 0x5F);
}

TEST(MctpMessageTypes, PecAgreesWithCrcmod)
{
    // The fixed seed gives the same strings on each run, so a failure at some index can be
    // repeated.
    QRandomGenerator random(0x4D435450);
    std::vector<QByteArray> strings;
    QByteArray lines;
    for (int i = 0; i < 64; ++i) {
        // The upper bound is exclusive, so lengths are 1 to 299 and no string gives a blank line
        // in the script's input.
        QByteArray bytes(int(random.bounded(1, 300)), '\0');
        for (char &b : bytes)
            b = char(random.bounded(256));
        strings.push_back(bytes);
        lines += bytes.toHex() + '\n';
    }
    const jxtest::PythonRun run = jxtest::RunPythonScriptOnFiles(
        QStringLiteral("apps/mixscope/protocol/modules/mctp/decoders/tests/pec_crc8.py"), {{QStringLiteral("bytes.txt"), lines}});
    ASSERT_TRUE(run.ok()) << run;
    // Trimming first drops the final newline, which would otherwise add an empty last element and
    // break the count.
    const QList<QByteArray> out = run.out.trimmed().split('\n');
    ASSERT_EQ(out.size(), int(strings.size()));
    for (size_t i = 0; i < strings.size(); ++i) {
        const uint8_t pec = PecCrc8(reinterpret_cast<const uint8_t *>(strings[i].constData()), strings[i].size());
        // The number is padded to two digits before the comparison, so a PEC of 5 is compared as
        // 05. Both lists keep the order of the input lines, which lets one index serve both.
        EXPECT_EQ(QByteArray::number(pec, 16).toUpper().rightJustified(2, '0'), out[int(i)].trimmed()) << i;
    }
}

} // namespace
