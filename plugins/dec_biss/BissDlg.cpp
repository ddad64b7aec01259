/*
 * Shows the BiSS decoder's settings and writes them back. The constructor builds the widgets and
 * works on a private settings copy, which showSettings loads into them; updateEnabled and
 * updateRanges then keep the dependent fields in step as the user edits. Accepting runs
 * StoreSettings, which has save check the fields and write them to the copy before the copy goes
 * to the host's configuration, so a refused value leaves that configuration untouched. For most
 * lists the item index is itself the stored value, so item order is part of the settings format.
 */
#include "plugins/dec_biss/BissDlg.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "plugins/framework/dialog/PluginMessageBox.h"
#include "plugins/framework/export/ConfigDialogShell.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <memory>

using namespace Biss;

// Maps the colour list on screen to the colour slot it edits. The order must match the names array
// in the constructor, because showSettings and save use the same index for both.
const int cJxBiSSDlg::kListSlot[cJxBiSSDlg::kColourLists] = {kSlotAck,  kSlotStart, kSlotCds,  kSlotData,
                                                             kSlotFlag, kSlotStop,  kSlotRead, kSlotWrite};

namespace {

// The number an edit holds as the C library reads it (its leading sign and digits), or `empty`.
int number(const QLineEdit *edit, int empty)
{
    // Text without digits, such as a lone minus sign, yields 0 and not the empty value.
    const QByteArray text = edit->text().trimmed().toLatin1();
    if (text.isEmpty())
        return empty;
    // strtoll saturates on overflow and the clamp narrows the result to int, so a very long digit
    // string becomes INT32_MAX and does not wrap.
    const long long v = std::strtoll(text.constData(), nullptr, 10);
    return int(std::clamp<long long>(v, INT32_MIN, INT32_MAX));
}

// Accepts one or more hex digits and nothing else: an empty text or a 0x prefix is refused. The
// code point test keeps non-ASCII characters out whatever their Latin-1 conversion gives, and the
// unsigned cast keeps isxdigit within its defined range.
bool hexText(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text)
        if (!std::isxdigit(static_cast<unsigned char>(c.toLatin1())) || c.unicode() > 0x7F)
            return false;
    return true;
}

// The validator is a child of the edit and is deleted with it. Its pattern also matches an empty
// text, which is why number() takes a value for that case. It limits typing, not setText from
// code.
QLineEdit *digitsEdit()
{
    auto *edit = new QLineEdit;
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("00000")));
    edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("0000000")));
    return edit;
}

// The row is returned without a parent; the addLayout call it is passed to takes ownership of it.
QHBoxLayout *pairRow(QLineEdit *edit, QSpinBox *spin)
{
    auto *row = new QHBoxLayout;
    row->setSpacing(0);
    row->addWidget(edit);
    row->addWidget(spin);
    return row;
}

} // namespace

// The range set here is a starting one; the dialog's constructor gives each of its four controls
// its own. The dialog uses the stepped signal and does not read the control's value.
BissUpDown::BissUpDown(QWidget *parent) : QSpinBox(parent)
{
    setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    setFixedWidth(18);
    setRange(-1000, 1000);
}

