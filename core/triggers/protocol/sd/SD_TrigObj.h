#pragma once
// One SD/SDIO/eMMC match condition (objects 0-7 of the SD clause structure): the bits of a
// command or response frame (up to 136) with a care mask, the DAT0 level, and which entry of
// the editor's frame list it was made from. It encodes itself into its 36-byte entry and the
// side bytes 112 + k (list index), 120 + k (SD x 16 + command) and bit k of 231 (enable).
//
// Frame bit i (0 the start bit) is bit 7 - (i mod 8) of byte i / 8 of the value and mask.
// Entry bytes: 0 bit 0 filter, bit 7 AUX in use (other bits kept); 1 bits 0-4 mask bytes in
// use, bit 6 DAT0 high, bit 7 DAT0 compared (bit 5 kept); 2-18 value; 19-35 mask.

#include "core/triggers/clause/cTrigObj.h"
#include "core/triggers/protocol/sd/SD_Layout.h"

#include <cstdint>

class SD_TrigObjWidget;

class SD_TrigObj : public cTrigObj
{
    Q_OBJECT

public:
    // The layout of the program the condition lives in; withEditor false: a record-only
    // condition (no widget, for readers of stored records).
    SD_TrigObj(int32_t state, int32_t number,
               const jx::triggers::sd::SdRecordLayout &layout = jx::triggers::sd::AnalyserSdLayout(),
               bool withEditor = true);

    bool Encode(bool encode, jx::triggers::ClauseTrigRecord *record) override;
    void Reset() override;
    void UpdateEditor() override;

    // `bits` (1 to 8) frame bits from frame bit `first` on, most significant first; a field
    // that would cross the frame's end is cut.
    void SetField(int first, int bits, uint32_t value, uint32_t mask);
    void GetField(int first, int bits, uint32_t &value, uint32_t &mask) const;
    // iMaskBytes from the mask: 1 + the last non-zero mask byte, 0 when none.
    void RecountMaskBytes();
    void SetUsedAUX(bool used) { fUsedAUX = used; }
    // After the card type changed: the editor takes card type and direction, the first entry
    // of its list and rebuilds its fields.
    void ApplyProtocolType();
    SD_TrigObjWidget *EditorWidget() const;

    uint8_t abValue[jx::triggers::sd::kSdFrameBytes] = {};
    uint8_t abMask[jx::triggers::sd::kSdFrameBytes] = {};
    int32_t iMaskBytes = 0;
    uint8_t iListIndex = 0;
    uint8_t fProtocolSD = 0;
    uint8_t fCommand = 0;
    uint8_t fData0Care = 0;
    uint8_t fData0High = 0;
    uint8_t fFilter = 0;
    uint8_t fCmdResp = 0;
    uint8_t fUsedAUX = 0;

private:
    const jx::triggers::sd::SdRecordLayout &m_layout;
};
