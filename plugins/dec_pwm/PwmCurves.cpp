// The curve-row classes of the PWM plug-in. Each member of a combination works on the whole row.
#include "plugins/dec_pwm/PwmCurves.h"

#include "plugins/dec_pwm/PwmSettings.h"
#include "plugins/dec_pwm/VoPWM.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/graphics/CurveRow.h"

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// The format must consume exactly one double. Text longer than 63 characters is cut to fit the
// buffer.
std::string curveText(const char *format, double v)
{
    char t[64];
    std::snprintf(t, sizeof t, format, v);
    return t;
}

// The frequency of a duty-pass record pair (0 for the constant-level and no-value pairs).
double pairFrequency(uint32_t first) { return double(VoPWM::DutyFrequency(first)); }

// The divisor turns Hz into the printed unit, but widen is in Hz: it is the margin added on both
// sides when all frequencies are equal. A constant 5000 Hz uses the KHz row and gets an axis from
// 4900 to 5100 Hz.
struct UnitRow {
    const char *format;
    double divisor, widen;
};
// The unit row the largest frequency reaches; null below 1 Hz.
const UnitRow *unitRowFor(double max)
{
    // Static storage keeps the returned pointers valid for as long as the rows hold them. The
    // format gives six significant digits, so 1234567 Hz prints as 1.23457 MHz.
    static const UnitRow rows[3] = {{"%.6g MHz", 1000000.0, 1000.0}, {"%.6g KHz", 1000.0, 100.0}, {"%.6g Hz", 1.0, 1.0}};
    // Tested from the largest limit down, because a value of 2000000 would also pass the two later
    // tests.
    if (max >= 1000000.0)
        return &rows[0];
    if (max >= 1000.0)
        return &rows[1];
    if (max >= 1.0)
        return &rows[2];
    return nullptr;
}

// Base of the row classes. The drawing steps other than the grid are empty here, so the caller can
// run the same sequence on any row and a class overrides just the steps it supports.
class CDrawWfm
{
public:
    virtual ~CDrawWfm() = default;
    // Must run before any drawing, as it creates the geometry and the scales. The block, the list
    // and the two record arrays are borrowed, not copied, and have to stay alive while the row is
    // used.
    virtual void Init(const _PLUGINCFG *cfg, GraphicsList *list, const PluginRect &rect, int64_t first, int64_t end,
                      int64_t count)
    {
        m_cfg = cfg;
        m_list = list;
        m_row = std::make_unique<CurveRowGeometry>(rect);
        m_first = first;
        m_end = end;
        m_count = count;
        m_rate = double(cfg->u64SampleRate);
        m_codes = cfg->pHostCodes;
        m_positions = cfg->pHostPositions;
        m_colour = Pwm::kCurveColourIndex.get(cfg);
    }
    virtual void DrawGrid()
    {
        if (m_row)
            DrawCurveGrid(m_list, *m_row);
    }
    virtual void DrawSource() {}
    virtual void DrawDutyCurve() {}
    virtual void DrawScale() {}
    virtual void DrawFrequencyCurve() {}
    virtual void DrawRpmCurve() {}

protected:
    // The fraction of a sample is dropped before the conversion to a pixel column.
    int32_t x(double s) const { return SampleScale::Instance().ToX(int64_t(s)); }
    // The first even index whose position is at least p.
    int64_t firstPair(int64_t p) const
    {
        // Binary search over pairs, which needs ascending positions at the even indexes. With 0,
        // 100 and 200 there and p = 150, lo moves to 2 and the result is index 4. If no position
        // qualifies, the result is at or past m_count, which pairAt then refuses.
        int64_t lo = 0, hi = (m_count + 1) / 2;
        while (lo < hi) {
            const int64_t mid = (lo + hi) / 2;
            if (m_positions[2 * mid] < p)
                lo = mid + 1;
            else
                hi = mid;
        }
        return 2 * lo;
    }
    // Both halves of the pair must exist, so a lone trailing entry is not read as a pair.
    bool pairAt(int64_t i) const { return i >= 0 && i + 1 < m_count; }
    void curvePolyline(const TracePoints &path, int slot, uint32_t colour)
    {
        // A line needs at least two points.
        if (path.Count() <= 1)
            return;
        JxG_Object *kept = m_list->SetPen(CurveLinePen(slot, colour));
        AddCurvePolyline(m_list, path.Points(), path.Count());
        m_list->SetPen(kept);
    }
    // At least 1, so a collapsed row still gives TracePoints a positive width.
    int32_t width() const { return std::max(m_row->right - m_row->left, 1); }

