/*
 * Holds what the wizard pages of the EV buses share: the base classes of the general, trigger,
 * decode and validation pages, and the functions that build their common widgets. A two-line
 * general page builds its form first, then binds it, which connects the slots by object name.
 * Channel lists rely on list index and channel number being the same, with one entry past the last
 * channel standing for a channel the scope lacks. Validation pages keep their tables in groups;
 * each table reports its error count, and the page passes on the total.
 */
#include "apps/scopeapp/ev/EVSettingsPages.h"

#include "apps/scopeapp/ev/EVTable.h"
#include "apps/scopeapp/ev/VirtualEVStruct.h"
#include "common/format/ScopeNames.h"
#include "common/pictures/Pictures.h"
#include "common/triggers/BitPattern.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QEvent>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// The width a channel list needs for its icon and its widest entry, with what its frame, padding
// and arrow take at the present font and style (the program's style sheet leaves less room than
// the plain size hint counts, and cut "DSO Channel 1" to "DSO Channel ").
void FitChannelList(QComboBox *combo)
{
    // The style is asked how wide the text field of a combo box 1000 pixels wide would be; the
    // rest is frame, padding and arrow. If the field is 960 wide, those take 40, and with a 16
    // pixel icon, the gap of 4, a text of 90 and a space of 4 the list needs 154.
    QStyleOptionComboBox opt;
    opt.initFrom(combo);
    opt.editable = false;
    opt.iconSize = combo->iconSize();
    constexpr int kProbe = 1000;
    opt.rect = QRect(0, 0, kProbe, std::max(combo->height(), combo->sizeHint().height()));
    const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, combo);
    const QFontMetrics fm(combo->font());
    int text = 0;
    for (int i = 0; i < combo->count(); ++i)
        text = std::max(text, fm.horizontalAdvance(combo->itemText(i)));
    // A space's width over, so that the text does not touch the arrow.
    const int needed = kProbe - field.width() + combo->iconSize().width() + 4 + text + fm.horizontalAdvance(QLatin1Char(' '));
    // The minimum is only ever raised, so a wider one set by the form stays, and so does the width
    // once needed for a longer entry.
    if (combo->minimumWidth() < needed)
        combo->setMinimumWidth(needed);
}

// Fits a channel list again when its font or style changes (the wizard sets both after the
// pages are built).
class ChannelListFit : public QObject
{
public:
    // The combo box is the parent, so the filter is deleted with it. It is installed on that box
    // alone, which is what makes the cast in eventFilter valid.
    explicit ChannelListFit(QComboBox *combo) : QObject(combo) { combo->installEventFilter(this); }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::FontChange:
        case QEvent::StyleChange:
        case QEvent::Polish:
        case QEvent::Show:
            FitChannelList(static_cast<QComboBox *>(watched));
            break;
        default:
            break;
        }
        // The event is only observed; returning false lets the combo box handle it as usual.
        return false;
    }
};

} // namespace

VirtualGeneralSettings_EV::VirtualGeneralSettings_EV(VirtualEVStruct *, int channelCount, int reserved,
                                                     QWidget *parent)
    : QWidget(parent), m_channelCount(channelCount), m_reserved(reserved)
{
    InitPictures();
}

void VirtualGeneralSettings_EV::on_DefaultClicked()
{
    SetDefaults();
}

// Returns true when the scope has the channel, and the list is then left alone. Otherwise a red,
// disabled entry is put at index m_channelCount and false is returned. With 2 channels, channel 3
// becomes "(Invalid) DSO Channel 4" at index 2. The list must already hold its regular entries, as
// that index is how isInvalidChoice and missingChannels recognise the extra one.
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
        // Disabled entries cannot be picked by the user, but setCurrentIndex can still select
        // them, which showSource depends on.
        item->setFlags(item->flags() & ~Qt::ItemIsEnabled);
        item->setData(QColor(255, 0, 0), Qt::ForegroundRole);
    }
    FitChannelList(combo);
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
    // A one-pixel outline reaches one pixel beyond the rectangle's size, so 11 here covers pixels
    // 2 to 13, the same as the 12 wide fill.
    painter.drawRect(QRect(2, 2, 11, 11));
    return pixmap;
}

// Takes the probe list's index: 0 shows the x10 picture, 1 the caution text. Another value, such
// as -1 for no selection, leaves the label as it is.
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

