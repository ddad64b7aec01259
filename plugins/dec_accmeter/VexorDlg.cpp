/*
 * Builds the decoder's settings dialog, loads its controls from the settings block and packs them
 * back into it. The constructor creates the controls, then fills them from the block, or from
 * OnDefault when the block holds no settings yet. The full-scale list depends on the model, so
 * fillScales must run after each model change, and m_scaleCodes maps its items back to codes.
 * StoreSettings is the one place here that writes to the block.
 */
#include "plugins/dec_accmeter/VexorDlg.h"

#include "plugins/dec_accmeter/AccSettings.h"
#include "plugins/dec_accmeter/AccTables.h"

#include "plugins/framework/dialog/ChannelRows.h"
#include "plugins/framework/dialog/ColourPickerGrid.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "plugins/framework/dialog/GroupDecorations.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace Acc;

namespace {

// The dialog's texts in Traditional and Simplified Chinese.
const DialogText kAccMeterTexts[] = {
    {"AccMeter Settings", "AccMeter 參數設定", "AccMeter 参数设置"},
    {"Parameter Settings", "參數設定", "参数设置"},
    {"Channel Settings", "通道設定", "通道设置"},
    {"Display Settings", "顯示設定", "显示设置"},
    {"Model", "型號", "型号"},
    {"Edge Select", "邊緣選擇", "边沿选择"},
    {"Rising", "上升緣", "Rising Edge"},
    {"Falling", "下降緣", "Falling Edge"},
    {"Advanced Decode", "進階解碼", "高级解码"},
    {"Calculate Average:", "計算平均值:", "计算平均值:"},
    {"Initial Full-Scale ", "初始滿量程 ", "初始满量程 "},
    {"Plot: Time (X) - Data (Y)", "繪圖: 時間 (X) - 資料 (Y)", "绘图: 时间 (X) - 数据 (Y)"},
};

} // namespace

