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

constexpr int kMinRowHeight = 10, kMaxRowHeight = 700;
constexpr int kMinLabelWidth = 75, kMaxLabelWidth = 500;
constexpr int kMinColumnWidth = 35, kMaxColumnWidth = 250;
constexpr int kAutoScrollMs = 100;
constexpr int kAutoScrollStep = 20;

QCursor HandCursor(bool closed)
{
    return QCursor(closed ? Qt::ClosedHandCursor : Qt::OpenHandCursor);
}

bool LabelCombineOn()
{
    return EnvSettingValue(22).toInt() != 0;
}

} // namespace

// ---- Geometry --------------------------------------------------------------------------------

int WaveformArea::RowTop(int i) const
{
    int y = m_rcLabelArea.top() - m_iLabelScroll;
    for (int j = 0; j < i && j < m_iLabelCount; ++j)
        y += m_pChInfo[j].iHeight + 1;
    return y;
}

int WaveformArea::RowAtY(int y) const
{
    int top = m_rcLabelArea.top() - m_iLabelScroll;
    for (int i = 0; i < m_iLabelCount; ++i) {
        const int h = m_pChInfo[i].iHeight;
        if (y >= top && y <= top + h - 1)
            return i;
        top += h + 1;
    }
    return -1;
}

int WaveformArea::RowEdgeAt(const QPoint &p) const
{
    int top = m_rcLabelArea.top() - m_iLabelScroll;
    for (int i = 0; i < m_iLabelCount; ++i) {
        const int bottom = top + m_pChInfo[i].iHeight - 1;
        if (p.y() >= bottom - 4 && p.y() <= bottom + 6)
            return i;
        top = bottom + 2;
    }
    return -1;
}

int WaveformArea::ColumnGapAt(const QPoint &p) const
{
    if (m_rcLabelGap.contains(p))
        return 0;
    for (int c = 0; c < kInfoColumnCount; ++c)
        if (m_fShowColumn[c] && m_rcColumnGap[c].contains(p))
            return c + 1;
    return -1;
}

bool WaveformArea::DropTarget(int y, int *row, bool *onRow) const
{
    if (m_iDecodeRunning != 0 || m_iLabelCount == 0)
        return false;
    const int yy = y - m_rcLabelArea.top();
    int top = -m_iLabelScroll;
    for (int i = 0; i < m_iLabelCount; ++i) {
        const int bottom = top + m_pChInfo[i].iHeight - 1;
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
    *row = m_iLabelCount;
    *onRow = false;
    return true;
}

// ---- Qt handlers -----------------------------------------------------------------------------

void WaveformArea::mousePressEvent(QMouseEvent *event)
{
    if (m_gate.IsBusy())
        return;
    m_fZoomAreaShown = m_fZoomAreaCounted = m_fGotoMarker = false;
    const QPoint p = event->pos();
    if (event->button() == Qt::LeftButton && !m_fZoomAreaActive)
        OnLeftPress(p, keyboardModifiers().held());
    else if (event->button() == Qt::RightButton && !m_fPanning)
        OnRightPress(p);
    update();
}

void WaveformArea::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_gate.IsBusy())
        return;
    if (event->button() == Qt::LeftButton)
        OnLeftRelease(event->pos(), keyboardModifiers().held());
    else if (event->button() == Qt::RightButton)
        OnRightRelease(event->pos());
}

void WaveformArea::mouseMoveEvent(QMouseEvent *event)
{
    OnMouseMove(event->pos());
}

void WaveformArea::enterEvent(QEvent *)
{
    if (!m_gate.IsBusy())
        setMouseTracking(true);
}

void WaveformArea::leaveEvent(QEvent *)
{
    const bool columnDrag = std::any_of(std::begin(m_afColumnDrag), std::end(m_afColumnDrag), [](bool f) { return f; });
    if (!m_fPanning && m_iRowResizeIdx < 0 && !columnDrag && m_iCursorDragIdx < 0)
        setCursor(Qt::ArrowCursor);
    m_wdHScrollBar->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    setMouseTracking(false);
}

