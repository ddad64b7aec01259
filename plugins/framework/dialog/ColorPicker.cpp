/*
 * Holds the record colour table and draws its entries as swatches, both in the open list and in
 * the closed combo box. The item texts are just the numbers 0 to 15; the delegate and paintEvent
 * use the row or current index to look up the fill through GetColor and convert it with ToQColor.
 * InputChannelLabel is separate and formats a channel number by the block's flags.
 */
#include "plugins/framework/dialog/ColorPicker.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QStylePainter>

#include <string>

namespace {

constexpr uint32_t kFill[16] = {0x3099FF, 0x99CCFF, 0x99FFFF, 0xCCFFCC, 0xFFFFCC, 0xFFCC99, 0xFF99CC, 0xFFFFFF,
                                0xFF00FF, 0x00CCFF, 0x00FFFF, 0x00FF00, 0xFFFF00, 0xFFCC00, 0x3333E1, 0x000000};

// Draws an item as a swatch inset by 2 pixels with a black outline on the highlight or window
// colour.
class SwatchDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const int row = index.row();
        if (row < 0 || row > 15)
            return;
        painter->save();
        const bool selected = option.state & QStyle::State_Selected;
        painter->fillRect(option.rect, option.palette.color(selected ? QPalette::Highlight : QPalette::Base));
        painter->setPen(QPen(Qt::black, 1));
        painter->setBrush(CColorPicker::ToQColor(CColorPicker::GetColor(row)));
        // The 1-pixel pen reaches one pixel past the rectangle at the right and bottom, so -3
        // there leaves the same 2-pixel margin as at the top and left.
        painter->drawRect(option.rect.adjusted(2, 2, -3, -3));
        painter->restore();
    }
};

} // namespace

CColorPicker::CColorPicker(QWidget *parent) : QComboBox(parent)
{
    setItemDelegate(new SwatchDelegate(this));
}

int CColorPicker::InitItems()
{
    // Lets the list be filled again without doubling its entries.
    clear();
    for (int i = 0; i < 16; ++i)
        addItem(QString::number(i));
    setCurrentIndex(0);
    return 1;
}

uint32_t CColorPicker::GetColor(int index)
{
    return index >= 0 && index < 16 ? kFill[index] : 0;
}

uint32_t CColorPicker::GetTextColor(int index)
{
    if (index < 0 || index > 15)
        return 0;
    // The last two fills, 14 and 15, are dark and take white text; the others take black.
    return index >= 14 ? 0xFFFFFF : 0x000000;
}

QColor CColorPicker::ToQColor(uint32_t c)
{
    // Red is the lowest byte: 0x3099FF gives red 255, green 153, blue 48.
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

void CColorPicker::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.currentText.clear();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const int index = currentIndex();
    // With no selection the frame is drawn without a swatch.
    if (index < 0 || index > 15)
        return;
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(ToQColor(GetColor(index)));
    painter.drawRect(field.adjusted(2, 2, -3, -3));
}

// Port labels win over DSO numbers, and a null block gives the plain " CH n". Channel 39 is 39 /
// 32 = 1 and 39 % 32 = 7, so " B7", or " C7" when the shift flag moves the letters up by one.
std::string InputChannelLabel(const _PLUGINCFG *cfg, int32_t n)
{
    std::string text;
    const uint32_t flags = cfg ? cfg->dwFlags : 0;
    if (flags & kCfgPortLabels) {
        const char letter = char('A' + n / 32 + ((flags & kCfgPortShift) ? 1 : 0));
        text = std::string(" ") + letter + std::to_string(n % 32);
    } else if (flags & kCfgDsoChannels) {
        text = " DSO " + std::to_string(n + 1);
    } else {
        text = " CH " + std::to_string(n);
    }
    return text;
}
