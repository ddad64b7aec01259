/*
 * Holds one program-wide set of dialog factories and calls them when a dialog is wanted. Clause
 * dialogs are found by trigger id, and the trigger table must name the id as a factory one both
 * when registering and when creating.
 */
#include "apps/scopeapp/triggers/ProtocolTriggerDialogs.h"

#include "apps/scopeapp/triggers/ProtocolTriggerTable.h"

#include <map>
#include <utility>

namespace scopeapp::triggers {

namespace {

struct Registry
{
    std::map<int, ClauseTriggerFactory> clause;
    SimpleTriggerFactory i2s;
};

// Built on first use, so a registration that runs during static initialisation still finds it
// ready.
Registry &TheRegistry()
{
    static Registry registry;
    return registry;
}

} // namespace

bool RegisterProtocolTriggerDialog(int trigId, ClauseTriggerFactory factory)
{
    const ProtocolTriggerEntry *entry = FindProtocolTrigger(trigId);
    if (!entry || entry->maker != TriggerDialogMaker::Factory || !factory)
        return false;
    TheRegistry().clause[trigId] = std::move(factory);
    return true;
}

bool RegisterI2STriggerDialog(SimpleTriggerFactory factory)
{
    if (!factory)
        return false;
    TheRegistry().i2s = std::move(factory);
    return true;
}

void UnregisterProtocolTriggerDialog(int trigId)
{
    TheRegistry().clause.erase(trigId);
    if (trigId == kI2STriggerId)
        TheRegistry().i2s = nullptr;
}

struct ScopedTriggerRegistry::Saved
{
    Registry registry;
};

// Takes the whole registry out and leaves an empty one in its place.
ScopedTriggerRegistry::ScopedTriggerRegistry()
    : m_pSaved(new Saved{std::exchange(TheRegistry(), Registry{})})
{
}

// Registrations made during the object's life are lost here. Nested objects must end in reverse
// order.
ScopedTriggerRegistry::~ScopedTriggerRegistry()
{
    TheRegistry() = std::move(m_pSaved->registry);
    delete m_pSaved;
}

VirtualSimpleTrig_UI *CreateI2STriggerDialog(jx::triggers::LPTRIG record, int value, int channelCount,
                                             QWidget *parent)
{
    const SimpleTriggerFactory &factory = TheRegistry().i2s;
    return factory ? factory(record, value, channelCount, parent) : nullptr;
}

} // namespace scopeapp::triggers

VirtualClauseTrig_UI *CreateProtocolTriggerDialog(int trigId, jx::triggers::LPTRIG record, int value, int channelCount,
                                                  QWidget *parent)
{
    using namespace scopeapp::triggers;
    // Higher bits are dropped before the lookup: 12303, which is 8192 + 4111, finds the dialog of
    // 4111.
    const int masked = trigId & kProtocolTriggerIdMask;
    const ProtocolTriggerEntry *entry = FindProtocolTrigger(masked);
    if (!entry || entry->maker != TriggerDialogMaker::Factory)
        return nullptr;
    const auto &clause = TheRegistry().clause;
    const auto found = clause.find(masked);
    return found == clause.end() ? nullptr : found->second(record, value, channelCount, parent);
}
