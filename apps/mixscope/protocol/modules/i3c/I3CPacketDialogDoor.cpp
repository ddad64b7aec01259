/*
 * Holds the one program-wide factory in a function-local static, empty until first installed and
 * replaced by each later install.
 */
#include "apps/mixscope/protocol/modules/i3c/I3CPacketDialogDoor.h"

namespace {
I3CPacketDialogFactory &i3cPacketFactory()
{
    static I3CPacketDialogFactory f;
    return f;
}
} // namespace

void SetI3CPacketDialogFactory(I3CPacketDialogFactory factory) { i3cPacketFactory() = std::move(factory); }

const I3CPacketDialogFactory &I3CPacketDialogFactoryInstalled() { return i3cPacketFactory(); }
