// The pulse-count pages (types 26 and 27): the source channel and one threshold, kept as the
// entry's mid level.
#pragma once

#include "libs/scopecalc/dialogs/VirtualMeasSettings_UI.h"

// Holds all the behaviour of both types; the two classes below only pass a name and a flag to its
// constructor. The entry is changed by SaveSettings alone.
class JxMeasCountPage : public VirtualMeasSettings_UI
{
    Q_OBJECT
public:
    bool LoadSettings(_OneMeasureSettings *settings) override;
    bool SaveSettings(_OneMeasureSettings *settings) override;
    void SetTimeRangeVisible(bool visible) override;

protected:
    // `low` selects the size, the size policy and some object names, but has no effect on loading
    // or saving.
    JxMeasCountPage(QFont font, _OneMeasureSettings *settings, CtrlPanelParam *param, QWidget *parent,
                    const char *className, bool low);

private slots:
    void on_StdThresMenuTriggered(QAction *pAction);

private:
    void InitControls(CtrlPanelParam *param);
    void ApplyFont();

    QGroupBox *gbSource_1 = nullptr;
    QComboBox *cbChannel = nullptr;
    QLabel *lbThreshold = nullptr;
    QToolButton *btnThreshold = nullptr;
    // Only points at widgets that the page owns as their parent.
    MeasTimeRangeForm m_range;
    // Null until InitControls creates it; the button owns it, so the page must not delete it.
    QMenu *m_pThresMenu = nullptr;
};

class JxMeasHighCount : public JxMeasCountPage
{
    Q_OBJECT
public:
    JxMeasHighCount(QFont font, _OneMeasureSettings *settings, CtrlPanelParam *param, QWidget *parent = nullptr);
};

class JxMeasLowCount : public JxMeasCountPage
{
    Q_OBJECT
public:
    JxMeasLowCount(QFont font, _OneMeasureSettings *settings, CtrlPanelParam *param, QWidget *parent = nullptr);
};
