#pragma once
// The values a settings dialog leaves in the block's result word. The dialog writes the rest of
// the block only on OK.

#include <cstdint>

constexpr int32_t kDlgResultOk = 1;
constexpr int32_t kDlgResultCancel = 2; // Cancel, closing, or no dialog shown
