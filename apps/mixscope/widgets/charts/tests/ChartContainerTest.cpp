/*
 * Tests the chart container's limits, its saved section and its painted output. The section is
 * checked from both sides by a Python script that reads what the container wrote and writes what
 * the container must read, so an error shared by the C++ writer and reader still shows. Loading
 * takes two steps: Serialize reads a section without touching the views, and ApplyLoadedData then
 * swaps them in. Counts from StoreFiles follow along, showing that no series leaves its file
 * behind.
 */
#include "common/stream/jXDataStream.h"
#include "apps/mixscope/widgets/charts/JxGraphicContainer.h"
#include "apps/mixscope/widgets/charts/JxGraphicView.h"
#include "apps/mixscope/widgets/charts/tests/ChartTestSupport.h"
#include "apps/mixscope/widgets/tests/WidgetGrabs.h"
#include "testing/python/RunPython.h"
#include "testing/EventLoopWait.h"

#include <QApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr const char *kScript = "apps/mixscope/widgets/charts/tests/chart_section.py";

// Shared helpers for the section tests. save and load go through the same Serialize call, with its
// second argument choosing the direction.
class ChartContainerTest : public ChartFolderTest
{
protected:
    QString sectionPath() const { return path("section.bin"); }

    bool save(JxGraphicContainer &container, const QString &file)
    {
        QFile f(file);
        if (!f.open(QIODevice::WriteOnly))
            return false;
        // Declared after the file, so it is destroyed before the device it writes to.
        jXDataStream stream(&f);
        const bool ok = container.Serialize(stream, true);
        // finish() stands first so that it runs even when Serialize has failed; the other order
        // would skip it.
        return stream.finish() && ok;
    }

    bool load(JxGraphicContainer &container, const QString &file)
    {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly))
            return false;
        jXDataStream stream(&f);
        // Only reads the section. The views change when the test calls ApplyLoadedData afterwards.
        return container.Serialize(stream, false);
    }

    QJsonObject pythonRead(const QString &file)
    {
        const jxtest::PythonRun run = jxtest::RunPythonScript(kScript, {"read", file});
        // ASSERT_TRUE cannot be used in a function that returns a value. After a failed run,
        // output that is not JSON gives an empty object and the checks in the test fail in turn.
        EXPECT_TRUE(run.ok()) << run;
        return QJsonDocument::fromJson(run.out).object();
    }

    void pythonWrite(const QString &file, const QString &damage = QString())
    {
        QStringList args{"write", file};
        // Without a damage name the script gets no third argument at all, rather than an empty
        // one.
        if (!damage.isEmpty())
            args << damage;
        const jxtest::PythonRun run = jxtest::RunPythonScript(kScript, args);
        // A failed ASSERT leaves only this helper; the calling test goes on. The same holds for
        // those in fill.
        ASSERT_TRUE(run.ok()) << run;
    }

    // Two views: "%" with PWM #1 (10,000 points) and PWM #2 (3 points), "KHz" with PWM #3.
    void fill(JxGraphicContainer &container)
    {
        ASSERT_TRUE(container.AddView("%", "ps"));
        ASSERT_TRUE(container.AddView("KHz", "ps"));
        GraphSeries *a = container.AddSeries(0, "PWM #1");
        GraphSeries *b = container.AddSeries(0, "PWM #2");
        GraphSeries *c = container.AddSeries(1, "PWM #3");
        ASSERT_TRUE(a && b && c);
        // The y values run from -50.5 to 49.5 in whole steps. Halves, like the quarters used
        // below, are exact in a double, so the tests can compare them with ==.
        for (const GraphPoint &p : MakePoints(10000, 1000, 250, [](size_t i) { return double(i % 101) - 50.5; }))
            a->AddPoint(p);
        for (const GraphPoint &p : MakePoints(3, 0, 1000, [](size_t i) { return 0.25 * double(i); }))
            b->AddPoint(p);
        for (const GraphPoint &p : MakePoints(400, 0, 50, [](size_t i) { return double(i); }))
            c->AddPoint(p);
        JxGraphicView *first = container.GetView(0);
        // The second line gets a value of its own in each field and the first keeps its defaults,
        // so swapped fields or mixed-up records show in the comparisons.
        ASSERT_TRUE(first->SetLineSetting(1, QColor(0, 162, 232, 128), 3, 1));
        // The first view leaves its default mode and y range while the second keeps both, which
        // lets the tests tell the two view records apart.
        first->ShowLastPoints(77);
        first->SetYRange(-60, 60);
        first->HideButton(1)->setChecked(true);
        container.GetView(1)->SetLineSetting(0, QColor(24, 234, 2), 2, 1);
    }
};

} // namespace

