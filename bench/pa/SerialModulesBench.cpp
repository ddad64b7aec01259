// The SPI, UART and PWM modules decoding their capture words through the session (SPI and UART
// into memory record lists) (JX_BENCH_WORDS for another count than 10^7 data words):
//   SPI   frames of one to twelve SDI/SDO word pairs;
//         x_sigrok: our words/s over sigrok-cli's spi decoder on the same frames as CLK, CS, SDI
//         and SDO lines (20,000 words; JX_BENCH_SIGROK=0 leaves it out)
//   UART  characters on Tx and Rx, records closed by the wrap of 16;
//         x_sigrok: our words/s over sigrok-cli's uart decoder on the same lines (20,000 words)
//   PWM   six lines changing at every word, in duty display, points dropped without a chart;
//         x_sigrok: our words/s over sigrok-cli's pwm decoder on each of the six lines (20,000
//         words)
#include "apps/mixscope/protocol/capture/cPAFWData.h"
#include "apps/mixscope/protocol/modules/pwm/PWMModule.h"
#include "apps/mixscope/protocol/modules/pwm/cPWMParam.h"
#include "apps/mixscope/protocol/modules/pwm/tests/PWMLines.h"
#include "apps/mixscope/protocol/modules/spi/SPIModule.h"
#include "apps/mixscope/protocol/modules/spi/cSPIParam.h"
#include "apps/mixscope/protocol/modules/spi/tests/SPIBusWords.h"
#include "apps/mixscope/protocol/modules/uart/UARTModule.h"
#include "apps/mixscope/protocol/modules/uart/cUARTParam.h"
#include "apps/mixscope/protocol/modules/uart/tests/UARTBusWords.h"
#include "apps/mixscope/protocol/params/PAParamBlock.h"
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

// Three benchmarks time the SPI, UART and PWM decoders on capture words made in memory. Each
// builds its stream once, then gives every pass a new session with the timer paused, so that only
// the two RunProtocolDecode calls are measured. After the loop the same generator makes 20,000
// words as sample lines, which reach sigrok-cli through a temporary file, and its speed becomes
// the x_sigrok counter. A change to a generator therefore alters the input of both decoders. When
// sigrok-cli fails or is switched off, the benchmarks still report their own rates.
int64_t wordCount()
{
    const char *v = std::getenv("JX_BENCH_WORDS");
    // Text that is not a number reads as 0 and is raised to 1, as are negative counts, so the
    // generators have at least one word to make.
    return v ? std::max<int64_t>(1, std::atoll(v)) : 10000000;
}

// Frames of pseudo-random lengths until `words` data words are reached.
spitest::SPIStream spiTraffic(int64_t words)
{
    spitest::SPIStream s;
    int64_t have = 0;
    uint32_t seed = 1;
    while (have < words) {
        spitest::SPIStream more;
        more.Fill(1, seed++);
        auto &f = more.frames.front();
        // The last frame is cut so that the total is exactly `words`, the count the rates are
        // worked out from. With 9,998 of 10,000 words made and a frame of 5 next, 2 are kept.
        if (have + int64_t(f.words.size()) > words)
            f.words.resize(size_t(words - have));
        // The size is taken before the frame is moved away on the next line.
        have += int64_t(f.words.size());
        s.frames.push_back(std::move(f));
    }
    return s;
}

// Seconds sigrok-cli takes for the words as lines, 0 when it fails or is left out.
double spiSigrokSeconds(int64_t words)
{
    const char *v = std::getenv("JX_BENCH_SIGROK");
    if (v && std::strcmp(v, "0") == 0)
        return 0;
    const std::vector<uint8_t> lines = spiTraffic(words).LogicTrace();
    QTemporaryDir dir;
    const QString path = dir.filePath("spi.raw");
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(reinterpret_cast<const char *>(lines.data()), qint64(lines.size())) !=
                                             qint64(lines.size()))
        return 0;
    // Closing flushes the buffered bytes, so that the other process finds the whole file.
    f.close();
    QElapsedTimer timer;
    // Started before the process, so its launch and its reading of the file count in the time.
    timer.start();
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    // With eight channels a sample is one byte, and the channel numbers here are bit positions in
    // it: clock in bit 0, select in bit 1, then the two data lines.
    p.start("sigrok-cli", {"-I", "binary:numchannels=8:samplerate=1000000", "-i", path, "-P",
                           "spi:clk=0:cs=1:mosi=2:miso=3", "-A", "spi=mosi-data:miso-data"});
    // The -1 waits without a limit, in place of the 30 seconds Qt would allow by default.
    if (!p.waitForStarted() || !p.waitForFinished(-1) || p.exitCode() != 0)
        return 0;
    return double(timer.nsecsElapsed()) / 1e9;
}

