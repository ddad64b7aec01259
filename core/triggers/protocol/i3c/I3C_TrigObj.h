#pragma once
// One MIPI I3C match condition (objects 0-7 of the I3C clause structure): an addressed transfer
// or a common command code (CCC), with acknowledge and T bits, up to four SDR data bytes (or an
// ENTDAA bit stream, or an HDR word with its preamble) at any or a fixed offset. It encodes itself
// into its 18-byte I3CConditionEntry at record offset 363 + 18 n and its per-condition bytes.

#include "core/triggers/protocol/i3c/MatchEntryCondition.h"

#include <cstdint>
#include <functional>

namespace jx::triggers::i3c {
constexpr int kEntryOffset = 363;
constexpr int kEntrySize = 18;
constexpr int kPerConditionOffset = 113;
constexpr int kOffsetOffset = 121;
constexpr int kCccSelectionOffset = 129;   // u16 per condition
constexpr int kEntdaaOffset = 145;
constexpr int kDataTValuesOffset = 153;
constexpr int kDataTCareOffset = 161;
constexpr int kEnableOffset = 231;
constexpr uint8_t kKindAddress = 1;
constexpr uint8_t kKindCcc = 2;
} // namespace jx::triggers::i3c

class I3C_TrigObjWidget;

class I3C_TrigObj : public jx::triggers::matchentry::EntryCondition
{
    Q_OBJECT

public:
    static constexpr int kDataBytes = 4;

    // withEditor: the condition creates its editor (hidden, without a parent) and owns it; the
    // record tests and the fuzz target go without one.
    I3C_TrigObj(int32_t state, int32_t number, bool withEditor = false);

    void Reset() override;
    void UpdateEditor() override;

    I3C_TrigObjWidget *EditorWidget() const;

    // The condition editor's side: values into the object before encoding, the object's values
    // shown after decoding, and the editor's reset (none until an editor is attached).
    std::function<void()> collectValues;
    std::function<void()> showValues;
    std::function<void()> resetValues;

    uint8_t m_u8Kind = jx::triggers::i3c::kKindAddress;
    uint8_t m_u8Address = 0;
    uint8_t m_u8Ccc = 0;
    uint8_t m_u8Reserved3 = 0;
    uint8_t m_u8AddressMask = 0;
    uint8_t m_u8CccMask = 0;
    uint8_t m_u8Reserved6 = 0;
    uint8_t m_Data[kDataBytes] = {};
    uint8_t m_DataMask[kDataBytes] = {};
    bool m_fFixedOffset = false;
    uint8_t m_u8Offset = 0;
    uint8_t m_u8AckValues = 0;
    uint8_t m_u8AckCare = 0;
    uint8_t m_u8LowNibble = 0;
    uint8_t m_u8HighNibble = 0;
    uint8_t m_u8PerCondition = 0;
    uint16_t m_u16CccSelection = 0;
    bool m_fEntdaaData = false;
    uint8_t m_u8DataTValues = 0;
    uint8_t m_u8DataTCare = 0;

protected:
    jx::triggers::matchentry::EntryFields Fields() override;
    bool CollectFromEditor() override;
    void StoreConditionBytes(jx::triggers::kit::RecordView &view, int n) override;
    void LoadConditionBytes(jx::triggers::kit::RecordView &view, int n) override;
};
