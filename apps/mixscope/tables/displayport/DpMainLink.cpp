/*
 * Reads the constant tables by index after a range check and turns their UTF-8 texts into Qt
 * strings.
 */
#include "apps/mixscope/tables/displayport/DpMainLink.h"

#include <QString>

namespace jx::displayport {

const DpLaneByte *DpLayout(int kind, int lanes)
{
    // Lane count 5 is let through because it selects the shared empty layout.
    if (kind < 0 || kind >= kDpPacketKindCount || lanes < 0 || lanes > 5)
        return nullptr;
    const DpLaneLayoutSet *set = DpPacketKinds[kind].layouts;
    return set != nullptr ? set->layouts[lanes] : nullptr;
}

int DpValueNameCount(const char *const *names)
{
    int count = 0;
    // A null list counts 0; DpNoValueNames counts 1, for its empty text.
    while (names != nullptr && names[count] != nullptr)
        ++count;
    return count;
}

QString DpSymbolName(int index)
{
    if (index < 0 || index >= kDpSymbolNameCount)
        return QString();
    return QString::fromUtf8(DpSymbolNames[index]);
}

QString DpPacketKindName(int kind)
{
    if (kind < 0 || kind >= kDpPacketKindCount)
        return QString();
    return QString::fromUtf8(DpPacketKinds[kind].name);
}

QString DpLayoutLabel(const DpLaneLayoutSet &set, int lanes)
{
    if (lanes < 0 || lanes > 5)
        return QString();
    // The null label of entry 5 becomes a null QString, those of 0-4 empty ones.
    return QString::fromUtf8(set.labels[lanes]);
}

QString DpLaneByteLabel(const DpLaneByte &b)
{
    return QString::fromUtf8(b.label);
}

} // namespace jx::displayport
