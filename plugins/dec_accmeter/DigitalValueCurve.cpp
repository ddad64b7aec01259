/*
 * Draws a file of 24-byte acceleration samples as curves, time marks and a value scale in the
 * host's graphics list. Init must run first: it loads the samples and sets the plot height and the
 * largest full scale, which DrawCurves and DrawScale share as their vertical axis. Horizontal
 * positions come from the SampleScale singleton, so the curves follow its current mapping. Pens
 * are created on first use and kept in static storage.
 */
#include "plugins/dec_accmeter/DigitalValueCurve.h"

#include "plugins/dec_accmeter/AccSettings.h"

#include "plugins/framework/graphics/DrawingSupport.h"

#include "common/plugin/PluginGraphics.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace Acc {

namespace {

// Pens the host's list may still hold as current after the call: they live with the library.
enum PenSlot { kGridPen, kMarkPen, kXPen, kYPen, kZPen, kWhitePen, kPenSlots };

// The table rows follow the order of PenSlot. The X, Y and Z slots must stay adjacent and in that
// order, because the callers pick an axis pen as kXPen + k.
JxG_CPen *curvePen(int slot)
{
    static const struct {
        int width;
        uint32_t colour; // 0x00BBGGRR
    } kPens[kPenSlots] = {{1, 0x006000}, {1, 0xA8FF30}, {2, 0x00FFFF}, {2, 0xFFFF00}, {2, 0x00FF00}, {1, 0xFFFFFF}};
    static std::unique_ptr<JxG_CPen> pens[kPenSlots];
    if (!pens[slot])
        pens[slot] = std::make_unique<JxG_CPen>(0, kPens[slot].width, kPens[slot].colour);
    return pens[slot].get();
}

// Works down from the highest byte, so 34 12 00 00 gives 0x1234 whatever the machine's byte order.
// At most four bytes fit the result.
uint32_t readLe(const uint8_t *p, int bytes)
{
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = v << 8 | p[i];
    return v;
}

// Keeps the scale at least 31 pixels inside the primary screen's width: on a screen 1920 wide, a
// right edge of 2000 becomes 1889, while 1000 stays 1000.
int32_t screenEdge(int32_t right)
{
    // Without a display (a headless host) the rectangle alone bounds the scale.
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        if (QScreen *screen = app->primaryScreen())
            return std::min(right, screen->geometry().width() - 31);
    return right;
}

void addText(GraphicsList *list, int32_t x, int32_t y, const std::string &text)
{
    list->AddText(x, y, text.data(), int32_t(text.size()));
}

int32_t textWidth(const GraphicsList *list, const std::string &text, int32_t *height = nullptr)
{
    int32_t w = 0;
    list->MeasureText(text.data(), int32_t(text.size()), &w, height);
    return w;
}

} // namespace

// A file that cannot be opened gives an empty list, the same result as an empty file.
std::vector<AccCurveSample> CDigitalValueCurve::ReadFile(const std::string &file)
{
    std::vector<AccCurveSample> samples;
    // O_NOFOLLOW makes the open fail when the last part of the path is a symbolic link.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return samples;
    std::vector<uint8_t> bytes;
    uint8_t buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        // A read interrupted by a signal has transferred nothing, so it is simply repeated.
        if (n < 0 && errno == EINTR)
            continue;
        // Zero is the end of the file; a read error stops here too and keeps the bytes gathered so
        // far.
        if (n <= 0)
            break;
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    ::close(fd);
    samples.reserve(bytes.size() / 24);
    // Whole records only: 50 bytes give two samples and the last 2 bytes are dropped. Of each 24
    // bytes, the first 20 are decoded.
    for (size_t at = 0; at + 24 <= bytes.size(); at += 24) {
        const uint8_t *p = &bytes[at];
        AccCurveSample s{};
        s.position = uint64_t(readLe(p, 4)) | uint64_t(readLe(p + 4, 4)) << 32;
        s.axis = readLe(p + 8, 4);
        s.raw = int32_t(readLe(p + 12, 4));
        s.scale = int32_t(readLe(p + 16, 4));
        samples.push_back(s);
    }
    return samples;
}

