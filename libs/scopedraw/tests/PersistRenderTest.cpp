// Persistence through the renderer's draw pass: traces fading over passes, restarts on a
// settings change, a channel switched off, a loaded state that stays frozen, the high-update-rate
// form without density data, and the saved state read by Python struct and loaded back.
#include "libs/scopedraw/tests/DrawFixture.h"
#include "libs/scopedraw/tests/TestHost.h"
#include "libs/scopedraw/scopedraw.h"

#include "common/format/ScopeNames.h"
#include "common/scope/CtrlPanelParam.h"
#include "testing/ScriptedClock.h"
#include "testing/python/RunPython.h"

#include <QDataStream>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

constexpr int kW = 200, kH = 100;

class PersistRender : public ::testing::Test
{
protected:
    // The display is bound to the host first, because the tests change only host.wave and
    // host.paint and the next draw pass has to pick those changes up.
    void SetUp() override
    {
        host.Bind(display);
        host.paint = MakePaintSetting(QRect(0, 0, kW, kH), QRect(), 1);
        // 1000 samples at 1 GS/s last 1 us, which is the whole screen, so the flat line covers
        // column 100, where the tests look.
        host.paint.param.i64TimeDiv = 100000; // 100 ns/div: 1 us on screen, 1000 samples at 1 GS/s
        host.paint.param.iPersistLevel = 1000;
        Flat(150);
    }

    // Channel 0 a flat line at one code.
    void Flat(int code) { host.wave = MakeAnalogWave({QByteArray(1000, char(code))}, 1000000000); }

    // Runs one draw pass, then moves the scripted clock on by 50. Time stands still between
    // passes, so how far a trace has faded depends on the number of passes and not on the speed of
    // the machine.
    void Pass()
    {
        display.UpdateThDraw();
        clock.advance(50);
    }

    // The persistence layer of pane 0 painted on black.
    QImage Painted()
    {
        // RGB32 has no alpha, so a faded trace blends into the black fill and shows as a darker
        // pixel. Rows without a trace stay at gray 0, which is the limit LitRows tests against.
        QImage image(kW, kH, QImage::Format_RGB32);
        image.fill(Qt::black);
        QPainter painter(&image);
        display.DrawWave_Persist(host.paint, &painter, 0);
        return image;
    }
    // The brightest row of column 100 and how bright it is.
    static int Brightness(const QImage &image, int row) { return qGray(image.pixel(100, row)); }
    static std::vector<int> LitRows(const QImage &image)
    {
        // Rows are gathered from top to bottom, so the result is sorted by y and two results can
        // be compared as whole vectors.
        std::vector<int> rows;
        for (int y = 0; y < image.height(); ++y)
            if (qGray(image.pixel(100, y)) > 0)
                rows.push_back(y);
        return rows;
    }

    // Members are destroyed in reverse order, so the display goes first while the host it is bound
    // to and the clock still exist. Keep this order.
    ScriptedClock clock{0};
    TestHost host;
    DsoDisplay display;
};

TEST_F(PersistRender, TracesFadeAndASettingsChangeRestarts)
{
    Pass();
    const std::vector<int> first = LitRows(Painted());
    ASSERT_EQ(first.size(), 1u);
    // The brightness of a trace drawn in the latest pass, used below as the measure for both the
    // new and the faded trace.
    const int bright = Brightness(Painted(), first[0]);
    Flat(100);
    Pass();
    const QImage both = Painted();
    if (qEnvironmentVariableIsSet("SCOPEDRAW_PNG_DIR"))
        both.scaled(kW * 2, kH * 2).save(qEnvironmentVariable("SCOPEDRAW_PNG_DIR") + "/persistence_fade.png");
    const std::vector<int> rows = LitRows(both);
    ASSERT_EQ(rows.size(), 2u) << "the old trace stays, dimmed";
    // The rows are sorted by position and not by age, so the new trace is whichever of the two is
    // not the row seen in the first pass.
    const int now = rows[0] == first[0] ? rows[1] : rows[0];
    // The newest trace has full brightness, while the one from the pass before must be below half
    // of it but not yet black.
    EXPECT_EQ(Brightness(both, now), bright);
    EXPECT_GT(Brightness(both, first[0]), 0);
    EXPECT_LT(Brightness(both, first[0]), bright / 2);

    // A new time base restarts every buffer: only this pass's trace remains.
    host.paint.param.i64TimeDiv = 200000;
    Pass();
    EXPECT_EQ(LitRows(Painted()), std::vector<int>{now});
}

