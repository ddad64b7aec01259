#pragma once
// The column many settings dialogs end with: the record colours above the decode range, each
// under its titled line, stacked from the top whatever the height of the columns beside it.

class QGridLayout;
class QLabel;
class QWidget;

QGridLayout *ColourRangeColumn(QLabel *colourTitle, QWidget *colours, QLabel *rangeTitle, QWidget *range);
