/*
 * Builds the CXPI settings form and moves its values to and from the plugin's configuration. The
 * constructor lays out the groups, connects two live updates and then fills the widgets through
 * showOptions, from the stored options or from the defaults; StoreSettings goes the other way.
 * List positions are themselves the stored values, so the order of the entries has to match what
 * the decoder does with each number, and reordering a list would change the meaning of saved
 * settings.
 */
#include "plugins/dec_cxpi/CxpiDlg.h"

#include "plugins/framework/dialog/GroupDecorations.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

using namespace cxpi;

namespace {

// The dialog's texts in Traditional and Simplified Chinese.
const DialogText kCxpiTexts[] = {
    {"CXPI Settings", "CXPI 參數設定", "CXPI 参数设置"},
    {"Configuration Channel", "配置通道", "配置通道"},
    {"Data", "資料", "数据"},
    {"Error", "錯誤", "错误"},
    {"Startup", "起始設定", "起始设置"},
    {"Bit Rate", "位元速率", "位速率"},
    {"Custom (bps)", "自訂 (bps)", "自定义 (bps)"},
    {"Encoding", "編碼", "编码"},
    {"Polarity", "極性", "极性"},
    {"Sample Point", "取樣點", "采样点"},
    {"Tolerance", "容許誤差", "容差"},
    {"Report", "報告", "报告"},
    {"Data Column", "資料欄", "数据列"},
    {"Detect PTYPE (0x80)", "偵測 PTYPE (0x80)", "检测 PTYPE (0x80)"},
    {"Check Counter (CT) sequence", "檢查計數器 (CT) 順序", "检查计数器 (CT) 顺序"},
    {"Custom", "自訂", "自定义"},
    {"Auto", "自動", "自动"},
    {"Idle High (Recessive)", "閒置為高 (隱性)", "空闲为高 (隐性)"},
    {"Idle Low (Inverted)", "閒置為低 (反相)", "空闲为低 (反相)"},
    {"0x2F, init 0xFF (AUTOSAR)", "0x2F，初值 0xFF (AUTOSAR)", "0x2F，初值 0xFF (AUTOSAR)"},
    {"0x1D, init 0xFF (SAE J1850)", "0x1D，初值 0xFF (SAE J1850)", "0x1D，初值 0xFF (SAE J1850)"},
    {"0x07, init 0x00", "0x07，初值 0x00", "0x07，初值 0x00"},
    {"0x31, init 0x00 (Maxim)", "0x31，初值 0x00 (Maxim)", "0x31，初值 0x00 (Maxim)"},
    {"0x4D, init 0x00 (Koopman)", "0x4D，初值 0x00 (Koopman)", "0x4D，初值 0x00 (Koopman)"},
    {"None", "無", "无"},
    {"CCITT 0x1021, init 0x0000", "CCITT 0x1021，初值 0x0000", "CCITT 0x1021，初值 0x0000"},
    {"CCITT 0x1021, init 0xFFFF", "CCITT 0x1021，初值 0xFFFF", "CCITT 0x1021，初值 0xFFFF"},
    {"Buffer Start", "緩衝區開頭", "缓冲区开头"},
    {"Cursor T", "游標Ｔ", "光标T"},
    {"8 Columns", "8 欄", "8 列"},
    {"16 Columns", "16 欄", "16 列"},
};

} // namespace

