/*
 * Translates between the settings block and the dialog's controls. The constructor builds the
 * widgets and then calls OnInitDialog, which checks the block's size and feeds either the stored
 * words or the defaults to showSettings. That unpacks three words through the ThreeWire fields and
 * ends in applyMode, which fits labels, enabled states and chip-select polarity to the chosen
 * mode. StoreSettings goes the other way and packs the controls into the same fields, so a field
 * changed in one direction has to change in the other. Channels pass through kRow both ways,
 * because the dialog's rows are not in channel order.
 */
#include "plugins/dec_3wire/Jx3WireDlg.h"

#include "plugins/dec_3wire/ThreeWireSettings.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/dialog/PluginMessageBox.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Picker -> its colour field.
constexpr const SettingsField *kPickerField[Jx3WireDlg::kPickerCount] = {
    &ThreeWire::kOperationColour, &ThreeWire::kAddressColour, &ThreeWire::kCommandColour, &ThreeWire::kDataColour,
    &ThreeWire::kStartColour};

// Selects nothing when the stored index lies past the end of the list: index 2 in a two-entry box
// gives -1. StoreSettings later writes such an empty choice as 0, the first entry.
void selectIndex(QComboBox *box, uint32_t index)
{
    box->setCurrentIndex(int(index) < box->count() ? int(index) : -1);
}

} // namespace

namespace {

// The dialog's texts in Traditional and Simplified Chinese.
const DialogText kThreeWireTexts[] = {
    {"3-Wire (HOLTEK) Settings", "3-Wire (HOLTEK) 參數設定", "3-Wire (HOLTEK) 参数设置"},
    {"Parameters", "參數設定", "参数设置"},
    {"Chip Select Edge", "晶片選擇極性", "片选极性"},
    {"Data Edge", "資料取樣緣", "数据采样沿"},
    {"OPERATION", "操作", "操作"},
    {"ADDRESS", "位址", "地址"},
    {"COMMAND", "命令", "命令"},
    {"START", "起始", "起始"},
    {"LED Driver IC", "LED 驅動 IC", "LED 驱动 IC"},
    {"LCD Driver IC", "LCD 驅動 IC", "LCD 驱动 IC"},
    {"Active High", "高電位有效", "高电平有效"},
    {"Active Low", "低電位有效", "低电平有效"},
    {"Rising", "上升緣", "上升沿"},
    {"Falling", "下降緣", "下降沿"},
    {"Application", "應用", "应用"},
    {"Latch", "鎖存", "锁存"},
};

} // namespace

