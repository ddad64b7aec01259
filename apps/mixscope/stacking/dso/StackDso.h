#pragma once
// The driver of a bench oscilloscope stacked beside a logic-analyser capture: the scope is armed
// on its external trigger input, the logic analyser drives that input, and once both have
// captured the scope's analog channels are read. One abstract driver class, one concrete driver
// per brand family, and one current driver for the whole program.
//
// Only the operations the capture engine and the stacking dialog call are declared here; the
// brand drivers add their own.

#include <QString>

#include <cstdint>
#include <memory>

// Brand numbers: the index of the dialog's brand list, kept in the settings and in every
// stacked channel record.
enum StackDsoBrand : int32_t {
    kStackBrandNone = 0, // "Emulation": no scope is stacked
    kStackBrandMirel = 1,
    kStackBrandAgilent = 2,
    kStackBrandGwInstek = 3,
    kStackBrandHameg = 4,
    kStackBrandKeysight = 5,
    kStackBrandLeCroy = 6,
    kStackBrandRohdeSchwarz = 7,
    kStackBrandTektronix = 8,
};

// What StackDso::armSingle receives; the engine passes all zero, a full arm.
struct StackDsoArmRecord
{
    int32_t armMode = 0; // 1: configure only, neither trigger set-up nor start
};

// The record the capture engine keeps and the stacking dialog edits (a copy, given back on
// acceptance).
struct StackDsoSettings
{
    int32_t brand = kStackBrandNone;
    QString modelName;                   // as the driver's modelName gave it
    int32_t ipAddress[4] = {192, 168, 1, 3};
    uint8_t accepted = 0;                // the dialog was accepted with a connected scope
    uint8_t connected = 0;               // a connection test in the dialog succeeded
    int32_t channelCount = 0;            // analogChannelCount of the connected driver
};

class StackDso
{
public:
    static constexpr int kMaxChannels = 12;
    static constexpr uint32_t kCurrentProbe = 0x80000000u; // probeFactor: low 31 bits in mA/V terms

    virtual ~StackDso();

    // True while the connected instrument still answers as a known model.
    virtual bool identify() = 0;
    virtual bool modelName(QString *name) = 0;
    virtual int analogChannelCount() = 0;
    // The armed acquisition has been captured and can be read.
    virtual bool isAcquisitionDone() = 0;
    // 4 while armed and waiting for the trigger, 0 while not.
    virtual int acquisitionStatus() = 0;
    virtual int64_t sampleRate() = 0;
    // Seconds per sample.
    virtual double samplePeriod() = 0;
    virtual int coupling(int channel) = 0;       // 1 AC
    virtual int bandwidthLimit(int channel) = 0; // 1 limited
    // Brand 1: percent of the record; every other brand: seconds from the middle of the record.
    virtual double triggerPosition() = 0;
    // Edge trigger on the external input and one single acquisition.
    virtual bool armSingle(StackDsoArmRecord *record) = 0;
    virtual bool readWaveforms() = 0;
    virtual bool clearDataValid() = 0;
    // Points per channel of the last record (current non-zero), else the model's default.
    virtual int recordLength(int current) = 0;
    // The channel's first sample code; bytesPerSample() bytes each.
    virtual const uint8_t *channelSamples(int channel) = 0;
    virtual int bytesPerSample() { return 1; }
    virtual double yOffset(int channel) = 0;
    virtual double yMultiplier(int channel) = 0;
    virtual double yPostOffset(int) { return 0.0; }
    virtual bool stop() { return true; }
    // Bit 31 marks a current probe whose factor is in the low 31 bits.
    virtual int probeFactor(int channel, bool tenTimes);
};

// The one current driver, null when no scope is stacked.
StackDso *CurrentStackDso();
// Replaces the current driver, deleting the one it held.
void SetCurrentStackDso(std::unique_ptr<StackDso> driver);
void DeleteCurrentStackDso();
// Changes whenever the current driver is replaced or deleted: a holder of a driver pointer
// compares it with the value it saw, so that no one uses a driver someone else deleted.
uint64_t CurrentStackDsoSerial();
