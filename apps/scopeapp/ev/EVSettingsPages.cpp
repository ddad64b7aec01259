#include "apps/scopeapp/ev/EVSettingsPages.h"

#include "apps/scopeapp/ev/EVTable.h"
#include "common/format/ScopeNames.h"
#include "common/pictures/Pictures.h"
#include "common/triggers/BitPattern.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardItemModel>

VirtualGeneralSettings_EV::VirtualGeneralSettings_EV(VirtualEVStruct *, int channelCount, int reserved,
                                                     QWidget *parent)
    : QWidget(parent), m_channelCount(channelCount), m_reserved(reserved)
{
    InitPictures();
}

bool VirtualGeneralSettings_EV::setChannelItems(int channel, QComboBox *combo)
{
    if (channel < m_channelCount)
        return true;
    // One invalid entry at most: a reload replaces the one an earlier load appended.
    while (combo->count() > m_channelCount && combo->count() > 0)
        combo->removeItem(combo->count() - 1);
    combo->addItem(QIcon(channelIcon(true, channel, dso::ChannelColor(channel))),
                   tr("(Invalid) DSO Channel %1").arg(channel + 1));
    if (auto *model = qobject_cast<QStandardItemModel *>(combo->model())) {
        QStandardItem *item = model->item(combo->count() - 1);
        item->setFlags(item->flags() & ~Qt::ItemIsEnabled);
        item->setData(QColor(255, 0, 0), Qt::ForegroundRole);
    }
    return false;
}

bool VirtualGeneralSettings_EV::isInvalidChoice(const QComboBox *combo) const
{
    return combo->currentIndex() >= m_channelCount;
}

QPixmap VirtualGeneralSettings_EV::channelIcon(bool filled, int, const QColor &colour)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    const QRect rect(2, 2, 12, 12);
    if (filled)
        painter.fillRect(rect, colour);
    painter.drawRect(QRect(2, 2, 11, 11));
    return pixmap;
}

void VirtualGeneralSettings_EV::showProbeHint(QLabel *label, int probe)
{
    if (probe == 0) {
        label->clear();
        InitPictures();
        label->setPixmap(QPixmap(QStringLiteral(":/Pic/res/Probe_x10.png")).scaledToHeight(30, Qt::FastTransformation));
    } else if (probe == 1) {
        label->clear();
        label->setText(tr("Caution: 50ohm resistance is required"));
    }
}

void VirtualGeneralSettings_EV::fillChannelItems(QComboBox *combo) const
{
    for (int i = 0; i < m_channelCount; ++i)
        combo->addItem(QIcon(channelIcon(true, i, dso::ChannelColor(i))), QStringLiteral("DSO Channel %1").arg(i + 1));
    combo->setIconSize(QSize(16, 16));
}

VirtualTriggerSettings_EV::VirtualTriggerSettings_EV(VirtualEVStruct *, QWidget *parent) : QWidget(parent)
{
    InitPictures();
}

bool VirtualTriggerSettings_EV::validCodes(const EV_SETTINGS_LINE *lines, int count)
{
    for (int i = 0; i < count; ++i)
        if (lines[i].sSource > 3)
            return false;
    return true;
}

void VirtualTriggerSettings_EV::patternBits(const QString &text, int width, uint32_t &value, uint32_t &mask)
{
    jx::triggers::BitPattern pattern;
    pattern.SetLength(width, true);
    pattern.fromText(text.toLatin1().constData());
    value = 0;
    mask = 0;
    for (int i = 0; i < width; ++i) {
        const char c = pattern.characters[i];
        mask = mask << 1 | uint32_t(c != 'X');
        value = value << 1 | uint32_t(c == '1');
    }
}

QString VirtualTriggerSettings_EV::patternText(uint32_t value, uint32_t mask, int width)
{
    jx::triggers::BitPattern pattern;
    pattern.SetLength(width, true);
    for (int i = 0; i < width; ++i) {
        const int bit = width - 1 - i;
        pattern.characters[i] = (mask >> bit & 1) ? ((value >> bit & 1) ? '1' : '0') : 'X';
    }
    char text[jx::triggers::BitPattern::kMaxLength + 2] = {};
    pattern.toText(text, 16);
    return QString::fromLatin1(text);
}

VirtualDecodeSettings_EV::VirtualDecodeSettings_EV(VirtualEVStruct *, QWidget *parent) : QWidget(parent)
{
    InitPictures();
}

VirtualEVSettings_EV::VirtualEVSettings_EV(VirtualEVStruct *, QWidget *parent) : QWidget(parent)
{
    InitPictures();
}

void VirtualEVSettings_EV::fitTable(EVTable *table)
{
    int width = table->verticalHeader()->isHidden() ? 0 : table->verticalHeader()->width();
    for (int c = 0; c < table->columnCount(); ++c)
        width += table->columnWidth(c);
    // A hidden header (the UART measured-baud table's) takes no room.
    int height = (table->horizontalHeader()->isHidden() ? 0 : table->horizontalHeader()->height()) + 4;
    for (int r = 0; r < table->rowCount(); ++r)
        height += table->rowHeight(r);
    table->setMinimumSize(width, height);
    table->setMaximumSize(width, height);
}

