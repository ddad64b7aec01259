#pragma once
// The settings dialog of the MIPI RFFE decoder, over a host block: SCLK and SDATA, the decode
// range, the eight field colours, the data-generator and raw-data options, the user's slave-ID
// table with its import, and the read sampling (Read or sRead).

#include "plugins/framework/dialog/PluginSettingsDialog.h"

struct PluginSettingsV2;
class ChannelRows;
class ColourPickerGrid;
class DecodeRangeBox;
class QCheckBox;
class QPushButton;
class QRadioButton;
class QTreeWidget;

class cJxMipiRffeDlg : public PluginSettingsDialog
{
    Q_OBJECT
public:
    explicit cJxMipiRffeDlg(_PLUGINCFG *cfg, QWidget *parent = nullptr);

    ChannelRows *Channels() const { return m_channels; }
    DecodeRangeBox *Range() const { return m_range; }
    ColourPickerGrid *Colours() const { return m_colours; }
    QCheckBox *SavePdt() const { return m_pdt; }
    QCheckBox *RawData() const { return m_raw; }
    QCheckBox *UserIds() const { return m_userIds; }
    QTreeWidget *SlaveList() const { return m_list; }
    QPushButton *ImportButton() const { return m_import; }
    QRadioButton *ReadButton() const { return m_read; }
    QRadioButton *SReadButton() const { return m_sRead; }

public slots:
    void OnDefault() override;
    void OnImport();

protected:
    bool StoreSettings(_PLUGINCFG *cfg) override;

private:
    void enableTable(bool on);
    void fillList();

    ChannelRows *m_channels;
    DecodeRangeBox *m_range;
    ColourPickerGrid *m_colours;
    QCheckBox *m_pdt;
    QCheckBox *m_raw;
    QCheckBox *m_userIds;
    QTreeWidget *m_list;
    QPushButton *m_import;
    QRadioButton *m_read;
    QRadioButton *m_sRead;
};

// Runs the dialog on the layer's settings copy (written back only on OK).
void RunRffeDialog(PluginSettingsV2 *settings);
