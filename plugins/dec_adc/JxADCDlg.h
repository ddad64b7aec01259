#pragma once
// The settings dialog of the A/D converter decoder, over the host's _PLUGINCFG: the data width,
// the first data channel, the clock and chip select with their edge and level, MSB first,
// signed or unsigned values, the curve view with its form and bounds, the colours and the range.

#include "plugins/framework/dialog/PluginSettingsDialog.h"

class ChannelRows;
class ColourPickerGrid;
class DecodeRangeBox;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;

class CJxADCDlg : public PluginSettingsDialog
{
    Q_OBJECT
public:
    explicit CJxADCDlg(_PLUGINCFG *cfg, QWidget *parent = nullptr);

    QComboBox *Width() const { return m_width; }
    ChannelRows *Channels() const { return m_channels; } // 0 data start, 1 clock, 2 chip select
    QCheckBox *Clock() const { return m_clock; }
    QCheckBox *Select() const { return m_select; }
    QCheckBox *Msb() const { return m_msb; }
    QRadioButton *SignedMode() const { return m_signed; }
    QRadioButton *UnsignedMode() const { return m_unsigned; }
    QRadioButton *ActiveHigh() const { return m_high; }
    QRadioButton *ActiveLow() const { return m_low; }
    QRadioButton *Rising() const { return m_rising; }
    QRadioButton *Falling() const { return m_falling; }
    QCheckBox *Curve() const { return m_curve; }
    QRadioButton *Ramp() const { return m_ramp; }
    QRadioButton *Step() const { return m_step; }
    QCheckBox *DataBounds() const { return m_dataBounds; }
    QCheckBox *EnteredBounds() const { return m_entered; }
    QLineEdit *Top() const { return m_top; }
    QLineEdit *Bottom() const { return m_bottom; }
    ColourPickerGrid *Colours() const { return m_colours; } // 0 DATA, 1 the curve
    DecodeRangeBox *Range() const { return m_range; }

public slots:
    void OnDefault() override;

protected:
    bool StoreSettings(_PLUGINCFG *cfg) override;

private:
    void showBlock(const _PLUGINCFG *cfg);
    void clockClicked();
    void selectClicked();
    void curveClicked();
    void limitField(QLineEdit *field);
    int64_t boundLow() const;
    int64_t boundHigh() const;
    int64_t fieldValue(const QLineEdit *field) const;

    QComboBox *m_width;
    ChannelRows *m_channels;
    QCheckBox *m_clock, *m_select, *m_msb, *m_curve, *m_dataBounds, *m_entered;
    QRadioButton *m_signed, *m_unsigned, *m_high, *m_low, *m_rising, *m_falling, *m_ramp, *m_step;
    QLineEdit *m_top, *m_bottom;
    ColourPickerGrid *m_colours;
    DecodeRangeBox *m_range;
};
