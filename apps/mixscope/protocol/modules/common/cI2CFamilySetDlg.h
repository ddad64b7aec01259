#pragma once
// What the I2C-family settings pages share: the SCL/SDA channel rows and the threshold, shown
// from and stored into the I2C bus part of the module's parameter block with its address mode.
// Each page adds its own controls around them.

#include "apps/mixscope/protocol/pages/cCommonSetDlg.h"

class QGridLayout;
class QString;
class cI2CFamilyParam;

class cI2CFamilySetDlg : public cCommonSetDlg
{
    Q_OBJECT

protected:
    explicit cI2CFamilySetDlg(cI2CFamilyParam *param);

    // The channel widget in its grid with the page's title and the SCK/SDA rows; the port choice
    // shows what the block holds, so that OK keeps it.
    void SetupBusChannels(QGridLayout *grid, const QString &title);
    // The threshold widget in its grid, off on the extended port.
    void SetupBusThreshold(QGridLayout *grid);
    // Port, channels (and their masks), address mode, marker and thresholds into the block.
    void StoreBusSettings(int addrMode);
    // laPort: the channel widget's port choice; rows 0 and 1, 1600 mV.
    void DefaultBusSettings(bool laPort);

private:
    cI2CFamilyParam *m_pBusParam;
};
