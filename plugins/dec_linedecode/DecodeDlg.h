#pragma once
// The settings dialog of the line decoder, over the host's _PLUGINCFG: the data channel, the
// line code with its drawn example, "Show Unknown", "Show Bus", the data rate (measured, or
// entered as a number with an optional "M" or "K"), and the decode range.

#include "plugins/framework/dialog/LineCodeDialog.h"

class QCheckBox;
class QLabel;

class DecodeDlg : public LineCodeDialog
{
    Q_OBJECT
public:
    explicit DecodeDlg(_PLUGINCFG *cfg, QWidget *parent = nullptr);

    QCheckBox *ShowUnknown() const { return m_showUnknown; }
    QCheckBox *ShowBus() const { return m_showBus; }
    // Below the data rate while Modified Miller is chosen: how its rate is entered.
    QLabel *RateHint() const { return m_rateHint; }

    // The picture of each decoder code in the encoder's numbering (NRZ-Space shows the
    // IEEE 802.3 Manchester picture).
    static int PictureOf(int code);

public slots:
    void OnDefault() override;

protected:
    bool StoreSettings(_PLUGINCFG *cfg) override;

private:
    QCheckBox *m_showUnknown;
    QCheckBox *m_showBus;
    QLabel *m_rateHint;
};
