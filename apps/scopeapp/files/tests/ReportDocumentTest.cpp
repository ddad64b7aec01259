// The waveform reports written into real files and read back by their users' tools: the HTML by
// Python's html.parser and by headless Chromium, the ODT by zipfile and an XML parser of its
// content, the PDF by a reader of its page objects and their texts; and the settings summaries
// they are made of.
#include "apps/scopeapp/files/jobs/DataExportJobs.h"
#include "apps/scopeapp/files/jobs/ReportDocumentJobs.h"
#include "apps/scopeapp/files/WaveReportWriter.h"
#include "apps/scopeapp/files/tests/WaveFileFixture.h"

#include "common/format/ScopeFormat.h"
#include "common/scope/TrigParamStandard.h"
#include "testing/RequireOrSkip.h"
#include "testing/python/RunPython.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QTemporaryDir>

#include <cstring>

using namespace wftest;

// Readable failure messages.
inline void PrintTo(const QString &text, std::ostream *os) { *os << '"' << text.toStdString() << '"'; }
// Google Test finds PrintTo through the argument's own namespace, so it stands outside the unnamed
// one. The bar between the items shows where one ends, as many texts here contain blanks.
inline void PrintTo(const QStringList &list, std::ostream *os) { *os << '[' << list.join(QStringLiteral("|")).toStdString() << ']'; }

namespace {

// One script for all formats. Its first argument chooses what it reads: html, odt, pdf or browser.
const QString kReader = QStringLiteral("apps/scopeapp/files/tests/report_reader.py");

// Runs the reader and takes the JSON object it prints. A failed run is recorded but does not stop
// the test, and unparsable output gives an empty object, so callers ASSERT the sizes before they
// index.
QJsonObject ReadBack(const QStringList &args)
{
    const jxtest::PythonRun run = jxtest::RunPythonScript(kReader, args);
    EXPECT_TRUE(run.ok()) << run;
    return QJsonDocument::fromJson(run.out).object();
}

// Numbered texts: Words("T", 2, 5) gives T5 and T6. The prefix must hold no place marker such as
// %1, as it goes through arg() before the number does.
QStringList Words(const QString &prefix, int n, int from = 1)
{
    QStringList out;
    for (int i = 0; i < n; ++i)
        out << QStringLiteral("%1%2").arg(prefix).arg(from + i);
    return out;
}

// A record of seven settings entries (only those in `mask` present) and decode tables.
ReportInfo Record(int32_t mask)
{
    ReportInfo info;
    // A fixed date, so the tests can compare the printed date line word for word.
    FillReportInfo(info, QDate(2026, 12, 31));
    // Deliberately not the size of a report picture: the size seen after a prepare call is then
    // the writer's doing.
    info.pixReport = QPixmap(64, 48);
    info.pixReport.fill(Qt::darkBlue);
    for (int k = 0; k < ReportInfo::kFirstDecodeEntry; ++k) {
        // Bit k stands for entry k. An absent section still takes its place as a placeholder, so
        // the trigger section is at index 2 whatever else is present.
        if (mask & (1 << k))
            info.appendSection(QStringLiteral("Section %1").arg(k), Words(QStringLiteral("T"), 4),
                               Words(QStringLiteral("V"), 4), 4, 1 << k);
        else
            info.appendPlaceholder();
    }
    return info;
}

// The reader gives an HTML cell as an array with the text first, then bold and alignment, and an
// ODT cell as an object with the text under a key. Both end up as plain texts here.
QStringList RowTexts(const QJsonArray &row)
{
    QStringList out;
    for (const QJsonValue &cell : row)
        out << (cell.isArray() ? cell.toArray().first().toString() : cell.toObject()["text"].toString());
    return out;
}

// Holds what a report needs from preparation to file. The writer carries state between the two: a
// prepare call readies it for one write, and that write uses the readiness up.
class ReportDocument : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    DsoDisplay display;
    FakeHost host;
    _FILE_SAVE_PROGRESS progress;
    FileJobCancel cancel{false};
    WaveReportWriter writer;

    QString path(const QString &name) const { return dir.filePath(name); }
    // Looks for partial files left beside the reports. It sees only the top level of the temporary
    // folder, which is where the tests write.
    void expectNoSiblings()
    {
        const QStringList left = QDir(dir.path()).entryList({QStringLiteral("*.part*")}, QDir::Files);
        EXPECT_TRUE(left.isEmpty()) << left.join(QLatin1Char(' ')).toStdString();
    }
};

