// Record detail texts: the wrapper markup, the hex dump read by Python's html.parser and by
// QTextDocument, the plain text of concatenated wrappers, and the data cells.
#include "apps/mixscope/protocol/detail/PADetailText.h"
#include "core/settings/EnvProperties.h"
#include "testing/python/RunPython.h"

#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

// Gives the text Python's html.parser finds in html. A failure comes back as a text in angle
// brackets, so the comparison in the test fails and prints the cause.
QString pythonText(const QString &html)
{
    // Removes the folder when the function returns, so it has to live until the script has read
    // the file.
    QTemporaryDir dir;
    const QString path = dir.filePath("detail.html");
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return "<no file>";
    f.write(html.toUtf8());
    // Closing flushes the text to disk before the other process opens the file.
    f.close();
    const jxtest::PythonRun py =
        jxtest::RunPythonScript(QStringLiteral("apps/mixscope/protocol/detail/tests/dump_text.py"), {path});
    if (!py.ok())
        return "<python failed: " + QString::fromUtf8(py.err) + ">";
    // The script prints one bare JSON string. The brackets turn it into a one-element array, which
    // QJsonDocument takes as a whole document; no element gives an empty text.
    return QJsonDocument::fromJson("[" + py.out + "]").toVariant().toList().value(0).toString();
}

// Wraps the dump in the Courier pre element first, since HTML would otherwise fold the runs of
// blanks and the line ends that line up the columns.
QString qtText(const QString &html)
{
    QTextDocument doc;
    doc.setHtml(PAWrapCourierHtml(html));
    return doc.toPlainText();
}

// Builds the expected title and column line from the values in force, not from those passed to the
// dump. The indent of digits + 2 covers the offset digits, the "h" and the blank after it.
QString header(const QString &title, int digits, int perLine, bool ascii)
{
    QString h = "\n" + title + "\n" + QString(digits + 2, ' ');
    for (int i = 0; i < perLine; ++i)
        h += QString("%1 ").arg(i, 2, 16, QChar(' ')).toUpper();
    return h + (ascii ? "  ASCII\n" : "\n");
}

} // namespace

TEST(DetailText, WrapperMarkup)
{
    EXPECT_EQ(PAWrapColorHtml("x", QColor(255, 0, 128)), "<span style=\"color:#FF0080;\">x</span>");
    EXPECT_EQ(PAWrapBackgroundHtml("y", QColor(1, 2, 3)), "<span style=\"background-color:#010203;\">y</span>");
    EXPECT_EQ(PAWrapBoldHtml("z"), "<b>z</b>");
    EXPECT_EQ(PAWrapCourierHtml("c"), "<pre><span style=\" font-family:'Courier';\">c</span></pre>");
}

struct DumpCase
{
    const char *name;
    QByteArray bytes;
    int perLine, digits, limit;
    bool ascii;
    QString expected;   // plain text
};

class HexDumps : public ::testing::TestWithParam<DumpCase>
{
};

// One expected text serves both readers, so the markup must mean the same to a plain parser and to
// Qt's rich text.
TEST_P(HexDumps, ReadByPythonAndQt)
{
    const DumpCase &c = GetParam();
    const QString dump = PAHexDumpText(c.bytes, c.perLine, c.digits, "Data", c.ascii, c.limit);
    EXPECT_EQ(pythonText(dump).toStdString(), c.expected.toStdString()) << dump.toStdString();
    EXPECT_EQ(qtText(dump).toStdString(), c.expected.toStdString()) << dump.toStdString();
}

// Each absent byte leaves three blanks, so 3 of 16 bytes leave 13 x 3 = 39 before the ASCII
// column. A lone backslash stays single but one before "n" is doubled. With offsetDigits -1, five
// bytes need 1 digit, and 1 - (-1) = 2 gives "00h". A cut dump ends in three dots without a last
// line end.
INSTANTIATE_TEST_SUITE_P(
    Table, HexDumps,
    ::testing::Values(
        DumpCase{"ThreeBytes", QByteArray("\x41\x00\x5C", 3), 16, 0, -1, true,
                 header("Data", 1, 16, true) + "0h 41 00 5C " + QString(39, ' ') + " A.\\\n"},
        DumpCase{"BackslashN", QByteArray("\x5C\x6E", 2), 16, 0, -1, true,
                 header("Data", 1, 16, true) + "0h 5C 6E " + QString(42, ' ') + " \\\\n\n"},
        DumpCase{"LimitTwo", QByteArray("\x01\x02\x03", 3), 16, 0, 2, false,
                 header("Data", 1, 16, false) + "0h 01 02 " + QString(42, ' ') + " \n.\n.\n."},
        DumpCase{"ZeroPerLine", QByteArray("\x10", 1), 0, 0, -1, false,
                 header("Data", 1, 16, false) + "0h 10 " + QString(45, ' ') + " \n"},
        DumpCase{"FortyPerLine", QByteArray("\x10", 1), 40, 2, -1, false,
                 header("Data", 2, 16, false) + "00h 10 " + QString(45, ' ') + " \n"},
        DumpCase{"TwoLines", QByteArray("ABCDE", 5), 4, -1, -1, true,
                 header("Data", 2, 4, true) + "00h 41 42 43 44  ABCD\n04h 45 " + QString(9, ' ') + " E\n"}),
    [](const ::testing::TestParamInfo<DumpCase> &i) { return std::string(i.param.name); });

