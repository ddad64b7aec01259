#include "common/scope/PaintSetting.h"
#include "common/scope/RefChInfo.h"

#include <algorithm>

QList<QRect> NullCtrlRects()
{
    QList<QRect> rects;
    rects.reserve(kCtrlRectCount);
    for (int i = 0; i < kCtrlRectCount; ++i)
        rects.append(QRect());
    return rects;
}

SECOND_WND_SETTING::SECOND_WND_SETTING()
{
    std::fill(std::begin(voltPerDiv), std::end(voltPerDiv), int64_t(1000000));
    std::fill(std::begin(verticalPosition), std::end(verticalPosition), 0.0);
}

PAINT_SETTING &PAINT_SETTING::operator=(const PAINT_SETTING &other)
{
    if (this == &other)
        return *this;
    styleListA = other.styleListA;
    styleListB = other.styleListB;
    styleFont = other.styleFont;
    styleFlagA = other.styleFlagA;
    styleFlagB = other.styleFlagB;
    styleValue = other.styleValue;
    for (int g = 0; g < 2; ++g)
        std::copy(std::begin(other.styleColors[g]), std::end(other.styleColors[g]), std::begin(styleColors[g]));
    screenFont = other.screenFont;
    reserved312 = other.reserved312;
    for (int p = 0; p < kPaintPanes; ++p) {
        ctrlRects[p] = other.ctrlRects[p];
        cursorLineGroups[p] = other.cursorLineGroups[p];
        cursorLineColors[p] = other.cursorLineColors[p];
        cursorLineTexts[p] = other.cursorLineTexts[p];
    }
    ctrlRectsAux = other.ctrlRectsAux;
    icons = other.icons;
    whiteBackground = other.whiteBackground;
    blinkIcon = other.blinkIcon;
    altImageSet = other.altImageSet;
    showAcqTime = other.showAcqTime;
    param = other.param;
    acqTime = other.acqTime;
    analogChannelCount = other.analogChannelCount;
    imageFlags = other.imageFlags;
    selectionRect = other.selectionRect;
    secondWndFrame = other.secondWndFrame;
    secondWnd = other.secondWnd;
    // Only the shown bit of the second window's first word travels with a copy.
    secondWnd.shown = other.secondWnd.shown & SECOND_WND_SETTING::kShown;
    refPoints = other.refPoints;
    highlightRange = other.highlightRange;
    acqStatus = other.acqStatus;
    transferProgress = other.transferProgress;
    fileReview = other.fileReview;
    note = other.note;
    return *this;
}

REF_CH_INFO &REF_CH_INFO::operator=(const REF_CH_INFO &other)
{
    if (this == &other)
        return *this;
    fileName = other.fileName;
    channelMask = other.channelMask;
    sourceChannel = other.sourceChannel;
    flags = other.flags & kFlagMask;
    label = other.label;
    color = other.color;
    voltPerDiv = other.voltPerDiv;
    position = other.position;
    paneMask = other.paneMask;
    reserved = other.reserved;
    timeOffset = other.timeOffset;
    data = other.data;
    settings = other.settings;
    return *this;
}
