// The accelerometer's report through testing/report's reader (normal lines of eight bytes,
// advanced lines with register names and accelerations, moving averages against Python over
// windows of 1 and 4 and a window without a data item), its curve file read back by Python's
// struct after each Analysis, and its view drawn through DrawItQ and DrawIt.
#include "plugins/dec_accmeter/tests/AccHostFixture.h"

#include "common/plugin/PluginGraphics.h"
#include "testing/python/RunPython.h"
#include "testing/report/ReportReader.h"

#include <QFile>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <map>

using jxtest::PythonRun;
using jxtest::RunPython;

namespace {

// Read X, Y and Z (six registers from 0x28 with auto-increment), as a chip answers.
AccTransaction ReadXyz(uint8_t xl, uint8_t xh, uint8_t yl, uint8_t yh, uint8_t zl, uint8_t zh)
{
    return {0xE8, {0, 0, 0, 0, 0, 0}, {xl, xh, yl, yh, zl, zh}};
}

// A write of the full-scale register 0x23; the curve takes the code from the byte the chip
// drives on SDO.
AccTransaction WriteScale(uint8_t sdo) { return {0x23, {sdo}, {sdo}}; }

QString column(const ReportTable &t, const ReportRow &r, const char *title)
{
    return r.cells.value(t.columns.indexOf(title));
}

PythonRun python(const QString &script, const QStringList &args = {})
{
    return RunPython(QStringList{"-c", script} + args);
}

} // namespace

class AccReportCurveTest : public AccHostFixture
{
protected:
    ReportTable Report(const std::vector<AccTransaction> &txns)
    {
        const SpiBusGenerator g = AccBus(txns);
        EXPECT_GT(Run(g.Build(), 1000000), 0);
        return ReadReport(host.Report(), ReportCells::Trimmed);
    }
    struct Drawn {
        std::vector<const JxG_Polyline *> curves;
        std::vector<const JxG_DrawLine *> lines;
        std::vector<std::string> texts;
    };
    Drawn Draw(const PluginRect &rect, uint64_t last)
    {
        host.Bind().DrawItQ(nullptr, &list, nullptr, 0, 0, 0);
        _PLUGINCFG &cfg = host.Cfg();
        codes = host.Codes();
        positions = host.Positions();
        cfg.pHostCodes = codes.data();
        cfg.pHostPositions = positions.data();
        host.Bind().DrawItQ(&cfg, &list, &rect, 0, last, int32_t(codes.size()));
        Drawn d;
        for (int32_t i = 0; i < list.iCount; ++i) {
            const JxG_Object *o = list.ppItems[i];
            if (o->iType == kJxGPolyline)
                d.curves.push_back(static_cast<const JxG_Polyline *>(o));
            else if (o->iType == kJxGDrawLine)
                d.lines.push_back(static_cast<const JxG_DrawLine *>(o));
            else if (o->iType == kJxGTextOut) {
                const auto *t = static_cast<const JxG_TextOut *>(o);
                d.texts.emplace_back(t->text, size_t(t->iLength));
            }
        }
        return d;
    }
    void SetUp() override
    {
        AccHostFixture::SetUp();
        list.Construct();
        for (int c = 0; c < 256; ++c)
            list.charWidth[c] = 6;
        list.iTextHeight = 12;
    }
    void TearDown() override
    {
        // The list's items are the plug-in's: freed by it while it is loaded.
        if (host.Loaded())
            host.Bind().DrawItQ(nullptr, &list, nullptr, 0, 0, 0);
        list.Destroy();
        AccHostFixture::TearDown();
    }
    GraphicsList list{};
    std::vector<uint32_t> codes;
    std::vector<int64_t> positions;
};