// Appends without clearing, so it is meant for an empty list, once; a second call would break the
// match between index and channel.
void VirtualGeneralSettings_EV::fillChannelItems(QComboBox *combo) const
{
    for (int i = 0; i < m_channelCount; ++i)
        combo->addItem(QIcon(channelIcon(true, i, dso::ChannelColor(i))), QStringLiteral("DSO Channel %1").arg(i + 1));
    combo->setIconSize(QSize(16, 16));
    // The property marks a list that already has its filter, so no list gets two.
    if (!combo->property("channelListFit").toBool()) {
        combo->setProperty("channelListFit", true);
        new ChannelListFit(combo);
    }
    FitChannelList(combo);
}

// For a missing channel the entry to select is the one setChannelItems has just appended, the
// last. A source of -1 counts as below the channel count and leaves the list with nothing
// selected.
void VirtualGeneralSettings_EV::showSource(QComboBox *list, int source)
{
    if (setChannelItems(source, list))
        list->setCurrentIndex(source);
    else
        list->setCurrentIndex(list->count() - 1);
}

// The arrays run in parallel, one element per line. The pictures may be null for a form without
// hints; otherwise each hint is set directly, since a probe list whose index does not change emits
// no signal.
void VirtualGeneralSettings_EV::showLines(const EV_SETTINGS_LINE *lines, QComboBox *const *sources,
                                          QComboBox *const *probes, int count, QLabel *const *pictures)
{
    for (int i = 0; i < count; ++i) {
        showSource(sources[i], lines[i].sSource);
        probes[i]->setCurrentIndex(lines[i].ucProbeKind);
        if (pictures)
            showProbeHint(pictures[i], lines[i].ucProbeKind);
    }
}

// Counts the lists standing on the invalid entry, whose index is the channel count. Two lines both
// set to missing channels give 2.
int VirtualGeneralSettings_EV::missingChannels(std::initializer_list<const QComboBox *> sources) const
{
    int missing = 0;
    for (const QComboBox *list : sources)
        missing += list->currentIndex() == m_channelCount ? 1 : 0;
    return missing;
}

// The reverse of showLines: list indexes go back into the line blocks, and all lines get the same
// threshold.
void VirtualGeneralSettings_EV::takeLines(EV_SETTINGS_LINE *lines, const QComboBox *const *sources,
                                          const QComboBox *const *probes, int count, int64_t threshold,
                                          NoProbe none)
{
    for (int i = 0; i < count; ++i) {
        EV_SETTINGS_LINE &line = lines[i];
        const int probe = probes[i]->currentIndex();
        line.ucReserved = 0;
        line.sSource = int16_t(sources[i]->currentIndex());
        line.i64Threshold = threshold;
        line.ucHysteresis = 50;
        // With NoProbe::X10 an empty probe list is stored as kind 0; with another choice its -1
        // becomes 255 in the unsigned byte. The attenuation follows from the kind just stored:
        // kind 0 gives 10, every other kind 0.
        line.ucProbeKind = uint8_t(probe < 0 && none == NoProbe::X10 ? 0 : probe);
        line.ucProbeAtten = line.ucProbeKind == 0 ? 10 : 0;
    }
}

// The order is part of the data: the index is stored as the probe kind, and showProbeHint and
// takeLines both read 0 as x10.
void VirtualGeneralSettings_EV::addProbeKinds(std::initializer_list<QComboBox *> probes)
{
    for (QComboBox *probe : probes) {
        probe->addItem(QStringLiteral("x10"));
        probe->addItem(QStringLiteral("Direct-in"));
    }
}

void VirtualGeneralSettings_EV::startTwoLines(QComboBox *first, QComboBox *second, QComboBox *firstProbe,
                                              QComboBox *secondProbe)
{
    fillChannelItems(first);
    fillChannelItems(second);
    addProbeKinds({firstProbe, secondProbe});
    firstProbe->setCurrentIndex(0);
    secondProbe->setCurrentIndex(0);
    first->setCurrentIndex(0);
    // The two lines start on different channels where possible; a one-channel scope has both on
    // index 0.
    second->setCurrentIndex(m_channelCount > 1 ? 1 : 0);
}

// These slots are connected by name, so each name must match the objectName that
// EVBuildTwoLineChannels gives the list. A changed source reports the errors of both lines, not
// just its own.
void EVTwoLineGeneral::on_cbProbe_SCL_currentIndexChanged(int iIndex) { showProbeHint(m_picture[0], iIndex); }
void EVTwoLineGeneral::on_cbProbe_SDA_currentIndexChanged(int iIndex) { showProbeHint(m_picture[1], iIndex); }
void EVTwoLineGeneral::on_cbSCL_currentIndexChanged(int) { emit sig_Valid(lineErrors()); }
void EVTwoLineGeneral::on_cbSDA_currentIndexChanged(int) { emit sig_Valid(lineErrors()); }

