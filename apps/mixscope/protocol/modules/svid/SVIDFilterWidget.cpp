/*
 * Lets the user build a list of SVID conditions, each made of an address, a command and an ACK
 * choice, and hand it to a filter. A modal dialog turns three combo box positions into one
 * condition, and the widget appends it to its working block. The table is rebuilt from that block
 * after an add, never edited in place, so the block is the one source for what is shown. m_table
 * looks after the button states, removal and the exchange with the filter. In all three fields
 * choice 0 means "no restriction".
 */
#include "apps/mixscope/protocol/modules/svid/SVIDFilterWidget.h"
#include "apps/mixscope/protocol/modules/common/ModuleFilters.h"

#include "apps/mixscope/protocol/modules/svid/SVIDTexts.h"
#include "apps/mixscope/protocol/params/PAParamBlock.h"
#include "core/seams/ModalDialogs.h"
#include "ui_SVIDFilterSettingDlg.h"
#include "ui_SVIDFilterWidget.h"

#include <QHeaderView>
#include <QStandardItemModel>

#include <algorithm>
#include <cstring>

namespace F = SVIDFilterBlock;
using PAParamBlock::Get;
using PAParamBlock::Put;

namespace {
// The position is the stored choice, so the order must not change. The number in brackets is the
// choice minus one: choice 2 is "NAK(1)".
const char *const kAckChoices[] = {"---", "Error(0)", "NAK(1)", "ACK(2)", "Reject(3)"};
constexpr int kCommands = 32;
} // namespace

// Choices are one above the address, which leaves 0 free for "---": 1 gives "0", 11 gives "A", 16
// gives "F". Values outside 1 to 16 also read "---".
QString SVIDAddressChoiceText(int32_t choice)
{
    if (choice <= 0 || choice > 16)
        return QStringLiteral("---");
    return QString::number(choice - 1, 16).toUpper();
}

// Same shift by one: choice 32 asks for the name of command 31, and a larger or negative value
// never reaches CommandName.
QString SVIDCommandChoiceText(int32_t choice)
{
    if (choice <= 0 || choice > kCommands)
        return QStringLiteral("---");
    return SVIDTexts::CommandName(choice - 1);
}

QString SVIDAckChoiceText(int32_t choice)
{
    // The range check comes before the array access, so an unknown stored value shows "---".
    return QString::fromLatin1(kAckChoices[choice >= 0 && choice < 5 ? choice : 0]);
}

// ---- The condition dialog ----------------------------------------------------------------------

SVIDFilterSettingDlg::SVIDFilterSettingDlg(const SVIDFilterCondition &initial, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::SVIDFilterSettingDlg>()), m_condition(initial)
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    ui->cbAddrFilter->addItem(QStringLiteral("---"));
    for (int a = 0; a < 16; ++a)
        ui->cbAddrFilter->addItem(QString::number(a, 16).toUpper());
    ui->cbCmdFilter->addItem(QStringLiteral("---"));
    for (int c = 0; c < kCommands; ++c)
        ui->cbCmdFilter->addItem(SVIDTexts::CommandName(c));
    for (const char *text : kAckChoices)
        ui->cbAckFilter->addItem(QString::fromLatin1(text));
    ui->cbAddrFilter->setCurrentIndex(0);
    ui->cbCmdFilter->setCurrentIndex(0);
    ui->cbAckFilter->setCurrentIndex(0);
}

// Defined here, where the form class is complete, as unique_ptr needs that to delete it.
SVIDFilterSettingDlg::~SVIDFilterSettingDlg() = default;

void SVIDFilterSettingDlg::on_bnOK_clicked()
{
    // A combo box without a selection reports -1; this stores it as 0, "---". Otherwise the
    // position is the choice, so address 0 is stored as 1.
    m_condition.address = std::max(0, ui->cbAddrFilter->currentIndex());
    m_condition.command = std::max(0, ui->cbCmdFilter->currentIndex());
    m_condition.ack = std::max(0, ui->cbAckFilter->currentIndex());
    accept();
}

void SVIDFilterSettingDlg::on_bnCancel_clicked() { reject(); }
void SVIDFilterSettingDlg::on_cbAddrFilter_currentIndexChanged(int) {}
void SVIDFilterSettingDlg::on_cbCmdFilter_currentIndexChanged(int) {}
void SVIDFilterSettingDlg::on_cbAckFilter_currentIndexChanged(int) {}