// m_settings works through a pointer to m_copy, so what the setters write is what StoreSettings
// later hands to ToConfig.
cJxBiSSDlg::cJxBiSSDlg(_PLUGINCFG *cfg, QWidget *parent)
    : PluginSettingsDialog(cfg, parent, "Arial", 9), m_copy(), m_settings(&m_copy)
{
    PluginSettingsV2::FromConfig(&m_copy, cfg);
    setWindowTitle(tr("BiSS Settings"));

    auto *channel = new QGroupBox(tr("Channel"));
    auto *channelGrid = new QGridLayout(channel);
    m_maEdit = new QLineEdit;
    m_maSpin = new QSpinBox;
    m_sloEdit = new QLineEdit;
    m_sloSpin = new QSpinBox;
    for (QLineEdit *e : {m_maEdit, m_sloEdit}) {
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
        e->setMaximumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("000000")));
    }
    // The pickers' up-down controls beside their texts: arrows only.
    for (QSpinBox *spin : {m_maSpin, m_sloSpin}) {
        spin->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
        spin->setFixedWidth(18);
    }
    channelGrid->addWidget(new QLabel(tr("MA")), 0, 0);
    channelGrid->addLayout(pairRow(m_maEdit, m_maSpin), 0, 1);
    channelGrid->addWidget(new QLabel(tr("SLO")), 0, 2);
    channelGrid->addLayout(pairRow(m_sloEdit, m_sloSpin), 0, 3);

    auto *serial = new QGroupBox(tr("Serial Data"));
    auto *serialGrid = new QGridLayout(serial);
    m_mode = new QComboBox;
    // The index is stored as the mode, and updateEnabled treats 0 and 1 as the register modes, so
    // reordering these items changes both.
    m_mode->addItems({tr("Register Access - Master (CDM)"), tr("Register Access - Slave (CDS)"),
                      tr("Single Cycle Data (SCD)")});
    serialGrid->addWidget(new QLabel(tr("Mode")), 0, 0);
    serialGrid->addWidget(m_mode, 0, 1, 1, 3);
    m_dataChannel = new QComboBox;
    // The stored value is the index, one less than the number shown: choosing 3 stores 2.
    for (int k = 1; k <= 8; ++k)
        m_dataChannel->addItem(QString::number(k));
    serialGrid->addWidget(new QLabel(tr("Data Channel")), 1, 0);
    serialGrid->addWidget(m_dataChannel, 1, 1);
    m_length = digitsEdit();
    m_lengthUpDown = new BissUpDown;
    m_auto = new QCheckBox(tr("Auto"));
    m_lengthRange = new QLabel(tr("(Range: 1 ~ 64)"));
    serialGrid->addWidget(new QLabel(tr("Serial Data Length (bits)")), 2, 0);
    serialGrid->addLayout(pairRow(m_length, m_lengthUpDown), 2, 1);
    serialGrid->addWidget(m_auto, 2, 2);
    serialGrid->addWidget(m_lengthRange, 2, 3);
    m_alignment = digitsEdit();
    m_alignmentUpDown = new BissUpDown;
    serialGrid->addWidget(new QLabel(tr("Alignment (bits)")), 3, 0);
    serialGrid->addLayout(pairRow(m_alignment, m_alignmentUpDown), 3, 1);
    m_combine = new QCheckBox(tr("Combine Multi-Turn and Single-Turn"));
    serialGrid->addWidget(m_combine, 4, 0, 1, 4);
    m_singleTurnLabel = new QLabel(tr("Single-Turn(ST)"));
    m_singleTurn = digitsEdit();
    m_singleTurnUpDown = new BissUpDown;
    m_multiTurnLabel = new QLabel(tr("Multi-Turn(MT)"));
    m_multiTurn = new QLabel;
    serialGrid->addWidget(m_singleTurnLabel, 5, 0);
    serialGrid->addLayout(pairRow(m_singleTurn, m_singleTurnUpDown), 5, 1);
    serialGrid->addWidget(m_multiTurnLabel, 5, 2);
    serialGrid->addWidget(m_multiTurn, 5, 3);

    auto *crc = new QGroupBox(tr("CRC"));
    auto *crcGrid = new QGridLayout(crc);
    m_crcBitsLabel = new QLabel(tr("CRC Bit amount"));
    m_crcBits = new QComboBox;
    // Item k sits at index k - 1, so showSettings subtracts one from the width and save adds it
    // back.
    for (int k = 1; k <= 16; ++k)
        m_crcBits->addItem(QString::number(k));
    m_crcPolyLabel = new QLabel(tr("CRC Polynomial   0x"));
    m_crcPoly = new QLineEdit;
    m_crcInitLabel = new QLabel(tr("CRC Initial Value 0x"));
    m_crcInit = new QLineEdit;
    crcGrid->addWidget(m_crcBitsLabel, 0, 0);
    crcGrid->addWidget(m_crcBits, 0, 1);
    crcGrid->addWidget(m_crcPolyLabel, 1, 0);
    crcGrid->addWidget(m_crcPoly, 1, 1);
    crcGrid->addWidget(m_crcInitLabel, 2, 0);
    crcGrid->addWidget(m_crcInit, 2, 1);

    auto *colour = new QGroupBox(tr("Color"));
    auto *colourGrid = new QGridLayout(colour);
    const QString names[kColourLists] = {tr("Ack / ADR"),       tr("Start"),     tr("CDS / CTS"),  tr("Data / Cmd"),
                                         tr("Flag / IDL / ID"), tr("Stop / Ex"), tr("Read / IDS"), tr("Write / IDA")};
    // Two label and picker pairs a row: k = 5 lands in row 2, columns 2 and 3.
    for (int k = 0; k < kColourLists; ++k) {
        m_colours[k] = new CColorPicker;
        colourGrid->addWidget(new QLabel(names[k]), k / 2, 2 * (k % 2));
        colourGrid->addWidget(m_colours[k], k / 2, 2 * (k % 2) + 1);
    }

    auto *option = new QGroupBox(tr("Decode Option"));
    auto *optionGrid = new QGridLayout(option);
    m_protocol = new QComboBox;
    m_protocol->addItems({tr("BiSS-C"), tr("BiSS-B")});
    optionGrid->addWidget(new QLabel(tr("Protocol")), 0, 0);
    optionGrid->addWidget(m_protocol, 0, 1);
    m_valueTypeLabel = new QLabel(tr("Value Type"));
    m_valueType = new QComboBox;
    m_valueType->addItems({tr("HEX"), tr("DEC"), tr("OCT"), tr("BIN")});
    optionGrid->addWidget(m_valueTypeLabel, 1, 0);
    optionGrid->addWidget(m_valueType, 1, 1);
    m_phase = new QLineEdit;
    m_phase->setMaximumWidth(m_phase->fontMetrics().horizontalAdvance(QStringLiteral("0000000")));
    m_phaseUpDown = new BissUpDown;
    optionGrid->addWidget(new QLabel(tr("SLO Phase (samples)")), 2, 0);
    optionGrid->addLayout(pairRow(m_phase, m_phaseUpDown), 2, 1);
    m_registerColumnsLabel = new QLabel(tr("Register Data Columns"));
    m_registerColumns = new QComboBox;
    m_registerColumns->addItems({QStringLiteral("8"), QStringLiteral("16")});
    optionGrid->addWidget(m_registerColumnsLabel, 3, 0);
    optionGrid->addWidget(m_registerColumns, 3, 1);

    auto *rangeGroup = new QGroupBox(tr("Decode Range"));
    auto *rangeLayout = new QVBoxLayout(rangeGroup);
    m_range = new DecodeRangeBox(DecodeRangeBox::Texts{QString(), tr("From"), tr("To")});
    rangeLayout->addWidget(m_range);

    auto *grid = new QGridLayout;
    grid->addWidget(channel, 0, 0);
    grid->addWidget(serial, 1, 0);
    grid->addWidget(crc, 2, 0);
    grid->addWidget(colour, 0, 1, 2, 1);
    grid->addWidget(option, 2, 1);
    grid->addWidget(rangeGroup, 3, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    AddButtonRow(layout, tr("Default"), tr("OK"), tr("Cancel"));

    // InitDialog: the lists, the pickers over the host's channels, the up-down ranges, the
    // settings brought to the current version, and the value type hidden for a host that keeps a
    // data folder.
    for (CColorPicker *p : m_colours)
        p->InitItems();
    m_maPicker.Bind(m_maEdit, m_maSpin, int(cfg->dwMaxCh));
    m_sloPicker.Bind(m_sloEdit, m_sloSpin, int(cfg->dwMaxCh));
    m_lengthUpDown->setRange(1, 64);
    m_alignmentUpDown->setRange(0, 63);
    m_singleTurnUpDown->setRange(1, 64);
    m_phaseUpDown->setRange(-kMaxPhase, kMaxPhase);
    // The upgrade has to come before showSettings, or the widgets would be filled from the
    // settings in their older form.
    m_settings.Upgrade();
    showSettings();
    char folder[260] = {};
    if (FwGetMsgInfo(this, folder) && folder[0]) {
        // The list is hidden but still loaded and saved, so the stored value type survives an OK.
        m_valueTypeLabel->hide();
        m_valueType->hide();
    }

    // The connections are made after the first showSettings, so that fill does not run these
    // handlers; showSettings calls the two update methods itself.
    connect(m_maSpin, QOverload<int>::of(&QSpinBox::valueChanged), this, [this](int v) { m_maPicker.SetText(v); });
    connect(m_sloSpin, QOverload<int>::of(&QSpinBox::valueChanged), this, [this](int v) { m_sloPicker.SetText(v); });
    // clicked is emitted for user action and not for setChecked, so loading settings later through
    // OnDefault does not trigger it.
    connect(m_combine, &QCheckBox::clicked, this, [this] {
        updateEnabled();
        updateRanges();
    });
    connect(m_auto, &QCheckBox::clicked, this, [this] { updateEnabled(); });
    connect(m_mode, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this] { updateEnabled(); });
    connect(m_length, &QLineEdit::textChanged, this, [this] { updateRanges(); });
    for (auto pair : {std::make_pair(m_lengthUpDown, m_length), std::make_pair(m_alignmentUpDown, m_alignment),
                      std::make_pair(m_singleTurnUpDown, m_singleTurn), std::make_pair(m_phaseUpDown, m_phase)}) {
        // The edit pointer is captured by value because this local is gone by the time the signal
        // arrives.
        QLineEdit *edit = pair.second;
        connect(pair.first, &BissUpDown::stepped, this, [this, edit](int steps) { onStep(edit, steps); });
    }
}