// ---- Left press ------------------------------------------------------------------------------

void WaveformArea::ApplySelectionRule(int row, Qt::KeyboardModifiers mods)
{
    if (m_fPAMode || row < 0 || row >= m_iLabelCount || !m_pLabelWidget[row])
        return;
    const bool shift = mods & Qt::ShiftModifier, ctrl = mods & Qt::ControlModifier;
    if (m_iSelectedLabel >= 0 && (shift || ctrl)) {
        m_fLabelDragActive = true;
        m_iLabelDragSource = row;
        m_fLabelDragMoved = false;
        if (shift) {
            const int lo = std::min(m_iSelectedLabel, row), hi = std::max(m_iSelectedLabel, row);
            for (int i = 0; i < m_iLabelCount; ++i)
                if (m_pLabelWidget[i])
                    m_pLabelWidget[i]->m_fSelected = i >= lo && i <= hi;
        } else {
            m_pLabelWidget[row]->m_fSelected = !m_pLabelWidget[row]->m_fSelected;
            m_iSelectedLabel = row;
        }
    } else if (m_pLabelWidget[row]->m_fSelected) {
        m_fLabelDragActive = true;
        m_iLabelDragSource = row;
        m_fLabelDragMoved = false;
    } else {
        SelectLabels({row});
    }
    for (int i = 0; i < m_iLabelCount; ++i)
        if (m_pLabelWidget[i])
            m_pLabelWidget[i]->update();
}

