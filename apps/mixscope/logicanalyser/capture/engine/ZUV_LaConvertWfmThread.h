#pragma once
// One conversion of a logic-analyser capture, on a thread of its own: the raw words the
// instruments delivered become the window's transition lists (time stamps in picoseconds and
// sample bytes) and the trigger time on the common time axis. The controller fills the set-up,
// starts the thread, and receives UpdateTrigPos and then Done (queued when started as a thread).

#include "apps/mixscope/logicanalyser/capture/convert/SeriesCaptureSplitter.h"

#include <QThread>

#include <cstdint>
#include <vector>

class CaptureLists;
class LaConversionSource;

class ZUV_LaConvertWfmThread : public QThread
{
    Q_OBJECT

public:
    static constexpr uint64_t kChunkBytes = 20971520;           // 20 MiB per read
    static constexpr uint64_t kEverySampleLimit = 1048576000;   // raw bytes stored with every sample

    struct Setup
    {
        bool series = false;
        char *dataBuffer = nullptr;     // device memory: the work buffer; stream: the ring
        uint64_t dataBufferSize = 0;    // bytes the buffer really holds
        uint64_t validBytes = 0;        // stream: bytes received
        uint64_t memoryDepth = 0;       // capture memory in bytes
        uint64_t ringSize = 0;          // stream: usable ring size
        uint64_t ringStart = 0, ringEnd = 0, triggerOffset = 0;
        CaptureLists *lists = nullptr;
        LaConversionSource *source = nullptr;
        uint32_t logicMask = 0;
        uint32_t analogMask = 0;
        int64_t analogRate = 0;
        uint32_t inputOptions = 0;
        int32_t sampleWidth = 16;       // bits of one logic sample: 8 or 16
        bool transitional = false;
        bool demo = false;              // a demo instrument: trace words, or frames with analog channels
        bool everySample = false;       // a clock mode is set: every sample is stored
        bool clock6 = false;
        bool wideWords = false;         // 64-bit sample words
        uint64_t sampleRate = 0;        // Hz
        int32_t workMode = 1;
        int32_t deviceCount = 1;
        int32_t trigBase[8] = {};       // trigger position in base-clock periods, -1 none
        int32_t trigSub[8] = {};        // within the base-clock period, in sample periods
        uint8_t calibration[8][512] = {}; // per instrument: the analog calibration record read from it
        uint8_t correction[8][512] = {};  // per instrument: the record kept in its settings file
        SeriesSlotCal seriesCal[32] = {}; // per series analog channel slot
    };

    ZUV_LaConvertWfmThread();
    ~ZUV_LaConvertWfmThread() override;

    void Configure(const Setup &setup) { m_Setup = setup; }
    // The conversion on the calling thread (a file being loaded), instead of start().
    void RunHere() { run(); }
    const Setup &Configuration() const { return m_Setup; }

    // Bits of one logic sample in the instrument's 32-bit words, as the one-instrument logic
    // conversion reads them: at more than two samples a trigger clock the clock's sample word
    // (64 bits with wide words, else 32) shared by its samples, at most 16 bits each; at two or
    // fewer, the sample width.
    static int SampleBits(uint64_t sampleRate, bool wideWords, int sampleWidth);
    // Trigger-clock periods that 16 bytes of such words hold.
    static int64_t ClocksPer16Bytes(uint64_t sampleRate, bool wideWords, int sampleWidth);
    // The cascade delay of instrument d's hop at a sample rate, in samples.
    static int32_t HopDelay(uint64_t sampleRate, bool firstInstrument);
    // Samples each instrument of a stacked capture drops before the merge, and the trigger
    // distance (samples from the first merged step to the trigger).
    static void StackSkips(uint64_t sampleRate, int devices, const int32_t *trigBase, const int32_t *trigSub,
                           int64_t *skips, int64_t *trigDistance);

signals:
    void UpdateTrigPos(quint64 i64TrigPos, bool fTrigValid);
    void Done();

protected:
    void run() override;

private:
    void ConvertLogic();
    void ConvertStacked();
    void ConvertMixedStream();
    void ConvertMixedDevices();
    void ConvertSeries();
    void ConvertTrace();
    void ConvertTraceStacked();
    // Hands the records to the controller, runs its post-conversion step, reports the trigger.
    void FinishMixed(AnalogChannelData *records, int count, bool triggerFound, uint64_t triggerPs);
    // The controller's buffer for the chunk reads, or a buffer of 32,768 bytes in `own` without one.
    char *ChunkBuffer(std::vector<char> &own, uint64_t &room) const;
    uint64_t SamplePeriodPs() const;

    Setup m_Setup;
    char *m_pStreamWork = nullptr; // stream mode: the conversion's own chunk buffer
};
