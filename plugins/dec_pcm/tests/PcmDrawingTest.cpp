// The PCM row as the plug-in draws it through DrawItQ into a host's list, read back item by item
// (the extreme texts by lane height, the 8-bit grid for 12-bit data, the lane separators, the
// traces inside their lanes, the ruler from 60 pixels up, the null-block release), and once
// through DrawIt into an offscreen image.
#include "plugins/dec_pcm/tests/PcmHostFixture.h"

#include "plugins/framework/audio/tests/AudioRowDrawing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace PcmBus;

namespace {

using Drawn = DrawnRow;

class PcmDrawingTest : public AudioDrawingFixture<PcmHostFixture>
{
protected:
    // A sine per channel, each of its own phase.
    void decode(int channels, int bits)
    {
        Format f;
        f.bits = bits;
        std::vector<Frame> frames;
        const double amplitude = std::ldexp(1.0, bits - 1) - 1;
        for (int k = 0; k < 120; ++k) {
            Frame fr;
            for (int c = 0; c < channels; ++c) {
                const double v = amplitude * std::sin(2 * M_PI * (k / 40.0 + c / 8.0));
                fr.values.push_back(uint32_t(int32_t(std::lround(v))) & (bits >= 32 ? ~0u : (1u << bits) - 1));
            }
            frames.push_back(fr);
        }
        Configure(0, channels - 1, bits, 0, 0x04);
        All(Build(ModeA(frames, f, true), f).capture);
    }
    Drawn draw(int32_t height)
    {
        return DrawRow({0, 0, 400, height});
    }
    // The extreme texts as (y, "Max"/"Min", channel).
    static std::vector<std::string> extremes(const Drawn &d)
    {
        std::vector<std::string> e;
        for (const auto &t : d.texts)
            if (t.second.rfind("Max: ", 0) == 0 || t.second.rfind("Min: ", 0) == 0)
                e.push_back(std::to_string(t.first.y) + " " + t.second.substr(0, 3) +
                            t.second.substr(t.second.find('(')));
        return e;
    }
};

} // namespace

// Lanes of h = area / n - 4: "Max" of channel 1 always, of the others from h = 21, "Min" from 36.
TEST_F(PcmDrawingTest, ExtremeTextsByLaneHeight)
{
    using E = std::vector<std::string>;
    decode(2, 16);
    // 59 high: no ruler, h = 25, lanes at 2 and 27.
    EXPECT_EQ(extremes(draw(59)), E({"2 Max(CH1)", "27 Max(CH2)"}));
    EXPECT_EQ(draw(59).rulers, 0);
    EXPECT_EQ(draw(60).rulers, 1);
    // 109: area 79, h = 35: still no Min.
    EXPECT_EQ(extremes(draw(109)), E({"2 Max(CH1)", "37 Max(CH2)"}));
    // 110: area 80, h = 36: Min 15 above each lane's bottom (the second lane's is the area's).
    EXPECT_EQ(extremes(draw(110)), E({"2 Max(CH1)", "23 Min(CH1)", "38 Max(CH2)", "65 Min(CH2)"}));
    // Four lanes in 120: area 90, h = 18: channel 1's Max alone.
    decode(4, 16);
    EXPECT_EQ(extremes(draw(120)), E({"2 Max(CH1)"}));
}

// 12-bit data use the 8-bit grid (250 down to 50) with the fall-back height (127 - v) x H / 255.
TEST_F(PcmDrawingTest, TwelveBitDataUseTheEightBitGrid)
{
    decode(1, 12);
    const Drawn d = draw(59); // one lane: h = 55, H = 53, top 2
    std::vector<int32_t> ys;
    for (const JxG_DrawLine *l : d.lines)
        if (l->x1 == 0 && l->x2 == 400 && l->y1 == l->y2)
            ys.push_back(l->y1);
    std::vector<int32_t> expected;
    for (int v = 250; v >= 50; v -= 50)
        expected.push_back(2 + int32_t(std::trunc((127.0 - v) * 53 / 255)));
    EXPECT_EQ(ys, expected);
    // A long tick at each level; in a lane this low every label would overlap the one above or
    // stand above the lane, so none is drawn.
    int ticks = 0;
    for (const JxG_DrawLine *l : d.lines)
        ticks += (l->x1 == 400 && l->x2 == 392) ? 1 : 0;
    EXPECT_EQ(ticks, 5);
    for (const auto &t : d.texts)
        EXPECT_TRUE(t.second.rfind("Max", 0) == 0 || t.second.rfind("Min", 0) == 0) << t.second;
}