void WaveformArea::OnLeftPress(const QPoint &p, Qt::KeyboardModifiers mods)
{
    emit sig_CloseChSetting();
    m_ptCurrent = m_ptPrevious = p;
    bool rowFound = false, analogRow = false, rowResize = false;
    const QRect timeDivCell(QPoint(m_rcLabelArea.left(), 1), QPoint(m_rcWaveform.left() - 1, m_rcTimeRuler.top() - 1));
    const int cursor = HitTestCursor(p);
    int gap = -1;
    if (cursor >= 0) {
        m_iCursorDragIdx = cursor;
        m_iSelectedCursor = cursor;
        setCursor(p.y() < m_rcTimeRuler.top() ? HandCursor(true) : QCursor(Qt::SplitHCursor));
    } else if (timeDivCell.contains(p)) {
        BuildTimeDivMenu();
        if (m_pMenuTimeDiv && !m_pMenuTimeDiv->actions().isEmpty())
            m_pMenuTimeDiv->popup(mapToGlobal(QPoint(m_rcLabelArea.left(), m_rcTimeRuler.top())));
    } else if (m_rcLabelGap.contains(p)) {
        m_afColumnDrag[0] = true;
        setCursor(Qt::SizeHorCursor);
    } else if (m_rcLabelArea.contains(p)) {
        const int edge = RowEdgeAt(p);
        if (edge >= 0) {
            m_iRowResizeIdx = edge;
            rowResize = true;
            setCursor(Qt::SplitVCursor);
        } else {
            const int row = RowAtY(p.y());
            if (row >= 0 && m_pLabelWidget[row]) {
                rowFound = true;
                ChannelLabel *w = m_pLabelWidget[row];
                const QPoint local(p.x() - m_rcLabelArea.left(), p.y() - RowTop(row));
                if (w->IsOnExpandArrow(local)) {
                    const bool expanded = !(w->m_fExpanded && w->m_fExpandable);
                    w->m_fExpanded = expanded;
                    if (expanded && w->m_fExpandable)
                        m_pChInfo[row].uiFlags |= kChFlagExpanded;
                    else
                        m_pChInfo[row].uiFlags &= ~kChFlagExpanded;
                    LayoutLabelRows();
                    w->update();
                } else if (!m_fPAMode && w->IsOnSettingButton(local)) {
                    if (m_iDecodeRunning == 0) {
                        SelectLabels({row});
                        if (m_pChInfo[row].iType == kLabelDecode) {
                            onbnProtocolSettingClicked();
                        } else if (m_pChInfo[row].iType == kLabelGroup) {
                            CHINFO record(m_pChInfo[row]);
                            LaBusSetting dialog(&record, m_iChannelCount, m_iPodCount, m_fPodBMapping, this);
                            if (modalDialogs().execDialog(dialog) == 1)
                                onLabelUpdate(&record);
                        }
                    }
                } else {
                    m_fLabelPressed = true;
                    ApplySelectionRule(row, mods);
                }
                setCursor(p.y() < RowTop(m_iLabelCount - 1) + m_pChInfo[m_iLabelCount - 1].iHeight
                              ? Qt::PointingHandCursor
                              : Qt::ArrowCursor);
            }
        }
    } else if ((gap = ColumnGapAt(p)) > 0) {
        m_afColumnDrag[gap] = true;
        setCursor(Qt::SizeHorCursor);
    } else if (m_iCommentAddState == 1) {
        m_ptCommentStart = m_ptCommentEnd = p;
        m_iCommentAddState = 2;
        setCursor(Qt::CrossCursor);
    } else if (const int analog = HitTestAnalogOffset(p); analog >= 0) {
        analogRow = true;
        m_iAnalogOffsetDragIdx = analog;
        setCursor(m_curUpDown);
        ApplySelectionRule(analog, mods);
    } else if (m_rcTimeRuler.contains(p)) {
        emit sig_UpdateTimeStamp(TimeAtX(p.x()), true);
    } else if (m_rcWaveform.contains(p)) {
        const int row = RowAtY(p.y());
        const bool dso = (mods & Qt::ShiftModifier) && row >= 0 && m_pChInfo[row].iType == kLabelExtScope &&
                         p.y() >= RowTop(row) + 4 && p.y() <= RowTop(row) + m_pChInfo[row].iHeight - 1 - 4;
        if (dso)
            m_fDsoDelayDrag = true;
        else
            m_fPanning = true;
        setMouseTracking(true);
        setCursor(HandCursor(true));
        StopInertia();
        m_ptPress = p;
        m_iPressTime = 0;
        m_iDragClockStart = programClock().elapsedMs();
    }
    const bool inChannelColumn = m_fShowColumn[kColumnChannel] && m_rcColumn[kColumnChannel].contains(p);
    if (!rowFound && !analogRow && !rowResize && (m_rcLabelArea.contains(p) || inChannelColumn) && cursor < 0) {
        for (int i = 0; i < m_iLabelCount; ++i)
            if (m_pLabelWidget[i]) {
                m_pLabelWidget[i]->m_fSelected = false;
                m_pLabelWidget[i]->update();
            }
        m_iSelectedLabel = -1;
    }
    if (m_fPAMode)
        m_fLabelDragActive = false;
}

// ---- Move ------------------------------------------------------------------------------------

