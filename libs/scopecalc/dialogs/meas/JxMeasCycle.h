// The frequency, period, duty and pulse-width pages. Variant A (frequency, period): a high and a
// low threshold and the start edge; B (high and low duty): the mid threshold and the start edge;
// C (high and low period): the mid threshold alone. All have "Entire Waveform".
#pragma once

#include "libs/scopecalc/dialogs/VirtualMeasSettings_UI.h"

// Gives six pulse and cycle measurements one shared settings page. Each subclass adds no state or
// behaviour of its own and only passes a class name, a variant, a size and two layout flags to the
// protected constructor. LoadSettings and SaveSettings override the base interface, so a caller
// can work through VirtualMeasSettings_UI without knowing the variant. The choice is kept in
// m_variant, because the controls in use depend on it.
class JxMeasCyclePage : public VirtualMeasSettings_UI
{
    Q_OBJECT
public:
    // TwoLevels is passed by JxMeasFreq and JxMeasPeriod, MidAndEdge by the two duty pages and
    // MidOnly by the high and low period pages.
    enum Variant { TwoLevels, MidAndEdge, MidOnly };

    bool LoadSettings(_OneMeasureSettings *settings) override;
    bool SaveSettings(_OneMeasureSettings *settings) override;
    void SetTimeRangeVisible(bool visible) override;

protected:
    // Protected, so outside code creates a page through one of the subclasses. JxMeasFreq alone
    // passes true for zeroMargins; JxMeasFreq and JxMeasPeriod both pass true for allWaveSlot.
    JxMeasCyclePage(QFont font, _OneMeasureSettings *settings, CtrlPanelParam *param, QWidget *parent,
                    const char *className, Variant variant, QSize size, bool zeroMargins, bool allWaveSlot);

private slots:
    void on_StdThresMenuTriggeredHigh(QAction *pAction);
    void on_StdThresMenuTriggeredLow(QAction *pAction);
    void on_StdThresMenuTriggered(QAction *pAction);
    void on_ckAllWave_clicked();

private:
    void InitControls(CtrlPanelParam *param);
    void ApplyFont();

    Variant m_variant;
    bool m_frequencyFont;
    // The pointers start as null, so a control that a variant does not create stays null. Check
    // m_variant before using one that is not common to all variants.
    QGroupBox *gbSource_1 = nullptr;
    QComboBox *cbChannel = nullptr;
    QLabel *lbHigh = nullptr;
    QToolButton *btnThreshold_High = nullptr;
    QLabel *label = nullptr;
    QToolButton *btnThreshold_Low = nullptr;
    QToolButton *btnThreshold = nullptr;
    QLabel *label_2 = nullptr;
    QComboBox *cbRefEdge = nullptr;
    QCheckBox *ckAllWave = nullptr;
    // Held by value, so it lives exactly as long as the page.
    MeasTimeRangeForm m_range;
    QMenu *m_pMenuLow = nullptr;
    QMenu *m_pMenuHigh = nullptr;
    QMenu *m_pThresMenu = nullptr;
};

class JxMeasFreq : public JxMeasCyclePage
{
    Q_OBJECT
public:
    JxMeasFreq(QFont font, _OneMeasureSettings *settings, CtrlPanelParam *param, QWidget *parent = nullptr)
        : JxMeasCyclePage(font, settings, param, parent, "JxMeasFreq", TwoLevels, QSize(411, 222), true, true)
    {
    }
};

class JxMeasPeriod : public JxMeasCyclePage
{
    Q_OBJECT
public:
    JxMeasPeriod(QFont font, _OneMeasureSettings *settings, CtrlPanelParam *param, QWidget *parent = nullptr)
        : JxMeasCyclePage(font, settings, param, parent, "JxMeasPeriod", TwoLevels, QSize(379, 240), false, true)
    {
    }
};

class JxMeasHighDuty : public JxMeasCyclePage
{
    Q_OBJECT
public:
    JxMeasHighDuty(QFont font, _OneMeasureSettings *settings, CtrlPanelParam *param, QWidget *parent = nullptr)
        : JxMeasCyclePage(font, settings, param, parent, "JxMeasHighDuty", MidAndEdge, QSize(379, 213), false, false)
    {
    }
};

class JxMeasLowDuty : public JxMeasCyclePage
{
    Q_OBJECT
public:
    JxMeasLowDuty(QFont font, _OneMeasureSettings *settings, CtrlPanelParam *param, QWidget *parent = nullptr)
        : JxMeasCyclePage(font, settings, param, parent, "JxMeasLowDuty", MidAndEdge, QSize(379, 213), false, false)
    {
    }
};

class JxMeasHighPeriod : public JxMeasCyclePage
{
    Q_OBJECT
public:
    JxMeasHighPeriod(QFont font, _OneMeasureSettings *settings, CtrlPanelParam *param, QWidget *parent = nullptr)
        : JxMeasCyclePage(font, settings, param, parent, "JxMeasHighPeriod", MidOnly, QSize(379, 184), false, false)
    {
    }
};

// Shares MidOnly with JxMeasHighPeriod but starts 213 pixels high instead of 184.
class JxMeasLowPeriod : public JxMeasCyclePage
{
    Q_OBJECT
public:
    JxMeasLowPeriod(QFont font, _OneMeasureSettings *settings, CtrlPanelParam *param, QWidget *parent = nullptr)
        : JxMeasCyclePage(font, settings, param, parent, "JxMeasLowPeriod", MidOnly, QSize(379, 213), false, false)
    {
    }
};
