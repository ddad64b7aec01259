#pragma once
// Where the X-Y view plug-in keeps its settings in the host's _PLUGINCFG: the fields below, in
// the option word (404) and words 0 and 1 (1688, 1692), which the dialog writes whole.

#include "plugins/framework/settings/SettingsField.h"

#include <cstdint>

namespace Xy {

using F = SettingsField;
// 0 XY, 1 IQ; the dialog keeps the option word's other bits.
constexpr TypedField<bool> kModeFlag{"mode (1 IQ)", kDecoderFlagsWord, 0, 1, 0};
// n, bits per axis: the dialog offers 4 up to half the capture's channels (8 of a 16-channel
// capture, the range declared here) and shows any other word as 8. The defaults OR the default count into the word, leaving its other bits; the view
// reads the low byte.
constexpr TypedField<uint32_t> kBitsField{"bits per axis", 0, 0, 32, 8, 4, 8, F::kNotDefaulted};
constexpr TypedField<uint32_t> kBitsRead{"bits per axis as the view reads them", 0, 0, 8, 8, 0, 0xFF,
                                         F::kOtherReading};
// The colour index of the figure, and the alpha index (kept, not drawn); the defaults leave them.
constexpr TypedField<uint32_t> kColourField{"figure colour", 1, 0, 4, 0, 0, 0xF, F::kNotDefaulted};
constexpr TypedField<uint32_t> kAlphaField{"alpha index", 1, 4, 4, 0, 0, 9, F::kNotDefaulted};
constexpr SettingsField kFields[] = {kModeFlag, kBitsField, kBitsRead, kColourField, kAlphaField};
constexpr FieldTable kFieldTable = MakeFieldTable(kFields);

} // namespace Xy
