#pragma once
// One box of the clause diagram: a state, a counter or a timer. It remembers the state it
// stands for, the trigger objects placed in it, its AND flag and the timer marks it shows, has a
// close strip at its right edge, and reports hover, click and close-click. The dialog owns the
// logic; the box only holds and paints.

#include <QPushButton>

struct ClauseDialogLook;

#include <cstdint>

class cClauseObjBtn : public QPushButton
{
    Q_OBJECT

public:
    static constexpr int kObjectSlots = 10;

    explicit cClauseObjBtn(QWidget *parent = nullptr);

    void SetStateIndex(int index) { m_iState = index; }
    int GetStateIndex() const { return m_iState; }
    // Slot 0-9; other slots are ignored (get gives -1).
    void SetObjectAt(int slot, int id);
    int GetObjectAt(int slot) const;
    // The id into the first free slot; false when all ten are used or the id is negative.
    bool AddObject(int id);
    // False when the slot is free; otherwise the ids behind it move down and slot 9 is freed.
    bool RemoveObjectAt(int slot);
    int ObjectCount() const;
    uint32_t ObjectMask() const;
    void SetAndFlag(int flag) { m_iAndFlag = flag; }
    int GetAndFlag() const { return m_iAndFlag; }
    // Low byte: the timer 1 mark, high byte: the timer 2 mark (condition codes 0, 2 or 3).
    void SetTimerMarks(uint16_t marks);
    int TimerMark(int timer) const { return timer == 0 ? m_iTimer1Mark : m_iTimer2Mark; }
    void Reset();
    // The colours it paints with; the analyser's when none is set. Not owned.
    void SetLook(const ClauseDialogLook *look) { m_pLook = look; }
    // -1 outside; 0 in the body; in the 14-pixel strip at the right edge 1 above the middle, 2 below.
    int HitArea(const QPoint &point) const;

    int m_iLink = -1;           // box this state's second branch leads to; -1 none
    uint8_t m_fInUse = 0;
    uint8_t m_fLinkSelected = 0; // chosen as the source of a link being drawn
    uint8_t m_fEditorOpen = 0;   // one of its objects is shown in the editor; painted orange
    uint8_t m_fTrigger = 0;
    uint8_t m_fHovered = 0;
    int m_iState = -1;           // 0-7 state, 8-9 counter state, -1 none
    int m_iObjects[kObjectSlots];
    int m_iTimer1Mark = 0;
    int m_iTimer2Mark = 0;
    bool m_fClosable = true;
    int m_iAndFlag = 0;          // 1: the state's objects combine with AND
    int m_iPressX = 0;
    int m_iPressY = 0;

    const ClauseDialogLook *m_pLook = nullptr;

signals:
    void sig_Touched(QWidget *pWidget);
    void sig_Clicked(QWidget *pWidget);
    void sig_CloseClicked(QWidget *pWidget);

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};

// The condition colours and the close cross both kinds of diagram button paint (their fills
// come from the ClauseDialogLook).
namespace clausepaint {
extern const QColor kConditionTrue;  // ">=", green
extern const QColor kConditionFalse; // "<", red
// The 7 x 7 close cross at the top right of r.
void DrawCloseCross(QPainter &painter, const QRect &r);
} // namespace clausepaint
