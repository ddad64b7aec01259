// The mouse on the view: which region and object a press, drag or release reaches, the pointer
// shapes, label selection and moves, row heights, column widths, analog zero levels and the
// stacked-scope delay.
#include "apps/mixscope/waveform/view/WaveformArea.h"

#include "core/data/CaptureLists.h"
#include "apps/mixscope/widgets/panels/ChannelLabel.h"
#include "apps/mixscope/widgets/panels/LaBusSetting.h"
#include "apps/mixscope/waveform/view/WaveformDecodeRows.h"
#include "apps/mixscope/waveform/view/WaveformLabelEdits.h"
#include "apps/mixscope/waveform/view/WaveformOwner.h"
#include "core/decode/LaDecodeHandler.h"
#include "core/seams/KeyboardModifiers.h"
#include "core/seams/ModalDialogs.h"
#include "core/seams/ProgramClock.h"
#include "core/settings/EnvProperties.h"

#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>

#include <algorithm>
#include <vector>

using namespace jx::waveform;

namespace {

// Heights dragged below the minimum are ignored, while heights above the maximum are cut to it.
constexpr int kMinRowHeight = 10, kMaxRowHeight = 700;
// Unlike the row height, the label area width is clamped at both ends.
constexpr int kMinLabelWidth = 75, kMaxLabelWidth = 500;
constexpr int kMinColumnWidth = 35, kMaxColumnWidth = 250;
// While a label is held outside the label area, the list scrolls 20 scroll bar units every 100 ms,
// about 200 a second.
constexpr int kAutoScrollMs = 100;
constexpr int kAutoScrollStep = 20;

// The closed hand shows while something is held, the open hand while the pointer only hovers.
QCursor HandCursor(bool closed)
{
    return QCursor(closed ? Qt::ClosedHandCursor : Qt::OpenHandCursor);
}

bool LabelCombineOn()
{
    // Read again at each call, so the drag pointer and the drop on release both follow the current
    // setting.
    return EnvSettingValue(22).toInt() != 0;
}

} // namespace

// ---- Geometry --------------------------------------------------------------------------------

int WaveformMouse::RowTop(int i) const
{
    // Rows are stacked with one empty pixel between them, in view coordinates. With the area top
    // at 50, no scroll and heights 30 and 40, row 2 starts at 50 + 31 + 41 = 122. An index past
    // the end gives the position below the last row.
    int y = m_view.m_rcLabelArea.top() - m_view.m_iLabelScroll;
    for (int j = 0; j < i && j < m_view.m_iLabelCount; ++j)
        y += m_view.m_pChInfo[j].iHeight + 1;
    return y;
}

int WaveformMouse::RowAtY(int y) const
{
    // Walks the same stacking as RowTop. The empty pixel between two rows belongs to neither and
    // gives -1, as does a point past the last row. The label area is not checked, so callers test
    // the region themselves.
    int top = m_view.m_rcLabelArea.top() - m_view.m_iLabelScroll;
    for (int i = 0; i < m_view.m_iLabelCount; ++i) {
        const int h = m_view.m_pChInfo[i].iHeight;
        if (y >= top && y <= top + h - 1)
            return i;
        top += h + 1;
    }
    return -1;
}

int WaveformMouse::RowEdgeAt(const QPoint &p) const
{
    // The grip runs from 4 pixels above a row's last line to 6 below it, so it covers the first
    // pixels of the next row too. A row at 50 with height 30 ends at 79, its grip is 75 to 85, and
    // the next row starts at 81. Only y is tested.
    int top = m_view.m_rcLabelArea.top() - m_view.m_iLabelScroll;
    for (int i = 0; i < m_view.m_iLabelCount; ++i) {
        const int bottom = top + m_view.m_pChInfo[i].iHeight - 1;
        if (p.y() >= bottom - 4 && p.y() <= bottom + 6)
            return i;
        top = bottom + 2;
    }
    return -1;
}

int WaveformMouse::ColumnGapAt(const QPoint &p) const
{
    // The result is an index into m_afColumnDrag: 0 for the gap beside the label area, c + 1 for
    // info column c. Hidden columns are skipped because their gap rectangles do not count.
    if (m_view.m_rcLabelGap.contains(p))
        return 0;
    for (int c = 0; c < kInfoColumnCount; ++c)
        if (m_view.m_fShowColumn[c] && m_view.m_rcColumnGap[c].contains(p))
            return c + 1;
    return -1;
}

bool WaveformMouse::DropTarget(int y, int *row, bool *onRow) const
{
    // On false the outputs are left untouched, so callers must look at the result first.
    if (m_view.m_iDecodeRunning != 0 || m_view.m_iLabelCount == 0)
        return false;
    // Finds either a gap to insert at or a row to drop onto. With two rows of height 30 and no
    // scroll, offsets up to 4 insert before row 0, 5 to 25 land on row 0, 26 to 35 insert before
    // row 1. Below the last row the answer is an insertion at the end, with row equal to the label
    // count.
    const int yy = y - m_view.m_rcLabelArea.top();
    int top = -m_view.m_iLabelScroll;
    for (int i = 0; i < m_view.m_iLabelCount; ++i) {
        const int bottom = top + m_view.m_pChInfo[i].iHeight - 1;
        if (yy <= top + 4) {
            *row = i;
            *onRow = false;
            return true;
        }
        if (yy <= bottom - 4) {
            *row = i;
            *onRow = true;
            return true;
        }
        top = bottom + 2;
    }
    *row = m_view.m_iLabelCount;
    *onRow = false;
    return true;
}

