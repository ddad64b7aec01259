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

WaveformCommentBoxes &Boxes()
{
    static WaveformCommentBoxes boxes;
    return boxes;
}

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

int64_t WaveformArea::CommentTimeAtX(int x) const
{
    const double S = double(m_range.m_i64DisplaySpan), W = double(m_rcWaveform.right() - m_rcWaveform.left() + 1);
    return int64_t(m_range.m_i64DisplayStart) + int64_t(S / W * double(x - m_rcWaveform.left()));
}

int WaveformArea::CommentXAtTime(int64_t t) const
{
    const double S = std::max(1.0, double(m_range.m_i64DisplaySpan));
    const double W = double(m_rcWaveform.right() - m_rcWaveform.left() + 1);
    const double x = (double(t) - double(m_range.m_i64DisplayStart)) * W / S;
    return m_rcWaveform.left() + int(std::clamp(x, -1e9, 1e9));
}

void WaveformArea::CommentRepaint()
{
    update();
}

QWidget *WaveformArea::CommentParent()
{
    QWidget *window = FindOwnerSubWindow(this);
    return window ? window : this;
}

void WaveformArea::DrawComments(QPainter *p, int x, int y, int w, int h, quint64 viewStart, quint64 viewEnd,
                                int yOffset)
{
    const auto &paint = Boxes().drawMarker;
    if (!paint || w <= 0 || h <= 0)
        return;
    const QRect data(x, y, w, h);
    p->save();
    // Marks stay over the waveform, never over the label names.
    p->setClipRect(data);
    for (int i = 0; i < m_iCommentCount && i < kMaxComments; ++i)
        if (m_pCommentInfo[i] && m_pCommentWidget[i])
            paint(m_pCommentWidget[i].data(), *p, m_pCommentInfo[i], viewStart, viewEnd, yOffset, data, this);
    p->restore();
}

void WaveformArea::ConnectCommentBox(QWidget *box)
{
    connect(box, SIGNAL(sig_DataChanged()), this, SLOT(onReloadUserCommentMenu()), Qt::DirectConnection);
    connect(box, SIGNAL(sig_CommentDelete(QWidget *)), this, SLOT(onDelUserComment(QWidget *)), Qt::QueuedConnection);
    connect(this, SIGNAL(sig_DisplayRangeChange()), box, SLOT(onWfmAreaTSChanged()), Qt::DirectConnection);
}

void WaveformArea::RefreshCommentFonts()
{
    for (int i = 0; i < m_iCommentCount; ++i)
        if (QWidget *box = m_pCommentWidget[i])
            QMetaObject::invokeMethod(box, "ApplyUserFont", Qt::DirectConnection);
}

void WaveformArea::onCommentAdd()
{
    auto *action = qobject_cast<QAction *>(sender());
    m_iCommentAddState = m_iCommentAddState == 0 ? 1 : 0;
    m_iCommentType = action ? action->data().toInt() : kCommentText;
    setCursor(Qt::CrossCursor);
    update();
}

void WaveformArea::onFinishAddComment()
{
    const int xmin = std::min(m_ptCommentStart.x(), m_ptCommentEnd.x()), xmax = std::max(m_ptCommentStart.x(), m_ptCommentEnd.x());
    const int ymin = std::min(m_ptCommentStart.y(), m_ptCommentEnd.y()), ymax = std::max(m_ptCommentStart.y(), m_ptCommentEnd.y());
    const WaveformCommentBoxes &boxes = Boxes();
    const auto &maker = m_iCommentType == kCommentPicture ? boxes.makePicture : boxes.makeText;
    if (m_iCommentCount < kMaxComments && maker) {
        auto *record = new COMMENT_INFO;
        std::memset(static_cast<void *>(record), 0, sizeof *record);
        record->dwSize = kCommentRecordSize;
        record->i64MarkStartTS = uint64_t(CommentTimeAtX(xmin));
        record->i64MarkEndTS = uint64_t(CommentTimeAtX(xmax));
        record->iMarkTop = ymin + m_iLabelScroll;
        record->iMarkHeight = ymax - ymin;
        record->iType = m_iCommentType == kCommentPicture ? kCommentPicture : kCommentText;
        record->iColor = m_iCommentCount % kLabelColourCount;
        record->iShow = kCommentShown;
        const QRect rect(int(xmin - 375.0), ymax + 100, 250, 200);
        record->i64BoxTS = CommentTimeAtX(rect.left());
        record->iBoxWidth = rect.width();
        record->iBoxHeight = rect.height();
        const int index = m_iCommentCount;
        if (record->iType == kCommentText)
            onFinishAddCommentText(record, rect, index);
        else
            onFinishAddCommentPic(record, rect, index);
        if (QWidget *box = m_pCommentWidget[index]) {
            box->show();
            ConnectCommentBox(box);
            ++m_iCommentCount;
        } else {
            FreeComment(record);
            m_pCommentInfo[index] = nullptr;
        }
    }
    onReloadUserCommentMenu();
}

