// The MIPI RFFE General page: the SCLK and SDATA channels and probes, the working voltage VDD,
// the frequency range, the test point and the read operation.
#pragma once

#include "apps/scopeapp/ev/EVSettingsPages.h"

#include <memory>

namespace Ui {
class EVRFFE_General;
}

class EVRFFE_General : public EVTwoLineGeneral
{
    Q_OBJECT
public:
    EVRFFE_General(VirtualEVStruct *data, int channelCount, int reserved, QWidget *parent = nullptr);
    ~EVRFFE_General() override;

    void StoreToStruct(VirtualEVStruct *data) override;
    void LoadFromStruct(VirtualEVStruct *data) override;
    void SetDefaults() override;

private:
    std::unique_ptr<Ui::EVRFFE_General> ui;
};
