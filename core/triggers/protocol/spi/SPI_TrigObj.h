#pragma once
// One SPI data condition (objects 0-7 of the SPI clause structure): up to eight data words of
// the bus word size with don't-care bits, on MOSI, MISO or both, at any position of the frame
// or at a fixed word offset. It encodes itself into its 35-byte entry at record offset
// 351 + 35 n (the words as one 128-bit pattern, the last word first) and its direction and word
// count bytes, and owns the editor the clause dialog shows for it.

#include "core/triggers/clause/cTrigObj.h"

#include <cstdint>

class SPI_TrigObjWidget;

class SPI_TrigObj : public cTrigObj
{
    Q_OBJECT

public:
    static constexpr int kWords = 8;
    static constexpr int kMaxOffset = 2047;

    // withEditor false: no editor widget.
    SPI_TrigObj(int32_t state, int32_t number, bool withEditor = true);

    // Storing takes the editor's contents first. A condition is enabled while it sits in a
    // state of the program.
    bool Encode(bool encode, jx::triggers::ClauseTrigRecord *record) override;
    void Reset() override;
    void UpdateEditor() override;

    SPI_TrigObjWidget *EditorWidget() const;
    // The words that take part at the object's width: 1 + the last of the usable words with a
    // non-zero mask, 0 when none has one.
    int UsedWords() const;
    // The position field the offset gives with `words` words, before it is cut to 12 bits.
    uint32_t LastPatternBit(int words) const;

    uint8_t m_u8DataDir = 0;     // 0 MOSI, 1 MISO, 2 dual, 3 dual with output delay
    bool m_fMisoData = false;    // directions 1 and 3
    bool m_fDualData = false;    // directions 2 and 3
    bool m_fFixedOffset = false;
    uint32_t m_Value[kWords] = {};   // data words 1 to 8
    uint32_t m_Mask[kWords] = {};
    uint16_t m_u16Offset = 0;    // first word's offset in words (with m_fFixedOffset)
    uint32_t m_u32DataWidth = 8; // word size in bits
};