// Call it once, after the form is built: connectSlotsByName finds only children that exist and are
// named by then, and a second call would connect the slots twice. The pointers are stored first
// because the slots use them.
void EVTwoLineGeneral::bindLines(const EVTwoLineForm &form)
{
    m_source[0] = form.cbSCL;
    m_source[1] = form.cbSDA;
    m_picture[0] = form.lbSCLPic;
    m_picture[1] = form.lbSDAPic;
    QMetaObject::connectSlotsByName(this);
}

int EVTwoLineGeneral::lineErrors() const
{
    return missingChannels({m_source[0], m_source[1]});
}

VirtualTriggerSettings_EV::VirtualTriggerSettings_EV(VirtualEVStruct *, QWidget *parent) : QWidget(parent)
{
    InitPictures();
}

void VirtualTriggerSettings_EV::on_DefaultClicked()
{
    SetDefaults();
}

// Accepts sources up to 3 and stops at the first one above; a count of 0 gives true.
bool VirtualTriggerSettings_EV::validCodes(const EV_SETTINGS_LINE *lines, int count)
{
    for (int i = 0; i < count; ++i)
        if (lines[i].sSource > 3)
            return false;
    return true;
}

// The pattern holds 0 to 64 characters.
void VirtualTriggerSettings_EV::patternBits(const QString &text, int width, uint32_t &value, uint32_t &mask)
{
    const int length = std::clamp(width, 0, jx::triggers::BitPattern::kMaxLength);
    // The Latin-1 copy is a temporary that lives until the end of this statement, so the pointer
    // must not be kept beyond the call.
    EVReadPattern(text.toLatin1().constData(), length, value, mask);
}

// The reverse of patternBits, with the same clamp, so a width of 70 is cut to the same length in
// both directions.
QString VirtualTriggerSettings_EV::patternText(uint32_t value, uint32_t mask, int width)
{
    const int length = std::clamp(width, 0, jx::triggers::BitPattern::kMaxLength);
    return QString::fromLatin1(EVPatternText(value, mask, length).c_str());
}

VirtualDecodeSettings_EV::VirtualDecodeSettings_EV(VirtualEVStruct *, QWidget *parent) : QWidget(parent)
{
    InitPictures();
}

void VirtualDecodeSettings_EV::on_DefaultClicked()
{
    SetDefaults();
}

void EVPromptedDecode::addPrompt(QVBoxLayout *top, QWidget *row)
{
    m_prompt = row;
    top->addWidget(row);
}

VirtualEVSettings_EV::VirtualEVSettings_EV(VirtualEVStruct *, QWidget *parent) : QWidget(parent)
{
    InitPictures();
}

void VirtualEVSettings_EV::on_DefaultClicked()
{
    SetDefaults();
}

// Fixes the table at the size of its content by making minimum and maximum equal. With a hidden
// row header, columns of 30, 100, 60 and 80, a header 25 high and three rows of 20, the result is
// 270 by 89.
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

// Widens or narrows a table to the page's scroll area, which is looked up by its object name; a
// page without one keeps the content size. An area 500 wide with a 16 pixel scroll bar gives 455.
// Run fitTable first, since the height is taken from the minimum it set.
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

// Creates the group's table, hidden at first, and wires it to the three buttons. The returned
// index is the group's handle in all the other group methods, so groups are only appended.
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
    // The lambdas capture this index instead of a pointer to the group, because a later append may
    // move the groups in memory.
    const int index = m_groups.size();
    m_groups.append(g);
    connect(g.table, &EVTable::sig_TableError_Changed, this,
            [this, index](int, int count) { tableErrorChanged(index, count); });
    connect(button, &QAbstractButton::clicked, this, [this, index] { toggleGroup(index); });
    connect(selectAll, &QAbstractButton::clicked, this, [this, index] { selectGroup(index, true); });
    connect(deselectAll, &QAbstractButton::clicked, this, [this, index] { selectGroup(index, false); });

    QPalette blue = button->palette();
    blue.setColor(QPalette::Button, QColor(Qt::blue));
    button->setPalette(blue);
    button->setAutoFillBackground(true);
    // The program's own style sheet paints buttons over their palette: the colours go into the
    // buttons' style sheets as well.
    const QString background = QStringLiteral(" %1 { background-color: %2; }");
    // The rule is limited to the button's own class: for a QPushButton it reads "QPushButton {
    // background-color: #0000ff; }". It is appended, so styles set earlier are kept.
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

