#pragma once
// The driver of the maker's own oscilloscopes: no VISA library, but the maker's VISA-like
// library loaded by name ("JxVisa64", else "JxQM5VVisa64"), which carries the oscilloscope
// program's remote commands to the instrument and brings its replies back. The model comes
// from the identification reply; arming can push the program's channel and time-base settings;
// the read brings 16-bit codes with their scaling; closed or destroyed, the driver gives the
// scope back the trigger and run state the user had before its first arm. Most state is process-wide (JxDsoShared), as
// there is never more than one driver.

#include "apps/mixscope/stacking/dso/DsoModelInfo.h"
#include "apps/mixscope/stacking/dso/StackDso.h"

#include <QString>

#include <cstdint>

constexpr int kJxModelRows = 10;
// The ten rows and "End": the byte-56 field is the trigger divisor, the byte-60 field the
// trigger range (hundredths of a percent), the byte-68 field the x offset of the last read.
extern const DsoModelInfo JxModelTable[kJxModelRows + 1];

struct JxDsoIdentEntry
{
    const char *text; // the designation the instrument prints; null ends the table
    int32_t row;
    int32_t productCode;
};
constexpr int kJxIdentEntries = 34;
extern const JxDsoIdentEntry JxIdentTable[kJxIdentEntries + 1];
// The product code of the deep-memory models whose depth depends on their channel count.
constexpr int32_t kJxDeepMemoryProduct = 0x5008;

class JxDso : public StackDso
{
public:
    static constexpr int kReplyBytes = 1024;
    static constexpr int kShortReplyBytes = 64;
    static constexpr double kTriggerDelay = 4.5e-8;
    // The arm's run/stop loop ends after this many rounds (400 ms each on the program's clock),
    // and its wait for a running scope to stop after as many polls of kArmPollMs.
    static constexpr int kArmRounds = 50;
    static constexpr int kArmPollMs = 100;

    JxDso();
    ~JxDso() override;

    // Where the libraries are looked for: empty (the default) means the lib folder beside the
    // program's folder, where the suite installs its own, then the system's library search by
    // name; a test names a folder of its libraries, which is then the only place looked at.
    static void SetLibraryFolder(const QString &folder);

    bool close() override;
    bool open(const QString &, int) override { return openDefault(); }
    bool openIpAddress(uint32_t, int) override { return openDefault(); }
    bool openDefault() override;
    bool identify() override;
    bool isAcquisitionDone() override;
    int acquisitionStatus() override;
    int64_t setSampleRate(int64_t samplesPerSecond) override;
    int64_t sampleRate() override;
    double samplePeriod() override;
    int setVerticalScale(int channel, int value) override;
    int verticalScale(int channel) override;
    bool setCoupling(int channel, int ac) override;
    int coupling(int channel) override;
    bool setBandwidthLimit(int channel, int on) override;
    int bandwidthLimit(int channel) override;
    bool setTriggerPosition(double *position) override;
    double triggerPosition() override;
    bool armSingle(StackDsoArmRecord *record) override;
    bool readWaveforms() override;
    uint8_t *allocateSamples(int unused, int points) override;
    const uint8_t *channelSamples(int channel) override;
    int analogChannelCount() override;
    int recordLength(int current) override;
    bool setRecordLength(int points) override;
    int64_t sampleIndexAt(double time) override;
    bool stop() override;
    bool modelName(QString *name) override;
    bool modelNumber(int *number) override;
    bool modelRecord(void *record) override;
    double yOffset(int channel) override;
    double yMultiplier(int channel) override;
    double yPostOffset(int channel) override;
    bool setYOffset(int channel, double value) override;
    bool setYMultiplier(int channel, double value) override;
    bool setYPostOffset(int channel, double value) override;
    int sampleFormat() override { return m_sampleFormat; }
    bool setSampleFormat(int format) override;
    int bytesPerSample() override;
    int channelEnabled(int channel) override;
    bool setChannelMask(int mask) override;
    int connectError() override { return m_connectError; }
    double channelAuxValue(int channel) override;
    bool setChannelAuxValue(int channel, double value) override;
    void selectMemoryDepth(int option) override;
    int probeFactor(int channel, bool tenTimes) override;
    void setProbeFactor(int channel, int factor) override;
    bool controlsSettings() override;
    void setControlsSettings(bool on) override;
    int measurement(int channel, int item) override;
    int channelPosition(int channel, int fallback) override;
    void computeChannelExtremes() override;
    bool writeCommand(const char *command) override;
    bool readReply(char *buffer, int size) override;

    // The row of the connected model, -1 when none.
    static int ModelRow();
    // The memory depth of the option for the second family's models.
    static int MemoryOptionPoints(int option);

private:
    int channels() const;
    // One exchange under the command lock: the command (when the library is loaded), then a
    // read of up to `size` bytes into the shared reply; false when the read failed (the reply
    // keeps the previous text).
    bool query(const char *command, int size = kReplyBytes);
    bool query(const QByteArray &command, int size = kReplyBytes) { return query(command.constData(), size); }
    void command(const char *command);
    void command(const QByteArray &text) { command(text.constData()); }
    const char *reply() const;
    int64_t integerReply() const;
    double realReply() const;
    bool libraryLoaded() const;
    int statusNibble();
    void probeQuery(int channel);
    void allocateBuffer();
    void resize(int points);
    bool bindLibrary(int which);
    // Un-stacking: gives the scope back what the first arm of the connection changed.
    void restoreUserTrigger();
    void unload();

    double m_yOffset[kMaxChannels] = {};
    double m_yMultiplier[kMaxChannels] = {};
    double m_yPostOffset[kMaxChannels] = {};
    double m_auxValue[kMaxChannels] = {};
    int32_t m_sampleFormat = 2;
    uint32_t m_channelMask = 0;
    int32_t m_connectError = 0;
    double m_triggerOffset = 0.0;
};
