/*
 * Gives both kinds of floating comment box their shared frame, title bar, dragging and marker
 * drawing. The box edits a record it does not own: moves, resizes and pin clicks write straight
 * into it, while typing waits for a delay that ends in Commit. The derived constructors must call
 * BuildForm before anything touches the title, the layout or the pin button. When the visible time
 * range changes, onWfmAreaTSChanged either moves the box to its stored time or recomputes the time
 * from its place, depending on fPinned. DrawMarker runs inside the host's painting and reads the
 * same record, so the record changes before a repaint is requested.
 */
#include "apps/mixscope/logicanalyser/annotations/LaUserComment.h"

#include "apps/mixscope/records/view/ViewSection.h"
#include "apps/mixscope/widgets/WaveformPalette.h"
#include "core/seams/ProgramClock.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QSizeGrip>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtMath>

#include <algorithm>
#include <cstring>

QColor CommentColor(int index)
{
    // An index outside the palette takes the nearest end: -1 gives colour 0.
    return jx::waveform::PaletteColour(std::clamp(index, 0, jx::waveform::kLabelColourCount - 1));
}

QByteArray CutUtf8(const QByteArray &utf8, int maxBytes)
{
    if (utf8.size() <= maxBytes)
        return utf8;
    // utf8[n] is the first byte dropped. For "ab" plus a three-byte sign and maxBytes 4, n goes
    // from 4 over two continuation bytes to 2, the sign's lead byte, and "ab" remains. A negative
    // maxBytes gives an empty result.
    int n = std::max(maxBytes, 0);
    // Continuation bytes are 10xxxxxx: step back to the start of the character that would be cut.
    while (n > 0 && (uint8_t(utf8[n]) & 0xC0) == 0x80)
        --n;
    return utf8.left(n);
}


QToolButton *LaUserComment::TitleButton(QWidget *parent, const char *name, const char *icon, const QString &fallback)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    const QIcon i{QString::fromLatin1(icon)};
    // An icon made from a path is not null even if the picture is missing, so the available sizes
    // are checked instead.
    if (i.availableSizes().isEmpty())
        b->setText(fallback); // without the picture, a short sign keeps the button usable
    else
        b->setIcon(i);
    b->setIconSize(QSize(12, 12));
    b->setAutoRaise(true);
    return b;
}

// Only the pointer and the reference are kept, so the record and the host must outlive the box.
// The child widgets do not exist until the derived constructor calls BuildForm.
LaUserComment::LaUserComment(LPCOMMENT_INFO pCmt, const QRect &rect, CommentHost &host, QWidget *pParent)
    : QWidget(pParent, Qt::SubWindow | Qt::WindowStaysOnTopHint), m_pCmt(pCmt), m_host(host)
{
    setGeometry(rect);
    setAutoFillBackground(true);
}

