// The right-button menu of a shown waveform window holding a demo acquisition: the band it
// ends, its zone view and its two quick saves, the files read back by Python's csv module and
// Pillow; the menu and the choosers answered by the scripted dialogs.
#include "apps/scopeapp/waveform/WfmSubWnd.h"
#include "apps/scopeapp/waveform/WfmZoneView.h"

#include "libs/scopehw/scopehw.h"
#include "testing/EventLoopWait.h"
#include "testing/ScriptedModalDialogs.h"
#include "testing/python/RunPython.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QMenu>
#include <QSet>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Runs a waveform window on a demo device and checks what its right-button menu does. The device
// is driven through functions looked up by number and cast to their type, in a fixed order: scan,
// open, apply settings, run, read. The waveform read goes into the window, and the window is then
// bound as the renderer's data source through one global pointer. Menus and file choosers block,
// so each answer is queued in `dialogs` before the step that opens them.
template <typename F> F HwOrdinal(int n)
{
    return reinterpret_cast<F>(DsoHwCtrlOrdinal(n));
}

const QString kReader = QStringLiteral("apps/scopeapp/files/tests/export_reader.py");

// The renderer's host: the callbacks answer for one window, as the main window's do for its
// active one (a picture paints with the host's paint settings at hand).
WfmSubWnd *g_window = nullptr;

// The callbacks capture nothing and find the window through g_window, so one window at a time can
// be served. With no window bound the locks answer false and the data callbacks return empty
// values.
void BindHost(DsoDisplay &display, WfmSubWnd *window)
{
    // Set before the callbacks are handed over, so that one called straight away already finds the
    // window.
    g_window = window;
    auto bind = reinterpret_cast<DsoOrdinal::SetHostCallbacks>(DsoDisplayOrdinal(DsoOrdinal::kSetHostCallbacks));
    // The arguments are told apart by position alone: the four lock callbacks have the same
    // signature, so swapping two of them would still compile.
    bind(
        &display, [] { return int(DsoStatus::kWaveform | DsoStatus::kRedraw); },
        [](bool l) { return g_window && g_window->lockData(l); },
        [](bool l) { return g_window && g_window->lockDecodeList(l); },
        [](bool l) { return g_window && g_window->lockMathList(l); },
        [](bool l) { return g_window && g_window->lockFFTList(l); },
        [] { return g_window ? g_window->waveData() : WAVE_DATA(); },
        [] { return g_window ? g_window->refChannels() : QList<REF_CH_INFO>(); },
        [] { return g_window ? g_window->decodeHandlers() : QList<dso::LaDecodeHandler *>(); },
        [] { return g_window ? g_window->mathResults() : QList<WAVE_CAL_DATA>(); },
        [] { return g_window ? g_window->fftResults() : QList<WAVE_CAL_DATA>(); },
        [] { return g_window ? g_window->paintSetting() : PAINT_SETTING(); },
        [] { return g_window ? g_window->evSettings() : EV_SETTINGS(); }, [] { return 1; },
        [](int) { return QVariant(); });
}

