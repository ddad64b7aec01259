#pragma once
// The settings dialog of the seven-segment decoder, over the host's _PLUGINCFG: the channels of
// segments A-G and of the point (with its switch), the display type, the label colour and the
// decode range, beside a drawn digit with its segments lettered.

#include "plugins/framework/dialog/PluginSettingsDialog.h"

class ChannelRows;
class ColourPickerGrid;
class DecodeRangeBox;
class QCheckBox;
class QRadioButton;
class SegmentPicture;

class SevenSegDlg : public PluginSettingsDialog
{
    Q_OBJECT
public:
    explicit SevenSegDlg(_PLUGINCFG *cfg, QWidget *parent = nullptr);

    ChannelRows *Channels() const { return m_channels; }
    QCheckBox *Point() const { return m_point; }
    QRadioButton *Cathode() const { return m_cathode; }
    QRadioButton *Anode() const { return m_anode; }
    ColourPickerGrid *Colour() const { return m_colour; }
    DecodeRangeBox *Range() const { return m_range; }
    SegmentPicture *Picture() const { return m_picture; }

public slots:
    void OnDefault() override;

protected:
    bool StoreSettings(_PLUGINCFG *cfg) override;

private:
    ChannelRows *m_channels;
    QCheckBox *m_point;
    QRadioButton *m_cathode;
    QRadioButton *m_anode;
    ColourPickerGrid *m_colour;
    DecodeRangeBox *m_range;
    SegmentPicture *m_picture;
};
