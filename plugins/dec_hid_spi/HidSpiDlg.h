#pragma once
// The HID over SPI settings dialog over the layer's settings copy: the four channels, the four
// colour lists and the decode range. Its parameter-file button is hidden: no decoder reads
// "HIDoverSPI_Params.txt".

#include "plugins/framework/dialog/ChannelRows.h"
#include "plugins/framework/dialog/ColourPickerGrid.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "plugins/framework/dialog/PluginSettingsDialog.h"
#include "plugins/framework/export/ExportLayer.h"

class QLabel;
class QPushButton;

class cJxHIDoverSPIDlg : public PluginSettingsDialog
{
    Q_OBJECT
public:
    explicit cJxHIDoverSPIDlg(_PLUGINCFG *cfg, QWidget *parent = nullptr);

    ChannelRows *Channels() const { return m_channels; }
    QPushButton *SettingsButton() const { return m_settings; }
    QLabel *CustomFormatLabel() const { return m_customLabel; }
    ColourPickerGrid *Colours() const { return m_colours; }
    DecodeRangeBox *Range() const { return m_range; }

    static const char *ParamsFileName() { return "HIDoverSPI_Params.txt"; }
    static const char *DefaultParams();

public slots:
    void OnDefault() override;

protected:
    bool StoreSettings(_PLUGINCFG *cfg) override;

private:
    void openParameterFile();

    ChannelRows *m_channels = nullptr;
    QPushButton *m_settings = nullptr;
    QLabel *m_customLabel = nullptr;
    ColourPickerGrid *m_colours = nullptr;
    DecodeRangeBox *m_range = nullptr;
};
