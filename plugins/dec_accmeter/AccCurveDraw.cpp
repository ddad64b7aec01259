// The curve view's entry on the decoder: the file made or rebuilt when needed, then one draw.
#include "plugins/dec_accmeter/AccMeterAnalysis.h"
#include "plugins/dec_accmeter/AccSettings.h"
#include "plugins/dec_accmeter/DigitalValueCurve.h"

#include <sys/stat.h>

namespace Acc {

void CAccMeterAnalysis::DrawCurve(_PLUGINCFG *cfg, GraphicsList *list, const PluginRect &rect, int64_t first,
                                  int64_t last, int64_t records)
{
    if (!list || !CurveView(cfg) || AxisBoxes(cfg) == 0 || records <= 0)
        return;
    struct stat st {};
    const bool exists = !m_curveFile.empty() && ::stat(m_curveFile.c_str(), &st) == 0;
    if ((!exists || CurveRebuildRequest) && !BuildCurveFile(cfg, records))
        return;
    CDigitalValueCurve curve;
    if (!curve.Init(cfg, list, rect, first, last, m_curveFile, records))
        return;
    curve.DrawGrid();
    curve.DrawCurves();
    curve.DrawScale();
}

} // namespace Acc