TEST_F(ReportDocument, HtmlOfOneSectionHoldsOneTableOfATitleRowAndAValueRow)
{
    // The horizontal section is bit 0 and so entry 0; the other six entries are placeholders.
    ReportInfo info = Record(ReportInfo::kHorizontal);
    info.lstItemValues[0][1] = QStringLiteral("<b>&\"x\"");   // decoded data must stay text
    // Preparing replaces the picture in the record by one of the report's size. The painting
    // therefore belongs between this call and the write; anything painted earlier is lost.
    ASSERT_TRUE(writer.prepareHtml(info));
    EXPECT_EQ(info.pixReport.size(), QSize(1280, 720));
    info.pixReport.fill(Qt::white);
    const QString file = path(QStringLiteral("one.html"));
    ASSERT_TRUE(writer.writeHtml(file, info));
    const QJsonObject back = ReadBack({QStringLiteral("html"), file});
    const QJsonArray tables = back["tables"].toArray();
    // Six placeholders and one section give one table: an entry without a section leaves no trace
    // in the page.
    ASSERT_EQ(tables.size(), 1);
    const QJsonArray rows = tables[0].toArray();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(RowTexts(rows[0].toArray()), Words(QStringLiteral("T"), 4));
    EXPECT_EQ(RowTexts(rows[1].toArray()), (QStringList{"V1", "<b>&\"x\"", "V3", "V4"}));
    for (const QJsonValue &cell : rows[0].toArray()) {
        // Cell fields by position: 0 is the text, 1 is bold, 2 is the alignment.
        EXPECT_TRUE(cell.toArray()[1].toBool());                    // titles bold
        EXPECT_EQ(cell.toArray()[2].toString(), QStringLiteral("Center"));
    }
    EXPECT_FALSE(rows[1].toArray()[0].toArray()[1].toBool());
    const QJsonArray images = back["images"].toArray();
    ASSERT_EQ(images.size(), 1);
    EXPECT_EQ(images[0].toObject()["alt"].toString(), QStringLiteral("Waveform"));
    EXPECT_EQ(images[0].toObject()["prefix"].toString(), QStringLiteral("data:image/png;base64,"));
    // The size the reader found in the embedded picture, which is that of the prepared pixmap and
    // not the 64 x 48 the record began with.
    EXPECT_EQ(images[0].toObject()["size"].toArray(), (QJsonArray{1280, 720}));
    // The date line: the date and one blank, as the time text is empty.
    EXPECT_TRUE(back["paragraphs"].toArray().contains(QStringLiteral("Dec 31, 2026 ")));
    EXPECT_TRUE(back["paragraphs"].toArray().contains(QStringLiteral("DSO Version: 1.9.76")));
    // A second write without a new preparation writes nothing.
    EXPECT_FALSE(writer.writeHtml(path(QStringLiteral("again.html")), info));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("again.html"))));
}

