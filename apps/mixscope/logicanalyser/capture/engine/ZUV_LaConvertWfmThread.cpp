/*
 * Turns a finished logic or mixed-signal capture into time-stamped entries in the capture lists,
 * on a worker thread. run() chooses one conversion from the Setup: trace words, plain logic
 * samples, mixed frames or the series' interleaved words, for one instrument or a stack. The
 * chosen conversion pulls raw data through the controller (`s.source`) or straight from the stream
 * ring, fills `s.lists`, then hands over analog records or a null and asks for the overview. Done
 * is emitted last, after any trigger position. Times are in picoseconds, built by adding up a
 * whole-number sample period, and the lists, source and buffers in the Setup must outlive the run.
 */
#include "apps/mixscope/logicanalyser/capture/engine/ZUV_LaConvertWfmThread.h"

#include "core/data/CaptureLists.h"
#include "apps/mixscope/logicanalyser/capture/convert/TraceSpool.h"
#include "apps/mixscope/logicanalyser/capture/convert/ZuvFrameDecoder.h"
#include "apps/mixscope/records/capture/CaptureDiagnostics.h"
#include "apps/mixscope/logicanalyser/capture/engine/LaConversionSource.h"
#include "apps/mixscope/records/capture/LaCaptureConfig.h"
#include "apps/mixscope/services/trace/KX7QTrWaveConverter.h"
#include "common/triggers/RoundSampleRate.h"

#include <QDir>
#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// Least distance between the last stored change and the end of the data at which ConvertLogic adds
// a closing entry.
constexpr uint64_t kCloseGapPs = 1000000; // 1 us

// The period is cut to whole picoseconds: 400 MHz gives 2,500 exactly, 300 MHz gives 3,333, so
// three samples there advance the time by 9,999. A rate of 0 gives 0 instead of a division by
// zero, and callers that need a moving clock must supply their own fallback.
uint64_t PeriodPs(uint64_t rate)
{
    return rate ? static_cast<uint64_t>(1e12 / static_cast<double>(rate)) : 0;
}

// Samples a trigger clock takes at a rate (the interleave factor), at least 1.
int64_t ClockSamples(uint64_t sampleRate)
{
    const int64_t rate = static_cast<int64_t>(sampleRate);
    // The inner max keeps a rounded rate of 0 from being a divisor; the outer one keeps k at 1
    // when the rate is below its rounded value. If 400 MHz rounds to 100 MHz, k is 4.
    return std::max<int64_t>(1, rate / std::max<int64_t>(1, jx::triggers::RoundSampleRate(rate)));
}

} // namespace

ZUV_LaConvertWfmThread::ZUV_LaConvertWfmThread() = default;

// ConvertLogic allocates this buffer on first need and keeps it for later runs, so it is released
// only with the object.
ZUV_LaConvertWfmThread::~ZUV_LaConvertWfmThread() { delete[] m_pStreamWork; }

uint64_t ZUV_LaConvertWfmThread::SamplePeriodPs() const { return PeriodPs(m_Setup.sampleRate); }

void ZUV_LaConvertWfmThread::run()
{
    const Setup &s = m_Setup;
    // Without lists or a controller there is nothing to convert, yet both signals still go out so
    // that a listener waiting for Done is not left hanging.
    if (!s.lists || !s.source) {
        emit UpdateTrigPos(0, false);
        emit Done();
        return;
    }
    // A demo instrument delivers logic trace words whatever the storage mode asked for; with
    // analog channels its mixed-signal modes deliver frames (the series' demo stays logic only).
    if (s.analogMask == 0 || (s.demo && s.series)) {
        const bool trace = s.transitional || s.demo;
        if (trace && s.deviceCount <= 1)
            ConvertTrace();
        else if (trace)
            ConvertTraceStacked();
        else if (s.deviceCount <= 1)
            ConvertLogic();
        else
            ConvertStacked();
        return;
    }
    // What arrives here carries analog channels. The series is tested first because ConvertSeries
    // handles both the stream ring and device memory itself, while the other instruments are split
    // by work mode, 0 being the stream.
    if (s.series)
        ConvertSeries();
    else if (s.workMode == 0)
        ConvertMixedStream();
    else
        ConvertMixedDevices();
}