// Controls are created and connected before any value is loaded. The loading order matters further
// down: model, then its scale list, then the saved scale, and the defaults last so that they
// replace what was loaded.
CVexorDlg::CVexorDlg(_PLUGINCFG *cfg, QWidget *parent) : PluginSettingsDialog(cfg, parent)
{
    setWindowTitle(tr("AccMeter Settings"));
    SetDialogTexts(kAccMeterTexts);
    auto *paramTitle = new QLabel(tr("Parameter Settings"));
    auto *colourTitle = new QLabel(tr("Color"));
    auto *rangeTitle = new QLabel(tr("Range"));
    auto *grid = new QGridLayout;

    QVBoxLayout *params = AddTitledGroup(grid, 0, 0, paramTitle, SectionPicture::Channel);
    auto *boxes = new QHBoxLayout;
    auto *channelBox = new QGroupBox(tr("Channel Settings"));
    auto *channelLayout = new QVBoxLayout(channelBox);
    // The row order is the index order of iChannelMap: CS is 0 and SDO is 3.
    m_channels = new ChannelRows(cfg, {tr("CS"), tr("CLK"), tr("SDI"), tr("SDO")});
    channelLayout->addWidget(m_channels);
    boxes->addWidget(channelBox);
    auto *edgeBox = new QGroupBox(tr("Edge Select"));
    auto *edges = new QGridLayout(edgeBox);
    // In these three boxes the item index is the stored bit, so Active Low and Rising must stay
    // first as 0.
    m_cs = new QComboBox;
    m_cs->addItems({QStringLiteral("Active Low"), QStringLiteral("Active High")});
    m_sdi = new QComboBox;
    m_sdi->addItems({tr("Rising"), tr("Falling")});
    m_sdo = new QComboBox;
    m_sdo->addItems({tr("Rising"), tr("Falling")});
    edges->addWidget(new QLabel(tr("CS")), 0, 0);
    edges->addWidget(m_cs, 0, 1);
    edges->addWidget(new QLabel(tr("SDI")), 1, 0);
    edges->addWidget(m_sdi, 1, 1);
    edges->addWidget(new QLabel(tr("SDO")), 2, 0);
    edges->addWidget(m_sdo, 2, 1);
    boxes->addWidget(edgeBox);
    params->addLayout(boxes);

    auto *chip = new QGridLayout;
    m_model = new QComboBox;
    // One item per table row in table order, so the item index can be stored directly as the model
    // index.
    for (const AccModel &m : kAccModels)
        m_model->addItem(QString::fromLatin1(m.name));
    m_scale = new QComboBox;
    chip->addWidget(new QLabel(tr("Model")), 0, 0);
    chip->addWidget(m_model, 0, 1);
    chip->addWidget(new QLabel(tr("Initial Full-Scale ")), 1, 0);
    chip->addWidget(m_scale, 1, 1);
    chip->addWidget(new QLabel(tr("G")), 1, 2);
    params->addLayout(chip);

    auto *displayBox = new QGroupBox(tr("Display Settings"));
    auto *display = new QGridLayout(displayBox);
    m_plot = new QCheckBox(tr("Plot: Time (X) - Data (Y)"));
    display->addWidget(m_plot, 0, 0);
    static const char *const kAxes[3] = {"X", "Y", "Z"};
    auto *axes = new QHBoxLayout;
    for (int k = 0; k < 3; ++k) {
        m_axis[k] = new QCheckBox(tr(kAxes[k]));
        axes->addWidget(m_axis[k]);
    }
    display->addLayout(axes, 0, 1);
    m_advanced = new QCheckBox(tr("Advanced Decode"));
    display->addWidget(m_advanced, 1, 0);
    m_average = new QCheckBox(tr("Calculate Average:"));
    display->addWidget(m_average, 2, 0);
    auto *window = new QHBoxLayout;
    m_before = new QSpinBox;
    m_after = new QSpinBox;
    for (QSpinBox *s : {m_before, m_after})
        s->setRange(-2147483647, 2147483647);
    auto *t1 = new QLabel(tr("(N -"));
    auto *t2 = new QLabel(tr(") to (N +"));
    auto *t3 = new QLabel(tr(")"));
    window->addWidget(t1);
    window->addWidget(m_before);
    window->addWidget(t2);
    window->addWidget(m_after);
    window->addWidget(t3);
    // Kept so that enableControls can grey the label texts together with the two spin boxes.
    m_averageTexts = {t1, t2, t3};
    display->addLayout(window, 2, 1);
    params->addWidget(displayBox);

    QVBoxLayout *colour = AddTitledGroup(grid, 2, 0, colourTitle, SectionPicture::Color);
    // The order must match kColourFields, since loading and storing both go by index.
    m_colours = new ColourPickerGrid({tr("R/W"), tr("M/S"), tr("Address"), tr("Data")}, 2);
    colour->addWidget(m_colours);

    QVBoxLayout *range = AddTitledGroup(grid, 4, 0, rangeTitle, SectionPicture::Range);
    m_range = new DecodeRangeBox(DecodeRangeBox::Texts{tr("Decode Range"), tr("From"), tr("To")});
    range->addWidget(m_range);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    AddButtonRow(layout, tr("Default"), tr("OK"), tr("Cancel"));
    SetGroupTitles({paramTitle, colourTitle, rangeTitle});

    // Qt emits activated and clicked for user actions only. Code that sets the model or a check
    // box therefore has to call fillScales and enableControls itself, as the constructor and
    // OnDefault do.
    connect(m_model, QOverload<int>::of(&QComboBox::activated), this, [this](int model) { fillScales(model); });
    connect(m_plot, &QCheckBox::clicked, this, [this] { enableControls(); });
    connect(m_advanced, &QCheckBox::clicked, this, [this] { enableControls(); });

    m_colours->InitItems();
    for (int k = 0; k < 4; ++k)
        m_colours->SetIndex(k, Colour(cfg, k));
    for (int i = 0; i < kInputs; ++i)
        m_channels->SetValue(i, cfg->iChannelMap[i]);
    m_cs->setCurrentIndex(CsActiveHigh(cfg));
    m_sdi->setCurrentIndex(SdiFalling(cfg));
    m_sdo->setCurrentIndex(SdoFalling(cfg));
    m_range->SetIndexes(kRangeFrom.get(cfg), kRangeTo.get(cfg));
    m_advanced->setChecked(Advanced(cfg));
    // Bit k belongs to axis k: a value of 5 ticks X and Z.
    for (int k = 0; k < 3; ++k)
        m_axis[k]->setChecked(AxisBoxes(cfg) >> k & 1);
    m_plot->setChecked(CurveView(cfg));
    m_average->setChecked(Averaging(cfg));
    m_before->setValue(WindowBefore(cfg));
    m_after->setValue(WindowAfter(cfg));
    // Falls back to row 0 just as ModelAt does, so the name shown and the scales listed belong to
    // the same model.
    const uint32_t model = ModelIndex(cfg) < uint32_t(kAccModelCount) ? ModelIndex(cfg) : 0;
    m_model->setCurrentIndex(int(model));
    fillScales(int(model));
    // The saved code is searched for because item and code differ once a reserved code is left
    // out. If the model does not offer it, the first item selected by fillScales stays.
    for (size_t i = 0; i < m_scaleCodes.size(); ++i)
        if (uint32_t(m_scaleCodes[i]) == ScaleCode(cfg))
            m_scale->setCurrentIndex(int(i));
    // A block without settings opens with the defaults; the block changes only on OK.
    if (!kSettingsPresentField.get(cfg))
        OnDefault();
    // Setting the boxes from code emits no clicked signal, so the enabled states are brought in
    // line here.
    enableControls();
}

