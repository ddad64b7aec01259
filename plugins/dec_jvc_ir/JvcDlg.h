#pragma once
// The settings dialog of the JVC decoder, over the host's _PLUGINCFG: the receiver's channel,
// the four label colours and the decode range.

#include "plugins/framework/dialog/ChannelColourRangeDialog.h"

class JVCDlg : public ChannelColourRangeDialog
{
    Q_OBJECT
public:
    // Pickers in the dialog's order.
    enum Picker { kStart, kAddress, kCommand, kStop, kPickerCount };

    explicit JVCDlg(_PLUGINCFG *cfg, QWidget *parent = nullptr);

public slots:
    void OnDefault() override;

protected:
    bool StoreSettings(_PLUGINCFG *cfg) override;

private:
    void OnInitDialog();
};
