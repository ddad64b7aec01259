#pragma once
// What the drawing decoders share: the sample-to-pixel scale, the min/max trace builder, the two
// 16-colour drawing palettes and the private settings copy DrawItQ works on.

#include "common/plugin/PluginContract.h"
#include "common/plugin/PluginGraphics.h"

#include <cstdint>
#include <vector>

class SampleScale
{
public:
    static SampleScale &Instance();
    void Reset() { m_factor = 0; m_origin = 0; m_originX = 0; m_exact = false; }
    void SetExact(int64_t first, int64_t last, int32_t left, int32_t width);
    int64_t SetPowerOfTwo(int64_t first, int64_t last, int32_t left, int32_t width);
    int32_t ToX(int64_t sample) const;
    double Factor() const { return m_factor; }
    bool Exact() const { return m_exact; }

private:
    double m_factor = 0;
    int64_t m_origin = 0;
    int32_t m_originX = 0;
    bool m_exact = false;
};

class TracePoints
{
public:
    ~TracePoints() { Free(); }
    void Init(int32_t n);
    void InitWithRing(int32_t n, int32_t ringSize);
    void Free();
    // An empty trace in the room Init made (no new allocation, the points are not cleared).
    void Restart() { m_count = 0; }
    void AddColumn(int32_t x, int32_t y);
    int32_t Push(int32_t x, int32_t y);
    JxGPoint *RingAt(int32_t k);
    void FlushRing();
    int32_t Count() const { return m_count; }
    const JxGPoint *Points() const { return m_points.data(); }
    const JxGPoint *PointAt(int32_t i) const { return &m_points[size_t(i)]; }
    int32_t RingFill() const { return m_fill; }

private:
    std::vector<JxGPoint> m_points;
    int32_t m_count = 0;
    std::vector<JxGPoint> m_ring;
    int32_t m_write = 0, m_read = 0, m_fill = 0;
};

uint32_t DrawPalette(int32_t index, bool second);

// The body of a drawing plug-in's DrawIt: a list of its own, measured on the painter, the scale
// rounded to a power of two, the decoder's items, rendered into the painter. Returns 1.
template <typename AddItems>
int32_t DrawIntoPainter(QPainter *painter, int32_t left, int32_t width, int64_t first, int64_t last, AddItems &&addItems)
{
    GraphicsList list;
    list.Construct();
    list.MeasureFont(painter);
    SampleScale::Instance().SetPowerOfTwo(first, last, left, width);
    addItems(list);
    list.Render(painter);
    list.Destroy();
    return 1;
}

// A copy of the settings whose offsets 1936 and 1944 point to plug-in-owned copies of the
// host's records; freed with FreeDrawingCopy.
_PLUGINCFG *CopyForDrawing(const _PLUGINCFG *cfg, int32_t records);
void FreeDrawingCopy(_PLUGINCFG *copy);
