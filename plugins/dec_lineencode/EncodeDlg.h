#pragma once
// The settings dialog of the line encoder, over the host's _PLUGINCFG: the data channel, the
// line code with its drawn example, the data rate (measured, or entered as a number with an
// optional "M" or "K"), and the decode range.

#include "plugins/framework/dialog/PluginSettingsDialog.h"

class ChannelRows;
class DecodeRangeBox;
class LineCodePicture;
class QCheckBox;
class QComboBox;
class QLineEdit;

class EncodeDlg : public PluginSettingsDialog
{
    Q_OBJECT
public:
    explicit EncodeDlg(_PLUGINCFG *cfg, QWidget *parent = nullptr);

    ChannelRows *Channel() const { return m_channel; }
    QComboBox *Codes() const { return m_codes; }
    LineCodePicture *Picture() const { return m_picture; }
    QCheckBox *AutoRate() const { return m_auto; }
    QLineEdit *Rate() const { return m_rate; }
    DecodeRangeBox *Range() const { return m_range; }

public slots:
    void OnDefault() override;

protected:
    bool StoreSettings(_PLUGINCFG *cfg) override;

private:
    ChannelRows *m_channel;
    QComboBox *m_codes;
    LineCodePicture *m_picture;
    QCheckBox *m_auto;
    QLineEdit *m_rate;
    DecodeRangeBox *m_range;
};