class WfmMenu : public ::testing::Test
{
protected:
    void SetUp() override
    {
        using namespace DsoHwOrdinal;
        ASSERT_FALSE(HwOrdinal<DevList>(kScanDemoDevices)(&ctrl).isEmpty());
        ASSERT_EQ(HwOrdinal<Open>(kOpenDevices)(&ctrl, {QStringLiteral("Demo 1")}), 1);
        wnd = std::make_unique<WfmSubWnd>(4, &ctrl, &display, nullptr);
        CtrlPanelParam s = wnd->ctrlParam();
        s.SetDefault();
        s.SetChannelLayout(1, 4);
        wnd->setCtrlParam(s, 0);
        // Settings are applied before the run, and && skips the run if applying them fails.
        ASSERT_TRUE(HwOrdinal<Apply>(kApplySettings)(&ctrl, s) && HwOrdinal<RunFn>(kRun)(&ctrl, 1));
        const WAVE_DATA *w = HwOrdinal<Read>(kReadWaveform)(&ctrl, 1);
        ASSERT_TRUE(w && w->dataPresent);
        wnd->setWaveData(*w);
        wnd->resize(1100, 760);
        wnd->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(wnd.get(), jx::test::HangBound()));
        // Done once the window has its real size on screen, because the tests take their mouse
        // positions from its zone rectangles.
        wnd->relayout();
        BindHost(display, wnd.get());
    }
    void TearDown() override
    {
        // The display keeps its callbacks after this, so the pointer is cleared before the window
        // dies; a late call then gets empty data instead of a destroyed window.
        g_window = nullptr;
        wnd.reset();
        // Closed after the window is gone, since the window was built with a pointer to this
        // control object.
        HwOrdinal<DsoHwOrdinal::Flag>(DsoHwOrdinal::kCloseDevices)(&ctrl);
    }
    // Turns surface coordinates into the window's own: with a surface origin of (10, 20), the
    // surface point (110, 70) becomes (100, 50).
    QPoint at(QPoint surface) const { return surface - wnd->surfaceOrigin(); }
    // `button` is the one that changed and `held` the set still down after the event, as Qt
    // expects. sendEvent() delivers synchronously, so the window has handled the event when this
    // returns.
    void send(QEvent::Type type, QPoint surface, Qt::MouseButton button, Qt::MouseButtons held)
    {
        const QPoint p = at(surface);
        QMouseEvent e(type, QPointF(p), QPointF(wnd->mapToGlobal(p)), button, held, Qt::NoModifier);
        QApplication::sendEvent(wnd.get(), &e);
    }
    // A right-button band from `a` to `b` (surface coordinates), released at `b`.
    void band(QPoint a, QPoint b)
    {
        // The press names the right button as changed and held, the move names no changed button,
        // and the release leaves none held. The menu opens inside the release, so band() returns
        // after it has been answered.
        send(QEvent::MouseButtonPress, a, Qt::RightButton, Qt::RightButton);
        send(QEvent::MouseMove, b, Qt::NoButton, Qt::RightButton);
        send(QEvent::MouseButtonRelease, b, Qt::RightButton, Qt::NoButton);
    }

    DsoHwCtrl ctrl{QString()};
    DsoDisplay display;
    std::unique_ptr<WfmSubWnd> wnd;
    ScriptedModalDialogs dialogs;
    QTemporaryDir dir;
};

TEST_F(WfmMenu, ABandDrawnEitherWayGivesTheSameZoneViewAndEndsWithTheMenu)
{
    const QRect plot = wnd->hitRects(0).value(2);
    ASSERT_FALSE(plot.isEmpty());
    // The corners lie at 1/5 and 1/2 of the width and 1/4 and 3/4 of the height, hence the
    // expected x0 of 0.2 and y1 of 0.75. Integer division can lose part of a pixel, which the
    // tolerance of 0.01 absorbs.
    const QPoint a = plot.topLeft() + QPoint(plot.width() / 5, plot.height() / 4);
    const QPoint b = plot.topLeft() + QPoint(plot.width() / 2, plot.height() * 3 / 4);
    dialogs.chooseNextMenuEntry(QStringLiteral("Zoom in Zone View"));
    band(a, b);
    ASSERT_EQ(dialogs.shownMenus().size(), 1);
    EXPECT_EQ(dialogs.shownMenus()[0].entries,
              (QStringList{"Zoom in Zone View", "", "Save as CSV", "Save as Image"}));
    EXPECT_FALSE(wnd->bandActive());
    const ZONE_VIEW_SETTING first = wnd->zoneViewSetting();
    EXPECT_NEAR(first.x0, 0.2, 0.01);
    EXPECT_NEAR(first.y1, 0.75, 0.01);

    dialogs.chooseNextMenuEntry(QStringLiteral("Zoom in Zone View"));
    band(b, a);
    const ZONE_VIEW_SETTING back = wnd->zoneViewSetting();
    // Both bands use the same two pixels, so once the corners are put in order the results have to
    // agree without a tolerance.
    EXPECT_DOUBLE_EQ(back.x0, first.x0);
    EXPECT_DOUBLE_EQ(back.x1, first.x1);
    EXPECT_DOUBLE_EQ(back.y0, first.y0);
    EXPECT_DOUBLE_EQ(back.y1, first.y1);

    // Dismissed: the band ends all the same.
    band(a, b);
    EXPECT_FALSE(wnd->bandActive());
}

