#pragma once
// The settings dialog of the M-Bus decoder, over the host's _PLUGINCFG: the Master line and, when
// "Slave" is ticked, the Slave line, each with its polarity; the bit rate measured or typed, the
// parity, the bit order and the advanced report; the seven field colours; the decode range.

#include "plugins/framework/dialog/FieldBinder.h"
#include "plugins/framework/dialog/PluginSettingsDialog.h"

class ColourPickerGrid;
class DecodeRangeBox;
class QCheckBox;
class QComboBox;

class ProtocolDlg : public PluginSettingsDialog
{
    Q_OBJECT
public:
    explicit ProtocolDlg(_PLUGINCFG *cfg, QWidget *parent = nullptr);

    // Control access for tests.
    QComboBox *MasterChannel() const { return m_channel[0]; }
    QComboBox *SlaveChannel() const { return m_channel[1]; }
    QComboBox *MasterPolarity() const { return m_polarity[0]; }
    QComboBox *SlavePolarity() const { return m_polarity[1]; }
    QCheckBox *Slave() const { return m_slave; }
    QCheckBox *AutoDetect() const { return m_auto; }
    QComboBox *BaudRate() const { return m_baud; }
    QComboBox *Parity() const { return m_parity; }
    QCheckBox *MsbFirst() const { return m_msbFirst; }
    QCheckBox *AdvancedReport() const { return m_advanced; }
    ColourPickerGrid *Colours() const { return m_colours; }
    DecodeRangeBox *Range() const { return m_range; }

public slots:
    // The defaults into the controls, and the Master line alone into the block at once.
    void OnDefault() override;

protected:
    bool StoreSettings(_PLUGINCFG *cfg) override;

private:
    void showDefaults();
    void load(const _PLUGINCFG *cfg);
    void enableSlave(bool on);

    QComboBox *m_channel[2];
    QComboBox *m_polarity[2];
    QCheckBox *m_slave;
    QCheckBox *m_auto;
    QComboBox *m_baud;
    QComboBox *m_parity;
    QCheckBox *m_msbFirst;
    QCheckBox *m_advanced;
    ColourPickerGrid *m_colours;
    FieldBinder m_fields;
    DecodeRangeBox *m_range;
};
