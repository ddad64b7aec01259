/*
 * Builds the SVI2 settings dialog and moves its state to and from the settings block. The
 * constructor loads a block that carries the dialog's flag, or else calls OnDefault. The two mode
 * buttons drive OnSvi1Mode and OnSvi2Mode, which enable and rename the rows a mode uses. OnDefault
 * changes the controls alone; StoreSettings writes flags, channels, range, mode and colours into
 * the block. Svi2ApplyDefaults fills a block with defaults and needs no dialog.
 */
#include "plugins/dec_svi2/SVI2Dlg.h"

#include "plugins/dec_svi2/CVoSVI2.h"

#include "plugins/framework/dialog/ChannelRows.h"
#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "plugins/framework/dialog/GroupDecorations.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The Default button's colours by row (Start / Stop .. VDDNB).
const int kDefaultColours[SVI2Dlg::kPickers] = {0, 1, 2, 3, 4, 6, 9, 10, 11, 12, 5, 13, 8};
using namespace Svi2;

} // namespace

// The three setting words are cleared before WriteFieldDefaults runs, so that defaults it puts
// there survive.
void Svi2ApplyDefaults(_PLUGINCFG *cfg)
{
    cfg->iChannelMap[0] = 0;
    cfg->iChannelMap[1] = 1;
    cfg->iChannelMap[2] = 2;
    cfg->dwInputCount = 3;
    cfg->dwSettings[0] = cfg->dwSettings[1] = cfg->dwSettings[2] = 0;
    WriteFieldDefaults(cfg, Svi2::kFieldTable);
    cfg->iDlgResult = 1;
}

namespace {

// The dialog's texts in Traditional and Simplified Chinese.
const DialogText kSvi2Texts[] = {
    {"SVI2 Rev. 1.07 Settings", "SVI2 Rev. 1.07 參數設定", "SVI2 Rev. 1.07 参数设置"},
    {"Setting", "參數設定", "参数设置"},
    {"Start / Stop", "起始 / 停止", "起始 / 停止"},
    {"VID Code", "VID 碼", "VID 码"},
    {"Load Line Slope Trim", "負載線斜率微調", "负载线斜率微调"},
    {"Offset Trim", "偏移微調", "偏移微调"},
    {"VDD1 Voltage/Current", "VDD1 電壓/電流", "VDD1 电压/电流"},
    {"VDD2 Voltage/Current", "VDD2 電壓/電流", "VDD2 电压/电流"},
    {"Analysis Mode", "分析模式", "分析模式"},
    {"Display", "顯示", "显示"},
};

} // namespace

// The order matters: widgets, then signals, then picker items, then values. Checking a mode button
// during loading thus already runs the matching mode method.
SVI2Dlg::SVI2Dlg(_PLUGINCFG *cfg, QWidget *parent) : PluginSettingsDialog(cfg, parent)
{
    setWindowTitle(tr("SVI2 Rev. 1.07 Settings"));
    SetDialogTexts(kSvi2Texts);
    auto *settingTitle = new QLabel(tr("Setting"));
    auto *colourTitle = new QLabel(tr("Color"));
    auto *rangeTitle = new QLabel(tr("Range"));
    auto *grid = new QGridLayout;

    QVBoxLayout *setting = AddTitledGroup(grid, 0, 0, settingTitle, SectionPicture::Parameter);
    auto *row = new QHBoxLayout;
    auto *modeBox = new QGroupBox(tr("Analysis Mode"));
    auto *modeRow = new QHBoxLayout(modeBox);
    m_svi2 = new QRadioButton(tr("SVI2.x"));
    m_svi1 = new QRadioButton(tr("SVI1.x"));
    auto *modes = new QButtonGroup(this);
    modes->addButton(m_svi2);
    modes->addButton(m_svi1);
    modeRow->addWidget(m_svi2);
    modeRow->addWidget(m_svi1);
    row->addWidget(modeBox);
    auto *displayBox = new QGroupBox(tr("Display"));
    auto *displayRow = new QHBoxLayout(displayBox);
    m_svd = new QRadioButton(tr("SVD"));
    m_svt = new QRadioButton(tr("SVT"));
    auto *display = new QButtonGroup(this);
    display->addButton(m_svd);
    display->addButton(m_svt);
    displayRow->addWidget(m_svd);
    displayRow->addWidget(m_svt);
    row->addWidget(displayBox);
    setting->addLayout(row);
    m_channels = new ChannelRows(cfg, {tr("SVC"), tr("SVD"), tr("SVT")});
    setting->addWidget(m_channels);

    QVBoxLayout *colours = AddTitledGroup(grid, 2, 0, colourTitle, SectionPicture::Color);
    const QString names[kPickers] = {tr("Start / Stop"), tr("VDD1"), tr("VDD2"), tr("ACK"), tr("PSI0_L"),
                                     tr("VID Code"), tr("TFN"), tr("Load Line Slope Trim"), tr("Offset Trim"),
                                     tr("SVT0 / SVT1"), tr("VDD1 Voltage/Current"), tr("VDD2 Voltage/Current"),
                                     tr("VDDNB")};
    auto *pickerGrid = new QGridLayout;
    for (int r = 0; r < kPickers; ++r) {
        m_pickerLabels[r] = new QLabel(names[r]);
        m_pickers[r] = new CColorPicker;
        pickerGrid->addWidget(m_pickerLabels[r], r / 3, (r % 3) * 2);
        pickerGrid->addWidget(m_pickers[r], r / 3, (r % 3) * 2 + 1);
    }
    colours->addLayout(pickerGrid);

    QVBoxLayout *range = AddTitledGroup(grid, 4, 0, rangeTitle, SectionPicture::Range);
    m_range = new DecodeRangeBox({tr("Decode Range"), tr("From"), tr("To")});
    range->addWidget(m_range);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    AddButtonRow(layout, tr("Default"), tr("OK"), tr("Cancel"));
    SetGroupTitles({settingTitle, colourTitle, rangeTitle});

    connect(m_svi1, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            OnSvi1Mode();
    });
    connect(m_svi2, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            OnSvi2Mode();
    });
    for (CColorPicker *p : m_pickers)
        p->InitItems();
    // Without this flag the block is not read: the controls take the defaults and the loading
    // below is skipped.
    if (!Svi2::kDialogWrittenFlag.get(cfg)) {
        OnDefault();
        return;
    }
    m_channels->Load(cfg);
    m_range->SetIndexes(Svi2::kRangeFrom.get(cfg), Svi2::kRangeTo.get(cfg));
    (Svi2::kShowSvtFlag.get(cfg) ? m_svt : m_svd)->setChecked(true);
    // Set after the SVD/SVT choice, because OnSvi1Mode moves that choice to SVD: a block with both
    // SVI1 mode and the SVT flag opens on SVD.
    if (Svi2::Svi1Mode(cfg))
        m_svi1->setChecked(true);
    else
        m_svi2->setChecked(true);
    // The toggled signal may already have run this. Both methods set fixed states, so a second run
    // changes nothing.
    if (m_svi1->isChecked())
        OnSvi1Mode();
    else
        OnSvi2Mode();
    // ColourOf picks the layout by the block's flags, so a block in the older layout shows its own
    // colours.
    for (int r = 0; r < kPickers; ++r)
        m_pickers[r]->setCurrentIndex(Svi2::ColourOf(cfg, r));
}

