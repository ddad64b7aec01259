// The post-processors of the acquisition modes computed on the host: averaging over successive
// acquisitions (512) and the high-resolution boxcar within one (1280). Both rewrite the raw codes
// of the controller's record in place and keep a small ring of copies of the latest records.
#pragma once

#include "common/scope/wave/WaveRecords.h"

#include <QList>
#include <QMutex>

#include <memory>
#include <vector>

namespace scopehw {

// Owned copies of the latest acquisitions, sample blocks duplicated.
class WaveFrameRing
{
public:
    explicit WaveFrameRing(int capacity) : capacity_(capacity < 1 ? 1 : capacity) {}
    void Add(const WAVE_DATA &w);
    void Clear();
    // -1: the newest; else taken modulo the capacity. Past the copies held: an empty record.
    WAVE_DATA Get(int index) const;
    int size() const;

private:
    mutable QMutex mutex_;
    QList<WAVE_DATA> copies_;
    int capacity_;
    int newest_ = -1;
    int write_ = 0;
};

class WaveCacheHelper
{
public:
    WaveCacheHelper();
    virtual ~WaveCacheHelper();
    // Into the ring; the frame count, capped at the capacity (averaging: the average count).
    virtual int64_t AddFrame(const WAVE_DATA &w);
    virtual void Clear();
    void SetCapacity(int n);
    WAVE_DATA GetFrame(int index) const;
    virtual void SetParameter(int) {}
    virtual bool Process(WAVE_DATA &w) = 0;

    int64_t frameCount() const { return count_; }
    int capacity() const { return capacity_; }

protected:
    int64_t count_ = 0;
    int capacity_ = 1;
    std::unique_ptr<WaveFrameRing> ring_;
};

class AverageProc : public WaveCacheHelper
{
public:
    ~AverageProc() override;
    int64_t AddFrame(const WAVE_DATA &w) override;
    void Clear() override;
    // Frames averaged; 0 counts as 1.
    void SetParameter(int n) override { averageCount_ = n < 1 ? 1 : n; }
    bool Process(WAVE_DATA &w) override;

private:
    QMutex mutex_;
    std::vector<std::vector<double>> averages_;   // per channel; empty for a channel that was off
    QList<int32_t> codes_;                        // the channel set the averages were made from
    int64_t length_ = 0;
    int averageCount_ = 1;
};

class HiResProc : public WaveCacheHelper
{
public:
    // The window in samples (a power of two).
    void SetParameter(int n) override { window_ = n < 1 ? 1 : n; }
    bool Process(WAVE_DATA &w) override;

private:
    QMutex mutex_;
    int window_ = 2;
};

// 512: averaging, 1280: high resolution, any other mode: none.
std::unique_ptr<WaveCacheHelper> CreatePostProcessor(int acquireMode);

} // namespace scopehw
