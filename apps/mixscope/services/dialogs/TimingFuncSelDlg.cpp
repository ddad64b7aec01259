/*
 * Builds a small dialog in code around two radio buttons and keeps the answer in a flag. The flag
 * starts as the caller's value and onOK() alone updates it, so after Cancel the caller still reads
 * its own value.
 */
#include "apps/mixscope/services/dialogs/TimingFuncSelDlg.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// Both radio buttons have the dialog as parent, which makes them exclusive: checking one clears
// the other, and onOK() needs to read only one.
TimingFuncSelDlg::TimingFuncSelDlg(bool timingCheck, QWidget *parent)
    : QDialog(parent), m_timingCheck(new QRadioButton(tr("Use Timing Check features"), this)),
      m_strap(new QRadioButton(tr("Use H/W Strap features"), this)), m_ok(new QPushButton(tr("OK"), this)),
      m_cancel(new QPushButton(tr("Cancel"), this)), m_fTimingCheck(timingCheck)
{
    setWindowTitle(tr("Feature select"));
    setWindowFlags((windowFlags() & ~Qt::WindowContextHelpButtonHint) | Qt::MSWindowsFixedSizeDialogHint);
    setMinimumWidth(400);
    const QFont font(QStringLiteral("Arial"), 9);
    // The list's type is spelled out because the pointers have different types.
    for (QWidget *w : std::initializer_list<QWidget *>{this, m_timingCheck, m_strap, m_ok, m_cancel})
        w->setFont(font);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_timingCheck);
    layout->addWidget(m_strap);
    layout->addStretch();
    layout->addLayout(buttons);

    (timingCheck ? m_timingCheck : m_strap)->setChecked(true);
    connect(m_ok, &QPushButton::clicked, this, &TimingFuncSelDlg::onOK);
    connect(m_cancel, &QPushButton::clicked, this, &TimingFuncSelDlg::onCancel);
}

void TimingFuncSelDlg::onOK()
{
    // Taken before accept(), so the flag is current when the caller's exec() returns.
    m_fTimingCheck = m_timingCheck->isChecked();
    accept();
}

void TimingFuncSelDlg::onCancel()
{
    reject();
}