// SVI1 has no SVT line, so the choice goes to SVD before the SVT button and its channel row are
// disabled. Two colour rows are renamed, not replaced: the VDD2 picker serves VDD0 here.
void SVI2Dlg::OnSvi1Mode()
{
    m_svd->setChecked(true);
    m_svt->setEnabled(false);
    m_channels->EnableRow(2, false);
    m_pickerLabels[kPsiRow]->setText(tr("PSI_L"));
    m_pickerLabels[kVdd2Row]->setText(tr("VDD0"));
    for (int r : {kVddnbRow})
        m_pickers[r]->setEnabled(true), m_pickerLabels[r]->setEnabled(true);
    // The VDDNB row is stepped over, since it belongs to this mode and was enabled just above.
    for (int r = kTfnRow; r <= kVc2Row; ++r)
        if (r != kVddnbRow)
            m_pickers[r]->setEnabled(false), m_pickerLabels[r]->setEnabled(false);
}

// Reverses the enabling and renaming of OnSvi1Mode but not the display choice, which stays on SVD
// after a visit to SVI1.
void SVI2Dlg::OnSvi2Mode()
{
    m_svt->setEnabled(true);
    m_channels->EnableRow(2, true);
    m_pickerLabels[kPsiRow]->setText(tr("PSI0_L / PSI1_l"));
    m_pickerLabels[kVdd2Row]->setText(tr("VDD2"));
    m_pickers[kVddnbRow]->setEnabled(false);
    m_pickerLabels[kVddnbRow]->setEnabled(false);
    for (int r = kTfnRow; r <= kVc2Row; ++r)
        m_pickers[r]->setEnabled(true), m_pickerLabels[r]->setEnabled(true);
}

void SVI2Dlg::OnDefault()
{
    for (int i = 0; i < 3; ++i)
        m_channels->SetValue(i, i);
    m_range->SetIndexes(0, 0);
    m_svi1->setChecked(false);
    // Checking this button is what clears the other one, since their group is exclusive.
    m_svi2->setChecked(true);
    m_svd->setChecked(true);
    for (int r = 0; r < kPickers; ++r)
        m_pickers[r]->setCurrentIndex(kDefaultColours[r]);
    // Called outright, because toggled stays silent when SVI2.x was already checked.
    OnSvi2Mode();
}

bool SVI2Dlg::StoreSettings(_PLUGINCFG *cfg)
{
    cfg->dwSettings[0] = cfg->dwSettings[1] = cfg->dwSettings[2] = 0;
    // The option word is written from zero.
    uint16_t flags = Svi2::kDialogWritten | Svi2::kCurrentLayout;
    // A disabled SVT button does not set the flag, so SVI1 settings are stored with the SVD
    // display.
    if (m_svt->isChecked() && m_svt->isEnabled())
        flags |= Svi2::kShowSvt;
    cfg->wDecoderFlags = flags;
    m_channels->Store(cfg);
    const bool svi1 = m_svi1->isChecked();
    // SVI1 reads SVC and SVD, hence two inputs; SVI2 adds SVT.
    cfg->dwInputCount = svi1 ? 2 : 3;
    // The whole word is assigned here, so the colours have to be set afterwards; any kept in this
    // word would otherwise be lost.
    cfg->dwSettings[0] = Svi2::kRangeFrom.At(uint32_t(m_range->FromIndex())) |
                         Svi2::kRangeTo.At(uint32_t(m_range->ToIndex())) | Svi2::kSvi1Field.At(svi1);
    // An index of -1, meaning no selection, is raised to 0, as the cast would turn it into
    // 0xFFFFFFFF.
    for (int r = 0; r < kPickers; ++r)
        Svi2::kColourFields[r].Set(cfg, uint32_t(std::max(0, m_pickers[r]->currentIndex())));
    return true;
}
