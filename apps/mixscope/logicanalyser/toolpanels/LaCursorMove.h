#pragma once
// The toolbar's cursor-move panel: the user picks a cursor, a kind of condition (an edge on a
// channel, a time step, a label's value, a pulse width on a label) and presses an arrow; the
// panel turns the form into one request to the waveform view, which searches from a reference
// cursor and moves one or several cursors to the hits. The multi-cursor move places N cursors on
// N hits and, pressed again, goes on from the last cursor it placed.

#include "apps/mixscope/subwindow/toolbar/ToolBarPanels.h"
#include "common/labels/CHINFO.h"

#include <QPointer>

class LaLabelSource;
class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QSpinBox;
class QToolButton;

class LaCursorMove : public ToolBarCursorMove
{
    Q_OBJECT
public:
    explicit LaCursorMove(QWidget *parent = nullptr);

    // area: the waveform view, whose signals sig_LabelUpdate(LPCHINFO,int,LPCHINFO) and
    // sig_CursorMoved_WithIdx(int) reach the panel and whose slots onCursorMoveByEdge,
    // onCursorMoveByTime, onCursorMoveByValueMatch, onCursorMoveByTextMatch and
    // onCursorMoveByPulseWidth take its requests; labels: the view's labels. A null area
    // changes nothing.
    void SetWaveformArea(QObject *area, LaLabelSource *labels);
    void RetranslateUi();
    void StartMove(int refCursor, int count, int direction);

    // Remote control; false (nothing changed) when a named item or the cursor range is wrong.
    bool SelectEdgeCondition(const QString &channel, int edgeCount, int edgeType);
    bool SelectTimeCondition(qint64 time_ps);
    bool SelectValueCondition(const QString &label, const QString &value);
    bool SelectPulseCondition(const QString &label, int pulseType, int condition, qint64 t1_ps, qint64 t2_ps);
    bool MoveCursorsRemote(bool left, int cursor, int count);

    void StepCursor() override { on_LeftRightClicked(); }
    void Retranslate() override { RetranslateUi(); }
    QSize sizeHint() const override { return minimumSizeHint(); }

    int SelectedCursor() const { return m_iSelectedCursor; }
    bool RestartFlag() const { return m_fRestart; }
    QMenu *CursorMenu() const { return m_pCursorMenu; }

signals:
    void sig_CursorMoveByEdge(int iRefCursor, int iCursor, int iCursorCount, bool fMoveRight, int iChannel,
                              int iEdgeCount, int iEdgeType);
    void sig_CursorMoveByTime(int iRefCursor, int iCursor, int iCursorCount, bool fMoveRight, qulonglong i64Time_ps);
    void sig_CursorMoveByValueMatch(int iRefCursor, int iCursor, int iCursorCount, bool fMoveRight, int iLabel,
                                    qulonglong i64Value, qulonglong i64Mask);
    void sig_CursorMoveByTextMatch(int iRefCursor, int iCursor, int iCursorCount, bool fMoveRight, int iLabel,
                                   QString strText);
    void sig_CursorMoveSearchPulseWidth(int iRefCursor, int iCursor, int iCursorCount, bool fMoveRight, int iLabel,
                                        int iPulseType, int iCondition, qlonglong iT1_ps, qlonglong iT2_ps);

public slots:
    void on_LeftRightClicked();
    void on_cbMoveType_currentIndexChanged(int index);
    void on_LabelChanged(LPCHINFO lpChInfo, int iLabelCount, LPCHINFO lpChBackup);
    void on_CursorSelect(QAction *pAction);
    void on_CursorMoved(int iCursorIdx);
    void on_LeftRightMultipleClicked();
    void on_cbTimeCondition_currentIndexChanged(int index);

private:
    void BuildForm();
    void BuildCursorMenu();
    void ShowConditionPage();
    void UpdatePulseConditionFields();
    void RefreshLabels();
    static bool ReadTimeField(const QLineEdit *field, const QComboBox *unit, quint64 &ps);
    static void WriteReducedTime(qint64 ps, QLineEdit *field, QComboBox *unit);
    int LabelKind(int label) const;
    int LabelWidth(int label) const;

public:
    // The form, named as the designer names them.
    QComboBox *cbMoveType = nullptr;
    QWidget *wdByEdgeItem = nullptr, *wdByTimeItem = nullptr, *wdByValueMathItem = nullptr, *wdByPulseWidth = nullptr;
    QComboBox *cbChannel = nullptr, *cbEdgeCount = nullptr, *cbEdgeSelect = nullptr;
    QLineEdit *edTimePeriod = nullptr;
    QComboBox *cbTimeUnit = nullptr;
    QComboBox *cbLabel = nullptr;
    QLineEdit *edValueMatch = nullptr;
    QComboBox *cbLabel_Pulse = nullptr, *cbPulseType = nullptr, *cbTimeCondition = nullptr;
    QLabel *lbConditionText = nullptr, *lbConditionText2 = nullptr;
    QLineEdit *edPulseTime = nullptr, *edPulseTime2 = nullptr;
    QComboBox *cbPulseT1Unit = nullptr, *cbPulseT2Unit = nullptr;
    QToolButton *bnLeft = nullptr, *bnCursorSel = nullptr, *bnRight = nullptr;
    QFrame *frame = nullptr;
    QSpinBox *spCursorCount = nullptr;
    QToolButton *bnMultiLeft = nullptr, *bnMultiRight = nullptr;

private:
    QPointer<QObject> m_pArea;
    LaLabelSource *m_pLabels = nullptr;
    QMenu *m_pCursorMenu = nullptr;
    int m_iSelectedCursor = 1;
    bool m_fRestart = true;
};
