#pragma once
// The registry that makes protocol trigger dialogs by trigger id. The protocol trigger families
// register their dialogs at start-up; the program opens whatever is registered, so the opener
// builds and runs before the families exist. The I2S dialog is a simple-trigger dialog that the
// opener runs with its own steps, so it has a registry slot of its own kind.

#include "common/triggers/ClauseTrigRecord.h"

#include <functional>

class QWidget;
class VirtualClauseTrig_UI;
class VirtualSimpleTrig_UI;

namespace scopeapp::triggers {

// (record, value, channel count, parent) as the families' constructors take them.
using ClauseTriggerFactory =
    std::function<VirtualClauseTrig_UI *(jx::triggers::LPTRIG record, int value, int channelCount, QWidget *parent)>;
using SimpleTriggerFactory =
    std::function<VirtualSimpleTrig_UI *(jx::triggers::LPTRIG record, int value, int channelCount, QWidget *parent)>;

// Registers (or replaces) the dialog of a factory id of the trigger table; false, nothing kept,
// for an id the factory does not make (4105, 4120, 4129, outside 4097 .. 4130) or no factory.
bool RegisterProtocolTriggerDialog(int trigId, ClauseTriggerFactory factory);
// The I2S dialog (4105).
bool RegisterI2STriggerDialog(SimpleTriggerFactory factory);
// Forgets one registration (both kinds).
void UnregisterProtocolTriggerDialog(int trigId);

// Test seam: the registrations in force are replaced by none for the life of the object and
// come back afterwards.
class ScopedTriggerRegistry
{
public:
    ScopedTriggerRegistry();
    ~ScopedTriggerRegistry();
    ScopedTriggerRegistry(const ScopedTriggerRegistry &) = delete;
    ScopedTriggerRegistry &operator=(const ScopedTriggerRegistry &) = delete;

private:
    struct Saved;
    Saved *m_pSaved;
};

// The I2S dialog when one is registered, else null.
VirtualSimpleTrig_UI *CreateI2STriggerDialog(jx::triggers::LPTRIG record, int value, int channelCount,
                                             QWidget *parent);

} // namespace scopeapp::triggers

// A new dialog (owned by the caller) for the trigger id's low 13 bits, or null: for ids the
// opener handles itself (4105, 4129), for 4120, outside 4097 .. 4130 and for ids with nothing
// registered.
VirtualClauseTrig_UI *CreateProtocolTriggerDialog(int trigId, jx::triggers::LPTRIG record, int value, int channelCount,
                                                  QWidget *parent);
