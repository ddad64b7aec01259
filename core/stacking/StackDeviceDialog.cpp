#include "core/stacking/StackDeviceDialog.h"

#include "core/seams/ProgramClock.h"
#include "core/stacking/StackChain.h"
#include "core/stacking/StackLinkThread.h"

#include <QCoreApplication>
#include <QEvent>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>

StackDeviceDialog::StackDeviceDialog(int maxStack, QWidget *parent) : QDialog(parent), m_maxStack(maxStack) {}

StackDeviceDialog::~StackDeviceDialog()
{
    stopLinkCheck();
}

void StackDeviceDialog::createButtons(const QString &okIcon, const QString &cancelIcon)
{
    lbStackWarning = StackWarningLabel(this);
    okButton = new QPushButton(QIcon(okIcon), QString(), this);
    okButton->setObjectName(QStringLiteral("okButton"));
    CancelButton = new QPushButton(QIcon(cancelIcon), QString(), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
}

void StackDeviceDialog::wireForm()
{
    connect(m_form.raSingle, &QRadioButton::clicked, this, &StackDeviceDialog::on_ConnectionModeRaClicked);
    connect(m_form.raStack, &QRadioButton::clicked, this, &StackDeviceDialog::on_ConnectionModeRaClicked);
    connect(m_form.singleTable, &QTableView::clicked, this, &StackDeviceDialog::on_ListViewClicked);
    connect(m_form.stackTable, &QTableView::clicked, this, &StackDeviceDialog::on_ListViewClicked);
    for (int c = 0; c < 4; ++c) {
        if (c < 3)
            m_form.singleTable->setColumnWidth(c, c == 0 ? 24 : 130);
        m_form.stackTable->setColumnWidth(c, c == 0 ? 24 : 130);
    }
}

void StackDeviceDialog::retranslate()
{
    m_form.retranslate(this);
    // The dialogs' texts share one translation context, whichever program shows them.
    okButton->setText(QCoreApplication::translate("cMultiDevDlg", "OK"));
    CancelButton->setText(QCoreApplication::translate("cMultiDevDlg", "Cancel"));
    retranslateExtra();
}

void StackDeviceDialog::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QDialog::changeEvent(event);
}

void StackDeviceDialog::closeEvent(QCloseEvent *event)
{
    stopLinkCheck();
    QDialog::closeEvent(event);
}

void StackDeviceDialog::startLinkCheck()
{
    if (m_pThread && !m_pThread->isRunning() && !m_pThread->hasFinished())
        m_pThread->start(QThread::InheritPriority);
}

void StackDeviceDialog::stopLinkCheck()
{
    delete m_pTimer;
    m_pTimer = nullptr;
    if (!m_pThread)
        return;
    m_pThread->requestStop();
    if (m_pThread->isRunning())
        WaitUntil([this] { return m_pThread->hasFinished(); }, -1, 100);
    m_pThread->wait();
    delete m_pThread;
    m_pThread = nullptr;
}

void StackDeviceDialog::applyConnectionMode()
{
    m_form.updateModeWidgets();
}

void StackDeviceDialog::on_ConnectionModeRaClicked()
{
    if (m_pThread)
        m_pThread->setPaused(m_form.raSingle->isChecked());
    applyConnectionMode();
}

QList<int> StackDeviceDialog::chosenPositions(const QStringList &ids)
{
    QList<int> out;
    if (m_form.raSingle->isChecked()) {
        for (int r = 0; r < m_form.singleModel->rowCount(); ++r) {
            if (m_form.singleModel->item(r, 0)->checkState() == Qt::Checked) {
                out << r;
                break;
            }
        }
    } else {
        for (const QString &id : m_stackOrder) {
            const int at = ids.indexOf(id);
            if (at >= 0)
                out << at;
        }
    }
    m_iSelCount = out.size();
    return out;
}

void StackDeviceDialog::on_ListViewClicked(QModelIndex index)
{
    // A row that cannot be chosen (its device is in use elsewhere) changes nothing.
    if (index.column() != 0 || !(index.flags() & Qt::ItemIsEnabled))
        return;
    QStandardItemModel *single = m_form.singleModel;
    QStandardItemModel *stack = m_form.stackModel;
    if (index.model() == single) {
        const bool ticked = single->item(index.row(), 0)->checkState() == Qt::Checked;
        if (ticked) {
            for (int r = 0; r < single->rowCount(); ++r)
                if (r != index.row())
                    single->item(r, 0)->setCheckState(Qt::Unchecked);
        }
        m_iSelCount = ticked ? 1 : 0;
    } else if (index.model() == stack) {
        ToggleStackMember(m_stackOrder, stack->item(index.row(), 2)->text(),
                          stack->item(index.row(), 0)->checkState() == Qt::Checked, m_maxStack);
        RefreshStackRows(stack, m_stackOrder);
        m_iSelCount = m_stackOrder.size();
    }
    applyOkRule();
}

void StackDeviceDialog::applyOkRule()
{
    okButton->setEnabled(m_form.raSingle->isChecked() ? m_iSelCount > 0 : m_iSelCount > 1 && m_fChainOk);
}
