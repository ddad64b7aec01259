#pragma once
// The single-condition packet dialogs of the protocol-trigger families, as the settings pages of
// the protocol modules open them. The dialogs live with the trigger dialogs above this floor;
// each family installs its factory here at start-up, keyed by dialog. While a dialog has no
// factory the page's packet button opens nothing. Tests install scripted dialogs.

#include <cstdint>
#include <functional>
#include <memory>

class QDialog;
class QWidget;

enum class PAPacketDialogKind : int { Mii, Espi, Rffe, Spmi, Svid, Duz3, I3c, XBaseT1S, Count };

// One dialog over a module's stored match condition and a 128-byte context record; after an
// accepted run Condition() holds the condition the user made (as many bytes as the module's
// condition holds).
class PAPacketDialog
{
public:
    virtual ~PAPacketDialog() = default;
    virtual QDialog *Dialog() = 0;
    virtual const uint8_t *Condition() const = 0;
    // The 128-byte context record after an accepted run, for the pages that read it back (the
    // RFFE page takes the condition's command-name index from it); null when the dialog keeps none.
    virtual const uint8_t *Context() const { return nullptr; }
};

using PAPacketDialogFactory =
    std::function<std::unique_ptr<PAPacketDialog>(const uint8_t *condition, const uint8_t *context, QWidget *parent)>;

// An empty factory removes the dialog's.
void PASetPacketDialogFactory(PAPacketDialogKind kind, PAPacketDialogFactory factory);
// The installed factory; an empty one for none (or an unknown kind).
const PAPacketDialogFactory &PAPacketDialogFactoryFor(PAPacketDialogKind kind);
