// User comments: at most ten records, each with its floating box, the comment button's menu, and
// placing, showing, colouring, finding and removing them.
#include "apps/mixscope/waveform/view/WaveformArea.h"

#include "apps/mixscope/widgets/WaveformPalette.h"
#include "apps/mixscope/waveform/view/WaveformCommentBoxes.h"
#include "apps/mixscope/waveform/view/WaveformOwner.h"

#include <QAction>
#include <QPainter>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>

#include <algorithm>
#include <cstring>

using namespace jx::waveform;

namespace {

// One function-local set of makers serves every waveform view. It is built on first use, so a
// registration that runs during static initialisation finds it ready whatever the order of the
// source files. The setter replaces it whole, and the code that makes boxes or paints markers
// reads it afresh on each call, so an empty maker or painter must be tested before it is called.
WaveformCommentBoxes &Boxes()
{
    static WaveformCommentBoxes boxes;
    return boxes;
}

// Frees a record together with its data block. pData must be null or come from new[], as in
// onFinishAddCommentText. The box holds a bare pointer to the record, so delete the box first.
void FreeComment(LPCOMMENT_INFO record)
{
    if (!record)
        return;
    delete[] record->pData;
    delete record;
}

} // namespace

void SetWaveformCommentBoxes(WaveformCommentBoxes boxes)
{
    Boxes() = std::move(boxes);
}

const WaveformCommentBoxes &GetWaveformCommentBoxes()
{
    return Boxes();
}

// Scales the pixel offset from the waveform's left edge by time per pixel. With a span of 1000, a
// width of 500 and x 50 pixels right of the edge, the result is the display start plus 100. The
// start is made signed and the offset is added as a signed number, so an x left of the waveform
// gives an earlier, possibly negative, time.
int64_t WaveformComments::CommentTimeAtX(int x) const
{
    const double S = double(m_view.m_range.m_i64DisplaySpan), W = double(m_view.m_rcWaveform.right() - m_view.m_rcWaveform.left() + 1);
    return int64_t(m_view.m_range.m_i64DisplayStart) + int64_t(S / W * double(x - m_view.m_rcWaveform.left()));
}

// Inverse of CommentTimeAtX, up to rounding. The span is held to at least 1 so the division is
// defined before anything is displayed.
int WaveformComments::CommentXAtTime(int64_t t) const
{
    const double S = std::max(1.0, double(m_view.m_range.m_i64DisplaySpan));
    const double W = double(m_view.m_rcWaveform.right() - m_view.m_rcWaveform.left() + 1);
    const double x = (double(t) - double(m_view.m_range.m_i64DisplayStart)) * W / S;
    // A time far outside the view can give an offset beyond the range of int, so it is clamped
    // before the conversion.
    return m_view.m_rcWaveform.left() + int(std::clamp(x, -1e9, 1e9));
}

void WaveformComments::CommentRepaint()
{
    m_view.update();
}

// Boxes are children of the owner's sub-window where there is one, so they can lie outside the
// waveform view, which would otherwise clip them. Box positions are therefore in this widget's
// coordinates, not the view's.
QWidget *WaveformComments::CommentParent()
{
    QWidget *window = FindOwnerSubWindow(&m_view);
    return window ? window : &m_view;
}

void WaveformComments::DrawComments(QPainter *p, int x, int y, int w, int h, quint64 viewStart, quint64 viewEnd,
                                int yOffset)
{
    const auto &paint = Boxes().drawMarker;
    if (!paint || w <= 0 || h <= 0)
        return;
    const QRect data(x, y, w, h);
    p->save();
    // Marks stay over the waveform, never over the label names.
    p->setClipRect(data);
    // A comment needs both its record and a living box to be marked. iShow is not tested here; the
    // painter receives the record that holds it.
    for (int i = 0; i < m_view.m_iCommentCount && i < kMaxComments; ++i)
        if (m_view.m_pCommentInfo[i] && m_view.m_pCommentWidget[i])
            paint(m_view.m_pCommentWidget[i].data(), *p, m_view.m_pCommentInfo[i], viewStart, viewEnd, yOffset, data,
                  &m_view);
    p->restore();
}

// The box is known only as a QWidget, so its signals and slots are matched by name at run time: a
// renamed one still compiles but no longer connects.
void WaveformComments::ConnectCommentBox(QWidget *box)
{
    QObject::connect(box, SIGNAL(sig_DataChanged()), &m_view, SLOT(onReloadUserCommentMenu()), Qt::DirectConnection);
    // Queued because onDelUserComment deletes the box: a direct call would destroy it while it is
    // still inside its own signal.
    QObject::connect(box, SIGNAL(sig_CommentDelete(QWidget *)), &m_view, SLOT(onDelUserComment(QWidget *)),
                     Qt::QueuedConnection);
    QObject::connect(&m_view, SIGNAL(sig_DisplayRangeChange()), box, SLOT(onWfmAreaTSChanged()), Qt::DirectConnection);
}

