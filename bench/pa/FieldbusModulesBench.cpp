// The Modbus, PROFIBUS, PMBus and SMBus modules decoding their capture words into memory record lists
// through the session (JX_BENCH_FRAMES for another count than 10^6):
//   Modbus   10^6 RTU read requests and responses on Tx and Rx;
//            x_sigrok: our frames/s over sigrok-cli's modbus decoder (on its uart decoder) on the
//            same exchanges as lines (20,000 frames; JX_BENCH_SIGROK=0 leaves it out)
//   PROFIBUS 10^6 telegrams (SD1, SD2 with data, SD3, SD4, short acknowledgements);
//            x_test_module: our words/s over the landed test module's on as many words
//   PMBus    10^6 transactions (writes of VOUT_COMMAND with a PEC, STATUS_WORD reads after a
//            repeated START), PEC checking on;
//            x_sigrok: our records/s over sigrok-cli's i2c decoder on the same transactions as
//            SCL/SDA lines (20,000 transactions; JX_BENCH_SIGROK=0 leaves it out)
//   SMBus    10^6 transactions (Smart Battery Voltage reads after a repeated START with a PEC,
//            BatteryMode writes with a PEC, SPD byte reads), PEC checking on;
//            x_sigrok: as for PMBus
#include "apps/mixscope/protocol/capture/cPAFWData.h"
#include "apps/mixscope/protocol/modules/modbus/MODBUSModule.h"
#include "apps/mixscope/protocol/modules/modbus/cMODBUSParam.h"
#include "apps/mixscope/protocol/modules/modbus/tests/ModbusBusWords.h"
#include "apps/mixscope/protocol/modules/i2c/tests/I2CBusWords.h"
#include "apps/mixscope/protocol/modules/pmbus/PMBusModule.h"
#include "apps/mixscope/protocol/modules/pmbus/cPMBusParam.h"
#include "apps/mixscope/protocol/modules/smbus/SMBusModule.h"
#include "apps/mixscope/protocol/modules/smbus/cSMBusParam.h"
#include "common/crc/Crc8.h"
#include "apps/mixscope/protocol/modules/profibus/ProfiBusModule.h"
#include "apps/mixscope/protocol/modules/profibus/tests/ProfiBusBusWords.h"
#include "apps/mixscope/protocol/params/PAParamBlock.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/testing/TestModules.h"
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

// The variable is parsed with atoll, which gives 0 for text that is not a number, and the lower
// bound then turns 0 and negative values into 1. So "5000" gives 5000, "abc" and "-5" both give 1,
// and an unset variable gives 1000000.
int64_t frameCount()
{
    const char *v = std::getenv("JX_BENCH_FRAMES");
    return v ? std::max<int64_t>(1, std::atoll(v)) : 1000000;
}

// Builds read exchanges two frames at a time: an even i makes the request on channel 0 and the
// matching response on channel 1. The server address is 1 + i % 247, which stays within 1 to 247,
// the range Modbus allows for single servers, so broadcast address 0 is not used.
modbustest::Exchange modbusTraffic(int64_t frames)
{
    modbustest::Exchange x;
    const uint64_t ms = 1000000000ull;
    for (int64_t i = 0; i < frames; i += 2) {
        const uint8_t server = uint8_t(1 + i % 247);
        // The request asks for 2 registers, and the response must agree with it by carrying a byte
        // count of 4. For i = 258 the server is 12, the start address bytes are 01 02 and the
        // response data is 02 01 12 34.
        x.Add({0, modbustest::RtuFrame({server, 3, uint8_t(i >> 8), uint8_t(i), 0, 2}), 6 * ms});
        // Keeps the total at exactly the count asked for. With 5 frames the loop runs for i = 0, 2
        // and 4, and the last request stays without a response, giving 3 requests and 2 responses.
        if (i + 1 < frames)
            x.Add({1, modbustest::RtuFrame({server, 3, 4, uint8_t(i), uint8_t(i >> 8), 0x12, 0x34}), 6 * ms});
    }
    return x;
}

