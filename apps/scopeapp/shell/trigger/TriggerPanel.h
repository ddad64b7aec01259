// The trigger panel part of the main window: the trigger-type menu and the page the type shows,
// the standard page's menus, texts and threshold wheel, the shape pictures and trigger times with
// their dialogs, the B-event count, the pattern page, the protocol trigger's and the advanced
// trigger settings, and the alignment of every trigger time to the instrument's time grid. It
// fills the session's trigger-type and trigger groups; the main window's slots of the same names
// hand their work here.
#pragma once

#include "apps/scopeapp/shell/session/ScopeSession.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>

class QAction;
class QMenu;
class QObject;
class QPushButton;
class QWidget;
class TrigAdvSetting;
class Ui_MainWindow;

// The texts of a trigger time: the number as the panel shows it ("%g" with six digits) and the
// unit's name (ns, us, ms, s) in the current language.
namespace trigger_texts {
QString NumberText(double v);
QString UnitText(int unit);
} // namespace trigger_texts

// Its texts are the main window's: the translation files keep them under that name.
class TriggerPanel
{
    Q_DECLARE_TR_FUNCTIONS(MainWindow)

public:
    // What the part asks of the window: the trigger-type menu it shares with the window's
    // menus and keys, and its notices to the open pop-ups.
    struct WindowHooks
    {
        std::function<void(CtrlPanelParam *)> settingsToPopups;
        // A new advanced-settings pop-up, to be joined to the window's notices.
        std::function<void(TrigAdvSetting *)> attachAdvancedSetting;
    };

    TriggerPanel(ScopeSession &session, QMenu *&trigTypeMenu, WindowHooks hooks);

    // ---- Type and standard page (TriggerPanel.cpp).
    // Checks the entries (in submenus too) whose number is `value`; true when one was.
    static bool CheckMenuEntries(QMenu *menu, int value);
    static void MakeMenuCheckable(QMenu *menu);
    void RefreshTriggerTypePanel(int iUpdateType);
    void RefreshTriggerPanel(int iUpdateType);
    // Picks the trigger page of the current record and fits the trigger group to it.
    void FitTriggerPanel();
    void on_TrigTypeMenuTriggered(QAction *action);
    // The current protocol trigger's own dialog; true when it was closed with OK.
    bool openProtocolTriggerSettings(const QString &titleBase);
    void on_bnTrigSetDlg_clicked();
    void on_bnTrigType_clicked();
    void on_TrigWaitModeMenuTriggered(QAction *action);
    // `from` is the source menu the choice came from (A or B); anything else is no choice.
    void on_StdTrigSrcMenuTriggered(QAction *action, QObject *from);
    void on_StdTrigSlopeMenuTriggered(QAction *action);
    void on_StdTrigVideoMenuTriggered(QAction *action);
    void on_ThresBtnMouseWheel(int iSrc, int iDelta);
    void on_bnTrigAdv_clicked();
    void on_WfmWndTrigInfoClicked(QRect rcTrigInfo);

    // ---- Shape pictures, times and count (TriggerTimes.cpp).
    void RefreshTriggerTypeIcons();
    void BuildWidthTypeMenus(const QStringList &first, const QStringList &second);
    void RebuildWidthTypeMenu(int type, int firstGroup);
    void UpdateWidthTypeIcons(int index, int holdIndex);
    void on_StdTrigWidthMethodTriggered(int method);
    void on_StdTrigWidthMenuTriggered(QAction *action);
    void on_StdTrigWidthMenuTriggered2(QAction *action);
    void on_bnTrigWidthTypeWheel(int iDelta);
    void on_bnTrigWidthTypeWheel2(int iDelta);
    void on_WidthSettingMouseWheelPre(int iDelta);
    void on_WidthSettingMouseWheel(int iTrig, int iDelta, int iType, double &dValue, int iUnit, double &dValue2,
                                   int iUnit2, int iMin);
    void on_bnTrigWidthValue_clicked();
    void on_bnTrigWidthValueUpdate(int iTrig, int iTrigOn, int &iType, double &dValue, int &iUnit, double &dValue2,
                                   int &iUnit2, bool fEnableUI);
    void on_TrigWidthValueUpdate(int iTrigType, int iIdx, int iType, double dValue, int iUnit, double dValue2,
                                 int iUnit2);
    void on_TrigCountSettingMouseWheelPre(int iDelta);
    void on_TrigCountSettingMouseWheel(int iDelta, int32_t &iValue, int iUnit);
    void on_TrigCountUpdate(double dValue);
    void on_bnTrigCount_clicked();
    // Moves the current trigger's times onto the width and hold grids; true when one moved.
    bool AlignTriggerTimes(const CtrlPanelParam &p);

