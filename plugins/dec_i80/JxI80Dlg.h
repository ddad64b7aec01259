#pragma once
// The settings dialog of the i8080 decoder, over the host's _PLUGINCFG: the WR, RD, CS, data and
// D/C channels, the bus widths the capture's channels allow, the bit order, the label colours and
// the decode range.

#include "plugins/framework/dialog/FieldBinder.h"
#include "plugins/framework/dialog/PluginSettingsDialog.h"

class ChannelRows;
class ColourPickerGrid;
class DecodeRangeBox;
class QCheckBox;
class QComboBox;

class JxI80Dlg : public PluginSettingsDialog
{
    Q_OBJECT
public:
    explicit JxI80Dlg(_PLUGINCFG *cfg, QWidget *parent = nullptr);

    ChannelRows *Channels() const { return m_channels; }
    QCheckBox *DcLine() const { return m_dcLine; }
    QComboBox *DataBus() const { return m_dataBus; }
    QComboBox *BitOrder() const { return m_bitOrder; }
    QComboBox *ReportData() const { return m_reportData; }
    ColourPickerGrid *Colours() const { return m_colours; }
    DecodeRangeBox *Range() const { return m_range; }

public slots:
    void OnDefault() override;

protected:
    bool StoreSettings(_PLUGINCFG *cfg) override;

private:
    int width() const;
    void onDataBus();
    void onDcLine();

    ChannelRows *m_channels;
    QCheckBox *m_dcLine;
    QComboBox *m_dataBus;
    QComboBox *m_bitOrder;
    QComboBox *m_reportData;
    ColourPickerGrid *m_colours;
    DecodeRangeBox *m_range;
    FieldBinder m_fields;
};
