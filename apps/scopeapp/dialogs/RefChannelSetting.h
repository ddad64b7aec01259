#pragma once
// The pop-up panel of one reference channel: on/off, remove, label, colour, the file's source
// channel, vertical scale and position, horizontal position and display windows. It works on its
// own copy of the reference record and sends every change at once; the main window applies it to
// the waveform window's references and hands the resulting entry back through SetRefChInfo. It
// closes as the channel pop-up does.

#include "apps/scopeapp/dialogs/ChannelSettingBase.h"
#include "common/scope/RefChInfo.h"

#include <QColor>
#include <QList>
#include <QWidget>

#include <memory>

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QToolButton;

class RefChannelSetting : public ChannelSettingBase
{
    Q_OBJECT
public:
    static constexpr int64_t kTimeOffsetLimit = 50000000000000; // ps: 50 s either way

    RefChannelSetting(const REF_CH_INFO &info, int iRefIdx, int layout, QWidget *parent = nullptr);
    ~RefChannelSetting() override;

    void SetRefChInfo(const REF_CH_INFO &info);
    void SetCtrlParam(const CtrlPanelParam &param);
    const REF_CH_INFO &info() const { return *m_info; }
    // The twenty colours of the colour menu.
    static QList<QColor> ColourList();

    QToolButton *bnRemove = nullptr;
    QLabel *lbFileDir = nullptr;
    QPushButton *bnSrcCh = nullptr;
    QPushButton *bnTimeOfs = nullptr;
    QMenu *srcChMenu = nullptr;
    QMenu *colorMenu = nullptr;
    QMenu *timeOfsMenu = nullptr;

signals:
    void sig_RefChInfoChanged(REF_CH_INFO cRefChInfo, int iRefIdx);

public slots:
    void onLabelNameChanged() override;
    void on_ckOnOff_clicked() override;
    void on_ColorMenuTriggered(QAction *pAction) override;
    void on_SrcChMenuTriggered(QAction *pAction);
    void on_VoltDivMenuTriggered(QAction *pAction);
    void on_VoltOfsMenuTriggered(QAction *pAction);
    void on_TimeOfsMenuTriggered(QAction *pAction);
    void on_bnRemove_clicked();

protected:
    bool Current() const override;
    void StepVoltDiv(bool larger) override;
    void StepPosition(int delta) override;
    void SetDisplayPosition(uint32_t mask) override;
    // The wheel over the horizontal-position button moves the reference by a tenth of the time
    // base; the others as the base panel turns them.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void BuildForm();
    void BuildMenus();
    void UpdateScaleMenus();
    void UpdateUI();
    void Emit();
    bool Loaded() const;
    double ProbeFactor() const;

    std::unique_ptr<REF_CH_INFO> m_info;
    std::unique_ptr<CtrlPanelParam> m_param;
    int m_iRefIdx;
    int m_iLayout;
    QList<QColor> m_colours;
};
