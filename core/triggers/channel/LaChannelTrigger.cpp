/*
 * Shows a grid of buttons, each holding one condition code, and converts those codes to and from
 * the bit masks of a record level. A click remembers the button and opens a shared menu; the
 * menu's choice is then applied to the remembered button. ChannelOf ties a button index to a
 * channel for both building and loading, so the two directions agree. Setting conditions from code
 * emits no signal; only a menu choice of an edge does.
 */
#include "core/triggers/channel/LaChannelTrigger.h"

#include "core/triggers/channel/LaTrigButton.h"

#include <QMenu>
#include <QPainter>

#include <algorithm>

using namespace jx::triggers;

namespace {

// Relies on the rising, falling and either codes lying next to each other. The -1 that condition()
// gives for a bad index must stay outside that range.
bool IsEdge(int condition) { return condition >= kLevelRising && condition <= kLevelEither; }

// The word and bit of a channel in a 128-channel mask.
// The record is packed: its words are read and written by value, never bound by reference.
void SetBit(ChannelMask128 &m, int channel, uint64_t bit)
{
    if (channel < 64)
        m.low = m.low | bit;
    else
        m.high = m.high | bit;
}
uint64_t Word(const ChannelMask128 &m, int channel) { return channel < 64 ? m.low : m.high; }
// Channel 70 is bit 6 of the high word.
uint64_t Bit(int channel) { return uint64_t(1) << (channel % 64); }

} // namespace

LaChannelTrigger::LaChannelTrigger(int buttonCount, bool, QWidget *parent)
    : QWidget(parent)
{
    Build(buttonCount);
}

LaChannelTrigger::LaChannelTrigger(int buttonCount, int firstChannel, bool, QWidget *parent)
    : QWidget(parent), m_nFirstChannel(firstChannel), m_bFixedGeometry(true), m_nHGap(5)
{
    Build(buttonCount);
}

LaChannelTrigger::~LaChannelTrigger()
{
    // The menu is created without a parent, so Qt's child cleanup does not reach it and it has to
    // be deleted here.
    m_pMenu->close();
    delete m_pMenu;
}

void LaChannelTrigger::Build(int buttonCount)
{
    // The grid has room for nine rows; more buttons would lie on top of each other.
    buttonCount = std::clamp(buttonCount, 0, kMaxButtons);
    // The grid fills the frame its dialog keeps for it.
    if (parentWidget())
        setGeometry(parentWidget()->rect());
    setFont(QFont(QStringLiteral("Arial"), 9));
    for (int i = 0; i < buttonCount; ++i) {
        auto *b = new LaTrigButton(QStringLiteral("%1").arg(i), this);
        b->setObjectName(QStringLiteral("TrigBtn%1").arg(i));
        connect(b, &QPushButton::clicked, this, &LaChannelTrigger::on_TrigBtnClicked);
        m_buttons.push_back(b);
    }

    m_pMenu = new QMenu;
    // The actions are added in the order of the condition codes, because on_TrigSelected takes an
    // action's position as its code. An extra entry or separator in between would shift the codes.
    for (int code = 0; code < 6; ++code)
        m_pMenu->addAction(QIcon(ChannelConditionIcon(code)), tr(ChannelConditionText(code)));
    m_pMenu->resize(m_pMenu->sizeHint());
    connect(m_pMenu, &QMenu::triggered, this, &LaChannelTrigger::on_TrigSelected);

    LayoutButtons();
    m_nCurrent = -1;
}

LaTrigButton *LaChannelTrigger::button(int index) const
{
    return index >= 0 && index < buttonCount() ? m_buttons[size_t(index)] : nullptr;
}

int LaChannelTrigger::condition(int index) const
{
    const LaTrigButton *b = button(index);
    return b ? b->m_nCondition : -1;
}

void LaChannelTrigger::setCondition(int index, int condition)
{
    // An index or code out of range is ignored, so callers need not check first.
    if (LaTrigButton *b = button(index); b && condition >= kLevelLow && condition <= kLevelEither) {
        b->m_nCondition = condition;
        b->update();
    }
}

void LaChannelTrigger::setButtonFont(const QFont &font)
{
    setFont(font);
    for (LaTrigButton *b : m_buttons)
        b->update();
}

void LaChannelTrigger::LayoutButtons()
{
    const int W = width(), H = height(), g = m_nHGap, v = m_nVGap;
    // Eight columns need nine gaps: a width of 490 with gaps of 10 leaves 400, or 50 per button.
    const int bw = (W - 9 * g) / 8, bh = (H - 9 * v) / 8;
    for (int i = 0; i < buttonCount(); ++i) {
        const int c = i % 8, r = i / 8;
        // Column 0 is at the right edge, so numbers grow leftwards as bits do in a written word.
        // With the widths above, button 0 starts at x = 430 and button 7 at x = 10.
        const int x = W - (c + 1) * (g + bw), y = v + r * (v + bh);
        m_buttons[size_t(i)]->setGeometry(QRect(QPoint(x, y), QPoint(x + bw, y + bh)));
    }
}

