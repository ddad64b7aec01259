/*
 * Builds the settings dialog of the DUZ3 decoder, with a smaller dialog for the clock-cycle
 * checks. The constructor lays out the widgets and fills them from the settings block, or from
 * defaults when the block is not yet marked configured. The regulator table holds its values as
 * cell text: list pickers and line editors placed over the cells write that text, and it is turned
 * back into codes and numbers when OK stores it. The number of table columns tells the other
 * methods which revision's layout is showing, so columns must be built before cells are filled or
 * read. StoreSettings saves the scale table first and writes the block only after that succeeds.
 */
#include "plugins/dec_duz3/Duz3Dlg.h"

#include "core/seams/ModalDialogs.h"
#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/dialog/ColourPickerGrid.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "plugins/framework/dialog/GroupDecorations.h"
#include "plugins/framework/dialog/PluginMessageBox.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QScrollBar>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cstring>

namespace {

// Indexed like the twelve entries of the colour grid. Each slot gets its own number except slot 8,
// which starts as colour 13.
const int kDefaultColours[12] = {0, 1, 2, 3, 4, 5, 6, 7, 13, 9, 10, 11};

// One heading of the regulator table: its title and its starting width in pixels.
struct Column {
    const char *name;
    int width;
};
// Without the power columns, the custom values start at column 5 here. That offset is repeated as
// a literal in the methods that fill, read and edit cells.
const Column kRev1Columns[9] = {{"Addr", 50},           {"VR", 60},
                                {"I_OUT Scale", 80},     {"I_IN Scale", 80},
                                {"V_IN Scale", 80},      {"I_OUT Custom(A)", 100},
                                {"I_IN Custom(A)", 100}, {"V_IN_MIN Custom(V)", 120},
                                {"V_IN_MAX Custom(V)", 120}};
// PWR Scale sits at column 5 and pushes the custom values to 6 through 9, with PWR MAX last at 10.
// The total of 11 is what ColumnKind tests, so adding or removing a column means changing that
// test and the literal column numbers too.
const Column kRev2Columns[11] = {{"Addr", 50},           {"VR", 60},
                                 {"I_OUT Scale", 80},     {"I_IN Scale", 80},
                                 {"V_IN Scale", 80},      {"PWR Scale", 80},
                                 {"I_OUT Custom(A)", 100}, {"I_IN Custom(A)", 100},
                                 {"V_IN_MIN Custom(V)", 120}, {"V_IN_MAX Custom(V)", 120},
                                 {"PWR MAX Custom(W)", 120}};

// Gives the wording for one table row. Revision 2 cells use the text field; Revision 1 cells use
// the label, falling back to the text when the label is empty.
QString nameOf(const VrScaleNameTable &t, int row, bool texts)
{
    // A row outside the table shows the first entry, so a bad stored code gives a valid name and
    // no read past the end.
    if (row < 0 || row >= t.count)
        row = 0;
    return QString::fromLatin1(texts || !t.rows[row].label[0] ? t.rows[row].text : t.rows[row].label);
}

// A name table's row of a code (VinScaleNames is indexed by position: code v shows row v-1).
int rowOfCode(const VrScaleNameTable &t, int code)
{
    // The first row with the code wins, and a code that is not found gives row 0, so it is shown
    // as the table's first name.
    for (int r = 0; r < t.count; ++r)
        if (t.rows[r].code == code)
            return r;
    return 0;
}

// Scans the longest prefix that forms a number and converts just that part. "12.5A" gives 12.5,
// ".5" gives 0.5 and "abc" gives 0.
double cellNumber(const QString &text)
{
    // The leading number of the cell, the rest ignored; 0.0 when there is none.
    const QByteArray b = text.left(63).toLatin1();
    const char *s = b.constData();
    while (*s == ' ' || *s == '\t')
        ++s;
    const char *start = s;
    if (*s == '+' || *s == '-')
        ++s;
    // Set by digits on either side of the point, so a lone "-" or "." ends as 0.0 and never
    // reaches the conversion.
    bool digits = false;
    while (*s >= '0' && *s <= '9')
        ++s, digits = true;
    if (*s == '.') {
        ++s;
        while (*s >= '0' && *s <= '9')
            ++s, digits = true;
    }
    if (!digits)
        return 0.0;
    // The exponent counts only when a digit follows it. In "1.5e+" the scan end stays before the
    // "e", and the result is 1.5.
    if (*s == 'e' || *s == 'E') {
        const char *e = s + 1;
        if (*e == '+' || *e == '-')
            ++e;
        if (*e >= '0' && *e <= '9') {
            while (*e >= '0' && *e <= '9')
                ++e;
            s = e;
        }
    }
    // Digits that form a number too large for a double make the conversion report failure, which
    // also gives 0.0.
    bool ok = false;
    const double v = QByteArray(start, int(s - start)).toDouble(&ok);
    return ok ? v : 0.0;
}

} // namespace

// Resets the decoder's words straight in the block, with no dialog involved.
void ApplyDefaultSettings(_PLUGINCFG *cfg)
{
    Duz3Settings s(cfg);
    s.ResetDecoderWords();
}

