#pragma once
// Puts this folder's panels into the toolbar's registry.

#include <functional>

class LaCursorMove;
class QWidget;

// Binds a new cursor-move panel to the waveform view of the window that owns the toolbar.
using CursorMoveBinder = std::function<void(LaCursorMove *panel, QWidget *owner)>;

// Called once at start-up. Without bind the cursor-move panels stay unbound (no labels, no
// requests) until someone calls their SetWaveformArea.
void RegisterToolPanels(CursorMoveBinder bind = {});
