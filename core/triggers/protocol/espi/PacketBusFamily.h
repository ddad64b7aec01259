#pragma once
// What the packet-bus trigger families share: a clause structure of eight packet conditions and
// a trigger dialog with no port mapping, timing or reset of its own (eSPI, MII and, through
// svid/VRBusFamily.h, the voltage-regulator buses), and the protocol analyser's one-packet dialog
// over a condition entry and the 128-byte image of record bytes 112-239 (eSPI, MII). Each family
// keeps its signals, options, form and entry layout.
//
// Header only: the families link none of each other's code. The bases carry no Q_OBJECT of
// their own; each family's class does.

#include "core/triggers/clause/cClauseTrig_Virtual.h"
#include "core/triggers/protocol/kit/OnePacketDialog.h"
#include "core/triggers/protocol/kit/ProtocolTriggerDialog.h"

#include <QStringList>

#include <cstdint>
#include <type_traits>

namespace jx::triggers::packetbus {

// The clause structure over eight conditions of type Object, each made as Object(n, n, withEditor)
// where Object takes its state apart from its number, else as Object(n, withEditor).
template <typename Object>
class PacketClauseStruct : public cClauseTrig_Virtual
{
public:
    Object *Condition(int n) const
    {
        return n >= 0 && n < kEventObjectCount ? static_cast<Object *>(GetObject(n)) : nullptr;
    }

protected:
    PacketClauseStruct(const ClauseTrigRecord *record, bool withEditors)
        : cClauseTrig_Virtual(record, kTrigObjectCount, kOrdinaryStateCount, 12)
    {
        for (int32_t n = 0; n < kEventObjectCount; ++n)
            SetObject(n, MakeCondition(n, withEditors));
        CreateFrameworkObjects();
    }

private:
    static Object *MakeCondition(int32_t n, bool withEditors)
    {
        if constexpr (std::is_constructible_v<Object, int32_t, int32_t, bool>)
            return new Object(n, n, withEditors);
        else
            return new Object(n, withEditors);
    }
};

// The trigger dialog of a BlockSize-byte firmware block: no port mapping and no timing to
// follow; ResetRecord leaves the record.
template <int BlockSize>
class PacketTriggerDialog : public kit::ProtocolTriggerDialog
{
public:
    static constexpr int kFwBlockSize = BlockSize;

    using kit::ProtocolTriggerDialog::ProtocolTriggerDialog;

    int GetFwBlockSize() override { return kFwBlockSize; }

    void ResetRecord(ClauseTrigRecord *, bool) override {}
    void UpdateTiming() override {}
    bool IsPortMapping() override { return false; }
    QStringList GetMappingNames() override { return {}; }
};

// The one-packet dialog over an EntrySize-byte entry of Object.
template <typename Object, int EntrySize>
class PacketSingleDialog : public kit::OnePacketDialog
{
public:
    static constexpr int kEntrySize = EntrySize;
    static constexpr int kAreaSize = 128;
    static constexpr int kAreaOffset = 112; // record offset of image byte 0

    using kit::OnePacketDialog::OnePacketDialog;

    kit::ByteView Entry() const { return {OnePacketDialog::Condition()}; }
    kit::ByteView Area() const { return {Image()}; }
    Object *Condition() const { return static_cast<Object *>(TrigObj()); }
};

} // namespace jx::triggers::packetbus
