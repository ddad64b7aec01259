/*
 * Shows the SerialVID settings held in a _PLUGINCFG and writes the user's choices back to it. The
 * constructor builds the widgets, connects the slots, then either loads the stored settings or
 * calls OnDefault when none are marked valid. Until StoreSettings runs, the PWM choices live in
 * m_specs, one entry per address, and entry 0 doubles as the choice of single mode. OnPwmChanged
 * and OnChosen update that array before they call refillRates, which reads entry 0 as well as its
 * argument.
 */
#include "plugins/dec_svid/cJxDlgSVID.h"

#include "plugins/framework/dialog/ChannelRows.h"
#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "plugins/framework/dialog/GroupDecorations.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Svid;

namespace {

// Rates in mV/us. The configuration keeps the position in the list, not the text, so reordering or
// inserting entries would change the meaning of settings already stored.
const char *const kVr126Rates[8] = {"12", "24", "36", "48", "60", "72", "84", "96"};
const char *const kGeneralRates[10] = {"10", "12.5", "15", "17.5", "20", "22.5", "25", "27.5", "30", "48"};
// Positions in kPwmSpecNames, which are also the values held in m_specs.
constexpr int kVr126 = 2, kImvp8 = 4, kImvp9 = 7;

} // namespace

namespace {

// The dialog's texts in Traditional and Simplified Chinese.
const DialogText kSvidTexts[] = {
    {"SerialVID Settings", "SerialVID 參數設定", "SerialVID 参数设置"},
    {"Setting", "參數設定", "参数设置"},
    {"VR Controller", "VR 控制器", "VR 控制器"},
    {"Single", "單一", "单个"},
    {"Multiple", "多個", "多个"},
    {"Not to decode the frame when its", "下列情況不解碼該訊框", "下列情况不解码该帧"},
    {"Stop pattern is wrong", "停止樣式錯誤", "停止模式错误"},
    {"Clock duty cycle is out of the\nSpec. range", "時脈工作週期超出\n規格範圍", "时钟占空比超出\n规格范围"},
    {"Check the Preamble Period is Valid", "檢查 Preamble 週期是否有效", "检查 Preamble 周期是否有效"},
    {"Startup", "起始設定", "起始设置"},
    {"PWM Spec.", "PWM 規格", "PWM 规格"},
    {"Fast slew rate", "快速迴轉率", "快速压摆率"},
    {"Slow slew rate", "慢速迴轉率", "慢速压摆率"},
    {"Fast /2", "快速 /2", "快速 /2"},
    {"Fast /4", "快速 /4", "快速 /4"},
    {"Fast /8", "快速 /8", "快速 /8"},
    {"Fast /16", "快速 /16", "快速 /16"},
    {"Start", "起始", "起始"},
    {"Address", "位址", "地址"},
    {"Command", "命令", "命令"},
    {"MA. Payload", "MA. 酬載", "MA. 有效载荷"},
    {"Parity", "同位檢查", "校验位"},
    {"SL. Payload", "SL. 酬載", "SL. 有效载荷"},
    {"Turn around", "轉向", "转向"},
    {"End", "結束", "结束"},
    {"Frame fill", "訊框填充", "帧填充"},
};

} // namespace

