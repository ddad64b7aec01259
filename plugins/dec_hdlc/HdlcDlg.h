/*
 * Declares the dialog that shows the HDLC settings as combo boxes, a colour grid and a range box.
 * It is built over a settings block, loads it during construction and writes it back through
 * StoreSettings.
 */
#pragma once
// The settings dialog of the HDLC decoder, over the host's _PLUGINCFG.

#include "plugins/framework/dialog/ColourPickerGrid.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "plugins/framework/dialog/PluginSettingsDialog.h"

class QComboBox;
class QLabel;
class CColorPicker;

class HDLCDlg : public PluginSettingsDialog
{
    Q_OBJECT
public:
    // The values index the grid, the colour slots and the default colours alike, so their orders
    // must agree. Loading also relies on the three frame colours standing together after kFcs.
    enum Picker { kFlag, kAddress, kControl, kInformation, kFcs, kIFrame, kSFrame, kUFrame, kPickerCount };

    explicit HDLCDlg(_PLUGINCFG *cfg, QWidget *parent = nullptr);

    // Control access for tests.
    QComboBox *Data() const { return m_data; }
    QComboBox *Mode() const { return m_mode; }
    QComboBox *Parity() const { return m_parity; }
    QComboBox *Baud() const { return m_baud; }
    QComboBox *AddressBits() const { return m_addressBits; }
    QComboBox *ControlBits() const { return m_controlBits; }
    QComboBox *FcsBits() const { return m_fcsBits; }
    QComboBox *Order() const { return m_order; }
    QComboBox *From() const { return m_range->From(); }
    QComboBox *To() const { return m_range->To(); }
    CColorPicker *Colour(int which) const { return m_colours->Picker(which); }

public slots:
    void OnDefault() override;

protected:
    bool StoreSettings(_PLUGINCFG *cfg) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void OnInitDialog();

    // Plain pointers without initial values: the constructor creates the widgets, and Qt's parent
    // ownership deletes them with the dialog.
    QComboBox *m_data, *m_mode, *m_parity, *m_baud, *m_addressBits, *m_controlBits, *m_fcsBits, *m_order;
    ColourPickerGrid *m_colours;
    DecodeRangeBox *m_range;
    QLabel *m_headings[3];
};
