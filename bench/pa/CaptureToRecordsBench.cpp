// A protocol capture's road from device blocks to records: 64 MiB of capture words in read-queue
// blocks of 4096 bytes appended to a work file in the temporary folder by one thread while the
// decode worker reads the file back in its own thread and hands it to a module that turns every
// data word into a record; against a plain buffered write of the same bytes into a file.
#include "apps/mixscope/protocol/capture/PACaptureUI.h"
#include "apps/mixscope/protocol/capture/cPAFWData.h"
#include "apps/mixscope/protocol/capture/paFileShare.h"
#include "apps/mixscope/protocol/params/PAParamBlock.h"
#include "apps/mixscope/protocol/records/PARecordStore.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/testing/TestModules.h"

#include <QCoreApplication>
#include <QFile>
#include <QMutex>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <thread>
#include <vector>

namespace {

constexpr int64_t kBlock = 4096;
constexpr int64_t kBytes = 64 * 1024 * 1024;

// Data words of the capture stream: one period since the previous record, a 24-bit value.
std::vector<uint8_t> captureWords()
{
    std::vector<uint8_t> b(static_cast<size_t>(kBytes));
    for (int64_t i = 0; i < kBytes / 4; ++i) {
        const uint32_t word = (1u << 24) | (uint32_t(i) & 0xFFFFFF);
        std::memcpy(b.data() + 4 * i, &word, 4);
    }
    return b;
}

void CaptureToRecords(benchmark::State &state)
{
    int argc = 1;
    char name[] = "bench";
    char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    RegisterAllTestModules();
    const std::vector<uint8_t> words = captureWords();
    QTemporaryDir dir;
    uint64_t records = 0;
    for (auto _ : state) {
        PAProtocolSession session;
        session.Create(2240);
        PAParamBlock::Put<uint64_t>(session.GetParamData(), PAParamBlock::kSampleRate, 100000000);
        QMutex lock;
        PAMemoryRecordStore store;
        session.GetFwData()->SetRecordLists(&lock, &lock, &store, &store);
        paFileShare file(dir.path() + QStringLiteral("/PAWorkfile.bin"));
        const int slotList[2] = {0, -1};
        paFileShareCommon *files[1] = {&file};
        auto *ui = new PACaptureUI(slotList, &session, PACaptureUI::kChunkSize, files, 0);
        std::shared_ptr<PADecodeControl> control = ui->Control();
        QThread decodeThread;
        ui->moveToThread(&decodeThread);
        QObject::connect(&decodeThread, &QThread::started, ui, &PACaptureUI::processReadAndUI);
        decodeThread.start();
        std::thread capture([&] {
            for (int64_t at = 0; at < kBytes; at += kBlock)
                file.Write(words.data() + at, kBlock);
        });
        capture.join();
        control->endOfData.store(true);
        control->stop.store(true);
        control->Wake();
        decodeThread.wait();
        while (!control->exited.load())
            QThread::yieldCurrentThread();
        delete ui;
        records = store.GetCount();
        session.Release();
    }
    UnregisterAllTestModules();
    state.SetBytesProcessed(int64_t(state.iterations()) * kBytes);
    state.counters["records"] = double(records);
}

void PlainFileCopy(benchmark::State &state)
{
    const std::vector<uint8_t> words = captureWords();
    QTemporaryDir dir;
    for (auto _ : state) {
        QFile out(dir.path() + QStringLiteral("/plain.bin"));
        out.open(QIODevice::WriteOnly | QIODevice::Truncate);
        for (int64_t at = 0; at < kBytes; at += kBlock)
            out.write(reinterpret_cast<const char *>(words.data() + at), kBlock);
        out.close();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kBytes);
}

} // namespace

BENCHMARK(CaptureToRecords)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(PlainFileCopy)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