Jx3WireDlg::Jx3WireDlg(_PLUGINCFG *cfg, QWidget *parent) : PluginSettingsDialog(cfg, parent)
{
    setWindowTitle(tr("3-Wire (HOLTEK) Settings"));
    SetDialogTexts(kThreeWireTexts);

    auto *channelBox = new QGroupBox(tr("Channel"));
    auto *channelLayout = new QVBoxLayout(channelBox);
    // Row order on screen, which differs from enum Channel: kData (2) sits in row 3 and kRd (3) in
    // row 2. Changing this list means changing kRow as well.
    m_channels = new ChannelRows(cfg, {tr("CS"), tr("WR"), tr("RD"), tr("DATA")});
    m_rdUsed = m_channels->AddSwitch(kRow[kRd]);
    channelLayout->addWidget(m_channels);

    auto *appBox = new QGroupBox(tr("Application"));
    auto *appGrid = new QGridLayout(appBox);
    m_led = new QRadioButton(tr("LED Driver IC"));
    m_lcd = new QRadioButton(tr("LCD Driver IC"));
    m_eeprom = new QRadioButton(tr("EEPROM"));
    m_chip = new QComboBox;
    // The position in the list is what StoreSettings saves, so reordering the chips or the parts
    // below would change the meaning of settings already stored.
    for (const char *chip : ThreeWire::kLcdChips)
        m_chip->addItem(QString::fromLatin1(chip));
    m_part = new QComboBox;
    for (const char *part : ThreeWire::kEepromParts)
        m_part->addItem(QString::fromLatin1(part));
    m_organisation = new QComboBox;
    // Index 0 is x8 and index 1 is x16, as kOrganisation stores them.
    m_organisation->addItems({QStringLiteral("x8"), QStringLiteral("x16")});
    appGrid->addWidget(m_led, 0, 0);
    appGrid->addWidget(m_lcd, 1, 0);
    appGrid->addWidget(m_chip, 1, 1);
    appGrid->addWidget(m_eeprom, 2, 0);
    appGrid->addWidget(m_part, 2, 1);
    appGrid->addWidget(m_organisation, 2, 2);

    auto *latchBox = new QGroupBox(tr("Latch"));
    auto *latchGrid = new QGridLayout(latchBox);
    m_csHigh = new QRadioButton(tr("Active High"));
    m_csLow = new QRadioButton(tr("Active Low"));
    m_rising = new QRadioButton(tr("Rising"));
    m_falling = new QRadioButton(tr("Falling"));
    // Radio buttons under one parent exclude each other by default. The three modes rely on that,
    // but this box holds two independent pairs, so each pair needs its own group; without them,
    // choosing an edge would clear the polarity.
    auto *csGroup = new QButtonGroup(this);
    csGroup->addButton(m_csHigh);
    csGroup->addButton(m_csLow);
    auto *edgeGroup = new QButtonGroup(this);
    edgeGroup->addButton(m_rising);
    edgeGroup->addButton(m_falling);
    latchGrid->addWidget(new QLabel(tr("Chip Select Edge")), 0, 0);
    latchGrid->addWidget(m_csHigh, 0, 1);
    latchGrid->addWidget(m_csLow, 0, 2);
    latchGrid->addWidget(new QLabel(tr("Data Edge")), 1, 0);
    latchGrid->addWidget(m_rising, 1, 1);
    latchGrid->addWidget(m_falling, 1, 2);

    // The captions follow enum Picker, which also indexes kPickerField; all three must keep the
    // same order.
    m_colours = new ColourPickerGrid({tr("OPERATION"), tr("ADDRESS"), tr("COMMAND"), tr("DATA"), tr("START")}, 2);
    m_range = new DecodeRangeBox({tr("Decode Range"), QString(), QString()});

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Parameters")));
    layout->addWidget(channelBox);
    layout->addWidget(appBox);
    layout->addWidget(latchBox);
    layout->addWidget(new QLabel(tr("Color")));
    layout->addWidget(m_colours);
    layout->addWidget(new QLabel(tr("Range")));
    layout->addWidget(m_range);
    AddButtonRow(layout, tr("Default"), tr("OK"), tr("Cancel"));

    // clicked fires for the user's clicks and not for setChecked, so filling in the controls does
    // not run applyMode through these connections.
    for (QRadioButton *mode : {m_led, m_lcd, m_eeprom})
        connect(mode, &QRadioButton::clicked, this, &Jx3WireDlg::applyMode);
    // Comes last because it writes to the widgets created above.
    OnInitDialog();
}

// Fills the controls from the block, or with the defaults when no settings were stored. It reads
// the block without changing it.
void Jx3WireDlg::OnInitDialog()
{
    const _PLUGINCFG *cfg = Cfg();
    // With another size the fields may lie elsewhere, so nothing past dwSize is read and the
    // controls stay unfilled.
    if (cfg->dwSize != kPluginCfgSize) {
        ShowPluginMessage(this, QMessageBox::NoIcon, windowTitle(), tr("Plugin Version Incompatible!"));
        LeaveResultWordOnClose();
        return;
    }
    m_colours->InitItems();
    if (ThreeWire::kStoredFlag.get(cfg)) {
        uint32_t w0 = ThreeWire::Word(cfg, 0);
        // No mode stored: shown as LED mode (stored only by OK).
        if (!(w0 & (ThreeWire::kLed | ThreeWire::kLcd | ThreeWire::kEeprom)))
            w0 |= ThreeWire::kLed;
        showSettings(cfg->iChannelMap, w0, ThreeWire::Word(cfg, 1), ThreeWire::Word(cfg, 2));
    } else {
        OnDefault();
    }
}

