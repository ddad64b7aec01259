#pragma once
// What the chart widgets share: a series' line setting, the settings a view hands its settings
// dialog, the 16 line colours and the small line icon of the hide buttons and series lists.

#include <QColor>
#include <QIcon>
#include <QtGlobal>

#include <array>

struct GraphLineSetting
{
    QColor color;
    qint32 iFlag = 0;  // kept and saved with the line; drawing ignores it
    qint32 iWidth = 1; // pixels
};

// View mode 0 "View All", 1 "View Last Point(s)", 2 "View Last Period", 3 "View Selected Range".
struct GraphViewSettings
{
    qint32 iViewMode = 0;
    quint64 u64Period = 1; // picoseconds, mode 2
    quint64 u64Points = 1; // mode 1
    qint32 iYChoice = 0;   // 0 automatic, 1 the user's range below
    double dbYMax = 0.0;
    double dbYMin = 0.0;
};

constexpr int kGraphColorCount = 16;

// The line colours in menu order; new series take them in attach order.
const std::array<QColor, kGraphColorCount> &GraphColorTable();

// 20 x 20, black, with a 2-pixel horizontal line of the colour across the middle.
QIcon MakeLineIcon(const QColor &color);