// ---- Qt handlers -----------------------------------------------------------------------------

void WaveformMouse::mousePressEvent(QMouseEvent *event)
{
    if (m_view.m_gate.IsBusy())
        return;
    // Any press, of either button, drops the zoom area still on display and the goto marker.
    m_view.m_fZoomAreaShown = m_view.m_fZoomAreaCounted = m_view.m_fGotoMarker = false;
    const QPoint p = event->pos();
    // A left press is ignored during a right-button zoom drag and a right press during a pan, so
    // those two drags never run together.
    if (event->button() == Qt::LeftButton && !m_view.m_fZoomAreaActive)
        OnLeftPress(p, keyboardModifiers().held());
    else if (event->button() == Qt::RightButton && !m_view.m_fPanning)
        OnRightPress(p);
    m_view.update();
}

void WaveformMouse::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_view.m_gate.IsBusy())
        return;
    if (event->button() == Qt::LeftButton)
        OnLeftRelease(event->pos(), keyboardModifiers().held());
    else if (event->button() == Qt::RightButton)
        OnRightRelease(event->pos());
}

void WaveformMouse::mouseMoveEvent(QMouseEvent *event)
{
    OnMouseMove(event->pos());
}

void WaveformMouse::enterEvent(QEvent *)
{
    // With tracking on, moves arrive without a button held, which the hover shapes in OnMouseMove
    // depend on. leaveEvent turns it off again.
    if (!m_view.m_gate.IsBusy())
        m_view.setMouseTracking(true);
}

void WaveformMouse::leaveEvent(QEvent *)
{
    // A pan or a resize or cursor drag keeps its pointer shape when the mouse leaves the view in
    // the middle of it.
    const bool columnDrag = std::any_of(std::begin(m_view.m_afColumnDrag), std::end(m_view.m_afColumnDrag),
                                        [](bool f) { return f; });
    if (!m_view.m_fPanning && m_view.m_iRowResizeIdx < 0 && !columnDrag && m_view.m_iCursorDragIdx < 0)
        m_view.setCursor(Qt::ArrowCursor);
    // The bar stays out of the way of mouse events until OnMouseMove finds the pointer over it
    // again.
    m_view.m_wdHScrollBar->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    m_view.setMouseTracking(false);
}

// ---- Left press ------------------------------------------------------------------------------

void WaveformMouse::ApplySelectionRule(int row, Qt::KeyboardModifiers mods)
{
    // Shared by presses on a label and on an analog zero level. It changes the selection and may
    // arm a label drag, which OnLeftRelease then resolves.
    if (m_view.m_fPAMode || row < 0 || row >= m_view.m_iLabelCount || !m_view.m_pLabelWidget[row])
        return;
    const bool shift = mods & Qt::ShiftModifier, ctrl = mods & Qt::ControlModifier;
    // Shift and Ctrl need an earlier selected label as anchor. Without one the press is treated as
    // a plain one.
    if (m_view.m_iSelectedLabel >= 0 && (shift || ctrl)) {
        m_view.m_fLabelDragActive = true;
        m_view.m_iLabelDragSource = row;
        m_view.m_fLabelDragMoved = false;
        if (shift) {
            // The range replaces the whole selection and the anchor stays. With anchor 2, Shift on
            // row 5 selects 2 to 5, and Shift on row 1 after that selects 1 to 2.
            const int lo = std::min(m_view.m_iSelectedLabel, row), hi = std::max(m_view.m_iSelectedLabel, row);
            for (int i = 0; i < m_view.m_iLabelCount; ++i)
                if (m_view.m_pLabelWidget[i])
                    m_view.m_pLabelWidget[i]->m_fSelected = i >= lo && i <= hi;
        } else {
            // Ctrl flips this row alone and makes it the anchor, even when the flip deselects it.
            m_view.m_pLabelWidget[row]->m_fSelected = !m_view.m_pLabelWidget[row]->m_fSelected;
            m_view.m_iSelectedLabel = row;
        }
    } else if (m_view.m_pLabelWidget[row]->m_fSelected) {
        // A plain press on a selected row keeps the whole selection so that it can be dragged
        // together. If no move follows, the release clears it.
        m_view.m_fLabelDragActive = true;
        m_view.m_iLabelDragSource = row;
        m_view.m_fLabelDragMoved = false;
    } else {
        // No drag is armed here, so a release without a move reaches the branch of OnLeftRelease
        // that opens the label's settings.
        m_view.SelectLabels({row});
    }
    for (int i = 0; i < m_view.m_iLabelCount; ++i)
        if (m_view.m_pLabelWidget[i])
            m_view.m_pLabelWidget[i]->update();
}

