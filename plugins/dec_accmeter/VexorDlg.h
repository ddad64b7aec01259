#pragma once
// The settings dialog of the accelerometer decoder, over the host's _PLUGINCFG: the channels of
// CS, CLK, SDI and SDO, the CS level and the sampling edges, the chip model and its initial
// full-scale range, the curve view and its axes, advanced decoding with its averaging window,
// the label colours and the range to decode.

#include "plugins/framework/dialog/PluginSettingsDialog.h"

class ChannelRows;
class ColourPickerGrid;
class DecodeRangeBox;
class QCheckBox;
class QComboBox;
class QSpinBox;

class CVexorDlg : public PluginSettingsDialog
{
    Q_OBJECT
public:
    explicit CVexorDlg(_PLUGINCFG *cfg, QWidget *parent = nullptr);

    ChannelRows *Channels() const { return m_channels; } // CS, CLK, SDI, SDO
    QComboBox *CsLevel() const { return m_cs; }
    QComboBox *SdiEdge() const { return m_sdi; }
    QComboBox *SdoEdge() const { return m_sdo; }
    QComboBox *Model() const { return m_model; }
    QComboBox *FullScale() const { return m_scale; }
    QCheckBox *Plot() const { return m_plot; }
    QCheckBox *Axis(int k) const { return m_axis[k]; }
    QCheckBox *AdvancedDecode() const { return m_advanced; }
    QCheckBox *Average() const { return m_average; }
    QSpinBox *Before() const { return m_before; }
    QSpinBox *After() const { return m_after; }
    ColourPickerGrid *Colours() const { return m_colours; } // R/W, M/S, Address, Data
    DecodeRangeBox *Range() const { return m_range; }

public slots:
    void OnDefault() override;

protected:
    bool StoreSettings(_PLUGINCFG *cfg) override;

private:
    void fillScales(int model);
    void enableControls();

    ChannelRows *m_channels;
    QComboBox *m_cs, *m_sdi, *m_sdo, *m_model, *m_scale;
    QCheckBox *m_plot, *m_axis[3], *m_advanced, *m_average;
    QSpinBox *m_before, *m_after;
    std::vector<QWidget *> m_averageTexts;
    std::vector<int> m_scaleCodes; // the code of each full-scale item
    ColourPickerGrid *m_colours;
    DecodeRangeBox *m_range;
};
