#pragma once
// The settings dialog of the serial-flash decoder: the eleven channels (CS#, SCLK, SIO0-SIO7,
// DQS), the flash part (manufacturer and device, whose flags switch the options on and off),
// the modes the flash starts in, dummy clocks or latency codes, wrap, decode and report
// options, the tCLQV and tSHSL times and the decode range.

#include "plugins/framework/dialog/PluginSettingsDialog.h"

#include <cstdint>

class ChannelRows;
class DecodeRangeBox;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSlider;

class cJxDlgSFlash : public PluginSettingsDialog
{
    Q_OBJECT
public:
    explicit cJxDlgSFlash(_PLUGINCFG *cfg, QWidget *parent = nullptr);

    ChannelRows *Channels() const { return m_channels; }
    QComboBox *Manufacturer() const { return m_maker; }
    QComboBox *Device() const { return m_device; }
    QCheckBox *Box(int id) const;
    QComboBox *DummyList() const { return m_dummyList; }
    QComboBox *WrapList() const { return m_wrapList; }
    QPushButton *LatencySettings() const { return m_latency; }
    QRadioButton *DecodeSi() const { return m_decodeSi; }
    QRadioButton *DecodeSo() const { return m_decodeSo; }
    QRadioButton *OctalStr() const { return m_octalStr; }
    QRadioButton *OctalDtr() const { return m_octalDtr; }
    QRadioButton *PemStr() const { return m_pemStr; }
    QRadioButton *PemDtr() const { return m_pemDtr; }
    QSlider *Tclqv() const { return m_tclqv; }
    QSlider *Tshsl() const { return m_tshsl; }
    QLabel *TclqvText() const { return m_tclqvText; }
    QLabel *TshslText() const { return m_tshslText; }
    DecodeRangeBox *Range() const { return m_range; }
    uint32_t PartFlags() const;
    uint32_t LatencyWord() const { return m_word3; }

    // Control ids of the check boxes (Box()).
    enum BoxId {
        kQuadStart, kDualStart, kFourByteStart, kPemStart, kOctalStart, kDtrStart, kDummy, kWrap, kQe,
        kSecurity, kSiOnly, kSingleOnly, kAlwaysPem, kReducedReport, kReducedStatus, kRisingEdge, kDqs, kBoxes
    };

public slots:
    void OnDefault() override;
    void OnDevice();
    void OnLatencySettings();

protected:
    bool StoreSettings(_PLUGINCFG *cfg) override;

private:
    void fillDevices(uint32_t key);
    void selectPart(uint32_t id);
    void rebuildDummyList();
    void updateTimingTexts();
    void pemRule();
    void dqsRule();
    void octalRule();
    void risingEdgeRule();
    void setSliders(uint32_t id);

    ChannelRows *m_channels;
    QComboBox *m_maker;
    QComboBox *m_device;
    QCheckBox *m_boxes[kBoxes];
    QComboBox *m_dummyList;
    QComboBox *m_wrapList;
    QPushButton *m_latency;
    QRadioButton *m_decodeSi, *m_decodeSo, *m_octalStr, *m_octalDtr, *m_pemStr, *m_pemDtr;
    QSlider *m_tclqv, *m_tshsl;
    QLabel *m_tclqvText, *m_tshslText;
    DecodeRangeBox *m_range;
    uint32_t m_word3 = 0;
    bool m_firstRunDone = false;
};