cJxDlgSVID::cJxDlgSVID(_PLUGINCFG *cfg, QWidget *parent) : PluginSettingsDialog(cfg, parent)
{
    setWindowTitle(tr("SerialVID Settings"));
    SetDialogTexts(kSvidTexts);
    auto *settingTitle = new QLabel(tr("Setting"));
    auto *colourTitle = new QLabel(tr("Color"));
    auto *rangeTitle = new QLabel(tr("Range"));
    auto *grid = new QGridLayout;

    QVBoxLayout *setting = AddTitledGroup(grid, 0, 0, settingTitle, SectionPicture::Parameter);
    m_channels = new ChannelRows(cfg, {tr("SClk"), tr("SData"), tr("Alert")});
    // The switch carries the Alert text itself, so the row's own name is hidden to avoid showing
    // it twice.
    m_alert = m_channels->AddSwitch(2);
    m_alert->setText(tr("Alert"));
    m_channels->Name(2)->hide();
    setting->addWidget(m_channels);

    auto *row = new QHBoxLayout;
    auto *vrBox = new QGroupBox(tr("VR Controller"));
    auto *vrRow = new QHBoxLayout(vrBox);
    m_single = new QRadioButton(tr("Single"));
    m_multiple = new QRadioButton(tr("Multiple"));
    auto *modes = new QButtonGroup(this);
    modes->addButton(m_single);
    modes->addButton(m_multiple);
    vrRow->addWidget(m_single);
    vrRow->addWidget(m_multiple);
    row->addWidget(vrBox);
    auto *checkBox = new QGroupBox(tr("Not to decode the frame when its"));
    auto *checkRows = new QVBoxLayout(checkBox);
    m_stopPattern = new QCheckBox(tr("Stop pattern is wrong"));
    m_clockDuty = new QCheckBox(tr("Clock duty cycle is out of the\nSpec. range"));
    checkRows->addWidget(m_stopPattern);
    checkRows->addWidget(m_clockDuty);
    row->addWidget(checkBox);
    setting->addLayout(row);
    m_preamble = new QCheckBox(tr("Check the Preamble Period is Valid"));
    setting->addWidget(m_preamble);

    m_startup = new QGroupBox(tr("Startup"));
    auto *startup = new QGridLayout(m_startup);
    m_pwmLabel = new QLabel(tr("PWM Spec."));
    m_pwmCombo = new QComboBox;
    // Entries go in by table order without gaps, so a combo index serves directly as a spec
    // number.
    for (const char *name : kPwmSpecNames)
        m_pwmCombo->addItem(QString::fromLatin1(name));
    m_fastLabel = new QLabel(tr("Fast slew rate"));
    m_fast = new QComboBox;
    m_fastUnit = new QLabel(tr("mV/us"));
    m_slowLabel = new QLabel(tr("Slow slew rate"));
    m_slow = new QComboBox;
    // Index n divides the fast rate by 2 to the power n + 1: index 0 is /2, index 3 is /16.
    m_slow->addItems({tr("Fast /2"), tr("Fast /4"), tr("Fast /8"), tr("Fast /16")});
    startup->addWidget(m_pwmLabel, 0, 0);
    startup->addWidget(m_pwmCombo, 0, 1, 1, 2);
    startup->addWidget(m_fastLabel, 1, 0);
    startup->addWidget(m_fast, 1, 1);
    startup->addWidget(m_fastUnit, 1, 2);
    startup->addWidget(m_slowLabel, 2, 0);
    startup->addWidget(m_slow, 2, 1);
    setting->addWidget(m_startup);

    m_addressList = new QTableWidget(kAddresses, 2);
    // Column titles are not among the texts put in when the dialog is shown.
    const DialogLanguage language = CurrentDialogLanguage();
    m_addressList->setHorizontalHeaderLabels(
        {DialogTextIn(tr("Address"), kSvidTexts, language), DialogTextIn(tr("PWM Spec."), kSvidTexts, language)});
    m_addressList->verticalHeader()->hide();
    m_addressList->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    m_addressList->horizontalHeader()->setFont(font());
    m_addressList->setColumnWidth(0, 80);
    m_addressList->setColumnWidth(1, 130);
    m_addressList->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_addressList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Both cells of every row are created here, because showAddressRows and OnChosen call setText
    // on item(a, 1) without testing for null.
    for (int a = 0; a < kAddresses; ++a) {
        m_addressList->setItem(a, 0, new QTableWidgetItem(QStringLiteral("VR%1").arg(a)));
        m_addressList->setItem(a, 1, new QTableWidgetItem(QString::fromLatin1(kPwmSpecNames[0])));
    }
    m_addressList->setMinimumHeight(180);
    m_addressList->hide();
    setting->addWidget(m_addressList);
    // The chooser belongs to the dialog but to no layout; showChooser positions it by hand over
    // the clicked cell.
    m_chooser = new QListWidget(this);
    for (const char *name : kPwmSpecNames)
        m_chooser->addItem(QString::fromLatin1(name));
    m_chooser->hide();

    QVBoxLayout *colours = AddTitledGroup(grid, 2, 0, colourTitle, SectionPicture::Color);
    // Left column Start .. Parity, right column End .. Frame fill, as the rows' slots name them.
    const QString names[kColourRows] = {tr("Start"), tr("Address"), tr("Command"), tr("MA. Payload"),
                                        tr("Parity"), tr("SL. Payload"), tr("Turn around"), tr("ACK"),
                                        tr("End"), tr("Frame fill")};
    const int place[kColourRows][2] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {3, 1}, {1, 1}, {2, 1}, {0, 1}, {4, 1}};
    auto *pickerGrid = new QGridLayout;
    for (int r = 0; r < kColourRows; ++r) {
        m_pickerLabels[r] = new QLabel(names[r]);
        m_pickers[r] = new CColorPicker;
        m_pickers[r]->InitItems();
        pickerGrid->addWidget(m_pickerLabels[r], place[r][0], place[r][1] * 2);
        pickerGrid->addWidget(m_pickers[r], place[r][0], place[r][1] * 2 + 1);
    }
    colours->addLayout(pickerGrid);

    QVBoxLayout *range = AddTitledGroup(grid, 4, 0, rangeTitle, SectionPicture::Range);
    m_range = new DecodeRangeBox({QString(), tr("From"), tr("To")});
    range->addWidget(m_range);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    AddButtonRow(layout, tr("Default"), tr("OK"), tr("Cancel"));
    SetGroupTitles({settingTitle, colourTitle, rangeTitle});

    // The radio buttons' clicked and the combo's activated fire only on user action, so code that
    // sets these widgets must call OnSingle, OnMultiple or refillRates itself. The Alert box's
    // toggled also fires on setChecked, but only if the state changes.
    connect(m_alert, &QCheckBox::toggled, this, &cJxDlgSVID::OnAlert);
    connect(m_single, &QRadioButton::clicked, this, &cJxDlgSVID::OnSingle);
    connect(m_multiple, &QRadioButton::clicked, this, &cJxDlgSVID::OnMultiple);
    connect(m_pwmCombo, QOverload<int>::of(&QComboBox::activated), this, &cJxDlgSVID::OnPwmChanged);
    connect(m_addressList, &QTableWidget::cellClicked, this, [this](int r, int) { OnAddressClicked(r); });
    connect(m_chooser, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { OnChosen(m_chooser->row(item)); });

    const uint16_t options = cfg->wDecoderFlags;
    if ((options & kOptValid) == 0) {
        OnDefault();
        return;
    }
    m_channels->Load(cfg);
    for (int r = 0; r < kColourRows; ++r)
        m_pickers[r]->setCurrentIndex(ColourSlot(cfg, r));
    m_alert->setChecked((options & kOptNoAlert) == 0);
    // Called directly because setChecked emits nothing when the box already had the stored state.
    OnAlert();
    if (options & kOptNewLayout) {
        bool multiple = false;
        LoadPwmSpecs(cfg, m_specs, &multiple);
        (multiple ? m_multiple : m_single)->setChecked(true);
        if (multiple)
            OnMultiple();
        else
            OnSingle();
    } else {
        m_single->setChecked(true);
        for (int &s : m_specs)
            s = 0;
        OnSingle();
        // Settings without the new layout flag know one spec only: the VR12.6 bit wins over the
        // VR12.5 bit, and with neither set spec 0 stays.
        const int legacy = (options & kOptLegacyVr126) ? kVr126 : (options & kOptLegacyVr125) ? 1 : 0;
        if (legacy != 0) {
            m_specs[0] = legacy;
            m_pwmCombo->setCurrentIndex(legacy);
            refillRates(legacy);
        }
    }
    // The stored rates go in after the mode has been set up, since refillRates presets the slow
    // choice and would overwrite a value loaded earlier.
    m_slow->setCurrentIndex(SlowChoice(options));
    // Clamped to the list in use: a stored 9 with the eight VR12.6 rates selects index 7, "96".
    m_fast->setCurrentIndex(std::min(FastChoice(options), m_fast->count() - 1));
    m_stopPattern->setChecked((options & kOptDropEnd) != 0);
    m_clockDuty->setChecked((options & kOptCheckClock) != 0);
    m_preamble->setChecked((options & kOptCheckPreamble) != 0);
    m_range->SetIndexes(kRangeFrom.get(cfg), kRangeTo.get(cfg));
}