    const _PLUGINCFG *m_cfg = nullptr;
    GraphicsList *m_list = nullptr;
    std::unique_ptr<CurveRowGeometry> m_row;
    // The window from m_first to m_end is in samples and includes both ends. m_count is the number
    // of array entries; duty records use two of them per period, speed records one.
    int64_t m_first = 0, m_end = 0, m_count = 0;
    double m_rate = 0;
    const uint32_t *m_codes = nullptr;
    const int64_t *m_positions = nullptr;
    int m_colour = 0;
};

// The source waveform: each measured period as a pulse of its duty, in the measured position
// (the source colour, 3 wide) and at the chosen alignment (the dotted carrier), with dotted marks
// at the period starts and transitions.
class CPWMCarrier : public CDrawWfm
{
public:
    void Init(const _PLUGINCFG *cfg, GraphicsList *list, const PluginRect &rect, int64_t first, int64_t end,
              int64_t count) override
    {
        CDrawWfm::Init(cfg, list, rect, first, end, count);
        m_align = int(Pwm::kAlignment.get(cfg));
        // Selects where the duty is read from: the second code of a pair when the duty curve is
        // enabled, otherwise the low byte of the first.
        m_dutySource = Pwm::Word(cfg, 0) & Pwm::kDutyCurve;
        m_sourceColour = Pwm::kSourceColourIndex.get(cfg);
    }
    void DrawSource() override
    {
        // Searching for m_end + 1 gives the first pair after the window, so the index difference
        // is twice the number of periods to draw.
        const int64_t from = firstPair(m_first), to = firstPair(m_end + 1);
        // Only a first reservation: a period adds five points to the carrier and four to the
        // source, so the vectors may still grow. 40 periods reserve 184 entries.
        const size_t capacity = size_t(std::max<int64_t>(0, (to - from) / 2)) * 3 + 64;
        std::vector<JxGPoint> carrier, source;
        carrier.reserve(capacity);
        source.reserve(capacity);
        const int32_t top = m_row->top, y10 = m_row->y10;
        JxG_Object *kept = m_list->SetPen(CurveRowPen(CurvePen::kPeriod));
        // Stops adding near four times the reserved size. That is 12 points per period plus 256,
        // above the five a period can add while positions ascend.
        auto add = [&](std::vector<JxGPoint> &v, double s, int32_t y) {
            if (v.size() + 1 < capacity * 4)
                v.push_back(JxGPoint{x(s), y});
        };
        for (int64_t i = from; pairAt(i); i += 2) {
            const int64_t e = m_positions[i];
            if (e > m_end)
                break;
            if (e == 0)
                continue;
            const uint32_t c1 = m_codes[i], c2 = m_codes[i + 1];
            // The second code holds thousandths of a percent, and the integer division drops the
            // fraction: 37500 becomes 37.
            const uint32_t d = m_dutySource ? c2 / 1000 : (c1 & 0xFF);
            // A pair without a usable duty leaves no pulse and no mark.
            if (d > 100 || c1 == VoPWM::kNoValue)
                continue;
            // Drawn before the next pair is looked up, so the last period, whose end is unknown,
            // still gets its start mark.
            m_list->AddLine(x(double(e)), y10, x(double(e)), top);
            if (!pairAt(i + 2) || m_positions[i + 2] <= e)
                continue;
            const int64_t n = m_positions[i + 2];
            // Pulse length in whole samples. For a period from 100 to 300 with duty 25, high is 50
            // and the measured pulse ends at 150. The aligned pulse then starts at 100 (lead), 250
            // (trail) or 175 (middle).
            const double high = std::trunc(double(n - e) * double(d) / 100.0);
            const double b = double(e) + high;
            m_list->AddLine(x(b), y10, x(b), top);
            // The measured pulse begins the period.
            add(source, double(e), y10);
            add(source, double(e), top);
            add(source, b, top);
            add(source, b, y10);
            // The aligned pulse: at the start (lead), at the end (trail) or in the middle.
            const double start = m_align == 2 ? double(e) : m_align == 1 ? double(n) - high : (double(e + n) - high) / 2;
            // No closing point is added at the period end. The next period starts on the same low
            // line, so the polyline joins them by itself.
            add(carrier, double(e), y10);
            add(carrier, start, y10);
            add(carrier, start, top);
            add(carrier, start + high, top);
            add(carrier, start + high, y10);
        }
        if (carrier.size() > 1) {
            int32_t n = int32_t(carrier.size());
            // Long paths are thinned in place. From here the returned n is the valid length, not
            // the size of the vector.
            if (n > kThinAbove)
                n = ReducePoints(n, carrier.data());
            m_list->SetPen(CurveRowPen(CurvePen::kCarrier));
            AddCurvePolyline(m_list, carrier.data(), n);
        }
        if (source.size() > 1) {
            int32_t n = int32_t(source.size());
            if (n > kThinAbove)
                n = ReducePoints(n, source.data());
            m_list->SetPen(CurveLinePen(1, CColorPicker::GetColor(m_sourceColour)));
            AddCurvePolyline(m_list, source.data(), n);
        }
        m_list->SetPen(kept);
    }

private:
    int m_align = 0;
    bool m_dutySource = false;
    int m_sourceColour = 0;
};