// Two 16-bit lanes: seven grid levels in each, the two separator lines, each trace in its lane.
TEST_F(PcmDrawingTest, GridSeparatorsAndTracesInsideTheirLanes)
{
    decode(2, 16);
    const Drawn d = draw(160); // area 130, h = 61: lanes 2..63, 63..130
    int full = 0;
    bool separator = false, above = false;
    for (const JxG_DrawLine *l : d.lines) {
        full += (l->x1 == 0 && l->x2 == 400 && l->y1 == l->y2) ? 1 : 0;
        separator = separator || (l->x1 == 0 && l->y1 == 63 && l->y2 == 63);
        above = above || (l->x1 == 0 && l->y1 == 62 && l->y2 == 62);
    }
    EXPECT_EQ(full, 2 * 7 + 2);
    EXPECT_TRUE(separator);
    EXPECT_TRUE(above);
    ASSERT_GE(d.traces.size(), 2u);
    for (int i = 0; i < d.traces[0]->iCount; ++i) {
        EXPECT_GE(d.traces[0]->pPoints[i].y, 2);
        EXPECT_LE(d.traces[0]->pPoints[i].y, 63);
    }
    for (int i = 0; i < d.traces[1]->iCount; ++i) {
        EXPECT_GE(d.traces[1]->pPoints[i].y, 63);
        EXPECT_LE(d.traces[1]->pPoints[i].y, 130);
    }
    // Unlimited channels draw nothing of their own; the null block frees the items.
    Configure(0, 8, 16, 0, 0x04);
    EXPECT_TRUE(draw(59).traces.empty());
    EXPECT_TRUE(draw(59).lines.empty());
    EXPECT_EQ(host.Bind().DrawItQ(nullptr, &list, nullptr, 0, 0, 0), 1);
    EXPECT_EQ(list.iCount, 0);
}

// Full scale over 16-bit values from 0x0000 to 0xFFFF: offset 32768, both quotients 1, the
// extremes as they are. A blank's value 0 counts for channel 1 like a sample.
TEST_F(PcmDrawingTest, FullScaleFactorsAndBlanksInTheExtremes)
{
    using E = std::vector<std::string>;
    Format f;
    std::vector<Frame> frames(4);
    const uint32_t values[4] = {0x0000, 0xFFFF, 0x7FFF, 0x8000};
    for (int k = 0; k < 4; ++k)
        frames[size_t(k)].values = {values[k]};
    Configure(0, 0, 16, 1u << 31, 0x04);
    All(Build(ModeA(frames, f, true), f).capture);
    const Drawn d = draw(59);
    std::vector<std::string> texts;
    for (const auto &t : d.texts)
        if (t.second.rfind("Max", 0) == 0 || t.second.rfind("Min", 0) == 0)
            texts.push_back(t.second);
    EXPECT_EQ(texts, E({"Max: 32767(CH1)", "Min: -32768(CH1)"}));

    // 8-bit values 100..200 with a gap after every frame: the blanks bring the smallest to 0.
    f.bits = 8;
    std::vector<Frame> gapped(5);
    for (int k = 0; k < 5; ++k) {
        gapped[size_t(k)].values = {uint32_t(100 + 25 * k)};
        gapped[size_t(k)].gapEdges = 2;
    }
    Configure(0, 0, 8, 0, 0x04);
    All(Build(ModeA(gapped, f, false), f).capture);
    texts.clear();
    for (const auto &t : draw(59).texts)
        if (t.second.rfind("Max", 0) == 0 || t.second.rfind("Min", 0) == 0)
            texts.push_back(t.second);
    EXPECT_EQ(texts, E({"Max: 200(CH1)", "Min: 0(CH1)"}));
}

TEST_F(PcmDrawingTest, DrawItPaintsIntoAnImage)
{
    decode(3, 16);
    const PaintedRow painted = PaintRow(host, 600, 240, uint64_t(host.Positions().back()), "JX_PCM_DRAWING_PNG");
    EXPECT_EQ(painted.answer, 1);
    EXPECT_GT(painted.lit, 500);
}
