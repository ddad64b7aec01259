#include "core/triggers/protocol/kit/ProtocolTriggerDialog.h"

#include <QFont>
#include <QGroupBox>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>

#include <algorithm>

namespace jx::triggers::kit {

int LastChannel(int channelCount)
{
    return std::max(0, channelCount - 1);
}

ProtocolTriggerDialog::ProtocolTriggerDialog(LPTRIG callerRecord, QWidget *parent, ClauseDialogLayout layout,
                                             int scopeExtraWidth, const ChannelPickerFactory &pickers)
    : VirtualClauseTrig_UI(callerRecord, parent, layout, layout == ClauseDialogLayout::Scope ? scopeExtraWidth : 0)
    , m_pickers(pickers)
{
}

ProtocolTriggerDialog::~ProtocolTriggerDialog() = default;

QSpinBox *ProtocolTriggerDialog::CreateChannelBox(QWidget *parent, int channelCount)
{
    QSpinBox *box = MakeChannelPicker(m_pickers, parent);
    box->setFont(QFont(QStringLiteral("Arial"), 9));
    box->setRange(0, LastChannel(channelCount));
    return box;
}

void ProtocolTriggerDialog::FinishConstruction(const std::function<bool()> &initialised)
{
    QMetaObject::connectSlotsByName(this);
    ExchangeSettings(false);
    if (!initialised || !initialised())
        ApplyDefaults();
}

void ProtocolTriggerDialog::on_bnDefault_clicked()
{
    ApplyDefaults();
}

void ProtocolTriggerDialog::on_bnOK_clicked()
{
    if (!AcceptSettings())
        return;
    RebuildRecord();
    accept();
}

void ProtocolTriggerDialog::on_bnCancel_clicked()
{
    reject();
}

void ProtocolTriggerDialog::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    DrawStateDiagram(painter);
}

bool ProtocolTriggerDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (gbClauseTrig)
        FollowDiagramResize(*this, gbClauseTrig, watched, event);
    return VirtualClauseTrig_UI::eventFilter(watched, event);
}

} // namespace jx::triggers::kit
