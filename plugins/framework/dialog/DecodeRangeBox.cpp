/*
 * Lays out two combo boxes whose lists differ only in the first entry, and carries stored indexes
 * into and out of them. Values that are too large are settled when they are set, and a missing
 * selection when it is read.
 */
#include "plugins/framework/dialog/DecodeRangeBox.h"

#include "plugins/framework/dialog/DecodeRange.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

#include <algorithm>

namespace {

// Index of the last entry of DecodeRangeItems; the two have to change together.
constexpr uint32_t kLastChoice = 6;

uint32_t indexOf(const QComboBox *box)
{
    // currentIndex is -1 with nothing selected, which would turn into a huge unsigned value; it
    // reads as 0.
    return uint32_t(std::max(box->currentIndex(), 0));
}

} // namespace

DecodeRangeBox::DecodeRangeBox(QWidget *parent) : DecodeRangeBox(Texts{}, parent) {}

DecodeRangeBox::DecodeRangeBox(const Texts &texts, QWidget *parent) : QWidget(parent)
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    m_from = new QComboBox;
    m_from->addItems(DecodeRangeItems(tr("Buffer Head")));
    m_to = new QComboBox;
    m_to->addItems(DecodeRangeItems(tr("Buffer Tail")));
    int row = 0;
    // A heading takes row 0 and moves From and To down by one.
    if (!texts.heading.isEmpty())
        grid->addWidget(new QLabel(texts.heading), row++, 0);
    grid->addWidget(new QLabel(texts.from.isEmpty() ? tr("From") : texts.from), row, 0);
    grid->addWidget(m_from, row++, 1);
    grid->addWidget(new QLabel(texts.to.isEmpty() ? tr("To") : texts.to), row, 0);
    grid->addWidget(m_to, row, 1);
}

void DecodeRangeBox::SetIndexes(uint32_t from, uint32_t to)
{
    m_from->setCurrentIndex(int(std::min(from, kLastChoice)));
    m_to->setCurrentIndex(int(std::min(to, kLastChoice)));
}

void DecodeRangeBox::SetIndexesOrFirst(uint32_t from, uint32_t to)
{
    // A stored 9 selects entry 0 here, where SetIndexes alone would select entry 6.
    SetIndexes(from > kLastChoice ? 0 : from, to > kLastChoice ? 0 : to);
}

uint32_t DecodeRangeBox::FromIndex() const
{
    return indexOf(m_from);
}

uint32_t DecodeRangeBox::ToIndex() const
{
    return indexOf(m_to);
}
