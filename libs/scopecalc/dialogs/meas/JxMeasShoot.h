// The overshoot and preshoot pages: the source channel, one threshold on the entry's high level
// (positive overshoot, fall preshoot) or low level (negative overshoot, rise preshoot), and
// "Entire Waveform".
#pragma once

#include "libs/scopecalc/dialogs/VirtualMeasSettings_UI.h"

// Lets four overshoot and preshoot measurements share one page. The subclasses differ only in
// constructor arguments: the level index, where the initial font is set and the minimum width of
// the source box. The index is kept in m_level, and LoadSettings and SaveSettings both use it to
// reach the threshold in an entry.
class JxMeasShootPage : public VirtualMeasSettings_UI
{
    Q_OBJECT
public:
    bool LoadSettings(_OneMeasureSettings *settings) override;
    bool SaveSettings(_OneMeasureSettings *settings) override;
    void SetTimeRangeVisible(bool visible) override;

protected:
    // level: 0 the high level, 1 the low one.
    JxMeasShootPage(QFont font, _OneMeasureSettings *settings, CtrlPanelParam *param, QWidget *parent,
                    const char *className, int level, bool formFont, int sourceMinWidth);

private slots:
    void on_StdThresMenuTriggered(QAction *pAction);

private:
    void InitControls(CtrlPanelParam *param);
    void ApplyFont();

    // Used as an array index without a range check, so a new subclass must pass a valid one.
    int m_level;
    QGroupBox *gbSource_1 = nullptr;
    QComboBox *cbChannel = nullptr;
    QLabel *label = nullptr;
    QToolButton *btnThreshold = nullptr;
    QCheckBox *ckAllWave = nullptr;
    MeasTimeRangeForm m_range;
    QMenu *m_pThresMenu = nullptr;
};

// Passes level 0, so its threshold is read from and written to levels1[0].
class JxMeasPOvershoot : public JxMeasShootPage
{
    Q_OBJECT
public:
    JxMeasPOvershoot(QFont font, _OneMeasureSettings *settings, CtrlPanelParam *param, QWidget *parent = nullptr)
        : JxMeasShootPage(font, settings, param, parent, "JxMeasPOvershoot", 0, true, 0)
    {
    }
};

class JxMeasNOvershoot : public JxMeasShootPage
{
    Q_OBJECT
public:
    JxMeasNOvershoot(QFont font, _OneMeasureSettings *settings, CtrlPanelParam *param, QWidget *parent = nullptr)
        : JxMeasShootPage(font, settings, param, parent, "JxMeasNOvershoot", 1, true, 0)
    {
    }
};

// The only subclass with a minimum width for the source box, 180 pixels.
class JxMeasRPreshoot : public JxMeasShootPage
{
    Q_OBJECT
public:
    JxMeasRPreshoot(QFont font, _OneMeasureSettings *settings, CtrlPanelParam *param, QWidget *parent = nullptr)
        : JxMeasShootPage(font, settings, param, parent, "JxMeasRPreshoot", 1, true, 180)
    {
    }
};

// The only subclass that passes false for formFont, so the page itself keeps its inherited font.
class JxMeasFPreshoot : public JxMeasShootPage
{
    Q_OBJECT
public:
    JxMeasFPreshoot(QFont font, _OneMeasureSettings *settings, CtrlPanelParam *param, QWidget *parent = nullptr)
        : JxMeasShootPage(font, settings, param, parent, "JxMeasFPreshoot", 0, false, 0)
    {
    }
};