TEST_F(ChartContainerTest, LimitsOfViewsAndSeries)
{
    JxGraphicContainer container;
    EXPECT_EQ(container.viewAt(-1), nullptr);
    EXPECT_EQ(container.viewAt(0), nullptr) << "empty container";
    JxGraphicView *first = container.AddView("%", "ps");
    ASSERT_TRUE(first);
    EXPECT_EQ(container.viewAt(0), first);
    EXPECT_EQ(container.viewAt(1), nullptr);
    // Brings the count to three, so index 3 below is the first one past the end.
    for (int i = 1; i < 3; ++i)
        ASSERT_TRUE(container.AddView("%", "ps"));
    EXPECT_EQ(container.AddSeries(3, "x"), nullptr) << "three views: index 3 names none";
    EXPECT_EQ(container.AddSeries(-1, "x"), nullptr);
    // Exactly eight series fit into one view, so the ninth call is the first to be refused.
    for (int j = 0; j < 8; ++j)
        ASSERT_TRUE(container.AddSeries(1, QString("PWM #%1").arg(j + 1)));
    EXPECT_EQ(container.AddSeries(1, "ninth"), nullptr);
    EXPECT_EQ(container.GetSeriesList(1).size(), 8);
    EXPECT_EQ(container.GetView(1)->SeriesCount(), 8);
    // One file for each accepted series; the three refused calls have left none behind.
    EXPECT_EQ(StoreFiles().size(), 8);
    // Adds five views to the three already there, which reaches the limit of eight.
    for (int i = 3; i < 8; ++i)
        ASSERT_TRUE(container.AddView("%", "ps"));
    EXPECT_EQ(container.AddView("%", "ps"), nullptr);
    EXPECT_EQ(container.ViewCount(), 8);
    EXPECT_EQ(container.viewAt(8), nullptr);
    EXPECT_TRUE(container.GetSeriesList(8).isEmpty());
    container.ClearAll();
    EXPECT_EQ(container.ViewCount(), 0);
    EXPECT_TRUE(StoreFiles().isEmpty()) << "each series removes its store file";
}

TEST_F(ChartContainerTest, AnEmptyContainerWritesTheBareSection)
{
    JxGraphicContainer container;
    QByteArray bytes;
    {
        // The block ends the writing stream before the bytes are compared and opened again for
        // reading.
        jXDataStream stream(&bytes, QIODevice::WriteOnly);
        ASSERT_TRUE(container.Serialize(stream, true));
    }
    // Fixed bytes rather than a round trip: a change of layout made in both the writer and the
    // reader would pass a round trip but fails here. Both sides are compared as hex so that a
    // mismatch prints readably.
    const QByteArray expected = QByteArray::fromHex("0000000029993275" "0000000000000100"
                                                    "00000100" "00000000000000000000000000000000"
                                                    "00000101" "00000110");
    EXPECT_EQ(bytes.toHex(), expected.toHex());

    JxGraphicContainer back;
    jXDataStream stream(&bytes, QIODevice::ReadOnly);
    ASSERT_TRUE(back.Serialize(stream, false));
    ASSERT_TRUE(back.ApplyLoadedData());
    EXPECT_EQ(back.ViewCount(), 0);
    // Applying uses up what was read, so a second call has nothing to work on and must say so.
    EXPECT_FALSE(back.ApplyLoadedData()) << "nothing left to apply a second time";
}

