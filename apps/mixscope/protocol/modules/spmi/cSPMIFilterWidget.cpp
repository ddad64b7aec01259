/*
 * Lets the user list, add and delete the filter's conditions. The condition dialog turns its
 * entries into one SPMIFilterCondition; the widget writes that into the next free place of
 * m_working, a block laid out like the filter's own, and RefillTable redraws the rows from it.
 * Edits go to m_working, while m_table is given the filter's block and handles applying, clearing
 * and loading. The pattern helpers convert between value and mask pairs and the hex text with X
 * for digits that do not matter.
 */
#include "apps/mixscope/protocol/modules/spmi/cSPMIFilterWidget.h"
#include "apps/mixscope/protocol/modules/common/ModuleFilters.h"

#include "apps/mixscope/protocol/params/PAParamBlock.h"
#include "apps/mixscope/tables/protocol/PaTables.h"
#include "common/triggers/BitPattern.h"
#include "core/seams/ModalDialogs.h"
#include "core/triggers/clause/cEditValueChecker.h"
#include "ui_cSPMIFilterSettingDlg.h"
#include "ui_cSPMIFilterWidget.h"

#include <QHeaderView>
#include <QStandardItemModel>

#include <algorithm>
#include <cstring>
#include <iterator>

namespace F = SPMIFilterBlock;
using PAParamBlock::Get;
using PAParamBlock::Put;
using jx::triggers::BitPattern;

namespace {

// The command rows the dialog offers (the reserved rows are not).
constexpr int kOfferedRows[] = {0, 1, 2, 3, 4, 5, 6, 7, 11, 12, 13, 17, 18, 19, 20, 21, 22};

// Character 0 is the highest bit, and a bit outside the mask becomes X. Value 0x5 with mask 0xF in
// 4 bits gives 0101; mask 0 gives XXXX.
QString patternText(uint32_t value, uint32_t mask, int bits)
{
    BitPattern p;
    p.length = bits;
    for (int i = 0; i < bits; ++i) {
        const uint32_t bit = 1u << (bits - 1 - i);
        p.characters[i] = (mask & bit) ? ((value & bit) ? '1' : '0') : 'X';
    }
    char text[BitPattern::kMaxLength + 2] = {};
    p.toCString(text, 16);
    return QString::fromLatin1(text);
}

// Value and mask of an entry's pattern ("1XX4h"); bits wide.
void patternOf(const QString &text, int bits, uint32_t *value, uint32_t *mask)
{
    BitPattern p;
    p.length = bits;
    p.fromText(text.toLatin1().constData());
    *value = *mask = 0;
    // A character other than 1 or X counts as a fixed 0, so the value never has a bit outside the
    // mask, as RecordPasses needs. "1XX4h" gives value 0x1004 and mask 0xF00F.
    for (int i = 0; i < bits; ++i) {
        const uint32_t bit = 1u << (bits - 1 - i);
        if (p.characters[i] == '1')
            *value |= bit;
        if (p.characters[i] != 'X')
            *mask |= bit;
    }
}

} // namespace

QString SPMICommandChoiceText(int32_t row)
{
    // The -1 of an "Any" choice ends up here too and is shown as dashes.
    if (row < 0 || row >= int32_t(std::size(jx::pa::SpmiCommandTable)))
        return QStringLiteral("---");
    return QString::fromLatin1(jx::pa::SpmiCommandTable[row].shortName);
}

QString SPMIErrorChoiceText(int32_t index)
{
    if (index < 0 || index >= int32_t(std::size(jx::pa::SpmiErrorNames)))
        return QStringLiteral("---");
    return QString::fromLatin1(jx::pa::SpmiErrorNames[index].shortName);
}

QString SPMIAddressConditionText(uint8_t address, uint8_t mask)
{
    const QString text = patternText(address & 0xF, mask & 0xF, 4);
    return ((address & F::kMidBit) ? QStringLiteral("MID(%1)") : QStringLiteral("SA(%1)")).arg(text);
}