void cJxDlgSVID::OnAlert()
{
    const bool on = m_alert->isChecked();
    m_channels->EnableRow(2, on);
    for (QWidget *w : std::initializer_list<QWidget *>{m_fastLabel, m_fast, m_fastUnit, m_slowLabel})
        w->setEnabled(on);
    // The slow choice is enabled only for the specs that have one (refillRates); Alert off
    // disables it whatever the spec.
    m_slow->setEnabled(on && m_slow->property("specAllows").toBool());
}

// Rebuilds the fast list for the spec and presets the slow choice. The fast selection survives by
// position, not by value: index 5 is "72" in the VR12.6 list and "22.5" in the general one.
void cJxDlgSVID::refillRates(int spec)
{
    // Read before clear(), which resets the current index to -1.
    const int keep = std::max(0, m_fast->currentIndex());
    m_fast->clear();
    if (spec == kVr126)
        for (const char *r : kVr126Rates)
            m_fast->addItem(QString::fromLatin1(r));
    else
        for (const char *r : kGeneralRates)
            m_fast->addItem(QString::fromLatin1(r));
    m_fast->setCurrentIndex(std::min(keep, m_fast->count() - 1));
    bool allows = false;
    // VR12.6 leaves the slow choice as it is and lets the user change it; IMVP9 presets it but
    // keeps it open; the other specs fix it. In single mode m_specs[0] is the spec itself, so
    // IMVP9 gets index 1 (Fast /4) and IMVP8 index 0 (Fast /2). In multiple mode the test looks at
    // address 0, whichever row was edited.
    if (spec == kVr126) {
        allows = true;
    } else if (spec == kImvp9) {
        allows = true;
        m_slow->setCurrentIndex(m_specs[0] == kImvp8 ? 0 : 1);
    } else if (spec >= 14 && spec <= 19) {
        m_slow->setCurrentIndex(0);
    } else {
        m_slow->setCurrentIndex(m_specs[0] == kImvp8 ? 0 : 1);
    }
    // Kept on the widget so that OnAlert can restore the right state without knowing the spec.
    m_slow->setProperty("specAllows", allows);
    m_slow->setEnabled(allows && m_alert->isChecked());
}

