#pragma once
// The settings dialog of the humidity and temperature sensor decoder, over the host's
// _PLUGINCFG: the data channel, the six label colours, the sensor model with its timing (a
// preset's locked, or the user's own), the tolerance, the temperature unit, the calculation type
// and the decode range.

#include "plugins/framework/dialog/PluginSettingsDialog.h"

#include "plugins/dec_htsensor/HtSensorSettings.h"

class ColourPickerGrid;
class DecodeRangeBox;
class QComboBox;
class QLineEdit;
class QSpinBox;

class HTSensorDlg : public PluginSettingsDialog
{
    Q_OBJECT
public:
    explicit HTSensorDlg(_PLUGINCFG *cfg, QWidget *parent = nullptr);

    // Pickers in the order of word 0's colour fields.
    enum Picker { kHumidity, kTemperature, kCheckDigits, kStart, kEcho, kEnd };
    QComboBox *Channel() const { return m_channel; }
    ColourPickerGrid *Colours() const { return m_colours; }
    DecodeRangeBox *Range() const { return m_range; }
    QComboBox *Model() const { return m_model; }
    QComboBox *Tolerance() const { return m_tolerance; }
    QComboBox *Display() const { return m_display; }
    QComboBox *Calculation() const { return m_calculation; }
    // The timing edits of phase k (HtSensor::Phase): its minimum and maximum, and their spins.
    QLineEdit *MinEdit(int k) const { return m_min[k]; }
    QLineEdit *MaxEdit(int k) const { return m_max[k]; }
    QSpinBox *MinSpin(int k) const { return m_minSpin[k]; }
    QSpinBox *MaxSpin(int k) const { return m_maxSpin[k]; }
    bool TimingLocked() const { return m_locked; }

public slots:
    void OnDefault() override;

protected:
    bool StoreSettings(_PLUGINCFG *cfg) override;

private:
    void onModelChanged(int index);
    void showTiming(const HtSensor::TimingRow &row);
    void clearTiming();
    void lockTiming(bool locked);
    // The number an edit holds, kept at 65535, and shown as it is kept.
    int editValue(QLineEdit *edit);

    QComboBox *m_channel;
    ColourPickerGrid *m_colours;
    DecodeRangeBox *m_range;
    QComboBox *m_model;
    QComboBox *m_tolerance;
    QComboBox *m_display;
    QComboBox *m_calculation;
    QLineEdit *m_min[HtSensor::kTimingWords];
    QLineEdit *m_max[HtSensor::kTimingWords];
    QSpinBox *m_minSpin[HtSensor::kTimingWords];
    QSpinBox *m_maxSpin[HtSensor::kTimingWords];
    bool m_locked = false;
};
