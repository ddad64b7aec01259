#pragma once
// The shape the DALI, DisplayPort AUX, BiSS-C and 10BASE-T1S trigger families share on the kit:
// a match condition that owns its editor widget, a clause structure of eight such conditions
// beside the framework's counters and timers, and a trigger dialog of a fixed firmware block
// size whose channel boxes come from the family's picker factory. Each family derives its three
// classes from these, keeping its own record layout, form and texts (tr() stays in each
// family's own class).
//
// A condition's editor (Form) stores its fields into the condition (StoreToObject), loads them
// from it (LoadFromObject) and clears them (ResetFields); it is made over the condition it edits.

#include "core/triggers/clause/cClauseTrig_Virtual.h"
#include "core/triggers/clause/cTrigObj.h"
#include "core/triggers/protocol/kit/ProtocolTriggerDialog.h"
#include "core/triggers/protocol/kit/RecordView.h"

#include <cstdint>
#include <utility>

namespace jx::triggers {

// Where a family keeps its conditions in the record: condition n's entry of entrySize bytes at
// entryOffset + entrySize n and its enable as bit n of the byte at enableOffset. enabledByState:
// storing enables a condition while it sits in a state of the program (else the clause structure
// has set the mark before).
struct ConditionEntryLayout
{
    int entryOffset;
    int entrySize;
    int enableOffset;
    bool enabledByState;
};

template <typename Form>
class EditedCondition : public cTrigObj
{
public:
    // Storing takes the editor's contents first, then the family's entry (EncodeEntry) and last
    // the enable bit; reading fills the condition from the entry and the bit. A record's absence
    // or a number that is not a condition's leaves both alone.
    bool Encode(bool encode, ClauseTrigRecord *record) final
    {
        if (!record || m_iNumber < 0 || m_iNumber >= kEventObjectCount)
            return true;
        uint8_t *bytes = RecordBytes(*record);
        if (encode) {
            if (m_pEditor)
                m_storeFields(m_pEditor.data());
            if (m_layout.enabledByState)
                m_fValueSet = m_iState >= 0;
        }
        EncodeEntry(encode, bytes, bytes + m_layout.entryOffset + m_layout.entrySize * m_iNumber);
        kit::RecordView view(*record);
        if (encode)
            view.SetBit(m_layout.enableOffset, m_iNumber, m_fValueSet);
        else
            m_fValueSet = view.Bit(m_layout.enableOffset, m_iNumber);
        return true;
    }

    Form *EditorWidget() const { return static_cast<Form *>(m_pEditor.data()); }

    // The editor sits at the corner of the page the dialog shows it on.
    void ShowEditor() override
    {
        if (m_pEditor)
            m_pEditor->move(0, 0);
        cTrigObj::ShowEditor();
    }
    // Without an editor there are no fields to clear, only the stored mark.
    void Reset() override
    {
        if (m_pEditor)
            m_resetFields(m_pEditor.data());
        else
            m_fValueSet = false;
    }
    void UpdateEditor() override
    {
        if (m_pEditor)
            m_loadFields(m_pEditor.data());
    }

protected:
    EditedCondition(int32_t state, int32_t number, const ConditionEntryLayout &layout)
        : cTrigObj(number, state, kEvent)
        , m_layout(layout)
    {
    }

    // The editor made over the derived condition once it is whole; withEditor false: none.
    template <typename Self>
    void AttachEditor(Self *self, bool withEditor)
    {
        if (!withEditor)
            return;
        m_pEditor = new Form(self);
        m_pEditor->hide();
        m_storeFields = [](QWidget *editor) { static_cast<Form *>(editor)->StoreToObject(); };
        m_loadFields = [](QWidget *editor) { static_cast<Form *>(editor)->LoadFromObject(); };
        m_resetFields = [](QWidget *editor) { static_cast<Form *>(editor)->ResetFields(); };
    }

    // The condition's own fields into its entry and the record's other bytes (encode), or from
    // them.
    virtual void EncodeEntry(bool encode, uint8_t *recordBytes, uint8_t *entry) = 0;

private:
    ConditionEntryLayout m_layout;
    // The editor's calls, taken where its class is whole (AttachEditor), so that code which only
    // names the condition (its meta-object code among it) needs no more than the editor's name.
    void (*m_storeFields)(QWidget *) = nullptr;
    void (*m_loadFields)(QWidget *) = nullptr;
    void (*m_resetFields)(QWidget *) = nullptr;
};

template <typename Match>
class ConditionClause : public cClauseTrig_Virtual
{
public:
    // The match condition n (0-7); null for any other number.
    Match *Condition(int n) const
    {
        return n >= 0 && n < kEventObjectCount ? static_cast<Match *>(GetObject(n)) : nullptr;
    }

    bool m_fValid = false;   // the record held a stored trigger

protected:
    // withEditors false: conditions without editor widgets (record tests, the fuzz target).
    ConditionClause(const ClauseTrigRecord *record, bool withEditors)
        : cClauseTrig_Virtual(record, kTrigObjectCount, kOrdinaryStateCount, 12)
    {
        for (int32_t n = 0; n < kEventObjectCount; ++n)
            SetObject(n, new Match(n, n, withEditors));
        CreateFrameworkObjects();
    }

    // The channel of a family's one signal line (signal 0), an i32 at offset; other signals are
    // ignored and read -1.
    void SetLineChannel(int signal, int channel, int offset)
    {
        if (signal == 0)
            kit::RecordView(m_Record).SetI32(offset, channel);
    }
    int LineChannel(int signal, int offset) { return signal == 0 ? kit::RecordView(m_Record).I32(offset) : -1; }

    // The close of encoding: the states propagated and the record marked as holding a stored
    // trigger; decoding reads the mark back.
    void MarkStored()
    {
        PropagateStates(&m_Record);
        m_Record.captureFlags |= 1u;
        m_fValid = true;
    }
    void ReadStoredMark() { m_fValid = (m_Record.captureFlags & 1u) != 0; }
};

// Dialog is the family's dialog class itself: its picker factory is its own.
template <typename Dialog, typename Clause, int BlockSize>
class ConditionTriggerDialog : public kit::ProtocolTriggerDialog
{
public:
    static constexpr int kFwBlockSize = BlockSize;
    using ChannelPickerFactory = jx::triggers::ChannelPickerFactory;

    // The program's channel spin box for the family's channel selectors; empty: a plain spin
    // box.
    static void SetChannelPickerFactory(ChannelPickerFactory factory)
    {
        FamilyPickerFactory<Dialog>() = std::move(factory);
    }

    int GetFwBlockSize() override { return kFwBlockSize; }
    void UpdateTiming() override {}
    // Unless the family says otherwise: no port choice, no mapping names and no first mapped
    // channel.
    bool IsPortMapping() override { return false; }
    QStringList GetMappingNames() override { return {}; }
    int GetChMapBegin() override { return -1; }

    Clause *ClauseStruct() const { return static_cast<Clause *>(clause.get()); }

protected:
    ConditionTriggerDialog(LPTRIG callerRecord, QWidget *parent, ClauseDialogLayout layout, int scopeExtraWidth)
        : ProtocolTriggerDialog(callerRecord, parent, layout, scopeExtraWidth, FamilyPickerFactory<Dialog>())
    {
    }
};

} // namespace jx::triggers