// The configuration and the list are kept as pointers, so both must outlive the drawing calls.
bool CDigitalValueCurve::Init(const _PLUGINCFG *cfg, GraphicsList *list, const PluginRect &rect, int64_t first,
                              int64_t last, const std::string &file, int64_t records)
{
    m_cfg = cfg;
    m_list = list;
    m_rect = rect;
    m_first = first;
    m_last = last;
    m_rate = cfg->u64SampleRate;
    // The plot is 20 pixels shorter than the rectangle, which leaves room below it for the time
    // marks.
    m_height = rect.bottom - rect.top - 20;
    m_top = rect.top;
    m_tall = rect.bottom - rect.top >= 22;
    m_model = ModelIndex(cfg);
    m_axes = AxisBoxes(cfg);
    if (records <= 0)
        return false;
    m_samples = ReadFile(file);
    // The largest scale in the whole file sets the axis, including samples that DrawCurves later
    // skips. Curves recorded at different ranges thus share one axis, which runs from -m_maxFS to
    // m_maxFS.
    m_maxFS = 0;
    for (const AccCurveSample &s : m_samples)
        m_maxFS = std::max(m_maxFS, s.scale);
    m_minFS = -m_maxFS;
    return true;
}

void CDigitalValueCurve::DrawGrid()
{
    JxG_Object *kept = m_list->SetPen(curvePen(kGridPen));
    for (int i = 0; i <= 10; ++i) {
        // The division comes first so that the lines are evenly spaced: a height of 205 gives
        // steps of 20 and the last line at 200. DrawScale steps the same way.
        const int32_t y = m_top + i * (m_height / 10);
        m_list->AddLine(m_rect.left, y, m_rect.right, y);
    }
    m_list->SetPen(kept);
}

std::string CDigitalValueCurve::FormatTime(int64_t samples, uint64_t rate)
{
    char text[64];
    if (rate == 0)
        return std::string();
    const double r = double(rate);
    const double s = double(samples);
    // Taken only when the time is zero, since the product is compared with 0.0 exactly.
    if (rate >= 1000000 && s * 1000000.0 / r == 0.0) {
        std::snprintf(text, sizeof text, "%.4gus ", s * 1000000.0 / r);
        return text;
    }
    // At 1 MHz, 1500 samples are 1.5 ms and print as "0.0015s ", while 500 print as "0.5ms ".
    // Negative times, from samples before the trigger, use milliseconds whatever their size.
    const double ms = s * 1000.0 / r;
    if (ms > 1)
        std::snprintf(text, sizeof text, "%.4gs ", s / r);
    else
        std::snprintf(text, sizeof text, "%.4gms ", ms);
    return text;
}

