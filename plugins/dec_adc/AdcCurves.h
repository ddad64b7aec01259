#pragma once
// The A/D converter's curve view: the values the host hands over with the drawing call drawn as a
// ramp (straight lines from record to record) or as steps (each value held until the next), read
// as unsigned or as signed numbers, within bounds from the settings, the data or the "ADC.txt"
// bounds file of the data folder, with the curve-row grid, a value scale and time marks.

#include "common/plugin/PluginContract.h"
#include "common/plugin/PluginExports.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

struct GraphicsList;
struct CurveRowGeometry;

namespace Adc {

// What the bounds file's first 64 bytes give: found = false when the full scale is to be used
// (no file, an empty first or second line); else the top and the bottom read from its lines.
struct FileBounds {
    bool found = false;
    int32_t top = 0, bottom = 0;
};
constexpr size_t kBoundsFileBytes = 64;
// Reads at most kBoundsFileBytes of the `size` bytes given.
FileBounds ParseBoundsFile(const char *bytes, size_t size);
// The bounds file of the host's data folder; not found when there is no folder or no file.
FileBounds ReadBoundsFile();
std::string BoundsFilePath();

class CDrawCurveCls
{
public:
    CDrawCurveCls();
    virtual ~CDrawCurveCls();
    // False when the block holds no records to draw.
    virtual bool Init(const _PLUGINCFG *cfg, GraphicsList *list, const PluginRect &rect, int64_t first, int64_t last,
                      int64_t records);
    virtual void DrawGrid();
    virtual void DrawCurve();
    virtual void DrawScale();

    // " %.4fs " below 10,001 Hz, " %.4fms " up to 10 MHz, " %.4fus " above.
    static std::string FormatTime(double samples, uint64_t rate);
    double Top() const { return m_top; }
    double Bottom() const { return m_bottom; }

protected:
    virtual bool Steps() const = 0;
    virtual bool SignedValues() const = 0;
    virtual void SetBounds() = 0;
    // The record's value, false for the idle marker of the class.
    bool Value(int64_t k, double *v) const;
    // The label of scale line i (10: the bottom) at value v.
    virtual std::string ScaleText(double v, int i) const;
    void FullScale(bool symmetricSigned);
    void EnteredOrFullScale();
    void DataBounds();

    const _PLUGINCFG *m_cfg = nullptr;
    GraphicsList *m_list = nullptr;
    PluginRect m_rect{};
    int64_t m_first = 0, m_last = 0, m_records = 0;
    uint64_t m_rate = 0;
    int m_colour = 0, m_width = 8;
    const uint32_t *m_codes = nullptr;
    const int64_t *m_positions = nullptr;
    std::unique_ptr<CurveRowGeometry> m_row;
    bool m_tall = false, m_symmetric = false;
    double m_top = 0, m_bottom = 0;
};

// The curve the block asks for (signed or unsigned, steps or ramp); null when the view is off.
std::unique_ptr<CDrawCurveCls> MakeCurve(const _PLUGINCFG *cfg);
// One draw: Init, grid, curve, scale; nothing when the curve view is off.
void DrawCurve(const _PLUGINCFG *cfg, GraphicsList *list, const PluginRect &rect, int64_t first, int64_t last,
               int64_t records);

} // namespace Adc