namespace {

// One instrument of a stacked transitional capture as the trace converter's merge reads it:
// spooled from the controller, played back from a replacement file when the diagnostics folder
// holds one.
class SpoolRecordReader final : public StackRecordReader
{
public:
    explicit SpoolRecordReader(LaConversionSource &source) : source_(source) {}
    bool Open(LaCaptureSource &, int device, uint8_t *buffer, uint64_t bufferSize) override
    {
        // The folder has to be set before Fill, which is the call that takes the instrument's
        // data. The LaCaptureSource argument goes unused, since the spool reads from the
        // controller given to the constructor.
        const QString folder = CaptureDiagnosticsFolder();
        if (QDir(folder).exists())
            spool_.SetReplacementFolder(folder);
        return spool_.Fill(source_, device, reinterpret_cast<char *>(buffer), bufferSize);
    }
    // Spool times are signed while the merge works with unsigned ones; a negative time becomes 0
    // here rather than wrapping to a huge value. Next() does the same for each record.
    uint64_t ReferenceTime() const override { return static_cast<uint64_t>(std::max<int64_t>(0, spool_.TriggerTime())); }
    bool Synchronised() const override { return spool_.TriggerFound(); }
    bool Fill(uint64_t records) override { return spool_.BeginRead(static_cast<int64_t>(records)); }
    bool Next(uint64_t &time, uint32_t &data) override
    {
        int64_t t = 0;
        if (!spool_.NextRecord(t, data))
            return false;
        time = static_cast<uint64_t>(std::max<int64_t>(0, t));
        return true;
    }

private:
    LaConversionSource &source_;
    TraceSpool spool_;
};

// The controller as the trace converter reads a capture.
class TraceSource final : public LaCaptureSource
{
public:
    TraceSource(LaConversionSource &source, int workMode) : source_(source), workMode_(workMode) {}
    void ReadCaptureData(uint8_t *buffer, uint64_t &length) override
    {
        // A separate quint64 is needed because it and uint64_t may be different types on some
        // platforms, so the address of `length` could not be passed directly. The result is capped
        // at the size asked for, which keeps the converter inside its buffer.
        quint64 len = length;
        source_.ReadCaptureData(reinterpret_cast<char *>(buffer), &len);
        length = std::min<uint64_t>(len, length);
    }
    int LAWorkMode() const override { return workMode_; }
    void SetDataCut(int) override {}
    std::unique_ptr<StackRecordReader> NewStackRecordReader() override
    {
        // The reader keeps a reference to the controller, not to this TraceSource, so it is the
        // controller that must outlive it.
        return std::make_unique<SpoolRecordReader>(source_);
    }

private:
    LaConversionSource &source_;
    int workMode_;
};

} // namespace

// Transitional storage of one instrument: trace words, each with the periods since the last.
void ZUV_LaConvertWfmThread::ConvertTrace()
{
    const Setup &s = m_Setup;
    const int64_t rate = static_cast<int64_t>(s.sampleRate);
    const int64_t k = std::max<int64_t>(1, rate / jx::triggers::RoundSampleRate(rate));
    KX7QTrWaveConverter converter;
    // The converter gets the clock split in two: k samples per trigger clock, and the clock's own
    // rate. With 400 MHz and k = 4 that is 4 and 100 MHz.
    converter.setup(static_cast<int>(k), 0, s.lists, static_cast<uint64_t>(rate / k), -1, s.wideWords);
    uint8_t *work = reinterpret_cast<uint8_t *>(s.dataBuffer);
    uint64_t size = s.dataBufferSize;
    // Declared outside the branch because `work` may point into it until convert() returns.
    std::vector<uint8_t> own;
    // In work mode 0 the Setup's buffer is the stream ring, so reading chunks into it would
    // overwrite captured data; a scratch buffer is used then, and also when no buffer was
    // supplied.
    if (s.workMode == 0 || !work || size == 0) {
        own.resize(kChunkBytes);
        work = own.data();
        size = own.size();
    }
    // A demo instrument's words end where its block ends, as device memory does.
    TraceSource source(*s.source, s.demo ? LA_WORK_DEVICE_RAM : s.workMode);
    converter.convert(work, size, source, *s.lists, s.everySample);
    s.source->SetSeriesAnalogData(nullptr, 0, 0);
    s.source->ReportReadDone();
    s.source->BuildOverview();
    uint64_t at = 0;
    if (converter.triggerTime(at))
        emit UpdateTrigPos(SamplePeriodPs() * static_cast<uint64_t>(std::max(0, s.trigSub[0])) + at, true);
    else
        emit UpdateTrigPos(0, false);
    emit Done();
}

