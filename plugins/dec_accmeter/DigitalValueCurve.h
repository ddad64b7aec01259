#pragma once
// One draw of the accelerometer's curve view from its curve file: the grid, the X, Y and Z
// curves with time marks along the bottom, and the legend and g scale on the right.

#include "plugins/dec_accmeter/AccMeterAnalysis.h"

#include "common/plugin/PluginContract.h"
#include "common/plugin/PluginExports.h"

#include <cstdint>
#include <string>
#include <vector>

struct GraphicsList;

namespace Acc {

class CDigitalValueCurve
{
public:
    virtual ~CDigitalValueCurve() = default;

    // False when the block has no records to draw or the file cannot be read.
    bool Init(const _PLUGINCFG *cfg, GraphicsList *list, const PluginRect &rect, int64_t first, int64_t last,
              const std::string &file, int64_t records);
    void DrawGrid();
    void DrawCurves();
    void DrawScale();

    // The time text of s samples at rate r: "0us " for none at a rate of a megahertz or more,
    // else seconds above a millisecond and milliseconds below.
    static std::string FormatTime(int64_t samples, uint64_t rate);
    int32_t MaxFullScale() const { return m_maxFS; }
    // Samples of the file that draw: not before the view, and a full scale to draw them at.
    static std::vector<AccCurveSample> ReadFile(const std::string &file);

private:
    const _PLUGINCFG *m_cfg = nullptr;
    GraphicsList *m_list = nullptr;
    PluginRect m_rect{};
    int64_t m_first = 0, m_last = 0;
    uint64_t m_rate = 0;
    int32_t m_height = 0, m_top = 0;
    bool m_tall = false;
    int32_t m_maxFS = 0, m_minFS = 0;
    uint32_t m_model = 0, m_axes = 0;
    std::vector<AccCurveSample> m_samples;
};

} // namespace Acc