void WaveformArea::MakeCommentBox(LPCOMMENT_INFO pCmt, QRect rect, int iCmtIdx, const char *title)
{
    const QByteArray name = tr(title).arg(iCmtIdx + 1).toLocal8Bit().left(31);
    std::memset(pCmt->szTitle, 0, sizeof pCmt->szTitle);
    std::memcpy(pCmt->szTitle, name.constData(), size_t(name.size()));
    QWidget *parent = CommentParent();
    const QRect moved(parent->mapFromGlobal(mapToGlobal(rect.topLeft())), rect.size());
    pCmt->iBoxX = moved.x();
    pCmt->iBoxY = moved.y();
    const WaveformCommentBoxes &boxes = Boxes();
    const auto &maker = pCmt->iType == kCommentPicture ? boxes.makePicture : boxes.makeText;
    m_pCommentInfo[iCmtIdx] = pCmt;
    m_pCommentWidget[iCmtIdx] = maker ? maker(pCmt, moved, *this, parent) : nullptr;
}

void WaveformArea::onFinishAddCommentText(LPCOMMENT_INFO pCmt, QRect rect, int iCmtIdx)
{
    if (!pCmt || iCmtIdx < 0 || iCmtIdx >= kMaxComments)
        return;
    pCmt->iDataLen = kCommentTextBytes;
    pCmt->pData = new uint8_t[kCommentTextBytes]();
    MakeCommentBox(pCmt, rect, iCmtIdx, QT_TR_NOOP("Note %1"));
}

void WaveformArea::onFinishAddCommentPic(LPCOMMENT_INFO pCmt, QRect rect, int iCmtIdx)
{
    if (!pCmt || iCmtIdx < 0 || iCmtIdx >= kMaxComments)
        return;
    pCmt->iDataLen = 0;
    pCmt->pData = nullptr;
    MakeCommentBox(pCmt, rect, iCmtIdx, QT_TR_NOOP("Picture %1"));
}

void WaveformArea::onReloadUserCommentMenu()
{
    if (!m_pMenuComment) {
        m_pMenuComment = new QMenu(this);
        m_pBtnComment->setMenu(m_pMenuComment);
    }
    m_pMenuComment->clear();
    for (QMenu *sub : m_pMenuComment->findChildren<QMenu *>(QString(), Qt::FindDirectChildrenOnly))
        sub->deleteLater();
    const bool room = m_iCommentCount < kMaxComments;
    QAction *text = m_pMenuComment->addAction(tr("Add Text Note"), this, &WaveformArea::onCommentAdd);
    text->setData(int(kCommentText));
    text->setEnabled(room);
    QAction *picture = m_pMenuComment->addAction(tr("Add Picture"), this, &WaveformArea::onCommentAdd);
    picture->setData(int(kCommentPicture));
    picture->setEnabled(room);
    m_pMenuComment->addSeparator();
    for (int i = 0; i < m_iCommentCount; ++i) {
        const COMMENT_INFO &c = *m_pCommentInfo[i];
        QMenu *sub = m_pMenuComment->addMenu(QString::fromLocal8Bit(c.szTitle, int(qstrnlen(c.szTitle, sizeof c.szTitle))));
        QAction *show = sub->addAction(tr("Show"), this, &WaveformArea::onCommentShowHide);
        show->setCheckable(true);
        show->setChecked(c.iShow != 0);
        show->setData(i);
        sub->addAction(tr("Remove"), this, &WaveformArea::onCommentDelete)->setData(i);
        sub->addAction(tr("Move to mark area"), this, &WaveformArea::onCommentGoto)->setData(i);
        onCreateCommentColorSelector(sub->addMenu(tr("Color")), i);
    }
    m_pMenuComment->addSeparator();
    m_pMenuComment->addAction(tr("Remove all notes"), this, &WaveformArea::onDelAllUserComment)
        ->setEnabled(m_iCommentCount > 0);
}

