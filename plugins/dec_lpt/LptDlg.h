#pragma once
// The LPT (EPP) settings dialog over the host's _PLUGINCFG: Data0 (the other data lines follow
// it), the four control lines, the optional /nInit and /nIntr (kept hidden), the Address Table
// Report, the record colours and the decode range. The block is written only on OK.

#include "plugins/framework/dialog/ChannelRows.h"
#include "plugins/framework/dialog/ColourPickerGrid.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "plugins/framework/dialog/PluginSettingsDialog.h"

class QCheckBox;
class QLabel;

class cJxDlgLPT : public PluginSettingsDialog
{
    Q_OBJECT
public:
    // Rows of the channel group: Data0, the four control lines, /nInit, /nIntr.
    enum Row { kData0Row, kWriteRow, kWaitRow, kDataStrobeRow, kAddressStrobeRow, kInitRow, kIntrRow, kRows };

    explicit cJxDlgLPT(_PLUGINCFG *cfg, QWidget *parent = nullptr);

    // Control access for tests.
    QSpinBox *Spin(int row) const { return m_channels->Spin(row); }
    QCheckBox *Switch(int row) const { return row == kInitRow ? m_init : m_intr; }
    QLabel *DataRange() const { return m_dataRange; }
    QCheckBox *AddressTableReport() const { return m_addressTable; }
    ColourPickerGrid *Colours() const { return m_colours; }
    QComboBox *From() const { return m_range->From(); }
    QComboBox *To() const { return m_range->To(); }

public slots:
    void OnDefault() override;

protected:
    bool StoreSettings(_PLUGINCFG *cfg) override;

private:
    void load(_PLUGINCFG *cfg);
    void refreshDataRange();

    ChannelRows *m_channels;
    QLabel *m_dataRange;
    QCheckBox *m_init, *m_intr, *m_addressTable;
    ColourPickerGrid *m_colours;
    DecodeRangeBox *m_range;
};
