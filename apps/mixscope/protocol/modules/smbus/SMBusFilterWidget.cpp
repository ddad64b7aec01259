/*
 * Moves the SMBus record filter between its form and the parameter block of the cSMBusFilter it
 * was given. Applying writes the shared address, PEC, acknowledgement and direction rows through
 * SMBusFamilyPages, then the SPD and command rules that only this page adds. Updating reads the
 * same offsets back into the widgets. Both end by resetting the changed flag.
 */
#include "apps/mixscope/protocol/modules/smbus/SMBusFilterWidget.h"

#include "apps/mixscope/protocol/modules/common/HexList.h"
#include "apps/mixscope/protocol/modules/common/ModuleFilters.h"
#include "apps/mixscope/protocol/modules/smbus/SMBusFamilyPages.h"
#include "apps/mixscope/protocol/modules/smbus/cSMBusFilter.h"
#include "apps/mixscope/protocol/pages/PAPageHelpers.h"
#include "apps/mixscope/protocol/params/PAParamBlock.h"
#include "ui_SMBusFilterWidget.h"

#include <algorithm>

namespace F = SMBusFilterBlock;
using PAParamBlock::Get;
using PAParamBlock::Put;

namespace {
// The rows the SMBus family's filter pages share, at this block's offsets.
const SMBusFamilyPages::FilterFields kFields = {
    SMBusFilterBlock::kAddrOn, SMBusFilterBlock::kAddr, SMBusFilterBlock::kAddrNot, SMBusFilterBlock::kValidPec,
    SMBusFilterBlock::kInvalidPec, SMBusFilterBlock::kAcked, SMBusFilterBlock::kNacked, SMBusFilterBlock::kWrite,
    SMBusFilterBlock::kRead};
} // namespace

SMBusFilterWidget::SMBusFilterWidget(cSMBusFilter *filter, QWidget *parent)
    : ui(std::make_unique<Ui::SMBusFilterWidget>()), m_pFilter(filter)
{
    setParent(parent);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    ui->setupUi(this);
    // Must follow setupUi, which creates the child widgets.
    WatchChildWidgets(this);
}

SMBusFilterWidget::~SMBusFilterWidget() = default;

void SMBusFilterWidget::FilterApply()
{
    uint8_t *b = m_pFilter->Block();
    // Cleared first, so an empty command field leaves the rule off; the old codes may stay in the
    // block, since the flag decides whether they are shown.
    b[F::kCmdOn] = 0;
    SMBusFamilyPages::ApplyFilterRows(*ui, b, kFields);
    b[F::kNotSpd] = 0;
    if (ui->m_CK_NotSPD->isChecked()) {
        b[F::kNotSpd] = 1;
        b[cProtocolFilter::kOnOffset] = 1;
    }
    if (!ui->m_edCmdValue->text().isEmpty()) {
        uint32_t values[kPAHexListMax] = {};
        int count = 0;
        PAParseHexList(ui->m_edCmdValue->text(), values, &count);
        // Slots past the parsed count are zeroed, so a shorter list leaves nothing of a longer
        // one: with two codes, slots 0 and 1 hold them and the rest become 0.
        for (int i = 0; i < F::kMaxCmds; ++i)
            Put<uint32_t>(b, F::kCmds + 4 * i, i < count ? values[i] : 0);
        Put<int32_t>(b, F::kCmdCount, count);
        Put<int32_t>(b, F::kCmdNot, ui->m_CK_NotCmdValue->isChecked() ? 1 : 0);
        b[F::kCmdOn] = 1;
        b[cProtocolFilter::kOnOffset] = 1;
    }
    m_u8Changed = 0;
}

// The leading :: is needed, as the plain name would find this member, which takes no arguments.
void SMBusFilterWidget::FilterClear() { ::FilterClear(this, m_pFilter->Block()); }

void SMBusFilterWidget::FilterUpdate2UI()
{
    const uint8_t *b = m_pFilter->Block();
    // With the filter disabled the widgets keep what they show. Otherwise they are cleared first,
    // because the address and command texts are set only when their rule is on and could keep
    // earlier input.
    if (m_pFilter->IsEnabled()) {
        ClearChildWidgets(this);
        SMBusFamilyPages::ShowFilterRows(*ui, b, kFields);
        ui->m_CK_NotSPD->setChecked(b[F::kNotSpd] != 0);
        if (b[F::kCmdOn]) {
            ui->m_CK_NotCmdValue->setChecked(Get<int32_t>(b, F::kCmdNot) != 0);
            uint32_t values[F::kMaxCmds];
            // The stored count is clamped to the local array: -1 becomes 0, and anything above
            // kMaxCmds becomes kMaxCmds.
            const int count = std::min(std::max(Get<int32_t>(b, F::kCmdCount), 0), F::kMaxCmds);
            for (int i = 0; i < count; ++i)
                values[i] = Get<uint32_t>(b, F::kCmds + 4 * i);
            ui->m_edCmdValue->setText(PAFormatHexList(values, count));
        }
    }
    // Reset last, so filling the widgets does not count as an edit by the user.
    m_u8Changed = 0;
}

void SMBusFilterWidget::RetranslateForm()
{
    ui->retranslateUi(this);
}
