/*
 * Stacks two titled groups in a new parentless grid that the caller has to place in a dialog.
 */
#include "plugins/framework/dialog/ColourRangeColumn.h"

#include "plugins/framework/dialog/GroupDecorations.h"

#include <QGridLayout>
#include <QVBoxLayout>

QGridLayout *ColourRangeColumn(QLabel *colourTitle, QWidget *colours, QLabel *rangeTitle, QWidget *range)
{
    auto *column = new QGridLayout;
    AddTitledGroup(column, 0, 0, colourTitle, SectionPicture::Color)->addWidget(colours);
    AddTitledGroup(column, 2, 0, rangeTitle, SectionPicture::Range)->addWidget(range);
    // The empty row 4 takes the spare height, which keeps both groups at the top.
    column->setRowStretch(4, 1);
    return column;
}
