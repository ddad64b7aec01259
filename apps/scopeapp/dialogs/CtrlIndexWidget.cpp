#include "apps/scopeapp/dialogs/CtrlIndexWidget.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QPixmap>
#include <QToolButton>

CtrlIndexWidget::CtrlIndexWidget(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    const QPixmap cancel(QStringLiteral(":/Pic/res/BtnCancel.png"));
    QPixmap edit(QStringLiteral(":/Pic/res/WZK_BN_ADV.png"));
    if (!edit.isNull() && !cancel.isNull())
        edit = edit.scaled(cancel.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    bnEdit = new QToolButton(this);
    bnEdit->setObjectName(QStringLiteral("bnEdit"));
    bnEdit->setIcon(QIcon(edit));
    layout->addWidget(bnEdit);
    layout->addSpacing(3);
    bnDel = new QToolButton(this);
    bnDel->setObjectName(QStringLiteral("bnDel"));
    bnDel->setIcon(QIcon(cancel));
    layout->addWidget(bnDel);
    connect(bnEdit, &QToolButton::clicked, this, &CtrlIndexWidget::sig_EditBtnClicked);
    connect(bnDel, &QToolButton::clicked, this, &CtrlIndexWidget::sig_DelBtnClicked);
}
