/*
 * Builds a form of collapsible limit tables and moves limits between those tables and a bus's
 * limit block. The constructor creates the prompt, the checkbox and the empty groups; addTable
 * then places tables in them by group index. A load reads the bus parameters first, then fills the
 * tables from either the standard rows or the stored slots. A store takes the table rows back to
 * their slots through sourceRows, slotOf and limitSlot. Filling tables or opening a group ends in
 * resizeEvent, which sizes the tables.
 */
#include "apps/scopeapp/ev/EvLimitPage.h"

#include "apps/scopeapp/ev/EVTable.h"
#include "apps/scopeapp/ev/EvLimitFormat.h"
#include "apps/scopeapp/ev/VirtualEVStruct.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QSpacerItem>
#include <QToolButton>
#include <QVBoxLayout>

#include <cstring>

// Copies the mask into the low end of a zeroed 64-bit value, so bytes beyond its width read as
// zero. With a little-endian host and bytes = 2, the bytes 0x01 0x02 give 0x0201. bytes must not
// exceed 8, the size of v.
uint64_t EvLimitMask(const uint8_t *mask, int bytes)
{
    uint64_t v = 0;
    std::memcpy(&v, mask, size_t(bytes));
    return v;
}

void EvLimitSetMask(uint8_t *mask, int bytes, uint64_t value)
{
    std::memcpy(mask, &value, size_t(bytes));
}

namespace {

bool testBit(const uint8_t *mask, int bytes, int bit)
{
    return EvLimitMask(mask, bytes) >> bit & 1;
}

// Reads the whole mask, changes one bit and writes the mask back, so neighbouring rows keep their
// bits. The 1 is widened to 64 bits before the shift because bit can pass 31.
void writeBit(uint8_t *mask, int bytes, int bit, bool on)
{
    uint64_t v = EvLimitMask(mask, bytes);
    if (on)
        v |= uint64_t(1) << bit;
    else
        v &= ~(uint64_t(1) << bit);
    EvLimitSetMask(mask, bytes, v);
}

// Colours the button through both its palette and its style sheet. The rule is appended to the
// sheet the button already has, so a base sheet must be set before this call: a later
// setStyleSheet would replace the colour. The class name serves as the selector, so the rule
// matches the button itself.
void paintButton(QAbstractButton *button, const QColor &colour)
{
    QPalette p = button->palette();
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        p.setColor(g, QPalette::Button, colour);
    button->setPalette(p);
    button->setAutoFillBackground(true);
    // The program's own style sheet paints buttons over their palette: the colour goes into the
    // button's style sheet as well.
    button->setStyleSheet(button->styleSheet() + QStringLiteral(" %1 { background-color: %2; }")
                                                     .arg(QLatin1String(button->metaObject()->className()),
                                                          colour.name()));
}

} // namespace