void SPIModuleDecode(benchmark::State &state)
{
    const int64_t words = wordCount();
    const patest::CaptureStreamWriter stream = spiTraffic(words).Words();
    RegisterSPIModule();
    uint64_t records = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto session = std::make_unique<PAProtocolSession>();
        session->Create(SPIParamBlock::kProtocolId);
        QMutex lock;
        auto list = std::make_unique<jXListRAM<PAReportRecord>>();
        // The same list and the same mutex serve for both arguments, so GetCount below covers all
        // that was recorded.
        session->GetFwData()->SetRecordLists(&lock, &lock, list.get(), list.get());
        state.ResumeTiming();
        session->RunProtocolDecode(stream.Data(), stream.Length(), 3);
        session->RunProtocolDecode(nullptr, 0, 0);
        state.PauseTiming();
        records = list->GetCount();
        // The session was handed bare pointers to the list and the mutex, so it goes first while
        // both still exist.
        session.reset();
        list.reset();
        // The timer must be running again here: the next pass begins by pausing it, and the
        // library pauses it itself after the last one.
        state.ResumeTiming();
    }
    state.counters["records"] = double(records);
    state.counters["words/s"] = benchmark::Counter(double(words) * double(state.iterations()), benchmark::Counter::kIsRate);
    static const int64_t sigrokWords = 20000;
    // A function static, so sigrok-cli runs once per process even if the benchmark is repeated,
    // and outside the timed loop. A result of 0 leaves out both counters and avoids a division by
    // zero.
    static const double sigrok = spiSigrokSeconds(sigrokWords);
    if (sigrok > 0 && state.iterations() > 0) {
        state.counters["sigrok_words/s"] = double(sigrokWords) / sigrok;
        // kIsRate divides by the measured seconds, which turns this into our rate over theirs.
        // With 3 passes of 10^7 words and sigrok-cli at 10,000 words/s the value is 3,000; over
        // 1.5 seconds that shows as 2,000.
        state.counters["x_sigrok"] = benchmark::Counter(double(words) * double(state.iterations()) /
                                                            (double(sigrokWords) / sigrok),
                                                        benchmark::Counter::kIsRate);
    }
}

// Deals the characters out by turns, even indexes to channel 0 and odd ones to channel 1, so an
// odd count gives channel 0 one more.
uarttest::Traffic uartTraffic(int64_t words)
{
    uarttest::Traffic t;
    std::vector<uint32_t> tx, rx;
    // The values run through printable ASCII, 0x20 to 0x7E, and start over after 95 words.
    for (int64_t i = 0; i < words; ++i)
        (i % 2 ? rx : tx).push_back(uint32_t(0x20 + i % 95));
    t.Add(0, tx, 4, 1);
    t.Add(1, rx, 9, 1);
    return t;
}

// Seconds sigrok-cli takes for the words as lines, 0 when it fails or is left out.
double uartSigrokSeconds(int64_t words)
{
    const char *v = std::getenv("JX_BENCH_SIGROK");
    if (v && std::strcmp(v, "0") == 0)
        return 0;
    const std::vector<uint8_t> lines = uartTraffic(words).Lines();
    QTemporaryDir dir;
    const QString path = dir.filePath("uart.raw");
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(reinterpret_cast<const char *>(lines.data()), qint64(lines.size())) !=
                                             qint64(lines.size()))
        return 0;
    f.close();
    QElapsedTimer timer;
    timer.start();
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    // 96,000 samples a second at 9,600 baud make 10 samples a bit, which the trace from Lines()
    // has to match.
    p.start("sigrok-cli", {"-I", "binary:numchannels=8:samplerate=96000", "-i", path, "-P",
                           "uart:tx=0:rx=1:baudrate=9600", "-A", "uart=tx-data:rx-data"});
    if (!p.waitForStarted() || !p.waitForFinished(-1) || p.exitCode() != 0)
        return 0;
    return double(timer.nsecsElapsed()) / 1e9;
}

