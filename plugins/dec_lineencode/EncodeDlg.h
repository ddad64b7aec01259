#pragma once
// The settings dialog of the line encoder, over the host's _PLUGINCFG: the data channel, the
// line code with its drawn example, the data rate (measured, or entered as a number with an
// optional "M" or "K"), and the decode range.

#include "plugins/framework/dialog/LineCodeDialog.h"

class EncodeDlg : public LineCodeDialog
{
    Q_OBJECT
public:
    explicit EncodeDlg(_PLUGINCFG *cfg, QWidget *parent = nullptr);

public slots:
    void OnDefault() override;

protected:
    bool StoreSettings(_PLUGINCFG *cfg) override;
};
