#pragma once
// The LPC settings dialog over the host's _PLUGINCFG: the six signal channels, the data edge,
// the fields the report shows, the record colours and the decode range. The block is written
// only on OK.

#include "plugins/framework/dialog/ChannelRows.h"
#include "plugins/framework/dialog/ColourPickerGrid.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "plugins/framework/dialog/PluginSettingsDialog.h"

class QCheckBox;
class QComboBox;
class QListWidget;

class cJxDlgLPC : public PluginSettingsDialog
{
    Q_OBJECT
public:
    explicit cJxDlgLPC(_PLUGINCFG *cfg, QWidget *parent = nullptr);

    // Control access for tests.
    QSpinBox *ChannelSpin(int input) const { return m_channels->Spin(input); }
    QLabel *ChannelLabel(int input) const { return m_channels->Label(input); }
    QCheckBox *LadBus() const { return m_ladBus; }
    QComboBox *DataEdge() const { return m_edge; }
    QListWidget *FieldList() const { return m_fields; }
    ColourPickerGrid *Colours() const { return m_colours; }
    QComboBox *From() const { return m_range->From(); }
    QComboBox *To() const { return m_range->To(); }

public slots:
    void OnDefault() override;

protected:
    bool StoreSettings(_PLUGINCFG *cfg) override;

private:
    void load(const _PLUGINCFG *cfg);

    ChannelRows *m_channels;
    QCheckBox *m_ladBus;
    QComboBox *m_edge;
    QListWidget *m_fields;
    ColourPickerGrid *m_colours;
    DecodeRangeBox *m_range;
};
