/*
 * Paints a waveform row's name plate from the label's public state members and answers where its
 * arrow and settings button lie. The painter and the two hit tests take their geometry from the
 * same helpers, so a change in one place moves both the picture and its clickable area. Painting
 * goes from back to front: background, faint signal picture, arrow and button, texts, red mark.
 * Code that writes a state member directly must call update() itself; SetTexts does so for the two
 * texts.
 */
#include "apps/mixscope/widgets/panels/ChannelLabel.h"

#include "apps/mixscope/widgets/panels/PanelPictures.h"
#include "common/pictures/Pictures.h"
#include "apps/mixscope/services/dialogs/TextPositionFonts.h"
#include "common/labels/CHINFO.h"

#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kArrowSide = 12;
constexpr int kArrowLeft = 5;
// The arrow covers x 5 to 16, so text starting at 21 leaves a gap of four pixels.
constexpr int kTextLeftWithArrow = 21;

// The expand arrow: a right-pointing triangle, or the lower-right half when expanded.
QPixmap ArrowPicture(bool expanded, const QColor &colour)
{
    // The pixmap starts with undefined content, so it is made transparent before drawing;
    // otherwise the row's background would not show around the triangle.
    QPixmap picture(kArrowSide, kArrowSide);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    const QPolygon triangle = expanded ? QPolygon({QPoint(12, 12), QPoint(12, 0), QPoint(0, 12)})
                                       : QPolygon({QPoint(4, 0), QPoint(4, 12), QPoint(11, 6)});
    painter.drawPolygon(triangle);
    return picture;
}

QColor KindBackground(int kind)
{
    switch (kind) {
    case kLabelGroup:
        return QColor(255, 255, 196);
    case kLabelDecode:
        return QColor(200, 255, 255);
    case kLabelExtScope:
        return QColor(254, 220, 230);
    case kLabelScope:
        return QColor(255, 220, 169);
    // Kinds without a colour of their own, including the initial 0, get light grey.
    default:
        return QColor(240, 240, 240);
    }
}

} // namespace

// The two texts are placeholders until SetTexts replaces them.
ChannelLabel::ChannelLabel(QWidget *parent) : QWidget(parent), m_strLabel("Label"), m_strDecode("Decode")
{
    InitPictures();
    setObjectName(QStringLiteral("ChannelLabel"));
    resize(265, 73);
    setFont(ArialFont(10));
    setWindowTitle(QStringLiteral("Form"));
    verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(2);
    verticalLayout->setContentsMargins(2, 2, 2, 2);
}

void ChannelLabel::SetTexts(const QString &label, const QString &decode)
{
    m_strLabel = label;
    m_strDecode = decode;
    update();
}

QRect ChannelLabel::ExpandArrowRect() const
{
    // Centred vertically: at the initial height of 73 the arrow starts at y = (73 - 12) / 2 = 30.
    return QRect(kArrowLeft, (height() - kArrowSide) / 2, kArrowSide, kArrowSide);
}

bool ChannelLabel::IsOnExpandArrow(const QPoint &point) const
{
    // Tests the position alone, not m_fExpandable, so the caller has to know whether the row has
    // an arrow.
    return ExpandArrowRect().contains(point);
}

int ChannelLabel::SettingButtonSide() const
{
    // A height of 73 gives 15, a height of 17 gives 13, and a height of 12 gives 10 rather than 8.
    return std::min(std::max(height() - 4, 10), 15);
}

bool ChannelLabel::HasSettingButton() const
{
    return m_fShowSettingBtn && (m_iType == kLabelGroup || m_iType == kLabelDecode);
}

bool ChannelLabel::IsOnSettingButton(const QPoint &point) const
{
    if (!HasSettingButton())
        return false;
    const int side = SettingButtonSide();
    return point.x() >= width() - side - 3 && point.x() <= width() - 4 && point.y() >= 2 && point.y() <= side + 2;
}

void ChannelLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QFont labelFont = TextPositionFont(1);
    painter.setFont(labelFont);
    const QPen savedPen = painter.pen();
    const QRect whole = rect();

    QColor textColour;
    // Selection overrides the row kind: a selected row shows neither its kind's colour nor the
    // signal picture, and its text is white even when disabled.
    if (m_fSelected) {
        painter.fillRect(whole, QColor(0, 0, 255));
        textColour = QColor("white");
    } else {
        painter.fillRect(whole, KindBackground(m_iType));
        textColour = QColor(isEnabled() ? "black" : "gray");
        if (m_iType == kLabelExtScope || m_iType == kLabelScope) {
            // The signal picture, faint, at the right end; no wider than 90 % of the height.
            QPixmap signal(QStringLiteral(":icon/res/ZUV_DS_SIG.png"));
            int side = int(height() * 0.9);
            if (signal.width() > side)
                signal = signal.scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            else
                side = signal.width();
            painter.setOpacity(0.4);
            painter.drawPixmap(QRect(width() - 1 - side, (height() - side) / 2, side, side), signal);
            // Back to full opacity, or the arrow, the button and the texts would come out faint
            // too.
            painter.setOpacity(1);
        }
    }

    QRect textArea = whole;
    if (m_fExpandable) {
        painter.drawPixmap(ExpandArrowRect(), ArrowPicture(m_fExpanded, m_fSelected ? Qt::white : Qt::black));
        // setLeft moves the left edge only, so the area gets narrower and the right-aligned decode
        // name keeps its place.
        textArea.setLeft(kTextLeftWithArrow);
    }
    if (HasSettingButton()) {
        const int side = SettingButtonSide();
        painter.drawPixmap(QRect(width() - side - 3, 2, side, side), QPixmap(QStringLiteral(":/icon/res/WZK_BN_ADV.png")));
    }

    painter.setPen(textColour);
    painter.drawText(textArea.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, m_strLabel);

    // Built from the family alone, so weight and style of the label font do not carry over. A font
    // sized in pixels reports a point size of -1, hence the two branches; the size goes down by 2
    // but never below 1.
    QFont decodeFont(labelFont.family());
    if (labelFont.pointSize() > 0)
        decodeFont.setPointSize(std::max(1, labelFont.pointSize() - 2));
    else
        decodeFont.setPixelSize(std::max(1, labelFont.pixelSize() - 2));
    painter.setFont(decodeFont);
    // A decode name too wide for the row starts at the left so that its beginning stays readable.
    const bool tooWide = painter.fontMetrics().horizontalAdvance(m_strDecode) > textArea.width();
    painter.drawText(textArea, (tooWide ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignBottom, m_strDecode);

    // Both corners belong to the rectangle, which makes a mark of 4 by 4 pixels. It is painted
    // last and so lies on top of everything else.
    if (m_fMarked)
        painter.fillRect(QRect(QPoint(2, 2), QPoint(5, 5)), Qt::red);

    painter.setFont(labelFont);
    painter.setPen(savedPen);
}