TEST_F(ReportDocument, SixPairsInFourColumnsGiveTwoTitleAndValueRowPairs)
{
    // All seven entries start as placeholders and entry 2 is filled by hand, so its mask bit has
    // to be set by hand too.
    ReportInfo info = Record(0);
    info.lstItemTitles[2] = Words(QStringLiteral("T"), 6);
    info.lstItemValues[2] = Words(QStringLiteral("V"), 6);
    info.lstColumns[2] = 4;
    info.slSectionTitle[2] = QStringLiteral("Trigger Settings");
    info.iSectionMask = ReportInfo::kTrigger;

    // HTML: 4 titles, 4 values, 2 titles, 2 values.
    ASSERT_TRUE(writer.prepareHtml(info));
    QString html;
    // Given a string to fill, writeHtml() hands the page over in it. The test saves that text
    // itself for the reader.
    ASSERT_TRUE(writer.writeHtml(QString(), info, &html));
    const QString htmlFile = path(QStringLiteral("six.html"));
    ASSERT_TRUE(WriteAll(htmlFile, html.toUtf8()));
    const QJsonArray rows = ReadBack({QStringLiteral("html"), htmlFile})["tables"].toArray()[0].toArray();
    // Six pairs in four columns need two bands, and each band is a title row and a value row: 2 *
    // 2 = 4.
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(RowTexts(rows[0].toArray()), Words(QStringLiteral("T"), 4));
    EXPECT_EQ(RowTexts(rows[1].toArray()), Words(QStringLiteral("V"), 4));
    // The last HTML rows have just two cells; they are not filled up to four columns.
    EXPECT_EQ(RowTexts(rows[2].toArray()), Words(QStringLiteral("T"), 2, 5));
    EXPECT_EQ(RowTexts(rows[3].toArray()), Words(QStringLiteral("V"), 2, 5));

    // ODT: a 5 x 4 table whose last row is one merged spacer cell with the blank picture.
    ASSERT_TRUE(writer.prepareOdt(info));
    const QString odt = path(QStringLiteral("six.odt"));
    ASSERT_TRUE(writer.writeOdt(odt, info));
    const QJsonObject back = ReadBack({QStringLiteral("odt"), odt});
    // An ODF package keeps its mimetype entry first and uncompressed, so that programs can tell
    // the type from the first bytes without unpacking.
    EXPECT_EQ(back["first"].toString(), QStringLiteral("mimetype"));
    EXPECT_TRUE(back["first_stored"].toBool());
    EXPECT_EQ(back["mimetype"].toString(), QStringLiteral("application/vnd.oasis.opendocument.text"));
    const QJsonArray tables = back["tables"].toArray();
    ASSERT_EQ(tables.size(), 2);   // the picture's frame, then the section
    const QJsonObject table = tables[1].toObject();
    EXPECT_EQ(table["columns"].toInt(), 4);
    const QJsonArray odtRows = table["rows"].toArray();
    // The same four rows as in the HTML, and the spacer row below them.
    ASSERT_EQ(odtRows.size(), 5);
    EXPECT_EQ(RowTexts(odtRows[0].toArray()), Words(QStringLiteral("T"), 4));
    EXPECT_EQ(RowTexts(odtRows[1].toArray()), Words(QStringLiteral("V"), 4));
    // An ODT row covers all four columns, so only the two filled cells are compared.
    EXPECT_EQ(RowTexts(odtRows[2].toArray()).mid(0, 2), Words(QStringLiteral("T"), 2, 5));
    EXPECT_EQ(RowTexts(odtRows[3].toArray()).mid(0, 2), Words(QStringLiteral("V"), 2, 5));
    const QJsonObject spacer = odtRows[4].toArray()[0].toObject();
    EXPECT_EQ(spacer["span"].toInt(), 4);
    EXPECT_TRUE(spacer["image"].toBool());
    EXPECT_TRUE(tables[0].toObject()["rows"].toArray()[0].toArray()[0].toObject()["image"].toBool());
}