cJxCXPIDlg::cJxCXPIDlg(_PLUGINCFG *cfg, QWidget *parent) : PluginSettingsDialog(cfg, parent, "MS Shell Dlg", 8)
{
    setWindowTitle(tr("CXPI Settings"));
    SetDialogTexts(kCxpiTexts);
    auto *channelTitle = new QLabel(tr("Channel"));
    auto *colourTitle = new QLabel(tr("Color"));
    auto *startupTitle = new QLabel(tr("Startup"));
    auto *rangeTitle = new QLabel(tr("Range"));
    auto *reportTitle = new QLabel(tr("Report"));
    auto *grid = new QGridLayout;

    QVBoxLayout *channelBox = AddTitledGroup(grid, 0, 0, channelTitle, SectionPicture::Channel);
    auto *channelRow = new QHBoxLayout;
    m_channelText = new QLabel;
    m_channelText->setMinimumWidth(m_channelText->fontMetrics().horizontalAdvance(QStringLiteral("CH 127")));
    m_spin = new QSpinBox;
    // Channels count from 0, so 16 channels give 0 to 15. The max keeps the range valid when the
    // count is 0.
    m_spin->setRange(0, std::max(int(cfg->dwMaxCh) - 1, 0));
    channelRow->addWidget(new QLabel(tr("Configuration Channel")));
    channelRow->addSpacing(8);
    channelRow->addWidget(m_channelText);
    channelRow->addWidget(m_spin);
    channelRow->addStretch(1);
    channelBox->addLayout(channelRow);

    QVBoxLayout *colourBox = AddTitledGroup(grid, 0, 1, colourTitle, SectionPicture::Color);
    // The order is that of Options::colours, which the labels and the report index the same way: 0
    // identifier, 1 DLC, 2 data, 3 error.
    m_colours = new ColourPickerGrid({tr("ID"), tr("DLC/NM/CT"), tr("Data"), tr("Error")}, 1);
    colourBox->addWidget(m_colours);

    QVBoxLayout *startupBox = AddTitledGroup(grid, 2, 0, startupTitle, SectionPicture::Parameter);
    auto *form = new QFormLayout;
    m_rate = new QComboBox;
    // The index is saved as Options::rate, so Custom and Auto have to stay at the positions
    // kCustomRate and kAutoRate.
    m_rate->addItems({"20 kbps", "19.2 kbps", "10 kbps", "9.6 kbps", "4.8 kbps", "2.4 kbps", tr("Custom"), tr("Auto")});
    m_custom = new QLineEdit;
    m_custom->setValidator(new QIntValidator(m_custom));
    m_encoding = new QComboBox;
    m_encoding->addItems({"PWM", "NRZ"});
    m_polarity = new QComboBox;
    m_polarity->addItems({tr("Idle High (Recessive)"), tr("Idle Low (Inverted)")});
    m_samplePoint = new QComboBox;
    // Index 3 reads 50 % here, and the decoder computes 0.2 + 0.1 * 3 = 0.5 from it, so start and
    // step have to agree with ReadOptions.
    for (int p = 20; p <= 80; p += 10)
        m_samplePoint->addItem(QString::asprintf("%d%%", p));
    m_tolerance = new QComboBox;
    // Index 3 reads 20 % here and becomes 0.05 * (3 + 1) = 0.2 in the decoder.
    for (int t = 5; t <= 50; t += 5)
        m_tolerance->addItem(QString::asprintf("%d%%", t));
    m_crc8 = new QComboBox;
    // Positions 0 to 4 pick a row of kCxpiCrc8Rows and 5 turns the check off. A further polynomial
    // before None would also move the limits of 4 and 5 used in the decoder and in showOptions.
    m_crc8->addItems({"0x2F, init 0xFF (AUTOSAR)", "0x1D, init 0xFF (SAE J1850)", "0x07, init 0x00",
                      "0x31, init 0x00 (Maxim)", "0x4D, init 0x00 (Koopman)", tr("None")});
    m_crc16 = new QComboBox;
    m_crc16->addItems({"CCITT 0x1021, init 0x0000", "CCITT 0x1021, init 0xFFFF", tr("None")});
    m_ptype = new QCheckBox(tr("Detect PTYPE (0x80)"));
    m_counter = new QCheckBox(tr("Check Counter (CT) sequence"));
    form->addRow(tr("Bit Rate"), m_rate);
    form->addRow(tr("Custom (bps)"), m_custom);
    form->addRow(tr("Encoding"), m_encoding);
    form->addRow(tr("Polarity"), m_polarity);
    form->addRow(tr("Sample Point"), m_samplePoint);
    form->addRow(tr("Tolerance"), m_tolerance);
    form->addRow(tr("CRC-8"), m_crc8);
    form->addRow(tr("CRC-16"), m_crc16);
    form->addRow(m_ptype);
    form->addRow(m_counter);
    startupBox->addLayout(form);

    QVBoxLayout *rangeBox = AddTitledGroup(grid, 2, 1, rangeTitle, SectionPicture::Range);
    m_range = new DecodeRangeBox({tr("Decode Range"), tr("From"), tr("To")});
    m_range->From()->setItemText(0, tr("Buffer Start"));
    m_range->To()->setItemText(0, tr("Buffer End"));
    for (QComboBox *box : {m_range->From(), m_range->To()})
        box->setItemText(1, tr("Cursor T"));
    rangeBox->addWidget(m_range);
    QVBoxLayout *reportBox = AddTitledGroup(grid, 4, 1, reportTitle);
    m_columns = new QComboBox;
    m_columns->addItems({tr("8 Columns"), tr("16 Columns")});
    auto *reportForm = new QFormLayout;
    reportForm->addRow(tr("Data Column"), m_columns);
    reportBox->addLayout(reportForm);
    grid->setRowStretch(6, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    AddButtonRow(layout, tr("Default"), tr("OK"), tr("Cancel"));
    SetGroupTitles({channelTitle, colourTitle, startupTitle, rangeTitle, reportTitle});

    connect(m_spin, QOverload<int>::of(&QSpinBox::valueChanged), this,
            [this](int v) { m_channelText->setText(QString::asprintf("CH %d", v)); });
    connect(m_rate, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this](int i) { m_custom->setEnabled(i == int(kCustomRate)); });

    m_colours->InitItems();
    // A configuration that was never stored gets the defaults. The virtual call reaches this
    // class's own OnDefault, since its constructor is still running.
    if (!cxpi::kWrittenFlag.get(cfg))
        OnDefault();
    else
        showOptions(cxpi::ReadOptions(cfg->dwSettings), cfg->iChannelMap[0]);
}

