#pragma once
// The settings dialog of the line decoder, over the host's _PLUGINCFG: the data channel, the
// line code with its drawn example, "Show Unknown", "Show Bus", the data rate (measured, or
// entered as a number with an optional "M" or "K"), and the decode range.

#include "plugins/framework/dialog/PluginSettingsDialog.h"

class ChannelRows;
class DecodeRangeBox;
class LineCodePicture;
class QCheckBox;
class QComboBox;
class QLineEdit;

class DecodeDlg : public PluginSettingsDialog
{
    Q_OBJECT
public:
    explicit DecodeDlg(_PLUGINCFG *cfg, QWidget *parent = nullptr);

    ChannelRows *Channel() const { return m_channel; }
    QComboBox *Codes() const { return m_codes; }
    LineCodePicture *Picture() const { return m_picture; }
    QCheckBox *ShowUnknown() const { return m_showUnknown; }
    QCheckBox *ShowBus() const { return m_showBus; }
    QCheckBox *AutoRate() const { return m_auto; }
    QLineEdit *Rate() const { return m_rate; }
    DecodeRangeBox *Range() const { return m_range; }

    // The picture of each decoder code in the encoder's numbering (NRZ-Space shows the
    // IEEE 802.3 Manchester picture).
    static int PictureOf(int code);

public slots:
    void OnDefault() override;

protected:
    bool StoreSettings(_PLUGINCFG *cfg) override;

private:
    ChannelRows *m_channel;
    QComboBox *m_codes;
    LineCodePicture *m_picture;
    QCheckBox *m_showUnknown;
    QCheckBox *m_showBus;
    QCheckBox *m_auto;
    QLineEdit *m_rate;
    DecodeRangeBox *m_range;
};