TEST_F(ReportDocument, PdfPutsThePictureFirstThenTheSectionsThenEachDecodeTableOnItsOwnPages)
{
    struct Case
    {
        // Shown by SCOPED_TRACE with every failure of the round, since the checks are the same for
        // each case.
        const char *name;
        int decodeTables, decodeColumns, decodeRows;
        int extraPagesMin, extraPagesMax;   // pages beyond those of the picture and the sections
    } cases[] = {
        {"sections only", 0, 0, 0, 0, 0},
        {"two decode tables of 25 columns", 2, 25, 3, 2, 2},
        // A long table continues on further pages.
        {"one long decode table", 1, 4, 400, 3, 40},
    };
    // Set by the case without decode tables and subtracted in the later ones, so that case has to
    // stay first in the list.
    int sectionPages = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ReportInfo info = Record(0x7F);
        // Decode tables go in after the seven fixed entries; all of them share the one kDecode
        // bit.
        for (int t = 0; t < c.decodeTables; ++t) {
            QStringList values;
            // The cells lie in one flat list, row after row: for 25 columns and 3 rows it runs
            // from r0c1 to r2c25, 75 texts.
            for (int r = 0; r < c.decodeRows; ++r)
                values << Words(QStringLiteral("r%1c").arg(r), c.decodeColumns);
            info.appendSection(QStringLiteral("Decode (I2C %1)").arg(t), Words(QStringLiteral("H"), c.decodeColumns),
                               values, c.decodeColumns, ReportInfo::kDecode);
        }
        ASSERT_TRUE(writer.preparePdf(info));
        info.pixReport.fill(Qt::gray);
        // Each round writes to the same name, so from the second on an existing report is
        // replaced.
        const QString pdf = path(QStringLiteral("report.pdf"));
        ASSERT_TRUE(writer.writePdf(pdf, info));
        const QJsonObject back = ReadBack({QStringLiteral("pdf"), pdf});
        EXPECT_EQ(back["header"].toString(), QStringLiteral("%PDF-"));
        EXPECT_TRUE(back["eof"].toBool());
        const int pages = back["pages"].toInt();
        if (c.decodeTables == 0) {
            sectionPages = pages;
            EXPECT_GE(pages, 2);   // the picture's page, then the sections
        }
        // Two tables of 25 columns add exactly two pages: the three column blocks of a table fit
        // below each other on one page.
        EXPECT_GE(pages - sectionPages, c.extraPagesMin);
        EXPECT_LE(pages - sectionPages, c.extraPagesMax);
        // A4 landscape.
        const QJsonArray box = back["mediabox"].toArray();
        ASSERT_EQ(box.size(), 4);
        // PDF sizes are in points of 1/72 inch: 297 mm / 25.4 * 72 = 841.9 and 210 mm gives 595.3.
        EXPECT_NEAR(box[2].toDouble(), 842, 1);
        EXPECT_NEAR(box[3].toDouble(), 595, 1);
        // What the pages say, text object by text object.
        QList<QStringList> pageTexts;
        for (const QJsonValue &page : back["texts"].toArray()) {
            QStringList texts;
            for (const QJsonValue &t : page.toArray())
                texts << t.toString();
            pageTexts << texts;
        }
        ASSERT_EQ(pageTexts.size(), pages);
        EXPECT_EQ(pageTexts[0], (QStringList{"DSO Report", "Dec 31, 2026 ", "DSO Version: 1.9.76"}));
        // value(0) gives an empty text for a page without any, where an index would run past the
        // end.
        EXPECT_EQ(pageTexts[1].value(0), QStringLiteral("Section 0"));
        // A page counts as the start of a decode table if its first text is the table's title.
        // Continuation pages do not carry the title and are not counted.
        QList<int> decodePages;
        for (int i = 0; i < pageTexts.size(); ++i)
            if (!pageTexts[i].isEmpty() && pageTexts[i].first().startsWith(QLatin1String("Decode (")))
                decodePages << i;
        EXPECT_EQ(decodePages.size(), c.decodeTables);   // each decode table starts a page
        if (c.decodeColumns == 25) {
            // Three blocks of ten columns, the first heading repeated at the left of the later two.
            QStringList headings;
            // Only headings begin with H on this page: the title begins with D and the cells with
            // r.
            for (const QString &t : pageTexts[decodePages[0]])
                if (t.startsWith(QLatin1Char('H')))
                    headings << t;
            // 25 columns in blocks of ten: H1 to H10, then H1 with H11 to H19, then H1 with H20 to
            // H25. The repeated H1 takes one of the ten places, so later blocks bring at most nine
            // new columns.
            QStringList want = Words(QStringLiteral("H"), 10);
            want << QStringLiteral("H1") << Words(QStringLiteral("H"), 9, 11);
            want << QStringLiteral("H1") << Words(QStringLiteral("H"), 6, 20);
            EXPECT_EQ(headings, want);
        }
        if (c.decodeRows == 400) {
            // Continued on further pages without the title row again.
            ASSERT_EQ(decodePages.size(), 1);
            QStringList all;
            for (int i = decodePages[0]; i < pageTexts.size(); ++i)
                all << pageTexts[i];
            // The texts of all pages from the table's start are put together, so a heading
            // repeated on any later page would be counted.
            EXPECT_EQ(all.count(QStringLiteral("H1")), 1);
            // The last cell of the last row, 400 rows counted from 0 and four columns counted from
            // 1: no row is lost at the end.
            EXPECT_TRUE(pageTexts.last().contains(QStringLiteral("r399c4")));
            ASSERT_GT(pageTexts.size(), decodePages[0] + 1);
            // The next page opens with a cell of the first column, so the break falls between two
            // rows and not inside one.
            EXPECT_TRUE(pageTexts[decodePages[0] + 1].value(0).endsWith(QLatin1String("c1")))
                << pageTexts[decodePages[0] + 1].value(0).toStdString();
        }
        EXPECT_FALSE(writer.writePdf(pdf, info));   // consumed
        // QFile::copy() does not overwrite, so the copy of an earlier run has to go first. The
        // number of decode tables is different in each case and keeps the names apart.
        QFile::remove(QStringLiteral(JX_REPORT_SHOT_DIR "/report_%1.pdf").arg(c.decodeTables));
        QFile::copy(pdf, QStringLiteral(JX_REPORT_SHOT_DIR "/report_%1.pdf").arg(c.decodeTables));
    }
    expectNoSiblings();
}

