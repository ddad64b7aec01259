#include "plugins/dec_dali/DALIDlg.h"

#include "plugins/dec_dali/DaliSettings.h"

#include "plugins/framework/dialog/ColourPickerGrid.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "plugins/framework/dialog/GroupDecorations.h"
#include "plugins/framework/dialog/ColorPicker.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The dialog's default colours, Start first (the word DefaultSettings writes).
const int kDaliDefaultColours[Dali::kColourFields] = {8, 3, 5, 6, 13, 10, 8};

uint32_t selectionOf(const QComboBox *box) { return uint32_t(std::max(box->currentIndex(), 0)); }

} // namespace

namespace {

// The dialog's texts in Traditional and Simplified Chinese.
const DialogText kDaliTexts[] = {
    {"DALI2 Settings", "DALI2 參數設定", "DALI2 参数设置"},
    {"Parameters", "參數設定", "参数设置"},
    {"Data", "資料", "数据"},
    {"Start", "起始", "起始"},
    {"Short address", "短位址", "短地址"},
    {"Group address", "群組位址", "组地址"},
    {"Broadcast", "廣播", "广播"},
    {"Special Command", "特殊命令", "特殊命令"},
    {"Response", "回應", "响应"},
    {"Stop", "停止", "停止"},
    {"End", "結束", "结束"},
};

} // namespace

DALIDlg::DALIDlg(_PLUGINCFG *cfg, QWidget *parent) : PluginSettingsDialog(cfg, parent)
{
    setWindowTitle(tr("DALI2 Settings"));
    SetDialogTexts(kDaliTexts);
    auto *parameterTitle = new QLabel(tr("Parameters"));
    auto *colourTitle = new QLabel(tr("Color"));
    auto *rangeTitle = new QLabel(tr("Range"));
    auto *grid = new QGridLayout;

    QVBoxLayout *parameters = AddTitledGroup(grid, 0, 0, parameterTitle, SectionPicture::Channel);
    auto *channelRow = new QHBoxLayout;
    channelRow->addWidget(new QLabel(tr("Data")));
    m_channel = new QComboBox;
    channelRow->addWidget(m_channel, 1);
    parameters->addLayout(channelRow);

    QVBoxLayout *colours = AddTitledGroup(grid, 2, 0, colourTitle, SectionPicture::Color);
    // The colour rows carry the same English names in every language.
    m_colours = new ColourPickerGrid({QStringLiteral("Start"), QStringLiteral("Short address"),
                                      QStringLiteral("Group address"), QStringLiteral("Broadcast"),
                                      QStringLiteral("Special Command"), QStringLiteral("Response"),
                                      QStringLiteral("Stop")},
                                     1);
    colours->addWidget(m_colours);

    QVBoxLayout *range = AddTitledGroup(grid, 4, 0, rangeTitle, SectionPicture::Range);
    m_range = new DecodeRangeBox({QString(), tr("Start"), tr("End")});
    range->addWidget(m_range);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    AddButtonRow(layout, tr("Default"), tr("OK"), tr("Cancel"));
    SetGroupTitles({parameterTitle, colourTitle, rangeTitle});

    m_colours->InitItems();
    for (uint32_t i = 0; i < cfg->dwMaxCh; ++i)
        m_channel->addItem(QString::fromLatin1(InputChannelLabel(cfg, int32_t(i)).c_str()));
    const uint32_t w0 = Dali::Word(cfg, 0);
    const int channel = int(w0 & 0xFF);
    m_channel->setCurrentIndex(channel < m_channel->count() ? channel : (m_channel->count() > 0 ? 0 : -1));
    m_range->SetIndexes((w0 >> 8) & 0xF, (w0 >> 12) & 0xF);
    const uint32_t w1 = Dali::Word(cfg, 1);
    if (w1 < 0x10000000 || w1 > 0x1FFFFFFF) {
        // Colours the dialog never wrote: everything starts from the defaults.
        OnDefault();
        return;
    }
    for (int p = 0; p < Dali::kColourFields; ++p)
        m_colours->SetIndex(p, Dali::Colour(cfg, p));
}

void DALIDlg::OnDefault()
{
    m_channel->setCurrentIndex(m_channel->count() > 0 ? 0 : -1);
    m_range->SetIndexes(0, 0);
    for (int p = 0; p < Dali::kColourFields; ++p)
        m_colours->SetIndex(p, kDaliDefaultColours[p]);
}

bool DALIDlg::StoreSettings(_PLUGINCFG *cfg)
{
    cfg->wDecoderFlags = 0x2000;
    cfg->dwInputCount = 1;
    const uint32_t channel = selectionOf(m_channel);
    cfg->iChannelMap[0] = int32_t(channel);
    Dali::Word(cfg, 0) = channel | m_range->FromIndex() << 8 | m_range->ToIndex() << 12;
    uint32_t colours = 0;
    for (int p = 0; p < Dali::kColourFields; ++p)
        colours |= uint32_t(m_colours->Index(p) & 0xF) << (4 * p);
    Dali::Word(cfg, 1) = colours | Dali::kColoursWritten;
    cfg->wDecoderFlags |= 1;
    return true;
}
