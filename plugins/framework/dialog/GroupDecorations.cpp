/*
 * Paints the lines beside group titles and builds the indented layouts those groups sit in. The
 * painting works from the widgets' current geometry, so it follows whatever the layouts decided
 * and needs no stored positions. On the layout side SectionIndent makes the indent with or without
 * a picture, and both IndentedSection and AddTitledGroup put their content behind it.
 */
#include "plugins/framework/dialog/GroupDecorations.h"

#include "plugins/framework/dialog/DialogButtonRow.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>

namespace {

// mapTo needs the widget to be a descendant of the dialog, at whatever depth.
QRect placeIn(const QWidget &dialog, const QWidget *w)
{
    return QRect(w->mapTo(&dialog, QPoint(0, 0)), w->size());
}

} // namespace

void PaintGroupDecorations(QPainter &painter, const QWidget &dialog, const std::vector<const QWidget *> &titles,
                           const QWidget *button)
{
    for (const QWidget *title : titles) {
        if (!title || !title->isVisible())
            continue;
        // The title's place in the dialog, wherever its layout put it; its text may be narrower.
        const QRect r = placeIn(dialog, title);
        // The titles arrive as plain widgets, so the text is read through the Qt property that
        // QLabel provides.
        const int textRight = r.left() + title->fontMetrics().horizontalAdvance(title->property("text").toString());
        const int y = r.center().y();
        // A title further right on the same line (two groups side by side) ends the line before it.
        int end = dialog.width() - 5;
        for (const QWidget *other : titles) {
            if (!other || other == title || !other->isVisible())
                continue;
            const QRect o = placeIn(dialog, other);
            // With titles at left 10 and 220 in a dialog 400 wide, the first line ends at 215 and
            // the second at 395.
            if (o.left() > r.left() && y >= o.top() && y <= o.bottom())
                end = std::min(end, o.left() - 5);
        }
        // A grid cell may stretch the title far past its text, or cut it short; the smaller edge
        // counts. A title at left 10, 200 wide with 40 pixels of text, starts its line at 55.
        const int x = std::min(r.right(), textRight) + 5;
        if (x >= end)
            continue;
        // Grey with white one pixel below gives the etched look.
        painter.setPen(QColor(128, 128, 128));
        painter.drawLine(x, y, end, y);
        painter.setPen(Qt::white);
        painter.drawLine(x, y + 1, end, y + 1);
    }
    if (button && button->isVisible())
        DrawEtchedRule(painter, dialog, 5, button->mapTo(&dialog, QPoint(0, 0)).y() - 10);
}

// The layout comes back without a parent; the caller must put it into a layout or widget that
// takes it over.
QHBoxLayout *SectionIndent(SectionPicture picture)
{
    constexpr int kGroupIndent = 40;
    constexpr int kPictureLeft = 2;
    auto *frame = new QHBoxLayout;
    frame->setSpacing(0);
    if (picture == SectionPicture::None) {
        frame->setContentsMargins(kGroupIndent, 0, 0, 0);
        return frame;
    }
    // The picture takes the indent; the rows keep the same left edge as in a group without one.
    frame->setContentsMargins(kPictureLeft, 0, 0, 0);
    auto *label = new QLabel;
    label->setObjectName(QStringLiteral("sectionPicture"));
    label->setPixmap(QPixmap::fromImage(SectionPictureImage(picture)));
    label->setFixedSize(kSectionPictureSize, kSectionPictureSize);
    frame->addWidget(label, 0, Qt::AlignTop);
    // Left margin, picture and this gap add up to kGroupIndent, so the picture size must not
    // exceed 38 pixels.
    frame->addSpacing(kGroupIndent - kPictureLeft - kSectionPictureSize);
    return frame;
}

QWidget *IndentedSection(QWidget *content, SectionPicture picture)
{
    auto *holder = new QWidget;
    QHBoxLayout *row = SectionIndent(picture);
    holder->setLayout(row);
    row->addWidget(content);
    // Takes the spare width, so the content stays at the left instead of spreading.
    row->addStretch(1);
    return holder;
}

// Uses two grid rows, title and content, so the next group in the same column starts at row + 2 or
// later.
QVBoxLayout *AddTitledGroup(QGridLayout *grid, int row, int column, QLabel *title, SectionPicture picture)
{
    auto *box = new QVBoxLayout;
    box->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(title, row, column);
    QHBoxLayout *frame = SectionIndent(picture);
    frame->addLayout(box, 1);
    grid->addLayout(frame, row + 1, column);
    return box;
}
