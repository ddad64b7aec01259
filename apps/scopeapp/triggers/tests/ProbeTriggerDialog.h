#pragma once
// A protocol trigger dialog registered by the tests in place of a protocol family's: it notes
// how it was built, edits one byte and one channel of the record when OK is clicked, and builds
// a small block from the record it was given.

#include "apps/scopeapp/dialogs/JxSpinBox.h"
#include "common/triggers/ClauseTrigRecord.h"
#include "core/triggers/clause/dialog/VirtualClauseTrig_UI.h"

#include <cstring>
#include <memory>

struct ProbeBuild
{
    int count = 0;
    int value = 0;
    int channelCount = 0;
    bool plainSpinBoxes = false;
    QString spinBoxText; // a new channel picker set to channel 0
    QWidget *parent = nullptr;
};

class ProbeTrigger : public VirtualClauseTrig_UI
{
public:
    static constexpr int kBlockSize = 12;

    ProbeTrigger(jx::triggers::LPTRIG trigger, int value, int channelCount, QWidget *parent, ProbeBuild &build)
        : VirtualClauseTrig_UI(trigger, parent, ClauseDialogLayout::Scope)
    {
        ++build.count;
        build.value = value;
        build.channelCount = channelCount;
        build.plainSpinBoxes = JxSpinBox::PlainNumbers();
        JxSpinBox picker;
        picker.setValue(0);
        build.spinBoxText = picker.text();
        build.parent = parent;
    }

    // What OK stores: the option byte at 328 + 8 and the channel of signal 0 at 328.
    void StoreOk(uint8_t option, int32_t channel)
    {
        record->options[8] = option;
        std::memcpy(record->options, &channel, 4);
        accept();
    }

    int GetFwBlockSize() override { return kBlockSize; }
    std::unique_ptr<uint8_t[]> BuildFwBlock() override
    {
        auto block = std::make_unique<uint8_t[]>(kBlockSize);
        std::memcpy(block.get(), record->options, kBlockSize);
        int32_t channel = 0;
        std::memcpy(&channel, record->options, 4);
        usedChannels = {channel, channel + 1};
        return block;
    }
    bool ExchangeSettings(bool) override { return true; }
    void ResetRecord(jx::triggers::ClauseTrigRecord *, bool) override {}
    void UpdateTiming() override {}
    bool IsPortMapping() override { return false; }
    QStringList GetMappingNames() override { return {}; }
    int GetChMapBegin() override { return -1; }
    void MakeDefaultRecord(jx::triggers::ClauseTrigRecord *) override {}
};
