#pragma once
// The settings dialog of the smart-card decoder, over the host's _PLUGINCFG: the CLK, DATA and
// RST channels (CLK and RST may be left unused), the protocol options (baud rate or AUTO, the
// interpreter's initial state, the idle timeout in etu, bit order and inversion), the five
// record colours and the decode range. OK writes every field; Cancel and closing leave 2 in the
// result word and nothing else.

#include "plugins/framework/dialog/ChannelRows.h"
#include "plugins/framework/dialog/ColourPickerGrid.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "plugins/framework/dialog/PluginSettingsDialog.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;

class SmartCardDlg : public PluginSettingsDialog
{
    Q_OBJECT
public:
    explicit SmartCardDlg(_PLUGINCFG *cfg, QWidget *parent = nullptr);

    QCheckBox *Clk() const { return m_clk; }
    QCheckBox *Rst() const { return m_rst; }
    QSpinBox *ChannelSpin(int line) const { return m_channels->Spin(line); }
    QComboBox *BaudRate() const { return m_baud; }
    QComboBox *InitState() const { return m_initState; }
    QLineEdit *Timeout() const { return m_timeout; }
    QLabel *TimeoutText() const { return m_timeoutText; }
    QCheckBox *MsbFirst() const { return m_msbFirst; }
    QCheckBox *InvertBits() const { return m_invert; }
    ColourPickerGrid *Colours() const { return m_colours; }
    QComboBox *From() const { return m_range->From(); }
    QComboBox *To() const { return m_range->To(); }

public slots:
    void OnDefault() override;

protected:
    bool StoreSettings(_PLUGINCFG *cfg) override;

private:
    enum Picker { kStartPicker, kDataPicker, kParityPicker, kEndPicker, kErrorPicker };

    void OnInitDialog();
    void OnBaudEdited(const QString &text);
    void OnTimeoutEdited(const QString &text);
    void updateRows();

    ChannelRows *m_channels;
    QCheckBox *m_clk, *m_rst, *m_msbFirst, *m_invert;
    QComboBox *m_baud, *m_initState;
    QLineEdit *m_timeout;
    QLabel *m_timeoutText;
    QLabel *m_titles[3];
    ColourPickerGrid *m_colours;
    DecodeRangeBox *m_range;
};