TEST_F(ChartContainerTest, APythonReaderFindsEveryFieldAndPoint)
{
    JxGraphicContainer container;
    fill(container);
    ASSERT_TRUE(save(container, sectionPath()));
    const QJsonObject section = pythonRead(sectionPath());
    EXPECT_EQ(section["mark"].toInt(), 0x29993275);
    EXPECT_EQ(section["version"].toInt(), 256);
    // The script must have used up the whole file, so bytes left over at the end count as an
    // error.
    EXPECT_EQ(section["read"].toInt(), section["bytes"].toInt());
    const QJsonArray items = section["items"].toArray();
    QList<int> tags;
    for (const QJsonValue &item : items)
        tags << item.toObject()["tag"].toInt();
    // One 256 and one 257 item, then a 259 and 258 pair for each of the three series, then 272.
    // The line of series k is therefore item 2 + 2k and its points are item 3 + 2k.
    EXPECT_EQ(tags, (QList<int>{256, 257, 259, 258, 259, 258, 259, 258, 272}));
    // Ends the test here if the count is wrong, as the fixed item indexes below rely on it.
    ASSERT_EQ(tags.size(), 9);

    const QJsonObject header = items[0].toObject();
    EXPECT_EQ(header["views"].toInt(), 2);
    EXPECT_EQ(header["series"].toInt(), 3);
    EXPECT_EQ(header["main_row"].toInt(), 0);
    const QJsonArray views = items[1].toObject()["views"].toArray();
    ASSERT_EQ(views.size(), 2);
    const QJsonObject v0 = views[0].toObject();
    EXPECT_EQ(v0["mode"].toInt(), 1);
    EXPECT_EQ(v0["points"].toInt(), 77);
    // fill sets no period, so this is the member's initial value.
    EXPECT_EQ(v0["period"].toInt(), 1);
    EXPECT_EQ(v0["user_range"].toInt(), 1);
    EXPECT_EQ(v0["y_min"].toDouble(), -60.0);
    EXPECT_EQ(v0["y_max"].toDouble(), 60.0);
    EXPECT_EQ(v0["series"].toInt(), 2);
    EXPECT_EQ(v0["y_unit"].toString(), "%");
    EXPECT_EQ(v0["x_unit"].toString(), "ps");
    EXPECT_EQ(views[1].toObject()["y_unit"].toString(), "KHz");
    EXPECT_EQ(views[1].toObject()["series"].toInt(), 1);
    EXPECT_EQ(views[1].toObject()["user_range"].toInt(), 0);

    struct Line
    {
        int alpha, red, green, blue, flag, width, hidden;
    };
    // In the order of the series. The first row is an untouched line: the first table colour,
    // opaque, flag 0 and width 1. The other two repeat what fill sets.
    const Line lines[] = {{255, 155, 155, 155, 0, 1, 0}, {128, 0, 162, 232, 1, 3, 1}, {255, 24, 234, 2, 1, 2, 0}};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        const QJsonObject line = items[2 + 2 * k].toObject();
        EXPECT_EQ(line["model"].toInt(), 1);
        // Components are stored as 16-bit values, so the alpha of 128 is expected as 32896.
        EXPECT_EQ(line["alpha"].toInt(), lines[k].alpha * 257);
        EXPECT_EQ(line["red"].toInt(), lines[k].red * 257);
        EXPECT_EQ(line["green"].toInt(), lines[k].green * 257);
        EXPECT_EQ(line["blue"].toInt(), lines[k].blue * 257);
        EXPECT_EQ(line["zero"].toInt(), 0);
        EXPECT_EQ(line["flag"].toInt(), lines[k].flag);
        EXPECT_EQ(line["width"].toInt(), lines[k].width);
        EXPECT_EQ(line["hidden"].toInt(), lines[k].hidden);
    }
    const int viewOf[] = {0, 0, 1};
    const char *names[] = {"PWM #1", "PWM #2", "PWM #3"};
    for (int k = 0; k < 3; ++k) {
        const QJsonObject s = items[3 + 2 * k].toObject();
        EXPECT_EQ(s["view"].toInt(), viewOf[k]);
        EXPECT_EQ(s["name"].toString(), names[k]);
    }
    const QJsonObject big = items[3].toObject();
    ASSERT_EQ(big["count"].toInt(), 10000);
    const QJsonArray points = big["points"].toArray();
    ASSERT_EQ(points.size(), 10000);
    const auto expected = MakePoints(10000, 1000, 250, [](size_t i) { return double(i % 101) - 50.5; });
    // Mismatches are counted and checked once, so a shifted point list gives one failure instead
    // of thousands.
    int wrong = 0;
    for (int i = 0; i < 10000; ++i) {
        const QJsonArray p = points[i].toArray();
        wrong += p[0].toDouble() != double(expected[size_t(i)].x) || p[1].toDouble() != expected[size_t(i)].y;
    }
    EXPECT_EQ(wrong, 0);
    // The big series' item: view index, 72 + 160,000 bytes.
    QFile f(sectionPath());
    // 636 bytes of fixed parts plus 16 for each of the 10,403 points, 167,084 in all. Padding
    // slipped into a record would show here.
    EXPECT_EQ(f.size(), 16 + (4 + 16) + (4 + 256) + 3 * (4 + 28) + 3 * (4 + 4 + 72) + 16 * (10000 + 3 + 400) + 4);
}