void LaUserComment::BuildForm(int spacing, const char *objectName)
{
    setObjectName(QLatin1String(objectName));
    setFont(QFont(QStringLiteral("Arial")));
    m_pLayout = new QVBoxLayout(this);
    m_pLayout->setObjectName(QStringLiteral("verticalLayout"));
    m_pLayout->setSpacing(spacing);
    m_pLayout->setContentsMargins(7, 5, 7, 0);
    auto *bar = new QHBoxLayout;
    bar->setObjectName(QStringLiteral("horizontalLayout"));
    m_pDock = TitleButton(this, "bnDock", ":/icon/res/UserCmt_Pin.png", tr("Pin"));
    auto *minimize = TitleButton(this, "bnMinimize", ":/icon/res/UserCmt_Minimize.png", QStringLiteral("_"));
    auto *del = TitleButton(this, "bnDelete", ":/icon/res/WZK_BTN_CANCEL.png", QStringLiteral("x"));
    m_pDock->setToolTip(tr("Pin to time"));
    minimize->setToolTip(tr("Hide"));
    del->setToolTip(tr("Delete"));
    bar->addWidget(m_pDock);
    bar->addStretch(1);
    bar->addWidget(minimize);
    bar->addWidget(del);
    m_pLayout->addLayout(bar);
    m_pTitle = new QLineEdit(this);
    m_pTitle->setObjectName(QStringLiteral("edTitle"));
    m_pTitle->setStyleSheet(QStringLiteral("min-height: 20px;"));
    // strnlen stops at the array's end, so a title that fills szTitle without a terminating zero
    // is still read within bounds. The text is set before textChanged is connected, so loading it
    // does not start the edit delay.
    m_pTitle->setText(QString::fromUtf8(m_pCmt->szTitle, int(strnlen(m_pCmt->szTitle, sizeof m_pCmt->szTitle))));
    m_pLayout->addWidget(m_pTitle);
    // The record is flipped first, because UpdatePinIcon takes its picture and tooltip from
    // fPinned.
    connect(m_pDock, &QToolButton::clicked, this, [this] {
        TogglePin();
        UpdatePinIcon();
    });
    connect(minimize, &QToolButton::clicked, this, &LaUserComment::HideBox);
    connect(del, &QToolButton::clicked, this, [this] { emit sig_CommentDelete(this); });
    connect(m_pTitle, &QLineEdit::textChanged, this, &LaUserComment::RestartEditTimer);
    connect(m_pTitle, &QLineEdit::returnPressed, this, &LaUserComment::Commit);
    // Return fires editingFinished as well as returnPressed, so it commits twice with the same
    // title. Commit is virtual, so these connections reach the derived version.
    connect(m_pTitle, &QLineEdit::editingFinished, this, &LaUserComment::Commit);
}

QWidget *LaUserComment::AreaWidget() const
{
    // The result is null when the host is not a widget; callers then use coordinates without
    // mapping them.
    return dynamic_cast<QWidget *>(&m_host);
}

void LaUserComment::RestartEditTimer()
{
    // Each call makes earlier delays stale instead of cancelling them. With keys at 0 and 300 ms,
    // the callback at 500 ms finds a newer generation and does nothing, and the one at 800 ms
    // commits. The QPointer covers a box deleted in the meantime.
    const quint64 generation = ++m_u64EditGeneration;
    QPointer<LaUserComment> self(this);
    programClock().singleShot(kEditDelayMs, this, [self, generation] {
        if (self && self->m_u64EditGeneration == generation)
            self->Commit();
    });
}

void LaUserComment::Commit()
{
    ++m_u64EditGeneration; // a pending delay ends here
    // The 31-byte limit leaves the last byte of the 32-byte field for the zero. Clearing the whole
    // field first also removes the tail of a longer old title.
    const QByteArray title = CutUtf8(m_pTitle->text().left(31).toUtf8(), 31);
    std::memset(m_pCmt->szTitle, 0, sizeof m_pCmt->szTitle);
    std::memcpy(m_pCmt->szTitle, title.constData(), size_t(title.size()));
    emit sig_DataChanged();
}

void LaUserComment::StoreGeometry(bool fUpdateTime)
{
    const QRect g = geometry();
    m_pCmt->iBoxX = g.left();
    m_pCmt->iBoxY = g.top();
    // QRect's right edge is inclusive: a box at x 300 with width 250 ends at 549, and 549 - 300 +
    // 1 is 250 again.
    m_pCmt->iBoxWidth = g.right() - g.left() + 1;
    m_pCmt->iBoxHeight = g.bottom() - g.top() + 1;
    if (fUpdateTime) {
        QPoint p = g.topLeft();
        // The box position is in its parent's coordinates, but the host converts x values of the
        // area. With the area at x 100, a box at 300 is asked for as 200.
        if (QWidget *area = AreaWidget(); area && parentWidget())
            p = area->mapFrom(parentWidget(), p);
        m_pCmt->i64BoxTS = m_host.CommentTimeAtX(p.x());
    }
}

