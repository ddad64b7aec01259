// The cursor readout lines of a waveform window's paint settings: per zone and per cursor set
// shown there, the active cursor's value ("@:") and the distance of the pair (the delta sign),
// voltages in the source channel's colour, times or frequencies in light grey.
#pragma once

#include "common/scope/PaintSetting.h"

// Fills cursorLineGroups, cursorLineColors and cursorLineTexts of `setting` for its first
// `zones` zones from setting->param.
void WfmFillCursorReadouts(PAINT_SETTING *setting, int zones);