// Lays out the prompt row, the checkbox row and the scroll area from top to bottom, with one
// collapsed group per GroupForm. No table exists yet when it returns; addTable needs the groups
// made here and the header texts in lstHeader.
EvLimitPage::EvLimitPage(VirtualEVStruct *data, QWidget *parent, const char *objectName,
                         const QVector<GroupForm> &groups, const QColor &toolColour)
    : VirtualEVSettings_EV(data, parent)
{
    // The texts belong to the bus page's own translation context.
    const auto text = [objectName](const char *source) { return QCoreApplication::translate(objectName, source); };
    setObjectName(QLatin1String(objectName));
    resize(713, 583);
    setFont(QFont(QStringLiteral("Arial")));
    setWindowTitle(text("Form"));
    lstHeader = QStringList{text("Name"), text("Description"), text("Min"), text("Max")};

    auto *top = new QVBoxLayout(this);
    top->setObjectName(QStringLiteral("verticalLayout"));

    m_prompt = new QWidget(this);
    m_prompt->setObjectName(QStringLiteral("wdOverwrite"));
    auto *promptRow = new QHBoxLayout(m_prompt);
    promptRow->setObjectName(QStringLiteral("horizontalLayout_3"));
    promptRow->setContentsMargins(0, 0, 0, 0);
    m_promptText = new QLabel(text("The previous settings have been changed. ") + QLatin1Char('\n') +
                                  text("Do you want to overwrite the settings to default?"),
                              m_prompt);
    m_promptText->setObjectName(QStringLiteral("lbOverwrite"));
    m_promptText->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));
    m_overwrite = new QPushButton(text("Overwrite"), m_prompt);
    m_overwrite->setObjectName(QStringLiteral("btnOverwrite"));
    m_cancel = new QPushButton(text("Cancel"), m_prompt);
    m_cancel->setObjectName(QStringLiteral("btnCancel"));
    promptRow->addWidget(m_promptText);
    promptRow->addWidget(m_overwrite);
    promptRow->addWidget(m_cancel);
    promptRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    top->addWidget(m_prompt);

    auto *customRow = new QHBoxLayout;
    customRow->setObjectName(QStringLiteral("horizontalLayout"));
    customRow->setContentsMargins(customRow->contentsMargins().left(), customRow->contentsMargins().top(),
                                  customRow->contentsMargins().right(), 0);
    m_custom = new QCheckBox(text("Customized EV Parameter:"), this);
    m_custom->setObjectName(QStringLiteral("ckCustomEnable"));
    customRow->addWidget(m_custom);
    top->addLayout(customRow);

    auto *area = new QScrollArea(this);
    area->setObjectName(QStringLiteral("TableArea"));
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The contents widget follows the width of the viewport, which is needed because the
    // horizontal scroll bar is switched off.
    area->setWidgetResizable(true);
    auto *contents = new QWidget;
    contents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    contents->setGeometry(0, 0, 676, 500);
    auto *column = new QVBoxLayout(contents);
    column->setObjectName(QStringLiteral("verticalLayout_5"));

    const QString buttonStyle = QStringLiteral(
        "QPushButton { color: White; font-family: 'Arial'; font-size: 20px; margin: 0px;Text-align:left; }");
    for (const GroupForm &form : groups) {
        Group g;
        g.layout = new QVBoxLayout;
        g.layout->setObjectName(QLatin1String(form.layout));
        g.layout->setSpacing(0);
        QMargins m = g.layout->contentsMargins();
        g.layout->setContentsMargins(m.left(), m.top(), m.right(), 0);

        auto *title = new QHBoxLayout;
        title->setObjectName(QLatin1String(form.titleRow));
        title->setSpacing(0);
        m = title->contentsMargins();
        title->setContentsMargins(m.left(), m.top(), m.right(), 0);
        g.button = new QPushButton(text(form.text), contents);
        g.button->setObjectName(QLatin1String(form.button));
        g.button->setMinimumHeight(35);
        // Has to come before paintButton, which appends its background rule to this sheet.
        g.button->setStyleSheet(buttonStyle);
        if (form.expandingButton)
            g.button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        g.button->setIcon(ToolboxHideIcon());
        paintButton(g.button, QColor(Qt::blue));
        title->addWidget(g.button);
        g.selectAll = new QToolButton(contents);
        g.selectAll->setObjectName(QLatin1String(form.selectAll));
        g.selectAll->setIcon(QIcon(QStringLiteral(":/Pic/res/SelectAll.png")));
        g.deselectAll = new QToolButton(contents);
        g.deselectAll->setObjectName(QLatin1String(form.deselectAll));
        g.deselectAll->setIcon(QIcon(QStringLiteral(":/Pic/res/DeselectAll.png")));
        for (QToolButton *tool : {g.selectAll, g.deselectAll}) {
            tool->setIconSize(QSize(28, 28));
            paintButton(tool, toolColour);
            title->addWidget(tool);
        }
        g.selectAll->setToolTip(text("Select All"));
        g.deselectAll->setToolTip(text("Deselect All"));
        g.layout->addLayout(title);

        g.tableRow = new QHBoxLayout;
        g.tableRow->setObjectName(QLatin1String(form.tableRow));
        m = g.tableRow->contentsMargins();
        // The left margin of 15 indents the tables under their group button.
        g.tableRow->setContentsMargins(15, m.top(), m.right(), 5);
        g.layout->addLayout(g.tableRow);
        column->addLayout(g.layout);

        if (form.lineAfter) {
            auto *line = new QFrame(contents);
            line->setObjectName(QLatin1String(form.lineAfter));
            line->setFrameShape(QFrame::HLine);
            line->setFrameShadow(QFrame::Sunken);
            column->addWidget(line);
        }

        // Taken before the append, so it equals the position this group gets in m_groups. The
        // lambdas keep the number and not a pointer, since the list may move its elements as it
        // grows; the groups must therefore keep their order.
        const int index = m_groups.size();
        connect(g.button, &QPushButton::clicked, this, [this, index] { toggleLimitGroup(index); });
        connect(g.selectAll, &QToolButton::clicked, this, [this, index] { selectLimitGroup(index, true); });
        connect(g.deselectAll, &QToolButton::clicked, this, [this, index] { selectLimitGroup(index, false); });
        m_groups.append(g);
    }
    // Takes up the spare height, so that collapsed groups stay together at the top instead of
    // spreading over the area.
    column->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    area->setWidget(contents);
    top->addWidget(area);

    connect(m_overwrite, &QPushButton::clicked, this, [this] { on_btnOverwrite_clicked(); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { on_btnCancel_clicked(); });
    // clicked is emitted for user clicks but not for setChecked, so code that sets the box must
    // call the slot itself, as LoadFromStruct does.
    connect(m_custom, &QCheckBox::clicked, this, &EvLimitPage::on_ckCustomEnable_clicked);
}