void WaveformMouse::OnLeftPress(const QPoint &p, Qt::KeyboardModifiers mods)
{
    emit m_view.sig_CloseChSetting();
    // Both points start at the press, so the first move measures its distance from here.
    m_view.m_ptCurrent = m_view.m_ptPrevious = p;
    bool rowFound = false, analogRow = false, rowResize = false;
    // The cell above the label area and the info columns, ending just above the time ruler.
    const QRect timeDivCell(QPoint(m_view.m_rcLabelArea.left(), 1), QPoint(m_view.m_rcWaveform.left() - 1,
                                                                           m_view.m_rcTimeRuler.top() - 1));
    // The tests below run in order of priority and the first hit takes the press. Cursors come
    // first because their lines cross other regions.
    const int cursor = m_view.HitTestCursor(p);
    int gap = -1;
    if (cursor >= 0) {
        m_view.m_iCursorDragIdx = cursor;
        m_view.m_iSelectedCursor = cursor;
        // Above the ruler the cursor is held by a closed hand, lower down by a horizontal split
        // shape.
        m_view.setCursor(p.y() < m_view.m_rcTimeRuler.top() ? HandCursor(true) : QCursor(Qt::SplitHCursor));
    } else if (timeDivCell.contains(p)) {
        m_view.BuildTimeDivMenu();
        if (m_view.m_pMenuTimeDiv && !m_view.m_pMenuTimeDiv->actions().isEmpty())
            m_view.m_pMenuTimeDiv->popup(m_view.mapToGlobal(QPoint(m_view.m_rcLabelArea.left(),
                                                                   m_view.m_rcTimeRuler.top())));
    } else if (m_view.m_rcLabelGap.contains(p)) {
        m_view.m_afColumnDrag[0] = true;
        m_view.setCursor(Qt::SizeHorCursor);
    } else if (m_view.m_rcLabelArea.contains(p)) {
        // The edge is tested before the row because the grip overlaps the rows on both sides of
        // it.
        const int edge = RowEdgeAt(p);
        if (edge >= 0) {
            m_view.m_iRowResizeIdx = edge;
            rowResize = true;
            m_view.setCursor(Qt::SplitVCursor);
        } else {
            const int row = RowAtY(p.y());
            if (row >= 0 && m_view.m_pLabelWidget[row]) {
                rowFound = true;
                ChannelLabel *w = m_view.m_pLabelWidget[row];
                // The widget's hit tests take points relative to its own row, hence the shift by
                // the area's left side and the row's scrolled top.
                const QPoint local(p.x() - m_view.m_rcLabelArea.left(), p.y() - RowTop(row));
                if (w->IsOnExpandArrow(local)) {
                    // The state is kept twice, in the widget and as a flag in the record.
                    // MoveSelectedLabels later rebuilds the widget's copy from the flag, so both
                    // must change together.
                    const bool expanded = !(w->m_fExpanded && w->m_fExpandable);
                    w->m_fExpanded = expanded;
                    if (expanded && w->m_fExpandable)
                        m_view.m_pChInfo[row].uiFlags |= kChFlagExpanded;
                    else
                        m_view.m_pChInfo[row].uiFlags &= ~kChFlagExpanded;
                    m_view.LayoutLabelRows();
                    w->update();
                } else if (!m_view.m_fPAMode && w->IsOnSettingButton(local)) {
                    // The button does nothing while a decode runs. Otherwise the row becomes the
                    // selection, and only decode and group labels open a dialog from here.
                    if (m_view.m_iDecodeRunning == 0) {
                        m_view.SelectLabels({row});
                        if (m_view.m_pChInfo[row].iType == kLabelDecode) {
                            m_view.onbnProtocolSettingClicked();
                        } else if (m_view.m_pChInfo[row].iType == kLabelGroup) {
                            // The dialog gets a copy of the record, and onLabelUpdate receives
                            // that copy only when the dialog returns 1. Any other result leaves
                            // the label as it was.
                            CHINFO record(m_view.m_pChInfo[row]);
                            LaBusSetting dialog(&record, m_view.m_iChannelCount, m_view.m_iPodCount,
                                                m_view.m_fPodBMapping, &m_view);
                            if (modalDialogs().execDialog(dialog) == 1)
                                m_view.onLabelUpdate(&record);
                        }
                    }
                } else {
                    // From here a move becomes a label drag, and a release without one counts as a
                    // click.
                    m_view.m_fLabelPressed = true;
                    ApplySelectionRule(row, mods);
                }
                m_view.setCursor(p.y() < RowTop(m_view.m_iLabelCount - 1)
                                 + m_view.m_pChInfo[m_view.m_iLabelCount - 1].iHeight
                              ? Qt::PointingHandCursor
                              : Qt::ArrowCursor);
            }
        }
    } else if ((gap = ColumnGapAt(p)) > 0) {
        // Gap 0 was already handled by the label gap test, so only info columns remain, and the
        // value indexes m_afColumnDrag directly.
        m_view.m_afColumnDrag[gap] = true;
        m_view.setCursor(Qt::SizeHorCursor);
    } else if (m_view.m_iCommentAddState == 1) {
        // State 1 waits for this press and state 2 follows the drag. OnLeftRelease returns it to 0
        // and finishes the comment.
        m_view.m_ptCommentStart = m_view.m_ptCommentEnd = p;
        m_view.m_iCommentAddState = 2;
        // Analog levels are tested before the waveform because their grab strip lies inside it,
        // and a pan would otherwise take the press.
        m_view.setCursor(Qt::CrossCursor);
    } else if (const int analog = HitTestAnalogOffset(p); analog >= 0) {
        analogRow = true;
        m_view.m_iAnalogOffsetDragIdx = analog;
        m_view.setCursor(m_view.m_curUpDown);
        ApplySelectionRule(analog, mods);
    } else if (m_view.m_rcTimeRuler.contains(p)) {
        emit m_view.sig_UpdateTimeStamp(m_view.TimeAtX(p.x()), true);
    } else if (m_view.m_rcWaveform.contains(p)) {
        const int row = RowAtY(p.y());
        // Shift on an external scope row, at least 4 pixels inside its edges, drags the stack
        // delay. Everywhere else in the waveform the press pans.
        const bool dso = (mods & Qt::ShiftModifier) && row >= 0 && m_view.m_pChInfo[row].iType == kLabelExtScope &&
                         p.y() >= RowTop(row) + 4 && p.y() <= RowTop(row) + m_view.m_pChInfo[row].iHeight - 1 - 4;
        if (dso)
            m_view.m_fDsoDelayDrag = true;
        else
            m_view.m_fPanning = true;
        m_view.setMouseTracking(true);
        m_view.setCursor(HandCursor(true));
        // A glide left over from an earlier pan must end before the new drag takes over.
        m_view.StopInertia();
        m_view.m_ptPress = p;
        // The press counts as time 0, and the release time is measured from the clock value stored
        // below, so both ends of the drag share one time base.
        m_view.m_iPressTime = 0;
        m_view.m_iDragClockStart = programClock().elapsedMs();
    }
    const bool inChannelColumn = m_view.m_fShowColumn[kColumnChannel] && m_view.m_rcColumn[kColumnChannel].contains(p);
    // A press on empty label space or in the channel column clears the selection, but not when it
    // hit a row, an edge, an analog level or a cursor.
    if (!rowFound && !analogRow && !rowResize && (m_view.m_rcLabelArea.contains(p) || inChannelColumn) && cursor < 0) {
        for (int i = 0; i < m_view.m_iLabelCount; ++i)
            if (m_view.m_pLabelWidget[i]) {
                m_view.m_pLabelWidget[i]->m_fSelected = false;
                m_view.m_pLabelWidget[i]->update();
            }
        // Without an anchor the next Shift or Ctrl press works as a plain one.
        m_view.m_iSelectedLabel = -1;
    }
    // ApplySelectionRule does nothing in this mode, and no drag state may stay armed from before.
    if (m_view.m_fPAMode)
        m_view.m_fLabelDragActive = false;
}