// Unpacks w0 (range, mode, chip, part), w1 (colours, organisation) and w2 (RD use, polarity,
// edge). It serves stored and default settings alike.
void Jx3WireDlg::showSettings(const int32_t *channels, uint32_t w0, uint32_t w1, uint32_t w2)
{
    // channels is in enum order: channels[2], DATA, goes to row 3 and channels[3], RD, to row 2.
    for (int i = 0; i < kChannelCount; ++i)
        m_channels->SetValue(kRow[i], channels[i]);
    for (int i = 0; i < kPickerCount; ++i)
        m_colours->SetIndex(i, int(kPickerField[i]->From(w1)));
    using namespace ThreeWire;
    m_range->SetIndexesOrFirst(kRangeFrom.From(w0), kRangeTo.From(w0));
    m_rdUsed->setChecked(kRdUsedField.from(w2));
    // Set explicitly, since setChecked emits no toggled signal when the box already has that
    // state.
    m_channels->EnableRow(kRow[kRd], kRdUsedField.from(w2));
    m_csHigh->setChecked(kCsActiveHigh.from(w2));
    m_csLow->setChecked(kCsActiveLow.from(w2));
    m_rising->setChecked(kRisingEdge.from(w2));
    m_falling->setChecked(kFallingEdge.from(w2));
    m_led->setChecked(kLedMode.from(w0));
    m_lcd->setChecked(kLcdMode.from(w0));
    m_eeprom->setChecked(kEepromMode.from(w0));
    selectIndex(m_chip, kLcdChipField.From(w0));
    selectIndex(m_part, kEepromPartField.From(w0));
    selectIndex(m_organisation, kOrganisation.From(w1));
    // Needed here because setChecked does not emit clicked. It has to follow the mode buttons,
    // whose state it reads.
    applyMode();
}

// Adapts the dialog to the checked mode. EEPROM is inferred from neither driver button being
// checked.
void Jx3WireDlg::applyMode()
{
    const bool eeprom = !m_led->isChecked() && !m_lcd->isChecked();
    m_chip->setEnabled(!eeprom && m_lcd->isChecked());
    // Chip select becomes active high for EEPROMs and active low for driver chips. The user may
    // pick the other level afterwards, until the next click on a mode sets it again. Exactly one
    // of the two calls passes true, and in an exclusive group that one does the switching.
    m_csHigh->setChecked(eeprom);
    m_csLow->setChecked(!eeprom);
    m_part->setEnabled(eeprom);
    m_organisation->setEnabled(eeprom);
    // Only EEPROM frames have a start bit to colour.
    m_colours->Picker(kStart)->setEnabled(eeprom);
    RowLabel(kWr)->setText(eeprom ? QStringLiteral("SK") : QStringLiteral("WR"));
    RowLabel(kRd)->setText(eeprom ? QStringLiteral("DO") : QStringLiteral("RD"));
    RowLabel(kData)->setText(eeprom ? QStringLiteral("DI") : QStringLiteral("DATA"));
}

void Jx3WireDlg::OnDefault()
{
    static const int32_t channels[kChannelCount] = {0, 1, 2, 3};
    showSettings(channels, ThreeWire::kDefaultWord0, ThreeWire::kDefaultColours, ThreeWire::kDefaultWord2);
}

bool Jx3WireDlg::StoreSettings(_PLUGINCFG *cfg)
{
    // No selection is -1; it is raised to 0 before the cast, which would otherwise turn it into
    // 0xFFFFFFFF and feed that to a bit field.
    auto sel = [](const QComboBox *box) { return uint32_t(std::max(box->currentIndex(), 0)); };
    auto on = [](const QAbstractButton *b) { return b->isChecked() ? 1u : 0u; };
    for (int i = 0; i < kChannelCount; ++i)
        cfg->iChannelMap[i] = m_channels->Value(kRow[i]);
    using namespace ThreeWire;
    Word(cfg, 0) = kRangeFrom.At(m_range->FromIndex()) | kRangeTo.At(m_range->ToIndex()) | kLedMode.At(on(m_led)) |
                   kLcdMode.At(on(m_lcd)) | kEepromMode.At(on(m_eeprom)) | kLcdChipField.At(sel(m_chip)) |
                   kEepromPartField.At(sel(m_part));
    // The organisation shares this word with the colours, so each colour is merged into the value
    // built so far.
    uint32_t w1 = kOrganisation.At(sel(m_organisation));
    for (int i = 0; i < kPickerCount; ++i)
        w1 = kPickerField[i]->Into(w1, uint32_t(m_colours->Index(i)));
    Word(cfg, 1) = w1;
    Word(cfg, 2) = kRdUsedField.At(on(m_rdUsed)) | kCsActiveHigh.At(on(m_csHigh)) | kCsActiveLow.At(on(m_csLow)) |
                   kRisingEdge.At(on(m_rising)) | kFallingEdge.At(on(m_falling));
    cfg->wDecoderFlags = 0;
    // OnInitDialog looks at this flag; without it the next opening would show the defaults instead
    // of these settings.
    kStoredFlag.set(cfg, true);
    kRdLineFlag.set(cfg, m_rdUsed->isChecked());
    // CS, WR and DATA make three inputs; RD is the fourth when its box is checked.
    cfg->dwInputCount = m_rdUsed->isChecked() ? 4 : 3;
    return true;
}
