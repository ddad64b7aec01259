#pragma once
// The settings dialog of the LED controller decoder, over the host's _PLUGINCFG: the data
// channel, the chip model with its pulse timing, the polarity and reset time, the bit size, the
// colour order, the label display and colours, and the decoded stretch.

#include "plugins/framework/dialog/PluginSettingsDialog.h"

#include <QSpinBox>

#include <functional>

class ColourPickerGrid;
class DecodeRangeBox;
class QComboBox;
class QLabel;
class QRadioButton;

// A timing value moved only by its up/down steps, each step checked by the dialog's rules.
class TimingStepBox : public QSpinBox
{
    Q_OBJECT
public:
    explicit TimingStepBox(QWidget *parent = nullptr);
    void stepBy(int steps) override;
    // The rule: may the value move one step up (or down)?
    std::function<bool(bool up)> allowed;

protected:
    StepEnabled stepEnabled() const override { return StepUpEnabled | StepDownEnabled; }
};

class LED_CtrlDlg : public PluginSettingsDialog
{
    Q_OBJECT
public:
    explicit LED_CtrlDlg(_PLUGINCFG *cfg, QWidget *parent = nullptr);

    enum Timing { kT0Min, kT0Max, kT1Min, kT1Max, kReset, kTimings };

    QComboBox *Channel() const { return m_channel; }
    ColourPickerGrid *Colours() const { return m_colours; }
    QRadioButton *ValueMode() const { return m_valueMode; }
    QRadioButton *ColourMode() const { return m_colourMode; }
    QComboBox *Model() const { return m_model; }
    TimingStepBox *TimingBox(int t) const { return m_timing[t]; }
    QComboBox *Polarity() const { return m_polarity; }
    QComboBox *BitSize() const { return m_bitSize; }
    QLabel *BitSizeNote() const { return m_bitNote; }
    QComboBox *Order() const { return m_order; }
    QComboBox *Display() const { return m_display; }
    DecodeRangeBox *Range() const { return m_range; }

public slots:
    void OnDefault() override;

protected:
    bool StoreSettings(_PLUGINCFG *cfg) override;

private:
    void applyModel(int model);
    void applyBitSize();
    void setTimings(int t0min, int t0max, int t1min, int t1max, int reset);
    bool stepAllowed(int timing, bool up) const;

    QComboBox *m_channel;
    ColourPickerGrid *m_colours;
    QRadioButton *m_valueMode;
    QRadioButton *m_colourMode;
    QComboBox *m_model;
    TimingStepBox *m_timing[kTimings];
    QComboBox *m_polarity;
    QComboBox *m_bitSize;
    QLabel *m_bitNote;
    QComboBox *m_order;
    QComboBox *m_display;
    DecodeRangeBox *m_range;
};
