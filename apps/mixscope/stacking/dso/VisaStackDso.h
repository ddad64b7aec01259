#pragma once
// What the VISA stacking drivers share: binding the VISA library by file name, the resource
// manager and instrument sessions, finding and opening the instrument over USB or TCP/IP,
// recognising the model in its identification reply, the command and reply conventions, the
// definite-length block header, the channel sample buffer, the cached per-channel settings, the
// connection report on failure and closing. A driver gives its traits and its model table and
// overrides the vendor operations.

#include "apps/mixscope/stacking/dso/DsoModelInfo.h"
#include "apps/mixscope/stacking/dso/StackDso.h"
#include "apps/mixscope/stacking/report/StackConnectRow.h"
#include "platform/visa/VisaApi.h"

#include <QByteArray>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

class VisaStackDso : public StackDso
{
public:
    struct Traits
    {
        const char *libraryName;   // the VISA library file the driver asks for
        const char *openQuery;     // identification query of open
        const char *identifyQuery; // identification query of identify
        const char *tcpPrefix;     // TCP/IP resource: prefix + address + suffix
        const char *tcpSuffix;
        bool firstOfAnyKind;       // interface 2 opens the first "?*INSTR" resource
        bool blankAfterThird;      // names also match written with a blank after their third character
        uint32_t timeoutMs;        // VI_ATTR_TMO_VALUE after the open
        const DsoModelInfo *models;
        const char *fallbackLibraryName = nullptr; // tried when libraryName does not load
    };

    static constexpr int kIdReplyBytes = 4096;
    static constexpr int kNumberReplyBytes = 64;
    static constexpr int kStatusReplyBytes = 32;

    VisaStackDso(const Traits &traits);
    ~VisaStackDso() override;

    bool close() override { return true; }
    bool open(const QString &address, int interfaceCode) override;
    bool openIpAddress(uint32_t packedAddress, int interfaceCode) override;
    bool openDefault() override;
    bool identify() override;
    int64_t setSampleRate(int64_t rate) override;
    int64_t sampleRate() override { return m_sampleRate; }
    double samplePeriod() override { return m_samplePeriod; }
    int setVerticalScale(int, int) override { return 1000000; }
    int verticalScale(int) override { return 1000000; }
    int coupling(int channel) override;
    int bandwidthLimit(int channel) override;
    double triggerPosition() override { return m_triggerPosition; }
    uint8_t *allocateSamples(int unused, int count) override;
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
    int sampleFormat() override { return 1; }
    bool setSampleFormat(int format) override { return format == 1; }
    int bytesPerSample() override { return 1; }
    int channelEnabled(int channel) override;
    bool setChannelMask(int mask) override;
    int connectError() override { return m_connectError; }
    double channelAuxValue(int channel) override;
    bool setChannelAuxValue(int channel, double value) override;
    void computeChannelExtremes() override;
    bool writeCommand(const char *) override { return true; }
    bool readReply(char *, int) override { return true; }

    // Replies read as numbers: leading blanks, a sign, digits (and for reals a point and an
    // exponent); the first other character ends the number, and no number reads as 0.
    static double RealReading(const char *text);
    static int64_t IntegerReading(const char *text);
    // A real reading kept as a whole number (a rate, a record length): truncated toward zero, and
    // 0 when it is not a finite number a 64-bit integer holds.
    static int64_t WholeReading(double value);
    // Numbers sent to instruments: 4 significant digits, a three-digit exponent ("1.5e-006").
    static QByteArray GeneralForm(double value);
    // A converted sample as the extremes keep it: truncated toward zero, saturated at the 32-bit
    // range (0 for a value that is not a number), whatever scaling an instrument reported.
    static int32_t SaturatedSample(double value);
    // "a.b.c.d" with a from the lowest byte.
    static QString DottedAddress(uint32_t packedAddress);

    int modelIndex() const { return m_modelIndex; }

protected:
    // The identification of a reply: the first row whose name the reply holds. Drivers add
    // their own checks after a row matched.
    virtual bool identifyReply(const char *reply);
    // After an open found a model; false skips the mask and the time-out.
    virtual bool postOpen() { return true; }
    // When the USB search finds nothing: a driver's other resources, tried without report rows;
    // true when one of them became the instrument session.
    virtual bool openAfterFailedSearch() { return false; }
    const DsoModelInfo *model() const;
    int channels() const;
    bool channelOk(int channel) const { return channel >= 0 && channel < channels() && channel < kMaxChannels; }

    // One write of the command's characters; true when the status is not negative.
    bool write(const char *command);
    bool write(const QByteArray &command) { return write(command.constData()); }
    // A write and one read of at most size - 1 bytes into reply, NUL-terminated.
    bool query(const char *command, char *reply, int size);
    // A read of at most size - 1 bytes, NUL-terminated.
    bool readInto(char *reply, int size);
    // The header of a definite-length block: the byte count, or -1 when it is not one.
    int64_t readBlockHeader();
    // Grows the buffer to hold `perChannel` points for every channel, keeping what it held
    // channel by channel at the new stride.
    void reserveSamples(int perChannel, int oldStride);
    // The time a driver waits between polls, on the program's clock.
    static void WaitMs(int ms);
    // The extremes of every channel's byte samples of the last record (no more than the stride),
    // samplesOf(channel) giving where they start and converted(channel, byte) the value kept; a
    // channel without samples gets 0 for both.
    template <typename Samples, typename Converted>
    void keepByteExtremes(Samples samplesOf, Converted converted)
    {
        const int count = std::clamp(recordLength(1), 0, m_stride);
        for (int n = 0; n < channels(); ++n) {
            const uint8_t *p = samplesOf(n);
            int32_t hi = 0, lo = 0;
            for (int k = 0; p && k < count; ++k) {
                const int32_t v = converted(n, p[k]);
                hi = k == 0 ? v : std::max(hi, v);
                lo = k == 0 ? v : std::min(lo, v);
            }
            channelMaximum[n] = hi;
            channelMinimum[n] = lo;
        }
    }

    const Traits m_traits;
    const jxvisa::VisaApi *m_visa = nullptr;
    jxvisa::ViSession m_rmSession = 0;
    jxvisa::ViSession m_instrSession = 0;
    jxvisa::ViStatus m_lastStatus = 0;
    char m_resourceText[256] = {};
    jxvisa::ViFindList m_findList = 0;
    jxvisa::ViUInt32 m_findCount = 0;
    jxvisa::ViUInt32 m_transferCount = 0;
    QByteArray m_tcpAddress;
    int32_t m_modelIndex = -1;
    int32_t m_connectError = 0;
    uint32_t m_channelMask = 0;
    int32_t m_coupling[kMaxChannels] = {};
    int32_t m_bandwidthLimit[kMaxChannels] = {};
    double m_samplePeriod = 1e-9;
    int64_t m_sampleRate = 1000000000;
    double m_triggerPosition = -0.0;
    int32_t m_points = 0;
    int32_t m_capacity = 0;
    int32_t m_stride = 0; // bytes from one channel's first sample to the next one's (>= m_points)
    std::unique_ptr<uint8_t[]> m_samples;
    double m_yOffset[kMaxChannels] = {};
    double m_yMultiplier[kMaxChannels] = {};
    double m_auxValue[kMaxChannels] = {};
    double m_probeAttenuation[kMaxChannels] = {};

    // Opens a resource, asks its identification and fills its report row; true when it is a
    // known model.
    bool openAndIdentify(const char *resource, StackConnectRow *row, jxvisa::ViSession *session);

private:
    bool bind();
    void closeSessions();
};
