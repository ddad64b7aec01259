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
    : ui(std::make_unique<Ui::RFFEFilterWidget>()), m_pFilter(filter), m_pModel(new QStandardItemModel(this)),
      m_table(this, m_working, {F::kSize, F::kMode, F::kActive, F::kCount}, F::kMaxConditions)
{
    setParent(parent);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    ui->setupUi(this);
    m_table.Open({ui->raShow, ui->raHide, ui->bnAddCondition, ui->bnDelete, ui->tbCondition, m_pModel},
                 {tr("Slave Address"), tr("Command")},
                 m_pFilter ? m_pFilter->Block() : nullptr, [this] { refreshTable(); });
    const int room = width() - 30;
    ui->tbCondition->setColumnWidth(0, int(room * 0.4));
    ui->tbCondition->setColumnWidth(1, int(room * 0.6));
    refreshTable();
}

RFFEFilterWidget::~RFFEFilterWidget() = default;

void RFFEFilterWidget::refreshTable()
{
    m_pModel->removeRows(0, m_pModel->rowCount());
    // Every condition has its row, the one of any slave and any command too, so that the row
    // numbers are the condition numbers the delete button removes.
    for (int i = 0; i < m_table.Count(); ++i) {
        const int32_t slave = Get<int32_t>(m_working, F::kSlave + 4 * i);
        const int32_t command = Get<int32_t>(m_working, F::kCommand + 4 * i);
        QList<QStandardItem *> row;
        row << new QStandardItem(RFFEFilterSlaveText(slave)) << new QStandardItem(RFFEFilterCommandName(command));
        m_pModel->appendRow(row);
    }
    m_table.UpdateButtons();
}

void RFFEFilterWidget::on_bnAddCondition_clicked()
{
    RFFEFilterSettingDlg dlg(0, 0, this);
    dlg.setWindowTitle(tr("Hide Items Settings"));
    if (modalDialogs().execDialog(dlg) != QDialog::Accepted)
        return;
    const int32_t n = m_table.Count();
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
    m_table.RemoveCurrent({{F::kSlave, 4}, {F::kCommand, 4}});
}

void RFFEFilterWidget::FilterApply() { m_table.Apply(); }
void RFFEFilterWidget::FilterClear() { m_table.Clear(); }
void RFFEFilterWidget::FilterUpdate2UI() { m_table.Load(); }

void RFFEFilterWidget::RetranslateForm()
{
    ui->retranslateUi(this);
}
