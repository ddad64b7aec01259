#pragma once
// The driver of Agilent and Keysight oscilloscopes: the shared VISA session with the series'
// SCPI variants chosen by the model table's family code.

#include "apps/mixscope/stacking/dso/VisaStackDso.h"

constexpr int kAgiModelRows = 222;
// The 222 models and the "End" row.
extern const DsoModelInfo AgiModelTable[kAgiModelRows + 1];

class AgiDso : public VisaStackDso
{
public:
    AgiDso();

    bool isAcquisitionDone() override;
    int acquisitionStatus() override;
    int64_t sampleRate() override;
    bool setCoupling(int channel, int ac) override;
    bool setBandwidthLimit(int channel, int on) override;
    bool setTriggerPosition(double *position) override;
    bool armSingle(StackDsoArmRecord *record) override;
    bool readWaveforms() override;
    bool stop() override;
    int probeFactor(int, bool) override { return 1; }
    double probeAttenuation(int channel) override;
    bool setProbeAttenuation(int channel, double value) override;
    bool queryChannelLabel(int channel) override;
    double channelAuxValue(int channel) override;
    void computeChannelExtremes() override;

protected:
    bool identifyReply(const char *reply) override;
    bool postOpen() override;

private:
    int family() const;
    bool familyIn(std::initializer_list<int> families) const;
    bool bigSeries() const { return familyIn({10, 11, 12}); }
    // A query whose reply is read as a real number into *value.
    bool queryReal(const char *command, double *value, int size = kNumberReplyBytes);
    bool readChannels();
};
