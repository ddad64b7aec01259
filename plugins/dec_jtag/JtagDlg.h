#pragma once
// The JTAG settings dialog over the host's block: the range and the 14 colour slots, and three
// pages: the input channels, the data display with the instruction file's device list, and the
// states written to the report.

#include "plugins/dec_jtag/JtagDeviceFile.h"
#include "plugins/framework/dialog/ChannelRows.h"
#include "plugins/framework/dialog/ColourPickerGrid.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "plugins/framework/dialog/PluginSettingsDialog.h"
#include "plugins/framework/export/ExportLayer.h"

#include <QString>

class QCheckBox;
class QComboBox;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTreeWidget;

class cJxJtagDlg : public PluginSettingsDialog
{
    Q_OBJECT
public:
    explicit cJxJtagDlg(_PLUGINCFG *cfg, QWidget *parent = nullptr);

    // Control access for tests.
    QTabWidget *Tabs() const { return m_tabs; }
    ChannelRows *Channels() const { return m_channels; }
    QCheckBox *Trst() const { return m_trst; }
    QCheckBox *CJtag() const { return m_cjtag; }
    QCheckBox *Interpreter() const { return m_interpreter; }
    QTreeWidget *Devices() const { return m_devices; }
    QPushButton *Refresh() const { return m_refresh; }
    QPushButton *Edit() const { return m_edit; }
    QRadioButton *ShowTdi() const { return m_tdi; }
    QRadioButton *ShowTdo() const { return m_tdo; }
    QComboBox *BitOrder() const { return m_order; }
    QCheckBox *ReportState(int state) const { return m_report[state]; }
    QRadioButton *OneStream() const { return m_oneStream; }
    QRadioButton *BothStreams() const { return m_bothStreams; }
    ColourPickerGrid *Colours() const { return m_colours; }
    DecodeRangeBox *Range() const { return m_range; }
    const QString &InstructionFile() const { return m_filePath; }

public slots:
    void OnDefault() override;

protected:
    bool StoreSettings(_PLUGINCFG *cfg) override;

private:
    QWidget *channelPage();
    QWidget *advPage();
    QWidget *reportPage();
    void applyChannelRules();
    void fillDevices();
    void ensureFile();

    QTabWidget *m_tabs = nullptr;
    DecodeRangeBox *m_range = nullptr;
    ColourPickerGrid *m_colours = nullptr;
    ChannelRows *m_channels = nullptr;
    QCheckBox *m_trst = nullptr;
    QCheckBox *m_cjtag = nullptr;
    QCheckBox *m_interpreter = nullptr;
    QTreeWidget *m_devices = nullptr;
    QPushButton *m_refresh = nullptr;
    QPushButton *m_edit = nullptr;
    QRadioButton *m_tdi = nullptr;
    QRadioButton *m_tdo = nullptr;
    QComboBox *m_order = nullptr;
    QCheckBox *m_report[16] = {};
    QRadioButton *m_oneStream = nullptr;
    QRadioButton *m_bothStreams = nullptr;
    jtag::JtagDeviceFile m_file;
    QString m_filePath;
    int m_device = 0;
};

// The dialog over the layer's settings copy: shown modally, the copy rewritten only on OK.
void RunJtagDialog(PluginSettingsV2 *settings);
