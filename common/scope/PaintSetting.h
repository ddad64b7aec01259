// The drawing settings a host builds for every draw pass and every paint of the oscilloscope
// screen: the window's settings, the screen font, the per-pane layout tables addressed by role
// number, the cursor read-out lines, the second display window and the acquisition status.
// Every drawing step reads it; none keeps it.
#pragma once

#include "common/scope/CtrlPanelParam.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QRect>
#include <QString>

#include <cstdint>

// Roles of a pane's layout table (each table holds kCtrlRectCount rectangles; an entry that is
// not laid out holds the null rectangle).
namespace CtrlRect {
constexpr int kScreen = 0;
constexpr int kCell = 1;            // the pane's cell; the marker strip lies at its left edge
constexpr int kPlot = 2;
constexpr int kTopBar = 3;
constexpr int kStatusBox = 4;
constexpr int kTimeBox = 5;
constexpr int MathBox(int m) { return 9 - m; }          // m 0..3
constexpr int ChannelBox(int k) { return 25 - k; }      // k 0..15
constexpr int kCursorStrips = 26;                       // 26 + 4g: level 2, level 1, time 2, time 1
constexpr int TrigLevel(int s) { return 45 - s; }       // s 0..3
constexpr int kTrigPos = 46;
constexpr int RefMarker(int r) { return 50 - r; }       // r 0..3, host layout
constexpr int MathGround(int m) { return 54 - m; }
constexpr int ChannelGround(int k) { return 310 - k; }  // k 0..255
constexpr int kDecodeLabels = 311;      // handle of the decode rows
constexpr int kDigitalLabels = 312;     // handle of the digital-channel rows
constexpr int kIconCell = 313;      // host layout
constexpr int kZoomBand = 314;      // pane 0, host layout
constexpr int kZoomView = 315;      // pane 0, host layout
} // namespace CtrlRect
constexpr int kCtrlRectCount = 316;
constexpr int kPaintPanes = 4;

// A table of kCtrlRectCount null rectangles.
QList<QRect> NullCtrlRects();

// The second display window: its own time base and vertical scales over one pane's channels.
struct SECOND_WND_SETTING
{
    SECOND_WND_SETTING();
    SECOND_WND_SETTING(const SECOND_WND_SETTING &other) { *this = other; }
    SECOND_WND_SETTING &operator=(const SECOND_WND_SETTING &other);

    static constexpr uint32_t kShown = 0x1;   // the only bit of `shown` a copy keeps

    uint32_t shown = 0;
    int32_t sourcePane = 0;                     // the pane whose channels it shows
    int64_t timePerDiv = 100000000;             // ps
    int64_t horzPosition = 0;                   // ps
    int64_t voltPerDiv[CtrlPanelParam::kChannels];      // µV
    double verticalPosition[CtrlPanelParam::kChannels]; // divisions
    QList<QRect> rects;                         // its layout table; empty: not drawn
    QByteArray trailing;                        // the host's, not read by the renderer

    bool IsShown() const { return shown & kShown; }
};

// Two marked points on live channels.
struct RefPointPair
{
    int32_t channel[2] = {0, 0};
    double index[2] = {0.0, 0.0};   // sample index of each point
    double value[2] = {0.0, 0.0};   // µV
    uint8_t unread[4] = {};
    uint8_t shown = 0;
    uint8_t selected = 0;           // drawn white instead of red
};

struct PAINT_SETTING
{
    // imageFlags bits.
    static constexpr int32_t kImageDecode = 0x0001;   // pictures draw decode rows and labels
    static constexpr int32_t kImageMath = 0x0002;     // pictures draw math traces and scales
    static constexpr int32_t kImageRelayout = 0x8000; // pictures lay the screen out for their size

    // The style block: carried for the hosts, not read by the renderer.
    QList<QRect> styleListA;
    QList<QRect> styleListB;
    QFont styleFont;
    uint8_t styleFlagA = 0;
    uint8_t styleFlagB = 0;
    int32_t styleValue = 0;
    QColor styleColors[2][8];

    QFont screenFont;                   // every text of the screen; the layout measures it
    int32_t reserved312 = 0;
    QList<QRect> ctrlRects[kPaintPanes];// per pane, by role; empty: the pane is not drawn
    QList<QRect> ctrlRectsAux;          // the FFT pane: [2] plot, [3..13] frequency, [14..21] level labels
    QList<QImage> icons;                // [0]: the indicator icon
    bool whiteBackground = false;
    bool blinkIcon = false;
    bool altImageSet = false;           // renderers write the picture layers, not the screen's
    bool showAcqTime = false;
    CtrlPanelParam param;
    int64_t acqTime = 0;                // ms since the epoch; 0: none
    int32_t analogChannelCount = 0;     // channels per connected device
    QList<int> cursorLineGroups[kPaintPanes];
    QList<QColor> cursorLineColors[kPaintPanes];
    QList<QString> cursorLineTexts[kPaintPanes];
    int32_t imageFlags = 0;             // k* bits above
    QRect selectionRect;                // null: none
    QRect secondWndFrame;               // null: none
    SECOND_WND_SETTING secondWnd;
    QList<RefPointPair> refPoints;
    QRect highlightRange;               // plot-relative pixels left undimmed; null: no dimming
    int32_t acqStatus = 0;
    double transferProgress = 0.0;
    uint8_t fileReview = 0;             // the data shown was loaded from a file
    QString note;
    int32_t rowHeight = 0;              // pixels per decode and digital row; 0: from the font and the decode height

    // The pane's layout entry for a role, or the null rectangle when the table lacks it.
    QRect Rect(int pane, int role) const
    {
        if (pane < 0 || pane >= kPaintPanes || role < 0 || role >= ctrlRects[pane].size())
            return QRect();
        return ctrlRects[pane][role];
    }
};
