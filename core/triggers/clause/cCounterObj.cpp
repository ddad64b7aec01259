#include "core/triggers/clause/cCounterObj.h"

#include "core/triggers/clause/ValueSetFlags.h"
#include "core/triggers/clause/cCnterObjDlg.h"

using namespace jx::triggers;

cCounterObj::cCounterObj(int32_t number, int32_t state, QObject *parent)
    : cTrigObj(number, state, kCounter, parent)
{
    m_pEditor = new cCnterObjDlg(this, nullptr);
    m_pEditor->hide();
}

cCnterObjDlg *cCounterObj::CounterEditor() const
{
    return static_cast<cCnterObjDlg *>(m_pEditor.data());
}

bool cCounterObj::Encode(bool encode, ClauseTrigRecord *record)
{
    const int index = m_iNumber - kCounterObject1;
    if (index < 0 || index > 1)
        return true;
    if (encode) {
        if (cCnterObjDlg *editor = CounterEditor())
            editor->StoreValue();
        record->program.counters[index] = m_u32Count;
        WriteValueSetFlag(*record, index, m_fValueSet);
    } else {
        m_u32Count = record->program.counters[index];
        m_fValueSet = ReadValueSetFlag(*record, index);
    }
    return true;
}

void cCounterObj::Reset()
{
    if (cCnterObjDlg *editor = CounterEditor())
        editor->ResetValue();
    else
        m_fValueSet = false;
}

void cCounterObj::UpdateEditor()
{
    if (cCnterObjDlg *editor = CounterEditor())
        editor->LoadValue();
}
