/*
 * Holds what the channel trigger dialogs have in common: a working copy of the trigger record, the
 * state clock, the pass count and the helpers that turn a label and its value into text or channel
 * masks. Records are copied in and out, whereas the trigger, the label source and the settings
 * block are kept as the pointers handed in and must stay valid while the dialog uses them. A
 * derived dialog fills its widgets through these helpers and reads them back the same way. For the
 * oscilloscope host the state clock and channel list stay empty.
 */
#include "core/triggers/channel/VirtualMultiTrig_UI.h"

#include "core/seams/ModalDialogs.h"
#include "core/triggers/channel/ChannelTrigTexts.h"
#include "core/triggers/channel/LaLabelSource.h"
#include "core/triggers/channel/TrigPreview.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QSignalBlocker>

#include <cstring>

using namespace jx::triggers;

VirtualMultiTrig_UI::VirtualMultiTrig_UI(LPTRIG trig, QWidget *parent, ChannelTrigHost host)
    : QDialog(parent), m_pTrig(trig), m_host(host)
{
    // Record and clock start in a defined state, so reading them before anything was set gives
    // reset contents instead of random bytes.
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
// Nothing to do by default; a dialog that can rebuild its record from stored settings overrides
// this, as LaTrigWidth does.
void VirtualMultiTrig_UI::ReencodeRecord() {}

void VirtualMultiTrig_UI::SetStateClock(const StateClockRecord *clock, int32_t clockMode)
{
    // The oscilloscope program's dialogs have no state clock.
    if (m_host == ChannelTrigHost::Oscilloscope)
        return;
    // A null clock keeps the earlier record, but the mode below is still taken over.
    if (clock)
        std::memcpy(&m_StateClock, clock, sizeof m_StateClock);
    m_iClockMode = clockMode;
}

bool VirtualMultiTrig_UI::GetStateClock(StateClockRecord *out)
{
    if (m_host == ChannelTrigHost::Oscilloscope)
        return false;
    if (out)
        std::memcpy(out, &m_StateClock, sizeof m_StateClock);
    // The result tells whether the clock applies; out has been filled even when it is false.
    return m_fStateClockApplies;
}

void VirtualMultiTrig_UI::SetTrigChannels(const std::vector<int32_t> &channels)
{
    // Cleared before the host is checked, so an oscilloscope dialog ends up with an empty list
    // rather than an old one.
    TrigChannelList.clear();
    if (m_host == ChannelTrigHost::Oscilloscope)
        return;
    for (int32_t c : channels)
        TrigChannelList.append(c);
}

void VirtualMultiTrig_UI::FixSize() { setFixedSize(size()); }

void VirtualMultiTrig_UI::StorePassCount(uint32_t count)
{
    m_iPassCount = count;
    // Written to the trigger as well, because LentPassCount reads the count from there.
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

namespace {

const int32_t *ChannelsOf(const LaLabelSource::Label &l, int &count)
{
    // Only channel, bus and decode labels have channels a trigger can watch.
    count = l.kind >= 0 && l.kind <= 2 && l.channels ? int(l.channelCount) : 0;
    return count > 0 ? l.channels : nullptr;
}

} // namespace

// An empty name stands for the first label. A name not found counts as one channel, while a label
// that is found but has no usable channels gives 0.
int VirtualMultiTrig_UI::LabelWidthOf(const QString &name) const
{
    int width = 0;
    if (!m_pLabels || m_pLabels->GetLabelCount() == 0)
        return name.isEmpty() ? 0 : 1;
    if (name.isEmpty()) {
        ChannelsOf(m_pLabels->GetTriggerLabel(0), width);
        return width;
    }
    for (int i = 0; i < m_pLabels->GetLabelCount(); ++i) {
        const LaLabelSource::Label l = m_pLabels->GetTriggerLabel(i);
        if (l.name == name) {
            ChannelsOf(l, width);
            return width;
        }
    }
    return 1;
}

void VirtualMultiTrig_UI::BuildLabelPattern(int index, int64_t value, ChannelMask128 &valueMask,
                                            ChannelMask128 &careMask) const
{
    // Both masks are cleared first, so a missing source or a bad index yields a pattern that
    // watches nothing.
    valueMask = careMask = ChannelMask128{0, 0};
    if (!m_pLabels || index < 0 || index >= m_pLabels->GetLabelCount())
        return;
    int count = 0;
    const int32_t *channels = ChannelsOf(m_pLabels->GetTriggerLabel(index), count);
    for (int i = 0; i < count; ++i) {
        // Bit i of the value belongs to the label's i-th channel. For channels 4 and 9 and the
        // value 2, both care bits are set but only channel 9 must be high; with the offset on, the
        // bits are 0 and 5 instead.
        const int c = channels[i] - (m_fChannelOffset ? 4 : 0);
        if (c < 0 || c >= kTrigChannelCount)
            continue;
        SetMaskBit(careMask, c, 1);
        // A 64-bit value has no bit for the 65th channel on: those hold 0.
        SetMaskBit(valueMask, c, i < 64 ? int((uint64_t(value) >> i) & 1u) : 0);
    }
}

void VirtualMultiTrig_UI::Warn(const QString &text)
{
    QMessageBox box(QMessageBox::Warning, windowTitle(), text, QMessageBox::Ok, this);
    modalDialogs().execMessageBox(box);
}

void VirtualMultiTrig_UI::AppendLabelNames(QComboBox *labels) const
{
    if (!m_pLabels)
        return;
    // Filling the list is no choice of the user's.
    const QSignalBlocker quiet(labels);
    for (int i = 0; i < m_pLabels->GetLabelCount(); ++i)
        labels->addItem(m_pLabels->GetTriggerLabel(i).name);
}

void VirtualMultiTrig_UI::ShowLabelValue(QComboBox *list, QLineEdit *edit, int64_t value, int width)
{
    // One channel is chosen from the list, several are typed as hex. Both widgets are filled
    // although one is hidden, so neither keeps an old entry: the value 10 at width 5 puts "0Ah" in
    // the field.
    const bool one = width < 2;
    list->setVisible(one);
    edit->setVisible(!one);
    list->setCurrentIndex(value != 0 ? 1 : 0);
    edit->setText(one ? (value ? QStringLiteral("1h") : QStringLiteral("0h")) : PreviewValueText(value, width, true));
}

int64_t VirtualMultiTrig_UI::ReadLabelValue(const QComboBox *list, const QLineEdit *edit, int width)
{
    return width == 1 ? list->currentIndex() : ReadHexValueText(edit->text());
}

void VirtualMultiTrig_UI::MarkValueRange(QLineEdit *edit, const QString &text, int width)
{
    // This only colours the field; the value is neither cut nor refused here.
    const bool tooLarge = ReadHexValueText(text) > LabelValueLimit(width);
    edit->setStyleSheet(tooLarge ? QStringLiteral("QLineEdit { background: rgb(255, 128, 128); }") : QString());
}

QString VirtualMultiTrig_UI::TimeFieldText(int64_t ns, int unit)
{
    // Three decimals are kept, so 1234567 ns in ms shows as "1.235" and the finer digits are lost
    // when the text is read back.
    return QString::number(double(ns) / double(TimeUnitFactorNs(unit)), 'f', 3);
}

QString VirtualMultiTrig_UI::LabelNameOf(const char (&stored)[32])
{
    // strnlen stops at 32 bytes, so a name that fills the array without a terminator is read whole
    // and not beyond it.
    return QString::fromUtf8(stored, int(strnlen(stored, sizeof stored)));
}