EvLimitPage::~EvLimitPage() = default;

// Creates the table hidden, because groups start collapsed, and registers it both in m_tables and
// in its group. The group must already exist. The returned index is the one that specRows, slotOf
// and limitSlot receive, so the order of the addTable calls fixes which table each number means.
int EvLimitPage::addTable(int group, int type, QBoxLayout *layout)
{
    Table t;
    t.table = new EVTable(this);
    t.table->setColumnCount(lstHeader.size());
    // Sized to its rows: the page's scroll area scrolls, not the table.
    t.table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    t.table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    t.table->hide();
    t.group = group;
    t.type = type;
    (layout ? layout : m_groups[group].tableRow)->addWidget(t.table);
    connect(t.table, &EVTable::sig_TableError_Changed, this, &EvLimitPage::on_EVItemsValid);
    // The size before the append is the index the new table is about to get.
    m_groups[group].tables.append(m_tables.size());
    m_tables.append(t);
    return m_tables.size() - 1;
}

// value() yields a default Group for an index out of range, so the result is then null. limitTable
// and isLimitGroupShown work the same way, giving null and false.
QVBoxLayout *EvLimitPage::groupLayout(int group) const
{
    return m_groups.value(group).layout;
}

EVTable *EvLimitPage::limitTable(int table) const
{
    return m_tables.value(table).table;
}

bool EvLimitPage::isLimitGroupShown(int group) const
{
    return m_groups.value(group).shown;
}

// isHidden reports the prompt's own state. isVisible would also be false while the page itself is
// not on screen.
bool EvLimitPage::overwritePromptShown() const
{
    return !m_prompt->isHidden();
}

int EvLimitPage::errorSum() const
{
    int sum = 0;
    for (const Table &t : m_tables)
        sum += t.errors;
    return sum;
}

// Looks for the reporting table by sender first, because two tables may share a type. If tables 0
// and 1 both have type 5 and hold 1 and 0 errors, a report of 2 from table 1 makes the sum 3; a
// search by type would have overwritten table 0's count.
void EvLimitPage::on_EVItemsValid(int iEVType, int iErrorFlag)
{
    int index = -1;
    for (int t = 0; t < m_tables.size(); ++t)
        if (sender() == m_tables[t].table)
            index = t;
    // Reached when no table is the sender, for instance on a direct call; the first table with the
    // type then takes the count.
    if (index < 0)
        for (int t = 0; t < m_tables.size() && index < 0; ++t)
            if (m_tables[t].type == iEVType)
                index = t;
    // A table found by sender must also match the reported type, else its count stays as it was.
    // The sum is emitted in either case.
    if (index >= 0 && m_tables[index].type == iEVType)
        m_tables[index].errors = iErrorFlag;
    emit sig_Valid(errorSum());
}

void EvLimitPage::showOverwritePrompt(bool shown)
{
    for (QWidget *w : {static_cast<QWidget *>(m_overwrite), static_cast<QWidget *>(m_cancel),
                       static_cast<QWidget *>(m_promptText), m_prompt})
        w->setVisible(shown);
}

bool EvLimitPage::promptOnLoad(VirtualEVStruct *data) const
{
    return data->fGeneralChanged != 0;
}

QList<EV_PARAM_SPEC> EvLimitPage::storedRows(VirtualEVStruct *data, int table) const
{
    QList<EV_PARAM_SPEC> rows = specRows(table);
    for (int i = 0; i < rows.size(); ++i) {
        // A row without a slot in the block keeps its standard enable state and texts.
        EvLimitSlot s;
        if (!limitSlot(data, table, slotOf(table, i), s))
            continue;
        EV_PARAM_SPEC &row = rows[i];
        // Read before iValueKind is replaced below, because storedKind may return the row's own
        // kind. Both texts and the row must carry the same kind, so that they are expressed in the
        // same unit.
        const int kind = storedKind(table, row);
        row.bEnable = testBit(s.enable, s.maskBytes, s.bit);
        row.strMin = testBit(s.noMinimum, s.maskBytes, s.bit) ? QStringLiteral("X") : FormatEVLimit(*s.minimum, kind, 3);
        row.strMax = testBit(s.noMaximum, s.maskBytes, s.bit) ? QStringLiteral("X") : FormatEVLimit(*s.maximum, kind, 3);
        row.iValueKind = kind;
    }
    return rows;
}

