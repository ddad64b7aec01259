#pragma once
// The floating boxes of user comments (a text note, a picture) belong to the comment family,
// which registers their makers here at start-up; until it does, no comment can be made.
//
// A box is a widget with the signals sig_DataChanged() and sig_CommentDelete(QWidget *) and the
// slots onWfmAreaTSChanged() and ApplyUserFont(); the view connects and calls them by name. What a box may ask of the view is
// CommentHost: nothing else of the view reaches it.

#include "apps/mixscope/records/view/CommentInfo.h"

#include <QRect>

#include <cstdint>
#include <functional>

class QPainter;
class QWidget;

class CommentHost
{
public:
    virtual ~CommentHost() = default;
    // Time at view x (x may lie left of the waveform: the time then lies before the start).
    virtual int64_t CommentTimeAtX(int x) const = 0;
    // View x of time t.
    virtual int CommentXAtTime(int64_t t) const = 0;
    virtual void CommentRepaint() = 0;
};

struct WaveformCommentBoxes {
    // Makes the box of record at rect (in parent's coordinates) as a child of parent; the box
    // keeps the record pointer and never owns it.
    using Maker = std::function<QWidget *(LPCOMMENT_INFO record, const QRect &rect, CommentHost &host, QWidget *parent)>;
    Maker makeText;
    Maker makePicture;
    // Paints the range of a box's record over rcData (view times viewStart..viewEnd, rows moved
    // by yOffset) and the arrow to the box, while the area paints.
    using MarkerPainter = std::function<void(QWidget *box, QPainter &p, LPCOMMENT_INFO record, uint64_t viewStart,
                                             uint64_t viewEnd, int yOffset, const QRect &rcData, QWidget *area)>;
    MarkerPainter drawMarker;
};

// Replaces the registered makers (an empty record removes them).
void SetWaveformCommentBoxes(WaveformCommentBoxes boxes);
const WaveformCommentBoxes &GetWaveformCommentBoxes();
