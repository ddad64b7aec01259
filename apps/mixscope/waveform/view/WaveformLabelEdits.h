#pragma once
// The label edits that the mouse and the label menu start but that belong to the label
// operations of buses (combining labels into one, splitting a bus into its members). They are
// registered here once at start-up; until they are, a combine drop and the two menu entries do
// nothing.

#include <functional>

class WaveformArea;

struct WaveformLabelEdits {
    // Merges the selected labels into label target.
    std::function<void(WaveformArea &view, int target)> mergeSelected;
    // Splits bus label i into one label per member.
    std::function<void(WaveformArea &view, int label)> decomposeBus;
};

// Replaces the registered edits (an empty record removes them).
void SetWaveformLabelEdits(WaveformLabelEdits edits);
const WaveformLabelEdits &GetWaveformLabelEdits();

// Registers the view's own merge and decompose (the program does this once at start-up).
void RegisterWaveformLabelComposition();
