#pragma once
// The SVI2 settings dialog over the host's _PLUGINCFG: the analysis mode (SVI2.x or SVI1.x), the
// display line, the channels of SVC, SVD and SVT, thirteen record colours and the decode range.

#include "plugins/framework/dialog/PluginSettingsDialog.h"

class CColorPicker;
class ChannelRows;
class DecodeRangeBox;
class QLabel;
class QRadioButton;

// The DefaultSettings body: channels 0, 1, 2, line count 3, range words 0, the colour words of
// the older layout, the SVT display flag, result word 1.
void Svi2ApplyDefaults(_PLUGINCFG *cfg);

class SVI2Dlg : public PluginSettingsDialog
{
    Q_OBJECT
public:
    explicit SVI2Dlg(_PLUGINCFG *cfg, QWidget *parent = nullptr);

    static constexpr int kPickers = 13;
    QRadioButton *Svi2Mode() const { return m_svi2; }
    QRadioButton *Svi1Mode() const { return m_svi1; }
    QRadioButton *ShowSvd() const { return m_svd; }
    QRadioButton *ShowSvt() const { return m_svt; }
    ChannelRows *Channels() const { return m_channels; }
    CColorPicker *Picker(int row) const { return m_pickers[row]; }
    QLabel *PickerLabel(int row) const { return m_pickerLabels[row]; }
    DecodeRangeBox *Range() const { return m_range; }

public slots:
    void OnDefault() override;
    void OnSvi1Mode();
    void OnSvi2Mode();

protected:
    bool StoreSettings(_PLUGINCFG *cfg) override;

private:
    QRadioButton *m_svi2, *m_svi1, *m_svd, *m_svt;
    ChannelRows *m_channels;
    CColorPicker *m_pickers[kPickers];
    QLabel *m_pickerLabels[kPickers];
    DecodeRangeBox *m_range;
};