// A mixed-signal stream of one instrument, bounded by the bytes the ring really holds.
void ZUV_LaConvertWfmThread::ConvertMixedStream()
{
    const Setup &s = m_Setup;
    ZuvFrameDecoder decoder;
    decoder.Setup(s.logicMask, s.analogMask, static_cast<int64_t>(s.sampleRate), s.analogRate, &s.calibration[0][0],
                  &s.correction[0][0], 1);
    // The valid byte count is capped by the buffer size, and the ring size below likewise, so that
    // neither can lead the decoder past the memory it was given.
    const uint64_t bytes = std::min(s.validBytes, s.dataBufferSize);
    decoder.ConvertStream(reinterpret_cast<const uint8_t *>(s.dataBuffer), bytes, *s.lists, s.ringStart, s.ringEnd,
                          s.triggerOffset, std::min(s.ringSize, s.dataBufferSize), s.inputOptions);
    // Read before TakeRecords() because C++ leaves the evaluation order of call arguments open;
    // inside the call below, the count might be read after the records had been taken.
    const int count = decoder.RecordCount();
    FinishMixed(decoder.TakeRecords(), count, decoder.TriggerFound(), decoder.TriggerTime());
}

// Stacked transitional storage: each instrument spooled, merged on the earliest trigger.
void ZUV_LaConvertWfmThread::ConvertTraceStacked()
{
    const Setup &s = m_Setup;
    const int64_t rate = static_cast<int64_t>(s.sampleRate);
    const int64_t k = rate > 0 ? std::max<int64_t>(1, rate / jx::triggers::RoundSampleRate(rate)) : 1;
    KX7QTrWaveConverter converter;
    converter.setup(static_cast<int>(k), 0, s.lists, static_cast<uint64_t>(rate / k), -1, s.wideWords);
    std::vector<uint8_t> own;
    uint8_t *work = reinterpret_cast<uint8_t *>(s.dataBuffer);
    uint64_t size = s.dataBufferSize;
    if (s.workMode == 0 || !work || size == 0) {
        own.resize(kChunkBytes);
        work = own.data();
        size = own.size();
    }
    TraceSource source(*s.source, s.workMode);
    // The stack size is forced into 2 to 8 before the merge. If the merge fails, the trigger is
    // reported as not found, but the overview and Done still follow.
    const bool merged = converter.mergeDevices(std::clamp(s.deviceCount, 2, 8), work, size, source, *s.lists);
    s.source->SetSeriesAnalogData(nullptr, 0, 0);
    s.source->BuildOverview();
    uint64_t at = 0;
    // A rate that yields no period falls back to 1,000 ps, which keeps the trigger position from
    // collapsing to 0.
    const uint64_t P = SamplePeriodPs() ? SamplePeriodPs() : 1000;
    if (merged && converter.triggerTime(at))
        emit UpdateTrigPos(P * at, true);
    else
        emit UpdateTrigPos(0, false);
    emit Done();
}

// Common ending of the mixed conversions. A null record pointer forces the count to 0, so the
// controller never sees a count without data, and the records are handed over before the overview
// is built. The time goes out as 0 when no trigger was found.
void ZUV_LaConvertWfmThread::FinishMixed(AnalogChannelData *records, int count, bool triggerFound, uint64_t triggerPs)
{
    const Setup &s = m_Setup;
    s.source->SetSeriesAnalogData(records, records ? count : 0, s.analogRate);
    s.source->BuildOverview();
    emit UpdateTrigPos(triggerFound ? triggerPs : 0, triggerFound);
    emit Done();
}

