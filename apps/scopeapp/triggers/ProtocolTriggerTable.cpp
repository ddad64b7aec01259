/*
 * Keeps one row for each protocol trigger id and finds a row by its id. The ids have no gaps, so
 * the lookup is a range check and an array index, with no search.
 */
#include "apps/scopeapp/triggers/ProtocolTriggerTable.h"

namespace scopeapp::triggers {

namespace {
constexpr TriggerDialogMaker F = TriggerDialogMaker::Factory;
constexpr TriggerDialogMaker O = TriggerDialogMaker::Opener;
constexpr TriggerDialogMaker N = TriggerDialogMaker::None;
} // namespace

// The row at index i must hold id 4097 + i, because FindProtocolTrigger never compares the id it
// returns. The empty row for 4120 keeps every later row in place; taking it out would shift 4121
// and the ids after it by one.
const ProtocolTriggerEntry kProtocolTriggerTable[34] = {
    {4097, "BiSS-C", "BissC_Trigger", F, 344},
    {4098, "CAN / CAN FD", "CAN_Trigger", F, 364},
    {4099, "DALI", "DALI_Trigger", F, 200},
    {4100, "DisplayPort AUX", "DP_AUX_Trigger", F, 484},
    {4101, "eMMC", "SD_Trigger", F, 528},
    {4102, "eSPI", "eSPI_Trigger", F, 584},
    {4103, "HID over I2C", "HIDoverI2C_Trigger", F, 303},
    {4104, "I2C", "I2C_Trigger", F, 307},
    {4105, "I2S", "I2S_Trigger", O, 78},
    {4106, "MIPI I3C", "I3C_Trigger", F, 307},
    {4107, "LIN", "LIN_Trigger", F, 297},
    {4108, "LPC", "LPC_Trigger", F, 324},
    {4109, "MDIO", "MDIO_Trigger", F, 212},
    {4110, "MII / RMII / RGMII", "MII_Trigger", F, 528},
    {4111, "Mini/Micro LED", "MINILED_Trigger", F, 440},
    {4112, "Modbus", "ModBus_Trigger", F, 416},
    {4113, "PMBus", "PMBus_Trigger", F, 307},
    {4114, "PROFIBUS", "ProfiBus_Trigger", F, 399},
    {4115, "MIPI RFFE", "RFFE_Trigger", F, 348},
    {4116, "SD / SDIO", "SD_Trigger", F, 528},
    {4117, "SENT", "SENT_Trigger", F, 288},
    {4118, "serial flash", "SFlash_Trigger", F, 484},
    {4119, "SMBus", "SMBus_Trigger", F, 307},
    {4120, "none", nullptr, N, 0},
    {4121, "SPI", "SPI_Trigger", F, 424},
    {4122, "MIPI SPMI", "SPMI_Trigger", F, 464},
    {4123, "SVI2", "SVI2_Trigger", F, 284},
    {4124, "DUZ3", "DUZ3_Trigger", F, 216},
    {4125, "SVID", "SVID_Trigger", F, 216},
    {4126, "UART", "UART_Trigger", F, 416},
    {4127, "USB Power Delivery", "USBPD_Trigger", F, 320},
    {4128, "USB 1.1", "USB11_Trigger", F, 297},
    {4129, "logic-analyser channel trigger", "LaTrigSingle", O, 412},
    {4130, "10BASE-T1S", "XBaseT1S_Trigger", F, 564},
};

const ProtocolTriggerEntry *FindProtocolTrigger(int32_t maskedId)
{
    // The caller applies kProtocolTriggerIdMask first. An id with higher bits still set lies above
    // 4130, or is negative, and gives null.
    if (maskedId < kFirstProtocolTriggerId || maskedId > kLastProtocolTriggerId)
        return nullptr;
    // 4105 gives index 8, the I2S row, and 4130 gives 33, the last one.
    return &kProtocolTriggerTable[maskedId - kFirstProtocolTriggerId];
}

} // namespace scopeapp::triggers
