/*
 * Creates a colour picker for each name, then the hidden ones, and reaches them all by one index.
 * As hidden pickers come last, a shown picker and its label share the same index. InitItems has to
 * fill the lists before SetIndex can select a colour.
 */
#include "plugins/framework/dialog/ColourPickerGrid.h"

#include "plugins/framework/dialog/ColorPicker.h"

#include <QGridLayout>
#include <QLabel>

#include <algorithm>

ColourPickerGrid::ColourPickerGrid(const QStringList &names, int columns, int hidden, QWidget *parent)
    : QWidget(parent)
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    // Guards the divisions below against zero.
    columns = std::max(columns, 1);
    for (int i = 0; i < names.size() + hidden; ++i) {
        // Children of the grid, the hidden ones too: a widget left behind would outlive the
        // plug-in's code once the host unloads it.
        auto *picker = new CColorPicker(this);
        if (i < names.size()) {
            auto *label = new QLabel(names[i]);
            // Each pair takes two grid columns: with columns = 2, picker 3 goes to row 1, its
            // label in column 2 and itself in column 3.
            grid->addWidget(label, i / columns, (i % columns) * 2);
            m_labels.push_back(label);
            grid->addWidget(picker, i / columns, (i % columns) * 2 + 1);
        } else {
            picker->hide();
        }
        m_pickers.push_back(picker);
    }
}

void ColourPickerGrid::InitItems()
{
    for (CColorPicker *picker : m_pickers)
        picker->InitItems();
}

void ColourPickerGrid::SetIndex(int picker, int colour)
{
    m_pickers[size_t(picker)]->setCurrentIndex(colour);
}

int ColourPickerGrid::Index(int picker) const
{
    return std::max(m_pickers[size_t(picker)]->currentIndex(), 0);
}