// Runs the session over the words once per iteration; the records of the last run.
uint64_t decodeEachIteration(benchmark::State &state, uint32_t id, const uint8_t *data, int64_t length,
                             uint64_t sampleRate = 0)
{
    uint64_t records = 0;
    for (auto _ : state) {
        // Building the session and the list is kept out of the measured time. Both are new in each
        // iteration, so no run starts with records or decoder state from the one before.
        state.PauseTiming();
        auto session = std::make_unique<PAProtocolSession>();
        session->Create(id);
        // A rate of 0 leaves the parameter as Create set it up. The write has to follow Create,
        // because it goes into the parameter block of the created session.
        if (sampleRate)
            PAParamBlock::Put<uint64_t>(session->GetParamData(), PAParamBlock::kSampleRate, sampleRate);
        QMutex lock;
        auto list = std::make_unique<jXListRAM<PAReportRecord>>();
        // The same lock and the same list are given for both places, so a single GetCount below
        // covers whatever the session writes to either of them.
        session->GetFwData()->SetRecordLists(&lock, &lock, list.get(), list.get());
        state.ResumeTiming();
        session->RunProtocolDecode(data, length, 3);
        // The closing call without data is timed together with the main one, so any records it
        // makes count in both the total and the time.
        session->RunProtocolDecode(nullptr, 0, 0);
        state.PauseTiming();
        records = list->GetCount();
        // The session goes before the list because it was handed raw pointers to the list and the
        // lock. Left to the end of the scope, destruction would run in reverse order of
        // declaration, with the session last, and would fall inside the measured time.
        session.reset();
        list.reset();
        // The timer must be running again when the loop condition is evaluated, since the library
        // stops it itself after the last iteration.
        state.ResumeTiming();
    }
    return records;
}

// Seconds sigrok-cli takes for the frames as lines, 0 when it fails or is left out.
double modbusSigrokSeconds(int64_t frames)
{
    // Only the exact text "0" switches the comparison off; an empty value or "false" still runs
    // it.
    const char *v = std::getenv("JX_BENCH_SIGROK");
    if (v && std::strcmp(v, "0") == 0)
        return 0;
    // The argument 8 belongs with the sample rate given to sigrok-cli below: 9600 baud times 8
    // samples per bit is 76800. Changing one without the other would make the uart decoder sample
    // at the wrong places.
    const std::vector<uint8_t> lines = modbusTraffic(frames).Lines(8);
    QTemporaryDir dir;
    const QString path = dir.filePath("modbus.raw");
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(reinterpret_cast<const char *>(lines.data()), qint64(lines.size())) !=
                                             qint64(lines.size()))
        return 0;
    // Closing flushes what QFile still buffers, so the child process finds the whole capture on
    // disk. The timer starts after this, which keeps generating and writing the file out of
    // sigrok's time.
    f.close();
    QElapsedTimer timer;
    timer.start();
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    // With eight channels each byte of the file is one sample, bit 0 being the tx line and bit 1
    // the rx line. The time taken includes starting the process and loading its decoders.
    p.start("sigrok-cli", {"-I", "binary:numchannels=8:samplerate=76800", "-i", path, "-P",
                           "uart:tx=0:rx=1:baudrate=9600,modbus", "-A", "modbus"});
    // The -1 removes Qt's default limit of 30 seconds, which a slow decode could exceed. A missing
    // program fails at waitForStarted and ends as 0, like a non-zero exit code.
    if (!p.waitForStarted() || !p.waitForFinished(-1) || p.exitCode() != 0)
        return 0;
    return double(timer.nsecsElapsed()) / 1e9;
}

void ModbusModuleDecode(benchmark::State &state)
{
    const int64_t frames = frameCount();
    const patest::CaptureStreamWriter words = modbusTraffic(frames).Words();
    RegisterModbusModule();
    const uint64_t records = decodeEachIteration(state, MODBUSParamBlock::kProtocolId, words.Data(), words.Length());
    state.SetItemsProcessed(int64_t(records) * int64_t(state.iterations()));
    state.counters["frames/s"] = benchmark::Counter(double(records) * double(state.iterations()), benchmark::Counter::kIsRate);
    static const int64_t sigrokFrames = 20000;
    // Being a function-local static, the external run happens once per process, however often the
    // library calls this function.
    static const double sigrok = modbusSigrokSeconds(sigrokFrames);
    if (sigrok > 0 && state.iterations() > 0) {
        state.counters["sigrok_frames/s"] = double(sigrokFrames) / sigrok;
        // kIsRate divides the value by the measured time, which turns it into a ratio of two
        // rates. With 10^6 records, 3 iterations and sigrok at 10,000 frames/s the value is 300;
        // over 1.5 s measured it is shown as 200.
        state.counters["x_sigrok"] = benchmark::Counter(double(records) * double(state.iterations()) /
                                                            (double(sigrokFrames) / sigrok),
                                                        benchmark::Counter::kIsRate);
    }
}

