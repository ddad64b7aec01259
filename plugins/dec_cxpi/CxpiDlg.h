#pragma once
// The CXPI settings dialog over the layer's settings copy: the channel, four colour nibbles, the
// bit rate (with a custom rate), encoding, polarity, sample point, tolerance, the CRC rows, PTYPE
// detection, the counter check, the decode range and the report's data columns.

#include "plugins/dec_cxpi/CxpiSettings.h"
#include "plugins/framework/dialog/ColourPickerGrid.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "plugins/framework/dialog/PluginSettingsDialog.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;

class cJxCXPIDlg : public PluginSettingsDialog
{
    Q_OBJECT
public:
    explicit cJxCXPIDlg(_PLUGINCFG *cfg, QWidget *parent = nullptr);

    QSpinBox *ChannelSpin() const { return m_spin; }
    QLabel *ChannelText() const { return m_channelText; }
    ColourPickerGrid *Colours() const { return m_colours; }
    DecodeRangeBox *Range() const { return m_range; }
    QComboBox *BitRate() const { return m_rate; }
    QLineEdit *CustomRate() const { return m_custom; }
    QComboBox *Encoding() const { return m_encoding; }
    QComboBox *Polarity() const { return m_polarity; }
    QComboBox *SamplePoint() const { return m_samplePoint; }
    QComboBox *Tolerance() const { return m_tolerance; }
    QComboBox *Crc8() const { return m_crc8; }
    QComboBox *Crc16() const { return m_crc16; }
    QCheckBox *DetectPtype() const { return m_ptype; }
    QCheckBox *CheckCounter() const { return m_counter; }
    QComboBox *DataColumns() const { return m_columns; }

public slots:
    void OnDefault() override;

protected:
    bool StoreSettings(_PLUGINCFG *cfg) override;

private:
    void showOptions(const cxpi::Options &o, int32_t channel);

    QSpinBox *m_spin = nullptr;
    QLabel *m_channelText = nullptr;
    ColourPickerGrid *m_colours = nullptr;
    DecodeRangeBox *m_range = nullptr;
    QComboBox *m_rate = nullptr, *m_encoding = nullptr, *m_polarity = nullptr, *m_samplePoint = nullptr,
              *m_tolerance = nullptr, *m_crc8 = nullptr, *m_crc16 = nullptr, *m_columns = nullptr;
    QLineEdit *m_custom = nullptr;
    QCheckBox *m_ptype = nullptr, *m_counter = nullptr;
};
