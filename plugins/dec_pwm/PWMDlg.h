/*
 * Declares three Qt dialogs that edit one plug-in settings block. CPWMDlg fills its controls
 * through load and implements the StoreSettings hook of its base class. The two smaller dialogs
 * each hold a pointer to their CPWMDlg and exchange values with it through its getter and setter
 * pairs, so the owner has to outlive them. The control accessors hand out plain pointers to live
 * widgets, which lets other code read or drive a control without going through the settings words.
 */
#pragma once
// The PWM settings dialog and its two sub-dialogs (speed curves, encoder lines). The sub-dialogs
// change the PWM dialog's copies of the channels, the speed-curve word and the line count; only
// the PWM dialog's OK writes them, with every other word, into the block.

#include "plugins/framework/dialog/PluginSettingsDialog.h"

#include <QDialog>

#include <cstdint>

class CColorPicker;
class DecodeRangeBox;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

class CPWMDlg : public PluginSettingsDialog
{
    Q_OBJECT
public:
    explicit CPWMDlg(_PLUGINCFG *cfg, QWidget *parent = nullptr);

    // The dialog's copies the sub-dialogs work on.
    int32_t Channel(int k) const { return m_channels[k]; }
    // The index is not checked: k must be 0 to 5, since the map has six entries.
    void SetChannel(int k, int32_t channel) { m_channels[k] = channel; }
    uint32_t SpeedWord() const { return m_speedWord; }
    void SetSpeedWord(uint32_t word) { m_speedWord = word; }
    uint32_t Lines() const { return m_lines; }
    void SetLines(uint32_t lines) { m_lines = lines; }
    // False after Default: the encoder dialog then offers 256 lines.
    bool Marked() const { return m_marked; }

    QSpinBox *ChannelSpin() const { return m_spin; }
    QLabel *ChannelLabel() const { return m_channelLabel; }
    // Valid for k from 0 to 9, again without a check.
    CColorPicker *DecileCombo(int k) const { return m_decile[k]; }
    DecodeRangeBox *Range() const { return m_range; }
    QCheckBox *DrawCurve() const { return m_drawCurve; }
    QCheckBox *Source() const { return m_source; }
    QRadioButton *Alignment(int a) const { return m_align[a]; }
    CColorPicker *SourceColour() const { return m_sourceColour; }
    QRadioButton *DutyKind() const { return m_duty; }
    QRadioButton *FreqKind() const { return m_freq; }
    QRadioButton *RpmKind() const { return m_rpm; }
    CColorPicker *CurveColour() const { return m_curveColour; }
    QCheckBox *DrawZeroHz() const { return m_zeroHz; }
    QCheckBox *SpeedCurve() const { return m_speed; }
    QPushButton *SpeedButton() const { return m_speedButton; }
    QCheckBox *Encoder() const { return m_encoder; }
    QPushButton *EncoderButton() const { return m_encoderButton; }
    QComboBox *Cycles() const { return m_cycles; }
    QCheckBox *ShowFull() const { return m_showFull; }
    QComboBox *Unit() const { return m_unit; }
    QComboBox *StartPulse() const { return m_startPulse; }
    QComboBox *DutyLevel() const { return m_dutyLevel; }

public slots:
    void OnDefault() override;
    void OnSpeedSettings();
    void OnEncoderSettings();

protected:
    bool StoreSettings(_PLUGINCFG *cfg) override;

private:
    // The controls from a block: its channel map and words.
    void load(const _PLUGINCFG *cfg);
    void drawCurveRules();
    void sourceRules();
    void kindRules();
    void speedRules();
    void showChannel(int channel);

    // Starts as the identity map, so entry k names channel k until a block or a setter changes it.
    int32_t m_channels[6] = {0, 1, 2, 3, 4, 5};
    uint32_t m_speedWord = 0;
    uint32_t m_lines = 0;
    bool m_marked = true;
    // Starts at 0, which is none of the counts 2, 4 or 6 that the curves can give.
    int32_t m_activeInputs = 0;
    uint32_t m_keptWord2 = 0;

    // These widget pointers have no initial value, so the accessors and the rule methods may be
    // used only once the controls have been created.
    QSpinBox *m_spin;
    QLabel *m_channelName, *m_channelLabel;
    CColorPicker *m_decile[10];
    DecodeRangeBox *m_range;
    QCheckBox *m_drawCurve, *m_source;
    QRadioButton *m_align[3];
    CColorPicker *m_sourceColour;
    QRadioButton *m_duty, *m_freq, *m_rpm;
    QButtonGroup *m_kinds;
    CColorPicker *m_curveColour;
    QCheckBox *m_zeroHz, *m_speed, *m_encoder;
    QPushButton *m_speedButton, *m_encoderButton;
    QComboBox *m_cycles, *m_unit, *m_startPulse, *m_dutyLevel;
    QCheckBox *m_showFull;
};

class cSpeedSetDlg : public QDialog
{
    Q_OBJECT
public:
    cSpeedSetDlg(CPWMDlg *owner, const _PLUGINCFG *cfg);

    // Curve indexes run from 0 to 2 here and in Colour and Direction, while Spin and Label take 0
    // to 5.
    QCheckBox *CurveOn(int k) const { return m_on[k]; }
    QSpinBox *Spin(int i) const { return m_spins[i]; }
    QLabel *Label(int i) const { return m_labels[i]; }
    CColorPicker *Colour(int k) const { return m_colours[k]; }
    QComboBox *Direction(int k) const { return m_direction[k]; }
    QCheckBox *Composed() const { return m_composed; }
    QWidget *Swatch() const { return m_swatch; }
    QCheckBox *ZeroLine() const { return m_zeroLine; }
    // The input count the curves give (2, 4 or 6), kept for the PWM dialog.
    int32_t ActiveInputs() const { return m_activeInputs; }

public slots:
    // Only the accept path is overridden. Cancel and Escape go through QDialog's own reject, so
    // they close the dialog without running this code.
    void accept() override;

private:
    void curveRules();

    CPWMDlg *m_owner;
    // Pointer to const: this dialog can read the block but cannot write it, and passes results on
    // through m_owner.
    const _PLUGINCFG *m_cfg;
    QCheckBox *m_on[3] = {nullptr, nullptr, nullptr};
    QSpinBox *m_spins[6];
    QLabel *m_labels[6];
    CColorPicker *m_colours[3];
    QComboBox *m_direction[3];
    QCheckBox *m_composed, *m_zeroLine;
    QWidget *m_swatch;
    int32_t m_activeInputs = 0;
};

class cEncoderSetDlg : public QDialog
{
    Q_OBJECT
public:
    // Gets no settings block, so the owner is its only route to the current line count.
    explicit cEncoderSetDlg(CPWMDlg *owner);
    QLineEdit *Lines() const { return m_edit; }

public slots:
    void accept() override;

private:
    CPWMDlg *m_owner;
    QLineEdit *m_edit;
};
