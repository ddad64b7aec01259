/*
 * Turns the segments of successive acquisitions into a fading picture. Each round runs Prepare,
 * then AddLine for every segment, then Accumulate, which adds the hits to the current time slice
 * and publishes a new image. The mutex guards the image alone; the hit map, the ring and the sizes
 * have no lock. Save and Load carry the picture but not the counts behind it.
 */
#include "libs/scopedraw/persist/PersistBuffer.h"

#include "core/seams/ProgramClock.h"

#include <QDataStream>
#include <QIODevice>

#include <algorithm>
#include <cmath>

PersistBuffer::PersistBuffer() = default;

// Negative sizes count as 0. The history survives as long as the size stays the same and no reset
// is pending.
void PersistBuffer::Prepare(int width, int height, qint64 persistMs)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width != m_width || height != m_height || m_resetPending || m_frames.empty()) {
        const size_t cells = size_t(width) * size_t(height);
        m_hits.assign(cells, 0);
        m_intensity.assign(cells, 0);
        // Slices hold storage only while they are in the picture (about persistence / 100 ms of
        // them), not all 100 at once.
        m_frames.assign(kSlices, std::vector<int32_t>());
        // Time 0 marks a slice as unused throughout the ring.
        m_frameTimes.assign(kSlices, 0);
        m_current = 0;
        m_cells = int32_t(cells);
        m_marker = -1;
        m_width = width;
        m_height = height;
        m_resetPending = false;
    }
    std::fill(m_hits.begin(), m_hits.end(), 0);
    m_persistMs = persistMs;
}

// Checks the cell index, not x, so callers must rule out an x outside the row first.
void PersistBuffer::Count(int x, int y)
{
    const int64_t cell = int64_t(y) * m_width + x;
    if (cell >= 0 && cell < int64_t(m_hits.size()))
        ++m_hits[size_t(cell)];
}

// Steps along the longer axis, so the line has no gaps, and counts one pixel per step.
void PersistBuffer::AddLine(int x0, int y0, int x1, int y1)
{
    if (x0 > x1) {
        std::swap(x0, x1);
        std::swap(y0, y1);
    }
    if (x0 == x1) {
        if (x0 < 0 || x0 >= m_width)
            return;
        // Clipped before the loop, so a very long vertical segment costs no more than the image
        // height.
        for (int y = std::max(std::min(y0, y1), 0); y <= std::max(y0, y1) && y < m_height; ++y)
            Count(x0, y);
        return;
    }
    const double slope = double(y1 - y0) / double(x1 - x0);
    if (std::fabs(slope) <= 1.0) {
        double y = y0;
        // From (0,0) to (4,2) the slope is 0.5 and the rows are 0, 1, 1, 2, 2. A y that rounds up
        // to the image height is dropped by Count.
        for (int x = x0; x <= x1; ++x, y += slope)
            if (x >= 0 && x < m_width && y >= 0 && y < m_height)
                Count(x, int(std::trunc(y + 0.5)));
        return;
    }
    const int yLow = std::min(y0, y1), yHigh = std::max(y0, y1);
    const double step = double(x1 - x0) / double(y1 - y0);
    // Starts from the end with the smaller y; the sign of step then leads to the other end.
    double x = y0 < y1 ? x0 : x1;
    for (int y = yLow; y <= yHigh; ++y, x += step)
        if (x >= 0 && x < m_width && y >= 0 && y < m_height)
            Count(int(std::trunc(x + 0.5)), y);
}

