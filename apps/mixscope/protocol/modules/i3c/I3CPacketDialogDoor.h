#pragma once
// The door through which the I3C settings page opens the I3C trigger family's single-condition
// dialog, which lives with the trigger dialogs above this floor. That family installs its
// factory at start-up; while none is installed the page's packet button opens nothing.

#include <cstdint>
#include <functional>
#include <memory>

class QDialog;
class QWidget;

// One dialog over an 18-byte I3C match condition and a 128-byte block (byte 119 non-zero: show
// the given condition, else a reset one); after an accepted run Condition() holds the 18 bytes
// the user made.
class I3CPacketDialog
{
public:
    virtual ~I3CPacketDialog() = default;
    virtual QDialog *Dialog() = 0;
    virtual const uint8_t *Condition() const = 0;
};

using I3CPacketDialogFactory =
    std::function<std::unique_ptr<I3CPacketDialog>(const uint8_t *condition, const uint8_t *block, QWidget *parent)>;

void SetI3CPacketDialogFactory(I3CPacketDialogFactory factory);
const I3CPacketDialogFactory &I3CPacketDialogFactoryInstalled();