TEST(DetailText, EmptyBytesGiveNothing) { EXPECT_EQ(PAHexDumpText(QByteArray(), 16, 0, "t", true, 0), ""); }

TEST(DetailText, TheDefaultLimitTruncatesLongDumps)
{
    // 1024 x 2^k bytes for the setting's k.
    const int limit = 1024 << EnvSettingValue(24).toInt();
    // One hundred bytes past the limit make the dump end in dots. Its last full line starts at
    // limit - 16, and a line at offset limit must not appear.
    const QString dump = PAHexDumpText(QByteArray(limit + 100, 'a'), 16, 0, "t", false, 0);
    EXPECT_TRUE(dump.endsWith(".\n.\n."));
    // toUpper() also raises the "h" of the offset, which replace() lowers again.
    EXPECT_TRUE(dump.contains(QString("%1h ").arg(limit - 16, 0, 16).toUpper().replace("H ", "h ")));
    EXPECT_FALSE(dump.contains(QString("%1h ").arg(limit, 0, 16).toUpper().replace("H ", "h ")));
    // Exactly limit bytes are not cut.
    EXPECT_FALSE(PAHexDumpText(QByteArray(limit, 'a'), 16, 0, "t", false, 0).endsWith("."));
}

TEST(DetailText, PlainTextKeepsEveryConcatenatedWrapper)
{
    // Two wrappers side by side have no common root element, so text after the first one closes
    // must still be collected.
    const QString two = PAWrapColorHtml("first", Qt::red) + PAWrapBoldHtml(" second");
    EXPECT_EQ(PAHtmlPlainText(two), "first second");
    EXPECT_EQ(PAHtmlPlainText(PAWrapBoldHtml("only")), "only");
    EXPECT_EQ(PAHtmlPlainText("plain words"), "plain words");
    // Not well-formed XML: read as HTML.
    // Text up to a fault in the markup counts; a fault before any text reads it as HTML.
    EXPECT_EQ(PAHtmlPlainText("<br>line<p>next"), "linenext");
    EXPECT_EQ(PAHtmlPlainText("<p class=x>hello</p>"), "hello");
    // Without character data the markup itself comes back.
    EXPECT_EQ(PAHtmlPlainText("<b></b>"), "<b></b>");
}

TEST(DetailText, DataCells)
{
    const uint8_t data[3] = {9, 8, 7}, marks[3] = {1, 0, 1};
    EXPECT_EQ(PAMakeDataCell(data, 3), QByteArray("\x01\x09\x08\x07", 4));
    EXPECT_EQ(PAMakeDataCell2(data, marks, 3), QByteArray("\x02\x09\x08\x07\x01\x00\x01", 7));
    // No data still gives the leading form byte.
    EXPECT_EQ(PAMakeDataCell(data, 0), QByteArray("\x01", 1));
}

TEST(DetailText, HexTextCellsGiveTheBytesTheyShow)
{
    EXPECT_EQ(PAHexTextBytes("00 6B 00 02 "), QByteArray("\x00\x6B\x00\x02", 4));
    // Three digits take two bytes: "0ff" is 00 FF and "1A0" is 01 A0. Lower case is accepted.
    EXPECT_EQ(PAHexTextBytes("0ff 1A0 "), QByteArray("\x00\xFF\x01\xA0", 4)) << "nine data bits: two bytes each";
    EXPECT_EQ(PAHexTextBytes("A"), QByteArray("\x0A", 1));
    // One bad group empties the whole result: "12 G4" does not give 12, and five digits are too
    // many for a group.
    for (const char *text : {"", "   ", "Over 512bytes", "12 G4", "12345"})
        EXPECT_TRUE(PAHexTextBytes(QString::fromLatin1(text)).isEmpty()) << text;
}
