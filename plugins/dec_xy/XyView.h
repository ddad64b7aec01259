#pragma once
// The X-Y view: every sample word of the capture becomes one point, the lowest n channels the X
// value and the next n the Y value, both signed n-bit numbers scaled to about +-300 (Y growing
// upward); in IQ mode each point is turned by 33 degrees. The points live in one buffer of the
// module, which Analysis refills and both drawing exports read; the figure is a 200 x 200 box
// with two axes, handed to the host's drawing list. Its settings: XySettings.h.

#include "plugins/dec_xy/XySettings.h"

#include "common/plugin/PluginContract.h"
#include "common/plugin/PluginGraphics.h"
#include "plugins/framework/export/PluginDecoder.h"

#include <cstdint>
#include <vector>

namespace Xy {

inline uint32_t Bits(const _PLUGINCFG *cfg) { return kBitsRead.get(cfg); }
inline bool IqMode(const _PLUGINCFG *cfg) { return kModeFlag.get(cfg); }
inline int ColourIndex(const _PLUGINCFG *cfg) { return int(kColourField.get(cfg)); }
void WriteDefaults(_PLUGINCFG *cfg);

// The point of one sample word's low 64 bits with n bits per axis (4..32).
JxGPoint PointOf(uint64_t word, uint32_t n, bool iq);
// A coordinate of the figure on the 200-pixel box: (v + 500) x 0.2, truncated.
int32_t ToScreen(int32_t v);

} // namespace Xy

class XyView : public PluginDecoder
{
public:
    bool RunDecode(_PLUGINCFG *cfg) override;
    int64_t PublishRecords(_PLUGINCFG *cfg, bool decoded) override;
    bool WantsReport(const _PLUGINCFG *, int64_t) const override { return false; }
    void BuildReport(_PLUGINCFG *) override {}

    // The figure into a drawing list: the axes, then the points in polylines of 8192.
    void Draw(const _PLUGINCFG *cfg, GraphicsList *list) const;
    const std::vector<JxGPoint> &Points() const { return m_points; }
    size_t PointCount() const { return m_count; }

private:
    std::vector<JxGPoint> m_points; // grown, never shrunk
    size_t m_count = 0;             // points of the last Analysis that made any
};
