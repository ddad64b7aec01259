#pragma once
// One channel's condition button of the channel trigger grid: its index as text on the left, the
// condition's glyph on the right.

#include <QPixmap>
#include <QPushButton>

class LaTrigButton : public QPushButton
{
public:
    using QPushButton::QPushButton;

    int m_nCondition = 2;   // LevelCondition code; Any until chosen

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The condition glyph sheet: colour tiles in row 0, masks in row 16, menu icons in row 32, 12 x 16
// each at x = 12 * code; the disabled glyph at x = 72. The resource lives in a static library,
// so it is registered on first use.
const QImage &ChannelTrigGlyphs();

// The menu icon of a channel condition (code 0-5): its 12 x 16 tile of row 32, masked.
QPixmap ChannelConditionIcon(int code);
// The condition's untranslated menu text ("Low" ... "Either"; translated in the
// "LaChannelTrigger" context).
const char *ChannelConditionText(int code);