TEST_F(ReportDocument, UnpreparedOrUnwritableReportsFailAndLeaveNoFile)
{
    ReportInfo info = Record(ReportInfo::kHorizontal);
    // Nothing has been prepared yet, so all three writers must refuse, although the record is
    // complete and the folder can be written to.
    EXPECT_FALSE(writer.writeOdt(path(QStringLiteral("a.odt")), info));
    EXPECT_FALSE(writer.writeHtml(path(QStringLiteral("a.html")), info));
    EXPECT_FALSE(writer.writePdf(path(QStringLiteral("a.pdf")), info));
    const QString missing = path(QStringLiteral("no/such/folder/r"));
    ASSERT_TRUE(writer.prepareOdt(info));
    EXPECT_FALSE(writer.writeOdt(missing + QStringLiteral(".odt"), info));
    // A write that fails uses up the preparation as well, which is why each attempt below prepares
    // again.
    EXPECT_FALSE(writer.isReady());
    ASSERT_TRUE(writer.preparePdf(info));
    EXPECT_FALSE(writer.writePdf(missing + QStringLiteral(".pdf"), info));
    ASSERT_TRUE(writer.prepareHtml(info));
    EXPECT_FALSE(writer.writeHtml(missing + QStringLiteral(".html"), info));
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    // A target that cannot be replaced (a folder of that name): false, the folder as it was, no
    // partial file beside it.
    for (int type : {FILE_ODT, FILE_HTML, FILE_PDF}) {
        const QString target = path(QStringLiteral("taken") + saveopt::extensionOf(type));
        // The folder is not empty, so no rename can put a file in its place, and the inner folder
        // shows afterwards that nothing was removed.
        ASSERT_TRUE(QDir().mkpath(target + QStringLiteral("/inside")));
        if (type == FILE_ODT)
            ASSERT_TRUE(writer.prepareOdt(info));
        else if (type == FILE_HTML)
            ASSERT_TRUE(writer.prepareHtml(info));
        else
            ASSERT_TRUE(writer.preparePdf(info));
        const bool ok = type == FILE_ODT ? writer.writeOdt(target, info)
                                         : type == FILE_HTML ? writer.writeHtml(target, info) : writer.writePdf(target, info);
        EXPECT_FALSE(ok) << type;
        EXPECT_TRUE(QFileInfo(target + QStringLiteral("/inside")).isDir());
    }
    expectNoSiblings();
}

// ---- The summaries.

class Summaries : public ReportDocument
{
protected:
    // Gets the address of the base class's display. Base members are built first and destroyed
    // last, so the display is there for the window's whole life.
    WfmSubWnd wnd{4, nullptr, &display, nullptr};

    // A copy of the window's settings: changes to it count only after store().
    CtrlPanelParam settings() const { return wnd.ctrlParam(WfmSubWnd::kScopeMode); }
    // A failed ASSERT leaves only this function, and the test goes on with the old settings.
    void store(const CtrlPanelParam &p) { ASSERT_TRUE(wnd.setCtrlParam(p, 0)); }
    // The type is set first because GetTrigParam() takes no argument and goes by the type in p.
    // The test fills in the parameters through the returned pointer and then stores p, so p must
    // stay alive and must not be assigned anew in between.
    template <typename T> T *trig(CtrlPanelParam &p, int type)
    {
        p.iTrigType = type;
        return TrigParamCast<T>(p.GetTrigParam());
    }
    ReportInfo trigger()
    {
        // A fresh record for each call, so the trigger section is always entry 0.
        ReportInfo info;
        wnd.summarizeTrigger(info);
        return info;
    }
};

