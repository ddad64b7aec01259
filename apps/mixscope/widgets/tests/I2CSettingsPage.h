#pragma once
// The channel box and threshold box of a protocol settings page, as an I2C page lays them out:
// two rows (SCL, SDA), a bit-rate entry and a 1.6 V threshold.

#include "apps/mixscope/widgets/cChannelWidget.h"
#include "apps/mixscope/widgets/cThresWidget.h"

#include <QWidget>

struct I2CSettingsPage
{
    I2CSettingsPage(int sclChannel, int sdaChannel)
    {
        page.resize(660, 420);
        thres->move(40, 300);
        picker->Init(16, 2, 0, thres, false, false);
        picker->SetTitle("I2C");
        picker->SetChannelLabel(0, "SCL");
        picker->SetChannelLabel(1, "SDA");
        picker->SetRowChannel(0, sclChannel);
        picker->SetRowChannel(1, sdaChannel);
        picker->EnableBitRate("Data Rate:", true, 0);
        thres->SetThreshold(1600);
    }

    QWidget page;
    cChannelWidget *picker = new cChannelWidget(&page);
    cThresWidget *thres = new cThresWidget(&page);
};
