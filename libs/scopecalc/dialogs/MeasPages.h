// The per-type measurement pages by type id (0 to 28), one table for the picker and the edit
// dialog, and the picker's fixed type table: names, pictures and groups.
#pragma once

#include "libs/scopecalc/dialogs/VirtualMeasSettings_UI.h"

constexpr int kMeasTypeCount = 29;

// A new page of the type, or null for a type outside 0 to 28.
VirtualMeasSettings_UI *CreateMeasPage(int type, const QFont &font, _OneMeasureSettings *settings,
                                       CtrlPanelParam *param);

// The picture of a type in the picker's Description box; terminated by an empty string.
extern const QString MeasTypePictures[30];
// The ids of each picker group, in order, each ending with -1.
extern const int *const MeasGroupIds[4];
