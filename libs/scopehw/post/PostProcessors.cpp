/*
 * Turns each record's raw sample bytes into numbers and writes averaged codes back into the same
 * bytes. ChannelSamples locates a channel's samples in its device buffer, and both Process
 * routines read and write through it. The ring keeps separate copies of the records handed to
 * AddFrame, and these are not what the averages are computed from. In AverageProc the frame count
 * raised by AddFrame is the divisor Process uses, so a record goes through AddFrame before
 * Process. HiResProc needs no earlier record.
 */
#include "libs/scopehw/post/PostProcessors.h"

#include "common/scope/wave/PackedChannel.h"
#include "common/scope/wave/SampleFormats.h"

#include <QMutexLocker>

#include <algorithm>
#include <cstring>

namespace scopehw {

namespace {

// One channel's raw codes in its device buffer, through the shared sample layout; the count is
// bounded by the record length and by the bytes the device delivered.
struct ChannelSamples
{
    ChannelSamples(WAVE_DATA &w, int channel)
    {
        const int per = std::max(w.channelsPerDevice, 1);
        const int device = channel / per;
        const int code = w.analogCodes.value(channel, 0);
        // Returning here leaves base null and count 0, so loops over the samples of a channel that
        // is off or has no buffer do nothing.
        if (code <= 0 || device >= w.buffers.size() || !w.buffers[device])
            return;
        layout = AnalogLayoutOf(code, LowerEnabledChannels(w, channel), channel % per);
        base = w.buffers[device]->data();
        const int64_t bytes = std::min<int64_t>(w.bufferSizes.value(device, 0),
                                                int64_t(w.buffers[device]->size()) - kWaveBufferPadding);
        const int unit = layout.width / 8;
        // Sample k's byte: (k mod n) * step + (k / n) * frame + offset.
        int64_t fit = 0;
        // Whole frames count in full, then the samples that still fit in the rest. With offset 1,
        // 4-byte frames of two 8-bit samples 2 bytes apart and 10 bytes, 2 frames give 4 samples
        // and the 1 byte left gives a fifth.
        if (bytes > layout.offset) {
            const int64_t frames = (bytes - layout.offset) / layout.frameBytes;
            fit = frames * layout.samplesPerFrame;
            const int64_t rest = bytes - layout.offset - frames * layout.frameBytes;
            for (int s = 0; s < layout.samplesPerFrame && s * layout.step + unit <= rest; ++s)
                ++fit;
        }
        count = std::min<int64_t>(fit, std::max<int64_t>(w.recordLength, 0));
        // Every layout holds 1, 2 or 4 samples a frame: shifts in place of two divisions a sample.
        while ((1 << shift) < layout.samplesPerFrame)
            ++shift;
        if ((1 << shift) != layout.samplesPerFrame)
            shift = -1;
    }
    int64_t at(int64_t k) const
    {
        // With 4 samples a frame, k = 6 is sample 6 & 3 = 2 of frame 6 >> 2 = 1.
        if (shift >= 0)
            return (k & ((int64_t(1) << shift) - 1)) * layout.step + (k >> shift) * layout.frameBytes + layout.offset;
        return (k % layout.samplesPerFrame) * layout.step + (k / layout.samplesPerFrame) * layout.frameBytes
               + layout.offset;
    }
    double get(int64_t k) const
    {
        const uint8_t *p = base + at(k);
        return layout.width == 16 ? double(uint16_t(p[0] | p[1] << 8)) : double(*p);
    }
    void set(int64_t k, double v) const
    {
        // Adding 0.5 before the cut rounds to the nearest code. This relies on v not being
        // negative, which holds for means of unsigned codes.
        const int64_t code = static_cast<int64_t>(v + 0.5);
        uint8_t *p = base + at(k);
        p[0] = static_cast<uint8_t>(code);
        if (layout.width == 16)
            p[1] = static_cast<uint8_t>(code >> 8);
    }
    AnalogSampleLayout layout;
    uint8_t *base = nullptr;
    int64_t count = 0;
    int shift = 0;   // log2 of the samples a frame; -1 when not a power of two
};

// The copied record would still point at the caller's sample blocks, which Process rewrites in
// place, so each block is duplicated. If no block can be made, that device's entry in the copy is
// null.
WAVE_DATA deepCopy(const WAVE_DATA &w)
{
    WAVE_DATA copy = w;
    for (int d = 0; d < copy.buffers.size(); ++d) {
        if (!copy.buffers[d])
            continue;
        const int64_t size = int64_t(copy.buffers[d]->size()) - kWaveBufferPadding;
        WaveBuffer own = MakeWaveBuffer(size);
        if (own)
            std::memcpy(own->data(), w.buffers[d]->data(), size_t(size));
        copy.buffers[d] = own;
    }
    return copy;
}

} // namespace

void WaveFrameRing::Add(const WAVE_DATA &w)
{
    QMutexLocker lock(&mutex_);
    if (copies_.size() < capacity_)
        copies_.append(deepCopy(w));
    else
        copies_[write_] = deepCopy(w);
    // From -1 the first Add gives slot 0; with capacity 3 the sequence is 0, 1, 2, 0, in step with
    // write_, which then overwrites the oldest copy.
    newest_ = (newest_ + capacity_ + 1) % capacity_;
    write_ = (write_ + 1) % capacity_;
}

void WaveFrameRing::Clear()
{
    QMutexLocker lock(&mutex_);
    copies_.clear();
    newest_ = -1;
    write_ = 0;
}

WAVE_DATA WaveFrameRing::Get(int index) const
{
    QMutexLocker lock(&mutex_);
    // The index names a slot, not an age. Negative values other than -1 wrap: with capacity 4, -3
    // is slot 1.
    const int at = index == -1 ? newest_ : ((index % capacity_) + capacity_) % capacity_;
    if (at < 0 || at >= copies_.size())
        return WAVE_DATA();
    return copies_[at];
}

int WaveFrameRing::size() const
{
    QMutexLocker lock(&mutex_);
    return copies_.size();
}

WaveCacheHelper::WaveCacheHelper() : ring_(new WaveFrameRing(1)) {}

WaveCacheHelper::~WaveCacheHelper() = default;

int64_t WaveCacheHelper::AddFrame(const WAVE_DATA &w)
{
    ring_->Add(w);
    count_ = std::min<int64_t>(count_ + 1, capacity_);
    return count_;
}

void WaveCacheHelper::Clear()
{
    ring_->Clear();
    count_ = 0;
}

void WaveCacheHelper::SetCapacity(int n)
{
    n = std::max(n, 1);
    if (n == capacity_)
        return;
    capacity_ = n;
    // A new ring drops the copies held so far, which is why an unchanged capacity returns early.
    ring_.reset(new WaveFrameRing(n));
}

WAVE_DATA WaveCacheHelper::GetFrame(int index) const
{
    return ring_->Get(index);
}

AverageProc::~AverageProc()
{
    Clear();
}

int64_t AverageProc::AddFrame(const WAVE_DATA &w)
{
    ring_->Add(w);
    // The cap is the average count, not the ring's capacity, because count_ is the weight Process
    // divides by.
    count_ = std::min<int64_t>(count_ + 1, averageCount_);
    return count_;
}

void AverageProc::Clear()
{
    QMutexLocker lock(&mutex_);
    averages_.clear();
    WaveCacheHelper::Clear();
}

bool AverageProc::Process(WAVE_DATA &w)
{
    QMutexLocker lock(&mutex_);
    // A record of another length or channel set starts the average again from itself.
    if (!averages_.empty() && (w.recordLength != length_ || w.analogCodes != codes_)) {
        averages_.clear();
        count_ = 0;
    }
    if (averages_.empty()) {
        length_ = w.recordLength;
        codes_ = w.analogCodes;
        averages_.resize(size_t(w.analogCodes.size()));
        for (int c = 0; c < w.analogCodes.size(); ++c) {
            // The first record only seeds the averages and keeps its own codes.
            const ChannelSamples s(w, c);
            std::vector<double> &avg = averages_[size_t(c)];
            avg.resize(size_t(s.count));
            for (int64_t k = 0; k < s.count; ++k)
                avg[size_t(k)] = s.get(k);
        }
        return true;
    }
    // Until the cap is reached this yields the plain mean; after it each new record weighs 1/N. An
    // average of 100, a new code of 108 and N = 4 give 102.
    const double N = double(std::max<int64_t>(count_, 1));
    for (int c = 0; c < w.analogCodes.size(); ++c) {
        const ChannelSamples s(w, c);
        std::vector<double> &avg = averages_[size_t(c)];
        const int64_t n = std::min<int64_t>(s.count, int64_t(avg.size()));
        for (int64_t k = 0; k < n; ++k) {
            double &a = avg[size_t(k)];
            a += (s.get(k) - a) / N;
            // The record gets the rounded code while the average stays a double, so rounding
            // errors do not build up.
            s.set(k, a);
        }
    }
    return true;
}

bool HiResProc::Process(WAVE_DATA &w)
{
    QMutexLocker lock(&mutex_);
    const int64_t N = window_;
    // Holds the raw codes of the current window: by the time a sample leaves the window, its place
    // in the record may already hold a result.
    std::vector<double> ring(static_cast<size_t>(N));
    for (int c = 0; c < w.analogCodes.size(); ++c) {
        const ChannelSamples s(w, c);
        const int64_t L = s.count;
        // A window longer than the record leaves it raw.
        if (!s.base || N > L)
            continue;
        double sum = 0;
        for (int64_t i = 0; i < N; ++i) {
            ring[size_t(i)] = s.get(i);
            sum += ring[size_t(i)];
        }
        int64_t pos = 0;
        // Results go to the window's middle, so the edges keep raw codes. With N = 4 and 10
        // samples, results land on samples 2 to 8, while 0, 1 and 9 stay as they were.
        int64_t f = N / 2;
        for (int64_t j = N; j <= L; ++j) {
            s.set(f, sum / double(N));
            if (j < L) {
                const double in = s.get(j);
                sum += in - ring[size_t(pos)];
                ring[size_t(pos)] = in;
                if (++pos == N)
                    pos = 0;
                ++f;
            }
        }
    }
    return true;
}

std::unique_ptr<WaveCacheHelper> CreatePostProcessor(int acquireMode)
{
    if (acquireMode == 512)
        return std::unique_ptr<WaveCacheHelper>(new AverageProc);
    if (acquireMode == 1280)
        return std::unique_ptr<WaveCacheHelper>(new HiResProc);
    return nullptr;
}

} // namespace scopehw
