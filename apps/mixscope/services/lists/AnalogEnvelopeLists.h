#pragma once

#include <QVector>
#include <QtGlobal>

#include <memory>

// Per analog channel, the maximum and the minimum raw sample of each block of kBlockSamples
// samples (the last block may be shorter). The capture engine fills them while it stores a
// capture; the waveform area draws wide zoom levels from them instead of reading every sample.
//
// The container owns its lists; moving it hands them over and leaves the source empty.
class AnalogEnvelopeLists
{
public:
    static constexpr int kBlockSamples = 10000;

    AnalogEnvelopeLists() = default;
    AnalogEnvelopeLists(AnalogEnvelopeLists &&other) noexcept;
    AnalogEnvelopeLists &operator=(AnalogEnvelopeLists &&other) noexcept;

    // Makes the container empty: no lists, count 0.
    void clear();
    // Releases every list of both sets, then count 0.
    void release();
    // Releases, then holds n empty maximum lists and n empty minimum lists (none when n <= 0).
    void reset(int n);

    int count() const { return m_iCount; }
    bool hasLists() const { return m_pMaxima != nullptr && m_pMinima != nullptr; }

    // Appends one block's maximum and minimum to the lists of a channel; a channel outside
    // 0 .. count() - 1 has no lists and the block is dropped.
    void appendBlock(int channel, quint16 maximum, quint16 minimum);

    // A channel's block maxima and minima; a channel outside 0 .. count() - 1 reads as empty.
    const QVector<quint16> &maxima(int channel) const;
    const QVector<quint16> &minima(int channel) const;

private:
    std::unique_ptr<QVector<quint16>[]> m_pMaxima;
    std::unique_ptr<QVector<quint16>[]> m_pMinima;
    int m_iCount = 0;
};
