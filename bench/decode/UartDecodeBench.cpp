// Decoding throughput of the UART plug-in through the test decode host, next to sigrok-cli on the
// same 20-million-sample capture (10 MS/s, a 115200 bit/s 8N1 line sending text back to back).
#include "bench/decode/DecodeBench.h"
#include "plugins/framework/engines/uart/tests/UartLineGenerator.h"

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr uint64_t kRate = 10000000;
constexpr int64_t kSamples = 20000000;

const BenchCapture &lineCapture()
{
    static const std::unique_ptr<BenchCapture> line = [] {
        auto l = std::make_unique<BenchCapture>();
        UartLineFormat f;
        f.sampleRate = kRate;
        f.bitRate = 115200;
        UartLineGenerator gen(f, 0);
        const std::string text = "The quick brown fox jumps over the lazy dog 0123456789\r\n";
        size_t i = 0;
        while (gen.Position() < kSamples - 2000) {
            UartChar c;
            c.value = uint8_t(text[i++ % text.size()]);
            c.gapBits = 0.5;
            gen.Add(c);
        }
        l->capture = gen.Build(10);
        const std::vector<uint8_t> raw = gen.RawBytes(10);
        l->raw = QByteArray(reinterpret_cast<const char *>(raw.data()), int(raw.size()));
        l->samples = l->capture.End() + 1;
        l->rate = kRate;
        return l;
    }();
    return *line;
}

// A known format (no detection), as sigrok-cli is told it.
void configure(DecodeHost &host)
{
    host.DefaultSettings();
    host.Cfg().dwSettings[0] = 115200;
}

void BM_UartDecodePlugin(benchmark::State &state)
{
    RunPluginDecode(state, lineCapture(), "dec_uart", configure);
}

void BM_UartDecodeSigrok(benchmark::State &state)
{
    RunSigrokDecode(state, lineCapture(), "dec_uart", configure,
                    {"-P", "uart:rx=0:baudrate=115200", "-A", "uart=rx-data"});
}

} // namespace

BENCHMARK(BM_UartDecodePlugin)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_UartDecodeSigrok)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