// ---- The filter widget -------------------------------------------------------------------------

SVIDFilterWidget::SVIDFilterWidget(cSVIDFilter *filter, QWidget *parent)
    : ui(std::make_unique<Ui::SVIDFilterWidget>()), m_pFilter(filter), m_pModel(new QStandardItemModel(this)),
      m_table(this, m_working, {F::kSize, F::kMode, F::kActive, F::kCount}, F::kMaxConditions)
{
    setParent(parent);
    // Has to follow setParent, which resets the window flags.
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    ui->setupUi(this);
    // Needs setupUi to have run, since it takes pointers to the form's widgets. Without a filter
    // the block pointer is null.
    m_table.Open({ui->raShow, ui->raHide, ui->bnAddCondition, ui->bnDelete, ui->tbCondition, m_pModel},
                 {tr("Address"), tr("Command"), tr("ACK")},
                 m_pFilter ? m_pFilter->Block() : nullptr, [this] { RefillTable(); });
    ui->tbCondition->verticalHeader()->hide();
    // The columns share the width 20:60:20 after 30 pixels are held back: a width of 430 gives 80,
    // 240 and 80.
    const int w = width() - 30;
    ui->tbCondition->setColumnWidth(0, w * 20 / 100);
    ui->tbCondition->setColumnWidth(1, w * 60 / 100);
    ui->tbCondition->setColumnWidth(2, w * 20 / 100);
    RefillTable();
}

SVIDFilterWidget::~SVIDFilterWidget() = default;

// Every condition has its row, also one that matches every record ("---" three times), so that
// the table's rows and the conditions keep the same numbers for Delete Select.
void SVIDFilterWidget::RefillTable()
{
    // Removing the rows keeps the column headers, which clear() would drop.
    m_pModel->removeRows(0, m_pModel->rowCount());
    for (int i = 0; i < m_table.Count(); ++i) {
        QList<QStandardItem *> row;
        // Each field has its own array of 32-bit values, so condition 2 is read 8 bytes into all
        // three.
        row << new QStandardItem(SVIDAddressChoiceText(Get<int32_t>(m_working, F::kAddress + 4 * i)))
            << new QStandardItem(SVIDCommandChoiceText(Get<int32_t>(m_working, F::kCommand + 4 * i)))
            << new QStandardItem(SVIDAckChoiceText(Get<int32_t>(m_working, F::kAck + 4 * i)));
        m_pModel->appendRow(row);
    }
    m_table.UpdateButtons();
}

void SVIDFilterWidget::on_bnAddCondition_clicked()
{
    SVIDFilterSettingDlg dlg(SVIDFilterCondition{}, this);
    dlg.setWindowTitle(tr("Hide Items Settings"));
    if (modalDialogs().execDialog(dlg) != QDialog::Accepted)
        return;
    // The count is also the index of the first free slot. A full list drops the condition before
    // anything is written past the arrays.
    const int32_t n = m_table.Count();
    if (n >= F::kMaxConditions)
        return;
    const SVIDFilterCondition c = dlg.GetCondition();
    Put<int32_t>(m_working, F::kAddress + 4 * n, c.address);
    Put<int32_t>(m_working, F::kCommand + 4 * n, c.command);
    Put<int32_t>(m_working, F::kAck + 4 * n, c.ack);
    // The count must be raised before RefillTable, which reads only that many conditions and would
    // leave out the new one.
    Put<int32_t>(m_working, F::kCount, n + 1);
    RefillTable();
    On_WidgetChange();
}

void SVIDFilterWidget::on_bnDelete_clicked()
{
    // Names every per-condition array with its element size. A field missing here would no longer
    // line up with its condition after a delete.
    m_table.RemoveCurrent({{F::kAddress, 4}, {F::kCommand, 4}, {F::kAck, 4}});
}

void SVIDFilterWidget::FilterApply() { m_table.Apply(); }
void SVIDFilterWidget::FilterClear() { m_table.Clear(); }
void SVIDFilterWidget::FilterUpdate2UI() { m_table.Load(); }

void SVIDFilterWidget::RetranslateForm()
{
    ui->retranslateUi(this);
}