profibustest::BusWords profibusTraffic(int64_t telegrams)
{
    profibustest::BusWords w;
    for (int64_t i = 0; i < telegrams; ++i) {
        // Addresses run from 0 to 125 with the source one ahead of the destination, wrapping at
        // the end: i = 125 gives 125 and 0. The two are therefore never equal, and bit 7 is clear
        // in both.
        const uint8_t da = uint8_t(i % 126), sa = uint8_t((i + 1) % 126);
        switch (i % 5) {
        case 0: w.Add(profibustest::Whole(profibustest::SD1(da, sa, 0x49))); break;
        // In PROFIBUS bit 7 of an address byte announces an address extension at the head of the
        // data, so the first two data bytes here serve as the service access points. For i = 1 the
        // address bytes become 0x81 and 0x82.
        case 1: w.Add(profibustest::Whole(profibustest::SD2(uint8_t(da | 0x80), uint8_t(sa | 0x80), 0x6D,
                                                             {0x3C, 0x3E, uint8_t(i), 1, 2, 3}))); break;
        // SD3 telegrams have a fixed data field, so exactly eight bytes must be given.
        case 2: w.Add(profibustest::Whole(profibustest::SD3(da, sa, 0x08, {1, 2, 3, 4, 5, 6, 7, 8}))); break;
        case 3: w.Add(profibustest::Whole(profibustest::SD4(da, sa))); break;
        default: w.Add(profibustest::Whole({0xE5})); break;
        }
    }
    return w;
}

void ProfiBusModuleDecode(benchmark::State &state)
{
    const profibustest::BusWords bus = profibusTraffic(frameCount());
    RegisterProfiBusModule();
    const uint64_t records = decodeEachIteration(state, 2360, bus.Data(), bus.Length());
    // Two stream entries count as one word. The same number sizes the test module's input below,
    // so both sides handle equally many words, whatever their widths.
    const double words = double(bus.stream.Words().size() / 2);
    state.counters["records"] = double(records);
    state.counters["words/s"] = benchmark::Counter(words * double(state.iterations()), benchmark::Counter::kIsRate);

    // The landed test module (the I2C row) over as many narrow words, timed alike.
    static double testWordsPerSecond = 0;
    // The zero doubles as the "not measured yet" mark, so the comparison is timed on the first
    // call and its result reused afterwards.
    if (testWordsPerSecond == 0) {
        RegisterAllTestModules();
        std::vector<uint32_t> narrow(static_cast<size_t>(words));
        // The low 24 bits hold a running counter and the top byte stays 1. The mask keeps large
        // counts from spilling into that byte: k = 16,777,217 gives 0x01000001.
        for (size_t k = 0; k < narrow.size(); ++k)
            narrow[k] = (1u << 24) | (uint32_t(k) & 0xFFFFFF);
        QElapsedTimer timer;
        PAProtocolSession session;
        session.Create(2240);
        PAParamBlock::Put<uint64_t>(session.GetParamData(), PAParamBlock::kSampleRate, 100000000);
        QMutex lock;
        jXListRAM<PAReportRecord> list;
        session.GetFwData()->SetRecordLists(&lock, &lock, &list, &list);
        timer.start();
        session.RunProtocolDecode(reinterpret_cast<const uint8_t *>(narrow.data()), int64_t(narrow.size() * 4), 3);
        session.RunProtocolDecode(nullptr, 0, 0);
        const double s = double(timer.nsecsElapsed()) / 1e9;
        testWordsPerSecond = s > 0 ? words / s : 0;
        UnregisterAllTestModules();
        // Registers the ProfiBus module once more after the test modules have been taken out, so
        // the function leaves it registered as it was before the comparison.
        RegisterProfiBusModule();
    }
    if (testWordsPerSecond > 0) {
        state.counters["test_module_words/s"] = testWordsPerSecond;
        state.counters["x_test_module"] =
            benchmark::Counter(words * double(state.iterations()) / testWordsPerSecond, benchmark::Counter::kIsRate);
    }
}

