#pragma once
// The settings dialog of the TC6 decoder, over the host's _PLUGINCFG: the four SPI lines, the
// decode range, report and display options, the MAC-PHY configuration assumed at the start of a
// capture, and the Ethernet frame options. The block is written only on OK.

#include "plugins/framework/dialog/ChannelRows.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "plugins/framework/dialog/FieldBinder.h"
#include "plugins/framework/dialog/PluginSettingsDialog.h"

class QCheckBox;
class QComboBox;
class QSpinBox;

class COATC6Dlg : public PluginSettingsDialog
{
    Q_OBJECT
public:
    explicit COATC6Dlg(_PLUGINCFG *cfg, QWidget *parent = nullptr);

    // Control access for tests.
    QSpinBox *ChannelSpin(int input) const { return m_channels->Spin(input); }
    QComboBox *From() const { return m_range->From(); }
    QComboBox *To() const { return m_range->To(); }
    QCheckBox *CtrlDetail() const { return m_ctrlDetail; }
    QCheckBox *ExportPcap() const { return m_pcap; }
    QComboBox *WaveformDisplay() const { return m_display; }
    QCheckBox *ProtectedMode() const { return m_protected; }
    QCheckBox *Timestamp() const { return m_timestamp; }
    QComboBox *TimestampSize() const { return m_timestampSize; }
    QComboBox *PayloadSize() const { return m_payload; }
    QCheckBox *TxFcs() const { return m_txFcs; }
    QCheckBox *FcsByteOrder() const { return m_byteOrder; }
    QCheckBox *ShowPacket() const { return m_showPacket; }
    QCheckBox *DataFilter() const { return m_filter; }
    QSpinBox *FilterCount() const { return m_count; }
    QComboBox *ReportData() const { return m_reportData; }

public slots:
    void OnDefault() override;

protected:
    bool StoreSettings(_PLUGINCFG *cfg) override;

private:
    void load(const _PLUGINCFG *cfg);

    ChannelRows *m_channels;
    DecodeRangeBox *m_range;
    QCheckBox *m_ctrlDetail, *m_pcap, *m_protected, *m_timestamp, *m_txFcs, *m_byteOrder, *m_showPacket, *m_filter;
    QComboBox *m_display, *m_timestampSize, *m_payload, *m_reportData;
    QSpinBox *m_count;
    FieldBinder m_fields;
};
