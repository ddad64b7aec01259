/*
 * Sets the starting values and copy rules of the drawing records. The layout table starts with a
 * null rectangle for each role, and the second window starts with uniform scales. Both assignments
 * copy field by field and mask their flag words, so a field added to either struct must be added
 * here too.
 */
#include "common/scope/PaintSetting.h"
#include "common/scope/RefChInfo.h"

#include <algorithm>

QList<QRect> NullCtrlRects()
{
    QList<QRect> rects;
    rects.reserve(kCtrlRectCount);
    // Appending fills the list to its full size, as reserve alone leaves it empty and no role
    // could be indexed.
    for (int i = 0; i < kCtrlRectCount; ++i)
        rects.append(QRect());
    return rects;
}

SECOND_WND_SETTING::SECOND_WND_SETTING()
{
    // The arrays have no initialisers in the struct; 1000000 µV is 1 V per division.
    std::fill(std::begin(voltPerDiv), std::end(voltPerDiv), int64_t(1000000));
    std::fill(std::begin(verticalPosition), std::end(verticalPosition), 0.0);
}

SECOND_WND_SETTING &SECOND_WND_SETTING::operator=(const SECOND_WND_SETTING &other)
{
    // Self-assignment leaves all bits of shown in place, whereas a real copy turns 0x5 into 0x1.
    if (this == &other)
        return *this;
    // Only the shown bit of the first word travels with a copy.
    shown = other.shown & kShown;
    sourcePane = other.sourcePane;
    timePerDiv = other.timePerDiv;
    horzPosition = other.horzPosition;
    std::copy(std::begin(other.voltPerDiv), std::end(other.voltPerDiv), std::begin(voltPerDiv));
    std::copy(std::begin(other.verticalPosition), std::end(other.verticalPosition), std::begin(verticalPosition));
    rects = other.rects;
    trailing = other.trailing;
    return *this;
}

REF_CH_INFO &REF_CH_INFO::operator=(const REF_CH_INFO &other)
{
    if (this == &other)
        return *this;
    fileName = other.fileName;
    channelMask = other.channelMask;
    sourceChannel = other.sourceChannel;
    // Bits outside kFlagMask are dropped, so a copy's flags can differ from the source's.
    flags = other.flags & kFlagMask;
    label = other.label;
    color = other.color;
    voltPerDiv = other.voltPerDiv;
    position = other.position;
    paneMask = other.paneMask;
    timePerDiv = other.timePerDiv;
    timeOffset = other.timeOffset;
    data = other.data;
    keep = other.keep;
    settings = other.settings;
    return *this;
}