// One point per complete period, placed at its middle, with the duty as height. The time labels
// get the frequency, computed from the period length.
class CPWMPercentageWfm : public CDrawWfm
{
public:
    void DrawDutyCurve() override
    {
        JxG_Object *kept = m_list->SetPen(CurveRowPen(CurvePen::kTick));
        TracePoints path;
        path.Init(width());
        CurveTimeLabels labels(m_cfg, *m_row);
        const int32_t u = m_row->Band(), top = m_row->top;
        int32_t px = INT32_MIN, py = INT32_MIN;
        int64_t c = 0;
        for (int64_t i = firstPair(m_first); pairAt(i); i += 2) {
            const int64_t b = m_positions[i];
            // c is the end of the current period. On the last pair it keeps the value set one step
            // earlier, which is that pair's own position, so the c <= b test below skips a period
            // with no known end.
            if (pairAt(i + 2))
                c = m_positions[i + 2];
            // A period that starts or ends beyond the window ends the loop; partial periods are
            // not plotted.
            if (b > m_end || c > m_end)
                break;
            const uint32_t d = m_codes[i + 1] / 1000;
            if (d > 100 || pairFrequency(m_codes[i]) == 0 || c <= b)
                continue;
            const int32_t px0 = x(double(b) + double(c - b) / 2);
            if (px0 < 0)
                break;
            // 100% lies at top + 2 and 0% one band height lower. With top 10 and u 100, a duty of
            // 25 gives 112 - 25 = 87.
            const int32_t y = int32_t(double(top + 2 + u) - double(d) * double(u) / 100.0);
            path.AddColumn(px0, y);
            // At full duty a second point at the period end carries the line flat across the rest
            // of the period.
            if (d == 100)
                path.AddColumn(x(double(c)), y);
            // Periods that fall on the same pixel as the one before are not labelled again.
            if (px0 != px || y != py)
                labels.Place(m_list, double(b) + double(c - b) / 2, m_rate / double(c - b), px0);
            px = px0;
            py = y;
        }
        m_list->SetPen(kept);
        curvePolyline(path, 0, CColorPicker::GetColor(m_colour));
    }
    void DrawScale() override
    {
        if (!m_row->HasScale())
            return;
        // Ten texts from 100% down to 10%, so i = 3 gives 70%; the eleventh, 0%, is filled in
        // separately.
        std::vector<std::string> texts(11);
        for (int i = 0; i < 10; ++i)
            texts[size_t(i)] = curveText("%.0f%%", double(100 - 10 * i));
        int32_t w = 0;
        // The measured text width, plus a gap of 2, is kept free at the right edge of the row.
        m_list->MeasureText("10%", 3, &w, nullptr);
        texts[10] = "0%";
        DrawCurveScale(m_list, *m_row, texts, 6, m_row->right - w - 2);
    }
};

