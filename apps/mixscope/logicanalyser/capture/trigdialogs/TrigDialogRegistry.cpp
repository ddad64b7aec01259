/*
 * Keeps one process-wide table that maps a trigger type number to the function that builds its
 * dialog and, optionally, one that fills a default record. Registration functions fill the table
 * first; the create and default-record calls then look the type up and forward their arguments
 * unchanged. A type that is absent gives null or false, not an error. The table has no lock.
 */
#include "apps/mixscope/logicanalyser/capture/trigdialogs/TrigDialogRegistry.h"

#include "common/triggers/TrigType.h"
#include "core/triggers/channel/AnalogActivityTrigDlg.h"
#include "core/triggers/channel/AnalogTrigDlg.h"
#include "core/triggers/channel/LaTrigSingle.h"
#include "core/triggers/channel/LaTrigTimeout.h"
#include "core/triggers/channel/LaTrigWidth.h"
#include "core/triggers/channel/multi/MultiTrigDlg.h"

#include <map>

namespace {

struct Entry
{
    TrigDialogFactory factory;
    TrigDefaultRecordMaker makeDefault;
};

// A function-local static is built on first use, so a registration made during static
// initialisation of another source file still finds a live map.
std::map<int, Entry> &registry()
{
    static std::map<int, Entry> entries;
    return entries;
}

} // namespace

void RegisterTrigDialog(int trigType, TrigDialogFactory factory, TrigDefaultRecordMaker makeDefault)
{
    if (!factory) {
        registry().erase(trigType);
        return;
    }
    registry()[trigType] = Entry{std::move(factory), std::move(makeDefault)};
}

bool IsTrigDialogRegistered(int trigType) { return registry().count(trigType) != 0; }

// The caller owns the dialog although it may also have a Qt parent, so it must be destroyed before
// that parent.
std::unique_ptr<QDialog> CreateTrigDialog(int trigType, const TrigDialogArgs &args)
{
    const auto it = registry().find(trigType);
    return it == registry().end() ? nullptr : it->second.factory(args);
}

// True means only that the maker ran: a maker that finds a dialog of another class may have left
// the record alone.
bool MakeDefaultTrigRecordWith(int trigType, QDialog &dialog, jx::triggers::ClauseTrigRecord *record,
                               const TrigDefaultArgs &args)
{
    const auto it = registry().find(trigType);
    if (it == registry().end() || !it->second.makeDefault || !record)
        return false;
    it->second.makeDefault(dialog, record, args);
    return true;
}

void ClearTrigDialogs() { registry().clear(); }

// None of these six registrations passes a default-record maker, so MakeDefaultTrigRecordWith
// returns false for their types.
void RegisterChannelTrigDialogs()
{
    using namespace jx::triggers;
    RegisterTrigDialog(kTrigSingleLevel, [](const TrigDialogArgs &a) {
        return std::make_unique<LaTrigSingle>(a.record, a.channels, 0, a.parent);
    });
    RegisterTrigDialog(kTrigMultiLevel, [](const TrigDialogArgs &a) {
        return std::make_unique<MultiTrigDlg>(a.record, a.channels, false, a.parent);
    });
    RegisterTrigDialog(kTrigWidth, [](const TrigDialogArgs &a) { return std::make_unique<LaTrigWidth>(a.record, a.parent); });
    RegisterTrigDialog(kTrigTimeout,
                       [](const TrigDialogArgs &a) { return std::make_unique<LaTrigTimeout>(a.record, a.parent); });
    RegisterTrigDialog(kTrigAnalogEdge, [](const TrigDialogArgs &a) {
        return std::make_unique<AnalogTrigDlg>(a.record, a.channels, a.option, a.parent);
    });
    RegisterTrigDialog(kTrigAnalogActivity, [](const TrigDialogArgs &a) {
        return std::make_unique<AnalogActivityTrigDlg>(a.record, a.channels, a.parent);
    });
}