// Returns the Setup's buffer, or `own` grown to 32,768 bytes when there is none, and sets `room`
// to the size of the one returned. The pointer may lead into `own`, so the caller must keep that
// vector alive and unresized while using it.
char *ZUV_LaConvertWfmThread::ChunkBuffer(std::vector<char> &own, uint64_t &room) const
{
    room = m_Setup.dataBufferSize;
    if (m_Setup.dataBuffer && room > 0)
        return m_Setup.dataBuffer;
    own.resize(32768);
    room = own.size();
    return own.data();
}

// Mixed-signal device memories of the instruments outside the series, spooled and merged.
void ZUV_LaConvertWfmThread::ConvertMixedDevices()
{
    const Setup &s = m_Setup;
    ZuvFrameDecoder decoder;
    decoder.Setup(s.logicMask, s.analogMask, static_cast<int64_t>(s.sampleRate), s.analogRate, &s.calibration[0][0],
                  &s.correction[0][0], s.deviceCount);
    std::vector<char> own;
    uint64_t room = 0;
    char *chunk = ChunkBuffer(own, room);
    decoder.ConvertDevices(s.deviceCount, *s.source, *s.lists, s.inputOptions, chunk, room);
    const int count = decoder.RecordCount();
    FinishMixed(decoder.TakeRecords(), count, decoder.TriggerFound(), decoder.TriggerTime());
}

// The series' interleaved LA and DSO words: the stream ring in memory, or each instrument's
// device memory through temporary files.
void ZUV_LaConvertWfmThread::ConvertSeries()
{
    const Setup &s = m_Setup;
    SeriesCaptureSplitter splitter;
    splitter.Setup(static_cast<uint16_t>(s.logicMask), s.analogMask, static_cast<int64_t>(s.sampleRate), s.analogRate,
                   s.seriesCal, s.deviceCount);
    if (s.workMode == 0) {
        splitter.SplitMemory(reinterpret_cast<const uint8_t *>(s.dataBuffer), std::min(s.validBytes, s.dataBufferSize),
                             *s.lists, s.ringStart, s.ringEnd, s.triggerOffset, std::min(s.ringSize, s.dataBufferSize));
    } else {
        std::vector<char> own;
        uint64_t room = 0;
        char *work = ChunkBuffer(own, room);
        // The records are sized for the capture memory; the reads never ask more than the buffer
        // holds (32,768 bytes at most).
        const uint64_t size = (s.memoryDepth > 0 && room >= std::min<uint64_t>(s.memoryDepth, 32768)) ? s.memoryDepth : room;
        splitter.SplitFiles(s.deviceCount, *s.source, *s.lists, work, size);
    }
    const int count = splitter.AnalogChannelCount();
    FinishMixed(splitter.TakeRecords(), count, splitter.TriggerFound(), splitter.TriggerTime());
}

// Bits one sample takes in the 32-bit words. With k = 4 it is 32 / 4 = 8, or 64 / 4 = 16 with wide
// words; with k of 1 or 2 it is `sampleWidth`. The clamp keeps the result from 1 to 32, so callers
// can divide by it even when k exceeds the word and the quotient is 0.
int ZUV_LaConvertWfmThread::SampleBits(uint64_t sampleRate, bool wideWords, int sampleWidth)
{
    const int64_t k = ClockSamples(sampleRate);
    // Above two samples a trigger clock, one sample word holds the clock's samples; slower, a
    // sample takes its own width.
    const int64_t e = k > 2 ? std::min<int64_t>((wideWords ? 64 : 32) / k, 16) : sampleWidth;
    return static_cast<int>(std::clamp<int64_t>(e, 1, 32));
}

int64_t ZUV_LaConvertWfmThread::ClocksPer16Bytes(uint64_t sampleRate, bool wideWords, int sampleWidth)
{
    // Sixteen bytes are four 32-bit words. At k = 4 with 8-bit samples each word holds 4 samples,
    // giving 16 samples or 4 clocks. The division by the clock's samples comes last so that
    // rounding down happens once, on the total.
    return 4 * (32 / SampleBits(sampleRate, wideWords, sampleWidth)) / ClockSamples(sampleRate);
}

