#pragma once
// One LIN frame condition (objects 0-7 of the LIN clause structure): the protected identifier
// (six identifier bits and two parity bits) and up to eight data bytes, each with don't-care
// bits. It encodes itself into its 19-byte entry at record offset 340 + 19 n and its enable bit,
// and owns the editor the clause dialog shows for it.

#include "core/triggers/clause/cTrigObj.h"

#include <cstdint>

class LIN_TrigObjWidget;

class LIN_TrigObj : public cTrigObj
{
    Q_OBJECT

public:
    static constexpr int kDataBytes = 8;

    // withEditor false: no editor widget.
    LIN_TrigObj(int32_t state, int32_t number, bool withEditor = true);

    bool Encode(bool encode, jx::triggers::ClauseTrigRecord *record) override;
    void ShowEditor() override;
    void Reset() override;
    void UpdateEditor() override;
    // The editor's enabling redone (the LIN version changed).
    void RefreshEditor();

    LIN_TrigObjWidget *EditorWidget() const;

    uint8_t m_u8IdValue = 0;    // bits 0-5 identifier, 6-7 parity
    uint8_t m_u8IdMask = 0;
    uint8_t m_Data[kDataBytes] = {};
    uint8_t m_DataMask[kDataBytes] = {};
    int m_iLength = 4;           // 1 to 8
    bool m_fLin2x = false;
};