void LaUserComment::onWfmAreaTSChanged()
{
    if (m_pCmt->fPinned == 1) {
        QPoint p(m_host.CommentXAtTime(m_pCmt->i64BoxTS), 0);
        if (QWidget *area = AreaWidget(); area && parentWidget())
            p = area->mapTo(parentWidget(), p);
        move(p.x(), y());
        // The time is left alone here. Recomputing it from the rounded pixel would make a pinned
        // box drift a little on each zoom.
        StoreGeometry(false);
    } else if (m_pCmt->fPinned == 0) {
        // An unpinned box stays where it is and takes the time that now lies under its left edge.
        StoreGeometry(true);
    }
}

void LaUserComment::TogglePin()
{
    m_pCmt->fPinned = m_pCmt->fPinned ? 0 : 1;
}

void LaUserComment::UpdatePinIcon()
{
    const QIcon icon(m_pCmt->fPinned ? QStringLiteral(":/icon/res/UserCmt_Pin.png")
                                     : QStringLiteral(":/icon/res/UserCmt_UnPin.png"));
    if (!icon.availableSizes().isEmpty())
        m_pDock->setIcon(icon);
    else
        m_pDock->setText(m_pCmt->fPinned ? tr("Pinned") : tr("Pin"));
    m_pDock->setToolTip(m_pCmt->fPinned ? tr("Unpin from time") : tr("Pin to time"));
}

void LaUserComment::HideBox()
{
    // Cleared before the repaint, because DrawMarker reads iShow to decide on the arrow. The range
    // outline does not depend on it.
    m_pCmt->iShow = 0;
    hide();
    m_host.CommentRepaint();
    emit sig_DataChanged();
}

void LaUserComment::mousePressEvent(QMouseEvent *e)
{
    setCursor(Qt::ClosedHandCursor);
    m_ptPress = e->pos();
    m_fDragging = true;
}

void LaUserComment::mouseReleaseEvent(QMouseEvent *)
{
    setCursor(Qt::OpenHandCursor);
    m_fDragging = false;
}

void LaUserComment::mouseMoveEvent(QMouseEvent *e)
{
    if (!m_fDragging)
        return;
    // Both points are relative to the box, so their difference is how far its corner must move. A
    // press at (20, 3) and a move to (70, 23) shift the box by (50, 20).
    move(mapToParent(e->pos() - m_ptPress));
    m_host.CommentRepaint();
    // The time is stored for a pinned box too; otherwise the next view change would pull it back
    // to its old time.
    StoreGeometry(true);
}

void LaUserComment::keyPressEvent(QKeyEvent *e)
{
    // Return and Enter stop here, so that they never reach the window behind the box.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        e->accept();
        return;
    }
    QWidget::keyPressEvent(e);
}

void LaUserComment::enterEvent(QEvent *)
{
    setCursor(Qt::OpenHandCursor);
}

void LaUserComment::leaveEvent(QEvent *)
{
    unsetCursor();
}

void LaUserComment::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    const QRect g = geometry();
    m_pCmt->iBoxWidth = g.right() - g.left() + 1;
    m_pCmt->iBoxHeight = g.bottom() - g.top() + 1;
    // The arrow ends at the box centre, which a resize moves.
    m_host.CommentRepaint();
}

void LaUserComment::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    if (m_pGrip && !m_pGrip->isVisible())
        m_pGrip->show();
}

void LaUserComment::PaintFrame(QPainter &p)
{
    p.fillRect(rect(), QColor(255, 255, 179));
    p.setPen(QColor(86, 86, 86));
    // The border's right and bottom lines fall one pixel inside the box edge: for a width of 250
    // the right line is at x 248.
    p.drawRect(QRect(QPoint(0, 0), QPoint(width() - 2, height() - 2)).adjusted(0, 0, -1, -1));
}

