// The zone view of a waveform window: which part of which zone the "Zone View" window shows
// enlarged, with its own time base, scales and layout, and the window that the renderer paints
// it into as its second display.
#pragma once

#include "common/scope/CtrlPanelParam.h"
#include "common/scope/PaintSetting.h"

#include <QDialog>
#include <QList>
#include <QRect>

#include <cstdint>

class DsoDisplay;

struct ZONE_VIEW_SETTING
{
    static constexpr uint32_t kOn = 0x1;

    uint32_t flags = 0;                          // kOn: the zone view is on
    int32_t zone = 0;                            // the waveform window's zone (0 to 3)
    int64_t timePerDiv = 0;                      // ps
    int64_t horzPos = 0;                         // ps
    int64_t voltDiv[CtrlPanelParam::kChannels] = {};  // µV per division
    double offset[CtrlPanelParam::kChannels] = {};    // divisions
    QList<QRect> layout;                         // 316 rectangles, slot numbers as a zone's
    double x0 = 0.0, x1 = 1.0, y0 = 0.0, y1 = 1.0;   // the drawn rectangle in the zone's plot

    void clear() { *this = ZONE_VIEW_SETTING(); }
    // The renderer's form of the record.
    SECOND_WND_SETTING toSecondWnd() const;
};

// Brings the record in step with the window's settings: time base, position, scales and
// offsets from the fractions. True when a channel's scale or offset changed (the layout is
// then stale).
bool WfmZoneViewInStep(ZONE_VIEW_SETTING &zone, const CtrlPanelParam &settings);
// The zoom box over the zone's plot area `plot` that marks what the zone view shows.
QRect WfmZoneViewBox(const ZONE_VIEW_SETTING &zone, const CtrlPanelParam &settings, const QRect &plot);

class WfmDisplayDlg : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kMaxChannelBoxes = 16;

    WfmDisplayDlg(DsoDisplay *display, QWidget *parent);
    DsoDisplay *renderer() const { return m_display; }
    // The layout for the dialog's size: recomputed after a resize or markStale, else the last.
    QList<QRect> layoutRects(const CtrlPanelParam &settings, const ZONE_VIEW_SETTING &zone);
    void markStale() { m_stale = true; }
    bool isStale() const { return m_stale; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    DsoDisplay *m_display;
    bool m_stale = true;
    QList<QRect> m_rects;
};

// The single-zone layout of a zone view of `size` (the dialog's width and height).
QList<QRect> WfmZoneViewLayout(const QSize &size, const QFont &font, const CtrlPanelParam &settings,
                               const ZONE_VIEW_SETTING &zone);