// Rebuilds the list and m_scaleCodes together, so that entry i of one always describes item i of
// the other. For scales 2, 0, 4, 8 the items are 2, 4, 8 and the codes 0, 2, 3.
void CVexorDlg::fillScales(int model)
{
    const AccModel &m = ModelAt(uint32_t(model));
    m_scale->clear();
    m_scaleCodes.clear();
    // Reserved codes are not offered.
    for (int code = 0; code < m.scaleCodes; ++code)
        if (m.scales[code] != 0) {
            m_scale->addItem(QString::number(m.scales[code]));
            m_scaleCodes.push_back(code);
        }
    // The choice goes back to the first range on a model change, as an item of the old model may
    // mean another range in the new one.
    m_scale->setCurrentIndex(0);
}

// Only the enabled state changes. The ticks and numbers stay, so they reappear unchanged when
// plotting or advanced decoding is switched on again, and StoreSettings still saves them.
void CVexorDlg::enableControls()
{
    for (QCheckBox *b : m_axis)
        b->setEnabled(m_plot->isChecked());
    const bool advanced = m_advanced->isChecked();
    m_average->setEnabled(advanced);
    m_before->setEnabled(advanced);
    m_after->setEnabled(advanced);
    for (QWidget *w : m_averageTexts)
        w->setEnabled(advanced);
}

void CVexorDlg::OnDefault()
{
    // Only the controls: the block is written on OK, so Cancel after Default leaves it as it was.
    for (int k = 0; k < 4; ++k)
        m_colours->SetIndex(k, k + 1);
    for (int i = 0; i < kInputs; ++i)
        m_channels->SetValue(i, i);
    // The axes are ticked even though plotting is off, so switching the plot on shows three curves
    // without further clicks.
    for (QCheckBox *b : m_axis)
        b->setChecked(true);
    m_plot->setChecked(false);
    m_advanced->setChecked(true);
    m_model->setCurrentIndex(0);
    // Needed even if the model was already the first one, because it also puts the full scale back
    // to its first item.
    fillScales(0);
    m_cs->setCurrentIndex(0);
    m_sdi->setCurrentIndex(0);
    m_sdo->setCurrentIndex(0);
    m_range->SetIndexes(0, 0);
    m_average->setChecked(false);
    m_before->setValue(1);
    m_after->setValue(1);
    enableControls();
}

// Packs the controls into the block. It reads disabled controls like enabled ones and has no
// failing path.
bool CVexorDlg::StoreSettings(_PLUGINCFG *cfg)
{
    // The colour, range and mode words are written whole.
    uint32_t colours = 0;
    // Each pass adds one 4-bit field to the word built so far: indexes 2, 3, 4 and 5 give 0x5432.
    for (int k = 0; k < 4; ++k)
        colours = kColourFields[k]->Into(colours, uint32_t(m_colours->Index(k)));
    cfg->dwSettings[kColourWord] = colours;
    for (int i = 0; i < kInputs; ++i)
        cfg->iChannelMap[i] = m_channels->Value(i);
    // Two 4-bit range indexes are followed by two 8-bit window sizes: from 1, to 2, before 3 and
    // after 4 give 0x40321.
    cfg->dwSettings[kRangeWord] = kRangeFrom.At(m_range->FromIndex()) | kRangeTo.At(m_range->ToIndex()) |
                                  kWindowBefore.At(uint32_t(m_before->value())) | kWindowAfter.At(uint32_t(m_after->value()));
    const int item = m_scale->currentIndex();
    // The item has to be translated back to its code. With an empty list the current index is -1,
    // and code 0 is stored.
    const uint32_t code = item >= 0 && size_t(item) < m_scaleCodes.size() ? uint32_t(m_scaleCodes[size_t(item)]) : 0;
    uint32_t axes = 0;
    for (int k = 0; k < 3; ++k)
        if (m_axis[k]->isChecked())
            axes |= 1u << k;
    // For example, model 2, code 1, advanced decoding and three axes, with the rest at zero, give
    // 0x2000 + 0x100 + 0x80 + 0x38 = 0x21B8.
    cfg->dwSettings[kModeWord] = kCsHigh.At(m_cs->currentIndex() > 0) | kSdiFallingField.At(m_sdi->currentIndex() > 0) |
                                 kSdoFallingField.At(m_sdo->currentIndex() > 0) | kAxisBoxesField.At(axes) |
                                 kCurveViewField.At(m_plot->isChecked()) | kAdvancedField.At(m_advanced->isChecked()) |
                                 kScaleCodeField.At(code) | kModelField.At(uint32_t(m_model->currentIndex()));
    // Drawing is requested only when there is at least one axis to draw. The curve view bit above
    // is stored regardless, so the plot box keeps its tick on the next opening. The other bits of
    // dwFlags are left alone.
    const bool anyAxis = m_axis[0]->isChecked() || m_axis[1]->isChecked() || m_axis[2]->isChecked();
    if (m_plot->isChecked() && anyAxis)
        cfg->dwFlags |= kCurveRequest;
    else
        cfg->dwFlags &= ~kCurveRequest;
    // The average box counts even while advanced decoding has it disabled.
    kSettingsPresentField.set(cfg, true);
    // With the present flag set just before, the next opening shows the stored values instead of
    // calling OnDefault.
    kAverageField.set(cfg, m_average->isChecked());
    return true;
}