void cJxBiSSDlg::showSettings()
{
    const cJxBiSSSettings &s = m_settings;
    m_maPicker.SetValue(s.Channel(0));
    m_sloPicker.SetValue(s.Channel(1));
    const auto select = [](QComboBox *box, int index) {
        // Without the blocker, selecting the mode would run updateEnabled while the other widgets
        // still hold old values.
        const QSignalBlocker quiet(box);
        // An index outside the list selects nothing; save then stores that field's fallback.
        box->setCurrentIndex(index >= 0 && index < box->count() ? index : -1);
    };
    select(m_protocol, s.Protocol());
    select(m_valueType, s.ValueType());
    select(m_mode, s.Mode());
    select(m_dataChannel, s.DataChannels());
    m_range->SetIndexes(uint32_t(s.DecodeStart()), uint32_t(s.DecodeEnd()));
    {
        // textChanged also fires for setText, and updateRanges would then mix the new length with
        // the old alignment and single-turn numbers.
        const QSignalBlocker quiet(m_length);
        m_length->setText(QString::number(s.EffectiveDataLength()));
    }
    m_alignment->setText(QString::number(s.Alignment()));
    m_singleTurn->setText(QString::number(s.SingleTurnBits()));
    m_phase->setText(QString::number(s.SloPhase()));
    m_combine->setChecked(s.Combine());
    m_auto->setChecked(s.Auto());
    select(m_crcBits, s.RegisterAwareCrcWidth() - 1);
    // Shown without a prefix, since the label already ends in 0x and hexText would refuse one.
    m_crcPoly->setText(QString::number(s.RegisterAwareCrcPolynomial(), 16).toUpper());
    m_crcInit->setText(QString::number(s.RegisterAwareCrcInitial(), 16).toUpper());
    for (int k = 0; k < kColourLists; ++k)
        m_colours[k]->setCurrentIndex(s.ColourSlot(kListSlot[k]));
    select(m_registerColumns, s.RegisterColumns() == 16 ? 1 : 0);
    // Both updates read the widgets, so they must follow the whole fill.
    updateEnabled();
    updateRanges();
}

