#pragma once

#include <QString>

// The first length characters followed by "..." when the text is longer than length (a negative
// length counts as 0); otherwise the text unchanged.
QString ElideText(const QString &text, int length);