TEST_F(Summaries, ChannelsAcquisitionAndHoldOff)
{
    CtrlPanelParam p = settings();
    for (int c = 0; c < 4; ++c) {
        // Channels 0 and 2 are on. The two that are off must not show up among the values.
        p.i64ChannelWord[c] = (c == 0 || c == 2) ? 0 : int64_t(CtrlPanelParam::kChannelOff);
        // In microvolts per division: 500000 reads "500 mV".
        p.i64VoltDiv[c] = 500000;
        // In divisions: 2.0 * 500 mV gives the "1 V" at the end of each channel's values.
        p.dbPosition[c] = 2.0;
        p.dbProbeFactor[c] = 10.0;
        p.iProbeType[c] = 0;
    }
    // These two bits are the only difference in the channel words of the two visible channels, and
    // turn "DC" and "Full BW" into "AC" and "20 MHz".
    p.i64ChannelWord[2] |= 0x10 | 0x2;
    // Only the first channel gets a name; channel 2 has none and reads "CH 3".
    std::strcpy(p.szChannelName[0], "Probe A");
    store(p);
    ReportInfo info;
    wnd.summarizeChannels(info);
    EXPECT_EQ(info.slSectionTitle, QStringList{QStringLiteral("Channel Settings")});
    // Six titles for twelve values: the titles are given once and each channel adds a row of six.
    EXPECT_EQ(info.lstItemTitles[0].size(), 6);
    EXPECT_EQ(info.lstItemValues[0],
              (QStringList{"Probe A", "500 mV", "Voltage (x10)", "DC", "Full BW", "1 V", "CH 3", "500 mV",
                           "Voltage (x10)", "AC", "20 MHz", "1 V"}));
    EXPECT_EQ(info.lstColumns[0], 6);
    EXPECT_EQ(info.iSectionMask, ReportInfo::kChannels);

    // The mode decides which pair stands in the middle: the average count for 512, the enhanced
    // bits for 1280, none for 256. The fields a mode does not use hold values as well and must not
    // appear.
    struct Acq
    {
        int mode, count, bits;
        QStringList titles, values;
    } acqs[] = {
        {512, 16, 1, {"Mode", "Samples", "ADC Resolution"}, {"Average", "16", "8"}},
        {1280, 2, 1, {"Mode", "Enhanced Bits", "ADC Resolution"}, {"High Resolution", "1 Bit", "8"}},
        {1280, 2, 3, {"Mode", "Enhanced Bits", "ADC Resolution"}, {"High Resolution", "3 Bits", "8"}},
        {256, 2, 1, {"Mode", "ADC Resolution"}, {"Sample", "8"}},
    };
    for (const Acq &a : acqs) {
        p = settings();
        p.iAcqMode = a.mode;
        p.iAvgCount = a.count;
        p.iHiResBits = a.bits;
        p.iAdcBits = 8;
        store(p);
        ReportInfo acq;
        wnd.summarizeAcquire(acq);
        EXPECT_EQ(acq.lstItemTitles[0], a.titles);
        EXPECT_EQ(acq.lstItemValues[0], a.values);
        EXPECT_EQ(acq.iSectionMask, ReportInfo::kAcquire);
    }
    // Both sides of the limit. Times are in picoseconds, so 60000 is 60 ns and the first to be
    // shown; 59999 still reads "Off".
    for (int64_t holdoff : {int64_t(59999), int64_t(60000)}) {
        p = settings();
        p.i64TrigHoldoff = holdoff;
        store(p);
        EXPECT_EQ(trigger().lstItemValues[0][2],
                  holdoff < 60000 ? QStringLiteral("Off") : dso::FormatTimeValue(60000, 3, true));
    }
    EXPECT_EQ(dso::FormatTimeValue(60000, 3, true), QStringLiteral("60 ns"));
    // The values depend on the window's own defaults, so only their number is checked.
    ReportInfo horizontal;
    wnd.summarizeHorizontal(horizontal);
    EXPECT_EQ(horizontal.lstItemTitles[0],
              (QStringList{"Sample Rate", "Time Division", "Horizontal Position", "Record Length"}));
    EXPECT_EQ(horizontal.lstItemValues[0].size(), 4);
}