TEST_F(ChartContainerTest, AReadSectionRebuildsTheViews)
{
    JxGraphicContainer container;
    // Chosen before any view exists, and it has to survive the save: after loading, view 1 sits in
    // the main display and view 0 in the sub display.
    container.SetMainView(1, 1);
    fill(container);
    ASSERT_TRUE(save(container, sectionPath()));

    JxGraphicContainer back;
    // A view that was there before, to show that reading leaves it in place and applying replaces
    // it.
    ASSERT_TRUE(back.AddView("old", "ps"));
    ASSERT_TRUE(load(back, sectionPath()));
    EXPECT_EQ(back.ViewCount(), 1) << "reading alone shows nothing";
    ASSERT_TRUE(back.ApplyLoadedData());
    ASSERT_EQ(back.ViewCount(), 2);
    JxGraphicView *v0 = back.GetView(0);
    JxGraphicView *v1 = back.GetView(1);
    EXPECT_EQ(v0->YUnit(), "%");
    EXPECT_EQ(v1->YUnit(), "KHz");
    EXPECT_EQ(v0->XUnit(), "ps");
    EXPECT_EQ(back.SubDisplay()->indexOf(v0), 0);
    EXPECT_GE(back.MainDisplay()->indexOf(v1), 0);
    EXPECT_EQ(v0->ViewMode(), 1);
    EXPECT_EQ(v0->PointCount(), 77u);
    EXPECT_TRUE(v0->IsUserRange());
    EXPECT_EQ(v0->UserYMin(), -60.0);
    ASSERT_EQ(back.GetSeriesList(0).size(), 2);
    // The list sizes are asserted first because the lines below index into them.
    ASSERT_EQ(back.GetSeriesList(1).size(), 1);
    EXPECT_EQ(back.GetSeriesList(0)[0]->GetName(), "PWM #1");
    EXPECT_EQ(back.GetSeriesList(0)[0]->TotalCount(), 10000u);
    EXPECT_EQ(back.GetSeriesList(1)[0]->TotalCount(), 400u);
    EXPECT_EQ(v0->LineSetting(1).color, QColor(0, 162, 232, 128));
    EXPECT_EQ(v0->LineSetting(1).iWidth, 3);
    EXPECT_TRUE(v0->HideButton(1)->isChecked());
    EXPECT_FALSE(v0->HideButton(0)->isChecked());
    // View 1's line comes from the third line record.
    EXPECT_EQ(v1->LineSetting(0).color, QColor(24, 234, 2));
    EXPECT_EQ(v1->LineSetting(0).iWidth, 2);
    EXPECT_EQ(v1->LineSetting(0).iFlag, 1);
    EXPECT_EQ(v1->HideButton(0)->text(), "PWM #3");
    // The old view had no series, so the files are those of the source container and of the loaded
    // one, both still alive.
    EXPECT_EQ(StoreFiles().size(), 6) << "three series each side";
}