// Unpacks samples one after another, advancing `t` by a period for each, and stores a value when
// it differs from the last one stored, or every value when `everySample` is set.
void ZUV_LaConvertWfmThread::ConvertLogic()
{
    const Setup &s = m_Setup;
    CaptureLists &lists = *s.lists;
    const int64_t rate = static_cast<int64_t>(s.sampleRate);
    const int64_t base = jx::triggers::RoundSampleRate(rate);
    const int e = SampleBits(s.sampleRate, s.wideWords, s.sampleWidth);
    const int perWord = 32 / e;
    // Shifting a 32-bit value by 32 is undefined in C++, so a sample filling the whole word needs
    // its own case here and wherever a word is shifted by `e` below.
    const uint32_t mask = e >= 32 ? 0xFFFFFFFFu : (1u << e) - 1;
    const uint64_t P = SamplePeriodPs();
    const uint64_t P0 = PeriodPs(static_cast<uint64_t>(base));

    lists.Clear();
    lists.SetChannelBits(16);
    lists.m_i64LastTimeStamp = -1;

    // Device memory reads into the controller's work buffer; a stream ring is read out of the
    // ring into a buffer of the conversion's own, never into the ring itself.
    char *chunk = s.dataBuffer;
    uint64_t chunkRoom = std::min<uint64_t>(s.dataBufferSize, kChunkBytes);
    chunkRoom -= chunkRoom % 4; // whole words: a word read never runs past the buffer
    if (s.workMode == 0 || !chunk || chunkRoom == 0) {
        if (!m_pStreamWork)
            m_pStreamWork = new char[kChunkBytes];
        chunk = m_pStreamWork;
        chunkRoom = kChunkBytes;
    }

    uint64_t t = 0;
    uint64_t total = 0;
    // Turned off once too much data has come in for every-sample storage; samples are still
    // counted after that, so `t` reaches the true end of the capture.
    bool storing = true;
    bool any = false;
    uint32_t last = 0;
    uint32_t lastRepeated = 0; // a whole word of samples equal to `last`
    uint32_t lastTaken = 0;
    bool lastTakenStored = false;
    // Starts at -1, meaning nothing stored yet; the closing step below tests for that sign.
    int64_t lastTs = lists.m_i64LastTimeStamp;
    // Changes gather in a batch that goes to the lists in one call.
    constexpr size_t kBatch = 8192;
    std::vector<uint64_t> batchTs(kBatch);
    std::vector<uint8_t> batchSamples(kBatch * 2);
    size_t pending = 0;
    auto flush = [&] {
        lists.AppendEntries(batchTs.data(), batchSamples.data(), pending);
        pending = 0;
    };
    // The first stored time stamp, kept here: lists whose files failed cannot be read back.
    int64_t firstTs = -1;
    // Queues one entry, or returns false if its time may not follow the last one. Two bytes are
    // kept per entry, low byte first, matching the 16 channel bits set above.
    auto store = [&](uint64_t ts, uint32_t value) {
        if (!CaptureLists::Follows(lastTs, ts))
            return false;
        if (firstTs < 0)
            firstTs = static_cast<int64_t>(ts);
        batchTs[pending] = ts;
        batchSamples[2 * pending] = static_cast<uint8_t>(value);
        batchSamples[2 * pending + 1] = static_cast<uint8_t>(value >> 8);
        lastTs = static_cast<int64_t>(ts);
        // Flushing as soon as the batch is full means there is always room for the next entry, so
        // the indexing above needs no check.
        if (++pending == kBatch)
            flush();
        return true;
    };
    // Builds the word that a run of one value would produce: 0x5A at 8 bits gives 0x5A5A5A5A.
    // Comparing with it lets a whole idle word be passed over with one test.
    auto repeated = [&](uint32_t v) {
        uint32_t word = 0;
        for (int j = 0; j < perWord; ++j)
            word = e >= 32 ? v : (word << e) | v;
        return word;
    };
    // A sample counts its own bits of the chunk: narrower than the sample width (a fast
    // clock's samples sharing a word), counting the width would leave the chunk's later words
    // unread.
    const uint64_t sampleBits = static_cast<uint64_t>(e);
    const uint64_t wordBits = static_cast<uint64_t>(perWord) * sampleBits;
    const uint64_t wordTime = static_cast<uint64_t>(perWord) * P;

    bool more = true;
    while (more) {
        quint64 len = chunkRoom;
        // The last chunk can carry data although the call returns false, so the chunk is processed
        // before `more` is looked at again. An empty read ends the loop even if more was promised,
        // which prevents endless spinning.
        more = s.source->ReadCaptureData(chunk, &len);
        len = std::min<quint64>(len, chunkRoom);
        if (len == 0)
            break;
        total += len;
        // Tested after the chunk is added to the total, so the chunk that crosses the limit is
        // left out as a whole.
        if (s.everySample && total > kEverySampleLimit)
            storing = false;
        // Rounded up so that a chunk ending inside a word is still read, with the missing bytes
        // zeroed. For 6 bytes that is 2 words; at 16 bits a sample, `lenBits` is 48 and the loop
        // stops after 3 samples, so the padding is not taken for a fourth.
        const uint64_t words = (len + 3) / 4;
        if (len % 4)
            std::memset(chunk + len, 0, static_cast<size_t>(std::min<uint64_t>(4 - len % 4, chunkRoom - len)));
        // Words that only repeat the last stored value are passed over whole.
        const bool skipRepeats = storing && !s.everySample;
        const uint64_t lenBits = len * 8;
        uint64_t counted = 0; // bits
        for (uint64_t w = 0; w < words && counted < lenBits; ++w) {
            const uint32_t word0 = qFromLittleEndian<quint32>(chunk + 4 * w);
            // The length test sends a final, partly filled word down the sample-by-sample path,
            // where the bit count can stop inside it. A skipped word must advance `counted` and
            // `t` exactly as that path would.
            if (skipRepeats && any && word0 == lastRepeated && counted + wordBits <= lenBits) {
                counted += wordBits;
                t += wordTime;
                lastTaken = last;
                lastTakenStored = false;
                continue;
            }
            uint32_t word = word0;
            for (int j = 0; j < perWord && counted < lenBits; ++j) {
                // The earliest sample sits in the highest bits: at 16 bits, 0x12345678 yields
                // 0x1234 and then 0x5678.
                const uint32_t v = e >= 32 ? word : (word >> (32 - e)) & mask;
                word = e >= 32 ? 0 : word << e;
                counted += sampleBits;
                bool stored = false;
                if (storing && (!any || v != last || s.everySample)) {
                    stored = store(t, v);
                    // `last` changes only when the entry was accepted. A refused change therefore
                    // still differs from it, and is tried again at the next sample with a later
                    // time.
                    if (stored) {
                        if (!any || v != last)
                            lastRepeated = repeated(v);
                        last = v;
                        any = true;
                    }
                }
                lastTaken = v;
                lastTakenStored = stored;
                t += P;
            }
        }
    }
    // `t` is now one period past the final sample. The closing entry shows how long the last value
    // held: with the last change at 5,000,000 ps it is added when `t` is 6,000,000 or more, but
    // not at 5,999,999. If nothing was stored at all, it becomes the only entry.
    if (t > 0 && !lastTakenStored) {
        const bool empty = lastTs < 0;
        if (empty || static_cast<uint64_t>(lastTs) + kCloseGapPs <= t)
            store(t, lastTaken);
    }
    // Entries still in the batch must reach the lists before the overview is built from them.
    flush();
    s.source->SetSeriesAnalogData(nullptr, 0, 0);
    s.source->ReportReadDone();
    s.source->BuildOverview();
    if (firstTs >= 0) {
        if (s.trigBase[0] < 0) {
            emit UpdateTrigPos(0, false);
        } else {
            // The base counts trigger clocks and the sub part counts samples. With P0 = 10,000, P
            // = 2,500, a base of 3 and a sub of 2, the trigger lies 35,000 ps after the first
            // entry.
            const uint64_t at = static_cast<uint64_t>(firstTs) + P0 * static_cast<uint64_t>(s.trigBase[0])
                                + P * static_cast<uint64_t>(std::max(0, s.trigSub[0]));
            // A trigger beyond the last stored entry is reported as not found, since the lists do
            // not reach that far.
            if (static_cast<uint64_t>(lastTs) >= at)
                emit UpdateTrigPos(at, true);
            else
                emit UpdateTrigPos(0, false);
        }
    }
    emit Done();
}

