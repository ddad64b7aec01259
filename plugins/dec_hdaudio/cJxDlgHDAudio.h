#pragma once
// The settings dialog of the HD Audio link decoder, over the host's _PLUGINCFG: the SYNC, BCLK
// and data-line channels, the direction, the thirteen field colours and the decode range. The
// RST# channel, the number of data lines and the channels of data lines 1 to 3 are kept hidden
// from the user, but carried between the block and the dialog.
//
// Default writes the plug-in's defaults into the block at once (as DefaultSettings does), so a
// Cancel after it leaves them there; OK stores the controls.

#include "plugins/framework/dialog/PluginSettingsDialog.h"

#include <array>

class CColorPicker;
class DecodeRangeBox;
class JxChCEdit;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QRadioButton;
class QSpinBox;

class cJxDlgHDAudio : public PluginSettingsDialog
{
    Q_OBJECT
public:
    explicit cJxDlgHDAudio(_PLUGINCFG *cfg, QWidget *parent = nullptr);

    // The channel fields in their order.
    enum Field { kSync, kBclk, kRst, kData0, kData1, kData2, kData3, kFields };
    // The colour combos in the order of the colour slots (nibble k of the colour word).
    static constexpr int kColours = 13;

    // DefaultSettings and the Default button: the plug-in's defaults into the block.
    static void ApplyDefaults(_PLUGINCFG *cfg);

    QSpinBox *Spin(int field) const { return m_spins[size_t(field)]; }
    JxChCEdit *Edit(int field) const { return m_edits[size_t(field)]; }
    CColorPicker *Colour(int slot) const { return m_colours[size_t(slot)]; }
    QCheckBox *Rst() const { return m_rst; }
    QComboBox *Lines() const { return m_lines; }
    QRadioButton *SdiButton() const { return m_sdi; }
    QRadioButton *SdoButton() const { return m_sdo; }
    QGroupBox *ResponseGroup() const { return m_response; }
    QGroupBox *CommandGroup() const { return m_command; }
    DecodeRangeBox *Range() const { return m_range; }

public slots:
    void OnDefault() override;
    void OnSdi();
    void OnSdo();

protected:
    bool StoreSettings(_PLUGINCFG *cfg) override;

private:
    void OnInitDialog();
    void directionAction(bool sdo);
    void showChannelTexts();

    std::array<QSpinBox *, kFields> m_spins{};
    std::array<JxChCEdit *, kFields> m_edits{};
    std::array<CColorPicker *, kColours> m_colours{};
    QCheckBox *m_rst;
    QComboBox *m_lines;
    QRadioButton *m_sdi, *m_sdo;
    QGroupBox *m_response, *m_command;
    DecodeRangeBox *m_range;
};