TEST_F(ChartContainerTest, APythonWrittenSectionAppliesWithoutAnEndTag)
{
    // Nothing here comes from the C++ writer; the expected values below are those the script puts
    // into the section.
    pythonWrite(sectionPath());
    JxGraphicContainer container;
    ASSERT_TRUE(load(container, sectionPath()));
    ASSERT_TRUE(container.ApplyLoadedData());
    ASSERT_EQ(container.ViewCount(), 2);
    JxGraphicView *v0 = container.GetView(0);
    JxGraphicView *v1 = container.GetView(1);
    EXPECT_EQ(v0->YUnit(), "%");
    EXPECT_EQ(v1->YUnit(), "KHz");
    EXPECT_GE(container.MainDisplay()->indexOf(v1), 0);
    EXPECT_GE(container.SubDisplay()->indexOf(v0), 0);
    EXPECT_EQ(v0->ViewMode(), 1);
    EXPECT_EQ(v0->PointCount(), 50u);
    // Period and x window are checked in a view of mode 1, which does not use the period, so the
    // fields are restored whatever the mode.
    EXPECT_EQ(v0->Period(), 123456u);
    EXPECT_EQ(v0->XStart(), 10u);
    EXPECT_EQ(v0->XEnd(), 900u);
    EXPECT_TRUE(v0->IsUserRange());
    EXPECT_EQ(v0->UserYMax(), 2.5);
    EXPECT_EQ(v1->ViewMode(), 3);
    EXPECT_FALSE(v1->IsUserRange());
    EXPECT_EQ(v0->LineSetting(0).color, QColor(255, 0, 0));
    EXPECT_EQ(v0->LineSetting(0).iFlag, 1);
    EXPECT_EQ(v0->LineSetting(0).iWidth, 2);
    EXPECT_EQ(v0->LineSetting(1).color, QColor(0, 162, 232, 128));
    EXPECT_TRUE(v0->HideButton(1)->isChecked());
    EXPECT_EQ(v1->LineSetting(0).color, QColor(24, 234, 2));
    EXPECT_EQ(v1->LineSetting(0).iWidth, 3);
    const QList<GraphSeries *> list = container.GetSeriesList(0);
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0]->GetName(), "PWM #1");
    EXPECT_EQ(list[0]->TotalCount(), 5000u);
    EXPECT_EQ(list[0]->LastX(), 49990u);
    EXPECT_EQ(list[0]->MaxY(), 16.0);
    EXPECT_EQ(list[1]->MinY(), -1.25);
    // A series without points still has to come back as a series, with its place in the list.
    EXPECT_EQ(container.GetSeriesList(1)[0]->TotalCount(), 0u);
}