void LaUserComment::DrawCommentArrow(QPainter *p, const QPoint &a, const QPoint &b)
{
    const QPoint d = b - a;
    // The head's arms are 15 px long, so they are drawn only when the line is longer than that (15
    // squared is 225). They start at a, the range's end of the arrow, turned 15 degrees to either
    // side of the line.
    if (d.x() * d.x() + d.y() * d.y() > 225) {
        const double angle = qRadiansToDegrees(std::atan2(double(d.y()), double(d.x())));
        p->save();
        p->translate(a);
        p->rotate(angle + 15);
        p->drawLine(QPointF(0, 0), QPointF(15, 0));
        p->rotate(-30);
        p->drawLine(QPointF(0, 0), QPointF(15, 0));
        p->restore();
    }
    p->drawLine(a, b);
}

void LaUserComment::DrawMarker(QPainter *pPainter, LPCOMMENT_INFO pCmt, quint64 u64ViewStart, quint64 u64ViewEnd,
                               int iYOffset, QRect rcData, QWidget *pArea)
{
    // The -1 says that the number of data bytes present is unknown, so the data length is not
    // compared with it. A colour index out of range still stops the drawing here, before
    // CommentColor could clamp it.
    if (!pPainter || !pCmt || jx::section::CommentRecordFault(*pCmt, -1))
        return;
    const double w = double(rcData.right() - rcData.left() + 1);
    if (u64ViewEnd <= u64ViewStart || w <= 0)
        return; // an empty span or area has no pixel to put the range on
    const double span = double(u64ViewEnd - u64ViewStart);
    const double psPerPixel = span / w;
    // Going through global coordinates works whatever parents the box and the area have.
    const QPoint centre = pArea ? pArea->mapFromGlobal(mapToGlobal(QPoint(width() / 2, height() / 2)))
                                : geometry().center();
    // Points may lie up to a fifth of the width outside the area, so an arrow to a range out of
    // view still points the right way. For x 100 to 699 the limits are -20 and 819.
    const double lo = rcData.left() - 0.2 * w, hi = rcData.right() + 0.2 * w;
    auto limit = [lo, hi](double x) { return int(std::clamp(x, lo, hi)); };
    // Subtracting as doubles lets a mark before the view start come out negative instead of
    // wrapping. With 1000 ps per pixel and the area at x 100, a start of 100000 gives x 200.
    const int xs = limit(double(int64_t((double(pCmt->i64MarkStartTS) - double(u64ViewStart)) / psPerPixel)) + rcData.left());
    const int xe = limit(double(int64_t((double(pCmt->i64MarkEndTS) - double(u64ViewStart)) / psPerPixel)) + rcData.left());
    const double mid = (double(pCmt->i64MarkStartTS) + double(pCmt->i64MarkEndTS)) / 2;
    const int xm = limit(w * (mid - double(u64ViewStart)) / span + rcData.left());
    const int y = pCmt->iMarkTop + iYOffset;
    const int ym = (2 * y + pCmt->iMarkHeight) / 2;
    pPainter->save();
    pPainter->setPen(QPen(CommentColor(pCmt->iColor), 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    pPainter->setBrush(Qt::NoBrush);
    if (pCmt->iShow)
        DrawCommentArrow(pPainter, QPoint(xm, ym), centre);
    // The outline needs an overlap with the view in time and height, and at least one pixel of
    // width; the arrow above is drawn without these conditions.
    if (u64ViewEnd >= pCmt->i64MarkStartTS && pCmt->i64MarkEndTS >= u64ViewStart && xe > xs &&
        rcData.height() >= y && pCmt->iMarkTop + pCmt->iMarkHeight + iYOffset >= 0 && pCmt->iMarkHeight > 0)
        pPainter->drawRect(QRect(QPoint(xs, y), QPoint(xe - 1, y + pCmt->iMarkHeight - 1)));
    pPainter->restore();
}
