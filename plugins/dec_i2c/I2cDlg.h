#pragma once
// The settings dialog of the I2C decoder, over the host's _PLUGINCFG.

#include "plugins/framework/dialog/ChannelRows.h"
#include "plugins/framework/dialog/ColourPickerGrid.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "plugins/framework/dialog/FieldBinder.h"
#include "plugins/framework/dialog/PluginSettingsDialog.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;
class QSpinBox;
class CColorPicker;
class cDoubleInputEdit;

class CI2cDlg : public PluginSettingsDialog
{
    Q_OBJECT
public:
    explicit CI2cDlg(_PLUGINCFG *cfg, QWidget *parent = nullptr);

    // Control access for tests.
    QSpinBox *SclSpin() const { return m_channels->Spin(0); }
    QSpinBox *SdaSpin() const { return m_channels->Spin(1); }
    QSpinBox *GlitchSpin() const { return m_glitchSpin; }
    QLabel *SclLabel() const { return m_channels->Label(0); }
    QLabel *GlitchLabel() const { return m_glitchLabel; }
    QRadioButton *SevenBit() const { return m_sevenBit; }
    QRadioButton *EightBit() const { return m_eightBit; }
    QComboBox *Columns() const { return m_columns; }
    QCheckBox *ShowNack() const { return m_showNack; }
    QCheckBox *Unwrap() const { return m_unwrap; }
    QCheckBox *ClockStretch() const { return m_clockStretch; }
    QCheckBox *IgnoreGlitch() const { return m_ignoreGlitch; }
    cDoubleInputEdit *Timeout() const { return m_timeout; }
    QComboBox *From() const { return m_range->From(); }
    QComboBox *To() const { return m_range->To(); }
    CColorPicker *Picker(int which) const { return m_colours->Picker(which); }

    // Stored timeout as the edit shows it ("0.0" for none).
    static QString TimeoutText(const _PLUGINCFG *cfg);
    // Timeout text into the three timeout words.
    static void StoreTimeout(_PLUGINCFG *cfg, const QString &text);

    // The pickers in grid order; the last two are hidden and keep colour fields 12 and 28.
    enum Picker { kStart, kRestart, kAddress, kDataWrite, kDataRead, kStop, kHidden1, kHidden2, kPickerCount };

public slots:
    void OnDefault() override;
    void OnClockStretch();

protected:
    bool StoreSettings(_PLUGINCFG *cfg) override;

private:
    void OnInitDialog();
    void updateGlitchLabel();

    ChannelRows *m_channels;
    QSpinBox *m_glitchSpin;
    QLabel *m_glitchLabel, *m_timeoutLabel, *m_usLabel;
    QRadioButton *m_sevenBit, *m_eightBit;
    QComboBox *m_columns;
    QCheckBox *m_showNack, *m_unwrap, *m_clockStretch, *m_ignoreGlitch;
    cDoubleInputEdit *m_timeout;
    ColourPickerGrid *m_colours;
    DecodeRangeBox *m_range;
    FieldBinder m_fields;
};
