#pragma once
// What the voltage-regulator bus trigger families (SVID, SVI2, DUZ3) share, on the packet-bus
// pieces: eight packet conditions that each own the editor the clause dialog shows for them, a
// clause structure whose signals' channels stand as i32s from record byte 329, and a trigger
// dialog whose records keep what the capture engine writes. Each family keeps its conditions'
// entries, its options and its form.
//
// Header only: the families link none of each other's code. The bases carry no Q_OBJECT of
// their own; each family's class does.

#include "core/triggers/clause/cTrigObj.h"
#include "core/triggers/protocol/espi/PacketBusFamily.h"
#include "core/triggers/protocol/kit/FamilyDescriptor.h"
#include "core/triggers/protocol/kit/RecordView.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace jx::triggers::vrbus {

// Record byte of signal 0's channel; signal i's stands 4 i bytes further.
constexpr int kChannelOffset = 329;

// A packet condition whose editor is an EditorT (with SaveToObject, LoadFromObject and
// ClearFields), and whose entry k stands at EntryOffset + EntrySize k with its use in bit k of
// record byte 231.
template <typename EditorT, int EntryOffset, int EntrySize>
class VRCondition : public cTrigObj
{
public:
    using EditorType = EditorT;
    static constexpr int kEnableOffset = 231;

    // Storing takes the editor's choices first; a condition is in use when it has a state.
    bool Encode(bool encode, ClauseTrigRecord *record) override
    {
        const int k = m_iNumber;
        if (!record || k < 0 || k >= kEventObjectCount)
            return true;
        kit::RecordView view(*record);
        const int at = EntryOffset + EntrySize * k;
        if (encode) {
            TakeEditorChoices();
            StoreEntry(view, at, k);
            view.SetBit(kEnableOffset, k, m_fValueSet);
            return true;
        }
        LoadEntry(view, at, k);
        m_fValueSet = view.Bit(kEnableOffset, k);
        return true;
    }

    void HideEditor() override
    {
        if (QWidget *editor = Editor(); editor && editor->isVisible()) {
            editor->hide();
            m_fEditorShown = false;
        }
    }

    // Without an editor only the condition's use is cleared.
    void Reset() override
    {
        if (EditorType *editor = EditorWidget())
            editor->ClearFields();
        else
            m_fValueSet = false;
    }

    void UpdateEditor() override
    {
        if (EditorType *editor = EditorWidget())
            editor->LoadFromObject();
    }

    EditorType *EditorWidget() const { return static_cast<EditorType *>(m_pEditor.data()); }

protected:
    explicit VRCondition(int32_t number) : cTrigObj(number, number, kEvent) {}

    // The editor made for the condition, hidden until the dialog shows it.
    void Attach(QWidget *editor)
    {
        m_pEditor = editor;
        m_pEditor->hide();
    }

    // The condition's fields into its entry at record byte at, and back.
    virtual void StoreEntry(kit::RecordView &view, int at, int k) = 0;
    virtual void LoadEntry(const kit::RecordView &view, int at, int k) = 0;

private:
    void TakeEditorChoices()
    {
        if (EditorType *editor = EditorWidget()) {
            editor->SaveToObject();
            m_fValueSet = m_iState >= 0;
        }
    }
};

// The clause structure over eight conditions of type Object and SignalCount signals.
template <typename Object, int SignalCount>
class VRClauseStruct : public packetbus::PacketClauseStruct<Object>
{
public:
    // Signals 0 to SignalCount - 1; others are ignored and read -1.
    void SetSignalChannel(int signal, int channel) override
    {
        if (unsigned(signal) < unsigned(SignalCount))
            kit::RecordView(this->m_Record).SetI32(kChannelOffset + 4 * signal, channel);
    }

    int GetSignalChannel(int signal) override
    {
        return unsigned(signal) < unsigned(SignalCount)
                   ? kit::RecordView(this->m_Record).I32(kChannelOffset + 4 * signal)
                   : -1;
    }

    // The clauses and the family's options; a store marks the record as holding the family's
    // settings.
    bool EncodeProtocol(bool encode) override
    {
        kit::RecordView view(this->m_Record);
        if (!encode)
            LoadLineOptions(view);
        this->ExchangeClauses(encode);
        if (encode) {
            StoreOptions(view);
            this->PropagateStates(&this->m_Record);
            this->m_Record.captureFlags |= 1u;
            m_fInitialised = true;
            return true;
        }
        this->m_iVersion = int16_t(this->m_Record.version);
        LoadOptions(view);
        m_fInitialised = (this->m_Record.captureFlags & 1u) != 0;
        return true;
    }

    // withEditors false: conditions without editor widgets (record tests, the fuzz target).
    explicit VRClauseStruct(const ClauseTrigRecord *record, bool withEditors = true)
        : packetbus::PacketClauseStruct<Object>(record, withEditors)
    {
    }

    bool m_fInitialised = false; // the record held the family's settings

protected:
    // The family's options into the record behind the clauses, and back.
    virtual void StoreOptions(kit::RecordView &view) = 0;
    virtual void LoadOptions(const kit::RecordView &view) = 0;
    // Before the clauses are read: what the conditions must know to load.
    virtual void LoadLineOptions(const kit::RecordView &) {}
};

// The block of a family of signalCount signals: their channels in header bytes 8 on (remapped
// in the dialog's mode), the copies behind the program, the trigger-channel list in signal order.
inline kit::FamilyDescriptor MakeFamily(int blockSize, int signalCount, std::vector<kit::RecordCopy> copies)
{
    kit::FamilyDescriptor family;
    family.blockSize = blockSize;
    for (int s = 0; s < signalCount; ++s) {
        family.signalChannelOffsets.push_back(kChannelOffset + 4 * s);
        family.listedSignals.push_back(s);
    }
    family.copies = std::move(copies);
    return family;
}

// The trigger dialog: records keep what the capture engine writes into them.
template <int BlockSize>
class VRTriggerDialog : public packetbus::PacketTriggerDialog<BlockSize>
{
public:
    using packetbus::PacketTriggerDialog<BlockSize>::PacketTriggerDialog;

    int GetChMapBegin() override { return 0; }
    void MakeDefaultRecord(ClauseTrigRecord *) override {}
};

} // namespace jx::triggers::vrbus
