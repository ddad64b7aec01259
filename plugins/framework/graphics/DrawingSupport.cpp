/*
 * Turns sample numbers into x positions, gathers a curve as four points for each run of equal x,
 * and makes the private settings copies that drawing works on. The single SampleScale instance is
 * shared, so one of its Set methods has to run before ToX gives useful positions. TracePoints
 * takes points directly or through a ring that holds back the newest ones, which FlushRing finally
 * moves into the trace.
 */
#include "plugins/framework/graphics/DrawingSupport.h"

#include <cstring>

SampleScale &SampleScale::Instance()
{
    static SampleScale scale;
    return scale;
}

void SampleScale::SetExact(int64_t first, int64_t last, int32_t left, int32_t width)
{
    // An empty range would divide by zero, so the former factor is kept and only the origin moves.
    if (first != last)
        m_factor = double(width) / double(uint64_t(last - first));
    m_origin = first;
    m_originX = left;
    m_exact = true;
}

int64_t SampleScale::SetPowerOfTwo(int64_t first, int64_t last, int32_t left, int32_t width)
{
    if (first == last) {
        m_factor = 0;
        m_origin = 0;
        m_originX = 0;
        m_exact = false;
        return width;
    }
    const int64_t span = last - first;
    const int64_t d = int64_t(width) / span;
    int64_t pixels = 1;
    // The factor is rounded down to a power of two: 1000 pixels for 300 samples give d 3 and 2
    // pixels a sample.
    if (d >= 1) {
        int k = 63 - __builtin_clzll(uint64_t(d));
        pixels = int64_t(1) << k;
        m_factor = double(pixels);
    } else {
        // With more samples than pixels, 5000 samples on 1000 pixels give s 5, b 3 and a factor of
        // 1/4, while the return value stays 1. The test of s is needed because __builtin_clzll(0)
        // is undefined.
        const int64_t s = span / (width > 0 ? width : 1);
        const int b = s > 0 ? 64 - __builtin_clzll(uint64_t(s)) : 1;
        m_factor = 1.0 / double(int64_t(1) << (b - 1));
    }
    m_origin = first;
    m_originX = left;
    m_exact = false;
    return pixels;
}

int32_t SampleScale::ToX(int64_t sample) const
{
    return int32_t(double(sample - m_origin) * m_factor + double(m_originX));
}

void TracePoints::Init(int32_t n)
{
    m_points.assign(size_t(4 * std::max(n, 0) + 16), JxGPoint{0, 0});
    m_count = 0;
    m_ring.clear();
    m_write = m_read = m_fill = 0;
}

void TracePoints::InitWithRing(int32_t n, int32_t ringSize)
{
    Init(n);
    m_ring.assign(size_t(std::max(ringSize, 0)), JxGPoint{0, 0});
}

void TracePoints::Free()
{
    m_points.clear();
    m_points.shrink_to_fit();
    m_count = 0;
}

void TracePoints::AddColumn(int32_t x, int32_t y)
{
    // The four points hold the first, largest, smallest and last y: 5, 2, 9, 4 at one x become 5,
    // 9, 2, 4. Only the newest column is updated, so equal x values have to arrive together.
    if (m_count >= 4 && m_points[size_t(m_count - 1)].x == x && m_points[size_t(m_count - 4)].x == x) {
        JxGPoint *p = &m_points[size_t(m_count - 4)];
        p[1].y = std::max(p[1].y, y);
        p[2].y = std::min(p[2].y, y);
        p[3].y = y;
        return;
    }
    // A trace made for n columns holds 4n + 16 points; further columns are dropped.
    if (size_t(m_count) + 4 > m_points.size())
        return;
    for (int i = 0; i < 4; ++i)
        m_points[size_t(m_count++)] = JxGPoint{x, y};
}

// A full ring sends its oldest point to the trace and reuses the slot. With size 3, four calls
// return 1, 2, 3, 1; without a ring the result is 0.
int32_t TracePoints::Push(int32_t x, int32_t y)
{
    const int32_t size = int32_t(m_ring.size());
    if (size == 0) {
        AddColumn(x, y);
        return 0;
    }
    if (m_fill < size) {
        ++m_fill;
    } else {
        AddColumn(m_ring[size_t(m_read)].x, m_ring[size_t(m_read)].y);
        m_read = (m_read + 1) % size;
    }
    m_ring[size_t(m_write)] = JxGPoint{x, y};
    const int32_t next = m_write + 1;
    m_write = next % size;
    return next;
}

// k counts back from the newest point, which is 0, and has to be below RingFill() to name a pushed
// point.
JxGPoint *TracePoints::RingAt(int32_t k)
{
    const int32_t size = int32_t(m_ring.size());
    if (size == 0)
        return nullptr;
    int32_t i = m_write - k - 1;
    if (i < 0)
        i += size;
    return i >= 0 && i < size ? &m_ring[size_t(i)] : nullptr;
}

void TracePoints::FlushRing()
{
    const int32_t size = int32_t(m_ring.size());
    for (int32_t i = 0; i < m_fill && size > 0; ++i) {
        const JxGPoint &p = m_ring[size_t((m_read + i) % size)];
        AddColumn(p.x, p.y);
    }
    m_fill = m_write = m_read = 0;
}

uint32_t DrawPalette(int32_t index, bool second)
{
    static const uint32_t first[16] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
                                       0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
    static const uint32_t other[16] = {0xFFFFFF, 0x9B9B9B, 0x241CED, 0x277FFF, 0x00F2FF, 0x02EA18, 0xE8A200, 0x973CFF,
                                       0xA449A3, 0xC9AEFF, 0x0EC9FF, 0xB0E4EF, 0x1DE6B5, 0xEAD999, 0xBE9270, 0xE7BFC8};
    const uint32_t *table = second ? other : first;
    return index >= 0 && index <= 15 ? table[index] : table[0];
}

// cfg must not be null. Both arrays are allocated even for no records, and stay zero where the
// host gave none. FreeDrawingCopy deletes them, so it must be given only such a copy and not the
// host's own block.
_PLUGINCFG *CopyForDrawing(const _PLUGINCFG *cfg, int32_t records)
{
    auto *copy = new _PLUGINCFG;
    std::memcpy(copy, cfg, sizeof *copy);
    const size_t n = size_t(std::max(records, 0));
    auto *codes = new uint32_t[n ? n : 1]();
    auto *positions = new int64_t[n ? n : 1]();
    if (cfg->pHostCodes && n)
        std::memcpy(codes, cfg->pHostCodes, n * sizeof(uint32_t));
    if (cfg->pHostPositions && n)
        std::memcpy(positions, cfg->pHostPositions, n * sizeof(int64_t));
    copy->pHostCodes = codes;
    copy->pHostPositions = positions;
    return copy;
}

void FreeDrawingCopy(_PLUGINCFG *copy)
{
    if (!copy)
        return;
    delete[] copy->pHostCodes;
    delete[] copy->pHostPositions;
    delete copy;
}
