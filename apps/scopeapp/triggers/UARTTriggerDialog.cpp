/*
 * Ties UART_Trigger to id 4126 through the shared family registration and returns that call's
 * result.
 */
#include "apps/scopeapp/triggers/UARTTriggerDialog.h"

#include "apps/scopeapp/triggers/FamilyTriggerDialog.h"
#include "core/triggers/protocol/uart/UART_Trigger.h"

namespace {
constexpr int kUartTriggerId = 4126;
}

bool RegisterUARTTriggerDialog()
{
    return scopeapp::triggers::RegisterFamilyTriggerDialog<UART_Trigger>(kUartTriggerId);
}
