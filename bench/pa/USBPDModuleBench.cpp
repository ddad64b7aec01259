// The USB PD module decoding capture words of 50,000 messages (JX_BENCH_MESSAGES for another
// count) into memory record lists: capabilities of seven objects, a Request, GoodCRCs and a
// Discover Identity ACK of five objects, by turns.
//   messages/s  messages decoded per second
//   records/s   rows written per second
//   x_sigrok    our messages/s over sigrok-cli's usb_power_delivery decoder on the same messages
//               sent as a BMC CC line (1,000 messages at 12 MHz; JX_BENCH_SIGROK=0 leaves it out)
#include "apps/mixscope/protocol/modules/usbpd/USB_PDModule.h"
#include "apps/mixscope/protocol/modules/usbpd/cUSB_PDParam.h"
#include "apps/mixscope/protocol/modules/usbpd/tests/UsbPdBusWords.h"
#include "bench/pa/ModuleDecodeLoop.h"
#include "plugins/dec_usb_pd/tests/PdSignal.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

int64_t messageCount()
{
    const char *v = std::getenv("JX_BENCH_MESSAGES");
    return v ? std::max<int64_t>(1, std::atoll(v)) : 50000;
}

struct Message
{
    uint16_t header;
    std::vector<uint32_t> objects;
};

std::vector<Message> traffic(int64_t n)
{
    const std::vector<Message> cycle = {
        {0x71A1, {0x0A01912C, 0x0002D0C8, 0x0003C0C8, 0x0004B0C8, 0x0005A0C8, 0x000640C8, 0xC8DC213C}},
        {0x0041, {}},
        {0x1082, {0x3004B12C}},
        {0x0241, {}},
        {0x518F, {0xFF00A041, 0x18001234, 0x00000001, 0x56780100, 0x120A2022}},
        {0x0441, {}},
    };
    std::vector<Message> out;
    for (int64_t i = 0; i < n; ++i)
        out.push_back(cycle[size_t(i) % cycle.size()]);
    return out;
}

patest::CaptureStreamWriter wordsOf(const std::vector<Message> &messages)
{
    std::vector<usbpdtest::Packet> packets;
    for (const Message &m : messages)
        packets.push_back(usbpdtest::Message(usbpdtest::kSop, m.header, m.objects));
    return usbpdtest::WordsOf(packets);
}

// Seconds sigrok-cli takes for the messages as a CC line, 0 when it fails or is left out.
double sigrokSeconds(int64_t n)
{
    const char *v = std::getenv("JX_BENCH_SIGROK");
    if (v && std::strcmp(v, "0") == 0)
        return 0;
    PdSignal line(12000000, 300000.0, 0.0, 3);
    line.Quiet(100);
    for (const Message &m : traffic(n)) {
        PdPacket p;
        p.header = m.header;
        p.objects = m.objects;
        line.Packet(p);
        line.Quiet(200);
    }
    const QByteArray raw = line.ToRaw();
    QTemporaryDir dir;
    const QString path = dir.filePath("pd.raw");
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(raw) != raw.size())
        return 0;
    f.close();
    QElapsedTimer timer;
    timer.start();
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    p.start("sigrok-cli", {"-I", "binary:numchannels=8:samplerate=12000000", "-i", path, "-P",
                           "usb_power_delivery:cc1=0:cc2=1"});
    if (!p.waitForStarted() || !p.waitForFinished(-1) || p.exitCode() != 0)
        return 0;
    return double(timer.nsecsElapsed()) / 1e9;
}

void USBPDModuleDecode(benchmark::State &state)
{
    const int64_t n = messageCount();
    const patest::CaptureStreamWriter words = wordsOf(traffic(n));
    RegisterUsbPdModule();
    const uint64_t records = pabench::DecodeEachIteration(state, USB_PDParamBlock::kProtocolId, words.Data(), words.Length());
    state.counters["records"] = double(records);
    state.counters["messages/s"] = benchmark::Counter(double(n) * double(state.iterations()), benchmark::Counter::kIsRate);
    static const int64_t sigrokMessages = 1000;
    static const double sigrok = sigrokSeconds(sigrokMessages);
    if (sigrok > 0 && state.iterations() > 0) {
        state.counters["sigrok_messages/s"] = double(sigrokMessages) / sigrok;
        state.counters["x_sigrok"] = benchmark::Counter(double(n) * double(state.iterations()) /
                                                            (double(sigrokMessages) / sigrok),
                                                        benchmark::Counter::kIsRate);
    }
}

BENCHMARK(USBPDModuleDecode)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
