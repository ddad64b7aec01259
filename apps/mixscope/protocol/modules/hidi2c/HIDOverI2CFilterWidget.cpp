/*
 * Moves the state of six check boxes into the filter's block and back: FilterApply writes the
 * block and FilterUpdate2UI reads it. The block belongs to the filter object and the page keeps
 * only a plain pointer, so the filter must outlive any use of these methods.
 */
#include "apps/mixscope/protocol/modules/hidi2c/HIDOverI2CFilterWidget.h"

#include "apps/mixscope/protocol/modules/common/ModuleFilters.h"
#include "apps/mixscope/protocol/modules/hidi2c/cHIDOverI2CFilter.h"
#include "apps/mixscope/protocol/params/PAParamBlock.h"
#include "ui_HIDOverI2CFilterWidget.h"

namespace F = HIDFilterBlock;
using PAParamBlock::Get;
using PAParamBlock::Put;

HIDOverI2CFilterWidget::HIDOverI2CFilterWidget(cHIDOverI2CFilter *filter, QWidget *parent)
    : ui(std::make_unique<Ui::HIDOverI2CFilterWidget>()), m_pFilter(filter)
{
    setParent(parent);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    ui->setupUi(this);
}

// Defined here, where the generated form class is complete: unique_ptr needs the full type to
// delete it, and the header only declares it.
HIDOverI2CFilterWidget::~HIDOverI2CFilterWidget() = default;

void HIDOverI2CFilterWidget::FilterApply()
{
    uint8_t *b = m_pFilter->Block();
    const struct
    {
        QCheckBox *box;
        int offset;
        int32_t value;
    } boxes[] = {{ui->m_CK_HID, F::kHid, 1},         {ui->m_CK_NotHID, F::kNotHid, 1},
                 {ui->m_CK_ReportDesc, F::kReportDesc, 1}, {ui->m_CK_NotReportDesc, F::kNotReportDesc, 1},
                 {ui->m_CK_Write, F::kWrite, 3},     {ui->m_CK_Read, F::kRead, 2}};
    for (const auto &box : boxes) {
        // Zero goes in first so that an unchecked box removes the value of an earlier apply.
        Put<int32_t>(b, box.offset, 0);
        if (box.box->isChecked()) {
            Put<int32_t>(b, box.offset, box.value);
            b[cProtocolFilter::kOnOffset] = 1;
        }
    }
    m_u8Changed = 0;
}

// The leading :: reaches the free function, which the member of the same name would otherwise
// hide.
void HIDOverI2CFilterWidget::FilterClear() { ::FilterClear(this, m_pFilter->Block()); }

void HIDOverI2CFilterWidget::FilterUpdate2UI()
{
    const uint8_t *b = m_pFilter->Block();
    // With the filter off, the boxes stay as they are.
    if (m_pFilter->IsEnabled()) {
        ClearChildWidgets(this);
        ui->m_CK_HID->setChecked(Get<int32_t>(b, F::kHid) != 0);
        ui->m_CK_NotHID->setChecked(Get<int32_t>(b, F::kNotHid) != 0);
        ui->m_CK_ReportDesc->setChecked(Get<int32_t>(b, F::kReportDesc) != 0);
        ui->m_CK_NotReportDesc->setChecked(Get<int32_t>(b, F::kNotReportDesc) != 0);
        ui->m_CK_Write->setChecked(Get<int32_t>(b, F::kWrite) == 3);
        ui->m_CK_Read->setChecked(Get<int32_t>(b, F::kRead) == 2);
    }
    m_u8Changed = 0;
}

void HIDOverI2CFilterWidget::RetranslateForm()
{
    ui->retranslateUi(this);
}