void WaveformArea::OnMouseMove(const QPoint &p)
{
    m_ptCurrent = p;
    if (p.y() >= m_rcLabelArea.top() && p.y() <= m_rcLabelArea.bottom())
        m_fVScrollTimerActive = false;
    const bool columnDrag = std::any_of(std::begin(m_afColumnDrag), std::end(m_afColumnDrag), [](bool f) { return f; });
    if (m_fDsoDelayDrag) {
        const double W = std::max(1, m_rcWaveform.width());
        m_i64DsoStackDelay += int64_t(double(p.x() - m_ptPrevious.x()) * double(m_range.m_i64DisplaySpan) / W);
        setCursor(HandCursor(true));
        emit sig_UpdateDsoStackInfo(m_i64DsoStackDelay);
        m_range.m_fRangeChanged = true;
        update();
    } else if (m_fPanning) {
        PanStep(p.x() - m_ptPrevious.x());
        setCursor(HandCursor(true));
    } else if (m_iRowResizeIdx >= 0) {
        const int h = m_pChInfo[m_iRowResizeIdx].iHeight + (p.y() - m_ptPrevious.y());
        if (h >= kMinRowHeight) {
            const int height = std::min(h, kMaxRowHeight);
            for (int i = 0; i < m_iLabelCount; ++i)
                if (i == m_iRowResizeIdx || (m_pLabelWidget[i] && m_pLabelWidget[i]->m_fSelected))
                    m_pChInfo[i].iHeight = height;
            LayoutLabelRows();
            UpdateScrollBars(true);
            update();
        }
    } else if (columnDrag) {
        ResizeColumn();
    } else if (m_iCommentAddState == 2) {
        m_ptCommentEnd = p;
        setCursor(Qt::CrossCursor);
        update();
    } else if (m_iCursorDragIdx >= 0) {
        MoveCursorTo(p, m_iCursorDragIdx);
    } else if (m_iAnalogOffsetDragIdx >= 0) {
        DragAnalogOffset(m_iAnalogOffsetDragIdx, p);
        setCursor(m_curUpDown);
    } else if (m_fLabelPressed) {
        m_fLabelDragMoved = m_fLabelDragActive = true;
        if ((p.y() < m_rcLabelArea.top() || p.y() > m_rcLabelArea.bottom()) && !m_fVScrollTimerActive)
            StartLabelAutoScroll();
        int row = -1;
        bool onRow = false;
        if (p.x() >= m_rcLabelArea.left() && p.x() <= m_rcLabelArea.right() && DropTarget(p.y(), &row, &onRow)) {
            if (!onRow)
                setCursor(QCursor(QPixmap(QStringLiteral("://Cursor//res//Cursor//Cur_Insert.png"))));
            else if (LabelCombineOn())
                setCursor(QCursor(QPixmap(QStringLiteral("://Cursor//res//Cursor//Cur_Combine.png"))));
            else
                setCursor(Qt::ArrowCursor);
        } else {
            setCursor(Qt::ArrowCursor);
        }
    } else if (m_fZoomAreaActive) {
        const QPoint c(std::clamp(p.x(), m_rcWaveform.left(), m_rcWaveform.right()),
                       std::clamp(p.y(), m_rcWaveform.top(), m_rcWaveform.bottom()));
        m_ptZoomAreaEnd = c;
        m_fZoomAreaCounted = false;
        m_i64ZoomAreaT2 = TimeAtX(c.x());
        m_fZoomAreaShown = true;
        update();
    } else {
        int cursor = -1;
        if (HitTestAnalogOffset(p) >= 0) {
            setCursor(m_curUpDown);
        } else if ((cursor = HitTestCursor(p)) >= 0) {
            setCursor(p.y() < m_rcTimeRuler.top() ? HandCursor(false) : QCursor(Qt::SplitHCursor));
        } else if (ColumnGapAt(p) >= 0) {
            setCursor(Qt::SizeHorCursor);
        } else if (m_rcLabelArea.contains(p)) {
            const int last = m_iLabelCount - 1;
            if (RowEdgeAt(p) >= 0)
                setCursor(Qt::SplitVCursor);
            else if (last >= 0 && p.y() < RowTop(last) + m_pChInfo[last].iHeight - 1 - 4)
                setCursor(Qt::PointingHandCursor);
            else
                setCursor(Qt::ArrowCursor);
        } else if (m_wdHScrollBar->geometry().contains(p) ||
                   p.x() > m_rcWaveform.right() - m_wdVScrollBar->width() / 3) {
            setCursor(Qt::ArrowCursor);
        } else if (m_rcWaveform.contains(p)) {
            setCursor(HandCursor(false));
            update();
        } else if (m_rcTimeRuler.contains(p)) {
            setCursor(Qt::PointingHandCursor);
            update();
        } else {
            setCursor(Qt::ArrowCursor);
        }
    }
    m_wdHScrollBar->setAttribute(Qt::WA_TransparentForMouseEvents, !m_wdHScrollBar->geometry().contains(p));
    m_wdHScrollBar->setCursor(Qt::ArrowCursor);
    m_wdVScrollBar->setCursor(Qt::ArrowCursor);
    const bool onComment = m_pBtnComment->geometry().contains(p);
    m_pBtnComment->setAttribute(Qt::WA_TransparentForMouseEvents, !onComment);
    if (onComment)
        setCursor(Qt::PointingHandCursor);
    m_ptPrevious = m_ptCurrent;
}

