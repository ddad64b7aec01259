#include "apps/mixscope/protocol/modules/pmbus/PMBusFilterWidget.h"

#include "apps/mixscope/protocol/modules/common/ModuleFilters.h"
#include "apps/mixscope/protocol/modules/pmbus/cPMBusFilter.h"
#include "apps/mixscope/protocol/pages/PAPageHelpers.h"
#include "apps/mixscope/protocol/params/PAParamBlock.h"
#include "ui_PMBusFilterWidget.h"

namespace F = PMBusFilterBlock;
using PAParamBlock::Get;
using PAParamBlock::Put;

PMBusFilterWidget::PMBusFilterWidget(cPMBusFilter *filter, QWidget *parent)
    : ui(std::make_unique<Ui::PMBusFilterWidget>()), m_pFilter(filter)
{
    setParent(parent);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    ui->setupUi(this);
    WatchChildWidgets(this);
}

PMBusFilterWidget::~PMBusFilterWidget() = default;

void PMBusFilterWidget::FilterApply()
{
    uint8_t *b = m_pFilter->Block();
    b[F::kAddrOn] = b[F::kCmdOn] = 0;
    if (!ui->m_edAddrValue->text().isEmpty()) {
        Put<uint32_t>(b, F::kAddr, ui->m_edAddrValue->text().toUInt(nullptr, 16));
        Put<int32_t>(b, F::kAddrNot, ui->m_CK_Not7BitAddr->isChecked() ? 1 : 0);
        b[F::kAddrOn] = 1;
        b[cProtocolFilter::kOnOffset] = 1;
    }
    if (!ui->m_edCmdValue->text().isEmpty()) {
        Put<uint32_t>(b, F::kCmd, ui->m_edCmdValue->text().toUInt(nullptr, 16));
        Put<int32_t>(b, F::kCmdNot, ui->m_CK_NotCmdValue->isChecked() ? 1 : 0);
        b[F::kCmdOn] = 1;
        b[cProtocolFilter::kOnOffset] = 1;
    }
    b[F::kValidPec] = b[F::kInvalidPec] = b[F::kAcked] = b[F::kNacked] = 0;
    Put<int32_t>(b, F::kWrite, 0);
    Put<int32_t>(b, F::kRead, 0);
    const struct
    {
        bool on;
        int offset;
    } flags[] = {{ui->m_CK_VAILDPEC->isChecked(), F::kValidPec},
                 {ui->m_CK_INVAILDPEC->isChecked(), F::kInvalidPec},
                 {ui->m_CK_ACKADDR->isChecked(), F::kAcked},
                 {ui->m_CK_NACKADDR->isChecked(), F::kNacked}};
    for (const auto &f : flags) {
        if (f.on) {
            b[f.offset] = 1;
            b[cProtocolFilter::kOnOffset] = 1;
        }
    }
    if (ui->m_CK_Read->isChecked()) {
        Put<int32_t>(b, F::kRead, 2);
        b[cProtocolFilter::kOnOffset] = 1;
    }
    if (ui->m_CK_Write->isChecked()) {
        Put<int32_t>(b, F::kWrite, 3);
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
        if (b[F::kAddrOn]) {
            ui->m_CK_Not7BitAddr->setChecked(Get<int32_t>(b, F::kAddrNot) != 0);
            ui->m_edAddrValue->setText(QString::number(Get<uint32_t>(b, F::kAddr), 16).toUpper());
        }
        if (b[F::kCmdOn]) {
            ui->m_CK_NotCmdValue->setChecked(Get<int32_t>(b, F::kCmdNot) != 0);
            ui->m_edCmdValue->setText(QString::number(Get<uint32_t>(b, F::kCmd), 16).toUpper());
        }
        ui->m_CK_Write->setChecked(Get<int32_t>(b, F::kWrite) == 3);
        ui->m_CK_Read->setChecked(Get<int32_t>(b, F::kRead) == 2);
        ui->m_CK_VAILDPEC->setChecked(b[F::kValidPec] != 0);
        ui->m_CK_INVAILDPEC->setChecked(b[F::kInvalidPec] != 0);
        ui->m_CK_ACKADDR->setChecked(b[F::kAcked] != 0);
        ui->m_CK_NACKADDR->setChecked(b[F::kNacked] != 0);
    }
    m_u8Changed = 0;
}

void PMBusFilterWidget::RetranslateForm()
{
    ui->retranslateUi(this);
}
