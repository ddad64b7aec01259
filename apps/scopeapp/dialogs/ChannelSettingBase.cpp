#include "apps/scopeapp/dialogs/ChannelSettingBase.h"

#include "apps/scopeapp/dialogs/PopupStyle.h"

#include <QPainter>

ChannelSettingBase::ChannelSettingBase(const char *accessibleName, QWidget *parent)
    : PopupPanel(parent), m_accessibleName(accessibleName)
{
}

void ChannelSettingBase::on_ForceClose()
{
    m_closeTimer.stop();
    m_fForced = true;
    close();
    deleteLater();
}

void ChannelSettingBase::on_CloseTimer()
{
    if (m_fMouseInside || m_fModalInput)
        return;
    if (MouseOverAccessibleName(QLatin1String(m_accessibleName)))
        return;
    CloseAndDelete();
}

void ChannelSettingBase::on_enLabelName_editingFinished()
{
    onLabelNameChanged();
}

void ChannelSettingBase::on_enLabelName_returnPressed()
{
    onLabelNameChanged();
}

void ChannelSettingBase::on_bnVDivL_clicked()
{
    StepVoltDiv(true);
}

void ChannelSettingBase::on_bnVDivS_clicked()
{
    StepVoltDiv(false);
}

void ChannelSettingBase::on_bnDisplayPos1_clicked() { SetDisplayPosition(1); }
void ChannelSettingBase::on_bnDisplayPos2_clicked() { SetDisplayPosition(2); }
void ChannelSettingBase::on_bnDisplayPos3_clicked() { SetDisplayPosition(4); }
void ChannelSettingBase::on_bnDisplayPos3_2_clicked() { SetDisplayPosition(4); }
void ChannelSettingBase::on_bnDisplayPos4_clicked() { SetDisplayPosition(8); }
void ChannelSettingBase::on_bnDisplayPos4_2_clicked() { SetDisplayPosition(8); }

void ChannelSettingBase::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    const QRect r = rect().adjusted(0, 0, -1, -1);
    painter.setPen(QColor(192, 192, 192));
    painter.drawRect(r);
    painter.setPen(FrameColour());
    for (int inset = 1; inset <= 3; ++inset)
        painter.drawRect(r.adjusted(inset, inset, -inset, -inset));
    painter.setPen(QColor(192, 192, 192));
    painter.drawRect(r.adjusted(4, 4, -4, -4));
}
