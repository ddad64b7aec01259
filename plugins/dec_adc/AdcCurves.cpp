#include "plugins/dec_adc/AdcCurves.h"

#include "plugins/dec_adc/AdcSettings.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/export/MsgStore.h"
#include "plugins/framework/format/ValueFormat.h"
#include "plugins/framework/graphics/CurveRow.h"
#include "plugins/framework/graphics/DrawingSupport.h"
#include "plugins/framework/report/Utf8File.h"

#include "common/plugin/PluginGraphics.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace Adc {

namespace {

// The curve's pen: 2 wide in the palette colour; the list copies it, this one stays the library's.
JxG_CPen *adcCurvePen(uint32_t colour)
{
    static JxG_CPen pen(0, 2, 0);
    pen.crColor = colour;
    return &pen;
}

CurveRowShape adcRowShape()
{
    CurveRowShape shape;
    shape.labelLift = 5;
    return shape;
}

// A decimal number as the bounds file holds it: spaces, a sign, digits; held to 32 bits.
int32_t parseNumber(const char *at, const char *end)
{
    while (at < end && (*at == ' ' || *at == '\t'))
        ++at;
    bool negative = false;
    if (at < end && (*at == '-' || *at == '+'))
        negative = *at++ == '-';
    int64_t v = 0;
    for (; at < end && *at >= '0' && *at <= '9'; ++at)
        v = std::min<int64_t>(v * 10 + (*at - '0'), int64_t(1) << 32);
    v = negative ? -v : v;
    return int32_t(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

// The end of a line's text: before "\r\n" or "\n".
const char *lineEnd(const char *begin, const char *brk)
{
    return brk > begin && brk[-1] == '\r' ? brk - 1 : brk;
}

} // namespace

FileBounds ParseBoundsFile(const char *bytes, size_t size)
{
    FileBounds b;
    if (!bytes)
        return b;
    const char *begin = bytes, *end = bytes + std::min(size, kBoundsFileBytes);
    const char *brk = std::find(begin, end, '\n');
    if (brk == end) {
        // No line break in what is read (no line or a line too long): top and bottom 0, which
        // the curve draws as grid and scale only.
        if (begin == end)
            return b;
        b.found = true;
        return b;
    }
    if (lineEnd(begin, brk) == begin)
        return b; // an empty first line
    b.top = parseNumber(begin, brk);
    const char *second = brk + 1;
    if (second == end) {
        // A single line: the bottom is the top.
        b.bottom = b.top;
        b.found = true;
        return b;
    }
    const char *brk2 = std::find(second, end, '\n');
    if (lineEnd(second, brk2) == second)
        return FileBounds(); // an empty second line
    b.bottom = parseNumber(second, brk2);
    b.found = true;
    return b;
}

std::string BoundsFilePath()
{
    char folder[260] = {};
    if (!GetMsgInfo(0, folder))
        return {};
    folder[sizeof folder - 1] = 0;
    std::string path(folder);
    if (path.empty())
        return {};
    if (path.back() != '/')
        path += '/';
    return path + "ADC.txt";
}

FileBounds ReadBoundsFile()
{
    const std::string path = BoundsFilePath();
    FILE *f = nullptr;
    if (path.empty() || Utf8FOpen(&f, path.c_str(), "rb") != 0 || !f)
        return {};
    char bytes[kBoundsFileBytes];
    const size_t n = std::fread(bytes, 1, sizeof bytes, f);
    std::fclose(f);
    return ParseBoundsFile(bytes, n);
}

CDrawCurveCls::CDrawCurveCls() = default;
CDrawCurveCls::~CDrawCurveCls() = default;

bool CDrawCurveCls::Init(const _PLUGINCFG *cfg, GraphicsList *list, const PluginRect &rect, int64_t first,
                         int64_t last, int64_t records)
{
    m_cfg = cfg;
    m_list = list;
    m_rect = rect;
    m_first = first;
    m_last = last;
    m_rate = cfg->u64SampleRate;
    m_colour = int(kCurveColour.get(cfg));
    m_width = Width(cfg);
    m_codes = cfg->pHostCodes;
    m_positions = cfg->pHostPositions;
    m_records = records;
    if (!m_codes || !m_positions || records <= 0)
        return false;
    m_row = std::make_unique<CurveRowGeometry>(rect, adcRowShape());
    m_tall = rect.bottom - rect.top >= 22;
    SetBounds();
    return true;
}

bool CDrawCurveCls::Value(int64_t k, double *v) const
{
    const uint32_t code = m_codes[k];
    if (SignedValues()) {
        if (code == kIdleSigned)
            return false;
        *v = double(int32_t(code));
    } else {
        if (code == kIdleUnsigned)
            return false;
        *v = double(code);
    }
    return true;
}

void CDrawCurveCls::FullScale(bool symmetricSigned)
{
    if (symmetricSigned) {
        const double u = std::ldexp(1.0, m_width - 1) - 1;
        m_top = u;
        m_bottom = -(u + 1);
        m_symmetric = true;
    } else {
        m_top = std::ldexp(1.0, m_width) - 1;
        m_bottom = 0;
    }
}

void CDrawCurveCls::EnteredOrFullScale()
{
    const uint32_t top = kTopField.get(m_cfg), bottom = kBottomField.get(m_cfg);
    const double t = SignedValues() ? double(int32_t(top)) : double(top);
    const double b = SignedValues() ? double(int32_t(bottom)) : double(bottom);
    if (t >= b) {
        m_top = t;
        m_bottom = b;
    } else {
        FullScale(false);
    }
}

void CDrawCurveCls::DataBounds()
{
    bool any = false;
    for (int64_t k = 0; k < m_records; ++k) {
        double v = 0;
        if (!Value(k, &v))
            continue;
        m_top = any ? std::max(m_top, v) : v;
        m_bottom = any ? std::min(m_bottom, v) : v;
        any = true;
    }
    if (SignedValues() && any && m_top == std::ldexp(1.0, m_width - 1) - 1) {
        m_bottom = -(m_top + 1);
        m_symmetric = true;
    }
}

void CDrawCurveCls::DrawGrid()
{
    if (m_row)
        DrawCurveGrid(m_list, *m_row);
}

std::string CDrawCurveCls::FormatTime(double samples, uint64_t rate)
{
    char text[64] = {};
    if (rate == 0)
        return std::string();
    const double r = double(rate);
    if (rate < 10001)
        std::snprintf(text, sizeof text, " %.4fs ", samples / r);
    else if (rate <= 10000000)
        std::snprintf(text, sizeof text, " %.4fms ", samples * 1000.0 / r);
    else
        std::snprintf(text, sizeof text, " %.4fus ", samples * 1000000.0 / r);
    return text;
}

void CDrawCurveCls::DrawCurve()
{
    if (!m_row)
        return;
    const int32_t height = m_rect.bottom - m_rect.top;
    const int32_t plot = height - 4 - (height > 39 ? 20 : 0);
    const int32_t width = std::max(0, m_rect.right - m_rect.left);
    JxG_Object *kept = m_list->SetPen(CurveRowPen(CurvePen::kTick));
    int64_t k = 0;
    while (k < m_records && m_positions[k] < m_first)
        ++k;
    const int64_t from = k;
    // Bounds that enclose nothing (equal, or a bounds file without a usable pair) give no height
    // to draw values at: grid and scale only.
    if (m_top > m_bottom) {
        m_list->SetPen(adcCurvePen(CColorPicker::GetColor(m_colour)));
        const SampleScale &scale = SampleScale::Instance();
        // The line keeps at most four points a column; `added` counts the points put in, so
        // that a piece of a single record is left out however the column holds it.
        TracePoints line;
        line.Init(2 * width);
        int64_t added = 0;
        auto endLine = [&] {
            if (added > 1)
                AddCurvePolyline(m_list, line.Points(), line.Count());
            line.Restart();
            added = 0;
        };
        const double span = m_top - m_bottom;
        int32_t previousY = 0;
        for (; k < m_records && m_positions[k] <= m_last; ++k) {
            double v = 0;
            if (!Value(k, &v) || v > m_top || v < m_bottom) {
                endLine();
                continue;
            }
            const int32_t x = scale.ToX(m_positions[k]);
            const int32_t y = int32_t(double(plot) - (v - m_bottom) * double(plot) / span + double(m_rect.top) + 2.0);
            if (Steps() && added > 0) {
                line.AddColumn(x, previousY);
                ++added;
            }
            line.AddColumn(x, y);
            ++added;
            previousY = y;
        }
        endLine();
    }
    // The time marks of the same records, kept clear of each other.
    m_list->SetPen(CurveRowPen(CurvePen::kTick));
    const SampleScale &scale = SampleScale::Instance();
    const double zero = Steps() ? CurveTimeLabels::TimeZeroSample(m_cfg) : 0.0;
    int32_t previousEnd = 0;
    for (k = from; k < m_records && m_positions[k] <= m_last; ++k) {
        const int32_t x = scale.ToX(m_positions[k]);
        // A mark needs x - w/2 right of the previous one's end: with x not past it no text can fit.
        if (x <= previousEnd)
            continue;
        const std::string text = FormatTime(double(m_positions[k]) - zero, m_rate);
        int32_t w = 0, h = 0;
        m_list->MeasureText(text.c_str(), int32_t(text.size()), &w, &h);
        if (x - w / 2 > previousEnd) {
            m_list->AddLine(x, m_rect.bottom - 13, x, m_rect.bottom - 20);
            m_list->AddText(x - w / 2, m_rect.bottom - 13, text.c_str(), int32_t(text.size()));
            previousEnd = x - w / 2 + w;
        }
    }
    m_list->SetPen(kept);
}

void CDrawCurveCls::DrawScale()
{
    if (!m_row || !m_tall)
        return;
    const CurveRowGeometry &row = *m_row;
    if (m_top - m_bottom >= 10) {
        std::vector<std::string> texts(11);
        double previous = 0;
        for (int i = 0; i < 10; ++i) {
            const double v = m_top - (m_top - m_bottom) / 10.0 * i;
            if (i == 0 || v != previous)
                texts[size_t(i)] = ScaleText(v, i);
            previous = v;
        }
        texts[10] = ScaleText(m_bottom, 10);
        DrawCurveScale(m_list, row, texts);
        return;
    }
    // A narrow range: the top and the bottom only.
    JxG_Object *kept = m_list->SetPen(CurveRowPen(CurvePen::kScale));
    const struct {
        double v;
        int32_t y;
        int i;
    } ends[2] = {{m_top, row.top, 0}, {m_bottom, row.Y(10), 10}};
    for (const auto &e : ends) {
        const std::string t = ScaleText(e.v, e.i);
        int32_t w = 0, h = 0;
        m_list->MeasureText(t.c_str(), int32_t(t.size()), &w, &h);
        m_list->AddLine(row.right, e.y, row.right - 8, e.y);
        m_list->AddText(row.right - w - 8, e.y - 5, t.c_str(), int32_t(t.size()));
    }
    m_list->SetPen(kept);
}

std::string CDrawCurveCls::ScaleText(double v, int) const
{
    // Rounded up from a half (down to the next whole number below it, so that a negative whole
    // bound keeps its value), in the host's format when it is one of the four values are shown in.
    const int64_t r = int64_t(std::floor(v + 0.5));
    char text[128] = {};
    if (m_cfg->dwRadix <= 3)
        FormatValueDefault(m_cfg->dwFlags, uint32_t(r), m_cfg->dwRadix, m_width, text, sizeof text);
    else
        std::snprintf(text, sizeof text, "%d", int32_t(r));
    return text;
}

namespace {

class UnsignedCurve : public CDrawCurveCls
{
protected:
    bool SignedValues() const override { return false; }
    void SetBounds() override
    {
        if (kDataBounds.get(m_cfg))
            DataBounds();
        else if (kEnteredBounds.get(m_cfg))
            EnteredOrFullScale();
        else
            FullScale(false);
    }
};

class SignedCurve : public CDrawCurveCls
{
protected:
    bool SignedValues() const override { return true; }
};

} // namespace

class CDigitalValueCurve : public UnsignedCurve
{
protected:
    bool Steps() const override { return false; }
};

class CStepDigitalValueCurve : public UnsignedCurve
{
protected:
    bool Steps() const override { return true; }
};

class C2ComplementCurve : public SignedCurve
{
protected:
    bool Steps() const override { return false; }
    void SetBounds() override
    {
        if (kDataBounds.get(m_cfg))
            DataBounds();
        else if (kEnteredBounds.get(m_cfg))
            EnteredOrFullScale();
        else
            FullScale(true);
    }
    std::string ScaleText(double v, int i) const override
    {
        if (m_symmetric && i == 5)
            return "0";
        char text[32];
        std::snprintf(text, sizeof text, "%d", int32_t(std::round(v)));
        return text;
    }
};

class CStep2ComplementCurve : public SignedCurve
{
protected:
    bool Steps() const override { return true; }
    // In decimal a negative bound is written with its sign (the n-bit pattern of the other
    // formats is the two's complement one).
    std::string ScaleText(double v, int i) const override
    {
        if (m_cfg->dwRadix == 1 && v < 0) {
            char text[32];
            std::snprintf(text, sizeof text, "%d", int32_t(std::floor(v + 0.5)));
            return text;
        }
        return CDrawCurveCls::ScaleText(v, i);
    }
    void SetBounds() override
    {
        if (kDataBounds.get(m_cfg)) {
            DataBounds();
        } else if (kEnteredBounds.get(m_cfg)) {
            // Read again at every draw: the file may have been edited since.
            const FileBounds b = ReadBoundsFile();
            if (b.found) {
                m_top = b.top;
                m_bottom = b.bottom;
            } else {
                FullScale(false);
            }
        } else {
            FullScale(true);
        }
    }
};

std::unique_ptr<CDrawCurveCls> MakeCurve(const _PLUGINCFG *cfg)
{
    if (!cfg || !kCurveView.get(cfg))
        return nullptr;
    const bool steps = kStepsFlag.get(cfg) && !kRampCurve.get(cfg);
    if (Signed(cfg))
        return steps ? std::unique_ptr<CDrawCurveCls>(new CStep2ComplementCurve)
                     : std::unique_ptr<CDrawCurveCls>(new C2ComplementCurve);
    return steps ? std::unique_ptr<CDrawCurveCls>(new CStepDigitalValueCurve)
                 : std::unique_ptr<CDrawCurveCls>(new CDigitalValueCurve);
}

void DrawCurve(const _PLUGINCFG *cfg, GraphicsList *list, const PluginRect &rect, int64_t first, int64_t last,
               int64_t records)
{
    if (!list)
        return;
    std::unique_ptr<CDrawCurveCls> curve = MakeCurve(cfg);
    if (!curve || !curve->Init(cfg, list, rect, first, last, records))
        return;
    curve->DrawGrid();
    curve->DrawCurve();
    curve->DrawScale();
}

} // namespace Adc
