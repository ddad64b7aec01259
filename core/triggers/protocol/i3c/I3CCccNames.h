#pragma once
// The rows of the I3C condition editor's CCC list: row 0 "XXh" (no CCC), then row n the common
// command code n - 1 as "NNh NAME", 257 rows in all. "XXh" and the "MIPI Reserved" rows are
// padded with blanks to 26 characters, as the list has always shown them.

#include <QStringList>

namespace jx::triggers::i3c {

constexpr int kCccRowCount = 257;
constexpr int kCccPaddedWidth = 26;

const QStringList &I3CCccNames();
// The row of a CCC code (code + 1), and the code of a row (-1 for row 0 or outside the list).
inline int CccRow(int code) { return code + 1; }
inline int CccOfRow(int row) { return row >= 1 && row < kCccRowCount ? row - 1 : -1; }

} // namespace jx::triggers::i3c