TEST_F(WfmMenu, SaveAsCsvWithoutDataFailsAtOnceWithoutAChooser)
{
    WfmSubWnd empty(4, nullptr, &display, nullptr);
    QAction action;
    action.setData(WfmSubWnd::kMenuSaveCsv);
    empty.onRBtnMenuClicked(&action);
    EXPECT_TRUE(dialogs.shownChoosers().isEmpty());
    // One message and no chooser: the missing data is noticed before a file name is asked for.
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].title, QStringLiteral("Save Waveform"));
    EXPECT_EQ(dialogs.shown()[0].text, QStringLiteral("Failed to save waveform as CSV."));
}

TEST_F(WfmMenu, QuickSavesKeepOrAddTheExtensionAndWriteWhatItNames)
{
    struct Case
    {
        const char *typed;
        const char *saved;
        const char *format;   // as Pillow names it; null for the CSV
    } cases[] = {
        {"shot.JPEG", "shot.JPEG", "JPEG"},
        {"shot", "shot.png", "PNG"},
        {"shot.Bmp", "shot.Bmp", "BMP"},
        {"table.CSV", "table.CSV", nullptr},
        {"table", "table.csv", nullptr},
    };
    // A typed extension is kept with its letter case and decides the format: "shot.Bmp" stays as
    // typed and is written as BMP. A bare name gets the default of its save, so "shot" becomes
    // "shot.png" and "table" becomes "table.csv".
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        dialogs.chooseNext(dir.filePath(QString::fromLatin1(c.typed)));
        const bool ok = c.format ? wnd->saveWaveformImage() : wnd->saveWaveformCsv();
        ASSERT_TRUE(ok);
        const QString saved = dir.filePath(QString::fromLatin1(c.saved));
        ASSERT_TRUE(QFile::exists(saved));
        // The PNG kept beside the test program, for a person to look at after the run.
        if (saved.endsWith(QLatin1String(".png"))) {
            const QString kept = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("quick_save_image.png"));
            // QFile::copy() does not overwrite, so the picture of an earlier run has to go first.
            QFile::remove(kept);
            QFile::copy(saved, kept);
            // Traces were drawn: more than one colour.
            const QImage image(saved);
            // Samples every seventh pixel in both directions and stops after the row in which the
            // third colour turns up.
            QSet<QRgb> colours;
            for (int y = 0; y < image.height() && colours.size() < 3; y += 7)
                for (int x = 0; x < image.width(); x += 7)
                    colours.insert(image.pixel(x, y));
            EXPECT_GE(colours.size(), 3);
        }
        // The reader opens the saved file independently of Qt, so the format is checked from its
        // content and not from its name.
        const jxtest::PythonRun run = jxtest::RunPythonScript(
            kReader, {c.format ? QStringLiteral("picture") : QStringLiteral("table"), saved, QStringLiteral(",")});
        ASSERT_TRUE(run.ok()) << run;
        if (c.format) {
            EXPECT_TRUE(run.out.contains(QByteArray("\"format\": \"") + c.format + '"')) << run.out.toStdString();
        } else {
            EXPECT_TRUE(run.out.contains("Timestamp (ns)")) << run.out.left(200).toStdString();
            EXPECT_TRUE(run.out.contains("(mV)"));
        }
    }
    // No partly written file may stay behind in the folder after the five saves.
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("*.part*")}, QDir::Files), QStringList());
    // A cancelled chooser: false, nothing written.
    EXPECT_FALSE(wnd->saveWaveformImage());
    EXPECT_FALSE(wnd->saveWaveformCsv());
}

} // namespace