// Creates and connects the widgets first, then loads values. Several handlers run only on a
// change, so the load also sets dependent labels and enabled states by hand.
cJxDUZ3Dlg::cJxDUZ3Dlg(_PLUGINCFG *cfg, QWidget *parent) : PluginSettingsDialog(cfg, parent, "MS Shell Dlg", 8)
{
    m_settings.Build(cfg);
    setWindowTitle(tr("DUZ3 Settings"));
    auto *settingsTitle = new QLabel(tr("Settings"));
    auto *colourTitle = new QLabel(tr("Color"));
    auto *rangeTitle = new QLabel(tr("Range"));
    auto *grid = new QGridLayout;

    QVBoxLayout *settings = AddTitledGroup(grid, 0, 0, settingsTitle, SectionPicture::Parameter);
    auto *top = new QHBoxLayout;
    auto *channelBox = new QGroupBox(tr("Channel"));
    auto *channelGrid = new QGridLayout(channelBox);
    const char *const names[3] = {"SVC", "SVD", "SVT"};
    // The low 16 bits of dwMaxCh are taken as the channel count, and the highest index is one
    // less: 0x0010 gives 15. A count of 0 still leaves index 0 to select.
    const int maxChannel = std::max(0, int(cfg->dwMaxCh & 0xFFFF) - 1);
    for (int i = 0; i < 3; ++i) {
        channelGrid->addWidget(new QLabel(tr(names[i])), i, 0);
        m_labels[i] = new QLabel;
        // Reserves room for a long label so the layout does not shift as the text changes.
        m_labels[i]->setMinimumWidth(QFontMetrics(font()).horizontalAdvance(QStringLiteral(" DSO 128")));
        channelGrid->addWidget(m_labels[i], i, 1);
        m_spins[i] = new QSpinBox;
        m_spins[i]->setRange(0, maxChannel);
        channelGrid->addWidget(m_spins[i], i, 2);
        // A changed spin box shows the plain "CH n" form. Loading and the defaults write the
        // InputChannelLabel text instead.
        connect(m_spins[i], QOverload<int>::of(&QSpinBox::valueChanged), this,
                [this, i](int v) { m_labels[i]->setText(QStringLiteral("CH %1").arg(v)); });
    }
    top->addWidget(channelBox);

    auto *side = new QVBoxLayout;
    auto *displayBox = new QGroupBox(tr("Display"));
    auto *displayRow = new QHBoxLayout(displayBox);
    m_svd = new QRadioButton(tr("SVD"));
    m_svt = new QRadioButton(tr("SVT"));
    auto *display = new QButtonGroup(this);
    display->addButton(m_svd);
    display->addButton(m_svt);
    displayRow->addWidget(m_svd);
    displayRow->addWidget(m_svt);
    side->addWidget(displayBox);
    auto *revisionBox = new QGroupBox(tr("Revision"));
    auto *revisionRow = new QHBoxLayout(revisionBox);
    m_revision = new QComboBox;
    m_revision->addItems({tr("Revision 1"), tr("Revision 2")});
    revisionRow->addWidget(m_revision);
    side->addWidget(revisionBox);
    top->addLayout(side);

    auto *startup = new QGroupBox(tr("Startup"));
    auto *startupGrid = new QGridLayout(startup);
    m_autoCrc = new QCheckBox(tr("Auto Detect CRC Verification"));
    m_crc = new QCheckBox(tr("Enable CRC Verification"));
    m_target = new QCheckBox(tr("Target Amount"));
    m_targetLabel = new QLabel;
    m_targetSpin = new QSpinBox;
    // The range also moves the spin box from its initial 0 to 1. This happens before its handler
    // is connected, so the label beside it is still empty until it is set by hand.
    m_targetSpin->setRange(1, 63);
    m_checkClk = new QPushButton(tr("Check CLK Cycles"));
    startupGrid->addWidget(m_autoCrc, 0, 0, 1, 3);
    startupGrid->addWidget(m_crc, 1, 0, 1, 3);
    startupGrid->addWidget(m_target, 2, 0);
    startupGrid->addWidget(m_targetLabel, 2, 1);
    startupGrid->addWidget(m_targetSpin, 2, 2);
    startupGrid->addWidget(m_checkClk, 3, 0, 1, 3);
    top->addWidget(startup);
    settings->addLayout(top);

    // The VR table and its in-place pickers and editors.
    m_table = new QTableWidget;
    m_table->setObjectName(QStringLiteral("vrTable"));
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The table's own editing is off; values change through the pickers and editors below, which
    // limit what can be entered and where.
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setShowGrid(true);
    m_table->verticalHeader()->hide();
    m_table->setMinimumHeight(m_table->fontMetrics().height() * 9);
    settings->addWidget(m_table);
    // Pickers are children of the viewport, not cell widgets, so they are placed in viewport
    // coordinates and survive the table being cleared when the revision changes.
    auto makePicker = [this](const char *name) {
        auto *p = new QListWidget(m_table->viewport());
        p->setObjectName(QLatin1String(name));
        p->hide();
        // The chosen item is made current first because picked() reads the picker's current row
        // and is not given the item.
        auto pick = [this, p](QListWidgetItem *item) {
            if (item)
                p->setCurrentItem(item);
            picked(p);
        };
        connect(p, &QListWidget::itemClicked, this, pick);
        connect(p, &QListWidget::itemActivated, this, pick);
        return p;
    };
    m_typePicker = makePicker("typePicker");
    m_ioutPicker = makePicker("ioutPicker");
    m_iinPicker = makePicker("iinPicker");
    m_vinPicker = makePicker("vinPicker");
    m_pwrPicker = makePicker("pwrPicker");
    // Editors hold at most 31 characters, the same limit used when text is copied from and to the
    // cell. The event filter lets Enter be caught before the dialog sees it.
    auto makeEditor = [this](const char *name) {
        auto *e = new QLineEdit(m_table->viewport());
        e->setObjectName(QLatin1String(name));
        e->setMaxLength(31);
        e->hide();
        e->installEventFilter(this);
        return e;
    };
    m_ioutEdit = makeEditor("ioutEdit");
    m_iinEdit = makeEditor("iinEdit");
    m_vinMinEdit = makeEditor("vinMinEdit");
    m_vinMaxEdit = makeEditor("vinMaxEdit");
    m_pwrEdit = makeEditor("pwrEdit");
    connect(m_table, &QTableWidget::cellClicked, this, &cJxDUZ3Dlg::OnTableClick);
    const std::string path = ScaleFilePath();
    m_table->setToolTip(QString::fromLocal8Bit(path.c_str()).prepend(QStringLiteral("These items will be archived: "))
                            .append(QStringLiteral(",\n this settings must be with the waveform file, please copy it "
                                                   "into the path above when loading file")));

    QVBoxLayout *colours = AddTitledGroup(grid, 2, 0, colourTitle, SectionPicture::Color);
    // The order of these titles fixes the colour numbers: position k is loaded from and stored to
    // colour k of the settings.
    m_colours = new ColourPickerGrid({tr("VID/ADDR SEL"), tr("Address(Offset)"), tr("VID"), tr("Command Type"), tr("PSI"),
                                      tr("Register Offset"), tr("Global Command/Register Type"), tr("Packet Type"),
                                      tr("Exp./Exp. Tel Type"), tr("Telemetry Reg. Index"),
                                      tr("Telemetry Data\nRegister Data/Data"), tr("ACK Response")},
                                     4);
    colours->addWidget(m_colours);

    QVBoxLayout *range = AddTitledGroup(grid, 4, 0, rangeTitle, SectionPicture::Range);
    m_range = new DecodeRangeBox({tr("Decode Range"), tr("From"), tr("To")});
    range->addWidget(m_range);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    AddButtonRow(layout, tr("Default"), tr("OK"), tr("Cancel"));
    SetGroupTitles({settingsTitle, colourTitle, rangeTitle});

    connect(m_targetSpin, QOverload<int>::of(&QSpinBox::valueChanged), this,
            [this](int v) { m_targetLabel->setText(QString::number(std::min(63, std::max(1, v)))); });
    // Automatic detection and the manual CRC tick exclude each other. Turning the first on clears
    // and disables the second; turning it off only enables the second again and does not restore
    // its tick.
    connect(m_autoCrc, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            m_crc->setChecked(false);
        m_crc->setEnabled(!on);
    });
    connect(m_target, &QCheckBox::toggled, this, [this](bool on) {
        m_targetLabel->setEnabled(on);
        m_targetSpin->setEnabled(on);
    });
    connect(m_checkClk, &QPushButton::clicked, this, &cJxDUZ3Dlg::onCheckClkCycles);

    m_colours->InitItems();
    m_range->SetIndexesOrFirst(uint32_t(m_settings.RangeFrom()), uint32_t(m_settings.RangeTo()));
    // A stored revision past the two the list offers shows as the newer.
    const int revision = m_settings.Revision() == 0 ? 0 : 1;
    // The columns must exist before ShowScaleTable runs, since it picks the layout from the column
    // count.
    BuildTableColumns(revision);
    // The clock-cycle choices start from what the block holds.
    m_clock.ackWait = m_settings.Flag(Duz3Settings::kAckWaitCheck);
    // These copies only feed the clock-cycle dialog. They go back to the block only if that dialog
    // is accepted and this one is then stored.
    m_clock.tlmWait = m_settings.Flag(Duz3Settings::kTlmWaitCheck);
    m_clock.svcInit = m_settings.Flag(Duz3Settings::kInitCheck);
    m_clock.timeout = std::min(2, m_settings.SvcTimeoutChoice());

    // Connected after the list was filled, so the index change caused by adding the first item
    // does not rebuild the table.
    connect(m_revision, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &cJxDUZ3Dlg::OnRevisionChange);
    // An unconfigured block gets the defaults. OnDefault leaves the Target Amount tick alone, so
    // that tick is taken from the block first.
    if (!m_settings.Flag(Duz3Settings::kConfigured)) {
        m_target->setChecked(m_settings.TargetCountEnable());
        // Set by hand because toggled is not sent when the box was already in the wanted state, as
        // with an unticked box that stays unticked.
        m_targetLabel->setEnabled(m_target->isChecked());
        m_targetSpin->setEnabled(m_target->isChecked());
        OnDefault();
        return;
    }
    const int32_t channels[3] = {m_settings.SvcChannel(), m_settings.SvdChannel(), m_settings.SvtChannel()};
    for (int i = 0; i < 3; ++i) {
        // Signals are blocked so that only the InputChannelLabel text is written. The label asks
        // the spin box for its value, which may have been limited to the channel range.
        const QSignalBlocker block(m_spins[i]);
        m_spins[i]->setValue(channels[i]);
        m_labels[i]->setText(QString::fromLatin1(InputChannelLabel(cfg, m_spins[i]->value()).c_str()));
    }
    m_targetSpin->setValue(std::max(1, m_settings.TargetCount()));
    // A stored count of 1 equals the spin box's current value, so valueChanged is not sent and the
    // label would stay empty without this line.
    m_targetLabel->setText(QString::number(m_targetSpin->value()));
    m_target->setChecked(m_settings.TargetCountEnable());
    m_targetLabel->setEnabled(m_target->isChecked());
    m_targetSpin->setEnabled(m_target->isChecked());
    {
        // Letting the signal through would run OnRevisionChange, which rebuilds the table and
        // fills it with reset values. The columns for this revision are already in place.
        const QSignalBlocker block(m_revision);
        m_revision->setCurrentIndex(revision);
    }
    for (int k = 0; k < 12; ++k)
        m_colours->SetIndex(k, m_settings.Colour(k));
    VrScaleTable table;
    int32_t code = 0;
    // A failed load shows a warning and does not stop the dialog; the cells are filled from the
    // table variable either way.
    if (!LoadScaleTable(m_settings.SettingsVersion(), &table, &code))
        ShowPluginMessage(this, QMessageBox::Warning, tr("Warning"),
                          QString::fromLatin1(VrTableErrorText(code)) + QStringLiteral("\n Reset to Default VR Table setting"));
    ShowScaleTable(table);
    (m_settings.SvdShown() ? m_svd : m_svt)->setChecked(true);
    m_autoCrc->setChecked(m_settings.Flag(Duz3Settings::kCrcAutoDetect));
    m_crc->setChecked(m_settings.Flag(Duz3Settings::kCrcVerify));
    // Settles a block that has both CRC flags set: the line above ticks the manual box after the
    // handler had cleared it, so it must be cleared again.
    if (m_autoCrc->isChecked())
        m_crc->setChecked(false);
    // Covers the case where the automatic box did not change and its handler never ran.
    m_crc->setEnabled(!m_autoCrc->isChecked());
}