TEST_F(ChartContainerTest, ADamagedSectionIsRefusedAndTheViewsStay)
{
    const char *damages[] = {"count_past", "view_index_9", "extra_line", "nine_views", "no_header"};
    JxGraphicContainer container;
    fill(container);
    // Kept as pointers, since equal counts alone would not show whether the views had been rebuilt
    // with the same contents.
    const QList<GraphSeries *> before = container.GetSeriesList(0);
    JxGraphicView *firstBefore = container.GetView(0);
    // One container goes through all the damaged files, so anything left over from one refusal
    // would disturb the next round.
    for (const char *damage : damages) {
        SCOPED_TRACE(damage);
        pythonWrite(sectionPath(), damage);
        EXPECT_FALSE(load(container, sectionPath()));
        EXPECT_FALSE(container.ApplyLoadedData());
        EXPECT_EQ(container.ViewCount(), 2);
        EXPECT_EQ(container.GetView(0), firstBefore);
        EXPECT_EQ(container.GetSeriesList(0), before);
        // Three is the number of series fill created; a file from a half-read section would raise
        // it.
        EXPECT_EQ(StoreFiles().size(), 3) << "nothing staged stays behind";
    }
    // A wrong mark or version is refused before anything is read.
    QByteArray bytes;
    {
        jXDataStream stream(&bytes, QIODevice::WriteOnly);
        // The mark is the right one, but the version is 257 where the container writes 256.
        stream << qint64(0x29993275) << qint64(257) << qint32(272);
    }
    jXDataStream stream(&bytes, QIODevice::ReadOnly);
    EXPECT_FALSE(container.Serialize(stream, false));
    EXPECT_FALSE(container.ApplyLoadedData());
    EXPECT_EQ(container.ViewCount(), 2);
}

TEST_F(ChartContainerTest, GrabOfTwoViewsWithThreeSeries)
{
    JxGraphicContainer container;
    container.resize(900, 420);
    ASSERT_TRUE(container.AddView("%", "ps"));
    ASSERT_TRUE(container.AddView("KHz", "ps"));
    GraphSeries *duty1 = container.AddSeries(0, "PWM #1");
    GraphSeries *duty2 = container.AddSeries(0, "PWM #2");
    GraphSeries *freq = container.AddSeries(1, "PWM #3");
    ASSERT_TRUE(duty1 && duty2 && freq);
    for (size_t i = 0; i < 20000; ++i) {
        const quint64 x = quint64(i) * 1000000; // one point per microsecond
        duty1->AddPoint({x, 50.0 + 40.0 * std::sin(double(i) / 900.0)});
        // The value swings between 15 and 35 at first and between -15 and 5 after point 12000.
        // With the first series reaching 90, the margin and rounding give a range of about -26 to
        // 101, so the dashed line is drawn at y = 0.
        duty2->AddPoint({x, 25.0 + 10.0 * std::cos(double(i) / 300.0) - 30.0 * (i > 12000)});
        // A sawtooth from 100 up to just under 200. Its padded range stays above zero, so this
        // view draws its dashed line in the middle row.
        freq->AddPoint({x, 100.0 + double(i % 4000) / 40.0});
    }
    container.show();
    // The layout has to give the views their real sizes before the plot rectangles are read.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&container, jx::test::HangBound()));
    QApplication::processEvents();
    const QImage image = container.grab().toImage();
    SaveWidgetGrab(QPixmap::fromImage(image), "chart_container");

    // The first view's plot holds both of its lines and the dashed zero line (the second
    // series dips below zero); the second's has its line and the middle row.
    JxGraphicView *v0 = container.GetView(0);
    const QRect plot0 = v0->PlotRect().translated(v0->pos());
    int red = 0, grey = 0, teal = 0;
    for (int y = plot0.top(); y <= plot0.bottom(); ++y) {
        for (int x = plot0.left(); x <= plot0.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Only exact colours count, so a blended pixel is left out. The table index matches
            // the order in which the series were attached.
            red += c == GraphColorTable()[1];
            grey += c == GraphColorTable()[0];
            teal += c == QColor(0, 128, 128);
        }
    }
    // A line that runs across the whole plot colours at least one pixel in nearly every column,
    // and steep parts colour more, so the total exceeds the width.
    EXPECT_GT(red, plot0.width());
    EXPECT_GT(grey, plot0.width());
    // The line is dashed, so its gaps leave fewer pixels than the width; a third is enough to show
    // that it is there.
    EXPECT_GT(teal, plot0.width() / 3);
    JxGraphicView *v1 = container.GetView(1);
    const QRect plot1 = v1->PlotRect().translated(v1->pos());
    // A pixel just inside the corner, away from the line and the middle row, shows that the second
    // plot has its black background.
    EXPECT_EQ(image.pixelColor(plot1.left() + 1, plot1.top() + 1), QColor(Qt::black));
}