void cJxBiSSDlg::updateEnabled()
{
    // No selection (-1) counts as single-cycle mode, in line with the fallback save uses.
    const bool registerMode = m_mode->currentIndex() == 0 || m_mode->currentIndex() == 1;
    // Register modes work with a fixed CRC: index 3 is a width of 4 bits, with polynomial 0x13 and
    // initial value 0. The fields are overwritten, not just disabled, because save reads them in
    // every mode.
    if (registerMode) {
        m_crcBits->setCurrentIndex(3);
        m_crcPoly->setText(QStringLiteral("13"));
        m_crcInit->setText(QStringLiteral("0"));
    }
    for (QWidget *w : std::initializer_list<QWidget *>{m_crcBits, m_crcPoly, m_crcInit, m_crcBitsLabel, m_crcPolyLabel,
                                                       m_crcInitLabel})
        w->setEnabled(!registerMode);
    // The single-turn and multi-turn split matters when position data is decoded as two separate
    // fields.
    const bool split = !registerMode && !m_combine->isChecked();
    for (QWidget *w : std::initializer_list<QWidget *>{m_singleTurn, m_singleTurnUpDown, m_multiTurn,
                                                       m_singleTurnLabel, m_multiTurnLabel})
        w->setEnabled(split);
    for (QWidget *w : std::initializer_list<QWidget *>{m_combine, m_alignment, m_alignmentUpDown})
        w->setEnabled(!registerMode);
    // With Auto on, the number in the disabled edit still serves as the length for the alignment
    // and single-turn limits.
    m_length->setEnabled(!m_auto->isChecked());
    m_lengthUpDown->setEnabled(!m_auto->isChecked());
}

