#pragma once
// Decimal texts as the time and value columns show them.

// Keeps `digits` digits after the decimal point of text (a text without a point is left as it
// is), then removes trailing zeros and, when nothing is left after it, the point. Returns 0 when
// the point was removed, else the last character kept (0 for an empty text).
char TrimDecimal(char *text, int digits);
