// The MCTP module decoding 10^6 packets of capture words (JX_BENCH_FRAMES for another count;
// single-packet control messages to the endpoint at 30h, over SMBus/I2C and over I3C) through
// the session into memory record lists, against the I3C module decoding the same words:
//   records/s    packet and message records made per second
//   x_i3c        the MCTP decode's time over the I3C module's on the same words
// and the HTML detail of a 4 KiB SPDM message record:
//   details/s    detail texts built per second
#include "apps/mixscope/protocol/modules/i3c/I3CModule.h"
#include "apps/mixscope/protocol/modules/i3c/tests/I3CBusWords.h"
#include "apps/mixscope/protocol/modules/mctp/MctpDetailBuilder.h"
#include "apps/mixscope/protocol/modules/mctp/MctpModule.h"
#include "apps/mixscope/protocol/modules/mctp/MctpReassembly.h"
#include "apps/mixscope/protocol/modules/mctp/MctpRecordCells.h"
#include "apps/mixscope/protocol/modules/mctp/cMCTPParam.h"
#include "apps/mixscope/protocol/modules/mctp/cPAMCTP_FWData.h"
#include "apps/mixscope/protocol/modules/mctp/decoders/MctpMessageTypes.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/session/PASettingsFolder.h"
#include "core/data/jXListRAM.h"

#include <QElapsedTimer>
#include <QMutex>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

namespace P = MCTPParamBlock;

int64_t mctpBenchPackets()
{
    const char *v = std::getenv("JX_BENCH_FRAMES");
    return v ? std::max<int64_t>(1, std::atoll(v)) : 1000000;
}

i3ctest::BusWords mctpBenchTraffic(bool smbus)
{
    i3ctest::BusWords w;
    const int64_t n = mctpBenchPackets();
    w.words.reserve(size_t(n) * 16);
    for (int64_t i = 0; i < n; ++i) {
        std::vector<uint8_t> b = {0x60};
        if (smbus)
            b.insert(b.end(), {0x0F, 0x08, 0x11});
        b.insert(b.end(), {0x01, 0x0A, 0x08, uint8_t(0xC8 | (i & 7)), 0x00, 0x80, 0x02});
        b.push_back(PecCrc8(b.data(), int(b.size())));
        w.Start().Addr(b[0]);
        for (size_t k = 1; k < b.size(); ++k)
            w.Wr(b[k]);
        w.Stop();
    }
    w.Start();
    return w;
}

double decodeSeconds(uint32_t id, const i3ctest::BusWords &w, uint64_t &records)
{
    auto session = std::make_unique<PAProtocolSession>();
    session->Create(id);
    if (id == P::kIdI3c)
        session->GetParamData()[P::kMctpMap + 0x30 / 8] |= uint8_t(1u << (0x30 % 8));
    QMutex lock;
    jXListRAM<PAReportRecord> a, b;
    session->GetFwData()->SetRecordLists(&lock, &lock, &a, &b);
    QElapsedTimer timer;
    timer.start();
    session->RunProtocolDecode(w.Data(), w.Length(), 3);
    session->RunProtocolDecode(nullptr, 0, 0);
    const double s = double(timer.nsecsElapsed()) / 1e9;
    records = a.GetCount() + (&b != &a ? b.GetCount() : 0);
    return s;
}

void MctpDecode(benchmark::State &state, uint32_t id)
{
    QTemporaryDir folder;
    PASetSettingsFolderBase(folder.path());
    RegisterMctpModule();
    RegisterI3CModule();
    const i3ctest::BusWords w = mctpBenchTraffic(id == P::kIdSmbus);
    uint64_t records = 0;
    double mctp = 0;
    for (auto _ : state)
        mctp += decodeSeconds(id, w, records);
    uint64_t i3cRecords = 0;
    const double i3c = decodeSeconds(2460, w, i3cRecords);
    const double perRun = state.iterations() > 0 ? mctp / double(state.iterations()) : 0;
    state.counters["records/s"] = perRun > 0 ? double(records) / perRun : 0;
    if (i3c > 0)
        state.counters["x_i3c"] = perRun / i3c;
    PASetSettingsFolderBase(QString());
}

void MctpDecodeSmbus(benchmark::State &state) { MctpDecode(state, P::kIdSmbus); }
void MctpDecodeI3c(benchmark::State &state) { MctpDecode(state, P::kIdI3c); }

void MctpSpdmDetail(benchmark::State &state)
{
    MctpMessageContext c;
    c.type = 5;
    // A MEASUREMENTS response of 4 KiB: header, then measurement bytes.
    QByteArray body(4096, '\x5A');
    body[0] = 0x11;
    body[1] = char(0x60);
    c.body = body;
    PAReportRecord rec;
    MctpFillMessageRecord(rec, c, 0);
    cPAMCTP_FWData reader(nullptr, 16);
    QString out;
    int64_t built = 0;
    for (auto _ : state) {
        out.clear();
        BuildMctpRecordDetail(&reader, rec, 0, out);
        benchmark::DoNotOptimize(out);
        ++built;
    }
    state.counters["details/s"] = benchmark::Counter(double(built), benchmark::Counter::kIsRate);
}

BENCHMARK(MctpDecodeSmbus)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(MctpDecodeI3c)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(MctpSpdmDetail)->Unit(benchmark::kMicrosecond);

} // namespace