void cJxBiSSDlg::updateRanges()
{
    // Length 12, alignment 2 and single-turn 8 give an alignment range of 0 to 11, a single-turn
    // range of 1 to 10 and 2 multi-turn bits. The edits themselves are not corrected here; save
    // applies the limits again.
    int a = std::clamp(number(m_length, 12), 1, 64);
    const int r = std::max(number(m_alignment, 0), 0);
    m_alignmentUpDown->setRange(0, a - 1);
    // From here on a is the bits left after alignment. At least one remains: length 12 with
    // alignment 20 removes 11. The alignment range above needs the full length, so it is set
    // first.
    a = a - std::min(a - 1, r);
    m_singleTurnUpDown->setRange(1, a);
    const int b = std::max(number(m_singleTurn, 8), 1);
    m_lengthRange->setText(tr("(Range: %1 ~ %2)").arg(1).arg(64));
    // Multi-turn is derived and has no setting of its own. A single-turn number above the room
    // counts as the whole room, leaving 0 bits.
    m_multiTurn->setText(tr("%1 bits").arg(std::max(a - std::min(a, b), 0)));
}

// An up-down arrow: the edit's number one step on (the controls count up the other way round:
// the step asked for is taken from the number), kept within the edit's rule.
void cJxBiSSDlg::onStep(QLineEdit *edit, int steps)
{
    // The step is signed and is added to the number in the edit, so typed text is the starting
    // point, not the control's own value.
    int value = 0;
    if (edit == m_length) {
        value = std::clamp(number(edit, 12) + steps, 1, 64);
    } else if (edit == m_alignment) {
        const int length = number(m_length, 12);
        value = std::max(number(edit, 0) + steps, 0);
        // Keeps one data bit: with length 12, a step up from 11 stays at 11.
        value = length <= 0 ? 0 : std::min(value, length - 1);
    } else if (edit == m_singleTurn) {
        // Length 12 less alignment 2 leaves room for 10 bits, so a step up from 10 stays at 10;
        // with no room the result is 1.
        const int room = number(m_length, 12) - number(m_alignment, 0);
        value = std::max(number(edit, 8) + steps, 1);
        value = room <= 0 ? 1 : std::min(value, room);
    } else {
        // The remaining edit is the phase, which may be negative.
        value = std::clamp(number(edit, 0) + steps, -kMaxPhase, kMaxPhase);
    }
    edit->setText(QString::number(value));
    // The alignment and single-turn edits have no textChanged handler, so their limits and the
    // multi-turn text are refreshed here. The phase affects none of them.
    if (edit != m_phase)
        updateRanges();
}

void cJxBiSSDlg::OnDefault()
{
    // Changes the private copy alone; cancelling afterwards still leaves the host's configuration
    // as it was.
    m_settings.SetDefaults();
    showSettings();
}

