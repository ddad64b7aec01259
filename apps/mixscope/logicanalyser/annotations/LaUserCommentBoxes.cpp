// The two comment boxes, the note and the picture, and their registration with the view.
#include "apps/mixscope/logicanalyser/annotations/LaUserComment.h"

#include "core/seams/ModalDialogs.h"

#include <QBuffer>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QSizeGrip>
#include <QToolButton>
#include <QVBoxLayout>

#include <cstring>

namespace {

// The placeholder of a picture box without a picture: a framed image sign, when the program
// carries no picture of its own for it.
QPixmap NoPicture()
{
    QPixmap stored(QStringLiteral(":/icon/res/UserPic_None.png"));
    if (!stored.isNull())
        return stored;
    // The outline of 47 by 39 reaches the last column and row of the 48 by 40 picture, since
    // drawRect paints one pixel beyond the given size.
    QPixmap pm(48, 40);
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.setPen(QColor(160, 160, 160));
    p.drawRect(0, 0, 47, 39);
    p.drawEllipse(QPoint(14, 12), 4, 4);
    p.drawPolyline(QPolygon({QPoint(4, 34), QPoint(18, 20), QPoint(26, 28), QPoint(34, 18), QPoint(44, 34)}));
    return pm;
}

// A note always holds a 1024-byte buffer ending in zero, whatever size it came with.
void NormaliseNoteData(LPCOMMENT_INFO c)
{
    // A buffer of the right size is kept, and only its last byte is forced to zero, so reading it
    // as a string ends inside it.
    if (c->iDataLen == kCommentTextBytes && c->pData) {
        c->pData[kCommentTextBytes - 1] = 0;
        return;
    }
    // The new buffer starts zeroed and takes at most 1023 bytes, so a zero always follows the
    // text. Five bytes "hello" gain their terminator this way, and of 2000 bytes the first 1023
    // stay. A negative length counts as empty.
    auto *data = new uint8_t[kCommentTextBytes]();
    if (c->pData && c->iDataLen > 0)
        std::memcpy(data, c->pData, size_t(std::min(c->iDataLen, kCommentTextBytes - 1)));
    // Freed only after the copy. The record's buffer must come from new[], and any pointer to it
    // taken earlier is now invalid.
    delete[] c->pData;
    c->pData = data;
    c->iDataLen = kCommentTextBytes;
}

void AddGrip(QWidget *box, QVBoxLayout *layout, QSizeGrip **grip)
{
    *grip = new QSizeGrip(box);
    (*grip)->show();
    // Added after the other rows so that it lands in the bottom right corner. The pointer goes to
    // m_pGrip, which showEvent uses.
    layout->addWidget(*grip, 0, Qt::AlignRight | Qt::AlignBottom);
}

QFont UserNoteFont()
{
    return QFont(QStringLiteral("Arial"), 10);
}

} // namespace

LaUserComment_Text::LaUserComment_Text(LPCOMMENT_INFO pCmt, const QRect &rect, CommentHost &host, QWidget *pParent)
    : LaUserComment(pCmt, rect, host, pParent)
{
    // Must run before the text is loaded below, because fromUtf8 gets no length and reads up to
    // the first zero.
    NormaliseNoteData(pCmt);
    BuildForm(2, "LaUserComment_Text");
    m_pTitle->setMaxLength(32);
    m_pDescription = new QPlainTextEdit(this);
    m_pDescription->setObjectName(QStringLiteral("edDescription"));
    m_pDescription->setPlainText(QString::fromUtf8(reinterpret_cast<const char *>(pCmt->pData)));
    m_pLayout->addWidget(m_pDescription);
    setGeometry(rect);
    AddGrip(this, m_pLayout, &m_pGrip);
    UpdatePinIcon();
    // Connected after setPlainText, so filling the edit from the record does not count as an edit.
    connect(m_pDescription, &QPlainTextEdit::textChanged, this, &LaUserComment::RestartEditTimer);
    ApplyUserFont();
}

void LaUserComment_Text::ApplyUserFont()
{
    m_pTitle->setFont(UserNoteFont());
    m_pDescription->setFont(UserNoteFont());
}

void LaUserComment_Text::Commit()
{
    // A character takes at least one byte, so cutting to 1023 characters first loses nothing that
    // would have fitted.
    const QByteArray text = CutUtf8(m_pDescription->toPlainText().left(1023).toUtf8(), kCommentTextBytes - 1);
    // Repeated on each commit, because the memset below relies on pData having the full 1024
    // bytes.
    NormaliseNoteData(m_pCmt);
    std::memset(m_pCmt->pData, 0, size_t(kCommentTextBytes));
    std::memcpy(m_pCmt->pData, text.constData(), size_t(text.size()));
    // Called last: it stores the title and emits sig_DataChanged, so listeners find both the new
    // text and the new title, with one signal for the two.
    LaUserComment::Commit();
}

void LaUserComment_Text::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    PaintFrame(p);
}