// The numeric scale shared by the frequency, RPM and speed rows: v(i) from max down to min.
void numericScale(GraphicsList *list, const CurveRowGeometry &row, double max, double min,
                  std::string (*text)(double, const void *), const void *context)
{
    // Eleven slots, evenly spaced in value: with max 1100 and min 100, slot 3 shows 800. The last
    // slot takes min itself, so rounding in the steps cannot shift it. A repeated text leaves its
    // slot empty. The context pointer is passed to text unchanged and must be of the class that
    // text casts it to.
    std::vector<std::string> texts(11);
    std::string previous;
    for (int i = 0; i <= 10; ++i) {
        const double v = i == 10 ? min : max - (max - min) / 10.0 * i;
        std::string t = text(v, context);
        if (i > 0 && t == previous)
            continue; // equal values are labelled once
        previous = t;
        texts[size_t(i)] = t;
    }
    DrawCurveScale(list, row, texts);
}

// Frequency of each period over time. The value range comes from the whole record, not from the
// visible window, so the axis stays the same while the window moves.
class CPWMFreq : public CDrawWfm
{
public:
    void Init(const _PLUGINCFG *cfg, GraphicsList *list, const PluginRect &rect, int64_t first, int64_t end,
              int64_t count) override
    {
        CDrawWfm::Init(cfg, list, rect, first, end, count);
        // 0 means no encoder, and text then prints a frequency instead of revolutions per minute.
        m_lines = (Pwm::Word(cfg, 2) & Pwm::kEncoder) ? Pwm::Word(cfg, 4) : 0;
        bool seen = false;
        // The first pair and, with an even count, the last one take no part in the range. A count
        // of 10 uses the pairs at 2, 4 and 6.
        for (int64_t i = 2; i + 1 < count - 1; i += 2) {
            const double f = pairFrequency(m_codes[i]);
            // The first nonzero frequency sets both limits; otherwise the initial 0 would remain
            // the minimum. Zeros after it do count: 0, 50, 0, 60 gives a range of 0 to 60.
            if (!seen) {
                if (f == 0)
                    continue;
                m_max = m_min = f;
                seen = true;
                continue;
            }
            m_max = std::max(m_max, f);
            m_min = std::min(m_min, f);
        }
        // The unit is chosen before the range is widened, because the margin depends on it. A
        // steady signal would otherwise leave an axis of no height.
        m_unit = unitRowFor(m_max);
        if (m_unit && m_min == m_max) {
            m_max += m_unit->widen;
            m_min -= m_unit->widen;
        }
    }
    void DrawFrequencyCurve() override
    {
        // This changes the range that DrawScale prints, so the curve has to be drawn before the
        // scale.
        if (Pwm::Word(m_cfg, 2) & Pwm::kDrawZeroHz)
            m_min = 0;
        if (!m_unit || m_max == m_min)
            return;
        JxG_Object *kept = m_list->SetPen(CurveRowPen(CurvePen::kTick));
        TracePoints path;
        path.Init(width());
        CurveTimeLabels labels(m_cfg, *m_row);
        const int32_t y10 = m_row->y10;
        int32_t px = INT32_MIN, py = INT32_MIN;
        // Nonzero at the start, so the first pair is not taken as following a zero-duty one.
        uint32_t previousD0 = 1;
        int points = 0;
        // Same limits as in Init, so no pair is drawn that the range did not consider.
        for (int64_t i = std::max<int64_t>(firstPair(m_first), 2); i + 1 < m_count - 1; i += 2) {
            const int64_t p = m_positions[i];
            if (p > m_end)
                break;
            const double f = pairFrequency(m_codes[i]);
            // Moves the point to the middle of the period: at 1000000 samples per second, 1000 Hz
            // has a period of 1000 samples and a shift of 500. A zero frequency has no period and
            // stays at its own position.
            const double s = f != 0 ? double(p) + m_rate / (2 * f) : double(p);
            int32_t y = m_row->ValueY(f, m_min, m_max);
            const int32_t xs = x(s);
            const uint32_t d0 = m_codes[i] & 0xFF;
            bool label = true;
            // After a zero-duty pair the line first runs along the bottom to the new column, so
            // the following rise is vertical.
            if (previousD0 == 0)
                path.AddColumn(xs, y10 - 2);
            // Duties 40, 60, 0, 0, 30 on separate pixels show the cases: two normal points, a drop
            // to the bottom at the column of 60, a stretch along the bottom without a label, then
            // a rise to the point for 30. A duty of 100 keeps the previous height once two points
            // exist, and a zero duty before that is plotted like a normal point.
            if (d0 != 0) {
                if (d0 == 100 && points >= 2)
                    y = py;
                path.AddColumn(xs, y);
            } else if (points < 2) {
                path.AddColumn(xs, y);
            } else if (previousD0 == 0) {
                label = false;
            } else {
                path.AddColumn(px, y10 - 2);
            }
            previousD0 = d0;
            if (label && (xs != px || y != py)) {
                labels.Place(m_list, s, f, xs);
                ++points;
            }
            px = xs;
            py = y;
        }
        m_list->SetPen(kept);
        curvePolyline(path, 0, CColorPicker::GetColor(m_colour));
    }
    void DrawScale() override
    {
        // The unit must be tested here, since text dereferences it when no encoder is set.
        if (!m_row->HasScale() || m_max == 0 || m_min < 0 || !m_unit)
            return;
        numericScale(m_list, *m_row, m_max, m_min, &CPWMFreq::text, this);
    }

private:
    // Static, because numericScale takes a plain function pointer. With 256 encoder lines, 1280 Hz
    // prints as 1280 * 60 / 256 = 300.000.
    static std::string text(double v, const void *context)
    {
        const auto *self = static_cast<const CPWMFreq *>(context);
        if (self->m_lines != 0)
            return curveText("%0.3f", v * 60.0 / double(self->m_lines));
        return curveText(self->m_unit->format, v / self->m_unit->divisor);
    }