void WaveformComments::RefreshCommentFonts()
{
    for (int i = 0; i < m_view.m_iCommentCount; ++i)
        if (QWidget *box = m_view.m_pCommentWidget[i])
            QMetaObject::invokeMethod(box, "ApplyUserFont", Qt::DirectConnection);
}

// Toggles the adding state and remembers which kind of comment was chosen. The kind comes from the
// menu action's data; a call from anything but an action means a text comment.
void WaveformComments::onCommentAdd()
{
    auto *action = qobject_cast<QAction *>(m_view.sender());
    m_view.m_iCommentAddState = m_view.m_iCommentAddState == 0 ? 1 : 0;
    m_view.m_iCommentType = action ? action->data().toInt() : kCommentText;
    m_view.setCursor(Qt::CrossCursor);
    m_view.update();
}

// Turns the dragged rectangle into a record and its box. The corners are sorted first, so the drag
// may run in any direction. At the limit, or with no maker registered for the type, only the menu
// is rebuilt.
void WaveformComments::onFinishAddComment()
{
    const int xmin = std::min(m_view.m_ptCommentStart.x(),
                              m_view.m_ptCommentEnd.x()), xmax = std::max(m_view.m_ptCommentStart.x(),
                                                                          m_view.m_ptCommentEnd.x());
    const int ymin = std::min(m_view.m_ptCommentStart.y(),
                              m_view.m_ptCommentEnd.y()), ymax = std::max(m_view.m_ptCommentStart.y(),
                                                                          m_view.m_ptCommentEnd.y());
    const WaveformCommentBoxes &boxes = Boxes();
    const auto &maker = m_view.m_iCommentType == kCommentPicture ? boxes.makePicture : boxes.makeText;
    if (m_view.m_iCommentCount < kMaxComments && maker) {
        auto *record = new COMMENT_INFO;
        std::memset(static_cast<void *>(record), 0, sizeof *record);
        record->dwSize = kCommentRecordSize;
        record->i64MarkStartTS = uint64_t(CommentTimeAtX(xmin));
        record->i64MarkEndTS = uint64_t(CommentTimeAtX(xmax));
        // The scroll offset is added so that the mark is stored relative to the rows rather than
        // to the visible area; iMarkHeight needs no such shift.
        record->iMarkTop = ymin + m_view.m_iLabelScroll;
        record->iMarkHeight = ymax - ymin;
        record->iType = m_view.m_iCommentType == kCommentPicture ? kCommentPicture : kCommentText;
        record->iColor = m_view.m_iCommentCount % kLabelColourCount;
        record->iShow = kCommentShown;
        // The box starts 375 pixels left of the mark and 100 below it: a mark with left edge 500
        // and bottom 300 puts it at (125, 400). This is in view coordinates; MakeCommentBox
        // converts it for the parent.
        const QRect rect(int(xmin - 375.0), ymax + 100, 250, 200);
        record->i64BoxTS = CommentTimeAtX(rect.left());
        record->iBoxWidth = rect.width();
        record->iBoxHeight = rect.height();
        const int index = m_view.m_iCommentCount;
        if (record->iType == kCommentText)
            onFinishAddCommentText(record, rect, index);
        else
            onFinishAddCommentPic(record, rect, index);
        // The slot at index is filled before the count includes it. Only a real box raises the
        // count; otherwise the record is freed and its slot cleared, so the slots below the count
        // stay without gaps.
        if (QWidget *box = m_view.m_pCommentWidget[index]) {
            // A child widget created after its parent is visible stays hidden until it is shown.
            box->show();
            ConnectCommentBox(box);
            ++m_view.m_iCommentCount;
        } else {
            FreeComment(record);
            m_view.m_pCommentInfo[index] = nullptr;
        }
    }
    onReloadUserCommentMenu();
}

// Completes the record before calling the maker, so the box can read its title, position and data
// at once. The slot takes the record even if no box results; onFinishAddComment then undoes that.
void WaveformComments::MakeCommentBox(LPCOMMENT_INFO pCmt, QRect rect, int iCmtIdx, const char *title)
{
    // The title number is the slot plus one, so slot 0 gives 1. The cut to 31 is made on the
    // encoded bytes, not on characters.
    const QByteArray name = WaveformArea::tr(title).arg(iCmtIdx + 1).toLocal8Bit().left(31);
    std::memset(pCmt->szTitle, 0, sizeof pCmt->szTitle);
    std::memcpy(pCmt->szTitle, name.constData(), size_t(name.size()));
    QWidget *parent = CommentParent();
    // Goes through global coordinates because the parent may be the sub-window rather than the
    // view.
    const QRect moved(parent->mapFromGlobal(m_view.mapToGlobal(rect.topLeft())), rect.size());
    pCmt->iBoxX = moved.x();
    pCmt->iBoxY = moved.y();
    const WaveformCommentBoxes &boxes = Boxes();
    const auto &maker = pCmt->iType == kCommentPicture ? boxes.makePicture : boxes.makeText;
    m_view.m_pCommentInfo[iCmtIdx] = pCmt;
    m_view.m_pCommentWidget[iCmtIdx] = maker ? maker(pCmt, moved, m_view, parent) : nullptr;
}

