#pragma once
// The settings dialog of the SDQ decoder, over the host's _PLUGINCFG: the line's channel, the
// device model, model 1's display, the six label colours (the rows and captions of the model in
// use) and the decode range.

#include "plugins/framework/dialog/PluginSettingsDialog.h"

class ColourPickerGrid;
class DecodeRangeBox;
class QComboBox;

class SDQDlg : public PluginSettingsDialog
{
    Q_OBJECT
public:
    explicit SDQDlg(_PLUGINCFG *cfg, QWidget *parent = nullptr);

    // Pickers in the order of settings word 2.
    enum Picker { kCommand, kData, kReset, kPresence, kCrc, kCrcError };
    QComboBox *Channel() const { return m_channel; }
    QComboBox *Model() const { return m_model; }
    QComboBox *Display() const { return m_display; }
    ColourPickerGrid *Colours() const { return m_colours; }
    DecodeRangeBox *Range() const { return m_range; }

public slots:
    void OnDefault() override;
    // The stored colours for the stored model, else the defaults; the captions and rows of the
    // selected model.
    void OnModel();

protected:
    bool StoreSettings(_PLUGINCFG *cfg) override;

private:
    void defaultColours();
    void showModelRows();

    _PLUGINCFG *m_cfg;
    QComboBox *m_channel;
    QComboBox *m_model;
    QComboBox *m_display;
    ColourPickerGrid *m_colours;
    DecodeRangeBox *m_range;
};
