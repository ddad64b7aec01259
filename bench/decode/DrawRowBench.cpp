/*
 * Times a plug-in's DrawItQ over the records of one decoded capture. Each registered case loads
 * and configures the plug-in, then builds and decodes the capture once, outside the timed loop.
 * The resulting codes and positions reach the plug-in through its configuration, and TimeDrawItQ
 * draws their whole range in every iteration, starting from a freshly reset list.
 */
#include "bench/decode/DrawRowBench.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

int64_t TimeDrawItQ(benchmark::State &state, DecodeHost &host, const PluginRect &rect, uint64_t last, int32_t count)
{
    std::unique_ptr<JxG_Object *[]> items(new JxG_Object *[kGraphicsMaxItems]());
    int64_t drawn = 0;
    for (auto _ : state) {
        GraphicsList list;
        std::memset(&list, 0, sizeof list);
        list.ppItems = items.get();
        list.crText = 0x00FFFFFF;
        std::fill(std::begin(list.lastLine), std::end(list.lastLine), -1);
        std::memset(list.charWidth, 8, sizeof list.charWidth);
        list.iTextHeight = 18;
        host.Bind().DrawItQ(&host.Cfg(), &list, &rect, 0, last, count);
        drawn += list.iCount;
        benchmark::DoNotOptimize(list.iCount);
        // Inside the timed loop, so its cost is part of the figure, and before list and its items
        // pointer go out of scope.
        host.Bind().DrawItQ(nullptr, &list, nullptr, 0, 0, 0);
    }
    return drawn;
}

bool RegisterDrawRowCase(const char *plugin, const char *name, uint64_t rate, std::function<Capture()> build,
                         BenchConfigure configure, int32_t width)
{
    const std::string title = std::string("Draw/") + plugin + "/" + name;
    const std::string library = plugin;
    benchmark::RegisterBenchmark(title.c_str(), [=](benchmark::State &state) {
        DecodeHost host;
        if (!host.Load(DecodeHost::PluginPath(library.c_str())) || !host.Bind().DrawItQ) {
            state.SkipWithError((library + " is not built").c_str());
            return;
        }
        configure(host);
        const Capture capture = build();
        host.SetCapture(&capture, rate);
        host.Analysis();
        std::vector<uint32_t> codes = host.Codes();
        std::vector<int64_t> positions = host.Positions();
        // The configuration holds bare pointers into these two vectors, so they must stay alive
        // and unresized until the drawing ends.
        host.Cfg().pHostCodes = codes.data();
        host.Cfg().pHostPositions = positions.data();
        const PluginRect rect{0, 0, width, 200};
        // With no records the range ends at 1, since back() on an empty vector is undefined.
        TimeDrawItQ(state, host, rect, uint64_t(positions.empty() ? 1 : positions.back()), int32_t(codes.size()));
        state.counters["records/s"] =
            benchmark::Counter(double(codes.size()), benchmark::Counter::kIsIterationInvariantRate);
    })->Unit(benchmark::kMillisecond);
    return true;
}