TEST_F(AccReportCurveTest, NormalLinesHoldEightBytes)
{
    host.Cfg().dwRadix = kRadixHex;
    Configure(0, 0, false);
    const ReportTable t = Report({{0xC0 | 0x28, std::vector<uint8_t>(9, 0), {1, 2, 3, 4, 5, 6, 7, 8, 9}}});
    ASSERT_TRUE(t.ok);
    EXPECT_EQ(t.columns, (QStringList{"R/W", "M/S", "Address", "D0", "D1", "D2", "D3", "D4", "D5", "D6", "D7"}));
    ASSERT_EQ(t.rows.size(), 2u);
    EXPECT_EQ(t.rows[0].cells.value(0), "Read");
    EXPECT_EQ(column(t, t.rows[0], "D7"), "08");
    EXPECT_EQ(column(t, t.rows[1], "D0"), "09");
    EXPECT_EQ(column(t, t.rows[1], "R/W"), "");
}

TEST_F(AccReportCurveTest, AdvancedLinesNameRegistersAndAgreeWithPython)
{
    host.Cfg().dwRadix = kRadixHex;
    Configure(1, 1, true); // AIS328DQ at 4 g
    const std::vector<uint8_t> sdo = {0x10, 0x7F, 0xF0, 0x80, 0x00, 0xC1};
    const ReportTable t = Report({ReadXyz(sdo[0], sdo[1], sdo[2], sdo[3], sdo[4], sdo[5]), {0xAE, {0}, {0}}});
    ASSERT_TRUE(t.ok);
    ASSERT_EQ(t.rows.size(), 7u);
    const char *names[] = {"OUTX_L(28)", "OUTX_H(29)", "OUTY_L(2A)", "OUTY_H(2B)", "OUTZ_L(2C)", "OUTZ_H(2D)"};
    QStringList accelerations;
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(column(t, t.rows[size_t(i)], "Address"), names[i]) << i;
        const QString cell = t.rows[size_t(i)].cells.value(4 + i % 3);
        accelerations << cell;
    }
    EXPECT_EQ(column(t, t.rows[0], "R/W"), "Read");
    EXPECT_EQ(column(t, t.rows[1], "R/W"), "");
    // 0x2E is not in the chip's map.
    EXPECT_EQ(column(t, t.rows[6], "Address"), "Reserved(2E)");
    const PythonRun run = python("import struct,sys\n"
                                 "for b in sys.argv[2:]:\n"
                                 "    v = struct.unpack('<h', bytes([0, int(b)]))[0]\n"
                                 "    print('%.3fG' % (v / 32768 * int(sys.argv[1])))\n",
                                 {"4", "16", "127", "240", "128", "0", "193"});
    ASSERT_TRUE(run.ok()) << run;
    EXPECT_EQ(accelerations, QString::fromUtf8(run.out).split('\n', Qt::SkipEmptyParts));
}

