#pragma once
// The rows the SMBus family's pages (SMBus, and PMBus on the same bus) fill alike. On the
// settings page: the two addressing items, PEC and clock stretching. On the filter page: the
// address, PEC, acknowledgement and read/write rows. The forms give those widgets the same
// names; a filter block's own offsets come in a FilterFields record. Texts are translated in the
// calling page's context.

#include "apps/mixscope/protocol/bases/cProtocolFilter.h"
#include "apps/mixscope/protocol/modules/smbus/cSMBusParam.h"
#include "apps/mixscope/protocol/params/PAParamBlock.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdint>

class QWidget;

// The three clock-stretching options of a family block edited through the door for the bus
// kind; true when the dialog was accepted.
bool EditSMBusFamilyClockStretch(uint8_t *block, int busKind, QWidget *parent);
void ClearSMBusFamilyClockStretch(uint8_t *block);

namespace SMBusFamilyPages {

// The addressing choice (7-bit, or 8-bit with R/W) and the PEC box from the block.
template <class Form>
void ShowAddressingAndPec(const Form &ui, const uint8_t *b, const char *context)
{
    namespace P = SMBusFamilyParamBlock;
    // The form's own item texts are replaced by the two the page offers.
    ui.m_CB_AddrMode->clear();
    ui.m_CB_AddrMode->addItem(QCoreApplication::translate(context, "7-bit addressing"));
    ui.m_CB_AddrMode->addItem(QCoreApplication::translate(context, "8-bit addressing (Include R/W in Address)"));
    ui.m_CB_AddrMode->setCurrentIndex(std::clamp(PAParamBlock::Get<int32_t>(b, P::kAddrMode), 0, 1));
    ui.m_CK_PEC->setChecked(PAParamBlock::Get<int32_t>(b, P::kPecOn) != 0);
}

// The clock-stretching box and its button; without stretching the check bytes are cleared.
template <class Form>
void ShowClockStretching(const Form &ui, uint8_t *b)
{
    const bool stretching = b[SMBusFamilyParamBlock::kClkStretchOn] != 0;
    ui.ckClkStretching->setChecked(stretching);
    ui.bnClkStretching->setEnabled(stretching);
    if (!stretching)
        ClearSMBusFamilyClockStretch(b);
}

struct FilterFields
{
    int addrOn, addr, addrNot; // address row
    int validPec, invalidPec, acked, nacked;
    int write, read; // 3 hides writes, 2 hides reads
};

// The shared rows into the filter block; a row set turns the filter on.
template <class Form>
void ApplyFilterRows(const Form &ui, uint8_t *b, const FilterFields &f)
{
    using PAParamBlock::Put;
    b[f.addrOn] = 0;
    if (!ui.m_edAddrValue->text().isEmpty()) {
        Put<uint32_t>(b, f.addr, ui.m_edAddrValue->text().toUInt(nullptr, 16));
        Put<int32_t>(b, f.addrNot, ui.m_CK_Not7BitAddr->isChecked() ? 1 : 0);
        b[f.addrOn] = 1;
        b[cProtocolFilter::kOnOffset] = 1;
    }
    b[f.validPec] = b[f.invalidPec] = b[f.acked] = b[f.nacked] = 0;
    Put<int32_t>(b, f.write, 0);
    Put<int32_t>(b, f.read, 0);
    const struct
    {
        bool on;
        int offset;
    } flags[] = {{ui.m_CK_VAILDPEC->isChecked(), f.validPec},
                 {ui.m_CK_INVAILDPEC->isChecked(), f.invalidPec},
                 {ui.m_CK_ACKADDR->isChecked(), f.acked},
                 {ui.m_CK_NACKADDR->isChecked(), f.nacked}};
    for (const auto &flag : flags) {
        if (flag.on) {
            b[flag.offset] = 1;
            b[cProtocolFilter::kOnOffset] = 1;
        }
    }
    if (ui.m_CK_Read->isChecked()) {
        Put<int32_t>(b, f.read, 2);
        b[cProtocolFilter::kOnOffset] = 1;
    }
    if (ui.m_CK_Write->isChecked()) {
        Put<int32_t>(b, f.write, 3);
        b[cProtocolFilter::kOnOffset] = 1;
    }
}

// The shared rows from the filter block.
template <class Form>
void ShowFilterRows(const Form &ui, const uint8_t *b, const FilterFields &f)
{
    using PAParamBlock::Get;
    if (b[f.addrOn]) {
        ui.m_CK_Not7BitAddr->setChecked(Get<int32_t>(b, f.addrNot) != 0);
        ui.m_edAddrValue->setText(QString::number(Get<uint32_t>(b, f.addr), 16).toUpper());
    }
    ui.m_CK_Write->setChecked(Get<int32_t>(b, f.write) == 3);
    ui.m_CK_Read->setChecked(Get<int32_t>(b, f.read) == 2);
    ui.m_CK_VAILDPEC->setChecked(b[f.validPec] != 0);
    ui.m_CK_INVAILDPEC->setChecked(b[f.invalidPec] != 0);
    ui.m_CK_ACKADDR->setChecked(b[f.acked] != 0);
    ui.m_CK_NACKADDR->setChecked(b[f.nacked] != 0);
}

} // namespace SMBusFamilyPages
