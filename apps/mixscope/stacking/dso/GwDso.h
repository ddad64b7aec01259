#pragma once
// The driver of GW Instek GDS oscilloscopes on a serial port, without any VISA library: the
// ports are tried in turn until one answers the identification with a known model; arming is
// one block of commands that depends on the model's family; the acquisition counts as done by
// the time passed since arming (on the program's clock); each switched-on channel's memory is
// read as a block of big-endian 16-bit codes.

#include "apps/mixscope/stacking/dso/DsoModelInfo.h"
#include "apps/mixscope/stacking/dso/StackDso.h"

#include <QByteArray>

#include <memory>

namespace jxserial {
class SerialLink;
struct SerialSettings;
}

constexpr int kGwModelRows = 21;
// The 21 models and the "End" row.
extern const DsoModelInfo GwModelTable[kGwModelRows + 1];
// Sample rates of the GDS-1000A time bases, 1 ns per division upwards in 1-2-5 steps.
constexpr int kGwTimebaseSteps = 27;
extern const int64_t GwTimebaseRates[kGwTimebaseSteps];

class GwDso : public StackDso
{
public:
    static constexpr int kComPorts = 23;
    static constexpr int kTextReplyBytes = 64;
    static constexpr int kDrainBytes = 1000;
    static constexpr int kReadBufferBytes = 65536;
    static constexpr int kInputQueueBytes = 4096000;
    static constexpr double kDefaultMultiplier = 43000.0;

    GwDso();
    ~GwDso() override;

    // The serial settings of every port the driver opens.
    static jxserial::SerialSettings PortSettings();
    // The row of the first model whose name the reply holds as a whole word, or -1.
    static int ModelRowOf(const QByteArray &reply);
    // The time-base step of a GDS-1000A time scale (seconds per division), or -1 outside 0 to 26.
    static int TimebaseStep(double secondsPerDivision);

    bool close() override { return true; }
    bool open(const QString &, int) override { return openDefault(); }
    bool openIpAddress(uint32_t, int) override { return openDefault(); }
    bool openDefault() override;
    bool identify() override;
    bool isAcquisitionDone() override;
    int acquisitionStatus() override;
    int64_t setSampleRate(int64_t samplesPerSecond) override;
    int64_t sampleRate() override { return m_sampleRate; }
    double samplePeriod() override { return m_samplePeriod; }
    int setVerticalScale(int, int) override { return 1000000; }
    int verticalScale(int) override { return 1000000; }
    bool setCoupling(int channel, int ac) override;
    int coupling(int channel) override;
    bool setBandwidthLimit(int channel, int on) override;
    int bandwidthLimit(int channel) override;
    bool setTriggerPosition(double *position) override;
    double triggerPosition() override { return m_triggerPosition; }
    bool armSingle(StackDsoArmRecord *record) override;
    bool readWaveforms() override;
    uint8_t *allocateSamples(int unused, int points) override;
    const uint8_t *channelSamples(int channel) override;
    int analogChannelCount() override;
    int recordLength(int current) override;
    bool setRecordLength(int points) override;
    int64_t sampleIndexAt(double time) override;
    bool stop() override { return true; }
    bool modelName(QString *name) override;
    bool modelNumber(int *number) override;
    bool modelRecord(void *record) override;
    double yOffset(int channel) override;
    double yMultiplier(int channel) override;
    double yPostOffset(int) override { return 0.0; }
    bool setYOffset(int channel, double value) override;
    bool setYMultiplier(int channel, double value) override;
    bool setYPostOffset(int, double) override { return true; }
    int sampleFormat() override { return 2; }
    bool setSampleFormat(int format) override { return format == 2; }
    int bytesPerSample() override { return 1; }
    int channelEnabled(int channel) override;
    bool setChannelMask(int mask) override;
    int connectError() override { return 0; }
    double channelAuxValue(int channel) override;
    bool setChannelAuxValue(int channel, double value) override;
    void computeChannelExtremes() override;
    bool writeCommand(const char *) override { return true; }
    bool readReply(char *, int) override { return true; }

    int modelRow() const { return m_modelRow; }
    double timeScale() const { return m_timeScale; }
    // Bytes the read buffer holds now (65536 after construction).
    int readBufferBytes() const { return int(m_readBuffer.capacity()); }
    // Codes per channel the sample buffer holds.
    int capacity() const { return m_capacity; }

private:
    const DsoModelInfo *model() const;
    int channels() const;
    // The command's Latin-1 bytes, without a terminating NUL; false when no port is open or
    // not every byte went out.
    bool write(const QByteArray &command);
    // One reply line of at most 64 bytes, line ends before it (the end of an earlier message)
    // left out; empty when nothing came.
    QByteArray readText();
    // Up to n bytes into the read buffer (grown to n first when smaller), ending early once
    // `complete` holds; the count read.
    int64_t readBytes(int64_t n, const std::function<bool(const QByteArray &)> &complete = {});
    double queryReal(const QByteArray &command, bool *nothing = nullptr);
    // Reads and drops the rest of a block, 1000 bytes a time until a read returns fewer, but no
    // more than a block of the model could hold.
    void drain();
    // Codes per channel, buffer kept when it holds them already.
    void reserve(int points);
    void zeroChannel(int channel);
    bool shareInBuffer(int channel) const;
    // The codes of a big-endian run into the channel's place, at most its share.
    void takeCodes(int channel, const char *from, int64_t count, bool clearAllOnes);
    // Takes a period when it is a positive number whose rate 10 / period fits.
    bool takePeriod(double period);
    void startTiming();
    double elapsedMs() const;
    // The multiplier of channel `number` (1-based): its scale reading in `unit`s, `unit` itself
    // when the scope answers nothing.
    void takeChannelScale(int number, double unit);
    // Asks for the memory of channel `number` (1-based) and reads its block header up to the
    // digits of the length, which the read buffer then holds; false when no such header came.
    bool askMemoryLength(int number);
    bool readFamily0();
    bool readFamily1();
    bool readFamilies2And3(int family);

    std::unique_ptr<jxserial::SerialLink> m_port;
    int32_t m_modelRow = -1;
    double m_timeScale = 0.0;
    int64_t m_timerFrequency = 1000;
    int64_t m_armTime = 0;
    double m_triggerPosition = 0.0;
    int32_t m_coupling[kMaxChannels] = {};
    int32_t m_bandwidthLimit[kMaxChannels] = {};
    uint32_t m_channelMask = (1u << kMaxChannels) - 1;
    double m_yOffset[kMaxChannels] = {};
    double m_yMultiplier[kMaxChannels] = {};
    double m_auxValue[kMaxChannels] = {};
    QByteArray m_commandText;
    QByteArray m_readBuffer;
    std::unique_ptr<int16_t[]> m_samples;
    int32_t m_points = 0;
    int32_t m_capacity = 0;
    int64_t m_allocatedCodes = 0;
    double m_samplePeriod = 1e-9;
    int64_t m_sampleRate = 10000000000;
};