// Closes an open chooser first, which also brings the colour pickers back. Entries of m_specs
// above 0 are left alone, so returning to Multiple shows the earlier choices again.
void cJxDlgSVID::OnSingle()
{
    showChooser(false);
    m_addressList->hide();
    m_startup->show();
    m_pwmCombo->setCurrentIndex(m_specs[0]);
    refillRates(m_specs[0]);
}

void cJxDlgSVID::OnMultiple()
{
    m_startup->hide();
    m_addressList->show();
    // Entry 0 may have changed in single mode, so the texts are refreshed.
    showAddressRows();
}

void cJxDlgSVID::showAddressRows()
{
    for (int a = 0; a < kAddresses; ++a)
        m_addressList->item(a, 1)->setText(QString::fromLatin1(kPwmSpecNames[m_specs[a]]));
}

void cJxDlgSVID::OnPwmChanged(int index)
{
    if (!m_single->isChecked() || index < 0)
        return;
    m_specs[0] = index;
    refillRates(index);
}

// Opening needs a valid m_editRow, which OnAddressClicked sets beforehand; closing resets it to
// -1, so OnChosen ignores any later call.
void cJxDlgSVID::showChooser(bool open)
{
    // While the chooser is open it lies over the colour rows' right-hand column.
    const int right[5] = {8, 6, 7, 5, 9};
    for (CColorPicker *p : m_pickers)
        p->setEnabled(!open);
    for (int r : right) {
        m_pickers[r]->setVisible(!open);
        m_pickerLabels[r]->setVisible(!open);
    }
    if (!open) {
        m_chooser->hide();
        m_editRow = -1;
        return;
    }
    // Scrolling comes first because the cell's rectangle depends on the scroll position.
    m_addressList->scrollToItem(m_addressList->item(m_editRow, 1));
    const QRect cell = m_addressList->visualRect(m_addressList->model()->index(m_editRow, 1));
    const int height = int(0.9 * m_chooser->count() * m_chooser->fontMetrics().height());
    // The rectangle is relative to the table's viewport, while the chooser is placed in dialog
    // coordinates.
    const QPoint at = m_addressList->viewport()->mapTo(this, cell.topLeft());
    m_chooser->setGeometry(at.x(), at.y(), std::max(cell.width(), 130), height);
    m_chooser->setCurrentRow(m_specs[m_editRow]);
    m_chooser->show();
    m_chooser->raise();
}