TEST_F(PersistRender, AChannelSwitchedOffKeepsItsHistoryUntilAClear)
{
    Pass();
    const std::vector<int> before = LitRows(Painted());
    ASSERT_EQ(before.size(), 1u);
    host.wave.analogCodes[0] = 0;
    Pass();
    // Two passes without samples show that the old row is not dropped on the first or the second
    // of them. The comparison covers row positions, not brightness.
    Pass();
    EXPECT_EQ(LitRows(Painted()), before);
    // The reset is fetched by its ordinal and cast to its function type, so this also covers the
    // ordinal table. The pass that follows must use up the request, leaving no clear pending.
    reinterpret_cast<DsoOrdinal::ResetPersistence>(DsoDisplayOrdinal(DsoOrdinal::kResetPersistence))(&display);
    Pass();
    EXPECT_TRUE(LitRows(Painted()).empty());
    EXPECT_FALSE(display.IsPersistClearPending());
}

TEST_F(PersistRender, ALoadedStateStaysUntilItsStatusIsCleared)
{
    Pass();
    const QByteArray state = display.Save();
    const std::vector<int> saved = LitRows(Painted());
    // This display is never bound to a host, so what it paints can come only from the loaded state
    // and the settings passed in.
    DsoDisplay other;
    ASSERT_TRUE(other.Load(state));
    EXPECT_TRUE(other.IsStateLoaded());
    QImage image(kW, kH, QImage::Format_RGB32);
    image.fill(Qt::black);
    {
        QPainter painter(&image);
        other.DrawWave_Persist(host.paint, &painter, 0);
    }
    EXPECT_EQ(LitRows(image), saved);

    // New acquisitions leave a loaded picture alone until the host clears the state.
    ASSERT_TRUE(display.Load(state));
    // Code 60 lies on another row than code 150, so a pass that drew into the loaded picture would
    // change the lit rows.
    Flat(60);
    Pass();
    EXPECT_EQ(LitRows(Painted()), saved);
    display.ClearLoadStatus();
    Pass();
    EXPECT_NE(LitRows(Painted()), saved);
}

TEST_F(PersistRender, HighUpdateRateWithoutDensityDataShowsTheTracesAlone)
{
    host.paint.param.iPersistLevel = 0;
    display.UpdateThDraw();
    // value(0) gives a null image when there are no layers, where at(0) would assert. The null
    // check further down relies on this.
    const QImage standard = display.AnalogLayers(false).value(0);
    host.paint.param.uModeFlags = ModeFlag::kPersistence;
    host.paint.param.iPersistLevel = 1000;
    display.UpdateThDraw();
    const QImage hur = display.AnalogLayers(false).value(0);
    ASSERT_FALSE(hur.isNull());
    // Both images are brought to one format first, because QImage also compares formats and equal
    // pixels stored differently would not match.
    EXPECT_EQ(hur.convertToFormat(QImage::Format_ARGB32), standard.convertToFormat(QImage::Format_ARGB32));
}

// A state of `groups` groups of `count` blocks, each the given buffer block.
QByteArray State(int groups, int count, const QByteArray &block)
{
    QByteArray state;
    // QDataStream writes big-endian integers and puts a 32-bit length before each byte array. The
    // Python reader below unpacks the same form with '>i' and '>I'.
    QDataStream out(&state, QIODevice::WriteOnly);
    out << qint32(groups);
    for (int g = 0; g < groups; ++g) {
        out << qint32(count);
        for (int j = 0; j < count; ++j)
            out << block;
    }
    return state;
}

