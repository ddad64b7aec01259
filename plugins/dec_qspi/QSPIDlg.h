#pragma once
// The settings dialog of the QSPI decoder, over the host's _PLUGINCFG: the channels of CS, CLK
// and D0..D7, the mode and its options, the label colours, the decode range, and the two side
// files (image restoration settings, command table) with a button that opens each in the
// user's editor.

#include "plugins/framework/dialog/ColourPickerGrid.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "plugins/framework/dialog/PluginSettingsDialog.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class CColorPicker;

class QSPIDlg : public PluginSettingsDialog
{
    Q_OBJECT
public:
    enum Channel { kCs, kClk, kD0, kChannelCount = 10 };
    enum Picker { kCmdColour, kAddressColour, kDataColour };

    explicit QSPIDlg(_PLUGINCFG *cfg, QWidget *parent = nullptr);

    // Control access for tests.
    QComboBox *ChannelCombo(int which) const { return m_channels[which]; }
    QCheckBox *CsCheck() const { return m_cs; }
    QComboBox *CsLevel() const { return m_csLevel; }
    QComboBox *Mode() const { return m_mode; }
    QComboBox *BitOrder() const { return m_bitOrder; }
    QComboBox *SignificantBit() const { return m_significant; }
    QComboBox *LatchEdge() const { return m_latch; }
    QComboBox *BusWidth() const { return m_width; }
    QComboBox *ReportColumn() const { return m_reportColumn; }
    QCheckBox *CommandMode() const { return m_commandMode; }
    CColorPicker *Colour(int which) const { return m_colours->Picker(which); }
    QComboBox *From() const { return m_range->From(); }
    QComboBox *To() const { return m_range->To(); }
    QCheckBox *ImageRestoration() const { return m_image; }
    QPushButton *ImageSettings() const { return m_imageSettings; }
    QCheckBox *UserDefineFormat() const { return m_userFormat; }
    QPushButton *FormatSettings() const { return m_formatSettings; }
    QComboBox *HiddenList() const { return m_hidden; }

public slots:
    void OnDefault() override;

protected:
    bool StoreSettings(_PLUGINCFG *cfg) override;

private:
    void onBusWidth();
    void onCsCheck();
    void onCommandMode();
    void onImageRestoration();
    void onUserFormat();
    void openImageSettings();
    void openFormatSettings();

    QComboBox *m_channels[kChannelCount];
    QCheckBox *m_cs, *m_commandMode, *m_image, *m_userFormat;
    QComboBox *m_csLevel, *m_mode, *m_bitOrder, *m_significant, *m_latch, *m_width, *m_reportColumn, *m_hidden;
    ColourPickerGrid *m_colours;
    DecodeRangeBox *m_range;
    QPushButton *m_imageSettings, *m_formatSettings;
};
