#pragma once
// Counter 1 (object 8, state 8) or counter 2 (object 9, state 9) of a clause trigger.

#include "core/triggers/clause/cTrigObj.h"

class cCnterObjDlg;

class cCounterObj : public cTrigObj
{
    Q_OBJECT

public:
    cCounterObj(int32_t number, int32_t state, QObject *parent = nullptr);

    // Encoding stores the editor's count first; the count goes to the program's counter word
    // and the value-set flag to bit (number - 8) of byte 230, which the timer of the same
    // number shares.
    bool Encode(bool encode, jx::triggers::ClauseTrigRecord *record) override;
    void Reset() override;
    void UpdateEditor() override;

    cCnterObjDlg *CounterEditor() const;

    uint32_t m_u32Count = 0; // the user's count minus one
};
