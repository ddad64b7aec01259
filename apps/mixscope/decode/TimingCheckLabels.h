#pragma once
// The labels of a timing check: channel, stacked-scope and analog labels built from the channel
// sections (types 4 and 17) of the configuration the timing-measurement report has read. Every
// channel and name comes from the configuration.

#include "apps/mixscope/services/powerseq/PSSettings.h"

#include <QList>

class WaveformViewDoor;

// Replaces the view's labels other than decode and stacked-scope labels by those of the type 4
// and 17 sections, in order: true when built (also with no such section, changing nothing);
// false with *error the type of the refused section (a column count of 0, a channel outside the
// label ranges, a name of 32 bytes or more or one used twice), the labels added before staying.
bool SetupTimingCheckLabels(WaveformViewDoor &view, const QList<PS_SETTINGS> &sections, int *error);
