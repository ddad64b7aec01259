#pragma once
// A bench oscilloscope for the stacking tests: armed after a number of status polls, done after
// a number of done polls, fixed waveforms (sample k of channel c is c * 16 + k), and per-channel
// probe words, coupling and bandwidth limit set by the test. Brand 1 delivers 16-bit samples,
// brand 3 16-bit samples counted as samples, the others bytes.

#include "apps/mixscope/stacking/dso/StackDso.h"

#include <string>
#include <vector>

class SimStackDso : public StackDso
{
public:
    struct Config
    {
        int32_t brand = kStackBrandMirel;
        int channels = 4;
        int armAfterPolls = 0;     // acquisitionStatus answers 4 from this poll on (counted from 1)
        int acquireAfterPolls = 0; // isAcquisitionDone answers true from this poll on
        int recordLength = 8;
        double triggerPosition = 50.0;
        double samplePeriod = 1e-9;
        int64_t sampleRate = 1000000000;
        bool armSucceeds = true;
        std::vector<uint32_t> probe;   // per channel; missing entries answer 1
        std::vector<int> coupling;     // per channel; missing 0
        std::vector<int> bwLimit;      // per channel; missing 0
    };

    explicit SimStackDso(const Config &config);
    ~SimStackDso() override;

    bool identify() override { return true; }
    bool modelName(QString *name) override;
    int analogChannelCount() override { return m_config.channels; }
    bool isAcquisitionDone() override;
    int acquisitionStatus() override;
    int64_t sampleRate() override { return m_config.sampleRate; }
    double samplePeriod() override { return m_config.samplePeriod; }
    int coupling(int channel) override { return At(m_config.coupling, channel, 0); }
    int bandwidthLimit(int channel) override { return At(m_config.bwLimit, channel, 0); }
    double triggerPosition() override { return m_config.triggerPosition; }
    bool armSingle(StackDsoArmRecord *record) override;
    bool readWaveforms() override;
    bool clearDataValid() override;
    int recordLength(int) override { return m_config.recordLength; }
    const uint8_t *channelSamples(int channel) override;
    int bytesPerSample() override;
    double yOffset(int channel) override { return 10.0 + channel; }
    double yMultiplier(int channel) override { return 2000.0 * (channel + 1); }
    double yPostOffset(int channel) override { return -500.0 * channel; }
    bool stop() override;
    int probeFactor(int channel, bool tenTimes) override;
    // The rest of the interface: nothing the engine calls, answered without effect.
    bool close() override { return true; }
    bool open(const QString &, int) override { return true; }
    bool openIpAddress(uint32_t, int) override { return true; }
    bool openDefault() override { return true; }
    int64_t setSampleRate(int64_t rate) override { return m_config.sampleRate = rate; }
    int setVerticalScale(int, int) override { return 1000000; }
    int verticalScale(int) override { return 1000000; }
    bool setCoupling(int, int) override { return true; }
    bool setBandwidthLimit(int, int) override { return true; }
    bool setTriggerPosition(double *position) override { return position && (m_config.triggerPosition = *position, true); }
    int setDataValid(int valid) override { return m_dataValid = valid & 0xFF; }
    int dataValid() override { return m_dataValid; }
    uint8_t *allocateSamples(int, int) override { return nullptr; }
    bool setRecordLength(int points) override { return (m_config.recordLength = points), true; }
    int64_t sampleIndexAt(double) override { return 0; }
    bool modelNumber(int *number) override { return number && (*number = 0, true); }
    bool modelRecord(void *) override { return false; }
    bool spareCommand() override { return true; }
    bool setYOffset(int, double) override { return true; }
    bool setYMultiplier(int, double) override { return true; }
    bool setYPostOffset(int, double) override { return true; }
    int sampleFormat() override { return 1; }
    bool setSampleFormat(int format) override { return format == 1; }
    int channelEnabled(int channel) override { return channel < 0 ? (1 << m_config.channels) - 1 : channel < m_config.channels; }
    bool setChannelMask(int) override { return true; }
    int connectError() override { return 0; }
    double channelAuxValue(int) override { return 0.0; }
    bool setChannelAuxValue(int, double) override { return true; }
    bool controlsSettings() override { return controlsSettingsFlag != 0; }
    void setControlsSettings(bool on) override { controlsSettingsFlag = on ? 1 : 0; }
    void computeChannelExtremes() override {}
    bool writeCommand(const char *) override { return true; }
    bool readReply(char *, int) override { return true; }

    // Every operation the engine called, in order ("armSingle", "stop", ...), status polls and
    // done polls as "status" and "done".
    std::vector<std::string> calls;
    // Drivers alive in the process: a test sees a deletion here.
    static int alive;

private:
    template <class T>
    static T At(const std::vector<T> &v, int i, T missing)
    {
        return i >= 0 && size_t(i) < v.size() ? v[size_t(i)] : missing;
    }

    Config m_config;
    int m_statusPolls = 0;
    int m_donePolls = 0;
    std::vector<std::vector<uint8_t>> m_samples;
    int m_dataValid = 0;
};
