// The sample range of a data export on a window holding an acquisition of the demo instrument:
// the entire record, the screen with its one-sample margins, the span between the vertical
// cursors, and no data.
#include "apps/scopeapp/files/tests/WaveFileFixture.h"

#include "common/scope/wave/WaveBase.h"

#include <gtest/gtest.h>

using namespace wftest;

namespace {

struct Range
{
    int64_t count, first, last;
};

Range RangeOf(const WfmSubWnd &wnd, int range)
{
    Range r{};
    r.count = wnd.sampleRange(range, r.first, r.last);
    return r;
}

TEST(WfmSampleRange, EveryRangeOfAWindowWithoutDataIsEmpty)
{
    DsoDisplay display;
    WfmSubWnd wnd(4, nullptr, &display, nullptr);
    for (int range : {0, 1, 2, 3}) {
        const Range r = RangeOf(wnd, range);
        EXPECT_EQ(r.count, 0);
        EXPECT_EQ(r.first, 0);
        EXPECT_EQ(r.last, 0);
    }
}

TEST(WfmSampleRange, EntireScreenAndCursorRanges)
{
    DemoScope scope;
    ASSERT_TRUE(scope.open());
    WAVE_DATA acquired;
    ASSERT_TRUE(scope.acquire(&acquired));
    DsoDisplay display;
    WfmSubWnd wnd(4, &scope.ctrl, &display, nullptr);
    wnd.setWaveData(acquired);
    int reference = 0;
    while (reference < acquired.analogCodes.size() && acquired.analogCodes[reference] <= 0)
        ++reference;
    std::unique_ptr<WaveBase> wave(acquired.CreateWave(reference));
    ASSERT_TRUE(wave);
    const int64_t n = wave->GetLength();
    ASSERT_GT(n, 300);
    const Range entire = RangeOf(wnd, 0);
    EXPECT_EQ(entire.count, n);
    EXPECT_EQ(entire.first, 0);
    EXPECT_EQ(entire.last, n - 1);

    // A screen far wider than the record: both edges clamp, the count stops one short.
    CtrlPanelParam s = wnd.ctrlParam(0);
    s.i64TimeDiv = s.listTimeDiv.isEmpty() ? 1000000000000 : s.listTimeDiv.last(); // the widest screen
    s.i64HorzPos = 0;
    ASSERT_TRUE(wnd.setCtrlParam(s, 0));
    const Range screen = RangeOf(wnd, 1);
    EXPECT_EQ(screen.first, 0);
    EXPECT_EQ(screen.last, n - 1);
    EXPECT_EQ(screen.count, n - 1);

    const int64_t halfSample = 1000000000000 / std::max<int64_t>(1, acquired.analogSampleRate) / 2;
    struct Case
    {
        int mode;
        int64_t a, b;
        int64_t count, first, last;
    } cases[] = {
        {1, 100, 250, 150, 100, 250},
        {3, 100, 250, 150, 100, 250},
        {1, 250, 100, -150, 250, 100},
        {0, 100, 250, 0, 0, 0},
        {2, 100, 250, 0, 0, 0},
    };
    for (const Case &c : cases) {
        s = wnd.ctrlParam(0);
        s.wCursorFlags[0] = int16_t((s.wCursorFlags[0] & ~0xF) | c.mode);
        // The cursor times sit half a sample past their samples, so truncation finds them.
        s.i64VBar1[0] = int64_t(wave->IndexToTime(c.a)) + halfSample;
        s.i64VBar2[0] = int64_t(wave->IndexToTime(c.b)) + halfSample;
        ASSERT_TRUE(wnd.setCtrlParam(s, 0));
        const Range r = RangeOf(wnd, 2);
        EXPECT_EQ(r.count, c.count) << c.mode << " " << c.a;
        EXPECT_EQ(r.first, c.first) << c.mode << " " << c.a;
        EXPECT_EQ(r.last, c.last) << c.mode << " " << c.a;
    }
}

} // namespace
