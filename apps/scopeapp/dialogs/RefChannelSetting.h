#pragma once
// The pop-up panel of one reference channel: on/off, remove, label, colour, the file's source
// channel, vertical scale and position, horizontal position and display windows. It works on its
// own copy of the reference record and sends every change at once; the main window applies it to
// the waveform window's references and hands the resulting entry back through SetRefChInfo. It
// closes as the channel pop-up does.

#include "apps/scopeapp/dialogs/PopupPanel.h"
#include "common/scope/RefChInfo.h"

#include <QColor>
#include <QList>
#include <QWidget>

#include <memory>

class QAction;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolButton;

class RefChannelSetting : public PopupPanel
{
    Q_OBJECT
public:
    static constexpr int64_t kTimeOffsetLimit = 50000000000000; // ps: 50 s either way

    RefChannelSetting(const REF_CH_INFO &info, int iRefIdx, int layout, QWidget *parent = nullptr);
    ~RefChannelSetting() override;

    void SetRefChInfo(const REF_CH_INFO &info);
    void SetCtrlParam(const CtrlPanelParam &param);
    const REF_CH_INFO &info() const { return *m_info; }
    bool modalInputOpen() const { return m_fModalInput; }
    // The twenty colours of the colour menu.
    static QList<QColor> ColourList();

    QLineEdit *enLabelName = nullptr;
    QCheckBox *ckOnOff = nullptr;
    QToolButton *bnRemove = nullptr;
    QLabel *lbFileDir = nullptr;
    QPushButton *bnSrcCh = nullptr;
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
    QPushButton *bnTimeOfs = nullptr;
    QMenu *srcChMenu = nullptr;
    QMenu *colorMenu = nullptr;
    QMenu *voltDivMenu = nullptr;
    QMenu *voltOfsMenu = nullptr;
    QMenu *timeOfsMenu = nullptr;

signals:
    void sig_RefChInfoChanged(REF_CH_INFO cRefChInfo, int iRefIdx);

public slots:
    void on_ForceClose();
    void on_CloseTimer() override;
    void onLabelNameChanged();
    void on_enLabelName_editingFinished();
    void on_enLabelName_returnPressed();
    void on_SrcChMenuTriggered(QAction *pAction);
    void on_ColorMenuTriggered(QAction *pAction);
    void on_VoltDivMenuTriggered(QAction *pAction);
    void on_VoltOfsMenuTriggered(QAction *pAction);
    void on_TimeOfsMenuTriggered(QAction *pAction);
    void on_ckOnOff_clicked();
    void on_bnVDivL_clicked();
    void on_bnVDivS_clicked();
    void on_bnDisplayPos1_clicked();
    void on_bnDisplayPos2_clicked();
    void on_bnDisplayPos3_clicked();
    void on_bnDisplayPos3_2_clicked();
    void on_bnDisplayPos4_clicked();
    void on_bnDisplayPos4_2_clicked();
    void on_bnRemove_clicked();

protected:
    bool KeepsOpenOnFocusOut() const override { return m_fModalInput; }
    bool RefusesClose() const override { return m_fModalInput && !m_fForced; }
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void BuildForm();
    void BuildMenus();
    void UpdateScaleMenus();
    void UpdateUI();
    void Emit();
    bool Loaded() const;
    bool Current() const;
    double ProbeFactor() const;
    QString Format(double value) const;
    void SetDisplayPosition(uint32_t mask);
    void StepVoltDiv(bool larger);

    std::unique_ptr<REF_CH_INFO> m_info;
    std::unique_ptr<CtrlPanelParam> m_param;
    int m_iRefIdx;
    int m_iLayout;
    QList<QColor> m_colours;
    bool m_fModalInput = false;
    bool m_fForced = false;
};