void VirtualEVSettings_EV::fitTableToArea(EVTable *table)
{
    auto *area = findChild<QScrollArea *>(QStringLiteral("TableArea"));
    if (!area)
        return;
    int width = area->width();
    if (!area->verticalScrollBar()->isHidden())
        width -= area->verticalScrollBar()->width();
    width -= 29;
    // Before the page is first laid out the area has no width yet: the content size stays.
    if (width <= 0)
        return;
    // The height fitTable gave, which the table takes once it is laid out.
    const QSize size(width, table->minimumHeight());
    table->setMinimumSize(size);
    table->setMaximumSize(size);
}

int VirtualEVSettings_EV::errorTotal() const
{
    int total = 0;
    for (const Group &g : m_groups)
        total += g.errors;
    return total;
}

int VirtualEVSettings_EV::addLimitGroup(QAbstractButton *button, QAbstractButton *selectAll,
                                        QAbstractButton *deselectAll, QLayout *tableLayout,
                                        const QColor &toolColour)
{
    Group g;
    g.button = button;
    g.selectAll = selectAll;
    g.deselectAll = deselectAll;
    g.table = new EVTable(this);
    g.table->setColumnCount(4);
    // Sized to its rows: the page's scroll area scrolls, not the table.
    g.table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g.table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g.table->hide();
    tableLayout->addWidget(g.table);
    const int index = m_groups.size();
    m_groups.append(g);
    connect(g.table, &EVTable::sig_TableError_Changed, this,
            [this, index](int, int count) { tableErrorChanged(index, count); });

    QPalette blue = button->palette();
    blue.setColor(QPalette::Button, QColor(Qt::blue));
    button->setPalette(blue);
    button->setAutoFillBackground(true);
    // The program's own style sheet paints buttons over their palette: the colours go into the
    // buttons' style sheets as well.
    const QString background = QStringLiteral(" %1 { background-color: %2; }");
    button->setStyleSheet(button->styleSheet() +
                          background.arg(QLatin1String(button->metaObject()->className()), QColor(Qt::blue).name()));
    button->setIcon(ToolboxHideIcon());
    for (QAbstractButton *tool : {selectAll, deselectAll}) {
        QPalette p = tool->palette();
        p.setColor(QPalette::Button, toolColour);
        tool->setPalette(p);
        tool->setAutoFillBackground(true);
        tool->setStyleSheet(tool->styleSheet() +
                            background.arg(QLatin1String(tool->metaObject()->className()), toolColour.name()));
    }
    selectAll->setToolTip(tr("Select All"));
    deselectAll->setToolTip(tr("Deselect All"));
    return index;
}

void VirtualEVSettings_EV::tableErrorChanged(int group, int count)
{
    // Attributed to the reporting table, not to its kind: several tables may share a kind.
    m_groups[group].errors = count;
    emit sig_Valid(errorTotal());
}

void VirtualEVSettings_EV::setGroupExpanded(int group, bool expanded)
{
    Group &g = m_groups[group];
    g.expanded = expanded;
    g.button->setIcon(expanded ? ToolboxShowIcon() : ToolboxHideIcon());
    g.table->setVisible(expanded && g.present);
    // A table shown for the first time has its real row heights only now.
    if (g.table->isVisible())
        fitGroupTables();
}

void VirtualEVSettings_EV::toggleGroup(int group)
{
    setGroupExpanded(group, !m_groups[group].expanded);
}

void VirtualEVSettings_EV::selectGroup(int group, bool checked)
{
    setGroupExpanded(group, true);
    EVTable *table = m_groups[group].table;
    for (int r = 0; r < table->itemCount(); ++r)
        table->setItemEnabled(r, checked);
}

void VirtualEVSettings_EV::setGroupTablesEnabled(bool enabled)
{
    for (Group &g : m_groups) {
        g.table->setEnabled(enabled);
        g.selectAll->setEnabled(enabled);
        g.deselectAll->setEnabled(enabled);
    }
}

void VirtualEVSettings_EV::setGroupPresent(int group, bool present, QWidget *separator)
{
    Group &g = m_groups[group];
    g.present = present;
    if (!present)
        g.expanded = false;
    g.button->setVisible(present);
    g.selectAll->setVisible(present);
    g.deselectAll->setVisible(present);
    if (separator)
        separator->setVisible(present);
    setGroupExpanded(group, g.expanded);
}

void VirtualEVSettings_EV::fitGroupTables()
{
    for (Group &g : m_groups) {
        g.table->resizeColumnsToContents();
        fitTable(g.table);
        fitTableToArea(g.table);
        g.table->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    }
}

QIcon ToolboxShowIcon()
{
    static const QIcon icon = [] {
        InitPictures();
        return QIcon(QStringLiteral(":/Pic/res/Toolbox_Show.png"));
    }();
    return icon;
}

QIcon ToolboxHideIcon()
{
    static const QIcon icon = [] {
        InitPictures();
        return QIcon(QStringLiteral(":/Pic/res/Toolbox_Hide.png"));
    }();
    return icon;
}