// Changes widgets only; the settings block keeps its values until StoreSettings runs. The Target
// Amount tick and the clock-cycle choices are not touched.
void cJxDUZ3Dlg::OnDefault()
{
    const _PLUGINCFG *cfg = Cfg();
    for (int i = 0; i < 3; ++i) {
        const QSignalBlocker block(m_spins[i]);
        m_spins[i]->setValue(i);
        m_labels[i]->setText(QString::fromLatin1(InputChannelLabel(cfg, i).c_str()));
    }
    m_range->SetIndexes(0, 0);
    for (int k = 0; k < 12; ++k)
        m_colours->SetIndex(k, kDefaultColours[k]);
    // With the signal disconnected, the direct call below rebuilds the table exactly once. Relying
    // on the signal would do nothing when Revision 2 is already selected, and edited cells would
    // remain.
    disconnect(m_revision, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &cJxDUZ3Dlg::OnRevisionChange);
    m_revision->setCurrentIndex(1);
    OnRevisionChange(1);
    connect(m_revision, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &cJxDUZ3Dlg::OnRevisionChange);
    m_targetSpin->setValue(1);
    m_targetLabel->setText(QStringLiteral("1"));
    m_svd->setChecked(true);
    m_autoCrc->setChecked(true);
    m_crc->setChecked(false);
    m_crc->setEnabled(false);
}

