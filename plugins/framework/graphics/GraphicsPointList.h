#pragma once
// The points of one curve of a row `width` pixels wide, beside the drawing list that takes them
// as a polyline: at most four points a pixel column (the first, the highest, the lowest and the
// last value that fell into it), so that a curve costs four points a pixel whatever the number
// of records behind it. Room for 4 x width + 16 points; columns past that are dropped.

#include "plugins/framework/graphics/DrawingSupport.h"

#include <cstdint>

class GraphicsPointList
{
public:
    explicit GraphicsPointList(int32_t width) { m_points.Init(width); }

    // A point of the column x: a new column of four points at (x, y), or, when x is the last
    // column's, that column's highest, lowest and last y updated.
    void Add(int32_t x, int32_t y) { m_points.AddColumn(x, y); }
    int32_t Count() const { return m_points.Count(); }
    const JxGPoint *Points() const { return m_points.Points(); }

private:
    TracePoints m_points;
};
