#pragma once
// The settings dialog of the CAN decoder, over the host's _PLUGINCFG: the line source and its
// channels, the nominal rate or its detection, CAN FD with ISO or non-ISO CRC, the data-phase
// rate and sample point, fourteen label colours, the decode range and the report options. The
// block is written on OK only.

#include "plugins/framework/dialog/ColourPickerGrid.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "plugins/framework/dialog/FieldBinder.h"
#include "plugins/framework/dialog/PluginSettingsDialog.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;
class QSlider;
class QSpinBox;
class QTimer;

class cJxCANDlgSet : public PluginSettingsDialog
{
    Q_OBJECT
public:
    explicit cJxCANDlgSet(_PLUGINCFG *cfg, QWidget *parent = nullptr);

    // -1 (nothing selected) is the two-channel source.
    QComboBox *Source() const { return m_source; }
    QSpinBox *ChannelSpin(int i) const { return m_spin[i]; }
    QLabel *ChannelLabel(int i) const { return m_label[i]; }
    QLabel *ChannelName(int i) const { return m_name[i]; }
    QLabel *Picture() const { return m_picture; }
    QLabel *Notice() const { return m_notice; }
    QComboBox *NominalRate() const { return m_nominal; }
    QCheckBox *AutoRate() const { return m_auto; }
    QCheckBox *Scale() const { return m_scale; }
    QCheckBox *Fd() const { return m_fd; }
    QRadioButton *Iso() const { return m_iso; }
    QRadioButton *NonIso() const { return m_nonIso; }
    QComboBox *DataRate() const { return m_dataRate; }
    QLabel *SamplePointText() const { return m_sampleText; }
    QSlider *SamplePoint() const { return m_slider; }
    ColourPickerGrid *Colours() const { return m_colours; }
    DecodeRangeBox *Range() const { return m_range; }
    QCheckBox *DataFilter() const { return m_filter; }
    QSpinBox *FilterSpin() const { return m_filterSpin; }
    QLabel *FilterText() const { return m_filterText; }
    QComboBox *ReportData() const { return m_reportData; }
    // Which picture is shown: 0 the pair, 1 CAN_H, 2 CAN_L (Rx), 3 Tx.
    int PictureKind() const { return m_pictureKind; }

public slots:
    void OnDefault() override;

protected:
    bool StoreSettings(_PLUGINCFG *cfg) override;

private:
    void applySource();
    void applyFd();
    void refreshLabels();
    void setPicture(int kind);

    QComboBox *m_source;
    QSpinBox *m_spin[2];
    QLabel *m_label[2];
    QLabel *m_name[2];
    QLabel *m_picture;
    QLabel *m_notice;
    QComboBox *m_nominal;
    QCheckBox *m_auto;
    QCheckBox *m_scale;
    QCheckBox *m_fd;
    QRadioButton *m_iso;
    QRadioButton *m_nonIso;
    FieldBinder m_fields;
    QComboBox *m_dataRate;
    QLabel *m_dataText;
    QLabel *m_dataUnit;
    QLabel *m_sampleText;
    QSlider *m_slider;
    ColourPickerGrid *m_colours;
    DecodeRangeBox *m_range;
    QCheckBox *m_filter;
    QSpinBox *m_filterSpin;
    QLabel *m_filterText;
    QComboBox *m_reportData;
    QTimer *m_blink;
    bool m_blinkOn = false;
    int m_shownSelection = 1;   // the source selection last applied plus one (0: the pair)
    int m_singleChannel = 0;    // the channel of the single-line sources
    int m_pair[2] = {0, 1};     // the channels of the two-channel source
    int m_pictureKind = 1;
};