// Cancel, Escape and closing the window all end here in a QDialog, so each leaves a result of 0
// for the caller.
void cJxDUZ3Dlg::reject()
{
    Cfg()->iDlgResult = 0;
    QDialog::reject();
}

// Returns false when the scale table cannot be saved. Up to that point only the widgets have been
// read, so no setting is half written.
bool cJxDUZ3Dlg::StoreSettings(_PLUGINCFG *cfg)
{
    // The scale file first: an OK that cannot save it leaves the block as it was.
    VrScaleTable table;
    ReadScaleTableFromList(&table);
    int32_t code = kVrCannotCreate;
    if (!SaveScaleTable(table, &code)) {
        ShowPluginMessage(this, QMessageBox::Warning, tr("Warning"),
                          QString::fromLatin1(VrTableErrorText(code)) + QStringLiteral("\n Reset to Default VR Table setting"));
        return false;
    }
    Duz3Settings s(cfg);
    s.SetChannels(m_spins[0]->value(), m_spins[1]->value(), m_spins[2]->value());
    s.SetRangeFrom(int(m_range->FromIndex()));
    s.SetRangeTo(int(m_range->ToIndex()));
    for (int k = 0; k < 12; ++k)
        s.SetColour(k, m_colours->Index(k));
    // A combo box with nothing selected reports -1, which is stored as revision 0.
    s.SetRevision(std::max(0, m_revision->currentIndex()));
    s.SetTargetCountEnable(m_target->isChecked());
    s.SetTargetCount(m_targetSpin->value());
    if (m_svd->isChecked())
        s.SetSvdShown(true);
    else if (m_svt->isChecked())
        s.SetSvtShown(true);
    // Both flags are stored as shown. The automatic box's handler and the load code keep the two
    // from being ticked together.
    s.SetFlag(Duz3Settings::kCrcAutoDetect, m_autoCrc->isChecked());
    s.SetFlag(Duz3Settings::kCrcVerify, m_crc->isChecked());
    s.SetFlag(Duz3Settings::kOkWritten, true);
    s.SetSettingsVersion(2);
    s.SetConfigured();
    // Without an accepted clock-cycle dialog these words keep what the block already held. In
    // particular, the timeout limited to 2 for display is not written back.
    if (m_clock.accepted) {
        s.SetFlag(Duz3Settings::kAckWaitCheck, m_clock.ackWait);
        s.SetFlag(Duz3Settings::kTlmWaitCheck, m_clock.tlmWait);
        s.SetFlag(Duz3Settings::kInitCheck, m_clock.svcInit);
        s.SetSvcTimeout(m_clock.timeout);
        s.SetFlag(Duz3Settings::kClkAccepted, true);
    }
    // The three inputs are SVC, SVD and SVT.
    cfg->dwInputCount = 3;
    return true;
}

