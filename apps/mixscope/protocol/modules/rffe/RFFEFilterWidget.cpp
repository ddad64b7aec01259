#include "apps/mixscope/protocol/modules/rffe/RFFEFilterWidget.h"
#include "apps/mixscope/protocol/modules/common/ModuleFilters.h"

#include "apps/mixscope/protocol/modules/rffe/cRFFEFilter.h"
#include "apps/mixscope/protocol/params/PAParamBlock.h"
#include "apps/mixscope/tables/protocol/PaTableAccess.h"
#include "core/seams/ModalDialogs.h"
#include "ui_RFFEFilterSettingDlg.h"
#include "ui_RFFEFilterWidget.h"

#include <QStandardItemModel>

#include <algorithm>
#include <cstring>

namespace F = RFFEFilterBlock;
using PAParamBlock::Get;
using PAParamBlock::Put;

QString RFFEFilterCommandName(int index)
{
    if (index == 0)
        return QStringLiteral("---");
    return jx::pa::TableText(jx::pa::RffeCommandNames, index);
}

QString RFFEFilterSlaveText(int value)
{
    if (value <= 0 || value > 16)
        return QStringLiteral("---");
    return QString::number(value - 1, 16).toUpper();
}

// ---- The condition dialog ----------------------------------------------------------------------

RFFEFilterSettingDlg::RFFEFilterSettingDlg(int32_t address, int32_t command, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::RFFEFilterSettingDlg>()), m_iPair{address, command}
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    ui->cbAddrFilter->addItem(QStringLiteral("---"));
    for (int i = 0; i < 16; ++i)
        ui->cbAddrFilter->addItem(QString::number(i, 16).toUpper());
    for (int i = 0; i < 15; ++i)
        ui->cbCmdFilter->addItem(tr(RFFEFilterCommandName(i).toLatin1().constData()));
    ui->cbAddrFilter->setCurrentIndex(0);
    ui->cbCmdFilter->setCurrentIndex(0);
}

RFFEFilterSettingDlg::~RFFEFilterSettingDlg() = default;

void RFFEFilterSettingDlg::on_bnOK_clicked()
{
    m_iPair[0] = ui->cbAddrFilter->currentIndex();
    m_iPair[1] = ui->cbCmdFilter->currentIndex();
    accept();
}

void RFFEFilterSettingDlg::on_bnCancel_clicked() { reject(); }

void RFFEFilterSettingDlg::on_cbAddrFilter_currentIndexChanged(int) {}

void RFFEFilterSettingDlg::on_cbCmdFilter_currentIndexChanged(int) {}

// ---- The filter widget -------------------------------------------------------------------------

RFFEFilterWidget::RFFEFilterWidget(cRFFEFilter *filter, QWidget *parent)
    : ui(std::make_unique<Ui::RFFEFilterWidget>()), m_pFilter(filter), m_pModel(new QStandardItemModel(this))
{
    setParent(parent);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    ui->setupUi(this);
    m_pModel->setColumnCount(2);
    m_pModel->setHorizontalHeaderLabels({tr("Slave Address"), tr("Command")});
    ui->tbCondition->setModel(m_pModel);
    const int room = width() - 30;
    ui->tbCondition->setColumnWidth(0, int(room * 0.4));
    ui->tbCondition->setColumnWidth(1, int(room * 0.6));
    connect(ui->raHide, &QRadioButton::clicked, this, &cCommonWidgetChange::On_WidgetChange);
    connect(ui->raShow, &QRadioButton::clicked, this, &cCommonWidgetChange::On_WidgetChange);
    if (m_pFilter)
        std::memcpy(m_working, m_pFilter->Block(), F::kSize);
    if (m_working[F::kMode] == 1)
        ui->raShow->setChecked(true);
    else
        ui->raHide->setChecked(true);
    refreshTable();
}

RFFEFilterWidget::~RFFEFilterWidget() = default;

int32_t RFFEFilterWidget::count() const
{
    return std::clamp<int32_t>(Get<int32_t>(m_working, F::kCount), 0, F::kMaxConditions);
}

void RFFEFilterWidget::updateButtons()
{
    ui->bnAddCondition->setEnabled(count() < F::kMaxConditions);
    ui->bnDelete->setEnabled(count() > 0);
}

void RFFEFilterWidget::refreshTable()
{
    m_pModel->removeRows(0, m_pModel->rowCount());
    // Every condition has its row, the one of any slave and any command too, so that the row
    // numbers are the condition numbers the delete button removes.
    for (int i = 0; i < count(); ++i) {
        const int32_t slave = Get<int32_t>(m_working, F::kSlave + 4 * i);
        const int32_t command = Get<int32_t>(m_working, F::kCommand + 4 * i);
        QList<QStandardItem *> row;
        row << new QStandardItem(RFFEFilterSlaveText(slave)) << new QStandardItem(RFFEFilterCommandName(command));
        m_pModel->appendRow(row);
    }
    updateButtons();
}

void RFFEFilterWidget::on_bnAddCondition_clicked()
{
    RFFEFilterSettingDlg dlg(0, 0, this);
    dlg.setWindowTitle(tr("Hide Items Settings"));
    if (modalDialogs().execDialog(dlg) != QDialog::Accepted)
        return;
    const int32_t n = count();
    if (n >= F::kMaxConditions)
        return;
    Put<int32_t>(m_working, F::kSlave + 4 * n, dlg.Address());
    Put<int32_t>(m_working, F::kCommand + 4 * n, dlg.Command());
    Put<int32_t>(m_working, F::kCount, n + 1);
    refreshTable();
    On_WidgetChange();
}

void RFFEFilterWidget::on_bnDelete_clicked()
{
    const QModelIndex current = ui->tbCondition->currentIndex();
    if (!current.isValid())
        return;
    const int row = current.row();
    const int32_t n = count();
    if (row < 0 || row >= n)
        return;
    m_pModel->removeRow(row);
    for (int i = row; i + 1 < n; ++i) {
        Put<int32_t>(m_working, F::kSlave + 4 * i, Get<int32_t>(m_working, F::kSlave + 4 * (i + 1)));
        Put<int32_t>(m_working, F::kCommand + 4 * i, Get<int32_t>(m_working, F::kCommand + 4 * (i + 1)));
    }
    Put<int32_t>(m_working, F::kSlave + 4 * (n - 1), 0);
    Put<int32_t>(m_working, F::kCommand + 4 * (n - 1), 0);
    Put<int32_t>(m_working, F::kCount, n - 1);
    updateButtons();
    On_WidgetChange();
}

namespace {
constexpr ConditionBlockLayout kConditionBlock{F::kSize, F::kMode, F::kActive, F::kCount};
}

void RFFEFilterWidget::FilterApply()
{
    if (!m_pFilter)
        return;
    ApplyConditionBlock(m_pFilter->Block(), m_working, kConditionBlock, ui->raShow->isChecked());
    m_u8Changed = 0;
}

void RFFEFilterWidget::FilterClear()
{
    ClearConditionBlock(m_pFilter ? m_pFilter->Block() : nullptr, m_working, kConditionBlock);
    m_u8Changed = 0;
    ui->raHide->setChecked(true);
    refreshTable();
}

void RFFEFilterWidget::FilterUpdate2UI()
{
    const bool show = LoadConditionBlock(m_pFilter ? m_pFilter->Block() : nullptr, m_working, kConditionBlock);
    (show ? ui->raShow : ui->raHide)->setChecked(true);
    refreshTable();
    m_u8Changed = 0;
}

void RFFEFilterWidget::RetranslateForm()
{
    ui->retranslateUi(this);
}
