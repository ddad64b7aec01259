#pragma once
// The colour palettes the windows and dialogs share, one definition each (generated from
// apps/mixscope/tables/data/Palettes.json into Palettes.h), read as QColor.

#include "apps/mixscope/tables/palettes/Palettes.h"

#include <QColor>

#include <cstddef>
#include <cstdint>

namespace jx::palettes {

// Entry index of a palette, alpha 255; out of range gives an invalid colour.
template <std::size_t N>
QColor PaletteColor(const uint32_t (&palette)[N], int64_t index)
{
    if (index < 0 || index >= static_cast<int64_t>(N))
        return QColor();
    return QColor::fromRgb(static_cast<QRgb>(0xFF000000u | palette[index]));
}

} // namespace jx::palettes
