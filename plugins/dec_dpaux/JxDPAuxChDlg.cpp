/*
 * Builds the settings dialog in code, fills it from the configuration block and packs the edited
 * state back into that block. The constructor creates the widgets, connects the slots and then
 * loads: a block without the written flag gets the defaults, another one its stored fields. The
 * slots keep the version lists and the link coding consistent with each other. They are tied to
 * signals of user action, so code that sets a widget must call the matching slot itself.
 * StoreSettings reads the widgets and replaces the option, colour and version words.
 */
#include "plugins/dec_dpaux/JxDPAuxChDlg.h"

#include "plugins/dec_dpaux/DpAuxSettings.h"

#include "plugins/framework/dialog/GroupDecorations.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// Indexed by m_unit, and in the same order as the scale table in OnTimeoutEdited, so the two must
// change together.
const char *const kUnits[4] = {"ns", "us", "ms", "s"};
// An index into the DP list built in the constructor, where 6 is "1.4a"; an entry inserted before
// it shifts the limit.
constexpr int kDp14a = 6;  // the last DisplayPort version without 128b/132b coding
// Likewise an index into the eDP list, where 5 is "1.5".
constexpr int kEdp15 = 5;  // the first eDP version with it

// The timeout as the dialog shows it: as many decimals as its thousandths need.
QString timeoutText(uint32_t whole, uint32_t thousandths)
{
    const double value = whole + thousandths / 1000.0;
    char text[32];
    // Tests the finest digit first, so trailing zeros are dropped: 250 thousandths after 1 fail
    // the first test and pass the second, giving "1.25", while 400 and 0 give "400".
    if (thousandths % 10 != 0)
        std::snprintf(text, sizeof text, "%.3f", value);
    else if ((thousandths / 10) % 10 != 0)
        std::snprintf(text, sizeof text, "%.2f", value);
    else if ((thousandths / 100) % 10 != 0)
        std::snprintf(text, sizeof text, "%.1f", value);
    else
        std::snprintf(text, sizeof text, "%.0f", value);
    return QString::fromLatin1(text);
}

// Text without a leading number, the empty field included, gives 0, and anything after the number
// is ignored. The callers do their own range checks.
double timeoutValue(const QString &text)
{
    // Read as the C library reads a leading number, whatever the desktop's locale.
    return std::strtod(text.toLatin1().constData(), nullptr);
}

} // namespace

namespace {

// The dialog's texts in Traditional and Simplified Chinese.
const DialogText kDpauxTexts[] = {
    {"DP AUX CH Settings", "DP AUX CH 參數設定", "DP AUX CH 参数设置"},
    {"Parameter", "參數設定", "参数设置"},
    {"Channel setting", "通道設定", "通道设置"},
    {"Option", "選項", "选项"},
    {"Mode", "模式", "模式"},
    {"Startup transaction", "起始交易", "起始事务"},
    {"Reply Timeout", "回覆逾時", "应答超时"},
    {"Request", "請求", "请求"},
    {"Reply", "回覆", "应答"},
    {"Address", "位址", "地址"},
    {"Data", "資料", "数据"},
    {"Stop", "停止", "停止"},
    {"Show DPCD", "顯示 DPCD", "显示 DPCD"},
    {"DP Version", "DP 版本", "DP 版本"},
    {"eDP Version", "eDP 版本", "eDP 版本"},
    {"Show EDID", "顯示 EDID", "显示 EDID"},
};

} // namespace

