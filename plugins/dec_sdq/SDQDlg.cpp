/*
 * Builds the settings dialog of the SDQ decoder and moves its values between the widgets and the
 * plug-in configuration. The constructor creates the widgets, then fills them from the stored
 * settings if OK has stored some before, and from the defaults otherwise. The selected model
 * decides which colours are loaded and which colour rows are visible, so a change of model runs
 * through OnModel. StoreSettings packs the widgets back into the settings words, where list
 * positions serve directly as stored values, so the order of the list entries must not change.
 */
#include "plugins/dec_sdq/SDQDlg.h"

#include "plugins/dec_sdq/SdqSettings.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/dialog/ColourPickerGrid.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "plugins/framework/dialog/GroupDecorations.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

using namespace Sdq;

namespace {

// The dialog's texts in Traditional and Simplified Chinese.
const DialogText kSdqTexts[] = {
    {"SDQ Settings", "SDQ 參數設定", "SDQ 参数设置"},
    {"Parameter", "參數設定", "参数设置"},
    {"Model", "型號", "型号"},
    {"Display", "顯示", "显示"},
    {"Reset", "重置", "复位"},
    {"Presence", "存在脈衝", "存在脉冲"},
    {"CRC ERROR", "CRC 錯誤", "CRC 错误"},
    {"Start", "起始", "起始"},
    {"End", "結束", "结束"},
    {"Byte", "位元組", "字节"},
    {"Bit", "位元", "位"},
};

} // namespace

SDQDlg::SDQDlg(_PLUGINCFG *cfg, QWidget *parent) : PluginSettingsDialog(cfg, parent), m_cfg(cfg)
{
    setWindowTitle(tr("SDQ Settings"));
    SetDialogTexts(kSdqTexts);
    auto *parameterTitle = new QLabel(tr("Parameter"));
    auto *colourTitle = new QLabel(tr("Color"));
    auto *rangeTitle = new QLabel(tr("Range"));
    auto *grid = new QGridLayout;

    QVBoxLayout *parameters = AddTitledGroup(grid, 0, 0, parameterTitle, SectionPicture::Parameter);
    auto *channelGroup = new QGroupBox(tr("Channel"));
    auto *channelGrid = new QGridLayout(channelGroup);
    channelGrid->addWidget(new QLabel(tr("SDQ")), 0, 0);
    m_channel = new QComboBox;
    // At least one entry is offered even when the host reports no channels, so index 0 always
    // exists.
    const int channels = std::max(int(cfg->dwMaxCh), 1);
    for (int c = 0; c < channels; ++c)
        m_channel->addItem(QString::fromLatin1(InputChannelLabel(cfg, c).c_str()).trimmed());
    channelGrid->addWidget(m_channel, 0, 1);
    channelGrid->addWidget(new QLabel(tr("Model")), 1, 0);
    m_model = new QComboBox;
    // The position in this list is the stored model number, and position 1 is the model that
    // showModelRows treats as gap framed.
    m_model->addItems({QStringLiteral("BQ2024"), QStringLiteral("BQ2025"), QStringLiteral("BQ2026")});
    channelGrid->addWidget(m_model, 1, 1);
    channelGrid->addWidget(new QLabel(tr("Display")), 2, 0);
    m_display = new QComboBox;
    m_display->addItems({tr("Byte"), tr("Bit")});
    channelGrid->addWidget(m_display, 2, 1);
    parameters->addWidget(channelGroup);

    QVBoxLayout *colours = AddTitledGroup(grid, 0, 1, colourTitle, SectionPicture::Color);
    // The six labels are in the order of the Picker enum, which is also the order of
    // kColourFields. The first two are renamed to suit the model.
    m_colours = new ColourPickerGrid(
        {tr("CMD_0"), tr("CMD_1"), tr("Reset"), tr("Presence"), tr("CRC"), tr("CRC ERROR")}, 1);
    colours->addWidget(m_colours);

    QVBoxLayout *range = AddTitledGroup(grid, 2, 0, rangeTitle, SectionPicture::Range);
    m_range = new DecodeRangeBox(DecodeRangeBox::Texts{QString(), tr("Start"), tr("End")});
    range->addWidget(m_range);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    AddButtonRow(layout, tr("Default"), tr("OK"), tr("Cancel"));
    SetGroupTitles({parameterTitle, colourTitle, rangeTitle});

    cfg->dwInputCount = 1;
    m_colours->InitItems();
    if (kSetByOk.get(cfg)) {
        const int channel = cfg->iChannelMap[0];
        // A channel beyond the current list, for example one stored when more channels were
        // available, falls back to the first.
        m_channel->setCurrentIndex(channel >= 0 && channel < m_channel->count() ? channel : 0);
        m_range->SetIndexesOrFirst(kRangeFrom.get(cfg), kRangeTo.get(cfg));
        m_display->setCurrentIndex(kBitDisplayField.get(cfg) ? 1 : 0);
        // The qualifier is needed because the class has its own Model(), which would hide the
        // function of the namespace.
        const uint32_t model = Sdq::Model(cfg);
        m_model->setCurrentIndex(model < 3 ? int(model) : 0);
        OnModel();
    } else {
        OnDefault();
    }
    // Connected only after the widgets are filled, so setting the model above does not trigger the
    // slot; that is why the stored branch calls OnModel itself.
    connect(m_model, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &SDQDlg::OnModel);
}

