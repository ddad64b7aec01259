#pragma once
// The persistence buffer of one trace: each acquisition's segments are counted into a hit map,
// which goes into a ring of 100 time slices of 100 ms; the image shows this acquisition's pixels
// fully opaque and those of younger slices than the persistence time at alpha 90. Times come
// from the program's clock, so that fading is tested on a scripted one.

#include <QByteArray>
#include <QColor>
#include <QImage>

#include <cstdint>
#include <mutex>
#include <vector>

class PersistBuffer
{
public:
    static constexpr int kSlices = 100;
    static constexpr qint64 kSliceMs = 100;

    PersistBuffer();

    // Before each acquisition's drawing: a new size or a pending reset reallocates (clearing the
    // history); the hit map is emptied; ms is the persistence time, -1 infinite.
    void Prepare(int width, int height, qint64 persistMs);
    // Counts the pixels of one trace segment.
    void AddLine(int x0, int y0, int x1, int y1);
    // After the acquisition's segments: moves the slices on and rebuilds the image.
    void Accumulate(const QColor &colour, bool restart);
    // Empties the image; a pending reset makes the next Prepare reallocate.
    void ClearImage();
    QImage GetImage() const;

    // The persistence block of the renderer state: width, height, cells and the image.
    QByteArray Save() const;
    // Reads a block back; false (nothing changed) when it is cut or its sizes are impossible.
    bool Load(const QByteArray &block);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    qint64 PersistMs() const { return m_persistMs; }
    bool ResetPending() const { return m_resetPending; }
    // The hit count of cell (x, y) in this acquisition and summed over the live slices.
    int32_t Hits(int x, int y) const;
    int32_t SliceCount(int slice, int x, int y) const;
    qint64 SliceTime(int slice) const { return m_frameTimes.empty() ? 0 : m_frameTimes[size_t(slice)]; }
    int CurrentSlice() const { return m_current; }
    int64_t Marker() const { return m_marker; }

private:
    void Count(int x, int y);

    std::vector<std::vector<int32_t>> m_frames;
    std::vector<qint64> m_frameTimes;
    int m_current = 0;
    std::vector<int32_t> m_hits;
    std::vector<uint32_t> m_intensity;
    int m_width = 0, m_height = 0;
    int32_t m_cells = 0;
    bool m_resetPending = false;
    int64_t m_marker = -1;
    qint64 m_persistMs = 1000;
    QImage m_image;
    mutable std::mutex m_imageLock;
};