// The count replaces the group's last one and is not a difference. If two groups hold 2 and 1
// errors and the second drops to 0, the page emits 2.
void VirtualEVSettings_EV::tableErrorChanged(int group, int count)
{
    // Attributed to the reporting table, not to its kind: several tables may share a kind.
    m_groups[group].errors = count;
    emit sig_Valid(errorTotal());
}

// Sets the flag, the arrow icon and the table together, so they cannot disagree. An absent group's
// table stays hidden even when expanded is true. While the page itself is hidden, isVisible is
// false and no fitting is done.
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

// Opens the group first, so the user sees which rows the button changes.
void VirtualEVSettings_EV::selectGroup(int group, bool checked)
{
    setGroupExpanded(group, true);
    EVTable *table = m_groups[group].table;
    for (int r = 0; r < table->itemCount(); ++r)
        table->setItemEnabled(r, checked);
}

// The expand buttons are left out on purpose of this switch: a group can still be opened and read
// while its rows are locked.
void VirtualEVSettings_EV::setGroupTablesEnabled(bool enabled)
{
    for (Group &g : m_groups) {
        g.table->setEnabled(enabled);
        g.selectAll->setEnabled(enabled);
        g.deselectAll->setEnabled(enabled);
    }
}

// An absent group is also collapsed, so it comes back closed when it is present again. The
// separator may be null. The last call applies the new state to icon and table, and needs present
// to be set before it.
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

// The order matters: the columns take their content width, fitTable adds them up and fixes the
// height, and fitTableToArea then replaces the width.
void VirtualEVSettings_EV::fitGroupTables()
{
    for (Group &g : m_groups) {
        g.table->resizeColumnsToContents();
        fitTable(g.table);
        fitTableToArea(g.table);
        // Column 1 absorbs the difference between the area's width and the other columns.
        g.table->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    }
}

// The icon is made on the first call, not at program start, because pixmaps need the application
// object to exist. Later calls return a cheap shared copy.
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

// The returned layout is already installed on the page and owned by it, so the page must not have
// a layout before.
QVBoxLayout *EVFormTop(QWidget *page, const char *name, int width, int height, const QString &title)
{
    page->setObjectName(QLatin1String(name));
    page->resize(width, height);
    page->setFont(QFont(QStringLiteral("Arial")));
    page->setWindowTitle(title);
    return new QVBoxLayout(page);
}

QLabel *EVNamedLabel(QWidget *parent, const char *name, const QString &text)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

// The width is only a floor: for a channel list, FitChannelList may raise it, using the icon size
// set here.
QComboBox *EVNamedCombo(QWidget *parent, const char *name, int width)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(QLatin1String(name));
    c->setMinimumWidth(width);
    c->setIconSize(QSize(16, 16));
    return c;
}

// The row is a child of the page but in no layout yet; the caller places it. The texts are looked
// up in the given translation context, so each page can use its own translations.
QWidget *EVOverwriteRow(QWidget *page, const char *context)
{
    auto *prompt = new QWidget(page);
    prompt->setObjectName(QStringLiteral("wdOverwrite"));
    auto *row = new QHBoxLayout(prompt);
    row->setContentsMargins(0, 0, 0, 0);
    auto *text = new QLabel(
        QCoreApplication::translate(
            context, "The previous settings have been changed. \nDo you want to overwrite the settings to default?"),
        prompt);
    text->setObjectName(QStringLiteral("lbOverwrite"));
    text->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));
    row->addWidget(text);
    static const char *const buttons[2][2] = {{"btnOverwrite", "Overwrite"}, {"btnCancel", "Cancel"}};
    for (const auto &b : buttons) {
        auto *button = new QPushButton(QCoreApplication::translate(context, b[1]), prompt);
        button->setObjectName(QLatin1String(b[0]));
        row->addWidget(button);
    }
    row->addStretch();
    return prompt;
}

QLineEdit *EVNamedPatternEdit(QWidget *parent, const char *name)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setFixedWidth(80);
    return e;
}