JxDPAuxChDlg::JxDPAuxChDlg(_PLUGINCFG *cfg, QWidget *parent) : PluginSettingsDialog(cfg, parent, "MS Shell Dlg", 8)
{
    setWindowTitle(tr("DP AUX CH Settings"));
    SetDialogTexts(kDpauxTexts);
    auto *parameterTitle = new QLabel(tr("Parameter"));
    auto *colourTitle = new QLabel(tr("Color"));
    auto *rangeTitle = new QLabel(tr("Range"));

    auto *grid = new QGridLayout;
    QVBoxLayout *parameters = AddTitledGroup(grid, 0, 0, parameterTitle, SectionPicture::Parameter);
    auto *channelBox = new QLabel(tr("Channel setting"));
    parameters->addWidget(channelBox);
    m_channels = new ChannelRows(cfg, {tr("Channel")});
    parameters->addWidget(m_channels);

    parameters->addWidget(new QLabel(tr("Option")));
    auto *options = new QGridLayout;
    // A label and its control share a grid row: the label uses row as it stands and the last
    // widget of the row advances it.
    int row = 0;
    options->addWidget(new QLabel(tr("Mode")), row, 0);
    m_mode = new QComboBox;
    m_mode->addItems({tr("DP_Aux"), tr("HPD"), tr("PWR")});
    options->addWidget(m_mode, row++, 1);
    m_showDpcd = new QCheckBox(tr("Show DPCD"));
    options->addWidget(m_showDpcd, row++, 0, 1, 2);
    m_dpVersion = new QRadioButton(tr("DP Version"));
    m_dpList = new QComboBox;
    // The position in this list is what the settings store and what kDp14a and kEdpToDp refer to,
    // so reordering or inserting entries changes the meaning of saved settings.
    m_dpList->addItems({"1.0", "1.1a", "1.2", "1.2a", "1.3", "1.4", "1.4a", "2.0", "2.1"});
    options->addWidget(m_dpVersion, row, 0);
    options->addWidget(m_dpList, row++, 1);
    m_edpVersion = new QRadioButton(tr("eDP Version"));
    m_edpList = new QComboBox;
    m_edpList->addItems({"1.2", "1.3", "1.4", "1.4a", "1.4b", "1.5"});
    options->addWidget(m_edpVersion, row, 0);
    options->addWidget(m_edpList, row++, 1);
    // The group is exclusive: checking one version button unchecks the other, which OnInitDialog
    // and OnDefault rely on when they check just one.
    auto *versions = new QButtonGroup(this);
    versions->addButton(m_dpVersion);
    versions->addButton(m_edpVersion);
    m_codingText = new QLabel(tr("DPCD 00108h"));
    m_coding = new QComboBox;
    m_coding->addItems({"8b/10b", "128b/132b"});
    options->addWidget(m_codingText, row, 0);
    options->addWidget(m_coding, row++, 1);
    m_showEdid = new QCheckBox(tr("Show EDID"));
    options->addWidget(m_showEdid, row++, 0, 1, 2);
    options->addWidget(new QLabel(tr("Startup transaction")), row, 0);
    m_startup = new QComboBox;
    m_startup->addItems({tr("Request"), tr("Reply")});
    options->addWidget(m_startup, row++, 1);
    // The reply timeout is kept in the settings but not offered: the decoder does not use it.
    m_timeoutText = new QLabel(tr("Reply Timeout"));
    m_timeout = new QLineEdit;
    m_unitButton = new QPushButton(tr("us"));
    options->addWidget(m_timeoutText, row, 0);
    auto *timeoutRow = new QHBoxLayout;
    timeoutRow->addWidget(m_timeout);
    timeoutRow->addWidget(m_unitButton);
    options->addLayout(timeoutRow, row++, 1);
    // Hidden but still alive: OnInitDialog fills these widgets and StoreSettings reads them, so a
    // stored timeout survives a visit to the dialog.
    m_timeoutText->hide();
    m_timeout->hide();
    m_unitButton->hide();
    parameters->addLayout(options);
    parameters->addStretch(1);

    QVBoxLayout *colours = AddTitledGroup(grid, 0, 1, colourTitle, SectionPicture::Color);
    m_colours = new ColourPickerGrid({tr("Request"), tr("Reply"), tr("CMD"), tr("Address"), tr("Data"), tr("Stop")}, 1);
    colours->addWidget(m_colours);
    colours->addStretch(1);
    QVBoxLayout *range = AddTitledGroup(grid, 2, 1, rangeTitle, SectionPicture::Range);
    m_range = new DecodeRangeBox({QString(), tr("From"), tr("To")});
    range->addWidget(m_range);
    grid->setRowStretch(1, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    AddButtonRow(layout, tr("Default"), tr("OK"), tr("Cancel"));
    SetGroupTitles({parameterTitle, colourTitle, rangeTitle});

    // clicked, activated and textEdited fire on user action and not on setChecked, setCurrentIndex
    // or setText. Loading therefore cannot set off a chain of slots, but has to call them
    // explicitly.
    connect(m_showDpcd, &QCheckBox::clicked, this, &JxDPAuxChDlg::OnShowDpcd);
    connect(m_dpVersion, &QRadioButton::clicked, this, &JxDPAuxChDlg::OnDpVersion);
    connect(m_edpVersion, &QRadioButton::clicked, this, &JxDPAuxChDlg::OnEdpVersion);
    connect(m_dpList, QOverload<int>::of(&QComboBox::activated), this, &JxDPAuxChDlg::OnDpList);
    connect(m_edpList, QOverload<int>::of(&QComboBox::activated), this, &JxDPAuxChDlg::OnEdpList);
    connect(m_unitButton, &QPushButton::clicked, this, &JxDPAuxChDlg::OnUnit);
    connect(m_timeout, &QLineEdit::textEdited, this, &JxDPAuxChDlg::OnTimeoutEdited);

    // Comes last because loading touches nearly all the widgets created above.
    OnInitDialog();
}

void JxDPAuxChDlg::OnInitDialog()
{
    _PLUGINCFG *cfg = Cfg();
    m_colours->InitItems();
    cfg->dwInputCount = 1;
    // Without the flag the block has never been stored by this dialog, so its fields are not read.
    if (!DpAux::kWrittenFlag.get(cfg)) {
        OnDefault();
        return;
    }
    m_channels->Load(cfg);
    using namespace DpAux;
    m_range->SetIndexes(kRangeFrom.get(cfg), kRangeTo.get(cfg));
    m_showDpcd->setChecked(kShowDpcdField.get(cfg));
    m_showEdid->setChecked(kShowEdidField.get(cfg));
    const int mode = int(kModeField.get(cfg));
    // A stored mode beyond the list shows no selection instead of a wrong one; StoreSettings later
    // writes such an empty selection as 0.
    m_mode->setCurrentIndex(mode < m_mode->count() ? mode : -1);
    // Layouts up to 2 are not read for the first direction and the timeout; they get Request and
    // 400 us instead.
    if (DpAux::LayoutOf(cfg) > 2) {
        m_startup->setCurrentIndex(kStartReplyField.get(cfg) ? 1 : 0);
        m_timeout->setText(timeoutText(kTimeoutWhole.get(cfg), kTimeoutThousandths.get(cfg)));
        m_unit = int(kTimeoutUnit.get(cfg));
    } else {
        m_startup->setCurrentIndex(0);
        m_timeout->setText("400");
        m_unit = 1;
    }
    showUnit();
    for (int c = 0; c < DpAux::kColourCount; ++c)
        m_colours->SetIndex(c, DpAux::ColourIndex(cfg, DpAux::Colour(c)));
    const int dp = int(kDpIndex.get(cfg)), edp = int(kEdpIndex.get(cfg));
    m_dpList->setCurrentIndex(dp < m_dpList->count() ? dp : -1);
    m_edpList->setCurrentIndex(edp < m_edpList->count() ? edp : -1);
    // Order matters if both flags are stored: checking eDP second unchecks DP, so eDP wins. If
    // neither is stored, the test further down picks DP.
    m_dpVersion->setChecked(kDpChosenField.get(cfg));
    m_edpVersion->setChecked(kEdpChosenField.get(cfg));
    const int coding = int(DpAux::CodingOf(cfg));
    m_coding->setCurrentIndex(coding < m_coding->count() ? coding : -1);
    if (!m_dpVersion->isChecked() && !m_edpVersion->isChecked())
        m_dpVersion->setChecked(true);
    // The first two do nothing while Show DPCD is off. OnShowDpcd comes last because it then
    // disables the version and coding controls as a whole.
    OnDpVersion();
    OnEdpVersion();
    OnShowDpcd();
}

void JxDPAuxChDlg::OnDefault()
{
    m_channels->SetValue(0, 0);
    for (int c = 0; c < DpAux::kColourCount; ++c)
        m_colours->SetIndex(c, c);
    m_showDpcd->setChecked(false);
    m_showEdid->setChecked(false);
    m_range->SetIndexes(0, 0);
    m_mode->setCurrentIndex(0);
    m_startup->setCurrentIndex(0);
    m_timeout->setText("400");
    m_dpVersion->setChecked(true);
    // Index 8 is "2.1", the newest entry, as kEdp15 is for eDP. Both lists get a value although
    // just the DP button is checked.
    m_dpList->setCurrentIndex(8);
    m_edpList->setCurrentIndex(kEdp15);
    m_coding->setCurrentIndex(0);
    // Show DPCD was just cleared, so this call greys out the version and coding controls.
    OnShowDpcd();
}

void JxDPAuxChDlg::OnShowDpcd()
{
    const bool on = m_showDpcd->isChecked();
    for (QWidget *w : std::initializer_list<QWidget *>{m_dpVersion, m_edpVersion, m_dpList, m_edpList, m_codingText, m_coding})
        w->setEnabled(on);
    if (!on)
        return;
    // Enabling the controls as a group went too far, so these calls narrow it again. OnDpList
    // judges the coding by the DP list; with eDP chosen, OnEdpList must follow it so that the eDP
    // version has the last word on whether the coding is enabled.
    OnDpVersion();
    OnEdpVersion();
    OnDpList();
    if (m_edpVersion->isChecked())
        OnEdpList();
}

void JxDPAuxChDlg::OnDpVersion()
{
    if (!m_showDpcd->isChecked())
        return;
    const bool dp = m_dpVersion->isChecked();
    m_dpList->setEnabled(dp);
    m_edpList->setEnabled(!dp);
}

void JxDPAuxChDlg::OnEdpVersion()
{
    if (!m_showDpcd->isChecked())
        return;
    const bool edp = m_edpVersion->isChecked();
    m_edpList->setEnabled(edp);
    m_dpList->setEnabled(!edp);
    // The eDP version also decides the DP list entry and the coding, so both are brought in line
    // as soon as eDP is chosen.
    if (edp)
        OnEdpList();
}

void JxDPAuxChDlg::OnDpList()
{
    // Index 7 ("2.0") and up allow the choice of coding. An empty selection is -1 and counts as an
    // old version, which forces 8b/10b.
    const bool coding = m_dpList->currentIndex() > kDp14a;
    m_codingText->setEnabled(coding);
    m_coding->setEnabled(coding);
    if (!coding)
        m_coding->setCurrentIndex(0);
}

void JxDPAuxChDlg::OnEdpList()
{
    const int edp = m_edpList->currentIndex();
    const bool coding = edp >= kEdp15;
    m_codingText->setEnabled(coding);
    m_coding->setEnabled(coding);
    if (!coding)
        m_coding->setCurrentIndex(0);
    // Shows the DisplayPort version that belongs to the eDP version. The bounds keep -1 and
    // indexes past the table from reading outside it, and then the DP list stays as it was.
    // Setting the index does not run OnDpList.
    if (edp >= 0 && edp < DpAux::kEdpVersionCount)
        m_dpList->setCurrentIndex(DpAux::kEdpToDp[edp]);
}

void JxDPAuxChDlg::showUnit()
{
    m_unitButton->setText(tr(kUnits[m_unit & 3]));
}

void JxDPAuxChDlg::OnUnit()
{
    // Steps ns, us, ms, s and back to ns. The number stays as typed, so it is judged again under
    // the new unit.
    m_unit = (m_unit + 1) & 3;
    showUnit();
    OnTimeoutEdited();
}

void JxDPAuxChDlg::OnTimeoutEdited()
{
    static const double scale[4] = {1, 1e3, 1e6, 1e9};
    const double value = timeoutValue(m_timeout->text());
    // Written as !(value > 0) so that a NaN counts as bad along with zero and negative input. The
    // other limits are 1e12 ns in total and a whole part below 1000. The verdict only changes the
    // colours; StoreSettings clamps the number itself.
    const bool bad = !(value > 0) || value * scale[m_unit & 3] > 1e12 || std::floor(value) >= 1000;
    m_timeout->setStyleSheet(bad ? "color: rgb(255, 0, 0); background-color: rgb(255, 255, 255);"
                                 : "color: rgb(0, 0, 0); background-color: rgb(255, 255, 255);");
}

bool JxDPAuxChDlg::StoreSettings(_PLUGINCFG *cfg)
{
    cfg->iChannelMap[0] = m_channels->Value(0);
    using namespace DpAux;
    // From now on OnInitDialog loads the stored fields instead of the defaults.
    kWrittenFlag.set(cfg, true);
    // An empty selection (-1) is stored as 0; converted directly it would become a huge unsigned
    // value.
    auto index = [](const QComboBox *box) { return uint32_t(box->currentIndex() < 0 ? 0 : box->currentIndex()); };
    // Words 0-2 are written whole.
    DpAux::Options(cfg) = kRangeFrom.At(m_range->FromIndex()) | kRangeTo.At(m_range->ToIndex()) |
                   kShowDpcdField.At(m_showDpcd->isChecked()) | kShowEdidField.At(m_showEdid->isChecked()) |
                   kModeField.At(index(m_mode)) | kStartReplyField.At(index(m_startup)) |
                   kTimeoutUnit.At(uint32_t(m_unit)) | kLayoutField.At(kLayoutVersion) | kCodingField.At(index(m_coding));
    uint32_t colours = 0;
    for (int c = 0; c < kColourCount; ++c)
        colours = kColourFields[c].Into(colours, uint32_t(m_colours->Index(c)));
    DpAux::Colours(cfg) = colours;
    const double typed = std::nearbyint(timeoutValue(m_timeout->text()) * 1000.0);
    // Clamped to 1..999999 thousandths before the cast, since converting an out-of-range double to
    // an integer is undefined; a NaN fails the comparison and becomes 1. Typing 1.25 gives 1250,
    // stored as whole 1 and thousandths 250, and an empty field is stored as 0.001.
    const uint32_t t = !(typed >= 1) ? 1 : typed > 999999 ? 999999 : uint32_t(typed);
    DpAux::Version(cfg) = kTimeoutWhole.At(t / 1000) | kTimeoutThousandths.At(t % 1000) | kDpIndex.At(index(m_dpList)) |
                   kDpChosenField.At(m_dpVersion->isChecked()) | kEdpIndex.At(index(m_edpList)) |
                   kEdpChosenField.At(m_edpVersion->isChecked());
    return true;
}
