#include "core/triggers/channel/VirtualMultiTrig_UI.h"

#include <cstring>

using namespace jx::triggers;

VirtualMultiTrig_UI::VirtualMultiTrig_UI(LPTRIG trig, QWidget *parent)
    : QDialog(parent), m_pTrig(trig)
{
    ResetLaTrigRecord(m_Record);
    std::memset(&m_StateClock, 0, sizeof m_StateClock);
    if (trig)
        m_i64TrigDelay = trig->triggerDelayPs;
    setWindowFlags(windowFlags() | Qt::MSWindowsFixedSizeDialogHint);
}

VirtualMultiTrig_UI::~VirtualMultiTrig_UI() = default;

void VirtualMultiTrig_UI::SetLabelSource(LaLabelSource *labels) { m_pLabels = labels; }
void VirtualMultiTrig_UI::SetTypeSetting(void *block) { m_pTypeSetting = block; }
void VirtualMultiTrig_UI::SetSampleRate(int64_t rate) { m_i64SampleRate = rate; }
void VirtualMultiTrig_UI::SetOption(bool channelOffset) { m_fChannelOffset = channelOffset; }
void VirtualMultiTrig_UI::ReencodeRecord() {}

void VirtualMultiTrig_UI::SetStateClock(const StateClockRecord *clock, int32_t clockMode)
{
    if (clock)
        std::memcpy(&m_StateClock, clock, sizeof m_StateClock);
    m_iClockMode = clockMode;
}

bool VirtualMultiTrig_UI::GetStateClock(StateClockRecord *out)
{
    if (out)
        std::memcpy(out, &m_StateClock, sizeof m_StateClock);
    return m_fStateClockApplies;
}

void VirtualMultiTrig_UI::FixSize() { setFixedSize(size()); }

void VirtualMultiTrig_UI::StorePassCount(uint32_t count)
{
    m_iPassCount = count;
    if (m_pTrig)
        m_pTrig->passCount = count;
}

uint32_t VirtualMultiTrig_UI::LentPassCount() const { return m_pTrig ? uint32_t(m_pTrig->passCount) : 0; }

void VirtualMultiTrig_UI::CopyRecordIn(const LaTrigRecord *record)
{
    if (record)
        std::memcpy(&m_Record, record, sizeof m_Record);
}

LaTrigRecord *VirtualMultiTrig_UI::CopyRecordOut(LaTrigRecord *out) const
{
    if (out)
        std::memcpy(out, &m_Record, sizeof m_Record);
    return out;
}
