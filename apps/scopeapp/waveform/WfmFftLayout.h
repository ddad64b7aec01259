// The 23 rectangles of the FFT tab's drawing area: 0 the area, 1 the frame, 2 the plot, 3..13
// the frequency labels under it, 14..22 the level labels right of it. Labels that would crowd
// each other are left out (their slots hold the null rectangle).
#pragma once

#include <QFont>
#include <QList>
#include <QRect>
#include <QSize>

constexpr int kWfmFftRectCount = 23;

QList<QRect> WfmFftLayout(const QSize &size, const QFont &font);