void WaveformArea::ResizeColumn()
{
    const int dx = m_ptCurrent.x() - m_ptPrevious.x();
    if (m_afColumnDrag[0]) {
        const int w = std::clamp(m_rcLabelArea.width() + dx, kMinLabelWidth, kMaxLabelWidth);
        m_rcLabelArea.setWidth(w);
    }
    for (int c = 0; c < kInfoColumnCount; ++c) {
        if (!m_afColumnDrag[c + 1])
            continue;
        const int w = m_rcColumn[c].width() + dx;
        if (w >= kMinColumnWidth)
            m_rcColumn[c].setWidth(std::min(w, kMaxColumnWidth));
    }
    LayoutRegions(true);
    update();
}

void WaveformArea::StartLabelAutoScroll()
{
    m_fVScrollTimerActive = true;
    const quint64 gen = ++m_uVScrollTimerGen;
    programClock().singleShot(kAutoScrollMs, this, [this, gen] {
        if (!m_fVScrollTimerActive || gen != m_uVScrollTimerGen)
            return;
        onVScrollTimer();
        if (m_fVScrollTimerActive && gen == m_uVScrollTimerGen) {
            m_fVScrollTimerActive = false;
            StartLabelAutoScroll();
        }
    });
}

void WaveformArea::onVScrollTimer()
{
    const QPoint p = m_ptCurrent;
    const int step = p.y() < m_rcLabelArea.top() ? -kAutoScrollStep : p.y() > m_rcLabelArea.bottom() ? kAutoScrollStep : 0;
    const int v = m_wdVScrollBar->value() + step;
    if (step != 0 && v > m_wdVScrollBar->minimum() && v < m_wdVScrollBar->maximum())
        m_wdVScrollBar->setValue(v);
}

// ---- Left release ----------------------------------------------------------------------------

void WaveformArea::EndDrags()
{
    m_iRowResizeIdx = -1;
    std::fill(std::begin(m_afColumnDrag), std::end(m_afColumnDrag), false);
    m_iCursorDragIdx = -1;
    m_iAnalogOffsetDragIdx = -1;
}

void WaveformArea::OnLeftRelease(const QPoint &p, Qt::KeyboardModifiers mods)
{
    m_fVScrollTimerActive = false;
    if (m_fDsoDelayDrag) {
        m_fDsoDelayDrag = false;
        setCursor(HandCursor(false));
        m_range.m_fRangeChanged = true;
        emit sig_UpdateDsoStackInfo(m_i64DsoStackDelay);
    } else if (m_fPanning) {
        m_fPanning = false;
        setCursor(HandCursor(false));
        m_ptRelease = p;
        m_iReleaseTime = programClock().elapsedMs() - m_iDragClockStart;
        StartInertia();
    } else if (m_iCommentAddState != 0) {
        if (m_iCommentAddState == 2) {
            m_ptCommentEnd = p;
            m_iCommentAddState = 0;
            onFinishAddComment();
            update();
        }
        setCursor(HandCursor(false));
    }
    EndDrags();
    if (m_fLabelDragActive) {
        if (!m_fLabelDragMoved) {
            if (m_iLabelDragSource >= 0 && !(mods & (Qt::ShiftModifier | Qt::ControlModifier))) {
                SelectLabels({});
                m_iSelectedLabel = -1;
            }
        } else if (p.x() >= m_rcLabelArea.left() && p.x() <= m_rcLabelArea.right()) {
            int row = -1;
            bool onRow = false;
            if (DropTarget(p.y(), &row, &onRow)) {
                if (!onRow)
                    MoveSelectedLabels(row);
                else if (LabelCombineOn())
                    if (const auto &merge = GetWaveformLabelEdits().mergeSelected)
                        merge(*this, row);
            }
        }
        m_fLabelDragActive = m_fLabelDragMoved = false;
        m_iLabelDragSource = -1;
        setCursor(Qt::ArrowCursor);
    } else if (m_fLabelPressed) {
        int only = -1, selected = 0;
        for (int i = 0; i < m_iLabelCount; ++i)
            if (m_pLabelWidget[i] && m_pLabelWidget[i]->m_fSelected) {
                only = i;
                ++selected;
            }
        if (selected == 1 && m_iDecodeRunning == 0 && RowAtY(p.y()) == only && m_rcLabelArea.contains(p)) {
            m_iSelectedLabel = only;
            ShowLabelSetting(&m_pChInfo[only], 1, m_pChBackup[only], false);
        }
    }
    m_fLabelPressed = false;
}

