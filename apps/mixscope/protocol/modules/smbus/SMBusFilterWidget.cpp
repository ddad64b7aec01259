#include "apps/mixscope/protocol/modules/smbus/SMBusFilterWidget.h"

#include "apps/mixscope/protocol/modules/common/HexList.h"
#include "apps/mixscope/protocol/modules/common/ModuleFilters.h"
#include "apps/mixscope/protocol/modules/smbus/cSMBusFilter.h"
#include "apps/mixscope/protocol/pages/PAPageHelpers.h"
#include "apps/mixscope/protocol/params/PAParamBlock.h"
#include "ui_SMBusFilterWidget.h"

#include <algorithm>

namespace F = SMBusFilterBlock;
using PAParamBlock::Get;
using PAParamBlock::Put;

SMBusFilterWidget::SMBusFilterWidget(cSMBusFilter *filter, QWidget *parent)
    : ui(std::make_unique<Ui::SMBusFilterWidget>()), m_pFilter(filter)
{
    setParent(parent);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    ui->setupUi(this);
    WatchChildWidgets(this);
}

SMBusFilterWidget::~SMBusFilterWidget() = default;

void SMBusFilterWidget::FilterApply()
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
        uint32_t values[kPAHexListMax] = {};
        int count = 0;
        PAParseHexList(ui->m_edCmdValue->text(), values, &count);
        for (int i = 0; i < F::kMaxCmds; ++i)
            Put<uint32_t>(b, F::kCmds + 4 * i, i < count ? values[i] : 0);
        Put<int32_t>(b, F::kCmdCount, count);
        Put<int32_t>(b, F::kCmdNot, ui->m_CK_NotCmdValue->isChecked() ? 1 : 0);
        b[F::kCmdOn] = 1;
        b[cProtocolFilter::kOnOffset] = 1;
    }
    b[F::kNotSpd] = b[F::kValidPec] = b[F::kInvalidPec] = b[F::kAcked] = b[F::kNacked] = 0;
    Put<int32_t>(b, F::kWrite, 0);
    Put<int32_t>(b, F::kRead, 0);
    const struct
    {
        bool on;
        int offset;
    } flags[] = {{ui->m_CK_NotSPD->isChecked(), F::kNotSpd},
                 {ui->m_CK_VAILDPEC->isChecked(), F::kValidPec},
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

void SMBusFilterWidget::FilterClear() { ::FilterClear(this, m_pFilter->Block()); }

void SMBusFilterWidget::FilterUpdate2UI()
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
            uint32_t values[F::kMaxCmds];
            const int count = std::min(std::max(Get<int32_t>(b, F::kCmdCount), 0), F::kMaxCmds);
            for (int i = 0; i < count; ++i)
                values[i] = Get<uint32_t>(b, F::kCmds + 4 * i);
            ui->m_edCmdValue->setText(PAFormatHexList(values, count));
        }
        ui->m_CK_Write->setChecked(Get<int32_t>(b, F::kWrite) == 3);
        ui->m_CK_Read->setChecked(Get<int32_t>(b, F::kRead) == 2);
        ui->m_CK_NotSPD->setChecked(b[F::kNotSpd] != 0);
        ui->m_CK_VAILDPEC->setChecked(b[F::kValidPec] != 0);
        ui->m_CK_INVAILDPEC->setChecked(b[F::kInvalidPec] != 0);
        ui->m_CK_ACKADDR->setChecked(b[F::kAcked] != 0);
        ui->m_CK_NACKADDR->setChecked(b[F::kNacked] != 0);
    }
    m_u8Changed = 0;
}

void SMBusFilterWidget::RetranslateForm()
{
    ui->retranslateUi(this);
}