TEST_F(PersistRender, TheSavedStateByPythonStructAndItsLoads)
{
    QTemporaryDir dir;
    QFile f(dir.filePath("state.bin"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(DsoDisplay().Save());
    f.close();
    const char *reader = R"(
import struct, sys
data = open(sys.argv[1], 'rb').read()
at = 0
def i32():
    global at
    (v,) = struct.unpack_from('>i', data, at); at += 4; return v
groups = i32(); counts = []; firsts = []
for g in range(groups):
    n = i32(); counts.append(n)
    for j in range(n):
        (length,) = struct.unpack_from('>I', data, at); at += 4
        block = data[at:at + length]; at += length
        if j == 0: firsts.append(list(struct.unpack_from('>iiii', block, 0)))
print(groups, counts, firsts[0], at == len(data))
)";
    // With -c, Python puts the first extra argument in sys.argv[1], which is where the reader
    // expects the file name.
    const jxtest::PythonRun run = jxtest::RunPython({"-c", reader, f.fileName()});
    ASSERT_TRUE(run.ok()) << run;
    EXPECT_EQ(run.out.trimmed(), "4 [256, 256, 256, 256] [0, 0, 0, 0] True")
        << "width, height, cells and a null picture's marker";

    Pass();
    // Takes the first buffer block out of a saved state. The second read into n overwrites the
    // group count with the block count, as neither is needed.
    const QByteArray block = [&] {
        QByteArray state = display.Save();
        QDataStream in(state);
        qint32 n = 0;
        QByteArray first;
        in >> n >> n >> first;
        return first;
    }();
    const std::vector<int> rows = LitRows(Painted());
    // Five groups restore four; 300 blocks restore 256.
    DsoDisplay five;
    ASSERT_TRUE(five.Load(State(5, 1, block)));
    CtrlPanelParam &cp = host.paint.param;
    // Bits 0 to 3 put channel 0 in all four panes. Each pane also gets the rectangles of pane 0,
    // so the rows can be compared directly.
    cp.iPanelMask[0] = 0xF;
    for (int pane = 0; pane < 4; ++pane) {
        host.paint.ctrlRects[pane] = host.paint.ctrlRects[0];
        QImage image(kW, kH, QImage::Format_RGB32);
        image.fill(Qt::black);
        QPainter painter(&image);
        five.DrawWave_Persist(host.paint, &painter, pane);
        painter.end();
        EXPECT_EQ(LitRows(image), rows) << pane;
    }
    DsoDisplay many;
    EXPECT_TRUE(many.Load(State(1, 300, block)));
    // An empty array loads nothing and shows the loaded state.
    DsoDisplay empty;
    EXPECT_TRUE(empty.Load(QByteArray()));
    EXPECT_TRUE(empty.IsStateLoaded());
    // Cut arrays and impossible counts change nothing.
    const QByteArray good = State(2, 3, block);
    // One display takes all the bad arrays in turn, so the loaded flag must still be clear after
    // each refusal.
    DsoDisplay refused;
    const auto words = [](std::initializer_list<qint32> list) {
        QByteArray out;
        QDataStream stream(&out, QIODevice::WriteOnly);
        for (qint32 w : list)
            stream << w;
        return out;
    };
    // In order: an array that ends inside its last block, a huge group count with nothing after
    // it, a huge block count, and a well-framed block whose 12 bytes are fewer than the 16 of the
    // four leading fields.
    for (const QByteArray &bad : {good.left(good.size() - 5), words({0x7FFFFFFF}), words({1, 0x7FFFFFFF}),
                                  State(1, 1, QByteArray("not a buffer"))}) {
        EXPECT_FALSE(refused.Load(bad));
        EXPECT_FALSE(refused.IsStateLoaded());
    }
}

} // namespace
