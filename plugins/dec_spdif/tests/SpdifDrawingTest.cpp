// The S/PDIF row as the plug-in draws it through DrawItQ into a host's list, read back item by
// item (the split at 60 pixels, seven grid lines a lane, the extreme texts by the waveform's
// height, the value labels, a mono stream's one trace, a range before any audio, the null-block
// release), and once through DrawIt into an offscreen image.
#include "plugins/dec_spdif/tests/SpdifHostFixture.h"

#include "plugins/framework/audio/tests/AudioRowDrawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

using namespace SpdifStream;

namespace {

using Drawn = DrawnRow;

class SpdifDrawingTest : public AudioDrawingFixture<SpdifHostFixture>
{
protected:

    void DecodeSine(bool stereo, int frames = 200)
    {
        std::vector<int32_t> &a = sineA, &b = sineB;
        a.clear();
        b.clear();
        for (int i = 0; i < frames; ++i) {
            a.push_back(int32_t(std::lround(20000 * std::sin(i / 6.0))));
            b.push_back(int32_t(std::lround(-12000 * std::cos(i / 9.0))));
        }
        Signal signal;
        signal.subframes = Frames(a, b, 16, stereo, 0, 192, 0, 0);
        signal.lead = 4;
        Configure(0);
        ASSERT_GT(Decode(Generate(signal).capture).size(), 10u);
    }

    Drawn draw(int32_t height, int64_t first = -1, int64_t last = -1)
    {
        Drawn d = DrawRow({0, 0, 400, height}, first, last);
        // The ruler's label markers sit in its band, below the waveform.
        if (height >= 60)
            d.traces.erase(std::remove_if(d.traces.begin(), d.traces.end(),
                                          [&](const JxG_Polyline *p) { return p->pPoints[0].y >= height - 30; }),
                           d.traces.end());
        return d;
    }
    static std::vector<std::string> extremes(const Drawn &d)
    {
        std::vector<std::string> e;
        for (const auto &t : d.texts)
            if (t.second.rfind("Max: ", 0) == 0 || t.second.rfind("Min: ", 0) == 0)
                e.push_back(t.second);
        return e;
    }
    static int gridLines(const Drawn &d)
    {
        int n = 0;
        for (const JxG_DrawLine *l : d.lines)
            n += (l->x1 == 0 && l->x2 == 400 && l->y1 == l->y2) ? 1 : 0;
        return n;
    }

    std::string extremeText(const char *name, const std::vector<int32_t> &v, bool max) const
    {
        return std::string(name) + ": " + std::to_string(max ? *std::max_element(v.begin(), v.end())
                                                             : *std::min_element(v.begin(), v.end()));
    }

    std::vector<int32_t> sineA, sineB;
};

TEST_F(SpdifDrawingTest, ExtremeTextsByTheWaveformsHeightAndTheRulerFromSixtyPixels)
{
    DecodeSine(true);
    const struct {
        int32_t height; // of the row; from 60 up the waveform gets 30 less
        size_t texts;
        int rulers;
    } cases[] = {{40, 1, 0}, {41, 2, 0}, {59, 2, 0}, {60, 1, 1}, {71, 2, 1}, {100, 2, 1}, {101, 4, 1}};
    for (const auto &c : cases) {
        const Drawn d = draw(c.height);
        EXPECT_EQ(extremes(d).size(), c.texts) << c.height;
        EXPECT_EQ(d.rulers, c.rulers) << c.height;
    }
}

TEST_F(SpdifDrawingTest, LanesGridDividerAndTheReportsExtremes)
{
    DecodeSine(true);
    // 59 pixels: the waveform over the whole row, lanes of 25; 60: a waveform of 30, lanes of 11.
    const Drawn d59 = draw(59);
    bool divider = false;
    for (const JxG_DrawLine *l : d59.lines)
        divider = divider || (l->x1 == 0 && l->x2 == 400 && l->y1 == 25 && l->y2 == 25);
    EXPECT_TRUE(divider);
    const Drawn d60 = draw(60);
    divider = false;
    for (const JxG_DrawLine *l : d60.lines)
        divider = divider || (l->x1 == 0 && l->x2 == 400 && l->y1 == 11 && l->y2 == 11);
    EXPECT_TRUE(divider);

    const Drawn d = draw(200); // waveform 170: lanes of 81
    EXPECT_EQ(gridLines(d), 2 * 7 + 1);
    // The largest value at the lane's top: 30000 on ((65535 - 32768 - 30000) x 79 / 65535).
    const int32_t y30000 = int32_t(double(65535 - 32768 - 30000) * (79.0 / 65535.0));
    bool top = false;
    for (const JxG_DrawLine *l : d.lines)
        top = top || (l->x1 == 0 && l->y1 == y30000);
    EXPECT_TRUE(top);
    std::vector<std::string> labels;
    for (const auto &t : d.texts)
        if (t.second.find(':') == std::string::npos && t.first.y < 81)
            labels.push_back(t.second);
    ASSERT_FALSE(labels.empty());
    EXPECT_EQ(labels.front(), "30000");
    EXPECT_EQ(extremes(d), std::vector<std::string>({extremeText("Max", sineA, true), extremeText("Min", sineA, false),
                                                      extremeText("Max", sineB, true), extremeText("Min", sineB, false)}));
    ASSERT_EQ(d.traces.size(), 2u);
    for (const JxG_Polyline *p : d.traces)
        for (int i = 0; i < p->iCount; ++i) {
            EXPECT_GE(p->pPoints[i].y, 0);
            EXPECT_LE(p->pPoints[i].y, 2 * 81);
        }
}

TEST_F(SpdifDrawingTest, AMonoStreamDrawsLaneAOnly)
{
    DecodeSine(false);
    const Drawn d = draw(200);
    ASSERT_EQ(d.traces.size(), 1u);
    for (int i = 0; i < d.traces[0]->iCount; ++i)
        EXPECT_LE(d.traces[0]->pPoints[i].y, 81);
    EXPECT_EQ(gridLines(d), 2 * 7 + 1);
}

TEST_F(SpdifDrawingTest, ARangeBeforeAnyAudioGivesTheGridAndNoTrace)
{
    DecodeSine(true);
    const Drawn d = draw(50, 0, 2);
    EXPECT_TRUE(d.traces.empty());
    EXPECT_EQ(gridLines(d), 2 * 7 + 1);
    // The null block frees every item.
    host.Bind().DrawItQ(nullptr, &list, nullptr, 0, 0, 0);
    EXPECT_EQ(list.iCount, 0);
    // A range after the last record draws nothing.
    const int64_t end = host.Positions().back();
    EXPECT_EQ(draw(50, end + 10, end + 20).items, 0);
}

TEST_F(SpdifDrawingTest, DrawItPaintsIntoAnImage)
{
    DecodeSine(true);
    const PaintedRow painted = PaintRow(host, 600, 200, uint64_t(host.Positions().back()), "JX_SPDIF_DRAWING_PNG");
    EXPECT_EQ(painted.answer, 1);
    EXPECT_GT(painted.lit, 500);
}

} // namespace
