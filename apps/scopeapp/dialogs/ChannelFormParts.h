// The form parts that the channel-setting panels (an input channel's, a reference channel's)
// build alike: the Arial faces, separators, centred captions, the menu and display-position
// buttons and the label-name edit, each under the object name the panel gives.
#pragma once

#include <QFont>
#include <QIcon>
#include <QSize>
#include <QString>

#include <functional>

class QColor;
class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolButton;
class QWidget;

namespace chform {

QFont Arial(int points);
// A sunken horizontal line.
QFrame *Separator(QWidget *parent, const char *name);
// A caption centred in Arial 10.
QLabel *CentredLabel(QWidget *parent, const char *name, const QString &text);
// A flat menu button in Arial 10 with the pointing cursor and no focus.
QPushButton *MenuButton(QWidget *parent, const char *name, const QSize &iconSize);
// A checkable 40 x 40 display-position button with a 32 x 32 icon.
QToolButton *PositionButton(QWidget *parent, const char *name);
// The six display-position buttons "bnDisplayPos1", "bnDisplayPos2", "bnDisplayPos3_2" and
// "bnDisplayPos4_2" in row 0 and "bnDisplayPos3", "bnDisplayPos4" in row 1 of the grid, from
// column 1.
void AddDisplayPositionButtons(QWidget *parent, QGridLayout *grid, QToolButton *&pos1, QToolButton *&pos2,
                               QToolButton *&pos3_2, QToolButton *&pos4_2, QToolButton *&pos3, QToolButton *&pos4);
// The "enLabelName" edit: Arial 12, centred, at most 31 characters, at least 20 x 24.
QLineEdit *LabelNameEdit(QWidget *parent);
// An 80 x 20 swatch of the colour in a dark-grey frame: a colour menu's entry.
QIcon ColourIcon(const QColor &colour);
// The position menu refilled: +4 .. -4 divisions, each "+n <div> (+value)" with n as its data and
// the value of n divisions of perDiv as `format` gives it ("0 A" or "0 V" at 0), then a separator
// and "<customize>...".
void FillOffsetMenu(QMenu *menu, double perDiv, bool current, const std::function<QString(double)> &format,
                    const QString &div, const QString &customize);

} // namespace chform