// The dialog works on m_clock, not on the block. Cancel leaves m_clock as it was, and opening it
// again shows the choices accepted earlier in this session.
void cJxDUZ3Dlg::onCheckClkCycles()
{
    cChkClkCyclesDlg dialog(&m_clock, this);
    modalDialogs().execDialog(dialog);
}

// Returns 1 for the Revision 2 layout and 0 for Revision 1. It reads the table and not the
// revision list, so it matches the cells that are there even while the list is changing.
int cJxDUZ3Dlg::ColumnKind() const
{
    return m_table->columnCount() == 11 ? 1 : 0;
}

// Throws away the old cells and headings and makes empty ones, so the caller has to fill the table
// afterwards. Any revision other than 0 gets the eleven-column layout.
void cJxDUZ3Dlg::BuildTableColumns(int revision)
{
    const Column *cols = revision == 0 ? kRev1Columns : kRev2Columns;
    const int n = revision == 0 ? 9 : 11;
    m_table->clear();
    m_table->setColumnCount(n);
    m_table->setRowCount(6);
    QStringList titles;
    for (int c = 0; c < n; ++c)
        titles << QString::fromLatin1(cols[c].name);
    m_table->setHorizontalHeaderLabels(titles);
    for (int c = 0; c < n; ++c) {
        m_table->setColumnWidth(c, cols[c].width);
        m_table->horizontalHeaderItem(c)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    // Every cell needs an item, because setCell silently drops text for a cell without one. Column
    // 0 shows 1 to 6 for rows 0 to 5.
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < n; ++c)
            m_table->setItem(r, c, new QTableWidgetItem(c == 0 ? QString::number(r + 1) : QString()));
}

QString cJxDUZ3Dlg::cell(int row, int column) const
{
    const QTableWidgetItem *item = m_table->item(row, column);
    return item ? item->text() : QString();
}

void cJxDUZ3Dlg::setCell(int row, int column, const QString &text)
{
    if (QTableWidgetItem *item = m_table->item(row, column))
        item->setText(text);
}

// Writes codes as names and custom values as "%f" text. The cells then hold the working copy, and
// ReadScaleTableFromList builds a table from them again.
void cJxDUZ3Dlg::ShowScaleTable(const VrScaleTable &table)
{
    const bool texts = ColumnKind() == 1;
    const int custom = texts ? 6 : 5;
    for (int r = 0; r < 6; ++r) {
        // Slots count from 1, so row 0 shows slot 1 and row 5 shows slot 6; slot 0 is not shown.
        const VrScaleEntry &e = table.slot[r + 1];
        setCell(r, 1, nameOf(VrTypeNames, rowOfCode(VrTypeNames, e.vrType), texts));
        setCell(r, 2, nameOf(IoutScaleNames, rowOfCode(IoutScaleNames, e.ioutScale), texts));
        setCell(r, 3, nameOf(IinScaleNames, rowOfCode(IinScaleNames, e.iinScale), texts));
        // Code 3 shows row 2. Codes 0 and 1 both show row 0, and a code beyond the table also
        // falls back to row 0 in nameOf.
        setCell(r, 4, nameOf(VinScaleNames, e.vinScale != 0 ? e.vinScale - 1 : 0, texts));
        // Six decimals are kept: 1.25 becomes "1.250000", and anything finer is lost once the cell
        // is read back.
        setCell(r, custom, QString::asprintf("%f", e.ioutCustom));
        setCell(r, custom + 1, QString::asprintf("%f", e.iinCustom));
        setCell(r, custom + 2, QString::asprintf("%f", e.vinMinCustom));
        setCell(r, custom + 3, QString::asprintf("%f", e.vinMaxCustom));
        // Only the Revision 2 layout has room for the power scale and power maximum.
        if (texts) {
            setCell(r, 5, nameOf(PwrScaleNames, rowOfCode(PwrScaleNames, e.pwrScale), true));
            setCell(r, 10, QString::asprintf("%f", e.pwrMaxCustom));
        }
    }
}

