/*
 * Moves the I2C address mode between three radio buttons and the kAddressMode byte of
 * EVI2C_Struct's busParams. LoadFromStruct turns the byte into a button and StoreToStruct turns
 * the button back into the byte, so both must keep the same codes 0, 1 and 2.
 */
#include "apps/scopeapp/ev/i2c/EVI2C_Decode.h"

#include "apps/scopeapp/ev/i2c/EVI2C_Struct.h"

#include "ui_EVI2C_Decode.h"

using namespace i2cev;

EVI2C_Decode::EVI2C_Decode(VirtualEVStruct *data, QWidget *parent)
    : VirtualDecodeSettings_EV(data, parent), ui(new Ui::EVI2C_Decode)
{
    ui->setupUi(this);
    ui->ckClockStretch->hide();
}

EVI2C_Decode::~EVI2C_Decode() = default;

void EVI2C_Decode::StoreToStruct(VirtualEVStruct *data)
{
    uint8_t *b = static_cast<EVI2C_Struct *>(data)->busParams.get();
    // With no button checked the stored mode stays as it was. EVI2C_General::StoreToStruct also
    // tests this byte, so a new code has to be handled there too.
    if (ui->ra7bitMode->isChecked())
        b[kAddressMode] = 0;
    else if (ui->ra8bitMode->isChecked())
        b[kAddressMode] = 1;
    else if (ui->ra10bitMode->isChecked())
        b[kAddressMode] = 2;
}

void EVI2C_Decode::LoadFromStruct(VirtualEVStruct *data)
{
    for (QWidget *w : {static_cast<QWidget *>(ui->btnOverwrite), static_cast<QWidget *>(ui->btnCancel),
                       static_cast<QWidget *>(ui->lbOverwrite), ui->wdOverwrite})
        w->hide();
    switch (static_cast<EVI2C_Struct *>(data)->busParams[kAddressMode]) {
    case 0: ui->ra7bitMode->setChecked(true); break;
    case 1: ui->ra8bitMode->setChecked(true); break;
    case 2: ui->ra10bitMode->setChecked(true); break;
    default:
        // A mode the decoder does not know reads as 7-bit, so that the next store writes a
        // valid mode.
        ui->ra7bitMode->setChecked(true);
        break;
    }
}

void EVI2C_Decode::SetDefaults()
{
    ui->ra7bitMode->setChecked(true);
}
