#pragma once
// The HID over I2C settings dialog over the layer's settings copy: the three channels, Custom
// Format with the parameter file's "Settings" button, the address mode, the glitch filter, the
// six colour lists and the decode range.

#include "plugins/framework/dialog/ChannelRows.h"
#include "plugins/framework/dialog/ColourPickerGrid.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "plugins/framework/dialog/PluginSettingsDialog.h"
#include "plugins/framework/export/ExportLayer.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;

class cJxHIDoverI2CDlg : public PluginSettingsDialog
{
    Q_OBJECT
public:
    explicit cJxHIDoverI2CDlg(_PLUGINCFG *cfg, QWidget *parent = nullptr);

    // Control access for tests.
    ChannelRows *Channels() const { return m_channels; }
    QCheckBox *CustomFormat() const { return m_custom; }
    QPushButton *SettingsButton() const { return m_settings; }
    QRadioButton *Address(int mode) const { return m_address[mode]; }
    QCheckBox *IgnoreGlitch() const { return m_glitch; }
    QSpinBox *GlitchWidth() const { return m_width; }
    QLabel *GlitchTime() const { return m_time; }
    ColourPickerGrid *Colours() const { return m_colours; }
    DecodeRangeBox *Range() const { return m_range; }

    // The width as time at the sample rate ("sample points (%3.1fns)" and its kin).
    static QString GlitchTimeText(int width, uint64_t sampleRate);

public slots:
    void OnDefault() override;

protected:
    bool StoreSettings(_PLUGINCFG *cfg) override;

private:
    void openParameterFile();

    ChannelRows *m_channels = nullptr;
    QCheckBox *m_custom = nullptr;
    QPushButton *m_settings = nullptr;
    QRadioButton *m_address[3] = {};
    QCheckBox *m_glitch = nullptr;
    QSpinBox *m_width = nullptr;
    QLabel *m_time = nullptr;
    ColourPickerGrid *m_colours = nullptr;
    DecodeRangeBox *m_range = nullptr;
};