// Samples of delay for one hop between neighbouring instruments, matched on the exact rate; a rate
// outside the table gives 0. The first instrument's hop differs only at 100 kHz.
int32_t ZUV_LaConvertWfmThread::HopDelay(uint64_t rate, bool firstInstrument)
{
    switch (rate) {
    case 100000: return firstInstrument ? 8 : 7;
    case 200000:
    case 500000:
    case 1000000: return 7;
    case 2000000:
    case 5000000:
    case 10000000:
    case 20000000:
    case 50000000: return 8;
    case 100000000: return 9;
    case 200000000: return 11;
    default: return 0;
    }
}

// Works out how many leading samples each instrument must drop so that the stack lines up, and how
// far the trigger then lies from the first kept sample of instrument 0. `skips` needs room for 8
// entries at most, one per instrument after clamping.
void ZUV_LaConvertWfmThread::StackSkips(uint64_t rate, int devices, const int32_t *trigBase, const int32_t *trigSub,
                                        int64_t *skips, int64_t *trigDistance)
{
    devices = std::clamp(devices, 1, 8);
    int64_t sum = 0;
    skips[devices - 1] = 0;
    // Delays add up from the end of the stack, whose last instrument needs none. Three instruments
    // at 100 MHz get 18, 9 and 0.
    for (int d = devices - 2; d >= 0; --d) {
        sum += HopDelay(rate, d == 0);
        skips[d] = sum;
    }
    int64_t skew[8];
    int smallest = 0;
    for (int d = 0; d < devices; ++d) {
        skew[d] = static_cast<int64_t>(trigBase[d]) - trigSub[d];
        if (skew[d] < skew[smallest])
            smallest = d;
    }
    // An instrument whose trigger came later in its own data drops the difference too. Trigger
    // distances of 105, 100 and 102 add 5, 0 and 2, turning 18, 9, 0 into 23, 9, 2; the distance
    // returned is 105 - 23 = 82.
    for (int d = 0; d < devices; ++d)
        if (skew[d] > skew[smallest])
            skips[d] += skew[d] - skew[smallest];
    *trigDistance = skew[0] - skips[0];
}

