#pragma once
// The Modbus trigger (TrigType 33) as a clause structure: the line's eight character-run
// conditions, settings and simple triggers, with ASCII or RTU mode and the one-stop-bit flag of
// its own, timed from the whole samples per second the record holds. The line's bytes are the
// UART trigger's; the data-bits code 4, 5, 6 stands for 7, 8, 9 data bits. Record bytes of its
// own: 126 mode (0 ASCII, 1 RTU), 127 one-stop-bit flag.

#include "core/triggers/protocol/uart/UART_LineClauseStruct.h"

class ModBus_TrigObj;

namespace jx::triggers::modbus {
// The line's offsets and bit timing are the UART trigger's; a few go by Modbus names as well.
using namespace jx::triggers::uart;
constexpr int kTextOffset = kAsciiOffset;
constexpr int kBitRateOffset = kBaudOffset;
constexpr int kModeOffset = 126;
constexpr int kOneStopOffset = 127;
constexpr int kChMapBegin = 14;
constexpr uint32_t kResetBitRate = kResetBaud;
} // namespace jx::triggers::modbus

class ModBus_ClauseStruct : public UART_LineClauseStruct
{
public:
    explicit ModBus_ClauseStruct(const jx::triggers::ClauseTrigRecord *record, bool withEditors = true);

    ModBus_TrigObj *Condition(int n) const;
    Settings LineSettings() override;

    bool m_fValid = false;
    bool m_fUartPort = false;
    int m_iDataBitsCode = 5;   // 4, 5, 6: 7, 8, 9 data bits
    int m_iStopBits = 2;
    int m_iParity = 0;         // none, odd, even
    uint32_t m_u32BitRate = jx::triggers::modbus::kResetBitRate;
    int m_iMode = 0;           // 0 ASCII, 1 RTU
    bool m_fOneStopBit = false;

protected:
    double TimingSampleRate() const override;
    void EncodeFamily(bool encode) override;
};