// ---- Move ------------------------------------------------------------------------------------

void WaveformMouse::OnMouseMove(const QPoint &p)
{
    m_view.m_ptCurrent = p;
    // Back within the area's height, auto-scrolling stops. A timer still pending finds the flag
    // cleared and ends.
    if (p.y() >= m_view.m_rcLabelArea.top() && p.y() <= m_view.m_rcLabelArea.bottom())
        m_view.m_fVScrollTimerActive = false;
    const bool columnDrag = std::any_of(std::begin(m_view.m_afColumnDrag), std::end(m_view.m_afColumnDrag),
                                        [](bool f) { return f; });
    if (m_view.m_fDsoDelayDrag) {
        const double W = std::max(1, m_view.m_rcWaveform.width());
        // Converts pixels to time by the share of the waveform width. With a width of 1000 and a
        // span of 1,000,000, a move of 10 pixels adds 10,000 to the delay. The width is held to at
        // least 1 to avoid dividing by zero.
        m_view.m_i64DsoStackDelay += int64_t(double(p.x() - m_view.m_ptPrevious.x()) * double(m_view.m_range.m_i64DisplaySpan) / W);
        m_view.setCursor(HandCursor(true));
        emit m_view.sig_UpdateDsoStackInfo(m_view.m_i64DsoStackDelay);
        m_view.m_range.m_fRangeChanged = true;
        m_view.update();
    } else if (m_view.m_fPanning) {
        m_view.PanStep(p.x() - m_view.m_ptPrevious.x());
        m_view.setCursor(HandCursor(true));
    } else if (m_view.m_iRowResizeIdx >= 0) {
        // The new height comes from the dragged row and is given to every selected row as well, so
        // they end up equal. At height 12 a move of -5 would give 7, which is below the minimum
        // and changes nothing.
        const int h = m_view.m_pChInfo[m_view.m_iRowResizeIdx].iHeight + (p.y() - m_view.m_ptPrevious.y());
        if (h >= kMinRowHeight) {
            const int height = std::min(h, kMaxRowHeight);
            for (int i = 0; i < m_view.m_iLabelCount; ++i)
                if (i == m_view.m_iRowResizeIdx || (m_view.m_pLabelWidget[i] && m_view.m_pLabelWidget[i]->m_fSelected))
                    m_view.m_pChInfo[i].iHeight = height;
            m_view.LayoutLabelRows();
            m_view.UpdateScrollBars(true);
            m_view.update();
        }
    } else if (columnDrag) {
        ResizeColumn();
    } else if (m_view.m_iCommentAddState == 2) {
        m_view.m_ptCommentEnd = p;
        m_view.setCursor(Qt::CrossCursor);
        m_view.update();
    } else if (m_view.m_iCursorDragIdx >= 0) {
        m_view.MoveCursorTo(p, m_view.m_iCursorDragIdx);
    } else if (m_view.m_iAnalogOffsetDragIdx >= 0) {
        DragAnalogOffset(m_view.m_iAnalogOffsetDragIdx, p);
        m_view.setCursor(m_view.m_curUpDown);
    } else if (m_view.m_fLabelPressed) {
        // Any move after a press on a label makes it a drag, so the release drops the labels
        // instead of acting as a click.
        m_view.m_fLabelDragMoved = m_view.m_fLabelDragActive = true;
        // Checking the flag keeps a second timer chain from starting at each move outside the
        // area.
        if ((p.y() < m_view.m_rcLabelArea.top() || p.y() > m_view.m_rcLabelArea.bottom())
            && !m_view.m_fVScrollTimerActive)
            StartLabelAutoScroll();
        int row = -1;
        bool onRow = false;
        if (p.x() >= m_view.m_rcLabelArea.left() && p.x() <= m_view.m_rcLabelArea.right() && DropTarget(p.y(), &row,
                &onRow)) {
            // The shapes follow the same DropTarget result as the release: insert between rows,
            // combine on a row if combining is on, and a plain arrow if nothing would happen.
            if (!onRow)
                m_view.setCursor(QCursor(QPixmap(QStringLiteral("://Cursor//res//Cursor//Cur_Insert.png"))));
            else if (LabelCombineOn())
                m_view.setCursor(QCursor(QPixmap(QStringLiteral("://Cursor//res//Cursor//Cur_Combine.png"))));
            else
                m_view.setCursor(Qt::ArrowCursor);
        } else {
            m_view.setCursor(Qt::ArrowCursor);
        }
    } else if (m_view.m_fZoomAreaActive) {
        // The end point is held inside the waveform, so the area stays valid when the pointer
        // leaves it.
        const QPoint c(std::clamp(p.x(), m_view.m_rcWaveform.left(), m_view.m_rcWaveform.right()),
                       std::clamp(p.y(), m_view.m_rcWaveform.top(), m_view.m_rcWaveform.bottom()));
        m_view.m_ptZoomAreaEnd = c;
        m_view.m_fZoomAreaCounted = false;
        m_view.m_i64ZoomAreaT2 = m_view.TimeAtX(c.x());
        m_view.m_fZoomAreaShown = true;
        m_view.update();
    } else {
        // No drag is running, so only the pointer shape changes, using the same hit tests as a
        // press.
        int cursor = -1;
        if (HitTestAnalogOffset(p) >= 0) {
            m_view.setCursor(m_view.m_curUpDown);
        } else if ((cursor = m_view.HitTestCursor(p)) >= 0) {
            m_view.setCursor(p.y() < m_view.m_rcTimeRuler.top() ? HandCursor(false) : QCursor(Qt::SplitHCursor));
        } else if (ColumnGapAt(p) >= 0) {
            m_view.setCursor(Qt::SizeHorCursor);
        } else if (m_view.m_rcLabelArea.contains(p)) {
            const int last = m_view.m_iLabelCount - 1;
            if (RowEdgeAt(p) >= 0)
                m_view.setCursor(Qt::SplitVCursor);
            else if (last >= 0 && p.y() < RowTop(last) + m_view.m_pChInfo[last].iHeight - 1 - 4)
                m_view.setCursor(Qt::PointingHandCursor);
            else
                m_view.setCursor(Qt::ArrowCursor);
        } else if (m_view.m_wdHScrollBar->geometry().contains(p) ||
                   p.x() > m_view.m_rcWaveform.right() - m_view.m_wdVScrollBar->width() / 3) {
            m_view.setCursor(Qt::ArrowCursor);
        } else if (m_view.m_rcWaveform.contains(p)) {
            m_view.setCursor(HandCursor(false));
            m_view.update();
        } else if (m_view.m_rcTimeRuler.contains(p)) {
            m_view.setCursor(Qt::PointingHandCursor);
            m_view.update();
        } else {
            m_view.setCursor(Qt::ArrowCursor);
        }
    }
    // A widget with this attribute lets mouse events through to the view. The bar takes them only
    // while the pointer is over it, and the comment button below works the same way.
    m_view.m_wdHScrollBar->setAttribute(Qt::WA_TransparentForMouseEvents,
                                        !m_view.m_wdHScrollBar->geometry().contains(p));
    m_view.m_wdHScrollBar->setCursor(Qt::ArrowCursor);
    m_view.m_wdVScrollBar->setCursor(Qt::ArrowCursor);
    const bool onComment = m_view.m_pBtnComment->geometry().contains(p);
    m_view.m_pBtnComment->setAttribute(Qt::WA_TransparentForMouseEvents, !onComment);
    if (onComment)
        m_view.setCursor(Qt::PointingHandCursor);
    // Must stay last: the drags above work with the distance from the previous move, and an early
    // update would make it zero.
    m_view.m_ptPrevious = m_view.m_ptCurrent;
}

