#pragma once
// The settings dialog of the ISELED decoder, over the host's _PLUGINCFG: the data channel, the
// eight label colours and the decoded stretch.

#include "plugins/framework/dialog/ChannelColourRangeDialog.h"

class DigitalLEDDlg : public ChannelColourRangeDialog
{
    Q_OBJECT
public:
    // The colour pickers stand in the order of DigitalLed::Colour.
    explicit DigitalLEDDlg(_PLUGINCFG *cfg, QWidget *parent = nullptr);

public slots:
    void OnDefault() override;

protected:
    bool StoreSettings(_PLUGINCFG *cfg) override;

private:
    void OnInitDialog();
};