TEST_F(AccReportCurveTest, MovingAveragesAgreeWithPython)
{
    // Twelve transactions of one to three data bytes: the entries go round X, Y, Z.
    std::vector<AccTransaction> txns;
    uint32_t seed = 12345;
    auto next = [&] {
        seed = seed * 1103515245u + 12345u;
        return uint8_t(seed >> 16);
    };
    for (int i = 0; i < 12; ++i) {
        AccTransaction t{uint8_t(0xC0 | 0x29), {}, {}};
        const int n = 1 + i % 3;
        for (int k = 0; k < n; ++k) {
            t.sdi.push_back(0);
            const uint8_t b = next();
            t.sdo.push_back(b);
        }
        txns.push_back(t);
    }
    for (int window : {1, 4}) {
        SCOPED_TRACE(window);
        Configure(3, 2, true); // LIS2DH at 8 g
        Average(window, window);
        const ReportTable t = Report(txns);
        ASSERT_TRUE(t.ok);
        // Our averages by line clock.
        std::map<int64_t, QString> ours;
        for (const ReportRow &r : t.rows)
            for (const char *title : {"Avr. X", "Avr. Y", "Avr. Z"})
                if (!column(t, r, title).isEmpty())
                    ours[r.clock] = column(t, r, title);
        // Python's from the same bytes: the entry's data positions are the records' own.
        QStringList args{QString::number(window), "8"};
        const std::vector<uint32_t> c = host.Codes();
        const std::vector<int64_t> p = host.Positions();
        QString entries;
        for (size_t i = 0; i + 1 < c.size(); i += 2) {
            if (c[i] == 0)
                entries += ";";
            if (c[i] == 3)
                entries += QString("%1:%2,").arg(p[i]).arg(c[i + 1] & 0xFF);
        }
        args << entries;
        const PythonRun run = python(
            "import struct,sys\n"
            "w, fs = int(sys.argv[1]), int(sys.argv[2])\n"
            "ents = [[tuple(map(int, it.split(':'))) for it in e.split(',') if it] for e in sys.argv[3].split(';')[1:]]\n"
            "for k in range(3):\n"
            "    q = ents[k::3]\n"
            "    for j, e in enumerate(q):\n"
            "        items = [it for x in q[max(0, j - w):j + w + 1] for it in x]\n"
            "        vals = [struct.unpack('<h', bytes([0, b]))[0] for _, b in items]\n"
            "        if not items: continue\n"
            "        avg = sum(fs * v for v in vals) / len(vals) / 32768 + 0.0005\n"
            "        for pos, _ in e: print(pos, '%.3fG' % avg)\n",
            args);
        ASSERT_TRUE(run.ok()) << run;
        std::map<int64_t, QString> theirs;
        for (const QString &line : QString::fromUtf8(run.out).split('\n', Qt::SkipEmptyParts)) {
            const QStringList parts = line.split(' ');
            theirs[parts[0].toLongLong()] = parts[1];
        }
        EXPECT_EQ(ours.size(), size_t(24));
        EXPECT_EQ(ours, theirs);
    }
    // Entries without a data item: no average, no line of bytes, and no failure.
    Configure(3, 2, true);
    Average(1, 1);
    const ReportTable empty = Report({{0xA9, {}, {}}, {0xA9, {}, {}}, {0xA9, {}, {}}, {0xA9, {}, {}}});
    ASSERT_TRUE(empty.ok);
    for (const ReportRow &r : empty.rows)
        for (const char *title : {"Avr. X", "Avr. Y", "Avr. Z"})
            EXPECT_EQ(column(empty, r, title), "");
}

TEST_F(AccReportCurveTest, CurveFileFollowsEveryAnalysis)
{
    Configure(1, 0, true, 7, true); // AIS328DQ from 2 g
    const std::vector<AccTransaction> txns = {ReadXyz(0x10, 0x02, 0xF0, 0xFF, 0x00, 0x40), WriteScale(0x10),
                                              ReadXyz(0x10, 0x02, 0x00, 0x80, 0x00, 0x00)};
    const SpiBusGenerator g = AccBus(txns);
    ASSERT_GT(Run(g.Build(), 1000000), 0);
    const QString path = CurvePath();
    ASSERT_FALSE(path.isEmpty()) << CurveFiles().join(",").toStdString();
    const QString reader = "import struct,sys\n"
                           "data = open(sys.argv[1], 'rb').read()\n"
                           "assert len(data) % 24 == 0\n"
                           "for i in range(0, len(data), 24):\n"
                           "    print(*struct.unpack('<QIiiI', data[i:i + 24]))\n";
    PythonRun run = python(reader, {path});
    ASSERT_TRUE(run.ok()) << run;
    QStringList lines = QString::fromUtf8(run.out).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 6);
    // X, Y, Z at 2 g, then at 4 g (the write's SDO 0x10 gives code 1), each at its high byte.
    const int positionsOfHigh[] = {3, 5, 7, 3, 5, 7};
    const char *expected[] = {"0 528 2 0", "1 -16 2 0", "2 16384 2 0", "0 528 4 0", "1 -32768 4 0", "2 0 4 0"};
    const std::vector<int64_t> p = host.Positions();
    int dataSeen = 0, txn = 0;
    std::vector<int64_t> highPositions;
    for (size_t i = 0; i + 1 < host.Codes().size(); i += 2) {
        if (host.Codes()[i] == 0) {
            ++txn;
            dataSeen = 0;
        }
        if (host.Codes()[i] == 3 && txn != 2 && ++dataSeen % 2 == 0)
            highPositions.push_back(p[i]);
    }
    ASSERT_EQ(highPositions.size(), 6u);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(lines[i], QString("%1 %2").arg(highPositions[size_t(i)]).arg(expected[i])) << i << positionsOfHigh[i];

    // A second decode with other data rewrites the same file.
    const SpiBusGenerator g2 = AccBus({ReadXyz(0, 0x11, 0, 0x22, 0, 0x33)});
    ASSERT_GT(Run(g2.Build(), 1000000), 0);
    EXPECT_EQ(CurvePath(), path);
    run = python(reader, {path});
    ASSERT_TRUE(run.ok()) << run;
    lines = QString::fromUtf8(run.out).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].endsWith(" 0 4352 2 0")) << lines[0].toStdString();

    // The file goes with the decoder object, when the library is unloaded.
    host.Unload();
    EXPECT_TRUE(CurveFiles().isEmpty()) << CurveFiles().join(",").toStdString();
}