// Finds the code for a cell's wording. Kinds 0 to 4 are type, I_OUT, I_IN, V_IN and power. It
// returns -1 for an unknown kind or wording, and callers must allow for that.
int cJxDUZ3Dlg::CodeOfText(int kind, const QString &text) const
{
    static const VrScaleNameTable *const tables[5] = {&VrTypeNames, &IoutScaleNames, &IinScaleNames, &VinScaleNames,
                                                      &PwrScaleNames};
    if (kind < 0 || kind > 4)
        return -1;
    const VrScaleNameTable &t = *tables[kind];
    // Compares against the same column of names that the layout displays. Power names exist only
    // in the Revision 2 layout, so they are compared by text in all cases.
    const bool texts = kind == 4 || ColumnKind() == 1;
    const QByteArray b = text.left(63).toLatin1();
    for (int r = 0; r < t.count; ++r)
        if (b == (texts ? t.rows[r].text : t.rows[r].label))
            return t.rows[r].code;
    return -1;
}

void cJxDUZ3Dlg::ReadScaleTableFromList(VrScaleTable *table) const
{
    // Fields without a column keep their reset values. Under Revision 1 these are the power scale
    // and power maximum.
    ResetScaleTable(table);
    const bool texts = ColumnKind() == 1;
    const int custom = texts ? 6 : 5;
    // Wording that matches no name gives -1, which is stored as code 0.
    auto code = [&](int kind, int row, int column) { return std::max(0, CodeOfText(kind, cell(row, column))); };
    for (int r = 0; r < 6; ++r) {
        VrScaleEntry &e = table->slot[r + 1];
        e.vrType = code(0, r, 1);
        e.ioutScale = code(1, r, 2);
        e.iinScale = code(2, r, 3);
        e.vinScale = code(3, r, 4);
        e.ioutCustom = cellNumber(cell(r, custom));
        e.iinCustom = cellNumber(cell(r, custom + 1));
        e.vinMinCustom = cellNumber(cell(r, custom + 2));
        e.vinMaxCustom = cellNumber(cell(r, custom + 3));
        if (texts) {
            e.pwrScale = code(4, r, 5);
            e.pwrMaxCustom = cellNumber(cell(r, 10));
        }
    }
}

QListWidget *cJxDUZ3Dlg::Picker(int column) const
{
    switch (column) {
    case 1: return m_typePicker;
    case 2: return m_ioutPicker;
    case 3: return m_iinPicker;
    case 4: return m_vinPicker;
    case 5: return m_pwrPicker;
    default: return nullptr;
    }
}

// Subtracting the first custom column lets one list serve both layouts. Column 8 is V_IN_MAX under
// Revision 1 (8 - 5 = 3) but V_IN_MIN under Revision 2 (8 - 6 = 2). Scale columns give a negative
// number and so no editor.
QLineEdit *cJxDUZ3Dlg::Editor(int column) const
{
    const int first = ColumnKind() == 1 ? 6 : 5;
    switch (column - first) {
    case 0: return m_ioutEdit;
    case 1: return m_iinEdit;
    case 2: return m_vinMinEdit;
    case 3: return m_vinMaxEdit;
    case 4: return m_pwrEdit;
    default: return nullptr;
    }
}

int cJxDUZ3Dlg::columnLeft(int column) const
{
    int left = 0;
    for (int c = 0; c < column; ++c)
        left += m_table->columnWidth(c);
    return left - m_table->horizontalScrollBar()->value();
}

// Offers the first rows of a name table, at most limit of them, in a list under the clicked cell.
// The row index in the list equals the row in the name table, which picked() depends on.
void cJxDUZ3Dlg::openPicker(QListWidget *picker, int row, int column, const VrScaleNameTable &names, int limit,
                            bool texts)
{
    // picked() has no row argument and writes to the row remembered here.
    m_editRow = row;
    picker->clear();
    for (int r = 0; r < names.count && r < limit; ++r)
        picker->addItem(nameOf(names, r, texts));
    if (m_typePick[row] < picker->count())
        picker->setCurrentRow(m_typePick[row]);
    const QRect cellRect = m_table->visualRect(m_table->model()->index(row, column));
    // Sized to show all entries without scrolling: eight entries in a 14-pixel font need 8 * 16 +
    // 4 = 132 pixels.
    const int h = picker->count() * (picker->fontMetrics().height() + 2) + 4;
    // QRect's bottom is the last pixel row inside the cell, so one more places the list directly
    // beneath it.
    picker->setGeometry(columnLeft(column), cellRect.bottom() + 1, m_table->columnWidth(column), h);
    picker->show();
    picker->raise();
    picker->setFocus();
    m_table->setEnabled(false);
    picker->setEnabled(true);
}