    uint32_t m_lines = 0;
    double m_max = 0, m_min = 0;
    const UnitRow *m_unit = nullptr;
};

// Combines m_cycles periods into one revolution and plots one value for each. m_min stays 0, so
// this axis starts at zero.
class CPWMRpm : public CDrawWfm
{
public:
    void Init(const _PLUGINCFG *cfg, GraphicsList *list, const PluginRect &rect, int64_t first, int64_t end,
              int64_t count) override
    {
        CDrawWfm::Init(cfg, list, rect, first, end, count);
        m_cycles = Pwm::CyclesPerRevolution(cfg);
        m_lines = (Pwm::Word(cfg, 2) & Pwm::kEncoder) ? Pwm::Word(cfg, 4) : 0;
        // Adds up period lengths in seconds. With two cycles per revolution at 100 Hz, a
        // revolution takes 0.01 + 0.01 = 0.02 s. Pairs without a frequency are passed over and
        // leave the sum as it is; an unfinished revolution at the end is dropped.
        double sum = 0;
        int n = 0;
        for (int64_t i = 2; i + 1 < count - 1; i += 2) {
            const double f = pairFrequency(m_codes[i]);
            if (f == 0)
                continue;
            sum += 1.0 / f;
            if (++n == m_cycles) {
                m_max = std::max(m_max, rpm(sum));
                sum = 0;
                n = 0;
            }
        }
    }
    void DrawRpmCurve() override
    {
        // Both limits are still 0 when the record held no complete revolution.
        if (m_max == m_min)
            return;
        JxG_Object *kept = m_list->SetPen(CurveRowPen(CurvePen::kTick));
        TracePoints path;
        path.Init(width());
        CurveTimeLabels labels(m_cfg, *m_row);
        double sum = 0;
        int n = 0;
        for (int64_t i = firstPair(m_first); pairAt(i); i += 2) {
            const int64_t p = m_positions[i];
            if (p > m_end)
                break;
            const double f = pairFrequency(m_codes[i]);
            if (f == 0)
                continue;
            sum += 1.0 / f;
            if (++n < m_cycles)
                continue;
            const double r = rpm(sum);
            // With one cycle the point sits in the middle of its period; with more, at the start
            // of the period that completes the revolution.
            const double s = m_cycles == 1 ? double(p) + m_rate / (2 * f) : double(p);
            const int32_t xs = x(s);
            path.AddColumn(xs, m_row->ValueY(std::max(r, m_min), m_min, m_max));
            labels.Place(m_list, s, f, xs);
            sum = 0;
            n = 0;
        }
        m_list->SetPen(kept);
        curvePolyline(path, 0, CColorPicker::GetColor(m_colour));
    }
    void DrawScale() override
    {
        if (!m_row->HasScale() || m_max == 0 || m_min < 0)
            return;
        numericScale(m_list, *m_row, m_max, m_min, &CPWMRpm::text, this);
    }

private:
    static double rpm(double sum) { return std::trunc((60.0 / sum) * 10.0 + 5.0) / 10.0; }
    static std::string text(double v, const void *context)
    {
        const auto *self = static_cast<const CPWMRpm *>(context);
        if (self->m_lines != 0)
            return curveText("%0.6f", v / double(self->m_lines));
        char t[32];
        std::snprintf(t, sizeof t, "%" PRId64, VoPWM::WholeSigned(v * 10.0 + 5.0) / 10);
        return t;
    }