// Alternates word writes and word reads to one device, whose address byte is 0xB4 for writing and
// 0xB5 for reading. Data words go low byte first, as SMBus requires: i = 258 writes the bytes 02
// 01.
i2ctest::BusWords pmbusTraffic(int64_t transactions)
{
    i2ctest::BusWords w;
    for (int64_t i = 0; i < transactions; ++i) {
        if (i % 2 == 0) {
            const uint8_t b[4] = {0xB4, 0x21, uint8_t(i), uint8_t(i >> 8)};
            w.Start().Bytes({b[0], b[1], b[2], b[3], Crc8::SmbusPec(b, 4)}).Stop();
        } else {
            const uint8_t b[5] = {0xB4, 0x79, 0xB5, uint8_t(i), 0x80};
            // The PEC covers the bytes on both sides of the repeated START, including both address
            // bytes, which is why b holds all five in bus order although they are sent in two
            // groups.
            w.Start().Bytes({0xB4, 0x79}).Restart().Bytes({0xB5, b[3], b[4], Crc8::SmbusPec(b, 5)}).Stop();
        }
    }
    // A lone START closes the stream, with no address or STOP after it; it is not one of the
    // transactions asked for.
    w.Start();
    return w;
}

// Rotates through three kinds of transaction, so a third of the traffic has each shape and the
// record count per transaction is an average over them.
i2ctest::BusWords smbusTraffic(int64_t transactions)
{
    i2ctest::BusWords w;
    for (int64_t i = 0; i < transactions; ++i) {
        switch (i % 3) {
        case 0: {
            const uint8_t b[5] = {0x16, 0x09, 0x17, uint8_t(i), uint8_t(i >> 8)};
            w.Start().Bytes({0x16, 0x09}).Restart().Bytes({0x17, b[3], b[4], Crc8::SmbusPec(b, 5)}).Stop();
            break;
        }
        case 1: {
            // The mask lets bits 0, 1 and 3 of the low byte vary and holds the others at zero: i =
            // 7 gives 3 and i = 13 gives 9.
            const uint8_t b[4] = {0x16, 0x03, uint8_t(i & 0x0B), 0x60};
            w.Start().Bytes({b[0], b[1], b[2], b[3], Crc8::SmbusPec(b, 4)}).Stop();
            break;
        }
        default: {
            // The offset stays within 0 to 127. For i = 1025 it is 1 and the byte read is 128.
            // These reads carry a PEC too, over four bytes, as only one data byte comes back.
            const uint8_t b[4] = {0xA0, uint8_t(i & 0x7F), 0xA1, uint8_t(i >> 3)};
            w.Start().Bytes({0xA0, b[1]}).Restart().Bytes({0xA1, b[3], Crc8::SmbusPec(b, 4)}).Stop();
            break;
        }
        }
    }
    w.Start();
    return w;
}

// Times sigrok-cli's i2c decoder on traffic built by the caller, for both PMBus and SMBus. It
// returns 0 when switched off or failed, which callers must test before dividing by it. The fixed
// file name cannot clash, since each call has its own temporary directory.
double sigrokSeconds(const i2ctest::BusWords &traffic)
{
    const char *v = std::getenv("JX_BENCH_SIGROK");
    if (v && std::strcmp(v, "0") == 0)
        return 0;
    const std::vector<uint8_t> trace = traffic.LogicTrace(2);
    QTemporaryDir dir;
    const QString path = dir.filePath("pmbus.raw");
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(reinterpret_cast<const char *>(trace.data()), qint64(trace.size())) !=
                                             qint64(trace.size()))
        return 0;
    f.close();
    QElapsedTimer timer;
    timer.start();
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    // The clock is read from bit 0 of each sample and the data line from bit 1. The decoder
    // follows edges, so the stated 1 MHz only scales its timestamps and does not affect what it
    // decodes.
    p.start("sigrok-cli", {"-I", "binary:numchannels=8:samplerate=1000000", "-i", path, "-P", "i2c:scl=0:sda=1", "-A",
                           "i2c"});
    if (!p.waitForStarted() || !p.waitForFinished(-1) || p.exitCode() != 0)
        return 0;
    return double(timer.nsecsElapsed()) / 1e9;
}