namespace {

// One instrument's 16-bit samples, two to a 32-bit word with the high half first, read chunk
// by chunk through the controller.
class InstrumentSamples
{
public:
    InstrumentSamples(LaConversionSource &source, int index) : source_(source), index_(index) {}

    bool next(uint16_t &sample)
    {
        // A loop rather than a single refill, because a read may bring no whole word while more
        // data is still promised.
        while (pos_ >= count_) {
            if (!more_)
                return false;
            refill();
        }
        sample = samples_[pos_++];
        return true;
    }
    // Used up, and the controller has no more for it.
    bool exhausted() const { return pos_ >= count_ && !more_; }
    // Stops early if the data runs out, leaving the instrument exhausted.
    void skip(int64_t n)
    {
        uint16_t v;
        for (; n > 0 && next(v); --n) {
        }
    }

private:
    void refill()
    {
        if (buffer_.empty())
            buffer_.resize(ZUV_LaConvertWfmThread::kChunkBytes);
        quint64 len = buffer_.size();
        more_ = source_.ReadDeviceData(index_, buffer_.data(), &len);
        len = std::min<quint64>(len, buffer_.size());
        // Bytes beyond the last whole word of a chunk are dropped, so reads are expected to come
        // in multiples of 4.
        const uint64_t words = len / 4;
        samples_.resize(words * 2);
        for (uint64_t w = 0; w < words; ++w) {
            const uint32_t word = qFromLittleEndian<quint32>(buffer_.data() + 4 * w);
            samples_[2 * w] = static_cast<uint16_t>(word >> 16);
            samples_[2 * w + 1] = static_cast<uint16_t>(word);
        }
        count_ = samples_.size();
        pos_ = 0;
    }

