#pragma once
// The settings dialog of the ULPI decoder, over the host's _PLUGINCFG: the channels of the twelve
// lines (with the quick setting that puts D1..D7 after D0), the decode mode, the decode range and
// the colours of the five items, whose names follow the mode.

#include "plugins/framework/dialog/PluginSettingsDialog.h"

#include <array>

class CColorPicker;
class DecodeRangeBox;
class QCheckBox;
class QComboBox;
class QLabel;

class ULPIDlg : public PluginSettingsDialog
{
    Q_OBJECT
public:
    explicit ULPIDlg(_PLUGINCFG *cfg, QWidget *parent = nullptr);

    QComboBox *ChannelList(int input) const { return m_channels[size_t(input)]; }
    QCheckBox *QuickSetting() const { return m_quick; }
    QComboBox *Decode() const { return m_decode; }
    CColorPicker *Colour(int item) const { return m_colours[size_t(item)]; }
    QLabel *ItemLabel(int item) const { return m_items[size_t(item)]; }
    DecodeRangeBox *Range() const { return m_range; }

public slots:
    void OnDefault() override;

protected:
    bool StoreSettings(_PLUGINCFG *cfg) override;

private:
    void showItemNames(int mode);
    void onDecodeChanged(int mode);
    void onData0Changed();
    void onQuickSetting();
    void fillChannels(QComboBox *list, int count);
    int maxChannels() const;

    std::array<QComboBox *, 12> m_channels{};
    QCheckBox *m_quick;
    QComboBox *m_decode;
    std::array<CColorPicker *, 5> m_colours{};
    std::array<QLabel *, 5> m_items{};
    DecodeRangeBox *m_range;
    bool m_loading = false;
};