bool cJxBiSSDlg::save()
{
    // Both hex checks come before the first setter, so a refusal leaves m_settings unchanged, with
    // the focus on the field to correct.
    if (!hexText(m_crcPoly->text())) {
        ShowPluginMessage(this, QMessageBox::Warning, windowTitle(),
                          tr("CRC Polynomial must be a hexadecimal value (0-9, A-F)."));
        m_crcPoly->setFocus();
        return false;
    }
    if (!hexText(m_crcInit->text())) {
        ShowPluginMessage(this, QMessageBox::Warning, windowTitle(),
                          tr("CRC Initial Value must be a hexadecimal value (0-9, A-F)."));
        m_crcInit->setFocus();
        return false;
    }
    cJxBiSSSettings &s = m_settings;
    // Typed numbers can exceed the limits, so each is bounded using the one before. Length 12,
    // alignment 20 and single-turn 8 become 12, 11 and 1, because one bit is left after alignment.
    const int a = std::clamp(number(m_length, 12), 1, 64);
    const int r = std::min(std::max(number(m_alignment, 0), 0), a - 1);
    const int st = std::max(number(m_singleTurn, 8), 1);
    // The upper phase limit is applied here and the lower one at SetSloPhase.
    const int p = std::min(number(m_phase, 0), kMaxPhase);
    const auto entry = [](const QComboBox *box, int none) {
        return box->currentIndex() >= 0 ? box->currentIndex() : none;
    };
    s.SetMode(entry(m_mode, kSingleCycle));
    // With Auto on, the stored manual length is left as it is.
    if (!m_auto->isChecked())
        s.SetDataLength(a);
    s.SetAlignment(r);
    s.SetSingleTurnBits(std::min(a - r, st));
    s.SetCombine(m_combine->isChecked());
    s.SetAuto(m_auto->isChecked());
    s.SetDataChannels(entry(m_dataChannel, 0));
    // Any selection other than the second item, including none, stores 8.
    s.SetRegisterColumns(m_registerColumns->currentIndex() == 1 ? 16 : 8);
    s.SetProtocol(entry(m_protocol, kBissC));
    s.SetValueType(entry(m_valueType, 0));
    s.SetSloPhase(std::max(p, -kMaxPhase));
    s.SetCrcWidth(m_crcBits->currentIndex() >= 0 ? m_crcBits->currentIndex() + 1 : 6);
    // The temporary byte array lives until the end of the statement, so the pointer stays valid
    // for the parse. Beyond eight significant digits the cast keeps the low 32 bits.
    s.SetCrcPolynomial(uint32_t(std::strtoull(m_crcPoly->text().toLatin1().constData(), nullptr, 16)));
    s.SetCrcInitial(uint32_t(std::strtoull(m_crcInit->text().toLatin1().constData(), nullptr, 16)));
    for (int k = 0; k < kColourLists; ++k) {
        const int c = m_colours[k]->currentIndex();
        // A list without a selection falls back to the slot's own number as its colour.
        s.SetColourSlot(kListSlot[k], c >= 0 ? c : kListSlot[k]);
    }
    s.SetChannel(0, m_maPicker.GetValue());
    s.SetChannel(1, m_sloPicker.GetValue());
    s.SetDecodeStart(int(m_range->FromIndex()));
    s.SetDecodeEnd(int(m_range->ToIndex()));
    s.SetVersion(kVersionWord);
    // The two inputs are MA and SLO, stored above as channels 0 and 1.
    m_copy.dwInputCount = 2;
    return true;
}

bool cJxBiSSDlg::StoreSettings(_PLUGINCFG *cfg)
{
    if (!save())
        return false;
    // Must follow save, which writes the whole version word and would replace a bit set earlier.
    m_settings.SetVersion(uint16_t(m_settings.Version() | 1));
    // Set in the copy before ToConfig so that the acceptance travels with the settings.
    m_copy.dwAccepted = 1;
    PluginSettingsV2::ToConfig(&m_copy, cfg);
    return true;
}

void RunBissDialog(PluginSettingsV2 *settings)
{
    // Without a running dialog host nothing can be shown, so the call is reported as not accepted
    // and the other settings stay unchanged.
    if (!DialogHostRunning()) {
        settings->dwAccepted = 0;
        return;
    }
    RunLayerDialog<cJxBiSSDlg>(settings);
}
