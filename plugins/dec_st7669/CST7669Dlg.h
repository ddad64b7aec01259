#pragma once
// The ST7669 settings dialog ("ST7669 Ver. 1.3a Settings") over the host's _PLUGINCFG: the
// interface type, the /CS, SCL, MPU SI, LCD SI and A0 channels the type uses, four colours and
// the decode range. A block of another size is refused.

#include "plugins/framework/dialog/PluginSettingsDialog.h"

class ChannelRows;
class ColourPickerGrid;
class DecodeRangeBox;
class QComboBox;

class CST7669Dlg : public PluginSettingsDialog
{
    Q_OBJECT
public:
    explicit CST7669Dlg(_PLUGINCFG *cfg, QWidget *parent = nullptr);

    // Rows: /CS, SCL, MPU SI, LCD SI, A0.
    enum Row { kCs, kScl, kMpuSi, kLcdSi, kA0 };
    QComboBox *Type() const { return m_type; }
    ChannelRows *Channels() const { return m_channels; }
    ColourPickerGrid *Colours() const { return m_colours; }
    DecodeRangeBox *Range() const { return m_range; }

public slots:
    void OnDefault() override;

protected:
    bool StoreSettings(_PLUGINCFG *cfg) override;

private:
    void onType();

    QComboBox *m_type;
    ChannelRows *m_channels;
    ColourPickerGrid *m_colours;
    DecodeRangeBox *m_range;
};
