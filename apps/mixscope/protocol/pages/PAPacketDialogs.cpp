/*
 * Keeps the factories in a table by kind, with a spare last slot that the setter refuses to write,
 * so looking up Count or an out-of-range kind returns an empty factory.
 */
#include "apps/mixscope/protocol/pages/PAPacketDialogs.h"

namespace {

PAPacketDialogFactory g_packetDialogs[int(PAPacketDialogKind::Count) + 1];

int packetDialogSlot(PAPacketDialogKind kind)
{
    const int i = int(kind);
    return i >= 0 && i < int(PAPacketDialogKind::Count) ? i : int(PAPacketDialogKind::Count);
}

} // namespace

void PASetPacketDialogFactory(PAPacketDialogKind kind, PAPacketDialogFactory factory)
{
    const int i = packetDialogSlot(kind);
    if (i < int(PAPacketDialogKind::Count))
        g_packetDialogs[i] = std::move(factory);
}

const PAPacketDialogFactory &PAPacketDialogFactoryFor(PAPacketDialogKind kind)
{
    return g_packetDialogs[packetDialogSlot(kind)];
}