TEST_F(AccReportCurveTest, ABlockWithoutTheHostsRecordsDrawsNothing)
{
    const SpiBusGenerator g = AccBus({ReadXyz(0x10, 0x02, 0xF0, 0xFF, 0x00, 0x40)});
    const PluginRect rect{0, 0, 600, 220};
    Configure(1, 0, true, 7, true);
    ASSERT_GT(Run(g.Build(), 1000000), 0);
    const int32_t count = int32_t(host.Codes().size());
    ASSERT_GT(count, 0);
    _PLUGINCFG &cfg = host.Cfg();
    std::vector<uint32_t> someCodes = host.Codes();
    std::vector<int64_t> somePositions = host.Positions();
    // Either array missing: the host has no records to draw, whatever count it passes.
    for (int missing = 0; missing < 3; ++missing) {
        host.Bind().DrawItQ(nullptr, &list, nullptr, 0, 0, 0);
        cfg.pHostCodes = missing == 1 ? someCodes.data() : nullptr;
        cfg.pHostPositions = missing == 2 ? somePositions.data() : nullptr;
        EXPECT_EQ(host.Bind().DrawItQ(&cfg, &list, &rect, 0, uint64_t(g.End()), count), 1);
        EXPECT_EQ(list.iCount, 0) << "drew " << list.iCount << " items with codes " << (cfg.pHostCodes != nullptr)
                                  << ", positions " << (cfg.pHostPositions != nullptr);
    }
    // The same view with the records: the grid and the three axes.
    const Drawn d = Draw(rect, uint64_t(g.End()));
    EXPECT_EQ(d.curves.size(), 3u);
    EXPECT_GE(d.lines.size(), 11u);
}

