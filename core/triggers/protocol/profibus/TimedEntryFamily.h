#pragma once
// What the timed-entry trigger families share (PROFIBUS, SENT, USB 1.1, USB PD: signal channels
// in the record, timing bytes, eight conditions of one fixed-size entry each): the condition's
// exchange with its entry and its editor, the clause structure's options wrapped in the record's
// decode and encode, and the dialog's exchange of the signal boxes, the conditions' editors and
// the diagram around the family's own options. Each family keeps its entry, options and form.
//
// Header only: the families link none of each other's code. The bases carry no Q_OBJECT of
// their own; each family's class does.

#include "core/triggers/clause/cTrigObj.h"
#include "core/triggers/clause/dialog/ClauseDialogParts.h"
#include "core/triggers/protocol/espi/PacketBusFamily.h"
#include "core/triggers/protocol/kit/ProtocolTriggerDialog.h"
#include "core/triggers/protocol/kit/RecordView.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QList>
#include <QSpinBox>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <vector>

namespace jx::triggers::timedentry {

// The condition editor's side of the exchange, implemented by each family's editor widget.
class ConditionEditor
{
public:
    // Editor into the condition, and back; the family's reset of the fields.
    virtual void StoreCondition() = 0;
    virtual void LoadCondition() = 0;
    virtual void ResetCondition() = 0;

protected:
    ~ConditionEditor() = default;
};

// One condition (objects 0-7) over entry n of a fixed size at the family's entry offset, with
// its editor of type EditorType. Storing takes the editor's contents first, and the condition is
// enabled when it sits in a state; without an editor it is stored as set.
template <typename EditorType>
class EntryCondition : public cTrigObj
{
public:
    EditorType *EditorWidget() const { return static_cast<EditorType *>(m_pEditor.data()); }

    bool Encode(bool encode, ClauseTrigRecord *record) override
    {
        const int n = m_iNumber;
        if (!record || n < 0 || n >= kEventObjectCount)
            return true;
        kit::RecordView view(*record);
        const int entry = m_iEntryOffset + m_iEntrySize * n;
        if (encode) {
            if (ConditionEditor *editor = EntryEditor()) {
                editor->StoreCondition();
                m_fValueSet = m_iState >= 0;
            }
            StoreEntry(view, entry, n);
        } else {
            LoadEntry(*record, view, entry, n);
        }
        return true;
    }
    void ShowEditor() override
    {
        if (QWidget *editor = Editor()) {
            editor->move(0, 0);
            editor->show();
            m_fEditorShown = true;
        }
    }
    void Reset() override
    {
        if (ConditionEditor *editor = EntryEditor())
            editor->ResetCondition();
        else
            m_fValueSet = false;
    }
    void UpdateEditor() override
    {
        if (ConditionEditor *editor = EntryEditor())
            editor->LoadCondition();
    }

protected:
    EntryCondition(int32_t state, int32_t number, int entryOffset, int entrySize)
        : cTrigObj(number, state, kEvent)
        , m_iEntryOffset(entryOffset)
        , m_iEntrySize(entrySize)
    {
    }

    // The condition's editor, created by the family without a parent, kept hidden until shown.
    void AttachEditor(QWidget *editor)
    {
        m_pEditor = editor;
        m_pEditor->hide();
    }

    // The entry at `entry` and the condition's bytes elsewhere in the record.
    virtual void StoreEntry(kit::RecordView &view, int entry, int n) = 0;
    virtual void LoadEntry(ClauseTrigRecord &record, kit::RecordView &view, int entry, int n) = 0;

private:
    ConditionEditor *EntryEditor() const { return dynamic_cast<ConditionEditor *>(m_pEditor.data()); }

    int m_iEntryOffset;
    int m_iEntrySize;
};

// A bit of a family's option word and the record byte and bit that keep it.
struct OptionBit
{
    uint16_t option;
    int offset;
    int bit;
};

// The table's bits of `options` into the record.
template <size_t N>
void StoreOptionBits(kit::RecordView &view, const OptionBit (&bits)[N], uint16_t options)
{
    for (const OptionBit &b : bits)
        view.SetBit(b.offset, b.bit, (options & b.option) != 0);
}

// `kept` with the table's bits the record sets.
template <size_t N>
uint16_t LoadOptionBits(const kit::RecordView &view, const OptionBit (&bits)[N], uint16_t kept)
{
    for (const OptionBit &b : bits)
        if (view.Bit(b.offset, b.bit))
            kept = uint16_t(kept | b.option);
    return kept;
}

// A condition's data bytes at an offset as the PROFIBUS and USB 1.1 entries keep them: the offset
// byte, a byte with the length in its low lengthBits bits and bit 7 set for a fixed offset, then
// `count` values and `count` masks.
struct DataPattern
{
    uint8_t &offset;
    uint8_t &length;
    bool &fixedOffset;
    uint8_t *values;
    uint8_t *masks;
    int count;
    int lengthBits;
};

// The pattern into the record from byte `at` on, and back.
inline void StoreDataPattern(kit::RecordView &view, int at, const DataPattern &d)
{
    view.SetU8(at, d.offset);
    view.SetBits(at + 1, 0, d.lengthBits, d.length);
    view.SetBit(at + 1, 7, d.fixedOffset);
    std::memcpy(view.Bytes() + at + 2, d.values, size_t(d.count));
    std::memcpy(view.Bytes() + at + 2 + d.count, d.masks, size_t(d.count));
}
inline void LoadDataPattern(const kit::RecordView &view, int at, const DataPattern &d)
{
    d.offset = view.U8(at);
    d.length = view.Bits(at + 1, 0, d.lengthBits);
    d.fixedOffset = view.Bit(at + 1, 7);
    std::memcpy(d.values, view.Bytes() + at + 2, size_t(d.count));
    std::memcpy(d.masks, view.Bytes() + at + 2 + d.count, size_t(d.count));
}

// The clause structure over eight conditions of type Object, its signals' channels as u32 at
// the given record offsets. Encoding writes the clauses, the family's options, the states and
// the "settings present" flag; decoding reads the clauses, the layout version, the options and
// that flag.
template <typename Object>
class EntryClauseStruct : public packetbus::PacketClauseStruct<Object>
{
public:
    void SetSignalChannel(int signal, int channel) override
    {
        if (signal >= 0 && signal < int(m_signalOffsets.size()))
            kit::RecordView(this->m_Record).SetI32(m_signalOffsets[size_t(signal)], channel);
    }
    int GetSignalChannel(int signal) override
    {
        if (signal < 0 || signal >= int(m_signalOffsets.size()))
            return -1;
        return kit::RecordView(this->m_Record).I32(m_signalOffsets[size_t(signal)]);
    }
    bool EncodeProtocol(bool encode) override
    {
        kit::RecordView view(this->m_Record);
        this->ExchangeClauses(encode);
        if (encode) {
            StoreOptions(view);
            this->PropagateStates(&this->m_Record);
            this->m_Record.captureFlags |= 1u;
            Initialised() = true;
            return true;
        }
        this->m_iVersion = int16_t(this->m_Record.version);
        LoadOptions(view);
        Initialised() = (this->m_Record.captureFlags & 1u) != 0;
        return true;
    }