void EvLimitPage::setTableRows(int t, const QList<EV_PARAM_SPEC> &rows, VirtualEVStruct *stored)
{
    EVTable *table = m_tables[t].table;
    table->setItems(lstHeader, rows, m_tables[t].type);
    // Default rows have no stored values behind them, so their texts alone count.
    if (!stored || !showsStoredLimits(stored, t))
        return;
    // A limit shown rounded keeps its stored value until the user edits it, so that Apply
    // without an edit leaves the limit block as it was.
    const QList<uint16_t> source = table->sourceRows();
    // r counts rows of the table, while source[r] is the position in the list given to setItems.
    // Slots follow list positions, so using r for the slot would mix up limits wherever the two
    // differ.
    for (int r = 0; r < source.size(); ++r) {
        EvLimitSlot s;
        if (!limitSlot(stored, t, slotOf(t, source[r]), s))
            continue;
        table->setStoredLimits(r, *s.minimum, testBit(s.noMinimum, s.maskBytes, s.bit), *s.maximum,
                               testBit(s.noMaximum, s.maskBytes, s.bit));
    }
}

// Runs the bus's hook first, so that the rows it changes are included when the tables are shown
// and sized.
void EvLimitPage::tablesChanged()
{
    tablesFilled();
    for (const Group &g : m_groups)
        for (int t : g.tables)
            m_tables[t].table->setVisible(g.shown);
    resizeEvent(nullptr);
}

void EvLimitPage::fillTables(const QList<QList<EV_PARAM_SPEC>> &rows, VirtualEVStruct *stored)
{
    // value() gives an empty list for a table without an entry in rows.
    for (int t = 0; t < m_tables.size(); ++t)
        setTableRows(t, rows.value(t), stored);
    tablesChanged();
}

void EvLimitPage::fillDefaultTables()
{
    QList<QList<EV_PARAM_SPEC>> rows;
    for (int t = 0; t < m_tables.size(); ++t)
        rows.append(specRows(t));
    fillTables(rows, nullptr);
}

void EvLimitPage::LoadFromStruct(VirtualEVStruct *data)
{
    // Must come before adaptSpecTables, specRows and storedRows, which depend on the bus
    // parameters and the current mode.
    readBusParameters(data);
    // Points into data, so data has to stay alive until the next load or the end of the page:
    // Overwrite and Cancel write through it.
    pfModified = &data->fGeneralChanged;
    // Default settings ignore the stored limits and always adapt the standard rows. Otherwise the
    // stored limits are shown, and the rows are adapted if the bus asks for it.
    if (data->fSettingsDefault) {
        showOverwritePrompt(false);
        adaptSpecTables();
        fillDefaultTables();
    } else {
        showOverwritePrompt(promptOnLoad(data));
        if (adaptOnLoad())
            adaptSpecTables();
        QList<QList<EV_PARAM_SPEC>> rows;
        for (int t = 0; t < m_tables.size(); ++t)
            rows.append(storedRows(data, t));
        fillTables(rows, data);
    }
    const bool custom = customSpec(data);
    m_custom->setChecked(custom);
    // setChecked does not emit clicked, so the tables and the select buttons are enabled or
    // disabled here.
    on_ckCustomEnable_clicked(custom);
}

