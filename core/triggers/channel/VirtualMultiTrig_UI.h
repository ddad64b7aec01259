#pragma once
// The base of every logic-analyser channel-trigger dialog (single level, timeout, pulse width,
// multi-level) and its contract with the capture engine: the engine lends the dialog its
// LaTrigRecord, the trigger type's settings block, the sample rate, the pass count and the
// waveform view's labels, runs the dialog (or drives it without showing it) and takes back the
// record, the pass count, the trigger delay, the channels the trigger uses and a state clock.

#include "common/triggers/LaTrigRecord.h"

#include <QDialog>
#include <QList>
#include <QString>

#include <vector>

class LaLabelSource;
class QComboBox;
class QLineEdit;

// Which program opens the dialog: the oscilloscope program's dialogs keep no channel list and
// no state clock, and its single-level dialog has no Label tab.
enum class ChannelTrigHost
{
    Analyser,
    Oscilloscope,
};

class VirtualMultiTrig_UI : public QDialog
{
public:
    VirtualMultiTrig_UI(jx::triggers::LPTRIG trig, QWidget *parent = nullptr,
                        ChannelTrigHost host = ChannelTrigHost::Analyser);
    ~VirtualMultiTrig_UI() override;

    virtual void SetTrigRecord(const jx::triggers::LaTrigRecord *record) = 0;
    virtual jx::triggers::LaTrigRecord *GetTrigRecord(jx::triggers::LaTrigRecord *out) = 0;
    virtual void SetLabelSource(LaLabelSource *labels);
    virtual void SetTypeSetting(void *block);
    virtual void SetSampleRate(int64_t rate);
    virtual void SetOption(bool channelOffset);
    virtual void ReencodeRecord();
    virtual void SetStateClock(const jx::triggers::StateClockRecord *clock, int32_t clockMode);
    virtual bool GetStateClock(jx::triggers::StateClockRecord *out);

    // Read and written directly by the capture engine around the dialog.
    uint32_t m_iPassCount = 0;
    uint64_t m_i64TrigDelay = 0;         // picoseconds
    QList<int32_t> TrigChannelList;      // rebuilt on OK; always empty in the oscilloscope program

    ChannelTrigHost Host() const { return m_host; }

protected:
    // Rebuilds TrigChannelList from channels (the analyser's dialogs only).
    void SetTrigChannels(const std::vector<int32_t> &channels);
    // Fixes the dialog at its current size: the fixed-size window hint alone does nothing on X11.
    void FixSize();
    // The pass count both into the lent record and into the member.
    void StorePassCount(uint32_t count);
    // The lent record's pass count, 0 without a record.
    uint32_t LentPassCount() const;
    // The channel count of the first label named name (case-sensitive): 1 when none is, the
    // first label's for an empty name, 0 for kinds without channels.
    int LabelWidthOf(const QString &name) const;
    // The care and value masks of label index's channels holding value (bit i of value for its
    // i-th channel), after the channel offset; channels outside 0-127 are left out.
    void BuildLabelPattern(int index, int64_t value, jx::triggers::ChannelMask128 &valueMask,
                           jx::triggers::ChannelMask128 &careMask) const;
    // A warning box over the dialog, through the modal-dialog seam.
    void Warn(const QString &text);

    // The label dialogs' shared fields: the label list, and the value chosen in a 0/1 list for
    // one-channel labels or typed in hexadecimal for wider ones.
    void AppendLabelNames(QComboBox *labels) const;
    static void ShowLabelValue(QComboBox *list, QLineEdit *edit, int64_t value, int width);
    static int64_t ReadLabelValue(const QComboBox *list, const QLineEdit *edit, int width);
    // The edit's background turns red for a value above what width channels can hold.
    static void MarkValueRange(QLineEdit *edit, const QString &text, int width);
    // A time in nanoseconds shown in a unit with three decimals ("10.000").
    static QString TimeFieldText(int64_t ns, int unit);
    static QString LabelNameOf(const char (&stored)[32]);
    // Plain 1180-byte copies into and out of the working copy.
    void CopyRecordIn(const jx::triggers::LaTrigRecord *record);
    jx::triggers::LaTrigRecord *CopyRecordOut(jx::triggers::LaTrigRecord *out) const;

    jx::triggers::LaTrigRecord m_Record;
    void *m_pTypeSetting = nullptr;
    LaLabelSource *m_pLabels = nullptr;
    jx::triggers::LPTRIG m_pTrig;
    int64_t m_i64SampleRate = 200000000;
    bool m_fChannelOffset = false;
    jx::triggers::StateClockRecord m_StateClock;
    int32_t m_iClockMode = 0;
    bool m_fStateClockApplies = false;
    ChannelTrigHost m_host;
};
