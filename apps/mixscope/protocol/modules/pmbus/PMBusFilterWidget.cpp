/*
 * Moves the PMBus filter conditions between the form's widgets and the byte block that the filter
 * tests records against. FilterApply writes the form into the block and FilterUpdate2UI goes the
 * other way. The rows common to the SMBus family pass through shared helpers, while the command
 * row is handled here. The filter is held by plain pointer, so it must still exist when these
 * slots run.
 */
#include "apps/mixscope/protocol/modules/pmbus/PMBusFilterWidget.h"

#include "apps/mixscope/protocol/modules/common/ModuleFilters.h"
#include "apps/mixscope/protocol/modules/pmbus/cPMBusFilter.h"
#include "apps/mixscope/protocol/modules/smbus/SMBusFamilyPages.h"
#include "apps/mixscope/protocol/pages/PAPageHelpers.h"
#include "apps/mixscope/protocol/params/PAParamBlock.h"
#include "ui_PMBusFilterWidget.h"

namespace F = PMBusFilterBlock;
using PAParamBlock::Get;
using PAParamBlock::Put;

namespace {
// The rows the SMBus family's filter pages share, at this block's offsets.
const SMBusFamilyPages::FilterFields kFields = {
    PMBusFilterBlock::kAddrOn, PMBusFilterBlock::kAddr, PMBusFilterBlock::kAddrNot, PMBusFilterBlock::kValidPec,
    PMBusFilterBlock::kInvalidPec, PMBusFilterBlock::kAcked, PMBusFilterBlock::kNacked, PMBusFilterBlock::kWrite,
    PMBusFilterBlock::kRead};
} // namespace

PMBusFilterWidget::PMBusFilterWidget(cPMBusFilter *filter, QWidget *parent)
    : ui(std::make_unique<Ui::PMBusFilterWidget>()), m_pFilter(filter)
{
    setParent(parent);
    // Must follow setParent, which resets a widget's window flags in Qt.
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    ui->setupUi(this);
    WatchChildWidgets(this);
}

// Defined here because the header merely forward-declares the form class, and unique_ptr needs the
// complete type to delete it.
PMBusFilterWidget::~PMBusFilterWidget() = default;

void PMBusFilterWidget::FilterApply()
{
    uint8_t *b = m_pFilter->Block();
    // Cleared first so that an empty command field leaves the condition off.
    b[F::kCmdOn] = 0;
    SMBusFamilyPages::ApplyFilterRows(*ui, b, kFields);
    if (!ui->m_edCmdValue->text().isEmpty()) {
        Put<uint32_t>(b, F::kCmd, ui->m_edCmdValue->text().toUInt(nullptr, 16));
        Put<int32_t>(b, F::kCmdNot, ui->m_CK_NotCmdValue->isChecked() ? 1 : 0);
        b[F::kCmdOn] = 1;
        // A command alone must also switch the whole filter on: PMBusFamilyRecordPasses shows
        // every record while this byte is 0.
        b[cProtocolFilter::kOnOffset] = 1;
    }
    m_u8Changed = 0;
}

void PMBusFilterWidget::FilterClear() { ::FilterClear(this, m_pFilter->Block()); }

void PMBusFilterWidget::FilterUpdate2UI()
{
    const uint8_t *b = m_pFilter->Block();
    if (m_pFilter->IsEnabled()) {
        ClearChildWidgets(this);
        SMBusFamilyPages::ShowFilterRows(*ui, b, kFields);
        if (b[F::kCmdOn]) {
            ui->m_CK_NotCmdValue->setChecked(Get<int32_t>(b, F::kCmdNot) != 0);
            ui->m_edCmdValue->setText(QString::number(Get<uint32_t>(b, F::kCmd), 16).toUpper());
        }
    }
    m_u8Changed = 0;
}

void PMBusFilterWidget::RetranslateForm()
{
    ui->retranslateUi(this);
}