void LaChannelTrigger::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The parent may have got its final size only after Build, so the grid is fitted again on
    // show. A grid with its own first channel keeps the geometry it has by then.
    if (!m_bFixedGeometry && parentWidget())
        setGeometry(parentWidget()->rect());
    LayoutButtons();
}

void LaChannelTrigger::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    LayoutButtons();
}

void LaChannelTrigger::on_tbSelectType_currentChanged(int) { LayoutButtons(); }

int LaChannelTrigger::ChannelOf(int index, bool skipFirstFour) const
{
    if (skipFirstFour && index < 4)
        return -1;
    // With first channel 64 and the first four skipped, button 4 is channel 64 and button 10 is
    // channel 70.
    const int channel = m_nFirstChannel + index - (skipFirstFour ? 4 : 0);
    return channel >= 0 && channel < kTrigChannelCount ? channel : -1;
}

void LaChannelTrigger::buildConditionMasks(int level, LaTrigRecord &record, bool skipFirstFour) const
{
    if (level < 0 || level >= kTrigLevelCount)
        return;
    ChannelMask128 &value = record.levelValue[level], &care = record.levelCare[level];
    ChannelMask128 &rise = record.levelRise[level], &fall = record.levelFall[level];
    // When several grids share a level, the one starting at channel 0 must be built first, as this
    // wipes what the others have added. The other grids only set bits, so a level that is not
    // cleared keeps its old ones.
    if (m_nFirstChannel == 0)
        value = care = rise = fall = ChannelMask128{0, 0};
    for (int i = 0; i < buttonCount(); ++i) {
        const int channel = ChannelOf(i, skipFirstFour);
        if (channel < 0)
            continue;
        const uint64_t bit = Bit(channel);
        switch (m_buttons[size_t(i)]->m_nCondition) {
        // High is care plus value, while low is care alone. A channel without a condition sets no
        // bit in the four masks.
        case kLevelHigh: SetBit(value, channel, bit); [[fallthrough]];
        case kLevelLow: SetBit(care, channel, bit); break;
        case kLevelRising: SetBit(rise, channel, bit); break;
        case kLevelFalling: SetBit(fall, channel, bit); break;
        case kLevelEither: SetBit(rise, channel, bit); SetBit(fall, channel, bit); break;
        default: break;
        }
    }
}

void LaChannelTrigger::loadConditionMasks(int level, const LaTrigRecord &record, bool skipFirstFour)
{
    if (level < 0 || level >= kTrigLevelCount)
        return;
    for (int i = 0; i < buttonCount(); ++i) {
        const int channel = ChannelOf(i, skipFirstFour);
        if (channel < 0)
            continue;
        const uint64_t bit = Bit(channel);
        // Care takes precedence here: if a record has both care and edge bits for a channel, the
        // button shows the level and the edge is dropped.
        const bool care = Word(record.levelCare[level], channel) & bit;
        const bool high = Word(record.levelValue[level], channel) & bit;
        const bool rise = Word(record.levelRise[level], channel) & bit;
        const bool fall = Word(record.levelFall[level], channel) & bit;
        int condition = kLevelAny;
        if (care)
            condition = high ? kLevelHigh : kLevelLow;
        else if (rise && fall)
            condition = kLevelEither;
        else if (rise)
            condition = kLevelRising;
        else if (fall)
            condition = kLevelFalling;
        setCondition(i, condition);
    }
}

void LaChannelTrigger::resetConditions()
{
    for (int i = 0; i < buttonCount(); ++i)
        setCondition(i, kLevelAny);
}

void LaChannelTrigger::clearEdgeConditions()
{
    for (int i = 0; i < buttonCount(); ++i)
        if (IsEdge(condition(i)))
            setCondition(i, kLevelAny);
}

void LaChannelTrigger::on_TrigBtnClicked()
{
    // sender() is set only during a signal call. Called directly, the slot finds no button and
    // forgets the current one.
    const auto found = std::find(m_buttons.begin(), m_buttons.end(), sender());
    if (found == m_buttons.end()) {
        m_nCurrent = -1;
        return;
    }
    m_nCurrent = static_cast<int>(found - m_buttons.begin());
    LaTrigButton *b = *found;
    m_pMenu->move(b->mapToGlobal(QPoint(0, b->height() - 1)));
    // show() returns at once, so m_nCurrent has to last until the menu reports a choice.
    m_pMenu->show();
}

void LaChannelTrigger::on_TrigSelected(QAction *pAction)
{
    const int code = static_cast<int>(m_pMenu->actions().indexOf(pAction));
    if (code < 0 || m_nCurrent < 0 || m_nCurrent >= buttonCount())
        return;
    setCondition(m_nCurrent, code);
    if (IsEdge(code)) {
        // The new edge is already set when this signal goes out. A directly connected slot that
        // clears edges must leave this grid out, or it removes the edge just chosen.
        emit sig_SelEdgeTrig();
        for (int i = 0; i < buttonCount(); ++i)
            if (i != m_nCurrent && IsEdge(condition(i)))
                setCondition(i, kLevelAny);
    }
}
