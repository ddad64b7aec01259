#pragma once
// The driver of a bench oscilloscope stacked beside a logic-analyser capture: the scope is armed
// on its external trigger input, the logic analyser drives that input, and once both have
// captured the scope's analog channels are read. One abstract driver class, one concrete driver
// per brand family, and one current driver for the whole program.
//

#include <QString>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>

struct DsoModelInfo;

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
    static constexpr int kModelRecordBytes = 80;            // modelRecord's buffer

    // The table below keeps the drivers' fixed order; each driver overrides what it serves.
    // Channels are 0-based (the instruments count from 1); boolean results are true on success.

    // Releases everything the driver holds and closes the instrument.
    virtual ~StackDso();
    // Ends the connection without destroying the driver.
    virtual bool close() = 0;
    // Interface 0 searches USB, 1 the TCP/IP address given, 2 the first instrument of any kind.
    virtual bool open(const QString &address, int interfaceCode) = 0;
    // The packed address holds the first number in its lowest byte (192.168.1.3 is 0x0301A8C0).
    virtual bool openIpAddress(uint32_t packedAddress, int interfaceCode) = 0;
    virtual bool openDefault() = 0;
    // True while the connected instrument still answers as a known model.
    virtual bool identify() = 0;
    // The armed acquisition has been captured and can be read.
    virtual bool isAcquisitionDone() = 0;
    // 4 while armed and waiting for the trigger, 0 while not.
    virtual int acquisitionStatus() = 0;
    virtual int64_t setSampleRate(int64_t samplesPerSecond) = 0;
    virtual int64_t sampleRate() = 0;
    // Seconds per sample.
    virtual double samplePeriod() = 0;
    virtual int setVerticalScale(int channel, int value) = 0;
    virtual int verticalScale(int channel) = 0;
    virtual bool setCoupling(int channel, int ac) = 0;
    virtual int coupling(int channel) = 0; // 1 AC
    virtual bool setBandwidthLimit(int channel, int on) = 0;
    virtual int bandwidthLimit(int channel) = 0; // 1 limited
    // May write a corrected position back and answer false.
    virtual bool setTriggerPosition(double *position) = 0;
    // Brand 1: percent of the record; every other brand: seconds from the middle of the record.
    virtual double triggerPosition() = 0;
    // Edge trigger on the external input and one single acquisition.
    virtual bool armSingle(StackDsoArmRecord *record) = 0;
    virtual bool readWaveforms() = 0;
    // Answers the flag's low byte.
    virtual int setDataValid(int valid);
    virtual int dataValid();
    // Makes the sample buffer hold `points` per channel for every channel of the model.
    virtual uint8_t *allocateSamples(int unused, int points) = 0;
    // The channel's first sample code; bytesPerSample() bytes each.
    virtual const uint8_t *channelSamples(int channel) = 0;
    virtual int analogChannelCount() = 0;
    // Points per channel of the last record (current non-zero), else the model's default.
    virtual int recordLength(int current) = 0;
    virtual bool setRecordLength(int points) = 0;
    // Index of the sample at a time relative to the trigger.
    virtual int64_t sampleIndexAt(double time) = 0;
    virtual bool stop() = 0;
    virtual bool clearDataValid();
    virtual bool modelName(QString *name) = 0;
    virtual bool modelNumber(int *number) = 0;
    // Copies the model's table row (kModelRecordBytes bytes).
    virtual bool modelRecord(void *record) = 0;
    virtual bool spareCommand();
    virtual double yOffset(int channel) = 0;
    virtual double yMultiplier(int channel) = 0;
    virtual double yPostOffset(int channel) = 0;
    virtual bool setYOffset(int channel, double value) = 0;
    virtual bool setYMultiplier(int channel, double value) = 0;
    virtual bool setYPostOffset(int channel, double value) = 0;
    virtual int sampleFormat() = 0;
    // True only for a format the driver supports.
    virtual bool setSampleFormat(int format) = 0;
    virtual int bytesPerSample() = 0;
    // -1: the mask of switched-on channels; else the channel's bit of it.
    virtual int channelEnabled(int channel) = 0;
    virtual bool setChannelMask(int mask) = 0;
    // Why the last open failed: 0 none, 1 not found, 2 library missing or unusable (3 per driver).
    virtual int connectError() = 0;
    virtual double channelAuxValue(int channel) = 0;
    virtual bool setChannelAuxValue(int channel, double value) = 0;
    virtual bool spareQuery();
    virtual void selectMemoryDepth(int option);
    // Bit 31 marks a current probe whose factor is in the low 31 bits.
    virtual int probeFactor(int channel, bool tenTimes);
    virtual void setProbeFactor(int channel, int factor);
    // Whether arming pushes the program's channel and time-base settings to the instrument.
    virtual bool controlsSettings();
    virtual void setControlsSettings(bool on);
    virtual int measurement(int channel, int item);
    virtual int channelPosition(int channel, int fallback);
    // Fills channelMaximum and channelMinimum from the converted samples of the last read.
    virtual void computeChannelExtremes() = 0;
    virtual void channelExtremes(int channel, int *maximum, int *minimum);
    virtual double probeAttenuation(int channel);
    virtual bool setProbeAttenuation(int channel, double value);
    virtual bool queryChannelLabel(int channel);
    virtual bool writeCommand(const char *command) = 0;
    virtual bool readReply(char *buffer, int size) = 0;