void cJxCXPIDlg::showOptions(const Options &o, int32_t channel)
{
    {
        // The label is set at the end from m_spin->value() instead of by the signal, so it shows
        // the channel after the spin box has limited it to its range.
        const QSignalBlocker quiet(m_spin);
        m_spin->setValue(channel);
    }
    m_range->SetIndexes(o.from, o.to);
    for (int k = 0; k < 4; ++k)
        m_colours->SetIndex(k, int(o.colours[k]));
    // A stored number beyond the last entry falls back to the first one.
    m_rate->setCurrentIndex(o.rate <= kAutoRate ? int(o.rate) : 0);
    m_encoding->setCurrentIndex(int(o.encoding & 1));
    m_polarity->setCurrentIndex(int(o.polarity & 1));
    m_samplePoint->setCurrentIndex(o.SamplePointIndex());
    m_tolerance->setCurrentIndex(o.ToleranceIndex());
    m_crc8->setCurrentIndex(o.crc8 <= 5 ? int(o.crc8) : 0);
    m_crc16->setCurrentIndex(o.crc16 <= 2 ? int(o.crc16) : 0);
    m_ptype->setChecked(o.detectPtype != 0);
    m_counter->setChecked(o.checkCounter != 0);
    m_columns->setCurrentIndex(int(o.dataColumns & 1));
    // A stored rate of 0 means none was given and is shown as 20000.
    m_custom->setText(QString::number(o.customRate > 0 ? o.customRate : 20000));
    // Set directly as well, because setCurrentIndex emits no signal when the index stays the same,
    // as with entry 0 on a new dialog.
    m_custom->setEnabled(m_rate->currentIndex() == int(kCustomRate));
    m_channelText->setText(QString::asprintf("CH %d", m_spin->value()));
}

// Changes the widgets only, channel included; the configuration keeps its values until
// StoreSettings runs.
void cJxCXPIDlg::OnDefault()
{
    showOptions(DefaultOptions(), 0);
}

bool cJxCXPIDlg::StoreSettings(_PLUGINCFG *cfg)
{
    // Starting from the stored options preserves any member this form does not set.
    Options o = cxpi::ReadOptions(cfg->dwSettings);
    cfg->iChannelMap[0] = m_spin->value();
    o.from = m_range->FromIndex();
    o.to = m_range->ToIndex();
    for (int k = 0; k < 4; ++k)
        o.colours[k] = uint32_t(m_colours->Index(k));
    // Marks the configuration as written, so the next dialog shows it in place of the defaults.
    // The assignment replaces the whole flag word.
    cfg->wDecoderFlags = uint16_t(cxpi::kWrittenFlag.At(1));
    o.rate = uint32_t(m_rate->currentIndex());
    o.encoding = uint32_t(m_encoding->currentIndex());
    o.polarity = uint32_t(m_polarity->currentIndex());
    o.samplePoint = uint32_t(m_samplePoint->currentIndex());
    o.tolerance = uint32_t(m_tolerance->currentIndex());
    o.crc8 = uint32_t(m_crc8->currentIndex());
    o.crc16 = uint32_t(m_crc16->currentIndex());
    o.detectPtype = m_ptype->isChecked() ? 1 : 0;
    o.checkCounter = m_counter->isChecked() ? 1 : 0;
    o.dataColumns = uint32_t(m_columns->currentIndex());
    // toInt gives 0 for an empty or unreadable text, and the max does the same for a negative
    // number.
    o.customRate = std::max(m_custom->text().toInt(), 0);
    WriteOptions(o, cfg->dwSettings);
    return true;
}