void PersistBuffer::Accumulate(const QColor &colour, bool restart)
{
    if (m_frames.empty())
        return;
    if (restart) {
        // Swapping with an empty vector frees the memory, which clear() would not.
        for (auto &frame : m_frames)
            std::vector<int32_t>().swap(frame);
        std::fill(m_frameTimes.begin(), m_frameTimes.end(), 0);
        m_current = 0;
    }
    const qint64 now = programClock().currentDateTime().toMSecsSinceEpoch();
    // Infinite persistence collects everything in slice 0, which never expires here.
    if (m_persistMs == -1) {
        std::fill(m_frameTimes.begin(), m_frameTimes.end(), 0);
        m_current = 0;
        m_frameTimes[0] = now;
    } else {
        if (m_frameTimes[size_t(m_current)] == 0)
            m_frameTimes[size_t(m_current)] = now;
        // A slice older than the persistence time leaves the picture; its counts are cleared
        // when the ring comes back to it.
        for (size_t f = 0; f < m_frameTimes.size(); ++f)
            if (m_frameTimes[f] + m_persistMs < now) {
                m_frameTimes[f] = 0;
                std::vector<int32_t>().swap(m_frames[f]);
            }
        // A current slice that has just expired has time 0, so this difference is huge and the
        // ring moves on as well.
        if (now - m_frameTimes[size_t(m_current)] > kSliceMs) {
            m_current = (m_current + 1) % kSlices;
            m_frameTimes[size_t(m_current)] = now;
            // After a full turn the slice may still hold old counts; dropping them also limits how
            // far back a persistence time longer than the ring can reach.
            std::vector<int32_t>().swap(m_frames[size_t(m_current)]);
        }
    }
    // Older slices are painted first, so this acquisition's pixels overwrite their 90 with 256.
    std::fill(m_intensity.begin(), m_intensity.end(), 0);
    for (size_t f = 0; f < m_frames.size(); ++f) {
        if (m_frameTimes[f] == 0)
            continue;
        const std::vector<int32_t> &frame = m_frames[f];
        for (size_t c = 0; c < frame.size(); ++c)
            if (frame[c] != 0)
                m_intensity[c] = 90;
    }
    std::vector<int32_t> &current = m_frames[size_t(m_current)];
    // Storage is created when a slice is first used, after the pass over the older slices.
    if (current.size() != m_hits.size())
        current.assign(m_hits.size(), 0);
    for (size_t c = 0; c < m_hits.size(); ++c)
        if (m_hits[c] != 0) {
            ++current[c];
            m_intensity[c] = 256;
        }
    QImage image(m_width, m_height, QImage::Format_RGBA8888);
    const uint8_t r = uint8_t(colour.red()), g = uint8_t(colour.green()), b = uint8_t(colour.blue());
    for (int y = 0; y < m_height; ++y) {
        uint8_t *line = image.scanLine(y);
        for (int x = 0; x < m_width; ++x, line += 4) {
            const uint32_t v = m_intensity[size_t(y) * size_t(m_width) + size_t(x)];
            if (v) {
                line[0] = r;
                line[1] = g;
                line[2] = b;
                // Caps 256 at 255, since a byte would otherwise wrap it to 0 and hide the newest
                // pixels.
                line[3] = uint8_t(std::min<uint32_t>(v, 255));
            } else {
                line[0] = line[1] = line[2] = line[3] = 0;
            }
        }
    }
    // The image is finished before the lock is taken, so readers wait just for the move.
    std::lock_guard<std::mutex> lock(m_imageLock);
    m_image = std::move(image);
}

// Without a pending reset the slices stay, and their pixels return with the next Accumulate.
void PersistBuffer::ClearImage()
{
    std::lock_guard<std::mutex> lock(m_imageLock);
    m_image = QImage();
    if (m_resetPending) {
        // Height 0 differs from any real size, which makes the next Prepare reallocate.
        m_height = 0;
        m_resetPending = false;
    }
}

QImage PersistBuffer::GetImage() const
{
    std::lock_guard<std::mutex> lock(m_imageLock);
    return m_image;
}

int32_t PersistBuffer::Hits(int x, int y) const
{
    const int64_t cell = int64_t(y) * m_width + x;
    // x needs its own test: an x equal to the width would otherwise read the first cell of the
    // next row.
    return x >= 0 && x < m_width && cell >= 0 && cell < int64_t(m_hits.size()) ? m_hits[size_t(cell)] : 0;
}

int32_t PersistBuffer::SliceCount(int slice, int x, int y) const
{
    // A slice number outside the ring reads as 0, as does a slice without storage.
    if (slice < 0 || slice >= int(m_frames.size()))
        return 0;
    const int64_t cell = int64_t(y) * m_width + x;
    const auto &frame = m_frames[size_t(slice)];
    return x >= 0 && x < m_width && cell >= 0 && cell < int64_t(frame.size()) ? frame[size_t(cell)] : 0;
}

QByteArray PersistBuffer::Save() const
{
    QByteArray block;
    QDataStream out(&block, QIODevice::WriteOnly);
    // Load reads these fields in the same order.
    out << qint32(m_width) << qint32(m_height) << qint32(m_cells) << GetImage();
    return block;
}

bool PersistBuffer::Load(const QByteArray &block)
{
    QDataStream in(block);
    qint32 width = 0, height = 0, cells = 0;
    QImage image;
    in >> width >> height >> cells >> image;
    // Everything is read into locals first, so a rejected block changes nothing. The product is
    // taken in 64 bits to avoid overflow; 640 by 480 must come with 307200 cells.
    if (in.status() != QDataStream::Ok || width < 0 || height < 0 || int64_t(width) * height != cells)
        return false;
    m_width = width;
    m_height = height;
    m_cells = cells;
    {
        std::lock_guard<std::mutex> lock(m_imageLock);
        m_image = image;
    }
    // The loaded picture stays until the next drawing reallocates the buffers.
    m_resetPending = true;
    return true;
}
