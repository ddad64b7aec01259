#pragma once
// The settings dialog of the Wiegand decoder, over the host's _PLUGINCFG: the channels of Data 0
// and Data 1 chosen from the capture's channels, the colours of data bytes and passed parity
// bits, the decode range.

#include "plugins/framework/dialog/PluginSettingsDialog.h"

class ColourPickerGrid;
class DecodeRangeBox;
class QComboBox;

class WiegandDlg : public PluginSettingsDialog
{
    Q_OBJECT
public:
    explicit WiegandDlg(_PLUGINCFG *cfg, QWidget *parent = nullptr);

    QComboBox *Data0() const { return m_data0; }
    QComboBox *Data1() const { return m_data1; }
    ColourPickerGrid *Colours() const { return m_colours; }
    DecodeRangeBox *Range() const { return m_range; }

public slots:
    void OnDefault() override;

protected:
    bool StoreSettings(_PLUGINCFG *cfg) override;

private:
    QComboBox *m_data0;
    QComboBox *m_data1;
    ColourPickerGrid *m_colours;
    DecodeRangeBox *m_range;
};