TEST_F(AccReportCurveTest, TheViewDrawsItsAxesGridScaleAndTimeMarks)
{
    const std::vector<AccTransaction> txns = {ReadXyz(0x10, 0x02, 0xF0, 0xFF, 0x00, 0x40), WriteScale(0x10),
                                              ReadXyz(0x10, 0x02, 0x00, 0x80, 0x00, 0x00)};
    const SpiBusGenerator g = AccBus(txns);
    const PluginRect rect{0, 0, 600, 220};
    // Curve view on, axis boxes off: nothing.
    Configure(1, 0, true, 0, true);
    ASSERT_GT(Run(g.Build(), 1000000), 0);
    EXPECT_EQ(Draw(rect, uint64_t(g.End())).lines.size(), 0u);
    EXPECT_EQ(list.iCount, 0);
    // One box on: every axis with samples, the grid of eleven lines, the legend and the scale.
    Configure(1, 0, true, 2, true);
    ASSERT_GT(Run(g.Build(), 1000000), 0);
    Drawn d = Draw(rect, uint64_t(g.End()));
    ASSERT_EQ(d.curves.size(), 3u);
    const int32_t H = 200;
    for (const JxG_Polyline *c : d.curves)
        EXPECT_EQ(c->iCount, 2); // two columns of four equal points, kept once each by the list
    // X: raw 528 at 2 g, then at 4 g (maxFS 4): the later sample stands higher.
    auto yOf = [&](int raw, int fs) { return int32_t((1 - raw * double(fs) / 32768 / 4) * H * 0.5 + 0) + 2; };
    EXPECT_EQ(d.curves[0]->pPoints[0].y, yOf(528, 2));
    EXPECT_EQ(d.curves[0]->pPoints[1].y, yOf(528, 4));
    EXPECT_EQ(d.curves[1]->pPoints[1].y, yOf(-32768, 4));
    int grid = 0;
    for (const JxG_DrawLine *l : d.lines)
        if (l->x1 == 0 && l->x2 == 600 && l->y1 == l->y2)
            ++grid;
    EXPECT_EQ(grid, 11);
    const std::vector<std::string> scale = {"4.00", "3.20", "2.40", "1.60", "0.80", "-0.00", "-0.80", "-4.00"};
    for (const std::string &s : {std::string("X"), std::string("Y"), std::string("Z"), std::string("4.00"),
                                 std::string("-4.00"), std::string("0.80")})
        EXPECT_NE(std::find(d.texts.begin(), d.texts.end(), s), d.texts.end()) << s;
    EXPECT_TRUE(std::any_of(d.texts.begin(), d.texts.end(), [](const std::string &s) { return s.find("ms ") != std::string::npos; }));

    // A narrow view: each crowded column keeps at most four points.
    d = Draw(PluginRect{0, 0, 3, 220}, uint64_t(g.End()));
    ASSERT_FALSE(d.curves.empty());
    for (const JxG_Polyline *c : d.curves) {
        std::map<int32_t, int> perColumn;
        for (int i = 0; i < c->iCount; ++i)
            ++perColumn[c->pPoints[i].x];
        for (const auto &column : perColumn)
            EXPECT_LE(column.second, 4) << column.first;
    }

    // Only a reserved full-scale code: grid and scale, no curve.
    Configure(1, 2, true, 7, true);
    const SpiBusGenerator r = AccBus({ReadXyz(1, 2, 3, 4, 5, 6)});
    ASSERT_GT(Run(r.Build(), 1000000), 0);
    d = Draw(rect, uint64_t(r.End()));
    EXPECT_TRUE(d.curves.empty());
    EXPECT_GE(d.lines.size(), 11u);

    // The null call frees what the list holds.
    EXPECT_EQ(host.Bind().DrawItQ(nullptr, &list, nullptr, 0, 0, 0), 1);
    EXPECT_EQ(list.iCount, 0);

    // DrawIt into an offscreen image, kept for a look.
    Configure(1, 0, true, 7, true);
    ASSERT_GT(Run(g.Build(), 1000000), 0);
    QImage image(600, 220, QImage::Format_RGB32);
    image.fill(Qt::black);
    {
        QPainter painter(&image);
        const PluginRect whole{0, 0, 600, 220};
        EXPECT_EQ(host.Bind().DrawIt(&host.Cfg(), &painter, &whole, 0, uint64_t(g.End())), 1);
    }
    // The system's temporary folder, not the test's own (gone after the test).
    const QDir out(QDir(QString::fromStdString(m_savedTmp.empty() ? "/tmp" : m_savedTmp)).filePath("jx_dialog_grabs"));
    out.mkpath(".");
    image.save(out.filePath("accmeter_curve.png"));
}
