#pragma once
// The settings dialog of the BT.1120 decoder, over the host's _PLUGINCFG: the clock and eight
// data channels (with "Quick Setting", which makes Data 1 .. Data 7 follow Data 0), the stream,
// the label colours and the decode range.

#include "plugins/framework/dialog/PluginSettingsDialog.h"

#include <vector>

class ColourPickerGrid;
class DecodeRangeBox;
class QCheckBox;
class QComboBox;

class BT1120Dlg : public PluginSettingsDialog
{
    Q_OBJECT
public:
    explicit BT1120Dlg(_PLUGINCFG *cfg, QWidget *parent = nullptr);

    // 0 CLK, 1 .. 8 Data 0 .. Data 7.
    QComboBox *Channel(int slot) const { return m_channels[size_t(slot)]; }
    QCheckBox *QuickSetting() const { return m_quick; }
    QComboBox *Stream() const { return m_stream; }
    ColourPickerGrid *Colours() const { return m_colours; }
    DecodeRangeBox *Range() const { return m_range; }

public slots:
    void OnDefault() override;

protected:
    bool StoreSettings(_PLUGINCFG *cfg) override;

private:
    void onData0Changed();
    void onQuickSetting();
    void fillList(QComboBox *list, int count);

    const _PLUGINCFG *m_block;
    int m_channelCount;
    std::vector<QComboBox *> m_channels;
    QCheckBox *m_quick;
    QComboBox *m_stream;
    ColourPickerGrid *m_colours;
    DecodeRangeBox *m_range;
};
