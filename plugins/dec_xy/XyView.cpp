/*
 * Turns sample words into points and draws them as a figure. RunDecode walks the capture's
 * changes, converts each word with PointOf and keeps the results in m_points, with m_count telling
 * how many are valid. Draw later maps those points to the box with ToScreen, so it shows the last
 * run that passed the check of n, using the colour of the block it is given.
 */
#include "plugins/dec_xy/XyView.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/samples/CaptureMarks.h"
#include "plugins/framework/samples/SampleCursor.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Xy {

void WriteDefaults(_PLUGINCFG *cfg)
{
    cfg->wDecoderFlags = 0;
    WriteFieldDefaults(cfg, kFieldTable);
    // An OR, not an assignment: a word of 0 becomes 8, but one holding 4 becomes 12.
    cfg->dwSettings[0] |= kBitsField.Default();
    cfg->iDlgResult = 1;
}

JxGPoint PointOf(uint64_t word, uint32_t n, bool iq)
{
    const uint64_t m = (uint64_t(1) << n) - 1;
    auto signedOf = [&](uint64_t v) {
        // Sign extension: with n = 8, 0x7F stays 127 and 0x80 becomes -128.
        return (v >> (n - 1)) & 1 ? int64_t(v | ~m) : int64_t(v);
    };
    const int64_t xValue = signedOf(word & m);
    const int64_t yValue = signedOf((word >> n) & m);
    // m must be cast to signed, or a negative value would be divided as a huge unsigned one. With
    // n = 8, 127 gives 298 and -128 gives -301, both cut toward zero.
    int64_t x = xValue * 600 / int64_t(m);
    int64_t y = -(yValue * 600) / int64_t(m);
    if (iq) {
        const double r = std::sqrt(double(x) * double(x) + double(y) * double(y));
        const double a = std::atan2(double(y), double(x)) + 0.5759586531416667;
        x = int64_t(r * std::cos(a));
        // y comes in negated and is negated again here. The Python model in XyDrawingTest does the
        // same, so change both together.
        y = -int64_t(r * std::sin(a));
    }
    return {int32_t(x), int32_t(y)};
}

int32_t ToScreen(int32_t v)
{
    // 0 lands on 100, where the axes cross.
    return int32_t((double(v) + 500.0) * 0.2);
}

} // namespace Xy

bool XyView::RunDecode(_PLUGINCFG *cfg)
{
    const uint32_t n = Xy::Bits(cfg);
    if (n < 4 || n > 32)
        return false; // the points of the previous run stay
    // One point for the start word and one per stored change: the host's record count bounds them.
    const uint64_t limit = std::min<uint64_t>(cfg->u64ChangeCount + 1, uint64_t(1) << 31);
    // The buffer may stay larger than this run needs, so readers must go by m_count, not by its
    // size.
    if (limit > m_points.size())
        m_points.assign(size_t(limit), JxGPoint{0, 0});
    SampleCursor cursor;
    const int64_t end = CaptureEnd(cfg);
    cursor.Init(cfg, 0, end);
    uint8_t word[16] = {};
    size_t count = 0;
    const bool iq = Xy::IqMode(cfg);
    auto take = [&](const uint8_t *w) {
        uint64_t low = 0;
        // Channels from 64 up are dropped; two axes of 32 bits just fill the low 64.
        std::memcpy(&low, w, sizeof low);
        m_points[count++] = Xy::PointOf(low, n, iq);
    };
    if (limit > 0 && cursor.Seek(0, word)) {
        take(word);
        int64_t position = 0;
        // The count is tested before the cursor moves, which keeps take inside the buffer. A level
        // held for many samples gives one point.
        while (count < limit && cursor.NextChange(&position, word) && position < end)
            take(word);
    }
    m_count = count;
    return false;
}

int64_t XyView::PublishRecords(_PLUGINCFG *cfg, bool)
{
    PublishStores(cfg);
    return 0;
}

void XyView::Draw(const _PLUGINCFG *cfg, GraphicsList *list) const
{
    JxG_CPen axes(0, 1, 0xA0A000);
    JxG_CPen figure(0, 1, CColorPicker::GetColor(Xy::ColourIndex(cfg)));
    JxG_Object *before = list->SetPen(&axes);
    list->AddLine(10, 100, 190, 100);
    list->AddLine(100, 10, 100, 190);
    list->SetPen(before);
    std::vector<JxGPoint> screen(m_count);
    for (size_t i = 0; i < m_count; ++i)
        screen[i] = {Xy::ToScreen(m_points[i].x), Xy::ToScreen(m_points[i].y)};
    JxG_Object *current = list->SetPen(&figure);
    // 20000 points go out as 8192, 8192 and 3616.
    for (size_t at = 0; at < screen.size(); at += 8192)
        list->AddPolyline(screen.data() + at, int32_t(std::min<size_t>(8192, screen.size() - at)));
    list->SetPen(current);
    // The list must not keep pointing at the pens of this frame.
    if (list->pPen == &axes || list->pPen == &figure)
        list->pPen = nullptr;
}
