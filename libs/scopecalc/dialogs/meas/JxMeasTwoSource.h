// The two-channel pages: delay (edge type per source, edge pass count and direction) and phase
// (one start edge). Each source has a high and a low threshold.
#pragma once

#include "libs/scopecalc/dialogs/VirtualMeasSettings_UI.h"

// Implements both two-channel pages in one class: each public subclass only passes a class name
// and a flag to the protected constructor. The controls that exist once per channel sit in two
// Source records, while the edge choice, pass count and time range are single members of the page.
// LoadSettings and SaveSettings take the measurement record the page works on, and a change to the
// controls of one has to be matched in the other.
class QLineEdit;

class JxMeasTwoSourcePage : public VirtualMeasSettings_UI
{
    Q_OBJECT
public:
    bool LoadSettings(_OneMeasureSettings *settings) override;
    bool SaveSettings(_OneMeasureSettings *settings) override;
    void SetTimeRangeVisible(bool visible) override;

protected:
    // Protected, so a page is built through a subclass, which fixes className and delay: true for
    // delay, false for phase.
    JxMeasTwoSourcePage(QFont font, _OneMeasureSettings *settings, CtrlPanelParam *param, QWidget *parent,
                        const char *className, bool delay);

private slots:
    void on_StdThresMenuTriggeredHigh1(QAction *pAction);
    void on_StdThresMenuTriggeredHigh2(QAction *pAction);
    void on_StdThresMenuTriggeredLow1(QAction *pAction);
    void on_StdThresMenuTriggeredLow2(QAction *pAction);

private:
    // The pointers start null, so a control that was never assigned reads as null and not as
    // garbage.
    struct Source
    {
        QGroupBox *group = nullptr;
        QComboBox *channel = nullptr;
        QLabel *lbHigh = nullptr;
        QToolButton *high = nullptr;
        QLabel *lbLow = nullptr;
        QToolButton *low = nullptr;
        QGroupBox *edgeGroup = nullptr;
        QRadioButton *both = nullptr;
        QRadioButton *rise = nullptr;
        QRadioButton *fall = nullptr;
    };
    Source BuildSource(int n);
    void InitControls(CtrlPanelParam *param);
    void ApplyFont();
    // Static, so it reaches just the source handed in and cannot consult m_delay.
    static void LoadEdge(const Source &source, int edge);
    static void StoreEdge(const Source &source, int32_t *edge);

    // It has no initialiser here, unlike the pointers below, so the constructor has to set it.
    bool m_delay;
    // Indexed 0 and 1, while the menus and slots are numbered 1 and 2.
    Source m_src[2];
    QComboBox *cbRefEdge = nullptr;
    QGroupBox *gbEdgePassCnt = nullptr;
    QRadioButton *rbNextPt = nullptr;
    QRadioButton *rbPreviousPt = nullptr;
    QLineEdit *edPassCnt = nullptr;
    MeasTimeRangeForm m_range;
    QMenu *m_pMenuLow1 = nullptr;
    QMenu *m_pMenuLow2 = nullptr;
    QMenu *m_pMenuHigh1 = nullptr;
    QMenu *m_pMenuHigh2 = nullptr;
};

class JxMeasDelay : public JxMeasTwoSourcePage
{
    Q_OBJECT
public:
    JxMeasDelay(QFont font, _OneMeasureSettings *settings, CtrlPanelParam *param, QWidget *parent = nullptr)
        : JxMeasTwoSourcePage(font, settings, param, parent, "JxMeasDelay", true)
    {
    }
};

class JxMeasPhase : public JxMeasTwoSourcePage
{
    Q_OBJECT
public:
    JxMeasPhase(QFont font, _OneMeasureSettings *settings, CtrlPanelParam *param, QWidget *parent = nullptr)
        : JxMeasTwoSourcePage(font, settings, param, parent, "JxMeasPhase", false)
    {
    }
};