// Builds the grid with one row per line: name, source, probe text, probe, picture. The group owns
// the widgets, the returned struct merely points to them, and inner lets a caller add more below
// the grid.
EVTwoLineChannels EVBuildTwoLineChannels(QWidget *page, const QString &title, const QString &firstName,
                                         const QString &secondName, const QString &probeText)
{
    EVTwoLineChannels c;
    c.group = new QGroupBox(title, page);
    c.group->setObjectName(QStringLiteral("groupBox_2"));
    c.inner = new QVBoxLayout(c.group);
    c.grid = new QGridLayout;
    const QMargins m = c.grid->contentsMargins();
    c.grid->setContentsMargins(m.left(), m.top(), m.right(), 0);
    const auto label = [&c](const char *name, const QString &text) { return EVNamedLabel(c.group, name, text); };
    const auto combo = [&c](const char *name, int width) { return EVNamedCombo(c.group, name, width); };
    struct Names
    {
        const char *name, *source, *probeText, *probe, *picture;
    };
    // The object names stay SCL and SDA whatever texts the bus shows, because the slots of
    // EVTwoLineGeneral are tied to them.
    const Names names[2] = {{"lbSCL", "cbSCL", "label_2", "cbProbe_SCL", "lbSCLPic"},
                            {"lbSDA", "cbSDA", "label_3", "cbProbe_SDA", "lbSDAPic"}};
    for (int k = 0; k < 2; ++k) {
        c.name[k] = label(names[k].name, k == 0 ? firstName : secondName);
        c.grid->addWidget(c.name[k], k, 0);
        c.source[k] = combo(names[k].source, 140);
        c.grid->addWidget(c.source[k], k, 1);
        c.grid->addWidget(label(names[k].probeText, probeText), k, 2);
        c.probe[k] = combo(names[k].probe, 80);
        c.grid->addWidget(c.probe[k], k, 3);
        c.picture[k] = label(names[k].picture, QString());
        c.grid->addWidget(c.picture[k], k, 4);
    }
    // An empty sixth column takes the spare width and keeps the lists at the left.
    c.grid->setColumnStretch(5, 1);
    c.inner->addLayout(c.grid);
    return c;
}

EVVoltageRow EVAddWorkingVoltage(QVBoxLayout *top, QWidget *page, const QString &text, double volts)
{
    EVVoltageRow v;
    v.row = new QHBoxLayout;
    v.row->setContentsMargins(9, 0, 0, 0);
    auto *label = new QLabel(text, page);
    label->setObjectName(QStringLiteral("lbVoltage"));
    v.row->addWidget(label);
    v.spin = new QDoubleSpinBox(page);
    v.spin->setObjectName(QStringLiteral("spWorkVoltage"));
    // The range is set before the value, because setValue clamps to it: 0.2 would show as 0.5, and
    // 30 as 24.
    v.spin->setRange(0.5, 24);
    v.spin->setSingleStep(0.1);
    v.spin->setValue(volts);
    v.spin->setSuffix(QStringLiteral(" V"));
    v.spin->setMinimumWidth(80);
    v.row->addWidget(v.spin);
    v.row->addStretch();
    top->addLayout(v.row);
    return v;
}

// Fills the form's own pointers as well as returning the parts, so it has to run before bindLines
// reads those pointers.
EVTwoLineForm::Parts EVTwoLineForm::buildTwoLines(QWidget *page, const char *name, int width, int height,
                                                  const Texts &texts, const char *gridName, double volts)
{
    Parts p;
    p.top = EVFormTop(page, name, width, height, texts.form);
    p.top->setObjectName(QStringLiteral("verticalLayout"));
    p.channels = EVBuildTwoLineChannels(page, texts.group, texts.scl, texts.sda, texts.probe);
    p.channels.grid->setObjectName(QLatin1String(gridName));
    p.channels.hand(cbSCL, cbProbe_SCL, lbSCLPic, cbSDA, cbProbe_SDA, lbSDAPic);
    p.top->addWidget(p.channels.group);
    p.voltage = EVAddWorkingVoltage(p.top, page, texts.voltage, volts);
    spWorkVoltage = p.voltage.spin;
    return p;
}

// Rounds to hundredths, then scales to millionths: 1.234 gives 123 and so 1230000. Rounding rather
// than truncating matters because 0.29 * 100 falls just below 29 in binary floating point.
int64_t EVMillionths(double value)
{
    return int64_t(std::llround(value * 100)) * 10000;
}

// The parameters are references to the caller's pointers, index 0 being the first line. Only
// pointers are copied; the widgets still belong to their Qt parent.
void EVTwoLineChannels::hand(QComboBox *&firstSource, QComboBox *&firstProbe, QLabel *&firstPicture,
                             QComboBox *&secondSource, QComboBox *&secondProbe, QLabel *&secondPicture) const
{
    firstSource = source[0];
    firstProbe = probe[0];
    firstPicture = picture[0];
    secondSource = source[1];
    secondProbe = probe[1];
    secondPicture = picture[1];
}
