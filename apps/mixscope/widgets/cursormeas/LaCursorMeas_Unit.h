#pragma once
// One row of the cursor measurement panel: two cursor buttons and the value between them (time
// difference, frequency or sample count, by the panel's mode).

#include "common/labels/CursorInfo.h"

#include <QWidget>

#include <utility>

class QAction;
class QLabel;
class QMenu;
class QToolButton;

// The cursor number of a menu entry "Cursor X"; -1 for any other text.
int CursorNumberFromText(const QString &text);

class LaCursorMeas_Unit : public QWidget
{
    Q_OBJECT

public:
    static constexpr quint64 kDefaultSampleRate = 200000000;

    explicit LaCursorMeas_Unit(int rowIndex, QWidget *parent = nullptr);

    void SetCursorTable(LPCURSOR_INFO table);
    void SetSampleRate(qulonglong rate);
    void SetMode(int mode);
    void SetCursors(int first, int second);
    void UpdateValue();
    void UpdateButtons();
    std::pair<int, int> Cursors() const { return {m_iFirst, m_iSecond}; }

    QString ValueText() const;
    QMenu *CursorMenu() const { return m_pMenu; }
    QToolButton *FirstButton() const { return pbCursorA; }
    QToolButton *SecondButton() const { return pbCursorB; }

public slots:
    void on_pbCursorA_clicked();
    void on_pbCursorB_clicked();
    void onCursorMenuASelected(QAction *pAction);
    void onCursorMenuBSelected(QAction *pAction);

private:
    void OpenMenu(QToolButton *button, void (LaCursorMeas_Unit::*slot)(QAction *));
    void Choose(QAction *action, bool first);

    LPCURSOR_INFO m_pCursors = nullptr;
    QMenu *m_pMenu;
    int m_iFirst;
    int m_iSecond;
    int m_iMode = 1;
    quint64 m_i64SampleRate = kDefaultSampleRate;

    QToolButton *pbCursorA;
    QToolButton *pbCursorB;
    QLabel *lbValue;
};
