#pragma once
// What the pop-up panels of an input channel and of a reference channel share: the label row
// with on/off, the colour row, the volts/div and position buttons with their menus, steps, wheel
// and texts, the display-position row, the connections of these controls, and the close rules
// of a panel that may have opened an input of its own. Each panel keeps its own record and says
// how a label, a scale step, an on/off, a position or a display position reaches it, whether its
// channel reads amperes, and the colour its frame is drawn in. Texts shown to the user come
// from the panel, translated in its own context.

#include "apps/scopeapp/dialogs/PopupPanel.h"

#include <QColor>
#include <QList>
#include <QMenu>
#include <QPushButton>
#include <QWidget>

#include <cstdint>

class QAction;
class QCheckBox;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QToolButton;
class QVBoxLayout;

class ChannelSettingBase : public PopupPanel
{
    Q_OBJECT
public:
    bool modalInputOpen() const { return m_fModalInput; }

    QLineEdit *enLabelName = nullptr;
    QCheckBox *ckOnOff = nullptr;
    QLabel *lbLabelColor = nullptr;
    QPushButton *bnLabelColor = nullptr;
    QPushButton *bnVoltDiv = nullptr;
    QToolButton *bnVDivS = nullptr;
    QToolButton *bnVDivL = nullptr;
    QPushButton *bnVoltOfs = nullptr;
    QFrame *lineDisplayPos = nullptr;
    QLabel *lbDisplayPos = nullptr;
    QToolButton *bnDisplayPos1 = nullptr;
    QToolButton *bnDisplayPos2 = nullptr;
    QToolButton *bnDisplayPos3 = nullptr;
    QToolButton *bnDisplayPos4 = nullptr;
    QToolButton *bnDisplayPos3_2 = nullptr;
    QToolButton *bnDisplayPos4_2 = nullptr;
    QMenu *voltDivMenu = nullptr;
    QMenu *voltOfsMenu = nullptr;

public slots:
    void on_ForceClose();
    void on_CloseTimer() override;
    // The edited label into the record, sent when it changed.
    virtual void onLabelNameChanged() = 0;
    void on_enLabelName_editingFinished();
    void on_enLabelName_returnPressed();
    void on_bnVDivL_clicked();
    void on_bnVDivS_clicked();
    void on_bnDisplayPos1_clicked();
    void on_bnDisplayPos2_clicked();
    void on_bnDisplayPos3_clicked();
    void on_bnDisplayPos3_2_clicked();
    void on_bnDisplayPos4_clicked();
    void on_bnDisplayPos4_2_clicked();
    // A colour chosen in the colour menu; a panel without one has nothing to do.
    virtual void on_ColorMenuTriggered(QAction *pAction);
    virtual void on_ckOnOff_clicked() = 0;

protected:
    // accessibleName: the panel's object and accessible name, the one the close test looks for
    // under the mouse (a menu of the panel).
    ChannelSettingBase(const char *accessibleName, QWidget *parent);
    ~ChannelSettingBase() override;

    // The panel's name, size and style sheet, and its column of rows.
    QVBoxLayout *BeginForm(const QSize &size);
    // The label edit and the on/off box, each with the stretch given; the row is returned for
    // what a panel adds to it.
    QHBoxLayout *AddNameRow(QVBoxLayout *form, const QString &onOff, int stretch);
    // The captions over the volts/div button with its two step buttons and the position button,
    // in two stretched columns.
    void AddScaleRow(QVBoxLayout *form, const QString &voltDiv, const QString &position);
    // A separator and the captioned display-position buttons.
    void AddDisplayPositionRow(QVBoxLayout *form, const QString &caption);
    DisplayPositionRow PositionRow() const;
    // The label edit's, on/off box's, step buttons' and display-position buttons' signals to
    // their slots.
    void ConnectControls();
    template <class Panel>
    QMenu *MenuOf(QPushButton *button, void (Panel::*slot)(QAction *))
    {
        auto *menu = new QMenu(this);
        button->setMenu(menu);
        connect(menu, &QMenu::triggered, static_cast<Panel *>(this), slot);
        return menu;
    }
    // The label edit's hint, text and background.
    void ShowLabel(const QString &placeholder, const QString &text, const QColor &colour);
    // Wheel turns over the scale and position buttons reach the panel; the panel takes its size
    // and the user's font (menus, the display-position caption and, unless fontOnPositionButtons,
    // the display-position buttons keep theirs).
    void FinishForm(bool fontOnPositionButtons);

    // A value in amperes or volts, as the channel reads.
    QString Format(double value) const;
    // The position button's two lines: "+n.nn <div>" and the value of that many divisions.
    QString OffsetText(double perDiv, double position, const QString &div) const;
    // The volts/div menu (each step times the probe factor, truncated) and the position menu.
    void FillScaleMenus(const QList<int64_t> &steps, double factor, double perDiv, const QString &div,
                        const QString &customize);
    // The position chosen in the position menu: an entry's divisions, or the value typed in the
    // offset input (from `current`, -150 .. 150); false when the input was cancelled.
    bool ChooseOffset(QAction *pAction, double current, const QString &title, const QString &prompt, double &chosen);

    bool KeepsOpenOnFocusOut() const override { return m_fModalInput; }
    bool RefusesClose() const override { return m_fModalInput && !m_fForced; }
    // A grey frame with three lines of the channel's colour inside.
    void paintEvent(QPaintEvent *event) override;
    // The colour of the frame's inner lines (white for an invalid colour).
    void SetFrameColour(const QColor &colour);
    // True when the channel reads amperes (a current probe).
    virtual bool Current() const = 0;
    // One volts/div step up (larger) or down, shown and sent.
    virtual void StepVoltDiv(bool larger) = 0;
    // A wheel turn over the position button (delta as the wheel gives it), shown and sent.
    virtual void StepPosition(int delta) = 0;
    // Draws the channel in the display windows of mask (1, 2, 4 or 8) and sends the change.
    virtual void SetDisplayPosition(uint32_t mask) = 0;
    // A wheel turn over the volts/div button steps the scale, over the position button the
    // position.
    bool eventFilter(QObject *watched, QEvent *event) override;

    bool m_fModalInput = false;
    bool m_fForced = false;

private:
    const char *m_accessibleName;
    QColor m_frameColour = Qt::white;
};
