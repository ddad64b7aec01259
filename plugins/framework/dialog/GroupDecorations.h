#pragma once
// The group decorations of a settings dialog: beside each group title an etched line at the
// title's vertical middle, from 5 pixels right of the title to 5 pixels short of the dialog's
// right edge, and the etched rule 10 pixels above the button row. Each group's picture
// (SectionPicture.h) stands in the group's indent, under the left end of its title.

#include "plugins/framework/dialog/SectionPicture.h"

#include <QPainter>

#include <vector>

class QWidget;

void PaintGroupDecorations(QPainter &painter, const QWidget &dialog, const std::vector<const QWidget *> &titles,
                           const QWidget *button);

class QGridLayout;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;

// The indent of a group's rows, with the group's picture standing in it (empty for
// SectionPicture::None): the caller adds the rows after it. For dialogs that lay their groups
// out themselves; AddTitledGroup uses it.
QHBoxLayout *SectionIndent(SectionPicture picture);

// A group's content in its indent, held in a widget, for dialogs that stack their groups in one
// column under their titles.
QWidget *IndentedSection(QWidget *content, SectionPicture picture);

// A group of a dialog's grid: its title at (row, column) and, below it, the rows of the group,
// indented where the group's picture stands (left empty for SectionPicture::None). Returns the
// layout the rows go into. The picture is a QLabel named "sectionPicture".
QVBoxLayout *AddTitledGroup(QGridLayout *grid, int row, int column, QLabel *title,
                            SectionPicture picture = SectionPicture::None);
