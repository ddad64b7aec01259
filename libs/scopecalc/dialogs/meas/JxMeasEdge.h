// The edge pages: rise time, fall time and slew rate (a high and a low threshold and "Entire
// Waveform"; the slew rate also its result unit) and the edge count (the mid threshold and the
// edge type).
#pragma once

#include "libs/scopecalc/dialogs/VirtualMeasSettings_UI.h"

// Gives four edge measurements a single page implementation. Each subclass only passes its class
// name and a Kind to the protected constructor, and every later choice of control or stored field
// follows from that Kind. After construction, LoadSettings shows an entry and SaveSettings writes
// the widgets back to one; both can be called through VirtualMeasSettings_UI.
class JxMeasEdgePage : public VirtualMeasSettings_UI
{
    Q_OBJECT
public:
    // Rise and Fall show the same controls and differ only in the edge code that SaveSettings
    // writes: 2 for Rise, 1 for Fall.
    enum Kind { Rise, Fall, Slew, Count };

    bool LoadSettings(_OneMeasureSettings *settings) override;
    bool SaveSettings(_OneMeasureSettings *settings) override;
    void SetTimeRangeVisible(bool visible) override;

protected:
    JxMeasEdgePage(QFont font, _OneMeasureSettings *settings, CtrlPanelParam *param, QWidget *parent,
                   const char *className, Kind kind);

private slots:
    void on_StdThresMenuTriggeredHigh(QAction *pAction);
    void on_StdThresMenuTriggeredLow(QAction *pAction);
    void on_StdThresMenuTriggered(QAction *pAction);

private:
    void InitControls(CtrlPanelParam *param);
    void ApplyFont();

    // Set once in the constructor; changing it later would make the methods use widgets that were
    // never built.
    Kind m_kind;
    QGroupBox *gbSource_1 = nullptr;
    QComboBox *cbChannel = nullptr;
    // Null on the count page, as are both buttons for the high and low level; label is built for
    // every kind.
    QLabel *lbHigh = nullptr;
    QToolButton *btnThreshold_High = nullptr;
    QLabel *label = nullptr;
    QToolButton *btnThreshold_Low = nullptr;
    // Built on the count page only, together with gbEdgeType and its three radio buttons.
    QToolButton *btnThreshold = nullptr;
    QCheckBox *ckAllWave = nullptr;
    // Both unit boxes are built for Slew only.
    QComboBox *cbUnitVolt = nullptr;
    QComboBox *cbUnitTime = nullptr;
    QGroupBox *gbEdgeType = nullptr;
    QRadioButton *rbBoth = nullptr;
    QRadioButton *rbRise = nullptr;
    QRadioButton *rbFall = nullptr;
    MeasTimeRangeForm m_range;
    QMenu *m_pMenuLow = nullptr;
    QMenu *m_pMenuHigh = nullptr;
    QMenu *m_pThresMenu = nullptr;
};

class JxMeasRiseTime : public JxMeasEdgePage
{
    Q_OBJECT
public:
    JxMeasRiseTime(QFont font, _OneMeasureSettings *settings, CtrlPanelParam *param, QWidget *parent = nullptr)
        : JxMeasEdgePage(font, settings, param, parent, "JxMeasRiseTime", Rise)
    {
    }
};

class JxMeasFallTime : public JxMeasEdgePage
{
    Q_OBJECT
public:
    JxMeasFallTime(QFont font, _OneMeasureSettings *settings, CtrlPanelParam *param, QWidget *parent = nullptr)
        : JxMeasEdgePage(font, settings, param, parent, "JxMeasFallTime", Fall)
    {
    }
};

class JxMeasSlewRate : public JxMeasEdgePage
{
    Q_OBJECT
public:
    JxMeasSlewRate(QFont font, _OneMeasureSettings *settings, CtrlPanelParam *param, QWidget *parent = nullptr)
        : JxMeasEdgePage(font, settings, param, parent, "JxMeasSlewRate", Slew)
    {
    }
};

class JxMeasEdgeCount : public JxMeasEdgePage
{
    Q_OBJECT
public:
    JxMeasEdgeCount(QFont font, _OneMeasureSettings *settings, CtrlPanelParam *param, QWidget *parent = nullptr)
        : JxMeasEdgePage(font, settings, param, parent, "JxMeasEdgeCount", Count)
    {
    }
};