QString SPMIRegisterConditionText(uint16_t value, uint16_t mask) { return patternText(value, mask, 16); }

// ---- The condition dialog ----------------------------------------------------------------------

cSPMIFilterSettingDlg::cSPMIFilterSettingDlg(const SPMIFilterCondition &initial, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::cSPMIFilterSettingDlg>()), m_pChecker(std::make_unique<cEditValueChecker>())
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    m_condition = initial;
    FillChoices();
    m_bAddressError = m_bRegisterError = false;
}

cSPMIFilterSettingDlg::~cSPMIFilterSettingDlg() = default;

void cSPMIFilterSettingDlg::FillChoices()
{
    ui->cbCmdFilter->addItem(QStringLiteral("Any"), -1);
    // The table row travels as item data because the list position differs from it: "Any" comes
    // first and reserved rows are left out, so row 11 stands at position 9.
    for (int row : kOfferedRows)
        ui->cbCmdFilter->addItem(QString::fromLatin1(jx::pa::SpmiCommandTable[row].longName), row);
    ui->leAddrFilter->setText(QStringLiteral("Xh"));
    m_pChecker->AddEdit(ui->leAddrFilter, 4);
    ui->leRegAddrFilter->setText(QStringLiteral("XXXXh"));
    m_pChecker->AddEdit(ui->leRegAddrFilter, 16);
    // Connected before CheckAll, so that an error reported by this first check already reaches the
    // slot.
    connect(m_pChecker.get(), &cEditValueChecker::sig_EditValueErr, this, &cSPMIFilterSettingDlg::on_EditValueErr);
    m_pChecker->CheckAll();
    ui->cbAddrTypeFilter->addItems({QStringLiteral("SA"), QStringLiteral("MID")});
    ui->cbErrorFilter->addItem(QStringLiteral("Any"), -1);
    for (int i = 0; i < int(std::size(jx::pa::SpmiErrorNames)); ++i)
        ui->cbErrorFilter->addItem(QString::fromLatin1(jx::pa::SpmiErrorNames[i].longName), i);
}

void cSPMIFilterSettingDlg::on_EditValueErr(QObject *entry, bool error)
{
    if (entry == ui->leAddrFilter)
        m_bAddressError = error;
    else if (entry == ui->leRegAddrFilter)
        m_bRegisterError = error;
    // The signal reports one entry at a time, so both states are remembered and OK needs both to
    // be good.
    ui->bnOK->setEnabled(!m_bAddressError && !m_bRegisterError);
}

void cSPMIFilterSettingDlg::on_bnOK_clicked()
{
    uint32_t value = 0, mask = 0;
    patternOf(ui->leAddrFilter->text(), 4, &value, &mask);
    // The master id flag sits above the four address bits: MID with "5h" stores 0x15. The mask
    // covers the address bits only.
    m_condition.address = uint8_t(value | (ui->cbAddrTypeFilter->currentIndex() == 1 ? F::kMidBit : 0));
    m_condition.addressMask = uint8_t(mask);
    patternOf(ui->leRegAddrFilter->text(), 16, &value, &mask);
    m_condition.registerValue = uint16_t(value);
    m_condition.registerMask = uint16_t(mask);
    m_condition.error = ui->cbErrorFilter->currentData().toInt();
    m_condition.command = ui->cbCmdFilter->currentData().toInt();
    accept();
}

void cSPMIFilterSettingDlg::on_bnCancel_clicked() { reject(); }

// ---- The filter widget -------------------------------------------------------------------------

