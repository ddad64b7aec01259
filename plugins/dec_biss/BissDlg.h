#pragma once
// cJxBiSSDlg: the BiSS settings dialog over a host block (the layer's settings copy put into
// one): the MA and SLO channels, the mode, the data words (length or its detection, alignment,
// single-turn and multi-turn split), the CRC, the colours, the protocol, the register ID's number
// format, the SLO sampling phase, the register report's columns and the decode range. The
// settings are read and written through cJxBiSSSettings; OK writes them, Cancel only the result.

#include "plugins/dec_biss/BissSettings.h"
#include "plugins/framework/dialog/PluginSettingsDialog.h"
#include "plugins/framework/dialog/SpinEditPair.h"

#include <QSpinBox>

class CColorPicker;
class DecodeRangeBox;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

// An up-down control beside a number edit: its arrows ask for a step, and the dialog moves the
// edit's number by its own rule (the control's value is only shown).
class BissUpDown : public QSpinBox
{
    Q_OBJECT
public:
    explicit BissUpDown(QWidget *parent = nullptr);
    void stepBy(int steps) override { emit stepped(steps); }

signals:
    void stepped(int steps);

protected:
    StepEnabled stepEnabled() const override { return StepUpEnabled | StepDownEnabled; }
};

class cJxBiSSDlg : public PluginSettingsDialog
{
    Q_OBJECT
public:
    explicit cJxBiSSDlg(_PLUGINCFG *cfg, QWidget *parent = nullptr);

    // Colour lists in their order on the dialog; the slot each edits.
    static constexpr int kColourLists = 8;
    static const int kListSlot[kColourLists];

    QLineEdit *MaEdit() const { return m_maEdit; }
    QSpinBox *MaSpin() const { return m_maSpin; }
    QLineEdit *SloEdit() const { return m_sloEdit; }
    QSpinBox *SloSpin() const { return m_sloSpin; }
    QComboBox *Mode() const { return m_mode; }
    QComboBox *DataChannel() const { return m_dataChannel; }
    QLineEdit *Length() const { return m_length; }
    BissUpDown *LengthUpDown() const { return m_lengthUpDown; }
    QCheckBox *Auto() const { return m_auto; }
    QLabel *LengthRange() const { return m_lengthRange; }
    QLineEdit *Alignment() const { return m_alignment; }
    BissUpDown *AlignmentUpDown() const { return m_alignmentUpDown; }
    QCheckBox *Combine() const { return m_combine; }
    QLineEdit *SingleTurn() const { return m_singleTurn; }
    BissUpDown *SingleTurnUpDown() const { return m_singleTurnUpDown; }
    QLabel *MultiTurn() const { return m_multiTurn; }
    QComboBox *CrcBits() const { return m_crcBits; }
    QLineEdit *CrcPolynomial() const { return m_crcPoly; }
    QLineEdit *CrcInitial() const { return m_crcInit; }
    CColorPicker *ColourList(int k) const { return m_colours[k]; }
    QComboBox *Protocol() const { return m_protocol; }
    QLabel *ValueTypeLabel() const { return m_valueTypeLabel; }
    QComboBox *ValueType() const { return m_valueType; }
    QLineEdit *Phase() const { return m_phase; }
    BissUpDown *PhaseUpDown() const { return m_phaseUpDown; }
    QComboBox *RegisterColumns() const { return m_registerColumns; }
    DecodeRangeBox *Range() const { return m_range; }

public slots:
    void OnDefault() override;

protected:
    bool StoreSettings(_PLUGINCFG *cfg) override;

private:
    void showSettings();
    void updateEnabled();
    void updateRanges();
    void onStep(QLineEdit *edit, int steps);
    bool save();

    PluginSettingsV2 m_copy;
    cJxBiSSSettings m_settings;
    SpinEditPair m_maPicker, m_sloPicker;
    QLineEdit *m_maEdit, *m_sloEdit;
    QSpinBox *m_maSpin, *m_sloSpin;
    QComboBox *m_mode, *m_dataChannel;
    QLineEdit *m_length;
    BissUpDown *m_lengthUpDown;
    QCheckBox *m_auto;
    QLabel *m_lengthRange;
    QLineEdit *m_alignment;
    BissUpDown *m_alignmentUpDown;
    QCheckBox *m_combine;
    QLabel *m_singleTurnLabel, *m_multiTurnLabel;
    QLineEdit *m_singleTurn;
    BissUpDown *m_singleTurnUpDown;
    QLabel *m_multiTurn;
    QLabel *m_crcBitsLabel, *m_crcPolyLabel, *m_crcInitLabel;
    QComboBox *m_crcBits;
    QLineEdit *m_crcPoly, *m_crcInit;
    CColorPicker *m_colours[kColourLists];
    QComboBox *m_protocol;
    QLabel *m_valueTypeLabel;
    QComboBox *m_valueType;
    QLineEdit *m_phase;
    BissUpDown *m_phaseUpDown;
    QLabel *m_registerColumnsLabel;
    QComboBox *m_registerColumns;
    DecodeRangeBox *m_range;
};

// ConfigDialog on the layer's settings copy: the dialog shown modally; the copy rewritten only on
// OK. Without a display the copy is left as it was and marked not accepted.
void RunBissDialog(PluginSettingsV2 *settings);