void WaveformMouse::ResizeColumn()
{
    const int dx = m_view.m_ptCurrent.x() - m_view.m_ptPrevious.x();
    // Entry 0 stands for the label area and entry c + 1 for info column c, as ColumnGapAt numbers
    // them.
    if (m_view.m_afColumnDrag[0]) {
        const int w = std::clamp(m_view.m_rcLabelArea.width() + dx, kMinLabelWidth, kMaxLabelWidth);
        m_view.m_rcLabelArea.setWidth(w);
    }
    for (int c = 0; c < kInfoColumnCount; ++c) {
        if (!m_view.m_afColumnDrag[c + 1])
            continue;
        const int w = m_view.m_rcColumn[c].width() + dx;
        // A width below the minimum is ignored rather than clamped, so the column keeps its last
        // valid width.
        if (w >= kMinColumnWidth)
            m_view.m_rcColumn[c].setWidth(std::min(w, kMaxColumnWidth));
    }
    m_view.LayoutRegions(true);
    m_view.update();
}

void WaveformMouse::StartLabelAutoScroll()
{
    m_view.m_fVScrollTimerActive = true;
    // Each start takes a new generation number. A timer from an earlier start sees a different
    // number and ends, so only the latest chain scrolls.
    const quint64 gen = ++m_view.m_uVScrollTimerGen;
    programClock().singleShot(kAutoScrollMs, &m_view, [this, gen] {
        if (!m_view.m_fVScrollTimerActive || gen != m_view.m_uVScrollTimerGen)
            return;
        onVScrollTimer();
        // Checked again because the scroll step may have changed the state. The restart sets the
        // flag and arms the next single shot, which repeats until the pointer returns or the
        // button is released.
        if (m_view.m_fVScrollTimerActive && gen == m_view.m_uVScrollTimerGen) {
            m_view.m_fVScrollTimerActive = false;
            StartLabelAutoScroll();
        }
    });
}