cSPMIFilterWidget::cSPMIFilterWidget(cSPMIFilter *filter, QWidget *parent)
    : ui(std::make_unique<Ui::cSPMIFilterWidget>()), m_pFilter(filter), m_pModel(new QStandardItemModel(this)),
      m_table(this, m_working, {F::kSize, F::kMode, F::kActive, F::kCount}, F::kMaxConditions)
{
    // Has to come before setWindowFlags, since QWidget::setParent resets the window flags.
    setParent(parent);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    ui->setupUi(this);
    m_table.Open({ui->raShow, ui->raHide, ui->bnAddCondition, ui->bnDelete, ui->tbCondition, m_pModel},
                 {tr("Command"), tr("Addr. (h)"), tr("Reg. Addr. (h)"), tr("Error")},
                 m_pFilter ? m_pFilter->Block() : nullptr, [this] { RefillTable(); });
    ui->tbCondition->verticalHeader()->hide();
    ui->tbCondition->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    // Three columns get a fixed quarter of the width less 30, and the command column stretches
    // over the rest. A width of 430 gives 100 each.
    const int column = (width() - 30) / 4;
    for (int c = 1; c < 4; ++c) {
        ui->tbCondition->horizontalHeader()->setSectionResizeMode(c, QHeaderView::Fixed);
        ui->tbCondition->setColumnWidth(c, column);
    }
    RefillTable();
}

cSPMIFilterWidget::~cSPMIFilterWidget() = default;

void cSPMIFilterWidget::RefillTable()
{
    // Removing the rows keeps the header texts, which clearing the whole model would drop.
    m_pModel->removeRows(0, m_pModel->rowCount());
    for (int i = 0; i < m_table.Count(); ++i) {
        QList<QStandardItem *> row;
        row << new QStandardItem(SPMICommandChoiceText(Get<int32_t>(m_working, F::kCommand + 4 * i)))
            << new QStandardItem(SPMIAddressConditionText(m_working[F::kAddress + i], m_working[F::kAddressMask + i]))
            << new QStandardItem(SPMIRegisterConditionText(Get<uint16_t>(m_working, F::kRegister + 2 * i),
                                                           Get<uint16_t>(m_working, F::kRegisterMask + 2 * i)))
            << new QStandardItem(SPMIErrorChoiceText(Get<int32_t>(m_working, F::kError + 4 * i)));
        m_pModel->appendRow(row);
    }
    m_table.UpdateButtons();
}

void cSPMIFilterWidget::on_bnAddCondition_clicked()
{
    cSPMIFilterSettingDlg dlg(SPMIFilterCondition{}, this);
    if (modalDialogs().execDialog(dlg) != QDialog::Accepted)
        return;
    // The limit is checked again here because the block has room for eight conditions; a ninth
    // command would overwrite the address array.
    const int32_t n = m_table.Count();
    if (n >= F::kMaxConditions)
        return;
    const SPMIFilterCondition c = dlg.GetCondition();
    // Each array is indexed by its own element size. The third condition (n = 2) goes to offsets
    // 56, 82, 90, 100, 116 and 136. The raised count then makes RefillTable include it.
    Put<int32_t>(m_working, F::kCommand + 4 * n, c.command);
    m_working[F::kAddress + n] = c.address;
    m_working[F::kAddressMask + n] = c.addressMask;
    Put<uint16_t>(m_working, F::kRegister + 2 * n, c.registerValue);
    Put<uint16_t>(m_working, F::kRegisterMask + 2 * n, c.registerMask);
    Put<int32_t>(m_working, F::kError + 4 * n, c.error);
    Put<int32_t>(m_working, F::kCount, n + 1);
    RefillTable();
    On_WidgetChange();
}

void cSPMIFilterWidget::on_bnDelete_clicked()
{
    // Offset and element size of the six per-condition arrays, the same ones that adding a
    // condition writes. They run in parallel, so a new array has to be entered in both places.
    m_table.RemoveCurrent({{F::kCommand, 4},
                           {F::kAddress, 1},
                           {F::kAddressMask, 1},
                           {F::kRegister, 2},
                           {F::kRegisterMask, 2},
                           {F::kError, 4}});
}

// The base class's page actions are passed on to m_table, which was given the working block and
// the filter's block in the constructor.
void cSPMIFilterWidget::FilterApply() { m_table.Apply(); }
void cSPMIFilterWidget::FilterClear() { m_table.Clear(); }
void cSPMIFilterWidget::FilterUpdate2UI() { m_table.Load(); }

void cSPMIFilterWidget::RetranslateForm()
{
    ui->retranslateUi(this);
}
