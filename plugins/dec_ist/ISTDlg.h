#pragma once
// The settings dialog of the IST Manchester decoder, over the host's _PLUGINCFG: the capture
// channel of the line, the seven label colours and the decode range.

#include "plugins/framework/dialog/PluginSettingsDialog.h"

class ColourPickerGrid;
class DecodeRangeBox;
class QComboBox;

class ISTDlg : public PluginSettingsDialog
{
    Q_OBJECT
public:
    explicit ISTDlg(_PLUGINCFG *cfg, QWidget *parent = nullptr);

    QComboBox *Output() const { return m_output; }
    ColourPickerGrid *Colours() const { return m_colours; }
    DecodeRangeBox *Range() const { return m_range; }

public slots:
    void OnDefault() override;

protected:
    bool StoreSettings(_PLUGINCFG *cfg) override;

private:
    QComboBox *m_output;
    ColourPickerGrid *m_colours;
    DecodeRangeBox *m_range;
};