    int m_cycles = 1;
    uint32_t m_lines = 0;
    double m_max = 0, m_min = 0;
};

// Signed speed around a middle zero line, for up to three curves and a composed one. Unlike the
// duty rows, each array entry is a record of its own.
class CPWMSpeedCurve : public CDrawWfm
{
public:
    void Init(const _PLUGINCFG *cfg, GraphicsList *list, const PluginRect &rect, int64_t first, int64_t end,
              int64_t count) override
    {
        CDrawWfm::Init(cfg, list, rect, first, end, count);
        const uint32_t word = Pwm::Word(cfg, 3);
        for (int k = 0; k < 3; ++k)
            m_colours[k] = Pwm::CurveColour(word, k);
        m_zeroLine = word & Pwm::kZeroLine;
        // Finds where the composed records begin, with 0 standing for none, and the largest
        // frequency over both parts, so all curves share one axis.
        for (int64_t i = 0; i < count; ++i) {
            if ((m_codes[i] & VoPWM::kComposed) && m_start == 0)
                m_start = i;
            m_max = std::max(m_max, double(VoPWM::SpeedFrequency(m_codes[i])));
        }
        // With 100 entries and composed records from 60 on, the curve records are 0 to 59.
        m_records = m_start != 0 ? m_start : count;
        // Symmetric limits put zero at step 5 of the ten, where the zero line is drawn.
        m_min = -m_max;
        m_unit = unitRowFor(m_max);
    }
    void DrawGrid() override
    {
        CDrawWfm::DrawGrid();
        if (m_zeroLine) {
            JxG_Object *kept = m_list->SetPen(CurveRowPen(CurvePen::kZeroLine));
            m_list->AddLine(m_row->left, m_row->Y(5), m_row->right, m_row->Y(5));
            m_list->SetPen(kept);
        }
    }
    void DrawFrequencyCurve() override
    {
        if (m_max == 0)
            return;
        JxG_Object *kept = m_list->SetPen(CurveRowPen(CurvePen::kTick));
        // Paths 0 to 2 belong to the tagged curves, path 3 to the composed one.
        TracePoints paths[4];
        // Left unset on purpose of the count: an entry is read only after counts[k] shows that a
        // point has been stored.
        int32_t px[4], py[4];
        int counts[4] = {0, 0, 0, 0};
        for (auto &p : paths)
            p.Init(width());
        CurveTimeLabels labels(m_cfg, *m_row);
        const int32_t y5 = m_row->Y(5);
        double lastG = 0, lastH = 0;
        int64_t d = 0;
        while (d < m_records && m_positions[d] < m_first)
            ++d;
        for (; d < m_records; ++d) {
            const int64_t g = m_positions[d];
            if (g > m_end)
                break;
            const uint32_t c = m_codes[d];
            double h = double(VoPWM::SpeedFrequency(c));
            // The frequency itself has no sign; a record without the positive flag is plotted
            // below the zero line.
            if (!(c & VoPWM::kPositive))
                h = -h;
            // The lowest matching tag wins. A record without a tag gives -1 and adds no curve
            // point, but its composed partner is still handled below.
            const int k = (c & VoPWM::kCurveTag[0]) ? 0 : (c & VoPWM::kCurveTag[1]) ? 1 : (c & VoPWM::kCurveTag[2]) ? 2 : -1;
            if (k >= 0) {
                const double s = h != 0 ? double(g) + m_rate / (2 * std::fabs(h)) : double(g);
                int32_t xs = x(s), y = m_row->ValueY(h, m_min, m_max);
                // Zero duty drops straight down or up to the zero line at the curve's previous
                // column, once the curve has more than one point.
                if ((c & VoPWM::kSpeedZeroDuty) && counts[k] > 1) {
                    xs = px[k];
                    y = y5;
                }
                // Skips a point on the same pixel as the curve's last one. The count is tested
                // first because px and py have no value before the first point.
                if (counts[k] == 0 || px[k] != xs || py[k] != y) {
                    paths[k].AddColumn(xs, y);
                    ++counts[k];
                    labels.Place(m_list, s, std::fabs(h), xs);
                    px[k] = xs;
                    py[k] = y;
                }
            }
            // Composed records are matched by index: with m_start 60, record 5 goes with entry 65.
            // They take their time from the curve record, and the bound covers a composed part
            // shorter than the curves.
            if (m_start != 0 && m_start + d < m_count) {
                const double e = double(VoPWM::SpeedFrequency(m_codes[m_start + d]));
                // The running maximum, with the test against lastH, keeps the composed line moving
                // forward even where a record's position steps back.
                const double gg = std::max(double(g), lastG);
                lastG = gg;
                const double hh = e != 0 ? gg + m_rate / (2 * e) : gg;
                if (hh != 0 && hh > lastH) {
                    paths[3].AddColumn(x(hh), m_row->ValueY(e, m_min, m_max));
                    lastH = hh;
                }
                ++counts[3];
            }
        }
        m_list->SetPen(kept);
        for (int k = 0; k < 3; ++k)
            curvePolyline(paths[k], k, CColorPicker::GetColor(m_colours[k]));
        // This counts the composed records visited, not the points stored; curvePolyline still
        // checks the path length itself.
        if (counts[3] > 1)
            curvePolyline(paths[3], 3, CColorPicker::GetColor(13));
    }
    void DrawScale() override
    {
        if (!m_row->HasScale() || m_max == 0 || !m_unit)
            return;
        numericScale(m_list, *m_row, m_max, m_min, &CPWMSpeedCurve::text, this);
    }

private:
    static std::string text(double v, const void *context)
    {
        const auto *self = static_cast<const CPWMSpeedCurve *>(context);
        return curveText(self->m_unit->format, v / self->m_unit->divisor);
    }