    // ---- Pattern page (TriggerPattern.cpp).
    void RefreshPatternPanel();
    void BuildPatternValueMenu(int input);
    void BuildPatternIconMenu(int input);
    void on_bnTrigPattern1_pressed();
    void on_bnTrigPattern2_pressed();
    void on_bnTrigPattern3_pressed();
    void on_bnTrigPattern4_pressed();
    void on_PatternTrigTriggered(int condition);
    void on_PatternMenuTriggered(QAction *action);
    void on_PatternMainTriggered(QAction *action);
    void on_stackedWidget_currentChanged(int index);
    void on_bnTrigPatternP2Posi_clicked();
    void on_Pattern1WidthSettingMouseWheelPre(int iDelta);
    void on_Pattern2WidthSettingMouseWheelPre(int iDelta);
    void on_PatternWidthSettingMouseWheel(int iTrig, int iPatternIdx, int iDelta, int iType, double &dValue,
                                          int iUnit, int iMin);
    void on_bnPatternP1_clicked();
    void on_bnPatternP2_clicked();
    void on_bnPatternR1_clicked();
    void on_bnPatternR2_clicked();
    void on_bnTrigPatternWidthValueUpdate(int iIdx, int iTrigOn, int &iType, double &dValue, int &iUnit);
    void on_PatternBtnMouseWheel(int iSrc, int iDelta);
    QMenu *patternPictureMenu() const { return trig.patternIconMenu; }

    // The time resolution of trigger widths and of hold times, in ns, set by the ADC mode.
    int triggerWidthGranularity() const { return trigWidthGranularity; }
    int triggerHoldGranularity() const { return holdGranularity; }
    void setGranularity(int granularity)
    {
        trigWidthGranularity = granularity;
        holdGranularity = granularity;
    }

    CtrlPanelParam ctrlParam() const { return m_session.ctrlParam(); }
    void setCtrlParam(const CtrlPanelParam &p) const { m_session.setCtrlParam(p); }

private:
    void ApplyChangeFlags(int iUpdateItem, int iUpdateType) const { m_session.Apply(uint32_t(iUpdateItem), iUpdateType); }
    WfmSubWnd *activeSubWindow() const { return m_session.activeWindow(); }
    QWidget *window() const { return m_session.window(); }
    void update() const;

    ScopeSession &m_session;
    Ui_MainWindow *ui;
    QMenu *&trigTypeMenu;
    WindowHooks m_hooks;
    int trigWidthGranularity = 1;
    int holdGranularity = 1;
    // Set once the panel shows only the current type's rows.
    bool fitTriggerHeights = false;
    // The panel's menus and what it remembers between choices.
    struct TriggerPanelState
    {
        int lastPodValue = 0, lastScopeValue = 0;
        bool menuBuilt = false;
        int shownStdType = -1;                 // the standard type whose pictures were last shown
        QByteArray savedStd[12];               // each standard type's parameters while another runs
        QMenu *waitMode = nullptr, *srcA = nullptr, *srcB = nullptr, *slope = nullptr, *video = nullptr;
        QMenu *widthType = nullptr, *widthType2 = nullptr;
        QMenu *patternMode = nullptr, *patternIconMenu = nullptr;
        int patternModeEdge = -1;              // the kind of mode list built: 0 levels, 1 edges
        QMenu *patternValue[4] = {};
        int patternColumn = 0;
        QPointer<QWidget> advSetting;
    } trig;
};