LaUserComment_Pic::LaUserComment_Pic(LPCOMMENT_INFO pCmt, const QRect &rect, CommentHost &host, QWidget *pParent)
    : LaUserComment(pCmt, rect, host, pParent)
{
    // The placeholder stays unless the record brings data, in which case LoadPicture replaces it
    // below.
    m_Picture = NoPicture();
    BuildForm(5, "LaUserComment_Pic");
    setWindowTitle(QStringLiteral("Form"));
    // The title edit shares its row with the open button.
    m_pLayout->removeWidget(m_pTitle);
    // Taking the title out of the layout leaves it a child of the box, so it can be placed again
    // in this row.
    auto *row = new QHBoxLayout;
    row->setObjectName(QStringLiteral("horizontalLayout_3"));
    row->addWidget(m_pTitle);
    QToolButton *open = TitleButton(this, "bnOpenFile", ":/icon/res/WZK_Open.png", QStringLiteral("..."));
    open->setAutoRaise(false);
    open->setToolTip(tr("Choose a picture"));
    row->addWidget(open);
    m_pLayout->addLayout(row);
    // This widget draws nothing; it only reserves the space whose geometry paintEvent uses for the
    // picture. The stretch of 1 gives it the spare height.
    m_pDraw = new QWidget(this);
    m_pDraw->setObjectName(QStringLiteral("wdDraw"));
    m_pDraw->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_pLayout->addWidget(m_pDraw, 1);
    setGeometry(rect);
    AddGrip(this, m_pLayout, &m_pGrip);
    if (pCmt->iDataLen > 0 && pCmt->pData)
        LoadPicture();
    UpdatePinIcon();
    connect(open, &QToolButton::clicked, this, &LaUserComment_Pic::ChoosePicture);
    ApplyUserFont();
}

void LaUserComment_Pic::ApplyUserFont()
{
    m_pTitle->setFont(UserNoteFont());
}

void LaUserComment_Pic::ChoosePicture()
{
    const QString path = modalDialogs().openFileName(this, tr("Select a Picture File"), QString(),
                                                     tr("Images (*.png *.xpm *.jpg)"));
    // A cancelled dialog, an unreadable file and a failed encoding all return before the record is
    // touched, so the old picture survives.
    if (path.isEmpty())
        return;
    const QImage image(path);
    if (image.isNull())
        return;
    // The image is encoded again as PNG whatever its file format, since LoadPicture decodes the
    // record's data as PNG only.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG") || png.isEmpty())
        return;
    // The record owns its data as a new[] array, so the old one is released here and the new one
    // allocated the same way.
    delete[] m_pCmt->pData;
    m_pCmt->pData = new uint8_t[size_t(png.size())];
    std::memcpy(m_pCmt->pData, png.constData(), size_t(png.size()));
    m_pCmt->iDataLen = png.size();
    // Loaded from the record before update, so that the next paint already has the new picture.
    LoadPicture();
    update();
    emit sig_DataChanged();
}

void LaUserComment_Pic::LoadPicture()
{
    m_Picture = QPixmap();
    m_Picture.loadFromData(m_pCmt->pData, uint(std::max(m_pCmt->iDataLen, 0)), "PNG");
    // Set without looking at the decoding result: HasPicture tells that data was loaded. If the
    // data did not decode, paintEvent shows just the empty frame.
    m_fNoPicture = false;
}

void LaUserComment_Pic::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    PaintFrame(p);
    const QRect r = m_pDraw->geometry();
    p.setPen(QColor(128, 128, 128));
    p.drawRect(r.adjusted(0, 0, -1, -1));
    // One pixel is left free on each side, so the picture does not cover the grey frame.
    const QRect inner = r.adjusted(1, 1, -1, -1);
    if (m_fNoPicture) {
        p.fillRect(inner, Qt::white);
        // The placeholder is centred at its own size: a width of 48 starts 23 px left of the
        // middle.
        const int left = (inner.left() + inner.right()) / 2 - (m_Picture.width() - 1) / 2;
        const int top = (inner.top() + inner.bottom()) / 2 - (m_Picture.height() - 1) / 2;
        p.drawPixmap(left, top, m_Picture);
    } else if (!m_Picture.isNull()) {
        // A real picture is stretched to fill the space, without keeping its proportions.
        p.drawPixmap(inner, m_Picture);
    }
}

void RegisterCommentBoxes()
{
    WaveformCommentBoxes boxes;
    boxes.makeText = [](LPCOMMENT_INFO record, const QRect &rect, CommentHost &host, QWidget *parent) -> QWidget * {
        return new LaUserComment_Text(record, rect, host, parent);
    };
    boxes.makePicture = [](LPCOMMENT_INFO record, const QRect &rect, CommentHost &host, QWidget *parent) -> QWidget * {
        return new LaUserComment_Pic(record, rect, host, parent);
    };
    boxes.drawMarker = [](QWidget *box, QPainter &p, LPCOMMENT_INFO record, uint64_t viewStart, uint64_t viewEnd,
                          int yOffset, const QRect &rcData, QWidget *area) {
        // The view passes plain widgets; one that is not a comment box yields null and draws
        // nothing.
        if (auto *comment = qobject_cast<LaUserComment *>(box))
            comment->DrawMarker(&p, record, viewStart, viewEnd, yOffset, rcData, area);
    };
    SetWaveformCommentBoxes(std::move(boxes));
}