    LaConversionSource &source_;
    int index_;
    std::vector<char> buffer_;
    std::vector<uint16_t> samples_;
    // Equal position and count mean an empty chunk, so the first next() triggers the first read.
    size_t pos_ = 0;
    size_t count_ = 0;
    bool more_ = true;
};

} // namespace

void ZUV_LaConvertWfmThread::ConvertStacked()
{
    const Setup &s = m_Setup;
    CaptureLists &lists = *s.lists;
    const int n = std::clamp(s.deviceCount, 2, 8);
    // The entry width is the next power of two that fits 16 bits per instrument: three instruments
    // need 48 and get 64, with the two spare bytes staying 0.
    int width = 16;
    while (width < 16 * n)
        width *= 2;
    const size_t bytes = static_cast<size_t>(width / 8);
    lists.Clear();
    lists.SetChannelBits(static_cast<uint16_t>(width));
    lists.m_i64LastTimeStamp = -1;

    int64_t skips[8] = {};
    int64_t distance = 0;
    StackSkips(s.sampleRate, n, s.trigBase, s.trigSub, skips, &distance);
    std::vector<std::unique_ptr<InstrumentSamples>> devices;
    for (int d = 0; d < n; ++d) {
        devices.push_back(std::make_unique<InstrumentSamples>(*s.source, d));
        // Skipping happens before the first step, so that afterwards one next() from each
        // instrument gives samples of the same moment.
        devices.back()->skip(skips[d]);
    }
    const uint64_t P = SamplePeriodPs() ? SamplePeriodPs() : 1000;
    std::vector<uint8_t> sample(bytes), previous(bytes);
    bool any = false;
    uint64_t t = 0;
    int64_t firstTs = -1; // kept here: lists whose files failed cannot be read back
    auto append = [&](uint64_t ts) {
        // The lists' last time stamp moves only after a successful append, so a failed write does
        // not block later entries.
        if (CaptureLists::Follows(lists.m_i64LastTimeStamp, ts) && lists.AppendEntry(ts, sample.data())) {
            lists.m_i64LastTimeStamp = static_cast<int64_t>(ts);
            if (firstTs < 0)
                firstTs = static_cast<int64_t>(ts);
        }
    };
    for (;;) {
        std::fill(sample.begin(), sample.end(), 0);
        bool complete = true;
        for (int d = 0; d < n; ++d) {
            uint16_t v;
            // A step that some instrument cannot fill is thrown away whole; storing it would show
            // that instrument's channels as 0.
            if (!devices[static_cast<size_t>(d)]->next(v)) {
                complete = false;
                break;
            }
            // Instrument 0 takes the lowest two bytes and the next ones follow, each low byte
            // first, which fixes the channel order in the lists.
            sample[static_cast<size_t>(2 * d)] = static_cast<uint8_t>(v);
            sample[static_cast<size_t>(2 * d + 1)] = static_cast<uint8_t>(v >> 8);
        }
        if (!complete)
            break;
        if (!any || sample != previous) {
            append(t);
            previous = sample;
            any = true;
        }
        bool ended = false;
        // Checked after a complete step, while `sample` still holds valid data for the closing
        // entry. Waiting for next() to fail would leave a partly overwritten sample.
        for (const auto &dev : devices)
            ended = ended || dev->exhausted();
        if (ended) {
            append(t); // the closing sample: every instrument delivered this step
            break;
        }
        t += P;
    }
    const uint64_t first = firstTs >= 0 ? static_cast<uint64_t>(firstTs) : 0;
    // The distance is in samples from instrument 0's first kept one: 82 samples at 10,000 ps put
    // the trigger 820,000 ps after the first entry.
    emit UpdateTrigPos(static_cast<quint64>(static_cast<int64_t>(P) * distance) + first, true);
    s.source->SetSeriesAnalogData(nullptr, 0, 0);
    s.source->BuildOverview();
    emit Done();
}
