#pragma once
// The grid of per-channel condition buttons that the logic-analyser trigger dialogs embed. It
// writes its buttons into one level of the channel masks of a LaTrigRecord and reads them back.
// At most one channel may hold an edge: choosing one clears the other edges here and tells the
// owner, which clears them in its other grids.

#include "common/triggers/LaTrigRecord.h"

#include <QWidget>

#include <vector>

class LaTrigButton;
class QAction;
class QMenu;

class LaChannelTrigger : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kMaxButtons = 72;   // nine rows of eight

    LaChannelTrigger(int buttonCount, bool unused, QWidget *parent = nullptr);
    LaChannelTrigger(int buttonCount, int firstChannel, bool unused, QWidget *parent = nullptr);
    ~LaChannelTrigger() override;

    // Level 0-15. A grid whose first channel is 0 clears the level first; the others add to it.
    void buildConditionMasks(int level, jx::triggers::LaTrigRecord &record, bool skipFirstFour) const;
    void loadConditionMasks(int level, const jx::triggers::LaTrigRecord &record, bool skipFirstFour);
    void resetConditions();
    void clearEdgeConditions();
    // The oscilloscope program's names for the same two operations.
    void clearEdges() { clearEdgeConditions(); }
    void loadConditions(int level, const jx::triggers::LaTrigRecord &record, bool skipFirstFour)
    {
        loadConditionMasks(level, record, skipFirstFour);
    }
    // The analyser draws the grid in Arial 9; the oscilloscope program gives the font of its
    // user-font role instead. The buttons take it with the panel.
    void setButtonFont(const QFont &font);

    int buttonCount() const { return static_cast<int>(m_buttons.size()); }
    LaTrigButton *button(int index) const;
    QMenu *conditionMenu() const { return m_pMenu; }
    int condition(int index) const;
    void setCondition(int index, int condition);

signals:
    void sig_SelEdgeTrig();

public slots:
    void on_TrigSelected(QAction *pAction);
    void on_TrigBtnClicked();
    void on_tbSelectType_currentChanged(int index);

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void Build(int buttonCount);
    void LayoutButtons();
    // The channel button i stands for, or -1 when it stands for none.
    int ChannelOf(int index, bool skipFirstFour) const;

    std::vector<LaTrigButton *> m_buttons;
    QMenu *m_pMenu = nullptr;
    int m_nCurrent = -1;
    int m_nFirstChannel = 0;
    bool m_bFixedGeometry = false;
    int m_nHGap = 10;
    int m_nVGap = 10;
};
