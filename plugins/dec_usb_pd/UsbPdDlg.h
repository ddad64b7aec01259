#pragma once
// The USB PD settings dialog over the host's block: the two CC channels, the VDM description file
// (its switch, the file shown read-only, Refresh and Edit...), the report and detection options,
// six label colours and the decode range.

#include "plugins/framework/dialog/ChannelRows.h"
#include "plugins/framework/dialog/ColourPickerGrid.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "plugins/framework/dialog/PluginSettingsDialog.h"

#include <QString>

class QCheckBox;
class QPlainTextEdit;
class QPushButton;

class cJxUSB_PDDlg : public PluginSettingsDialog
{
    Q_OBJECT
public:
    // The pickers in the dialog's order and the colour slot each one sets.
    static constexpr int kPickers = 6;
    static constexpr int kPickerSlots[kPickers] = {0, 1, 2, 5, 3, 4};

    explicit cJxUSB_PDDlg(_PLUGINCFG *cfg, QWidget *parent = nullptr);

    ChannelRows *Channels() const { return m_channels; }
    QCheckBox *Vdm() const { return m_vdm; }
    QPlainTextEdit *VdmText() const { return m_text; }
    QPushButton *Refresh() const { return m_refresh; }
    QPushButton *Edit() const { return m_edit; }
    QCheckBox *DetailReport() const { return m_detail; }
    QCheckBox *SymbolView() const { return m_symbols; }
    QCheckBox *Strict() const { return m_strict; }
    ColourPickerGrid *Colours() const { return m_colours; }
    DecodeRangeBox *Range() const { return m_range; }
    const QString &VdmFile() const { return m_path; }

public slots:
    void OnDefault() override;
    void OnRefresh();
    void reject() override;

protected:
    bool StoreSettings(_PLUGINCFG *cfg) override;

private:
    void showFile(qint64 limit);
    void enableVdm(bool on);

    ChannelRows *m_channels = nullptr;
    QCheckBox *m_vdm = nullptr;
    QPlainTextEdit *m_text = nullptr;
    QPushButton *m_refresh = nullptr;
    QPushButton *m_edit = nullptr;
    QCheckBox *m_detail = nullptr;
    QCheckBox *m_symbols = nullptr;
    QCheckBox *m_strict = nullptr;
    ColourPickerGrid *m_colours = nullptr;
    DecodeRangeBox *m_range = nullptr;
    QString m_path;
};