void UARTModuleDecode(benchmark::State &state)
{
    const int64_t words = wordCount();
    const patest::CaptureStreamWriter stream = uartTraffic(words).Words();
    RegisterUARTModule();
    uint64_t records = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto session = std::make_unique<PAProtocolSession>();
        session->Create(UARTParamBlock::kProtocolId);
        // The cast holds only because Create was given the UART id just above.
        auto *param = static_cast<cUARTParam *>(session->m_pParam.get());
        param->EnsureExtension();
        // Set before the first decode call, since the wrap decides where records close and so how
        // many are made.
        param->SetField(UARTParamBlock::kWrap, 16);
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
    static const int64_t sigrokWords = 20000;
    static const double sigrok = uartSigrokSeconds(sigrokWords);
    if (sigrok > 0 && state.iterations() > 0) {
        state.counters["sigrok_words/s"] = double(sigrokWords) / sigrok;
        state.counters["x_sigrok"] = benchmark::Counter(double(words) * double(state.iterations()) /
                                                            (double(sigrokWords) / sigrok),
                                                        benchmark::Counter::kIsRate);
    }
}

// Six lines, one of them changing at each word after one to thirteen samples.
patest::CaptureStreamWriter pwmTraffic(int64_t words, std::vector<uint8_t> *lines)
{
    patest::CaptureStreamWriter w;
    uint32_t levels = 0;
    for (int64_t i = 0; i < words; ++i) {
        // The gaps run from 1 to 13 samples, 8, 2 and 9 for words 1 to 3. Word 0 has no gap, so
        // the trace starts at the first change.
        const uint64_t delta = i == 0 ? 0 : uint64_t(1 + (i * 7) % 13);
        if (lines)
            lines->insert(lines->end(), size_t(delta), uint8_t(levels));
        // The trace gets the old levels for the length of the gap before this flip, while the
        // capture word carries the new ones. Each line toggles once in six words.
        levels ^= 1u << (i % 6);
        w.AddWide(delta, false, levels);
    }
    // The last change has no gap after it, so one sample is added to make it visible in the trace.
    if (lines)
        lines->push_back(uint8_t(levels));
    return w;
}

// Times one sigrok-cli process that runs six pwm decoders, one a line, and returns 0 when it fails
// or is left out.
double pwmSigrokSeconds(int64_t words)
{
    const char *v = std::getenv("JX_BENCH_SIGROK");
    if (v && std::strcmp(v, "0") == 0)
        return 0;
    std::vector<uint8_t> lines;
    // Only the sample lines are wanted here; the capture words returned are dropped.
    pwmTraffic(words, &lines);
    QTemporaryDir dir;
    const QString path = dir.filePath("pwm.raw");
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(reinterpret_cast<const char *>(lines.data()), qint64(lines.size())) !=
                                             qint64(lines.size()))
        return 0;
    f.close();
    QStringList args{"-I", "binary:numchannels=8:samplerate=1000000", "-i", path};
    // This count, the one in PWMModuleDecode and the `i % 6` in pwmTraffic have to change
    // together.
    for (int k = 0; k < 6; ++k)
        args << "-P" << QStringLiteral("pwm:data=%1").arg(k);
    QElapsedTimer timer;
    timer.start();
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    p.start("sigrok-cli", args);
    if (!p.waitForStarted() || !p.waitForFinished(-1) || p.exitCode() != 0)
        return 0;
    return double(timer.nsecsElapsed()) / 1e9;
}

// Unlike the other two, this one sets no record lists and reports no record count.
void PWMModuleDecode(benchmark::State &state)
{
    const int64_t words = wordCount();
    const patest::CaptureStreamWriter stream = pwmTraffic(words, nullptr);
    RegisterPWMModule();
    for (auto _ : state) {
        state.PauseTiming();
        auto session = std::make_unique<PAProtocolSession>();
        session->Create(PWMParamBlock::kProtocolId);
        // The channels are set up on each new session, before any words reach it.
        for (int k = 0; k < 6; ++k)
            pwmtest::UseChannel(session->GetParamData(), k, k);
        state.ResumeTiming();
        session->RunProtocolDecode(stream.Data(), stream.Length(), 3);
        session->RunProtocolDecode(nullptr, 0, 0);
        state.PauseTiming();
        session.reset();
        state.ResumeTiming();
    }
    state.counters["words/s"] = benchmark::Counter(double(words) * double(state.iterations()), benchmark::Counter::kIsRate);
    static const int64_t sigrokWords = 20000;
    static const double sigrok = pwmSigrokSeconds(sigrokWords);
    if (sigrok > 0 && state.iterations() > 0) {
        state.counters["sigrok_words/s"] = double(sigrokWords) / sigrok;
        state.counters["x_sigrok"] = benchmark::Counter(double(words) * double(state.iterations()) /
                                                            (double(sigrokWords) / sigrok),
                                                        benchmark::Counter::kIsRate);
    }
}

// The pass count is fixed at three, so the library does not search for one. Without UseRealTime
// the rate counters are divided by CPU time.
BENCHMARK(SPIModuleDecode)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(UARTModuleDecode)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(PWMModuleDecode)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
