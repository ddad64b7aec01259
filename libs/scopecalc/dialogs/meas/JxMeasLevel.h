// The level pages (VMax ... VRMS, Cycle VRMS, Cycle VMean): the source channel alone.
#pragma once

#include "libs/scopecalc/dialogs/VirtualMeasSettings_UI.h"

// Serves eleven level measurements with one page, because their settings differ in nothing but the
// class name and the starting width. The subclasses pass these two values to the protected
// constructor and add nothing else, so a change here affects all of them. A caller constructs a
// subclass, loads an entry into it and later saves the widgets back. Which level is measured is
// not written to the entry by this page; SaveSettings stores only the channel and the time range.
class JxMeasLevelPage : public VirtualMeasSettings_UI
{
    Q_OBJECT
public:
    bool LoadSettings(_OneMeasureSettings *settings) override;
    bool SaveSettings(_OneMeasureSettings *settings) override;
    void SetTimeRangeVisible(bool visible) override;

protected:
    // className becomes the Qt object name and width the starting width; the starting height is
    // 129 pixels for every subclass.
    JxMeasLevelPage(QFont font, _OneMeasureSettings *settings, CtrlPanelParam *param, QWidget *parent,
                    const char *className, int width);

private:
    void InitControls(CtrlPanelParam *param);
    void ApplyFont();

    // The constructor creates both widgets on every page, so the other methods use them without a
    // null check.
    QGroupBox *gbSource_1 = nullptr;
    QComboBox *cbChannel = nullptr;
    // Holds the time range group box that loading, saving and SetTimeRangeVisible work on.
    MeasTimeRangeForm m_range;
};

// Q_OBJECT gives each subclass a meta-object of its own, so qobject_cast can tell apart pages that
// behave the same.
class JxMeasVMax : public JxMeasLevelPage
{
    Q_OBJECT
public:
    JxMeasVMax(QFont font, _OneMeasureSettings *settings, CtrlPanelParam *param, QWidget *parent = nullptr)
        : JxMeasLevelPage(font, settings, param, parent, "JxMeasVMax", 379)
    {
    }
};

class JxMeasVMin : public JxMeasLevelPage
{
    Q_OBJECT
public:
    JxMeasVMin(QFont font, _OneMeasureSettings *settings, CtrlPanelParam *param, QWidget *parent = nullptr)
        : JxMeasLevelPage(font, settings, param, parent, "JxMeasVMin", 379)
    {
    }
};

class JxMeasVHigh : public JxMeasLevelPage
{
    Q_OBJECT
public:
    JxMeasVHigh(QFont font, _OneMeasureSettings *settings, CtrlPanelParam *param, QWidget *parent = nullptr)
        : JxMeasLevelPage(font, settings, param, parent, "JxMeasVHigh", 379)
    {
    }
};

class JxMeasVLow : public JxMeasLevelPage
{
    Q_OBJECT
public:
    JxMeasVLow(QFont font, _OneMeasureSettings *settings, CtrlPanelParam *param, QWidget *parent = nullptr)
        : JxMeasLevelPage(font, settings, param, parent, "JxMeasVLow", 379)
    {
    }
};

class JxMeasVpp : public JxMeasLevelPage
{
    Q_OBJECT
public:
    JxMeasVpp(QFont font, _OneMeasureSettings *settings, CtrlPanelParam *param, QWidget *parent = nullptr)
        : JxMeasLevelPage(font, settings, param, parent, "JxMeasVpp", 379)
    {
    }
};

// Starts 371 pixels wide, 8 fewer than the 379 of JxMeasVMax.
class JxMeasVAmp : public JxMeasLevelPage
{
    Q_OBJECT
public:
    JxMeasVAmp(QFont font, _OneMeasureSettings *settings, CtrlPanelParam *param, QWidget *parent = nullptr)
        : JxMeasLevelPage(font, settings, param, parent, "JxMeasVAmp", 371)
    {
    }
};

class JxMeasVMid : public JxMeasLevelPage
{
    Q_OBJECT
public:
    JxMeasVMid(QFont font, _OneMeasureSettings *settings, CtrlPanelParam *param, QWidget *parent = nullptr)
        : JxMeasLevelPage(font, settings, param, parent, "JxMeasVMid", 379)
    {
    }
};

class JxMeasVMean : public JxMeasLevelPage
{
    Q_OBJECT
public:
    JxMeasVMean(QFont font, _OneMeasureSettings *settings, CtrlPanelParam *param, QWidget *parent = nullptr)
        : JxMeasLevelPage(font, settings, param, parent, "JxMeasVMean", 379)
    {
    }
};

class JxMeasVRMS : public JxMeasLevelPage
{
    Q_OBJECT
public:
    JxMeasVRMS(QFont font, _OneMeasureSettings *settings, CtrlPanelParam *param, QWidget *parent = nullptr)
        : JxMeasLevelPage(font, settings, param, parent, "JxMeasVRMS", 379)
    {
    }
};

// Starts 382 pixels wide, 3 more than JxMeasVMax; JxMeasCycVMean uses the same width.
class JxMeasCycVRMS : public JxMeasLevelPage
{
    Q_OBJECT
public:
    JxMeasCycVRMS(QFont font, _OneMeasureSettings *settings, CtrlPanelParam *param, QWidget *parent = nullptr)
        : JxMeasLevelPage(font, settings, param, parent, "JxMeasCycVRMS", 382)
    {
    }
};

class JxMeasCycVMean : public JxMeasLevelPage
{
    Q_OBJECT
public:
    JxMeasCycVMean(QFont font, _OneMeasureSettings *settings, CtrlPanelParam *param, QWidget *parent = nullptr)
        : JxMeasLevelPage(font, settings, param, parent, "JxMeasCycVMean", 382)
    {
    }
};