// Chooses the tool by column: a picker for type and scales, an editor for custom values. Column 0
// matches no branch, so clicking the address does nothing.
void cJxDUZ3Dlg::OnTableClick(int row, int column)
{
    if (row < 0 || row >= 6)
        return;
    const bool texts = ColumnKind() == 1;
    const int lastScale = texts ? 5 : 4;
    if (column == 1) {
        openPicker(m_typePicker, row, 1, VrTypeNames, 2, texts);
    } else if (column >= 2 && column <= lastScale) {
        // Type code 1 is offered only the first three I_OUT scales, other types up to eight. The
        // power scale list opens only for type code 0.
        if (column == 2)
            openPicker(m_ioutPicker, row, 2, IoutScaleNames, CodeOfText(0, cell(row, 1)) == 1 ? 3 : 8, texts);
        else if (column == 3)
            openPicker(m_iinPicker, row, 3, IinScaleNames, 8, texts);
        else if (column == 4)
            openPicker(m_vinPicker, row, 4, VinScaleNames, 3, texts);
        else if (CodeOfText(0, cell(row, 1)) == 0)
            openPicker(m_pwrPicker, row, 5, PwrScaleNames, 8, true);
        else
            m_table->setEnabled(true);
    } else if (column > lastScale) {
        QLineEdit *editor = Editor(column);
        // Power maximum follows the same rule as the power scale: a row whose type code is not 0
        // cannot be edited there.
        if (!editor || (editor == m_pwrEdit && CodeOfText(0, cell(row, 1)) != 0))
            return;
        // commitEditor uses this row when Enter is pressed.
        m_editRow = row;
        const QRect cellRect = m_table->visualRect(m_table->model()->index(row, column));
        editor->setGeometry(columnLeft(column), cellRect.top(), m_table->columnWidth(column),
                            editor->fontMetrics().height() + 6);
        editor->setText(cell(row, column).left(31));
        editor->show();
        editor->raise();
        editor->setFocus();
        m_table->setEnabled(false);
        editor->setEnabled(true);
    }
}

// Writes the picker's current entry into the remembered row, then closes the picker. With no
// current entry the cell keeps its text.
void cJxDUZ3Dlg::picked(QListWidget *picker)
{
    const int index = picker->currentRow();
    const bool texts = ColumnKind() == 1;
    const int row = m_editRow;
    if (index >= 0) {
        if (picker == m_typePicker) {
            m_typePick[row] = index;
            setCell(row, 1, nameOf(VrTypeNames, index, texts));
            // Type row 1 allows I_OUT codes up to 2. Changing to it with code 5 in the cell
            // replaces the scale with the entry in row 1; codes 0 to 2 stay as they are.
            const int iout = CodeOfText(1, cell(row, 2));
            if (index == 1 && iout > 2)
                setCell(row, 2, nameOf(IoutScaleNames, 1, texts));
        } else if (picker == m_ioutPicker) {
            setCell(row, 2, nameOf(IoutScaleNames, index, texts));
        } else if (picker == m_iinPicker) {
            setCell(row, 3, nameOf(IinScaleNames, index, texts));
        } else if (picker == m_vinPicker) {
            setCell(row, 4, nameOf(VinScaleNames, index, texts));
        } else if (picker == m_pwrPicker) {
            // Checks the type again at the moment of writing, so a row of another type never
            // receives a power scale.
            if (CodeOfText(0, cell(row, 1)) == 0)
                setCell(row, 5, nameOf(PwrScaleNames, index, true));
        }
    }
    picker->hide();
    m_table->setEnabled(true);
}

// Copies the editor's text to the cell as typed. It is not checked here: "12A" stays visible and
// becomes 12 only when the table is read for storing.
void cJxDUZ3Dlg::commitEditor(QLineEdit *editor)
{
    const int first = ColumnKind() == 1 ? 6 : 5;
    int column = -1;
    if (editor == m_ioutEdit)
        column = first;
    else if (editor == m_iinEdit)
        column = first + 1;
    else if (editor == m_vinMinEdit)
        column = first + 2;
    else if (editor == m_vinMaxEdit)
        column = first + 3;
    else if (editor == m_pwrEdit)
        column = 10;
    // A column that the current layout does not have is ignored, such as the power maximum under
    // Revision 1.
    if (column >= 0 && column < m_table->columnCount())
        setCell(m_editRow, column, editor->text().left(31));
    editor->hide();
    m_table->setEnabled(true);
}

// Enter is the one key that commits an editor's text; other events go on to the base class.
bool cJxDUZ3Dlg::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        auto *editor = qobject_cast<QLineEdit *>(watched);
        if (editor && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            commitEditor(editor);
            return true; // Enter commits the cell; it does not press the dialog's OK
        }
    }
    return PluginSettingsDialog::eventFilter(watched, event);
}

// Hides the pickers and editors without saving, so text not yet confirmed with Enter is dropped,
// and makes the table usable again.
void cJxDUZ3Dlg::closeEditors()
{
    for (QWidget *w : std::initializer_list<QWidget *>{m_typePicker, m_ioutPicker, m_iinPicker, m_vinPicker, m_pwrPicker,
                                                       m_ioutEdit, m_iinEdit, m_vinMinEdit, m_vinMaxEdit, m_pwrEdit})
        w->hide();
    m_table->setEnabled(true);
}

// Switching revision discards the cell contents and shows a reset table, because the two layouts
// differ in both columns and wording.
void cJxDUZ3Dlg::OnRevisionChange(int index)
{
    if (index < 0)
        return;
    // Has to come before the rebuild: an open editor belongs to a column number of the old layout
    // and could commit into a different column of the new one.
    closeEditors();
    // Painting is held back so the half-built table is not shown.
    m_table->setUpdatesEnabled(false);
    BuildTableColumns(index);
    m_table->setUpdatesEnabled(true);
    VrScaleTable table;
    ResetScaleTable(&table);
    ShowScaleTable(table);
}

