#pragma once
// The analyser window kinds the main window can create, filled at start-up by the families that
// build them (the logic-analyser window, the protocol-analyser window; tests register their own).
// The main window creates its windows only through here.

#include <functional>

class SubWindowHost;
class VirtualSubWindow;
class QWidget;

namespace SubWindowKinds {

constexpr int kLogicAnalyser = 1;
constexpr int kProtocolAnalyser = 2;

using Factory = std::function<VirtualSubWindow *(SubWindowHost *host, QWidget *parent)>;

// Registers (or replaces; an empty factory removes) the factory of a kind.
void registerKind(int kind, Factory factory);
bool isRegistered(int kind);
// A new window of the kind; null when the kind is not registered.
VirtualSubWindow *create(int kind, SubWindowHost *host, QWidget *parent);

} // namespace SubWindowKinds
