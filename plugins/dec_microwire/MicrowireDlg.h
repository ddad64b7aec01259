/*
 * Lets a user edit the decoder's channels, colours, EEPROM part, signal edges, report layout and
 * decode range. The controls hold the working values: construction fills them from the block,
 * OnDefault() resets them, and StoreSettings() writes them back.
 */
#pragma once
// The settings dialog of the Microwire decoder, over the host's _PLUGINCFG.

#include "plugins/framework/dialog/ChannelRows.h"
#include "plugins/framework/dialog/ColourPickerGrid.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "plugins/framework/dialog/PluginSettingsDialog.h"

class QComboBox;
class QLabel;
class QRadioButton;
class QSpinBox;
class CColorPicker;

class CMicrowireDlg : public PluginSettingsDialog
{
    Q_OBJECT
public:
    // Pickers in the order of the colour word.
    enum Picker { kEwen, kWrite, kRead, kEwds, kErase, kEraseAll, kWriteAll, kPickerCount };
    // The order is shared by the channel rows and by the default inputs, where signal i gets
    // channel i.
    enum Channel { kCs, kClk, kDi, kDo, kChannelCount };

    explicit CMicrowireDlg(_PLUGINCFG *cfg, QWidget *parent = nullptr);

    // Control access for tests.
    QSpinBox *ChannelSpin(int which) const { return m_channels->Spin(which); }
    QLabel *ChannelLabel(int which) const { return m_channels->Label(which); }
    CColorPicker *Colour(int which) const { return m_colours->Picker(which); }
    QComboBox *Parts() const { return m_parts; }
    QComboBox *Layout() const { return m_layout; }
    QComboBox *From() const { return m_range->From(); }
    QComboBox *To() const { return m_range->To(); }
    QRadioButton *CsHigh() const { return m_csHigh; }
    QRadioButton *CsLow() const { return m_csLow; }
    QRadioButton *DiRising() const { return m_diRising; }
    QRadioButton *DiFalling() const { return m_diFalling; }
    QRadioButton *DoRising() const { return m_doRising; }
    QRadioButton *DoFalling() const { return m_doFalling; }

public slots:
    void OnDefault() override;

protected:
    // Replaces the flags and the first three settings words completely instead of merging into
    // them.
    bool StoreSettings(_PLUGINCFG *cfg) override;

private:
    void OnInitDialog();
    // Selects by part number, not by position in the sorted list.
    void selectPart(uint32_t number);

    // The controls are created in the constructor and end up owned by the dialog through its
    // layouts, so there is nothing to delete here.
    ChannelRows *m_channels;
    ColourPickerGrid *m_colours;
    DecodeRangeBox *m_range;
    QComboBox *m_parts, *m_layout;
    QRadioButton *m_csHigh, *m_csLow, *m_diRising, *m_diFalling, *m_doRising, *m_doFalling;
};