void cJxDlgSVID::OnAddressClicked(int row)
{
    if (row < 0 || row >= kAddresses)
        return;
    m_editRow = row;
    showChooser(true);
}

void cJxDlgSVID::OnChosen(int spec)
{
    if (m_editRow < 0 || spec < 0 || spec >= kPwmSpecs)
        return;
    // Copied because showChooser(false) clears m_editRow before the row is used for the last time.
    const int row = m_editRow;
    m_specs[row] = spec;
    m_addressList->item(row, 1)->setText(QString::fromLatin1(kPwmSpecNames[spec]));
    showChooser(false);
    refillRates(m_multiple->isChecked() ? m_specs[row] : m_specs[0]);
}

void cJxDlgSVID::OnDefault()
{
    for (int i = 0; i < 3; ++i)
        m_channels->SetValue(i, i);
    m_alert->setChecked(true);
    for (int r = 0; r < kColourRows; ++r)
        m_pickers[r]->setCurrentIndex(r);
    // The specs are cleared before OnSingle, which fills the combo and the rate lists from
    // m_specs[0].
    for (int &s : m_specs)
        s = 0;
    showAddressRows();
    m_single->setChecked(true);
    OnSingle();
    // Set after OnSingle, as refillRates would otherwise carry the previous fast position over.
    m_fast->setCurrentIndex(0);
    m_slow->setCurrentIndex(1);
    OnAlert();
    m_stopPattern->setChecked(false);
    m_clockDuty->setChecked(false);
    m_preamble->setChecked(false);
    m_range->SetIndexes(0, 0);
}

bool cJxDlgSVID::StoreSettings(_PLUGINCFG *cfg)
{
    // Starts from the stored word so that bits this dialog does not handle keep their value.
    uint16_t options = cfg->wDecoderFlags;
    // With Alert off the input count drops to two and the rate fields keep what was stored before.
    if (m_alert->isChecked()) {
        cfg->dwInputCount = 3;
        options = uint16_t(options & ~kOptNoAlert);
        // currentIndex is -1 for a combo without a selection; the max keeps a negative number out
        // of the bit field.
        options = uint16_t(kFastField.Into(options, uint32_t(std::max(0, m_fast->currentIndex()))));
        options = uint16_t(kSlowField.Into(options, uint32_t(std::max(0, m_slow->currentIndex()))));
    } else {
        cfg->dwInputCount = 2;
        options |= kOptNoAlert;
    }
    // Makes the constructor read the specs through LoadPwmSpecs next time instead of the legacy
    // bits.
    options |= kOptNewLayout;
    const bool multiple = m_multiple->isChecked();
    options = uint16_t(multiple ? (options | kOptMultiple) : (options & ~kOptMultiple));
    int specs[kAddresses];
    // Single mode writes its one spec to all addresses, in a local array so that m_specs keeps the
    // per-address choices.
    for (int a = 0; a < kAddresses; ++a)
        specs[a] = multiple ? m_specs[a] : m_specs[0];
    StorePwmSpecs(cfg, specs);
    auto flag = [&](uint16_t bit, bool on) { options = uint16_t(on ? (options | bit) : (options & ~bit)); };
    flag(kOptDropEnd, m_stopPattern->isChecked());
    flag(kOptCheckClock, m_clockDuty->isChecked());
    flag(kOptCheckPreamble, m_preamble->isChecked());
    m_channels->Store(cfg);
    for (int r = 0; r < kColourRows; ++r)
        kColourFields[r].Set(cfg, uint32_t(std::max(0, m_pickers[r]->currentIndex())));
    kRangeFrom.set(cfg, uint32_t(m_range->FromIndex()));
    kRangeTo.set(cfg, uint32_t(m_range->ToIndex()));
    // Without this bit the constructor would ignore everything stored here and show the defaults.
    options |= kOptValid;
    // The word is written once, from the local copy, so a change made to it by the helpers called
    // above would be lost.
    cfg->wDecoderFlags = options;
    return true;
}

void cJxDlgSVID::closeEvent(QCloseEvent *event)
{
    // Closing from the window's menu: result word 2, nothing else written.
    Cfg()->iDlgResult = 2;
    event->accept();
    // The qualified call runs QDialog's own reject, not an override of it.
    QDialog::reject();
}
