// The USB 1.1 module decoding the USB receiver's capture words into a memory record list through
// the session (JX_BENCH_WORDS for another count than 10^7 data words, one word a bus byte):
// frames of a start of frame, a control read of a device descriptor and a bulk OUT of 64 bytes
// with its handshake. x_sigrok: our words/s over sigrok-cli's usb_signalling and usb_packet
// decoders on the same packets as D+/D- lines at 48 MHz (20,000 words; JX_BENCH_SIGROK=0 leaves
// it out).
#include "apps/mixscope/protocol/capture/cPAFWData.h"
#include "apps/mixscope/protocol/modules/usb11/USB11Module.h"
#include "apps/mixscope/protocol/modules/usb11/cUSB11Param.h"
#include "apps/mixscope/protocol/modules/usb11/tests/USB11BusWords.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "core/data/jXListRAM.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QFile>
#include <QMutex>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

int64_t wordCount()
{
    const char *v = std::getenv("JX_BENCH_WORDS");
    return v ? std::max<int64_t>(1, std::atoll(v)) : 10000000;
}

// Frames of traffic until about `words` bus bytes; the count of bytes written.
usb11test::Traffic usbTraffic(int64_t words, int64_t *bytes)
{
    using namespace usb11test;
    Traffic t;
    std::vector<uint8_t> device(18), bulk(64);
    for (size_t i = 0; i < bulk.size(); ++i)
        bulk[i] = uint8_t(i * 7);
    int64_t have = 0;
    uint32_t frame = 0;
    while (have < words) {
        std::vector<Packet> more{Sof(frame++ & 0x7FF)};
        for (const Packet &p : ControlRead(3, {0x80, 0x06, 0x00, 0x01, 0x00, 0x00, 0x12, 0x00}, device))
            more.push_back(p);
        more.push_back(Token(0xE1, 3, 2));
        more.push_back(Data(frame % 2 ? 0x4B : 0xC3, bulk));
        more.push_back(Handshake(0xD2));
        for (Packet &p : more) {
            have += int64_t(p.bytes.size());
            t.packets.push_back(std::move(p));
        }
    }
    *bytes = have;
    return t;
}

// Seconds sigrok-cli takes for the traffic as lines, 0 when it fails or is left out.
double usbSigrokSeconds(int64_t words, int64_t *bytes)
{
    const char *v = std::getenv("JX_BENCH_SIGROK");
    if (v && std::strcmp(v, "0") == 0)
        return 0;
    const std::vector<uint8_t> lines = usbTraffic(words, bytes).Lines(48000000);
    QTemporaryDir dir;
    const QString path = dir.filePath("usb.raw");
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(reinterpret_cast<const char *>(lines.data()), qint64(lines.size())) !=
                                             qint64(lines.size()))
        return 0;
    f.close();
    QElapsedTimer timer;
    timer.start();
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    p.start("sigrok-cli", {"-I", "binary:numchannels=8:samplerate=48000000", "-i", path, "-P",
                           "usb_signalling,usb_packet", "-A", "usb_packet"});
    if (!p.waitForStarted() || !p.waitForFinished(-1) || p.exitCode() != 0)
        return 0;
    return double(timer.nsecsElapsed()) / 1e9;
}

void USB11ModuleDecode(benchmark::State &state)
{
    int64_t words = 0;
    const patest::CaptureStreamWriter stream = usbTraffic(wordCount(), &words).Words();
    RegisterUSB11Module();
    uint64_t records = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto session = std::make_unique<PAProtocolSession>();
        session->Create(USB11ParamBlock::kProtocolId);
        QMutex lock;
        auto list = std::make_unique<jXListRAM<PAReportRecord>>();
        session->GetFwData()->SetRecordLists(&lock, &lock, list.get(), list.get());
        state.ResumeTiming();
        session->RunProtocolDecode(stream.Data(), stream.Length(), 3);
        session->RunProtocolDecode(nullptr, 0, 0);
        state.PauseTiming();
        records = list->GetCount();
        session.reset();
        list.reset();
        state.ResumeTiming();
    }
    state.counters["records"] = double(records);
    state.counters["words/s"] = benchmark::Counter(double(words) * double(state.iterations()), benchmark::Counter::kIsRate);
    static int64_t sigrokWords = 0;
    static const double sigrok = usbSigrokSeconds(20000, &sigrokWords);
    if (sigrok > 0 && state.iterations() > 0) {
        state.counters["sigrok_words/s"] = double(sigrokWords) / sigrok;
        state.counters["x_sigrok"] = benchmark::Counter(double(words) * double(state.iterations()) /
                                                            (double(sigrokWords) / sigrok),
                                                        benchmark::Counter::kIsRate);
    }
}

BENCHMARK(USB11ModuleDecode)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
