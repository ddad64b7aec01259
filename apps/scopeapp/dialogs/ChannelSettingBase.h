#pragma once
// What the pop-up panels of an input channel and of a reference channel share: the label edit,
// on/off, the colour row, the scale and position buttons with their menus, the display-position
// buttons, and the close rules of a panel that may have opened an input of its own. Each panel
// keeps its own record and says how a label or a display position reaches it, and in which
// colour its frame is drawn.

#include "apps/scopeapp/dialogs/PopupPanel.h"

#include <QColor>
#include <QWidget>

#include <cstdint>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolButton;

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

protected:
    // accessibleName: the name the close test looks for under the mouse (a menu of the panel).
    ChannelSettingBase(const char *accessibleName, QWidget *parent);

    bool KeepsOpenOnFocusOut() const override { return m_fModalInput; }
    bool RefusesClose() const override { return m_fModalInput && !m_fForced; }
    // A grey frame with three lines of the channel's colour inside.
    void paintEvent(QPaintEvent *event) override;
    virtual QColor FrameColour() const = 0;
    // One volts/div step up (larger) or down, shown and sent.
    virtual void StepVoltDiv(bool larger) = 0;
    // Draws the channel in the display windows of mask (1, 2, 4 or 8) and sends the change.
    virtual void SetDisplayPosition(uint32_t mask) = 0;

    bool m_fModalInput = false;
    bool m_fForced = false;

private:
    const char *m_accessibleName;
};
