#pragma once
// Trigger dialogs of the three families for the capture controller's tests: each says how it
// was built and titled, what it was given, and answers with recognisable blocks and channels.

#include "apps/mixscope/logicanalyser/capture/trigdialogs/TrigDialogRegistry.h"
#include "common/triggers/LaTrigRecord.h"
#include "core/triggers/channel/VirtualMultiTrig_UI.h"
#include "core/triggers/channel/VirtualSimpleTrig_UI.h"
#include "core/triggers/clause/dialog/VirtualClauseTrig_UI.h"

#include <QObject>
#include <QStringList>

#include <cstring>
#include <string>
#include <vector>

// What the dialogs built since the last clear did.
struct TrigDialogLog
{
    struct Built
    {
        int type = -1;
        std::string family;
        int channels = -1;
        bool option = false;
        bool hadParent = false;
        QString title; // the title the dialog had when it was destroyed
        uint64_t sampleRateSeen = 0; // the record's rate when the dialog was built
    };
    std::vector<Built> built;
    QStringList calls; // "ResetClauses", "ExchangeSettings(true)", "UpdateTiming", "Reencode", ...
    int simpleBlockSize = 16; // 0: the simple dialogs give no block
    void clear()
    {
        built.clear();
        calls.clear();
        simpleBlockSize = 16;
    }
};

inline TrigDialogLog &trigDialogLog()
{
    static TrigDialogLog log;
    return log;
}

// A block of n bytes, each the type number.
inline std::unique_ptr<uint8_t[]> TypeBlock(int type, int n)
{
    auto block = std::make_unique<uint8_t[]>(static_cast<size_t>(n));
    std::memset(block.get(), type, static_cast<size_t>(n));
    return block;
}

class TestProtocolTrig final : public VirtualClauseTrig_UI
{
public:
    TestProtocolTrig(int type, const TrigDialogArgs &a) : VirtualClauseTrig_UI(a.record, a.parent), m_type(type)
    {
        trigDialogLog().built.push_back({type, "protocol", a.channels, a.option, a.parent != nullptr, {},
                                         a.record ? a.record->sampleRate : 0});
    }
    ~TestProtocolTrig() override { trigDialogLog().built.back().title = windowTitle(); }
    int GetFwBlockSize() override { return 24; }
    std::unique_ptr<uint8_t[]> BuildFwBlock() override
    {
        usedChannels = {m_type, 8192 + 1};
        return TypeBlock(m_type, 24);
    }
    bool ExchangeSettings(bool toRecord) override
    {
        trigDialogLog().calls << QString("ExchangeSettings(%1)").arg(toRecord ? "true" : "false");
        if (toRecord && record)
            record->options[0] = 0xA5;
        return true;
    }
    void ResetRecord(jx::triggers::ClauseTrigRecord *, bool) override {}
    void UpdateTiming() override { trigDialogLog().calls << "UpdateTiming"; }
    void ResetClauses() override { trigDialogLog().calls << "ResetClauses"; }
    bool IsPortMapping() override { return true; }
    QStringList GetMappingNames() override { return {"SDA", "SCL"}; }
    int GetChMapBegin() override { return 2; }
    void MakeDefaultRecord(jx::triggers::ClauseTrigRecord *target) override
    {
        target->options[1] = static_cast<uint8_t>(m_type);
        target->sampleRate = 12345; // the default-record operations write rates of their own
    }

private:
    int m_type;
};

class TestLogicTrig final : public VirtualMultiTrig_UI
{
public:
    TestLogicTrig(int type, const TrigDialogArgs &a) : VirtualMultiTrig_UI(a.record, a.parent), m_type(type)
    {
        trigDialogLog().built.push_back({type, "logic", a.channels, a.option, a.parent != nullptr, {},
                                         a.record ? a.record->sampleRate : 0});
    }
    ~TestLogicTrig() override { trigDialogLog().built.back().title = windowTitle(); }
    void SetTrigRecord(const jx::triggers::LaTrigRecord *r) override { CopyRecordIn(r); }
    jx::triggers::LaTrigRecord *GetTrigRecord(jx::triggers::LaTrigRecord *out) override
    {
        m_Record.levelIdMask[15] = static_cast<uint16_t>(0x4000 + m_type); // what the user set
        m_iPassCount = 5;
        m_i64TrigDelay = 1234;
        TrigChannelList = {m_type % 16};
        return CopyRecordOut(out);
    }
    void SetSampleRate(int64_t rate) override { trigDialogLog().calls << QString("SetSampleRate(%1)").arg(rate); }
    void ReencodeRecord() override { trigDialogLog().calls << "Reencode"; }
    bool GetStateClock(jx::triggers::StateClockRecord *out) override
    {
        std::memset(out, 0x5A, sizeof *out);
        return true;
    }

private:
    int m_type;
};

class TestSimpleTrig final : public VirtualSimpleTrig_UI
{
public:
    TestSimpleTrig(int type, const TrigDialogArgs &a) : VirtualSimpleTrig_UI(a.parent), m_type(type)
    {
        TakeRecordCopy(a.record);
        trigDialogLog().built.push_back({type, "simple", a.channels, a.option, a.parent != nullptr, {},
                                         a.record ? a.record->sampleRate : 0});
    }
    ~TestSimpleTrig() override { trigDialogLog().built.back().title = windowTitle(); }
    int GetFwBlockSize() override { return trigDialogLog().simpleBlockSize; }
    std::unique_ptr<uint8_t[]> BuildFwBlock() override
    {
        TriggerChannelList = {8192 + 2};
        const int n = trigDialogLog().simpleBlockSize;
        return n > 0 ? TypeBlock(m_type, n) : nullptr;
    }
    bool StoreRecord(jx::triggers::ClauseTrigRecord &target) override
    {
        m_pRecord->options[1500] = 0x5E; // beyond the logic-analyser record
        return StoreRecordCopy(target);
    }

private:
    int m_type;
};

// Registers one test dialog for every type of a family (the protocol types with a default
// record maker that marks the record), and clears the log.
inline void RegisterTestTrigDialogs(const std::vector<int> &logic, const std::vector<int> &protocol,
                                    const std::vector<int> &simple)
{
    ClearTrigDialogs();
    trigDialogLog().clear();
    for (int t : logic)
        RegisterTrigDialog(t, [t](const TrigDialogArgs &a) { return std::make_unique<TestLogicTrig>(t, a); });
    for (int t : protocol)
        RegisterTrigDialog(t, [t](const TrigDialogArgs &a) { return std::make_unique<TestProtocolTrig>(t, a); });
    for (int t : simple)
        RegisterTrigDialog(
            t, [t](const TrigDialogArgs &a) { return std::make_unique<TestSimpleTrig>(t, a); },
            [](QDialog &, jx::triggers::ClauseTrigRecord *record, const TrigDefaultArgs &args) {
                record->options[3] = static_cast<uint8_t>(args.bitRate);
            });
}

// Sends a trigger type as the toolbar's trigger menu does.
class TriggerMenuStandIn : public QWidget
{
    Q_OBJECT
signals:
    void sig_TrigTypeSelected(int type);
};
