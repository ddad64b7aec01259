#pragma once
// The eSPI settings dialog over the host's _PLUGINCFG: the eight channels, the report and detail
// options, the link defaults (I/O mode, alert mode, CS level, response edge), the protocol
// timing sliders, the filter mode with its four quick-filter items, eight label colours and the
// decode range.

#include "plugins/framework/dialog/ChannelRows.h"
#include "plugins/framework/dialog/ColourPickerGrid.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "plugins/framework/dialog/PluginSettingsDialog.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QSlider;

class cJxeSPIDLG : public PluginSettingsDialog
{
    Q_OBJECT
public:
    enum Check {
        kAlertBox, kReducedBox, kStatusBitsBox, kConfigDetailBox, kGlitchBox, kRawBox, kAutoTimingBox, kVWireBox,
        kResetBox, kEcKbcBox, kOobBox, kRpmcBox, kCrcPopupBox, kCheckCount
    };
    enum Combo { kIoModeCombo, kAlertModeCombo, kCsModeCombo, kResponseEdgeCombo, kFilterModeCombo, kComboCount };

    explicit cJxeSPIDLG(_PLUGINCFG *cfg, QWidget *parent = nullptr);

    ChannelRows *Channels() const { return m_channels; }
    QCheckBox *Box(Check c) const { return m_checks[c]; }
    QComboBox *ComboBox(Combo c) const { return m_combos[c]; }
    QComboBox *QuickItem(int i) const { return m_quick[i]; }
    QSlider *OutputValid() const { return m_outputValid; }
    QSlider *Deselect() const { return m_deselect; }
    QLabel *OutputValidText() const { return m_outputValidText; }
    QLabel *DeselectText() const { return m_deselectText; }
    ColourPickerGrid *Colours() const { return m_colours; }
    DecodeRangeBox *Range() const { return m_range; }

public slots:
    void OnDefault() override;

protected:
    bool StoreSettings(_PLUGINCFG *cfg) override;

private:
    void applyRules();
    void refreshTexts();
    void onFilterMode(int index);

    ChannelRows *m_channels;
    QCheckBox *m_checks[kCheckCount];
    QComboBox *m_combos[kComboCount];
    QComboBox *m_quick[4];
    QLabel *m_outputValidCaption, *m_deselectCaption;
    QSlider *m_outputValid, *m_deselect;
    QLabel *m_outputValidText, *m_deselectText;
    QLabel *m_alertModeCaption;
    ColourPickerGrid *m_colours;
    DecodeRangeBox *m_range;
};
