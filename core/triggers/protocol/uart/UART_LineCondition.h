#pragma once
// What a condition of the UART family's line triggers (UART, Modbus) holds and writes: up to
// sixteen consecutive characters of the line's data width, each with its care bits, on Tx or
// Rx, optionally after skipping characters that follow a break, held as hexadecimal patterns or
// as text. It encodes itself into its 67-byte entry at record offset 348 + 67 n, its text bit
// (113), its skip byte (118 + n) and its enable bit (231), and shows, resets and refreshes the
// family's editor. Each family keeps the fields under its own names, and creates its editor.

#include "core/triggers/clause/cTrigObj.h"

#include <cstdint>

class UART_LineConditionWidget;

class UART_LineCondition : public cTrigObj
{
    Q_OBJECT

public:
    static constexpr int kValues = 16;

    bool Encode(bool encode, jx::triggers::ClauseTrigRecord *record) override;
    // The editor at the top left of its container.
    void ShowEditor() override;
    void Reset() override;
    void UpdateEditor() override;

    UART_LineConditionWidget *LineEditor() const;

    // The condition's fields, as its family names them.
    struct Fields
    {
        uint16_t *values;   // kValues characters
        uint16_t *masks;    // their care bits
        int &count;         // 0 to 16 (the record's 5-bit count may say more)
        int &skip;          // characters skipped after a break, 0 to 255
        bool &bypass;       // the skipping is on
        bool &rx;           // the characters are on Rx, else Tx
        bool &hex;          // hexadecimal patterns, else text
    };
    virtual Fields LineFields() = 0;

protected:
    // reservedBit: the lower of the two bits of the entry's first byte the family keeps clear.
    UART_LineCondition(int32_t state, int32_t number, int reservedBit);

    // The family's editor of this condition, created hidden (withEditor false: none).
    template <typename Editor, typename Family>
    void CreateEditor(Family *self, bool withEditor)
    {
        if (withEditor) {
            m_pEditor = new Editor(self);
            m_pEditor->hide();
        }
    }
    template <typename Editor>
    Editor *EditorAs() const
    {
        return static_cast<Editor *>(m_pEditor.data());
    }

private:
    int m_iReservedBit;
};