void WaveformComments::onFinishAddCommentText(LPCOMMENT_INFO pCmt, QRect rect, int iCmtIdx)
{
    if (!pCmt || iCmtIdx < 0 || iCmtIdx >= kMaxComments)
        return;
    pCmt->iDataLen = kCommentTextBytes;
    // The trailing parentheses zero the buffer, so a new note starts as empty text. It must exist
    // before MakeCommentBox hands the record to the maker.
    pCmt->pData = new uint8_t[kCommentTextBytes]();
    MakeCommentBox(pCmt, rect, iCmtIdx, QT_TRANSLATE_NOOP("WaveformArea", "Note %1"));
}

void WaveformComments::onFinishAddCommentPic(LPCOMMENT_INFO pCmt, QRect rect, int iCmtIdx)
{
    if (!pCmt || iCmtIdx < 0 || iCmtIdx >= kMaxComments)
        return;
    // A picture starts without data; FreeComment accepts the null pointer.
    pCmt->iDataLen = 0;
    pCmt->pData = nullptr;
    MakeCommentBox(pCmt, rect, iCmtIdx, QT_TRANSLATE_NOOP("WaveformArea", "Picture %1"));
}

// Rebuilds the whole menu from the records. The entries carry slot numbers, so this must run after
// every change that adds, removes or moves a comment.
void WaveformComments::onReloadUserCommentMenu()
{
    if (!m_view.m_pMenuComment) {
        m_view.m_pMenuComment = new QMenu(&m_view);
        m_view.m_pBtnComment->setMenu(m_view.m_pMenuComment);
    }
    m_view.m_pMenuComment->clear();
    // clear() does not delete submenus, so they would pile up as children of the menu. Deletion is
    // deferred because this may run from a slot triggered by an action inside one of them.
    for (QMenu *sub : m_view.m_pMenuComment->findChildren<QMenu *>(QString(), Qt::FindDirectChildrenOnly))
        sub->deleteLater();
    const bool room = m_view.m_iCommentCount < kMaxComments;
    QAction *text = m_view.m_pMenuComment->addAction(WaveformArea::tr("Add Text Note"), &m_view,
                                                     &WaveformArea::onCommentAdd);
    text->setData(int(kCommentText));
    text->setEnabled(room);
    QAction *picture = m_view.m_pMenuComment->addAction(WaveformArea::tr("Add Picture"), &m_view,
                                                        &WaveformArea::onCommentAdd);
    picture->setData(int(kCommentPicture));
    picture->setEnabled(room);
    m_view.m_pMenuComment->addSeparator();
    for (int i = 0; i < m_view.m_iCommentCount; ++i) {
        const COMMENT_INFO &c = *m_view.m_pCommentInfo[i];
        // The length is bounded by the array, so a title without a terminating zero is not read
        // past its end.
        QMenu *sub = m_view.m_pMenuComment->addMenu(QString::fromLocal8Bit(c.szTitle, int(qstrnlen(c.szTitle,
                                                                                                   sizeof c.szTitle))));
        QAction *show = sub->addAction(WaveformArea::tr("Show"), &m_view, &WaveformArea::onCommentShowHide);
        show->setCheckable(true);
        show->setChecked(c.iShow != 0);
        show->setData(i);
        sub->addAction(WaveformArea::tr("Remove"), &m_view, &WaveformArea::onCommentDelete)->setData(i);
        sub->addAction(WaveformArea::tr("Move to mark area"), &m_view, &WaveformArea::onCommentGoto)->setData(i);
        onCreateCommentColorSelector(sub->addMenu(WaveformArea::tr("Color")), i);
    }
    m_view.m_pMenuComment->addSeparator();
    m_view.m_pMenuComment->addAction(WaveformArea::tr("Remove all notes"), &m_view, &WaveformArea::onDelAllUserComment)
        ->setEnabled(m_view.m_iCommentCount > 0);
}

