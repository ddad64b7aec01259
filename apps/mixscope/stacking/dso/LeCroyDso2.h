#pragma once
// The driver of LeCroy oscilloscopes: LeCroy's own remote words over the shared VISA session,
// the traces' scaling from their waveform descriptors and the internal state register polled
// with counters that bound the wait.

#include "apps/mixscope/stacking/dso/VisaStackDso.h"

constexpr int kLeCroyModelRows = 107;
// The 107 models and the "End" row.
extern const DsoModelInfo LeCroyModelTable[kLeCroyModelRows + 1];

class LeCroyDso2 : public VisaStackDso
{
public:
    static constexpr int kStateReplyBytes = 512;
    static constexpr int kDescriptorBytes = 8192;

    LeCroyDso2();

    bool isAcquisitionDone() override;
    int acquisitionStatus() override;
    bool setCoupling(int channel, int ac) override;
    bool setBandwidthLimit(int channel, int on) override;
    bool setTriggerPosition(double *position) override;
    bool armSingle(StackDsoArmRecord *record) override;
    bool readWaveforms() override;
    bool stop() override;

    // A descriptor's value: the number after the first ":" that follows its key, 0 without it.
    static double DescriptorValue(const char *descriptor, const char *key);
    // The number that starts at the reply's first decimal digit.
    static int64_t StateValue(const char *reply);

    int pollCount() const { return m_pollCount; }
    int readyCount() const { return m_readyCount; }
    bool newSignalSeen() const { return m_newSignalSeen != 0; }

private:
    // "C<n>:TRACE?": bit n of the mask set when the trace is on; false only when the exchange failed.
    bool traceTest(int channel);
    bool descriptor(int channel, char *text);
    bool queryReal(const QByteArray &command, double *value);

    int32_t m_pollCount = 0;
    uint8_t m_newSignalSeen = 0;
    int32_t m_readyCount = 0;
};