// ---- Label moves -----------------------------------------------------------------------------

void WaveformArea::MoveSelectedLabels(int position)
{
    if (position < 0 || position > kMaxLabels - 1 || m_iDecodeRunning != 0)
        return;
    std::vector<int> selected, unselected;
    for (int i = 0; i < m_iLabelCount; ++i)
        (m_pLabelWidget[i] && m_pLabelWidget[i]->m_fSelected ? selected : unselected).push_back(i);
    if (selected.empty())
        return;
    const int above = int(std::count_if(selected.begin(), selected.end(), [&](int i) { return i < position; }));
    const int head = std::clamp(position - above, 0, int(unselected.size()));
    std::vector<int> order(unselected.begin(), unselected.begin() + head);
    order.insert(order.end(), selected.begin(), selected.end());
    order.insert(order.end(), unselected.begin() + head, unselected.end());
    LaDecodeHandler *reportHandler = m_iLastReportLabel >= 0 ? DecodeHandler(m_iLastReportLabel) : nullptr;
    std::vector<CHINFO> records(static_cast<size_t>(m_iLabelCount));
    std::vector<CHINFO> backups(static_cast<size_t>(m_iLabelCount) * 3);
    std::vector<LaDecodeHandler *> handlers(static_cast<size_t>(m_iLabelCount));
    bool decodeMoved = false;
    for (int k = 0; k < m_iLabelCount; ++k) {
        const int from = order[size_t(k)];
        records[size_t(k)] = m_pChInfo[from];
        for (int b = 0; b < 3; ++b)
            backups[size_t(k) * 3 + size_t(b)] = m_pChBackup[from][b];
        handlers[size_t(k)] = m_pDecodeHandler[from];
        if (from != k && m_pChInfo[from].iType == kLabelDecode)
            decodeMoved = true;
    }
    for (int k = 0; k < m_iLabelCount; ++k) {
        m_pChInfo[k] = records[size_t(k)];
        for (int b = 0; b < 3; ++b)
            m_pChBackup[k][b] = backups[size_t(k) * 3 + size_t(b)];
        m_pDecodeHandler[k] = handlers[size_t(k)];
        if (ChannelLabel *w = m_pLabelWidget[k]) {
            w->SetTexts(QString::fromUtf8(m_pChInfo[k].szName), QString::fromLatin1(m_pChInfo[k].szDisplayName));
            w->m_fSelected = order[size_t(k)] != k ? std::find(selected.begin(), selected.end(), order[size_t(k)]) !=
                                                         selected.end()
                                                   : w->m_fSelected;
            w->m_iType = m_pChInfo[k].iType;
            w->m_fExpandable = IsLabelExpandable(k);
            w->m_fExpanded = m_pChInfo[k].uiFlags & kChFlagExpanded;
            w->update();
        }
        if (reportHandler && m_pDecodeHandler[k] == reportHandler)
            m_iLastReportLabel = k;
    }
    LayoutLabelRows();
    update();
    if (decodeMoved)
        emit sig_DecodeLabelUpdate(true);
}

