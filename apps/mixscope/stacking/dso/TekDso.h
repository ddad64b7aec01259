#pragma once
// The driver of Tektronix oscilloscopes: Tektronix's programming words over the shared VISA
// session, found over USB, TCP/IP or, when the USB search finds nothing, on the serial
// resources; 20 model families choose the trigger input, the sample-rate and delay queries and
// the waveform scaling.

#include "apps/mixscope/stacking/dso/VisaStackDso.h"

constexpr int kTekModelRows = 194;
// The 194 models and the "End" row.
extern const DsoModelInfo TekModelTable[kTekModelRows + 1];

class TekDso : public VisaStackDso
{
public:
    static constexpr int kChannelStateBytes = 16;
    static constexpr int kLabelBytes = 64;
    static constexpr int kPieceBytes = 1000;
    static constexpr int kArmPolls = 20;
    static constexpr int kSerialResources = 255;
    // Subtracted from every trigger position the instrument reports (74 ns).
    static constexpr double kTriggerDelayBase = 7.4e-8;

    TekDso();
    ~TekDso() override;

    bool open(const QString &address, int interfaceCode) override;
    bool isAcquisitionDone() override;
    int acquisitionStatus() override;
    bool setCoupling(int channel, int ac) override;
    bool setBandwidthLimit(int channel, int on) override;
    bool setTriggerPosition(double *position) override;
    bool armSingle(StackDsoArmRecord *record) override;
    bool readWaveforms() override;
    uint8_t *allocateSamples(int a, int b) override;
    const uint8_t *channelSamples(int channel) override;
    double yPostOffset(int channel) override;
    int sampleFormat() override { return m_sampleFormat; }
    bool setSampleFormat(int format) override;
    int bytesPerSample() override;
    int probeFactor(int, bool) override { return 1; }
    double probeAttenuation(int channel) override;
    bool setProbeAttenuation(int channel, double value) override;
    bool queryChannelLabel(int channel) override;
    bool modelName(QString *name) override;
    void computeChannelExtremes() override;

    bool serialLink() const { return m_serialLink != 0; }
    // The note modelName appends for the family's trigger input (empty for EXT and AUX).
    static const char *TriggerInputNote(int family);

protected:
    bool openAfterFailedSearch() override;

private:
    int family() const;
    bool queryReal(const char *command, double *value);
    bool queryText(const char *command, char *reply, int size);
    // Writes the command and stops at the first failure of a list.
    bool writeAll(std::initializer_list<const char *> commands);
    // A period from an X increment; false for one that is not a positive number.
    bool takePeriod(double period);
    // "DATA:STOP", "CURVE?" and the block into the channel's place; false when a read failed.
    bool readCurve(int channel, bool onePiece);
    void subtractMidscale(int channel);
    int64_t perChannelBytes() const;

    uint8_t m_serialLink = 0;
    int32_t m_sampleFormat = 1;
    double m_yPostOffset[kMaxChannels] = {};
};