    int m_colours[3] = {0, 0, 0};
    bool m_zeroLine = false;
    int64_t m_start = 0, m_records = 0;
    double m_max = 0, m_min = 0;
    const UnitRow *m_unit = nullptr;
};

// The source waveform together with one curve kind.
template <typename Curve>
class CBothOf : public CDrawWfm
{
public:
    // Sets up the two members but not the inherited fields, whose geometry stays null. Every
    // drawing step therefore has to be forwarded, and a new step in the base class needs a
    // forwarder here.
    void Init(const _PLUGINCFG *cfg, GraphicsList *list, const PluginRect &rect, int64_t first, int64_t end,
              int64_t count) override
    {
        m_carrier.Init(cfg, list, rect, first, end, count);
        m_curve.Init(cfg, list, rect, first, end, count);
    }
    // Only one member draws the grid, as both have the same rectangle and would draw it twice.
    void DrawGrid() override { m_carrier.DrawGrid(); }
    void DrawSource() override { m_carrier.DrawSource(); }
    void DrawDutyCurve() override { m_curve.DrawDutyCurve(); }
    void DrawFrequencyCurve() override { m_curve.DrawFrequencyCurve(); }
    void DrawRpmCurve() override { m_curve.DrawRpmCurve(); }
    void DrawScale() override { m_curve.DrawScale(); }

private:
    CPWMCarrier m_carrier;
    Curve m_curve;
};
using CBoth = CBothOf<CPWMPercentageWfm>;
using CBoth2 = CBothOf<CPWMFreq>;
using CBoth3 = CBothOf<CPWMRpm>;

} // namespace