// ---- Analog zero level -----------------------------------------------------------------------

int WaveformArea::HitTestAnalogOffset(const QPoint &point) const
{
    if (point.x() < m_rcWaveform.left() || point.x() > m_rcWaveform.left() + 9)
        return -1;
    const int y = point.y() - m_rcLabelArea.top();
    int top = -m_iLabelScroll;
    for (int i = 0; i < m_iLabelCount; ++i) {
        const CHINFO &l = m_pChInfo[i];
        const int h = l.iHeight;
        if ((l.iType == kLabelExtScope || l.iType == kLabelScope) && y >= top && y <= top + h - 1) {
            const int division = h / 8;
            const int level = top + h - (l.iOffset / 10 + 4) * division;
            if (std::abs(level - y) <= 9)
                return i;
        }
        top += h + 1;
    }
    return -1;
}

void WaveformArea::DragAnalogOffset(int label, const QPoint &point)
{
    if (label < 0 || label >= m_iLabelCount)
        return;
    const int h = m_pChInfo[label].iHeight, division = std::max(1, h / 8);
    const int top = RowTop(label) - m_rcLabelArea.top();
    const double v = double(top + h - (point.y() - m_rcLabelArea.top())) / division - 4;
    m_pChInfo[label].iOffset = std::clamp(int(10 * v), -100, 100);
    update();
}

// ---- Right button ----------------------------------------------------------------------------

void WaveformArea::OnRightPress(const QPoint &p)
{
    const QRect titles(QPoint(m_rcLabelArea.left(), m_rcLabelArea.bottom()),
                       QPoint(m_rcWaveform.left() - 1, m_rcLabelArea.bottom() + m_wdHScrollBar->height() - 1));
    if (m_rcWaveform.contains(p)) {
        const int row = RowAtY(p.y());
        if (row < 0)
            return;
        m_iZoomAreaLabel = row;
        m_i64ZoomAreaT1 = m_i64ZoomAreaT2 = TimeAtX(p.x());
        m_ptZoomAreaStart = m_ptZoomAreaEnd = p;
        m_fZoomAreaActive = true;
    } else if (titles.contains(p)) {
        ShowRightMenu(p, 2);
    } else if (m_rcLabelArea.contains(p)) {
        const int row = RowAtY(p.y());
        if (row >= 0 && m_pLabelWidget[row] && !m_pLabelWidget[row]->m_fSelected)
            SelectLabels({row});
        ShowRightMenu(p, 0);
    } else if (m_fShowColumn[kColumnTrigger] && m_rcColumn[kColumnTrigger].contains(p)) {
        OpenTriggerSettings();
    }
}

void WaveformArea::OnRightRelease(const QPoint &p)
{
    if (!m_fZoomAreaActive)
        return;
    m_fZoomAreaActive = false;
    if (m_i64ZoomAreaT1 == m_i64ZoomAreaT2)
        return;
    if (m_rcWaveform.contains(p) && m_ptZoomAreaEnd.x() != m_ptZoomAreaStart.x()) {
        const int n = m_i64ZoomAreaTransitions < 3 ? 3 : 4;
        const int th = QFontMetrics(font()).height();
        ShowRightMenu(QPoint(p.x(), m_ptZoomAreaStart.y() + (th + 3) * n), 1);
    }
}

void WaveformArea::OpenTriggerSettings()
{
    if (m_fPAMode)
        return;
    int type = 0;
    if (WaveformOwner *owner = FindWaveformOwner(this))
        owner->GetLaTrigRecord(&type);
    emit sig_OpenTrigSettingDlg(type == 0 ? 2 : type);
}

void WaveformArea::ApplyColumnSettings()
{
    if (m_fPAMode)
        SetInfoColumns(true, false, false, false);
    else
        SetInfoColumns(EnvSettingValue(11).toInt() != 0, EnvSettingValue(12).toInt() != 0,
                       EnvSettingValue(13).toInt() != 0, EnvSettingValue(14).toInt() != 0);
}