void EvLimitPage::StoreToStruct(VirtualEVStruct *data)
{
    // Every enable bit of the groups starts cleared; slots the tables do not show keep their
    // limits and no-limit bits.
    for (int t = 0; t < m_tables.size(); ++t) {
        EvLimitSlot s;
        if (!limitSlot(data, t, slotOf(t, 0), s))
            continue;
        // Slot 0 of the table is enough to find the masks, since a mask covers its whole group of
        // limits.
        EvLimitSetMask(s.enable, s.maskBytes, 0);
        if (storeClearsAllMasks()) {
            EvLimitSetMask(s.noMinimum, s.maskBytes, 0);
            EvLimitSetMask(s.noMaximum, s.maskBytes, 0);
        }
    }
    // Writing waits until the masks of all tables are cleared. Several tables may share one mask,
    // and clearing inside this loop would then wipe the enable bits an earlier table had just
    // written.
    for (int t = 0; t < m_tables.size(); ++t) {
        EVTable *table = m_tables[t].table;
        const QList<uint16_t> source = table->sourceRows();
        for (int r = 0; r < source.size(); ++r) {
            EvLimitSlot s;
            if (!limitSlot(data, t, slotOf(t, source[r]), s))
                continue;
            // The bits are written for both states, because the no-limit masks are not normally
            // cleared above: a row that has regained a minimum must lose its old no-minimum bit.
            writeBit(s.enable, s.maskBytes, s.bit, table->isItemEnabled(r));
            bool noMin = false, noMax = false;
            *s.minimum = table->minimum(r, &noMin);
            writeBit(s.noMinimum, s.maskBytes, s.bit, noMin);
            *s.maximum = table->maximum(r, &noMax);
            writeBit(s.noMaximum, s.maskBytes, s.bit, noMax);
        }
    }
    setCustomSpec(data, m_custom->isChecked());
}

// Puts the standard texts into the rows already shown and leaves their enable states, the custom
// box and the modified flag alone. Overwrite goes further: it refills the tables and clears the
// flag.
void EvLimitPage::SetDefaults()
{
    showOverwritePrompt(false);
    adaptSpecTables();
    applyDefaultTexts();
}

void EvLimitPage::applyDefaultTexts()
{
    for (int t = 0; t < m_tables.size(); ++t) {
        const QList<EV_PARAM_SPEC> rows = specRows(t);
        EVTable *table = m_tables[t].table;
        const QList<uint16_t> source = table->sourceRows();
        for (int r = 0; r < source.size(); ++r) {
            // at() requires a valid index, so the tables must hold rows that came from a list at
            // least as long as the present one.
            const EV_PARAM_SPEC &row = rows.at(source[r]);
            table->setMinimumText(r, row.strMin);
            table->setMaximumText(r, row.strMax);
        }
    }
}

void EvLimitPage::on_btnOverwrite_clicked()
{
    showOverwritePrompt(false);
    // Null until the first load. Otherwise this changes the loaded data at once, while the limits
    // reach it with the next StoreToStruct.
    if (pfModified)
        *pfModified = 0;
    adaptSpecTables();
    fillDefaultTables();
}

// Keeps the tables as they are and clears the flag, so that the default promptOnLoad does not show
// the prompt again for the same change.
void EvLimitPage::on_btnCancel_clicked()
{
    showOverwritePrompt(false);
    if (pfModified)
        *pfModified = 0;
}

// The group buttons stay enabled, so the limits can still be opened and read while they cannot be
// edited.
void EvLimitPage::on_ckCustomEnable_clicked(bool fChecked)
{
    for (const Table &t : m_tables)
        t.table->setEnabled(fChecked);
    for (const Group &g : m_groups) {
        g.selectAll->setEnabled(fChecked);
        g.deselectAll->setEnabled(fChecked);
    }
}

void EvLimitPage::setGroupShown(int group, bool shown)
{
    Group &g = m_groups[group];
    g.shown = shown;
    g.button->setIcon(shown ? ToolboxShowIcon() : ToolboxHideIcon());
    for (int t : g.tables)
        m_tables[t].table->setVisible(shown);
    // A table shown for the first time has its real row heights only now.
    if (shown)
        resizeEvent(nullptr);
}

void EvLimitPage::toggleLimitGroup(int group)
{
    setGroupShown(group, !m_groups[group].shown);
}

// Opens the group first, so the user sees which rows change. It sets the enable state of the rows
// and does not touch their limits.
void EvLimitPage::selectLimitGroup(int group, bool checked)
{
    setGroupShown(group, true);
    for (int t : m_groups[group].tables) {
        EVTable *table = m_tables[t].table;
        for (int r = 0; r < table->itemCount(); ++r)
            table->setItemEnabled(r, checked);
    }
}

void EvLimitPage::resizeEvent(QResizeEvent *event)
{
    // tablesChanged and setGroupShown pass null to repeat the sizing without a real resize; the
    // base handler is then skipped.
    if (event)
        VirtualEVSettings_EV::resizeEvent(event);
    for (const Table &t : m_tables) {
        // The columns get their content widths before the table is fitted. Column 1, the
        // description, is set to stretch last and takes the width the other columns leave.
        t.table->resizeColumnsToContents();
        fitTable(t.table);
        fitTableToArea(t.table);
        t.table->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    }
    tablesFitted();
}
