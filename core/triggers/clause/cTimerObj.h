#pragma once
// Timer 1 (object 10) or timer 2 (object 11) of a clause trigger. It sits in no state; the
// states name it through their timer conditions.

#include "core/triggers/clause/cTrigObj.h"

class cTimerObjDlg;

class cTimerObj : public cTrigObj
{
    Q_OBJECT

public:
    // The firmware counts a timer in 48 bits: more ticks would wrap in the packed program.
    static constexpr uint64_t kMaxTicks = (uint64_t(1) << 48) - 1;

    explicit cTimerObj(int32_t number, QObject *parent = nullptr);

    // Encoding takes the editor's entry first; the value goes to the program's timer word in
    // whole trigger-clock ticks (at most kMaxTicks), the value-set flag to bit (number - 10) of
    // byte 230. Decoding reads the value back as ticks x tick and the tick period of the
    // record's sample rate.
    bool Encode(bool encode, jx::triggers::ClauseTrigRecord *record) override;
    void Reset() override;
    void UpdateEditor() override;

    cTimerObjDlg *TimerEditor() const;

    uint64_t m_u64Value = 0;      // ns
    double m_dbTickPeriod = 5.0;  // ns per trigger-clock tick, 5 until the first decode
};