    // Whether the record held the family's settings (set by every encode).
    virtual bool &Initialised() = 0;

protected:
    EntryClauseStruct(const ClauseTrigRecord *record, bool withEditors, std::initializer_list<int> signalOffsets)
        : packetbus::PacketClauseStruct<Object>(record, withEditors)
        , m_signalOffsets(signalOffsets)
    {
    }

    // The family's options into the record once the clauses are in it; out of it once the
    // clauses and the layout version are read.
    virtual void StoreOptions(kit::RecordView &view) = 0;
    virtual void LoadOptions(kit::RecordView &view) = 0;

private:
    std::vector<int> m_signalOffsets;
};

// The dialog over a Structure (an EntryClauseStruct): OK's exchange puts the diagram, the
// signal boxes' channels and the family's options into the structure and stores it encoded;
// reading decodes the record, shows the conditions in their editors, the diagram, the signals'
// channels and the family's options.
template <typename Structure>
class EntryTriggerDialog : public kit::ProtocolTriggerDialog
{
public:
    bool ExchangeSettings(bool toRecord) override
    {
        Structure *family = ClauseStruct();
        const QList<QSpinBox *> boxes = SignalBoxes();
        if (toRecord) {
            ExchangeClauses(true);
            for (int signal = 0; signal < boxes.size(); ++signal)
                family->SetSignalChannel(signal, boxes[signal]->value());
            StoreOptions(*family);
            StoreEncodedSettings(*this, *family, family->Initialised());
            return true;
        }
        family->EncodeProtocol(false);
        for (int n = 0; n < kEventObjectCount; ++n)
            family->GetObject(n)->UpdateEditor();
        ExchangeClauses(false);
        for (int signal = 0; signal < boxes.size(); ++signal)
            boxes[signal]->setValue(family->GetSignalChannel(signal));
        ShowOptions(*family);
        StoreEncodeSampleRate(true, record);
        return true;
    }

    Structure *ClauseStruct() const { return static_cast<Structure *>(clause.get()); }

protected:
    using kit::ProtocolTriggerDialog::ProtocolTriggerDialog;

    // Slots by name, the record decoded once, the defaults when it held no settings.
    void FinishEntryDialog()
    {
        FinishConstruction([this] { return ClauseStruct()->Initialised(); });
    }

    // The program's channel boxes of the signals, in signal order.
    virtual QList<QSpinBox *> SignalBoxes() const = 0;
    // The form's options into the structure, and back.
    virtual void StoreOptions(Structure &family) = 0;
    virtual void ShowOptions(Structure &family) = 0;
};

// The form's "Channel" group named groupBox_3, titled as the family gives it (translated in its
// own context), in `font` when one is given, with a new layout of type Layout.
template <typename Layout>
Layout *AddChannelGroup(QWidget *dialog, QGroupBox *&group, const QString &title, const QFont *font)
{
    group = new QGroupBox(title, dialog);
    group->setObjectName(QStringLiteral("groupBox_3"));
    if (font)
        group->setFont(*font);
    return new Layout(group);
}

// A channel row of the form's "Channel" group: the signal's label (text as the family gives
// it) and the form's spin box, added to `into`; the row is returned for the program's box.
inline QHBoxLayout *AddChannelRow(QBoxLayout *into, QWidget *group, QLabel *&label, const QString &text,
                                  const char *labelName, QSpinBox *&box, const char *boxName)
{
    auto *row = new QHBoxLayout;
    label = new QLabel(text, group);
    label->setObjectName(QString::fromLatin1(labelName));
    box = new QSpinBox(group);
    box->setObjectName(QString::fromLatin1(boxName));
    row->addWidget(label);
    row->addWidget(box);
    into->addLayout(row);
    return row;
}

} // namespace jx::triggers::timedentry
