#include "core/triggers/clause/cTimerObj.h"

#include "core/triggers/clause/ValueSetFlags.h"
#include "core/triggers/clause/cTimerObjDlg.h"

#include <algorithm>

using namespace jx::triggers;

cTimerObj::cTimerObj(int32_t number, QObject *parent)
    : cTrigObj(number, -1, kTimer, parent)
{
    m_pEditor = new cTimerObjDlg(this, nullptr);
    m_pEditor->hide();
}

cTimerObjDlg *cTimerObj::TimerEditor() const
{
    return static_cast<cTimerObjDlg *>(m_pEditor.data());
}

bool cTimerObj::Encode(bool encode, ClauseTrigRecord *record)
{
    const int index = m_iNumber - kTimerObject1;
    if (index < 0 || index > 1)
        return true;
    const uint64_t tick = TimerTickNs(record->sampleRate);
    if (encode) {
        if (cTimerObjDlg *editor = TimerEditor())
            editor->on_edTime_editingFinished();
        record->program.timers[index] = std::min(m_u64Value / tick, kMaxTicks);
        WriteValueSetFlag(*record, index, m_fValueSet);
    } else {
        const uint64_t ticks = record->program.timers[index];
        uint64_t value = 0;
        m_u64Value = __builtin_mul_overflow(ticks, tick, &value) ? UINT64_MAX : value;
        m_dbTickPeriod = TimerTickPeriodNs(record->sampleRate);
        m_fValueSet = ReadValueSetFlag(*record, index);
    }
    return true;
}

void cTimerObj::Reset()
{
    if (cTimerObjDlg *editor = TimerEditor())
        editor->ResetValue();
    else
        m_fValueSet = false;
}

void cTimerObj::UpdateEditor()
{
    if (cTimerObjDlg *editor = TimerEditor())
        editor->LoadValue();
}
