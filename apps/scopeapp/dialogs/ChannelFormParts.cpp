/*
 * Creates the widgets, colour icons and position-menu entries of a channel panel's form. Each
 * widget helper makes its widget a child of the parent passed in, so Qt deletes it with that
 * parent, and leaves connecting it to the caller; AddDisplayPositionButtons also places its
 * buttons in a grid. The object names matter later, since the panel picks out the position buttons
 * by the prefix of their names. FillOffsetMenu tags its entries with data that is read back when
 * one is chosen.
 */
#include "apps/scopeapp/dialogs/ChannelFormParts.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>

namespace chform {

QFont Arial(int points)
{
    return QFont(QStringLiteral("Arial"), points);
}

QFrame *Separator(QWidget *parent, const char *name)
{
    auto *line = new QFrame(parent);
    line->setObjectName(QLatin1String(name));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

QLabel *CentredLabel(QWidget *parent, const char *name, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignCenter);
    label->setFont(Arial(10));
    return label;
}

QPushButton *MenuButton(QWidget *parent, const char *name, const QSize &iconSize)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setFont(Arial(10));
    button->setCursor(Qt::PointingHandCursor);
    button->setFocusPolicy(Qt::NoFocus);
    button->setIconSize(iconSize);
    return button;
}

QToolButton *PositionButton(QWidget *parent, const char *name)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setCheckable(true);
    button->setMinimumSize(40, 40);
    button->setIconSize(QSize(32, 32));
    return button;
}

void AddDisplayPositionButtons(QWidget *parent, QGridLayout *grid, QToolButton *&pos1, QToolButton *&pos2,
                               QToolButton *&pos3_2, QToolButton *&pos4_2, QToolButton *&pos3, QToolButton *&pos4)
{
    pos1 = PositionButton(parent, "bnDisplayPos1");
    pos2 = PositionButton(parent, "bnDisplayPos2");
    pos3_2 = PositionButton(parent, "bnDisplayPos3_2");
    pos4_2 = PositionButton(parent, "bnDisplayPos4_2");
    pos3 = PositionButton(parent, "bnDisplayPos3");
    pos4 = PositionButton(parent, "bnDisplayPos4");
    // Column 0 of the first row stays free for the caption that the panel puts there.
    grid->addWidget(pos1, 0, 1);
    grid->addWidget(pos2, 0, 2);
    grid->addWidget(pos3_2, 0, 3);
    grid->addWidget(pos4_2, 0, 4);
    grid->addWidget(pos3, 1, 1);
    grid->addWidget(pos4, 1, 2);
}

QLineEdit *LabelNameEdit(QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QStringLiteral("enLabelName"));
    edit->setFont(Arial(12));
    edit->setMaxLength(31);
    edit->setAlignment(Qt::AlignCenter);
    edit->setMinimumSize(20, 24);
    return edit;
}

QIcon ColourIcon(const QColor &colour)
{
    QPixmap picture(80, 20);
    picture.fill(colour);
    QPainter painter(&picture);
    painter.setPen(Qt::darkGray);
    // With the one-pixel pen the outline covers columns 0 to 78 and rows 0 to 18.
    painter.drawRect(0, 0, 78, 18);
    return QIcon(picture);
}

void FillOffsetMenu(QMenu *menu, double perDiv, bool current, const std::function<QString(double)> &format,
                    const QString &div, const QString &customize)
{
    // Clearing deletes the entries the menu owns, so an action of the earlier fill must not be
    // used after this call.
    menu->clear();
    const QString zero = current ? QStringLiteral("0 A") : QStringLiteral("0 V");
    for (int n = 4; n >= -4; --n) {
        // Only the plus is added by hand, as a negative number brings its own minus. With perDiv
        // 500 and div "Div", n = 3 gives "+3 Div (+", format(1500) and ")", while n = 0 gives "+0
        // Div (+0 V)".
        const QString sign = n >= 0 ? QStringLiteral("+") : QString();
        const QString v = n == 0 ? zero : format(double(n) * perDiv);
        menu->addAction(sign + QString::number(n) + QStringLiteral(" ") + div + QStringLiteral(" (") + sign + v +
                        QStringLiteral(")"))
            ->setData(n);
    }
    menu->addSeparator();
    // This entry gets no data, which is how ChooseOffset tells it from the entry for 0 divisions.
    menu->addAction(customize + QStringLiteral("..."));
}

} // namespace chform