void WaveformMouse::onVScrollTimer()
{
    const QPoint p = m_view.m_ptCurrent;
    // Above the area scrolls up, below it down, and inside it the step is 0.
    const int step = p.y() < m_view.m_rcLabelArea.top() ? -kAutoScrollStep : p.y() > m_view.m_rcLabelArea.bottom() ? kAutoScrollStep : 0;
    const int v = m_view.m_wdVScrollBar->value() + step;
    // A step is taken only if it ends strictly between the limits. With a maximum of 100, a value
    // of 85 stays, since 105 would pass the end.
    if (step != 0 && v > m_view.m_wdVScrollBar->minimum() && v < m_view.m_wdVScrollBar->maximum())
        m_view.m_wdVScrollBar->setValue(v);
}

// ---- Left release ----------------------------------------------------------------------------

void WaveformMouse::EndDrags()
{
    // Clears the drags that need no further work on release. Panning, the stack delay, comments
    // and label drags are finished in OnLeftRelease itself.
    m_view.m_iRowResizeIdx = -1;
    std::fill(std::begin(m_view.m_afColumnDrag), std::end(m_view.m_afColumnDrag), false);
    m_view.m_iCursorDragIdx = -1;
    m_view.m_iAnalogOffsetDragIdx = -1;
}

void WaveformMouse::OnLeftRelease(const QPoint &p, Qt::KeyboardModifiers mods)
{
    m_view.m_fVScrollTimerActive = false;
    if (m_view.m_fDsoDelayDrag) {
        m_view.m_fDsoDelayDrag = false;
        m_view.setCursor(HandCursor(false));
        m_view.m_range.m_fRangeChanged = true;
        emit m_view.sig_UpdateDsoStackInfo(m_view.m_i64DsoStackDelay);
    } else if (m_view.m_fPanning) {
        m_view.m_fPanning = false;
        m_view.setCursor(HandCursor(false));
        m_view.m_ptRelease = p;
        // The release point and the time since the press, in milliseconds, must be stored before
        // StartInertia runs.
        m_view.m_iReleaseTime = programClock().elapsedMs() - m_view.m_iDragClockStart;
        m_view.StartInertia();
    } else if (m_view.m_iCommentAddState != 0) {
        // In state 1 the comment has not been started, so the release leaves it waiting for its
        // press.
        if (m_view.m_iCommentAddState == 2) {
            m_view.m_ptCommentEnd = p;
            m_view.m_iCommentAddState = 0;
            m_view.onFinishAddComment();
            m_view.update();
        }
        m_view.setCursor(HandCursor(false));
    }
    EndDrags();
    if (m_view.m_fLabelDragActive) {
        // An armed drag that never moved was a click on a label already selected. It clears the
        // selection unless Shift or Ctrl was held, in which case the press has already done its
        // work.
        if (!m_view.m_fLabelDragMoved) {
            if (m_view.m_iLabelDragSource >= 0 && !(mods & (Qt::ShiftModifier | Qt::ControlModifier))) {
                m_view.SelectLabels({});
                m_view.m_iSelectedLabel = -1;
            }
        } else if (p.x() >= m_view.m_rcLabelArea.left() && p.x() <= m_view.m_rcLabelArea.right()) {
            int row = -1;
            bool onRow = false;
            if (DropTarget(p.y(), &row, &onRow)) {
                if (!onRow)
                    MoveSelectedLabels(row);
                else if (LabelCombineOn())
                    if (const auto &merge = GetWaveformLabelEdits().mergeSelected)
                        merge(m_view, row);
            }
        }
        m_view.m_fLabelDragActive = m_view.m_fLabelDragMoved = false;
        m_view.m_iLabelDragSource = -1;
        m_view.setCursor(Qt::ArrowCursor);
    } else if (m_view.m_fLabelPressed) {
        // A plain click that has just selected a label opens its settings, provided it is the only
        // one selected, the release is on the same row and no decode is running.
        int only = -1, selected = 0;
        for (int i = 0; i < m_view.m_iLabelCount; ++i)
            if (m_view.m_pLabelWidget[i] && m_view.m_pLabelWidget[i]->m_fSelected) {
                only = i;
                ++selected;
            }
        if (selected == 1 && m_view.m_iDecodeRunning == 0 && RowAtY(p.y()) == only
            && m_view.m_rcLabelArea.contains(p)) {
            m_view.m_iSelectedLabel = only;
            m_view.ShowLabelSetting(&m_view.m_pChInfo[only], 1, m_view.m_pChBackup[only], false);
        }
    }
    // Cleared last, because the branch above still needs to know that a label was pressed.
    m_view.m_fLabelPressed = false;
}