void WaveformComments::onCreateCommentColorSelector(QMenu *pMenu, int iIndex)
{
    if (!pMenu)
        return;
    pMenu->setStyleSheet(QStringLiteral("icon-size: 80px 20px;height: %1px; width: %2px;").arg(432).arg(84));
    for (int c = 0; c < kLabelColourCount; ++c) {
        QPixmap swatch(80, 20);
        swatch.fill(PaletteColour(c));
        // One number carries both values: the comment in the low 16 bits, the colour above them.
        // Comment 3 with colour 2 gives 131075, which onCommentColorChange splits again.
        pMenu->addAction(QIcon(swatch), QString())->setData(iIndex | (c << 16));
    }
    QObject::connect(pMenu, &QMenu::triggered, &m_view, &WaveformArea::onCommentColorChange);
}

// Works only while a slot triggered by a menu action is running, since it asks the view for its
// sender. An index at or past the current count gives -1, which callers must test before using a
// slot.
int WaveformComments::SenderCommentIndex() const
{
    auto *action = qobject_cast<QAction *>(m_view.sender());
    const int i = action ? action->data().toInt() : -1;
    return i >= 0 && i < m_view.m_iCommentCount ? i : -1;
}

void WaveformComments::onCommentColorChange(QAction *pAction)
{
    if (!pAction)
        return;
    const int data = pAction->data().toInt(), i = data & 0xFFFF, colour = data >> 16;
    if (i < 0 || i >= m_view.m_iCommentCount || colour < 0 || colour >= kLabelColourCount)
        return;
    m_view.m_pCommentInfo[i]->iColor = colour;
    m_view.update();
}

void WaveformComments::onCommentShowHide()
{
    auto *action = qobject_cast<QAction *>(m_view.sender());
    const int i = SenderCommentIndex();
    if (!action || i < 0)
        return;
    // A checkable action has already switched when it triggers, so this is the wanted new state,
    // not the old one.
    const bool on = action->isChecked();
    if (QWidget *box = m_view.m_pCommentWidget[i])
        box->setVisible(on);
    m_view.m_pCommentInfo[i]->iShow = on ? kCommentShown : 0;
    m_view.update();
}

void WaveformComments::onCommentGoto()
{
    const int i = SenderCommentIndex();
    if (i < 0)
        return;
    const COMMENT_INFO &c = *m_view.m_pCommentInfo[i];
    // Goes to the middle of the marked range: marks at 1000 and 3000 give 2000.
    m_view.GoToTime((c.i64MarkStartTS + c.i64MarkEndTS) / 2, false);
}

void WaveformComments::onCommentDelete()
{
    const int i = SenderCommentIndex();
    if (i >= 0)
        onDelUserComment(m_view.m_pCommentWidget[i]);
}

// Reached from the menu and, queued, from the box itself. The pointer is only compared with the
// slots until a match is found, so a late request for a box that is already deleted does nothing.
void WaveformComments::onDelUserComment(QWidget *pWidget)
{
    int slot = -1;
    for (int i = 0; i < m_view.m_iCommentCount && slot < 0; ++i)
        if (pWidget && m_view.m_pCommentWidget[i] == pWidget)
            slot = i;
    if (slot < 0)
        return;
    pWidget->hide();
    delete pWidget;
    // The record goes after the box, which still points to it until then.
    FreeComment(m_view.m_pCommentInfo[slot]);
    const int last = m_view.m_iCommentCount - 1;
    // The last comment fills the gap; titles keep their numbers.
    m_view.m_pCommentWidget[slot] = slot != last ? m_view.m_pCommentWidget[last] : nullptr;
    // With four comments, deleting slot 1 moves slot 3 into it, clears slot 3 and leaves a count
    // of three. When the deleted slot is itself the last, both are simply cleared.
    m_view.m_pCommentInfo[slot] = slot != last ? m_view.m_pCommentInfo[last] : nullptr;
    m_view.m_pCommentWidget[last] = nullptr;
    m_view.m_pCommentInfo[last] = nullptr;
    --m_view.m_iCommentCount;
    onReloadUserCommentMenu();
    m_view.update();
}

void WaveformComments::onDelAllUserComment()
{
    FreeAllComments();
    onReloadUserCommentMenu();
    m_view.update();
}

// Walks all the slots rather than just the counted ones, and deletes each box before its record.
// Menu and display are left alone, so a caller that keeps the view in use refreshes them, as
// onDelAllUserComment does.
void WaveformComments::FreeAllComments()
{
    for (int i = 0; i < kMaxComments; ++i) {
        if (QWidget *box = m_view.m_pCommentWidget[i]) {
            box->hide();
            delete box;
        }
        FreeComment(m_view.m_pCommentInfo[i]);
        m_view.m_pCommentWidget[i] = nullptr;
        m_view.m_pCommentInfo[i] = nullptr;
    }
    m_view.m_iCommentCount = 0;
}