void PMBusModuleDecode(benchmark::State &state)
{
    const int64_t transactions = frameCount();
    const i2ctest::BusWords bus = pmbusTraffic(transactions);
    RegisterPMBusModule();
    uint64_t records = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto session = std::make_unique<PAProtocolSession>();
        session->Create(PMBusParamBlock::kProtocolId);
        // This setting is why the loop is written out here: decodeEachIteration can pass on only a
        // sample rate. It must be in place before the first decode call for the checksums to be
        // checked in that run.
        PAParamBlock::Put<int32_t>(session->GetParamData(), PMBusParamBlock::kPecOn, 1);
        QMutex lock;
        auto list = std::make_unique<jXListRAM<PAReportRecord>>();
        session->GetFwData()->SetRecordLists(&lock, &lock, list.get(), list.get());
        state.ResumeTiming();
        session->RunProtocolDecode(bus.Data(), bus.Length(), 3);
        session->RunProtocolDecode(nullptr, 0, 0);
        state.PauseTiming();
        records = list->GetCount();
        session.reset();
        list.reset();
        state.ResumeTiming();
    }
    const double perRun = double(records);
    state.counters["records"] = perRun;
    state.counters["records/s"] = benchmark::Counter(perRun * double(state.iterations()), benchmark::Counter::kIsRate);
    static const int64_t sigrokTransactions = 20000;
    static const double sigrok = sigrokSeconds(pmbusTraffic(sigrokTransactions));
    if (sigrok > 0 && state.iterations() > 0 && transactions > 0) {
        // sigrok decodes as many records per transaction as we show (1.5 on average).
        const double sigrokRecords = perRun * double(sigrokTransactions) / double(transactions);
        // With 1.5 million records from 10^6 transactions, the 20,000 sent to sigrok stand for
        // 30,000 records; if it took 3 s, this shows 10,000 records/s.
        state.counters["sigrok_records/s"] = sigrokRecords / sigrok;
        // The record count appears on both sides and cancels out, so the ratio really compares
        // transactions per second and does not depend on how many records a transaction is split
        // into.
        state.counters["x_sigrok"] =
            benchmark::Counter(perRun * double(state.iterations()) / (sigrokRecords / sigrok), benchmark::Counter::kIsRate);
    }
}

// The fixed three iterations spare the library its trial runs to find a count, which would be
// costly with inputs of this size.
BENCHMARK(ModbusModuleDecode)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ProfiBusModuleDecode)->Unit(benchmark::kMillisecond)->Iterations(3);
void SMBusModuleDecode(benchmark::State &state)
{
    const int64_t transactions = frameCount();
    const i2ctest::BusWords bus = smbusTraffic(transactions);
    RegisterSMBusModule();
    uint64_t records = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto session = std::make_unique<PAProtocolSession>();
        session->Create(SMBusParamBlock::kSMBusProtocolId);
        // Makes the decoder check the PEC that smbusTraffic appends to all three kinds of
        // transaction.
        PAParamBlock::Put<int32_t>(session->GetParamData(), SMBusParamBlock::kPecOn, 1);
        QMutex lock;
        auto list = std::make_unique<jXListRAM<PAReportRecord>>();
        session->GetFwData()->SetRecordLists(&lock, &lock, list.get(), list.get());
        state.ResumeTiming();
        session->RunProtocolDecode(bus.Data(), bus.Length(), 3);
        session->RunProtocolDecode(nullptr, 0, 0);
        state.PauseTiming();
        records = list->GetCount();
        session.reset();
        list.reset();
        state.ResumeTiming();
    }
    const double perRun = double(records);
    state.counters["records"] = perRun;
    state.counters["records/s"] = benchmark::Counter(perRun * double(state.iterations()), benchmark::Counter::kIsRate);
    static const int64_t sigrokTransactions = 20000;
    // Builds its own short traffic of the same mix, because passing the full stream would make the
    // external run many times longer.
    static const double sigrok = sigrokSeconds(smbusTraffic(sigrokTransactions));
    if (sigrok > 0 && state.iterations() > 0 && transactions > 0) {
        // Ours split the BatteryMode writes into a record per flag; sigrok is counted per record
        // we show for the same share of the traffic.
        const double sigrokRecords = perRun * double(sigrokTransactions) / double(transactions);
        state.counters["sigrok_records/s"] = sigrokRecords / sigrok;
        state.counters["x_sigrok"] =
            benchmark::Counter(perRun * double(state.iterations()) / (sigrokRecords / sigrok), benchmark::Counter::kIsRate);
    }
}

BENCHMARK(PMBusModuleDecode)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(SMBusModuleDecode)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