protected:
    // The per-channel caches hold kMaxChannels entries whatever the model's channel count.
    static bool ChannelInRange(int channel) { return channel >= 0 && channel < kMaxChannels; }
    // A cached per-channel setting, zero for a channel outside the caches.
    template <typename T>
    static T CachedChannelValue(const T (&cache)[kMaxChannels], int channel)
    {
        return ChannelInRange(channel) ? cache[channel] : T();
    }
    // Keeps a per-channel setting; false for a channel outside the caches.
    template <typename T, typename V>
    static bool StoreChannelValue(T (&cache)[kMaxChannels], int channel, V value)
    {
        if (!ChannelInRange(channel))
            return false;
        cache[channel] = value;
        return true;
    }
    // modelName and modelRecord of a model table row: false without a row or a place to put it.
    static bool ModelRowName(const DsoModelInfo *row, QString *name);
    static bool CopyModelRow(const DsoModelInfo *row, void *record);
    // sampleIndexAt's index from its real value: 0 when it is not finite, else what 64 bits hold.
    static int64_t WholeSampleIndex(double index);
    // Makes the extremes of `count` converted samples (converted(k) gives sample k) the channel's;
    // a channel without samples keeps the extremes it had.
    template <typename Converted>
    void keepChannelExtremes(int channel, int64_t count, Converted converted)
    {
        if (count <= 0)
            return;
        int32_t most = std::numeric_limits<int32_t>::min(), least = std::numeric_limits<int32_t>::max();
        for (int64_t k = 0; k < count; ++k) {
            const int32_t v = converted(k);
            most = std::max(most, v);
            least = std::min(least, v);
        }
        channelMaximum[channel] = most;
        channelMinimum[channel] = least;
    }

    int32_t channelMaximum[kMaxChannels] = {};
    int32_t channelMinimum[kMaxChannels] = {};
    uint8_t controlsSettingsFlag = 0;
    uint8_t dataValidFlag = 0; // what setDataValid keeps; a read that brought the record raises it
};

// The one current driver, null when no scope is stacked.
StackDso *CurrentStackDso();
// Replaces the current driver, deleting the one it held.
void SetCurrentStackDso(std::unique_ptr<StackDso> driver);
void DeleteCurrentStackDso();
// Changes whenever the current driver is replaced or deleted: a holder of a driver pointer
// compares it with the value it saw, so that no one uses a driver someone else deleted.
uint64_t CurrentStackDsoSerial();
