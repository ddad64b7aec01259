#pragma once
// The two panels the toolbar hosts but later families build: the threshold slider pop-up and
// the cursor-move panel. Those families register a factory at start-up; without one the toolbar
// runs without the panel.

#include <QWidget>

#include <functional>

class ToolBarThresholdPopup : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;

    // Value of group 0 ("Ch 00-07") or 1 ("Ch 08-15") in volts.
    virtual double GetGroupValue(int group) const = 0;
    // Shows or hides the second slider with its edit field, value label and the group titles.
    virtual void SetSecondGroupVisible(bool visible) = 0;

signals:
    void sig_sliderMoved();
};

class ToolBarCursorMove : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;

    // Steps the cursor (the panel's left/right action).
    virtual void StepCursor() = 0;
    virtual void Retranslate() = 0;
};

// parent: the toolbar. The cursor-move factory also gets the owning window, whose waveform view
// it binds and wires itself to.
using ThresholdPopupFactory = std::function<ToolBarThresholdPopup *(QWidget *parent)>;
using CursorMoveFactory = std::function<ToolBarCursorMove *(QWidget *parent, QWidget *owner)>;

void RegisterThresholdPopupFactory(ThresholdPopupFactory factory);
void RegisterCursorMoveFactory(CursorMoveFactory factory);
ToolBarThresholdPopup *CreateThresholdPopup(QWidget *parent);
ToolBarCursorMove *CreateCursorMove(QWidget *parent, QWidget *owner);
