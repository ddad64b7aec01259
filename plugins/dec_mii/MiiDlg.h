#pragma once
// The settings dialog of the MII decoder, over the host's _PLUGINCFG: interface, edge, direction,
// report width, clock mode, RGMII speed and skew, Ethernet decoding and PCAP export, the channel
// of every signal of both directions, six label colours and the decode range. The block is
// written only on OK; the rows of the chosen interface and direction become the channel map.

#include "plugins/framework/dialog/ChannelRows.h"
#include "plugins/framework/dialog/ColourPickerGrid.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "plugins/framework/dialog/PluginSettingsDialog.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QSlider;

class CJxMIIDlg : public PluginSettingsDialog
{
    Q_OBJECT
public:
    // Rows of the two channel groups: clock, D0..D7, enable, error (and the collision line).
    enum Row { kClockRow = 0, kData0Row = 1, kEnableRow = 9, kErrorRow = 10, kCollisionRow = 11 };
    static constexpr int kTxRows = 12, kRxRows = 11;

    explicit CJxMIIDlg(_PLUGINCFG *cfg, QWidget *parent = nullptr);

    // Control access for tests.
    QComboBox *Mode() const { return m_mode; }
    QComboBox *Edge() const { return m_edge; }
    QComboBox *Direction() const { return m_direction; }
    QComboBox *ReportWidth() const { return m_width; }
    QComboBox *ClockMode() const { return m_clockMode; }
    QComboBox *RgmiiSpeed() const { return m_speed; }
    QCheckBox *Ethernet() const { return m_ethernet; }
    QCheckBox *ExportPcap() const { return m_pcap; }
    QCheckBox *Skew() const { return m_skew; }
    QSlider *SkewPosition() const { return m_skewPosition; }
    QGroupBox *SkewCaption() const { return m_caption; }
    ChannelRows *Transmit() const { return m_tx; }
    ChannelRows *Receive() const { return m_rx; }
    ColourPickerGrid *Colours() const { return m_colours; }
    DecodeRangeBox *Range() const { return m_range; }

public slots:
    void OnDefault() override;

protected:
    bool StoreSettings(_PLUGINCFG *cfg) override;

private:
    // The controls from a block: its channel map and words.
    void load(const _PLUGINCFG *cfg);
    void setSignalLabels(int iface);
    void applyEnabling();
    void updateCaption();
    // Rows of the role list of an interface and direction, in channel-map order.
    static std::vector<int> rowsOf(int iface, bool receive);

    QComboBox *m_mode, *m_edge, *m_direction, *m_width, *m_clockMode, *m_speed;
    QCheckBox *m_ethernet, *m_pcap, *m_skew;
    QGroupBox *m_timing, *m_caption;
    QSlider *m_skewPosition;
    ChannelRows *m_tx, *m_rx;
    ColourPickerGrid *m_colours;
    DecodeRangeBox *m_range;
};