TEST_F(Summaries, TriggerTexts)
{
    CtrlPanelParam p = settings();
    // Not 0, as a stopped record would hide the trigger mode behind "Single"; see the end of this
    // test.
    p.iRunState = -1;
    p.iTrigMode = 1;
    TrigParam_Edge *edge = trig<TrigParam_Edge>(p, 0);
    ASSERT_NE(edge, nullptr);
    edge->iSource = 0;
    // In microvolts, so this is the "1.5 V" below.
    edge->i64Level = 1500000;
    edge->iSlope = 0;
    store(p);
    ReportInfo info = trigger();
    EXPECT_EQ(info.lstItemTitles[0],
              (QStringList{"Trigger Type", "Mode", "Hold Off", "Coupling", "Source", "Trigger Level", "Slope"}));
    // mid(1) leaves out the trigger type's own name. Mode, hold-off and coupling follow, then what
    // belongs to an edge: source, level and slope.
    EXPECT_EQ(info.lstItemValues[0].mid(1), (QStringList{"Normal", "Off", "DC", "CH 1", "1.5 V", "Rising"}));
    EXPECT_EQ(info.lstColumns[0], 4);

    TrigParam_Width *width = trig<TrigParam_Width>(p, 2);
    ASSERT_NE(width, nullptr);
    width->iMode = 3;   // no comparison word beyond index 2
    // A number and the index of its unit: unit 1 reads "us". The blank before "1.5 us" is the one
    // that follows the comparison word, which is empty here.
    width->tTime[0] = TrigTime{1.5, 1};
    store(p);
    EXPECT_EQ(trigger().lstItemValues[0].last(), QStringLiteral(" 1.5 us"));

    TrigParam_Runt *runt = trig<TrigParam_Runt>(p, 3);
    ASSERT_NE(runt, nullptr);
    // A time of zero is not printed as a number but as "Off".
    runt->tTime[0] = TrigTime{0.0, 0};
    store(p);
    info = trigger();
    EXPECT_EQ(info.lstItemValues[0].last(), QStringLiteral("Off"));
    EXPECT_EQ(info.lstItemValues[0].size(), 4 + 5);   // first source, two levels, type, time

    TrigParam_B_Event *event = trig<TrigParam_B_Event>(p, 10);
    ASSERT_NE(event, nullptr);
    // One is singular and two plural: "1 time" but "2 times".
    for (int count : {1, 2}) {
        event->iCondition[0] = 0;
        event->iCondition[1] = count;
        store(p);
        EXPECT_EQ(trigger().lstItemValues[0].last(),
                  count == 1 ? QStringLiteral("B rise 1 time after A rise") : QStringLiteral("B rise 2 times after A rise"));
    }
    // A stopped record reads "Single" whatever its trigger mode.
    p.iRunState = 0;
    store(p);
    EXPECT_EQ(trigger().lstItemValues[0][1], QStringLiteral("Single"));
}

TEST_F(Summaries, MathFftAndDecodeKeepTheirPlacesWhenEmpty)
{
    CtrlPanelParam p = settings();
    MathItem off;
    off.bOn = false;
    // A list with an item that is switched off, not an empty list: the titles stay, and there are
    // no values and no columns.
    p.listMathItem = {off};
    CtrlPanelSubItem fft;
    fft.bOn = true;
    // The source counts from 0, so 1 is "CH 2".
    fft.iSource = 1;
    // Frequencies are in millihertz: 1500000 reads "1.5 kHz" and 2000000000 reads "2 MHz".
    fft.i64StartFreq = 1500000;
    fft.i64EndFreq = 2000000000;
    p.listFftItem = {fft, fft};
    store(p);
    ReportInfo info;
    // The order of these calls fixes the entry numbers used below: each call adds one entry, so
    // maths is 4, FFT 5, measurements 6 and decode 7.
    wnd.summarizeHorizontal(info);
    wnd.summarizeAcquire(info);
    wnd.summarizeTrigger(info);
    wnd.summarizeChannels(info);
    wnd.summarizeMath(info);
    wnd.summarizeFFT(info);
    wnd.summarizeMeasurements(info);
    wnd.summarizeDecode(info);
    ASSERT_EQ(info.lstColumns.size(), 8);
    EXPECT_EQ(info.lstItemTitles[4].size(), 5);
    EXPECT_TRUE(info.lstItemValues[4].isEmpty());
    EXPECT_EQ(info.lstColumns[4], 0);
    EXPECT_EQ(info.slSectionTitle[5], QStringLiteral("FFT Settings"));
    EXPECT_EQ(info.lstItemTitles[5].size(), 3);
    // Two equal items give two rows of three values under one set of titles.
    EXPECT_EQ(info.lstItemValues[5], (QStringList{"CH 2", "1.5 kHz", "2 MHz", "CH 2", "1.5 kHz", "2 MHz"}));
    EXPECT_EQ(info.lstColumns[5], 3);
    // No measurement view, no decoder: placeholders.
    EXPECT_TRUE(info.slSectionTitle[6].isEmpty());
    EXPECT_TRUE(info.slSectionTitle[7].isEmpty());
    // The first four sections and the FFT. Maths would be 0x10, but without values its bit stays
    // clear although its titles are there.
    EXPECT_EQ(info.iSectionMask, 0x01 | 0x02 | 0x04 | 0x08 | 0x20);
}

