#pragma once
// One PMBus match condition (objects 0-7 of the PMBus clause structure): the 7-bit address with
// its R/W bit, the command code, an optional extended command, up to four data bytes at any or a
// fixed offset, and the acknowledge expected after each. Its 18-byte entry sits at record offset
// 363 + 18 n with the significant data bytes right-aligned; its own record bytes are the offset
// (118 + n), the extended flag (126 + n), the data acknowledges as entered (134 + n, 142 + n)
// and its enable bit (239).

#include "core/triggers/protocol/i3c/MatchEntryCondition.h"

#include <cstdint>

class PMBus_TrigObjWidget;

class PMBus_TrigObj : public jx::triggers::matchentry::EntryCondition
{
    Q_OBJECT

public:
    // withEditor: the condition creates its editor (hidden, without a parent) and owns it; the
    // record tests and the fuzz target go without one.
    PMBus_TrigObj(int32_t state, int32_t number, bool withEditor = true);

    // With an editor: the editor's fields reset; without: the condition is no longer enabled.
    void Reset() override;
    void UpdateEditor() override;

    PMBus_TrigObjWidget *EditorWidget() const;

    uint8_t m_u8Kind = 2;          // 2 address and command, 3 with the extended command (1 while read)
    uint8_t m_u8Address = 0;       // bits 7-1 address, bit 0 R/W (1 read)
    uint8_t m_u8Command = 0;
    uint8_t m_u8ExtCommand = 0;
    uint8_t m_u8AddressMask = 0;
    uint8_t m_u8CommandMask = 0;
    uint8_t m_u8ExtMask = 0;
    uint8_t m_Data[4] = {};
    uint8_t m_DataMask[4] = {};
    bool m_fFixedOffset = false;
    uint8_t m_u8Offset = 0;
    uint8_t m_u8AckValues = 0;     // bit 0 address, 1 command, 2 extended: NACK expected
    uint8_t m_u8AckCare = 0;
    uint8_t m_u8DataAckValues = 0; // bit (3 - j): data byte j expects NACK
    uint8_t m_u8DataAckCare = 0;
    bool m_fExtended = false;
    uint8_t m_u8EditorAckValues = 0;
    uint8_t m_u8EditorAckCare = 0;

protected:
    jx::triggers::matchentry::EntryFields Fields() override;
    // Encoding with an editor takes the editor's values first.
    bool CollectFromEditor() override;
    // A data byte counts by its mask or its acknowledge check, whose nibbles go with the data.
    int SignificantBytes(const uint8_t *e) const override;
    void AlignNibbles(uint8_t *e, int n) override;
    void StoreConditionBytes(jx::triggers::kit::RecordView &view, int n) override;
    void LoadConditionBytes(jx::triggers::kit::RecordView &view, int n) override;
};
