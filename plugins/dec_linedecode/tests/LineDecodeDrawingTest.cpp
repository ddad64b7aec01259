// The line decoder's waveform: its bit records through DrawItQ into a host list, replayed with the
// host's GraphicsReplay into an image and checked at each record's x (code 1 high, any other
// code low), the points thinned to at most four a column, the items freed on the null call, and
// the same picture painted through DrawIt.
#include "plugins/dec_linedecode/tests/LineModel.h"

#include "core/decode/GraphicsReplay.h"
#include "testing/decodehost/PluginHostFixture.h"

#include <QImage>
#include <QPainter>

#include <cstdlib>
#include <map>

namespace {

constexpr uint64_t kDrawRate = 100000000;
constexpr int32_t kWidth = 800, kHeight = 40;

} // namespace

class LineDecodeDrawingTest : public PluginHostFixture
{
protected:
    LineDecodeDrawingTest() : PluginHostFixture("dec_linedecode", kDrawRate) {}
    void TearDown() override
    {
        host.Bind().DrawItQ(nullptr, replay.List(), nullptr, 0, 0, 0);
        PluginHostFixture::TearDown();
    }
    HostGraphicsList replay;
};

TEST_F(LineDecodeDrawingTest, BitsDrawnTwoLevelAtTheirPositions)
{
    const LineModel::Line line = LineModel::Make(3, 20, 0, 9, 6);
    ASSERT_TRUE(line.ok);
    host.Cfg().dwSettings[1] = 3;
    const std::vector<Record> records = Decode(line.capture);
    ASSERT_GT(records.size(), 20u);
    std::vector<uint32_t> codes = host.Codes();
    std::vector<int64_t> positions = host.Positions();
    host.Cfg().pHostCodes = codes.data();
    host.Cfg().pHostPositions = positions.data();
    const int64_t first = int64_t(line.t0), last = first + 40 * int64_t(line.spb); // 20 pixels a bit
    const PluginRect rect{0, 0, kWidth, kHeight};
    ASSERT_EQ(host.Bind().DrawItQ(&host.Cfg(), replay.List(), &rect, uint64_t(first), uint64_t(last),
                                  int32_t(codes.size())),
              1);
    const GraphicsList &list = *replay.List();
    ASSERT_GE(list.iCount, 1);
    std::map<int32_t, int> perColumn;
    for (int32_t i = 0; i < list.iCount; ++i) {
        const JxG_Object *o = list.ppItems[i];
        ASSERT_EQ(o->iType, kJxGPolyline);
        const auto *p = static_cast<const JxG_Polyline *>(o);
        for (int32_t k = 0; k < p->iCount; ++k) {
            ++perColumn[p->pPoints[k].x];
            EXPECT_TRUE(p->pPoints[k].y == 0 || p->pPoints[k].y == kHeight) << "two levels only";
        }
    }
    for (const auto &c : perColumn)
        EXPECT_LE(c.second, 4) << "column " << c.first;

    QImage image(kWidth, kHeight + 1, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        replay.MeasureFont(&painter);
        ASSERT_TRUE(replay.Replay(&painter, 0, 1.0, 0));
    }
    if (const char *out = std::getenv("JX_DRAWING_PNG"))
        image.save(QString::fromLocal8Bit(out));
    // Inside each record's span (two pixels in from its ends) the line stands at its level.
    int checked = 0;
    for (size_t i = 0; i + 1 < codes.size(); ++i) {
        if (positions[i] < first || positions[i + 1] > last)
            continue;
        const int32_t x0 = int32_t((positions[i] - first) * kWidth / (last - first));
        const int32_t x1 = int32_t((positions[i + 1] - first) * kWidth / (last - first));
        for (int32_t x = x0 + 2; x < x1 - 2; ++x) {
            const int y = codes[i] == 1 ? 0 : kHeight;
            EXPECT_NE(image.pixel(x, y), QColor(Qt::white).rgb()) << "record " << i << " at x " << x;
            EXPECT_EQ(image.pixel(x, kHeight - y), QColor(Qt::white).rgb()) << "record " << i << " at x " << x;
            ++checked;
        }
    }
    EXPECT_GT(checked, 400);

    // DrawIt paints the decoder's own records at the power-of-two scale, here one pixel a
    // sample as the exact scale has it: the same picture.
    QImage painted(kWidth, kHeight + 1, QImage::Format_RGB32);
    painted.fill(Qt::white);
    {
        QPainter painter(&painted);
        ASSERT_EQ(host.Bind().DrawIt(&host.Cfg(), &painter, &rect, uint64_t(first), uint64_t(last)), 1);
    }
    EXPECT_EQ(painted, image);

    EXPECT_EQ(host.Bind().DrawItQ(nullptr, replay.List(), nullptr, 0, 0, 0), 1);
    EXPECT_EQ(replay.List()->iCount, 0) << "the null call frees the items";
}