// ---- Label moves -----------------------------------------------------------------------------

void WaveformMouse::MoveSelectedLabels(int position)
{
    // The position is an insertion point in the order before the move, as DropTarget gives it; the
    // label count means the end.
    if (position < 0 || position > m_view.kMaxLabels - 1 || m_view.m_iDecodeRunning != 0)
        return;
    std::vector<int> selected, unselected;
    // Both lists keep their rows in the present order, so selected labels that were apart end up
    // together without being reshuffled.
    for (int i = 0; i < m_view.m_iLabelCount; ++i)
        (m_view.m_pLabelWidget[i] && m_view.m_pLabelWidget[i]->m_fSelected ? selected : unselected).push_back(i);
    if (selected.empty())
        return;
    // Selected rows above the drop point leave their places, so the point shifts up by their
    // number. With five rows, 1 and 3 selected and position 4, two lie above, head is 2 and the
    // new order is 0, 2, 1, 3, 4.
    const int above = int(std::count_if(selected.begin(), selected.end(), [&](int i) { return i < position; }));
    const int head = std::clamp(position - above, 0, int(unselected.size()));
    std::vector<int> order(unselected.begin(), unselected.begin() + head);
    order.insert(order.end(), selected.begin(), selected.end());
    order.insert(order.end(), unselected.begin() + head, unselected.end());
    // The last report's label is remembered by its handler, taken before the arrays change, so its
    // index can be found again after the move.
    LaDecodeHandler *reportHandler = m_view.m_iLastReportLabel >= 0 ? m_view.DecodeHandler(m_view.m_iLastReportLabel) : nullptr;
    // Everything is copied first, since writing the new order in place would overwrite rows still
    // to be read. The three backups of row k sit at k * 3 to k * 3 + 2.
    std::vector<CHINFO> records(static_cast<size_t>(m_view.m_iLabelCount));
    std::vector<CHINFO> backups(static_cast<size_t>(m_view.m_iLabelCount) * 3);
    std::vector<LaDecodeHandler *> handlers(static_cast<size_t>(m_view.m_iLabelCount));
    bool decodeMoved = false;
    for (int k = 0; k < m_view.m_iLabelCount; ++k) {
        const int from = order[size_t(k)];
        records[size_t(k)] = m_view.m_pChInfo[from];
        for (int b = 0; b < 3; ++b)
            backups[size_t(k) * 3 + size_t(b)] = m_view.m_pChBackup[from][b];
        handlers[size_t(k)] = m_view.m_pDecodeHandler[from];
        // Only a decode label that really changes its index calls for the signal at the end.
        if (from != k && m_view.m_pChInfo[from].iType == kLabelDecode)
            decodeMoved = true;
    }
    for (int k = 0; k < m_view.m_iLabelCount; ++k) {
        m_view.m_pChInfo[k] = records[size_t(k)];
        for (int b = 0; b < 3; ++b)
            m_view.m_pChBackup[k][b] = backups[size_t(k) * 3 + size_t(b)];
        m_view.m_pDecodeHandler[k] = handlers[size_t(k)];
        // Widgets stay at their index and take over the texts and state of the label now in that
        // row.
        if (ChannelLabel *w = m_view.m_pLabelWidget[k]) {
            w->SetTexts(QString::fromUtf8(m_view.m_pChInfo[k].szName),
                        QString::fromLatin1(m_view.m_pChInfo[k].szDisplayName));
            // The selection travels with the labels. In the order 0, 2, 1, 3, 4, row 2 now shows
            // old label 1 and becomes selected, while row 1 shows old label 2 and is deselected.
            w->m_fSelected = order[size_t(k)] != k ? std::find(selected.begin(), selected.end(), order[size_t(k)]) !=
                                                         selected.end()
                                                   : w->m_fSelected;
            w->m_iType = m_view.m_pChInfo[k].iType;
            w->m_fExpandable = m_view.IsLabelExpandable(k);
            w->m_fExpanded = m_view.m_pChInfo[k].uiFlags & kChFlagExpanded;
            w->update();
        }
        if (reportHandler && m_view.m_pDecodeHandler[k] == reportHandler)
            m_view.m_iLastReportLabel = k;
    }
    m_view.LayoutLabelRows();
    m_view.update();
    if (decodeMoved)
        emit m_view.sig_DecodeLabelUpdate(true);
}

// ---- Analog zero level -----------------------------------------------------------------------