void CDigitalValueCurve::DrawCurves()
{
    // Without a full scale (only reserved codes) a curve has no height to be drawn at.
    if (m_maxFS <= 0)
        return;
    const int32_t width = std::max(0, m_rect.right - m_rect.left);
    TracePoints paths[3];
    for (TracePoints &p : paths)
        p.Init(width + 1);
    m_list->SetPen(curvePen(kMarkPen));
    const SampleScale &scale = SampleScale::Instance();
    int32_t previousEnd = 0;
    for (const AccCurveSample &s : m_samples) {
        // Stopping at the first sample past the view relies on the file being in order of
        // position.
        if (int64_t(s.position) > m_last)
            break;
        const int32_t x = scale.ToX(int64_t(s.position));
        // The axis check also guards the index into the three paths below.
        if (x < 0 || s.axis > 2)
            continue;
        // The sample's own scale turns raw into g, and m_maxFS turns that into a share of the
        // axis. Raw 16384 at scale 2 with m_maxFS 4 gives 0.25; with a height of 200 and top 0, y
        // is 75 + 2 = 77.
        const double level = double(s.raw) * double(s.scale) / 32768.0 / double(m_maxFS);
        const int32_t y = int32_t((1.0 - level) * m_height * 0.5 + m_top) + 2;
        paths[s.axis].AddColumn(x, y);
        const std::string text = FormatTime(int64_t(s.position) - m_cfg->i64TriggerTs, m_rate);
        int32_t h = 0;
        const int32_t w = textWidth(m_list, text, &h);
        // A mark is drawn only if its centred text starts past the end of the previous one. With
        // texts 40 wide, one at x = 30 ends at 50, so the next needs x above 70.
        if (x - w / 2 > previousEnd) {
            m_list->AddLine(x, m_rect.bottom - h + 1, x, m_rect.bottom - h - 6);
            addText(m_list, x - w / 2, m_rect.bottom - h + 1, text);
            previousEnd = x - w / 2 + w;
        }
    }
    // The curves are added after the loop, once their paths are complete, so they follow the time
    // marks in the list.
    for (int k = 0; k < 3; ++k) {
        if (paths[k].Count() == 0)
            continue;
        m_list->SetPen(curvePen(kXPen + k));
        m_list->AddPolyline(paths[k].Points(), paths[k].Count());
    }
}

void CDigitalValueCurve::DrawScale()
{
    if (!m_tall)
        return;
    const int32_t edge = screenEdge(m_rect.right);
    JxG_Object *kept = m_list->SetPen(curvePen(kWhitePen));
    int32_t h = 0;
    textWidth(m_list, "X", &h);
    // The legend takes three text rows and is left out when the rectangle is too low for about
    // four.
    if (m_rect.bottom - m_rect.top - 13 > 4 * h) {
        static const char *const kAxes[3] = {"X", "Y", "Z"};
        for (int k = 0; k < 3; ++k) {
            const int32_t y = m_top + k * h + h / 2 + 2;
            m_list->SetPen(curvePen(kXPen + k));
            m_list->AddLine(m_rect.left + 5, y, m_rect.left + 5 + 4 * h, y);
            addText(m_list, m_rect.left + 4 * h + 10, m_top + k * h + 2, kAxes[k]);
        }
        m_list->SetPen(curvePen(kWhitePen));
    }
    // With a height of 200 the main ticks are 20 apart and the minor ones 4 apart, which puts four
    // minor ticks between two main ones.
    const int32_t step = m_height / 10, minor = m_height / 50;
    int32_t previousLine = -1000000;
    bool drawn = false;
    double previousValue = 0;
    char text[64];
    for (int i = 0; i < 10; ++i) {
        // Runs down from the top in tenths of the full span: for m_maxFS 2 the values are 2.00,
        // 1.60, 1.20 and so on. The bottom value is drawn after the loop.
        const double v = double(m_maxFS) - (2.0 * m_maxFS) / 10.0 * i;
        std::snprintf(text, sizeof text, "%.2lf", v);
        const int32_t y = m_top + i * step + 2;
        m_list->AddLine(edge, y, edge - 8, y);
        for (int m = 1; m <= 4; ++m)
            m_list->AddLine(edge, y + m * minor, edge - 4, y + m * minor);
        // A label needs more than one text height of distance from the last labelled tick. The
        // value check keeps a scale of zero from repeating 0.00 at the following ticks.
        if ((i == 0 || previousLine < m_top + i * step - h + 2) && (!drawn || v != previousValue)) {
            addText(m_list, edge - textWidth(m_list, text) - 8, m_top + i * step - 3, text);
            previousLine = y;
            previousValue = v;
            drawn = true;
        }
    }
    const int32_t y = m_top + 10 * step + 2;
    m_list->AddLine(edge, y, edge - 8, y);
    std::snprintf(text, sizeof text, "%.2lf", double(m_minFS));
    if (previousLine < m_top + 10 * step - h + 2)
        addText(m_list, edge - textWidth(m_list, text) - 8, m_top + 10 * step - 3, text);
    m_list->SetPen(kept);
}

} // namespace Acc