// Maps the flag combination to a row. Source with frequency ignores the duty flag, so all three
// together still give kBoth2. Combinations not listed, such as duty with frequency but no source,
// end at kDuty. In speed mode only the frequency flag on its own selects the speed row.
PwmRowKind ChoosePwmRow(const _PLUGINCFG *cfg)
{
    const uint32_t w = Pwm::Word(cfg, 0);
    const bool speed = Pwm::SpeedMode(cfg), source = w & Pwm::kSource, duty = w & Pwm::kDutyCurve,
               freq = w & Pwm::kFreqCurve, rpm = w & Pwm::kRpmCurve;
    if (!speed) {
        if (source && !duty && !freq && !rpm)
            return PwmRowKind::kCarrier;
        if (source && duty && !freq && !rpm)
            return PwmRowKind::kBoth;
        if (!source && duty && !freq && !rpm)
            return PwmRowKind::kDuty;
        if (source && freq && !rpm)
            return PwmRowKind::kBoth2;
        if (!source && !duty && freq && !rpm)
            return PwmRowKind::kFreq;
        if (!source && !duty && !freq && rpm)
            return PwmRowKind::kRpm;
        if (source && !duty && !freq && rpm)
            return PwmRowKind::kBoth3;
    } else if (!source && !duty && freq && !rpm) {
        return PwmRowKind::kSpeed;
    }
    return PwmRowKind::kDuty;
}

void DrawPwmCurves(const _PLUGINCFG *cfg, GraphicsList *list, const PluginRect &rect, int64_t first, int64_t end,
                   int64_t count)
{
    // Without records or a target list nothing is drawn, not even the grid.
    if (!cfg->pHostPositions || !cfg->pHostCodes || !list)
        return;
    std::unique_ptr<CDrawWfm> row;
    switch (ChoosePwmRow(cfg)) {
    case PwmRowKind::kCarrier: row = std::make_unique<CPWMCarrier>(); break;
    case PwmRowKind::kBoth: row = std::make_unique<CBoth>(); break;
    case PwmRowKind::kDuty: row = std::make_unique<CPWMPercentageWfm>(); break;
    case PwmRowKind::kBoth2: row = std::make_unique<CBoth2>(); break;
    case PwmRowKind::kFreq: row = std::make_unique<CPWMFreq>(); break;
    case PwmRowKind::kRpm: row = std::make_unique<CPWMRpm>(); break;
    case PwmRowKind::kBoth3: row = std::make_unique<CBoth3>(); break;
    case PwmRowKind::kSpeed: row = std::make_unique<CPWMSpeedCurve>(); break;
    }
    // Init comes first because the later steps use its geometry and ranges. The scale comes last,
    // after the frequency curve may have lowered its minimum to zero.
    row->Init(cfg, list, rect, first, end, count);
    row->DrawGrid();
    row->DrawSource();
    row->DrawDutyCurve();
    row->DrawFrequencyCurve();
    row->DrawRpmCurve();
    row->DrawScale();
}