int WaveformMouse::HitTestAnalogOffset(const QPoint &point) const
{
    // Levels can be grabbed only in the 10-pixel strip at the waveform's left edge.
    if (point.x() < m_view.m_rcWaveform.left() || point.x() > m_view.m_rcWaveform.left() + 9)
        return -1;
    const int y = point.y() - m_view.m_rcLabelArea.top();
    int top = -m_view.m_iLabelScroll;
    for (int i = 0; i < m_view.m_iLabelCount; ++i) {
        const CHINFO &l = m_view.m_pChInfo[i];
        const int h = l.iHeight;
        if ((l.iType == kLabelExtScope || l.iType == kLabelScope) && y >= top && y <= top + h - 1) {
            // A row is 8 divisions high, the offset counts tenths of a division, and 0 lies 4
            // divisions above the bottom. With height 80 and offset 20 the level is 80 - (2 + 4) *
            // 10 = 20 pixels below the row's top.
            const int division = h / 8;
            const int level = top + h - (l.iOffset / 10 + 4) * division;
            if (std::abs(level - y) <= 9)
                return i;
        }
        top += h + 1;
    }
    return -1;
}

void WaveformMouse::DragAnalogOffset(int label, const QPoint &point)
{
    if (label < 0 || label >= m_view.m_iLabelCount)
        return;
    // At least 1, so a row lower than 8 pixels cannot cause a division by zero.
    const int h = m_view.m_pChInfo[label].iHeight, division = std::max(1, h / 8);
    const int top = RowTop(label) - m_view.m_rcLabelArea.top();
    // The inverse of the level formula in HitTestAnalogOffset. In a row of height 80, a point 20
    // pixels below its top gives 60 / 10 - 4 = 2 divisions, stored as 20.
    const double v = double(top + h - (point.y() - m_view.m_rcLabelArea.top())) / division - 4;
    // The limit is 10 divisions either way, so a level can be dragged beyond its row, which shows
    // only 4 on each side.
    m_view.m_pChInfo[label].iOffset = std::clamp(int(10 * v), -100, 100);
    m_view.update();
}

// ---- Right button ----------------------------------------------------------------------------

void WaveformMouse::OnRightPress(const QPoint &p)
{
    // The title strip below the labels, as high as the horizontal scroll bar. It shares its first
    // line with the label area's last one, so it is tested before that area.
    const QRect titles(QPoint(m_view.m_rcLabelArea.left(), m_view.m_rcLabelArea.bottom()),
                       QPoint(m_view.m_rcWaveform.left() - 1, m_view.m_rcLabelArea.bottom()
                              + m_view.m_wdHScrollBar->height() - 1));
    if (m_view.m_rcWaveform.contains(p)) {
        const int row = RowAtY(p.y());
        if (row < 0)
            return;
        m_view.m_iZoomAreaLabel = row;
        // Both times start equal, which is how OnRightRelease recognizes a press without a move.
        m_view.m_i64ZoomAreaT1 = m_view.m_i64ZoomAreaT2 = m_view.TimeAtX(p.x());
        m_view.m_ptZoomAreaStart = m_view.m_ptZoomAreaEnd = p;
        m_view.m_fZoomAreaActive = true;
    } else if (titles.contains(p)) {
        m_view.ShowRightMenu(p, 2);
    } else if (m_view.m_rcLabelArea.contains(p)) {
        const int row = RowAtY(p.y());
        // A right press on a selected row keeps the whole selection for the menu, while an
        // unselected row becomes the only one selected.
        if (row >= 0 && m_view.m_pLabelWidget[row] && !m_view.m_pLabelWidget[row]->m_fSelected)
            m_view.SelectLabels({row});
        m_view.ShowRightMenu(p, 0);
    } else if (m_view.m_fShowColumn[kColumnTrigger] && m_view.m_rcColumn[kColumnTrigger].contains(p)) {
        OpenTriggerSettings();
    }
}

void WaveformMouse::OnRightRelease(const QPoint &p)
{
    if (!m_view.m_fZoomAreaActive)
        return;
    // Ends the drag before any early return, so a release always frees the left button again.
    m_view.m_fZoomAreaActive = false;
    if (m_view.m_i64ZoomAreaT1 == m_view.m_i64ZoomAreaT2)
        return;
    // The menu opens only for a release inside the waveform and an area with some width.
    if (m_view.m_rcWaveform.contains(p) && m_view.m_ptZoomAreaEnd.x() != m_view.m_ptZoomAreaStart.x()) {
        // Sets the menu below the start point by 3 or 4 lines of text, each with 3 extra pixels.
        // With a font height of 15 that is 54 or 72 pixels.
        const int n = m_view.m_i64ZoomAreaTransitions < 3 ? 3 : 4;
        const int th = QFontMetrics(m_view.font()).height();
        m_view.ShowRightMenu(QPoint(p.x(), m_view.m_ptZoomAreaStart.y() + (th + 3) * n), 1);
    }
}

void WaveformMouse::OpenTriggerSettings()
{
    if (m_view.m_fPAMode)
        return;
    // Stays 0 when no owner is found, and 0 is sent on as type 2.
    int type = 0;
    if (WaveformOwner *owner = FindWaveformOwner(&m_view))
        owner->GetLaTrigRecord(&type);
    emit m_view.sig_OpenTrigSettingDlg(type == 0 ? 2 : type);
}

void WaveformMouse::ApplyColumnSettings()
{
    // In this mode the column settings are not read and only the first info column shows.
    if (m_view.m_fPAMode)
        m_view.SetInfoColumns(true, false, false, false);
    else
        m_view.SetInfoColumns(EnvSettingValue(11).toInt() != 0, EnvSettingValue(12).toInt() != 0,
                       EnvSettingValue(13).toInt() != 0, EnvSettingValue(14).toInt() != 0);
}
