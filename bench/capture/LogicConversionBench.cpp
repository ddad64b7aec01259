// The one-instrument logic conversion of the capture engine: device-memory words (two 16-bit
// samples a word, the first in the top half) into transition lists, handed over in the
// controller's 20 MiB reads.
//
//   BM_ConvertDeviceRam/busy: a change on every sample (every sample stored);
//   BM_ConvertDeviceRam/idle: a change every 1,000 samples;
//   BM_Memcpy: a plain copy of the same bytes in the same reads, to read the conversion by
//     (ratio_to_memcpy = the conversion's samples per second over the copy's).
#include "core/data/CaptureLists.h"
#include "apps/mixscope/logicanalyser/capture/engine/LaConversionSource.h"
#include "apps/mixscope/logicanalyser/capture/engine/ZUV_LaConvertWfmThread.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

constexpr size_t kSamples = 20u * 1000 * 1000;        // 40 MB of device memory a run
constexpr size_t kRead = ZUV_LaConvertWfmThread::kChunkBytes;

std::vector<char> DeviceWords(size_t changeEvery)
{
    std::vector<char> bytes(kSamples * 2);
    for (size_t i = 0; i < kSamples; i += 2) {
        const auto v = [&](size_t s) { return static_cast<uint32_t>((s / changeEvery) & 0xFFFF); };
        const uint32_t word = v(i) << 16 | v(i + 1);
        std::memcpy(bytes.data() + i * 2, &word, 4);
    }
    return bytes;
}

class MemorySource : public LaConversionSource
{
public:
    explicit MemorySource(const std::vector<char> &data) : data_(data) {}
    bool ReadCaptureData(char *buffer, quint64 *len) override
    {
        const size_t n = std::min<size_t>(*len, data_.size() - pos_);
        std::memcpy(buffer, data_.data() + pos_, n);
        pos_ += n;
        *len = n;
        return pos_ < data_.size();
    }
    bool ReadDeviceData(int, char *buffer, quint64 *len) override { return ReadCaptureData(buffer, len); }
    void ReportReadDone() override {}
    void BuildOverview() override {}
    void SetSeriesAnalogData(AnalogChannelData *records, int, int64_t) override { delete[] records; }

private:
    const std::vector<char> &data_;
    size_t pos_ = 0;
};

void BM_Memcpy(benchmark::State &state)
{
    const std::vector<char> data = DeviceWords(1000);
    std::vector<char> work(kRead);
    for (auto _ : state) {
        for (size_t at = 0; at < data.size(); at += kRead) {
            const size_t n = std::min(kRead, data.size() - at);
            std::memcpy(work.data(), data.data() + at, n);
            benchmark::ClobberMemory();
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kSamples));
}

void BM_ConvertDeviceRam(benchmark::State &state)
{
    const size_t every = state.range(0) ? 1000 : 1;
    const std::vector<char> data = DeviceWords(every);
    std::vector<char> work(kRead);
    size_t entries = 0;
    for (auto _ : state) {
        CaptureLists lists;
        MemorySource source(data);
        ZUV_LaConvertWfmThread::Setup setup;
        setup.dataBuffer = work.data();
        setup.dataBufferSize = work.size();
        setup.lists = &lists;
        setup.source = &source;
        setup.sampleRate = 100000000;
        setup.sampleWidth = 16;
        setup.workMode = 1;
        ZUV_LaConvertWfmThread thread;
        thread.Configure(setup);
        thread.start();
        thread.wait();
        entries = lists.EntryCount();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kSamples));
    state.counters["entries"] = static_cast<double>(entries);
}

} // namespace

BENCHMARK(BM_Memcpy)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_ConvertDeviceRam)->Arg(0)->Arg(1)->ArgName("idle")->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();
