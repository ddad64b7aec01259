#pragma once
// The driver of Rohde & Schwarz oscilloscopes: the Hameg family's words with the series'
// variants chosen by the model table's family code, the instrument recognised by the order
// number its identification prints, and samples scaled from the channel settings.

#include "apps/mixscope/stacking/dso/HAMEGDso.h"

constexpr int kRsModelRows = 52;
// The 52 models and the "End" row.
extern const DsoModelInfo RsModelTable[kRsModelRows + 1];

struct RsOrderNumber
{
    const char *text;  // as the identification reply prints it
    const char *model; // the model table's row name
};
constexpr int kRsOrderNumbers = 60;
extern const RsOrderNumber RsOrderNumberTable[kRsOrderNumbers];

class RSDso : public HamegFamilyDso
{
public:
    RSDso();

    bool isAcquisitionDone() override;
    int acquisitionStatus() override;
    bool setCoupling(int channel, int ac) override;
    bool setBandwidthLimit(int channel, int on) override;
    bool armSingle(StackDsoArmRecord *record) override;
    bool readWaveforms() override;
    void computeChannelExtremes() override;

protected:
    bool identifyReply(const char *reply) override;
    const char *triggerPositionPrefix() const override;

private:
    // The operation condition register's low 8 bits; false when the query failed.
    bool condition(int *value);
};
