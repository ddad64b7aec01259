#pragma once
// The "Threshold" box of the protocol settings pages: a threshold from -6000 mV to +6000 mV in
// 10 mV steps on a slider, its text inside a bar, supply-voltage presets and an optional Schmitt
// input.

#include <QWidget>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QProgressBar;
class QSlider;
class QToolButton;

class cThresWidget : public QWidget
{
    Q_OBJECT
public:
    explicit cThresWidget(QWidget *parent = nullptr);

    // Millivolts shown (bar position x step + offset).
    int GetThreshold() const;
    // Moves bar and slider (the slider's signal follows a change); a value off the scale is ignored.
    void SetThreshold(int millivolts);
    // Moves the bar and renews its text; the slider stays.
    void SetThresholdText(int millivolts);
    void SetThresEnabled(bool enabled);
    void SetControlsEnabled(bool enabled);
    void ShowSchmitt(bool show);
    void SetSchmitt(bool on);
    QString GetSchmittText() const;
    void SetExtraValues(int v0, int v1, int v2, int v3, int v4, int v5, int v6, int v7);
    const int *ExtraValues() const { return m_aExtra; }

    // Below 1: two decimals in the text; 1 or more: one.
    void SetDecimalsMode(int mode) { m_iDecimalsMode = mode; }

    // The text shown for a position of the scale (exposed for the text table of the tests).
    QString ThresholdTextAt(int position) const;

signals:
    void sig_m_ThresSlider_valueChanged();

public slots:
    void on_m_ThresSlider_valueChanged(int value);
    void on_m_CBSelectThres_currentIndexChanged(int index);
    void on_m_CBSelectThres_activated(int index);
    void on_m_bnSchmitt_clicked();
    void on_m_ckSchmitt_clicked(bool checked);

protected:
    void changeEvent(QEvent *event) override;

private:
    void RetranslateUi();
    // Puts the value on the bar (when on the scale) and renews the text from the bar.
    void UpdateThresText(int millivolts);
    void ApplyPreset(int index);

    QGroupBox *m_GPThres;
    QProgressBar *m_ThresProgress;
    QSlider *m_ThresSlider;
    QComboBox *m_CBSelectThres;
    QCheckBox *m_ckSchmitt;
    QToolButton *m_bnSchmitt;

    int m_iDecimalsMode = 0;
    int m_iSliderMax = 1200;
    int m_iSliderMin = 0;
    int m_iOffset = -6000;
    int m_iStep = 10;
    int m_aExtra[8] = {};
};