void WaveformArea::onCreateCommentColorSelector(QMenu *pMenu, int iIndex)
{
    if (!pMenu)
        return;
    pMenu->setStyleSheet(QStringLiteral("icon-size: 80px 20px;height: %1px; width: %2px;").arg(432).arg(84));
    for (int c = 0; c < kLabelColourCount; ++c) {
        QPixmap swatch(80, 20);
        swatch.fill(PaletteColour(c));
        pMenu->addAction(QIcon(swatch), QString())->setData(iIndex | (c << 16));
    }
    connect(pMenu, &QMenu::triggered, this, &WaveformArea::onCommentColorChange);
}

int WaveformArea::SenderCommentIndex() const
{
    auto *action = qobject_cast<QAction *>(sender());
    const int i = action ? action->data().toInt() : -1;
    return i >= 0 && i < m_iCommentCount ? i : -1;
}

void WaveformArea::onCommentColorChange(QAction *pAction)
{
    if (!pAction)
        return;
    const int data = pAction->data().toInt(), i = data & 0xFFFF, colour = data >> 16;
    if (i < 0 || i >= m_iCommentCount || colour < 0 || colour >= kLabelColourCount)
        return;
    m_pCommentInfo[i]->iColor = colour;
    update();
}

void WaveformArea::onCommentShowHide()
{
    auto *action = qobject_cast<QAction *>(sender());
    const int i = SenderCommentIndex();
    if (!action || i < 0)
        return;
    const bool on = action->isChecked();
    if (QWidget *box = m_pCommentWidget[i])
        box->setVisible(on);
    m_pCommentInfo[i]->iShow = on ? kCommentShown : 0;
    update();
}

void WaveformArea::onCommentGoto()
{
    const int i = SenderCommentIndex();
    if (i < 0)
        return;
    const COMMENT_INFO &c = *m_pCommentInfo[i];
    GoToTime((c.i64MarkStartTS + c.i64MarkEndTS) / 2, false);
}

void WaveformArea::onCommentDelete()
{
    const int i = SenderCommentIndex();
    if (i >= 0)
        onDelUserComment(m_pCommentWidget[i]);
}

void WaveformArea::onDelUserComment(QWidget *pWidget)
{
    int slot = -1;
    for (int i = 0; i < m_iCommentCount && slot < 0; ++i)
        if (pWidget && m_pCommentWidget[i] == pWidget)
            slot = i;
    if (slot < 0)
        return;
    pWidget->hide();
    delete pWidget;
    FreeComment(m_pCommentInfo[slot]);
    const int last = m_iCommentCount - 1;
    // The last comment fills the gap; titles keep their numbers.
    m_pCommentWidget[slot] = slot != last ? m_pCommentWidget[last] : nullptr;
    m_pCommentInfo[slot] = slot != last ? m_pCommentInfo[last] : nullptr;
    m_pCommentWidget[last] = nullptr;
    m_pCommentInfo[last] = nullptr;
    --m_iCommentCount;
    onReloadUserCommentMenu();
    update();
}

void WaveformArea::onDelAllUserComment()
{
    FreeAllComments();
    onReloadUserCommentMenu();
    update();
}

void WaveformArea::FreeAllComments()
{
    for (int i = 0; i < kMaxComments; ++i) {
        if (QWidget *box = m_pCommentWidget[i]) {
            box->hide();
            delete box;
        }
        FreeComment(m_pCommentInfo[i]);
        m_pCommentWidget[i] = nullptr;
        m_pCommentInfo[i] = nullptr;
    }
    m_iCommentCount = 0;
}
