#pragma once
// The settings dialog of the LIN decoder, over the host's _PLUGINCFG: the input channel, the
// LIN version and checksum form, the bit rate, the description file (a list of paths kept in the
// list file of the data folder) and whether signals are interpreted with it, the label colours
// and the decode range.

#include "plugins/framework/dialog/PluginSettingsDialog.h"

class ColourPickerGrid;
class DecodeRangeBox;
class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;

class CLINDlg : public PluginSettingsDialog
{
    Q_OBJECT
public:
    explicit CLINDlg(_PLUGINCFG *cfg, QWidget *parent = nullptr);

    QSpinBox *Channel() const { return m_channel; }
    QLabel *ChannelName() const { return m_channelName; }
    QCheckBox *ShowScale() const { return m_showScale; }
    QCheckBox *ImportLdf() const { return m_import; }
    QListWidget *Paths() const { return m_paths; }
    QPushButton *AddButton() const { return m_add; }
    QPushButton *DeleteButton() const { return m_delete; }
    QRadioButton *Version(int i) const { return m_version[i]; }
    QComboBox *BaudRate() const { return m_baud; }
    QRadioButton *Classic() const { return m_classic; }
    QRadioButton *Enhanced() const { return m_enhanced; }
    ColourPickerGrid *Colours() const { return m_colours; }
    DecodeRangeBox *Range() const { return m_range; }

public slots:
    void OnDefault() override;

protected:
    bool StoreSettings(_PLUGINCFG *cfg) override;

private:
    void onInitDialog();
    void applyImport();
    void onVersion();
    void onAdd();
    void onDelete();
    void showChannelName(int channel);
    bool writeList(QString *why) const;

    QSpinBox *m_channel;
    QLabel *m_channelName;
    QCheckBox *m_showScale;
    QCheckBox *m_import;
    QListWidget *m_paths;
    QPushButton *m_add;
    QPushButton *m_delete;
    QRadioButton *m_version[3];
    QComboBox *m_baud;
    QRadioButton *m_classic;
    QRadioButton *m_enhanced;
    ColourPickerGrid *m_colours;
    DecodeRangeBox *m_range;
    bool m_initialised = false;
    bool m_pathsDeleted = false;
};