void SDQDlg::defaultColours()
{
    for (int p = 0; p < 6; ++p)
        m_colours->SetIndex(p, int(kColourFields[p].Default()));
}

// The gap-framed model uses only the first two colours, so the rows from kReset to kCrcError are
// hidden. Hidden pickers keep their index and are still stored.
void SDQDlg::showModelRows()
{
    const bool gapFramed = m_model->currentIndex() == 1;
    m_colours->Label(kCommand)->setText(gapFramed ? tr("CMD_0") : tr("CMD"));
    m_colours->Label(kData)->setText(gapFramed ? tr("CMD_1") : tr("DATA"));
    for (int p = kReset; p <= kCrcError; ++p) {
        m_colours->Picker(p)->setVisible(!gapFramed);
        m_colours->Label(p)->setVisible(!gapFramed);
    }
}

void SDQDlg::OnModel()
{
    // The comparison is with the configuration and not with the previous selection, so colours
    // picked but not stored are lost when the model is changed and changed back.
    if (uint32_t(m_model->currentIndex()) == Sdq::Model(m_cfg)) {
        // Each colour takes four bits, so picker p is read at bit 4 * p: picker 3 at bit 12.
        for (int p = 0; p < 6; ++p)
            m_colours->SetIndex(p, ColourIndex(m_cfg, 4 * p));
    } else {
        defaultColours();
    }
    showModelRows();
}

void SDQDlg::OnDefault()
{
    m_channel->setCurrentIndex(0);
    m_range->SetIndexes(0, 0);
    // Keeps the model's change signal from running OnModel, which could load stored colours in the
    // middle of the reset. The block lasts until the function returns.
    const QSignalBlocker quiet(m_model);
    m_model->setCurrentIndex(0);
    m_display->setCurrentIndex(0);
    defaultColours();
    // The captions and rows follow the model the button selected.
    showModelRows();
}

bool SDQDlg::StoreSettings(_PLUGINCFG *cfg)
{
    cfg->wDecoderFlags = 0;
    // The words are cleared first so that no bits of earlier settings survive beside the fields
    // written below.
    cfg->dwSettings[0] = cfg->dwSettings[1] = cfg->dwSettings[2] = 0;
    cfg->dwInputCount = 1;
    // A combo box without a selection reports -1, which is stored as 0 here and in the fields
    // below.
    cfg->iChannelMap[0] = std::max(m_channel->currentIndex(), 0);
    cfg->dwSettings[0] = kRangeFrom.At(m_range->FromIndex()) | kRangeTo.At(m_range->ToIndex()) |
                         kBitDisplayField.At(uint32_t(std::max(m_display->currentIndex(), 0))) |
                         kModelField.At(uint32_t(std::max(m_model->currentIndex(), 0)));
    for (int p = 0; p < 6; ++p)
        kColourFields[p].Set(cfg, uint32_t(m_colours->Index(p)));
    // Set after word 0 has been assigned whole, so the flag cannot be wiped. It makes the next
    // dialog load these values instead of the defaults.
    kSetByOk.set(cfg, true);
    return true;
}
