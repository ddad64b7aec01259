#pragma once
// Form rectangles are written as their corners (left, top)-(right, bottom).

#include <QRect>

inline QRect FormRect(int left, int top, int right, int bottom)
{
    return QRect(left, top, right - left, bottom - top);
}
