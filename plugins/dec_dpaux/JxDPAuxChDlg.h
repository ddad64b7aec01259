/*
 * Shows the stored settings in widgets, keeps dependent widgets in step while the user edits, and
 * writes the result back on request. The accessors hand out the live widgets, so a value set
 * through them ends up in what StoreSettings writes. Setting a value that way does not run the
 * slots, which answer user actions; the caller runs the matching one.
 */
#pragma once
// The DisplayPort AUX settings dialog over the host's block: the channel, the mode, what the
// report explains (DPCD registers with the DisplayPort or eDP version and the link coding, EDID),
// the first transaction's direction, six label colours and the decode range.

#include "plugins/framework/dialog/ChannelRows.h"
#include "plugins/framework/dialog/ColourPickerGrid.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "plugins/framework/dialog/PluginSettingsDialog.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class JxDPAuxChDlg : public PluginSettingsDialog
{
    Q_OBJECT
public:
    explicit JxDPAuxChDlg(_PLUGINCFG *cfg, QWidget *parent = nullptr);

    // The widgets behind these accessors belong to the dialog through Qt's parent ownership: use
    // them while it lives and do not delete them.
    ChannelRows *Channels() const { return m_channels; }
    QComboBox *Mode() const { return m_mode; }
    QCheckBox *ShowDpcd() const { return m_showDpcd; }
    QCheckBox *ShowEdid() const { return m_showEdid; }
    QRadioButton *DpVersion() const { return m_dpVersion; }
    QRadioButton *EdpVersion() const { return m_edpVersion; }
    QComboBox *DpList() const { return m_dpList; }
    QComboBox *EdpList() const { return m_edpList; }
    QLabel *CodingText() const { return m_codingText; }
    QComboBox *Coding() const { return m_coding; }
    QComboBox *Startup() const { return m_startup; }
    QLineEdit *Timeout() const { return m_timeout; }
    QPushButton *TimeoutUnit() const { return m_unitButton; }
    int Unit() const { return m_unit; }
    ColourPickerGrid *Colours() const { return m_colours; }
    DecodeRangeBox *Range() const { return m_range; }

public slots:
    void OnDefault() override;
    void OnShowDpcd();
    void OnDpVersion();
    void OnEdpVersion();
    void OnDpList();
    void OnEdpList();
    void OnUnit();
    void OnTimeoutEdited();

protected:
    // Writes the widgets' state into the given block and returns true in each case, as odd input
    // is clamped or replaced instead of refused.
    bool StoreSettings(_PLUGINCFG *cfg) override;

private:
    // Run once, at the end of the constructor.
    void OnInitDialog();
    void showUnit();

    ChannelRows *m_channels = nullptr;
    QComboBox *m_mode = nullptr;
    QCheckBox *m_showDpcd = nullptr;
    QCheckBox *m_showEdid = nullptr;
    QRadioButton *m_dpVersion = nullptr;
    QRadioButton *m_edpVersion = nullptr;
    QComboBox *m_dpList = nullptr;
    QComboBox *m_edpList = nullptr;
    QLabel *m_codingText = nullptr;
    QComboBox *m_coding = nullptr;
    // Index 0 is Request and 1 is Reply, stored as the start-reply field.
    QComboBox *m_startup = nullptr;
    QLabel *m_timeoutText = nullptr;
    QLineEdit *m_timeout = nullptr;
    QPushButton *m_unitButton = nullptr;
    int m_unit = 1; // 0 ns, 1 us, 2 ms, 3 s
    ColourPickerGrid *m_colours = nullptr;
    DecodeRangeBox *m_range = nullptr;
};