// The renderer paints a picture only with the host's paint-settings callback in place, as the
// main window installs it.
WfmSubWnd *g_paintWindow = nullptr;
// The callback is a plain function pointer and takes no window, so the window comes from the
// global, which must be set before anything is painted.
PAINT_SETTING PaintSettingOfWindow() { return g_paintWindow->paintSetting(); }

TEST_F(Summaries, TheReportPictureShowsTheScreen)
{
    g_paintWindow = &wnd;
    // The function is fetched by its ordinal and cast to its type, so the compiler cannot check
    // the two against each other. Only the paint-settings callback is given; the others stay null.
    reinterpret_cast<DsoOrdinal::SetHostCallbacks>(DsoDisplayOrdinal(DsoOrdinal::kSetHostCallbacks))(
        &display, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
        PaintSettingOfWindow, nullptr, nullptr, nullptr);
    wnd.setWaveData(PatternRecord(4, 2000));
    SAVEAS_SETTING s;
    QPixmap picture(800, 600);
    // Starting from transparent makes every opaque pixel found below the renderer's work.
    picture.fill(Qt::transparent);
    ASSERT_TRUE(wnd.renderPicture(s, picture));
    const QImage image = picture.toImage();
    QSet<QRgb> colours;
    int opaque = 0;
    // Every fourth pixel each way is enough: 200 * 150 = 30000 samples. An untouched picture would
    // give one colour and no opaque pixel.
    for (int y = 0; y < image.height(); y += 4)
        for (int x = 0; x < image.width(); x += 4) {
            colours.insert(image.pixel(x, y));
            opaque += qAlpha(image.pixel(x, y)) == 255 ? 1 : 0;
        }
    EXPECT_GT(colours.size(), 2);
    EXPECT_GT(opaque, 100);
    image.save(QStringLiteral(JX_REPORT_SHOT_DIR "/report_picture.png"));
}

TEST_F(Summaries, AnHtmlReportOfAWindowOpensInChromiumWithItsSectionsAndPicture)
{
    JX_REQUIRE_OR_SKIP(QFileInfo::exists(QStringLiteral("/usr/bin/chromium")) &&
                           QFileInfo::exists(QStringLiteral("/usr/bin/chromedriver")),
                       "no headless Chromium");
    wnd.setWaveData(PatternRecord(4, 1000));
    host.windows = {&wnd};
    host.current = &wnd;
    SAVEAS_SETTING s;
    s.iFileType = FILE_HTML;
    s.strFilePath = path(QStringLiteral("window.html"));
    // The table leads from the file type in the settings to the job that writes it, so this takes
    // the whole way from window to file and not just the writer.
    ASSERT_TRUE(RunSaveJob(host, s, 0, progress, cancel, ExportJobTable()));
    const QString shot = QStringLiteral(JX_REPORT_SHOT_DIR "/report_html_page.png");
    const QJsonObject back = ReadBack({QStringLiteral("browser"), s.strFilePath, shot});
    const QJsonArray headings = back["headings"].toArray();
    // The window has no maths, FFT, measurements or decoder, so only the first four sections
    // appear, in the order of the summaries.
    EXPECT_EQ(headings, (QJsonArray{"Horizontal Settings", "Acquire Settings", "Trigger Settings", "Channel Settings"}));
    // One table for each heading.
    EXPECT_EQ(back["tables"].toArray().size(), headings.size());
    EXPECT_EQ(back["images"].toArray(), (QJsonArray{QJsonValue(QJsonArray{"Waveform", 1280, 720})}));
    EXPECT_TRUE(QFileInfo(shot).size() > 0);
    // The same window as ODT and PDF through the job.
    for (int type : {FILE_ODT, FILE_PDF}) {
        s.iFileType = type;
        s.strFilePath = path(QStringLiteral("window") + saveopt::extensionOf(type));
        EXPECT_TRUE(RunSaveJob(host, s, 0, progress, cancel, ExportJobTable())) << type;
        // Only a sign that there is real content; what the two formats hold is checked in the
        // tests above.
        EXPECT_GT(QFileInfo(s.strFilePath).size(), 1000) << type;
    }
    expectNoSiblings();
}

} // namespace