// Keeps the pointer to the caller's choices, which must outlive the dialog, and copies them into
// the widgets. Nothing is written back before accept().
cChkClkCyclesDlg::cChkClkCyclesDlg(Duz3ClockChoices *choices, QWidget *parent) : QDialog(parent), m_choices(choices)
{
    setWindowTitle(tr("Check CLK Cycles Settings"));
    QFont f(QStringLiteral("MS Shell Dlg"), 8);
    setFont(f);
    auto *layout = new QVBoxLayout(this);
    auto *checks = new QGroupBox;
    auto *checksLayout = new QVBoxLayout(checks);
    m_ack = new QCheckBox(tr("ACK wait CLK cycles"));
    m_ackText = new QLabel(tr("It will check the number of clock cycles between SVD END and ACK is equal to 2 x Slave "
                              "Count if checked."));
    m_tlm = new QCheckBox(tr("TLM wait CLK cycles"));
    m_tlmText = new QLabel(tr("It will check the number of clock cycles between ACK and Telemetry equal to 8 if checked."));
    for (QWidget *w : std::initializer_list<QWidget *>{m_ack, m_ackText, m_tlm, m_tlmText})
        checksLayout->addWidget(w);
    layout->addWidget(checks);
    auto *initBox = new QGroupBox;
    auto *initLayout = new QVBoxLayout(initBox);
    m_init = new QCheckBox(tr("N SVC_INIT CLK cycles"));
    initLayout->addWidget(m_init);
    auto *timeoutBox = new QGroupBox(tr("The Interface disable timeout (t SVC_timeout)"));
    auto *timeoutGrid = new QGridLayout(timeoutBox);
    m_slider = new QSlider(Qt::Horizontal);
    // The three positions stand for the 400, 500 and 600 ns marks below the slider, and the
    // position number itself is what gets stored.
    m_slider->setRange(0, 2);
    m_slider->setTickInterval(1);
    m_slider->setTickPosition(QSlider::TicksBelow);
    m_slider->setPageStep(1);
    timeoutGrid->addWidget(m_slider, 0, 0, 1, 3);
    m_unitLabels[0] = new QLabel(QStringLiteral("400"));
    m_unitLabels[1] = new QLabel(QStringLiteral("500"));
    m_unitLabels[2] = new QLabel(QStringLiteral("600"));
    m_unitLabels[3] = new QLabel(tr("ns"));
    timeoutGrid->addWidget(m_unitLabels[0], 1, 0, Qt::AlignLeft);
    timeoutGrid->addWidget(m_unitLabels[1], 1, 1, Qt::AlignHCenter);
    timeoutGrid->addWidget(m_unitLabels[2], 1, 2, Qt::AlignRight);
    timeoutGrid->addWidget(m_unitLabels[3], 0, 3);
    initLayout->addWidget(timeoutBox);
    m_initText = new QLabel(tr("It will check the N SVC_INIT clock cycles is less than 8 when timeout if checked."));
    initLayout->addWidget(m_initText);
    layout->addWidget(initBox);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto *ok = new QPushButton(tr("OK"));
    auto *cancel = new QPushButton(tr("Cancel"));
    ok->setDefault(true);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_ack, &QCheckBox::toggled, m_ackText, &QWidget::setEnabled);
    connect(m_tlm, &QCheckBox::toggled, m_tlmText, &QWidget::setEnabled);
    connect(m_init, &QCheckBox::toggled, this, [this] { onSvcInit(); });

    m_ack->setChecked(choices->ackWait);
    // Set directly because an unticked box that stays unticked sends no toggled signal, and its
    // text would wrongly stay enabled.
    m_ackText->setEnabled(choices->ackWait);
    m_tlm->setChecked(choices->tlmWait);
    m_tlmText->setEnabled(choices->tlmWait);
    m_init->setChecked(choices->svcInit);
    // Limits the stored choice to the slider's positions, so 5 shows as 2 and -1 as 0.
    m_slider->setValue(std::min(2, std::max(0, choices->timeout)));
    // Needed for the same reason as the two texts above: the handler does not run by itself when
    // the box starts unticked.
    onSvcInit();
}

// Greys out the timeout controls while the check is off. The slider keeps its position, and
// accept() stores it even then.
void cChkClkCyclesDlg::onSvcInit()
{
    const bool on = m_init->isChecked();
    m_slider->setEnabled(on);
    for (QLabel *l : m_unitLabels)
        l->setEnabled(on);
    m_initText->setEnabled(on);
}

// Hands the choices to the caller's structure only; the settings block changes later, when the
// main dialog is stored.
void cChkClkCyclesDlg::accept()
{
    m_choices->ackWait = m_ack->isChecked();
    m_choices->tlmWait = m_tlm->isChecked();
    m_choices->svcInit = m_init->isChecked();
    m_choices->timeout = m_slider->value();
    // Tells StoreSettings to write the clock words. Nothing in this dialog clears it, so
    // cancelling a later opening still leaves the earlier accepted choices to be stored.
    m_choices->accepted = true;
    QDialog::accept();
}
