/*
 * Shows the parameter block as an editable page and writes the edited values back. The constructor
 * places the channel and threshold widgets inherited from the base page, adds the version picker
 * and fills them all from the block. Edits stay in the widgets until SettingOK() collects them,
 * and SettingDefault() changes widgets without touching the block. The block belongs to the
 * cDP_AUXParam passed in, which has to outlive the page's use of it.
 */
#include "apps/mixscope/protocol/modules/dpaux/cDP_AUXSetDlg.h"

#include "apps/mixscope/protocol/modules/dpaux/DpVerDlg.h"
#include "apps/mixscope/protocol/modules/dpaux/cDP_AUXParam.h"
#include "apps/mixscope/protocol/pages/PAPageHelpers.h"
#include "apps/mixscope/widgets/cChannelWidget.h"
#include "apps/mixscope/widgets/cThresWidget.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QWidget>

#include <algorithm>
#include <cstring>

namespace B = PAParamBlock;
namespace P = DPAUXParamBlock;

namespace {
constexpr uint32_t kPortCapability = 1u << 6;   // bit 6 of the capability word: the own AUX input

// A holder at its place on the page (the page is laid out by fixed positions, as the protocol
// settings dialog's other pages are).
QGridLayout *holder(QWidget *page, const QRect &at, const char *widgetName, const char *layoutName)
{
    auto *w = new QWidget(page);
    w->setObjectName(QLatin1String(widgetName));
    w->setGeometry(at);
    auto *grid = new QGridLayout(w);
    grid->setObjectName(QLatin1String(layoutName));
    grid->setContentsMargins(0, 0, 0, 0);
    return grid;
}
} // namespace

cDP_AUXSetDlg::cDP_AUXSetDlg(cDP_AUXParam *param, QWidget *parent) : m_pParam(param)
{
    setParent(parent);
    setObjectName(QStringLiteral("cDP_AUXSetDlg"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    resize(800, 640);
    m_ChannelGridLayout = holder(this, QRect(10, 10, 701, 271), "gridLayoutWidget_2", "m_ChannelGridLayout");
    ckDeatil = new QCheckBox(tr("Show detail in Main Report"), this);
    ckDeatil->setObjectName(QStringLiteral("ckDeatil"));
    ckDeatil->setGeometry(20, 290, 400, 22);
    m_VerGridLayout = holder(this, QRect(10, 320, 501, 80), "gridLayoutWidget_3", "m_VerGridLayout");
    QGridLayout *outer = holder(this, QRect(10, 410, 701, 200), "gridLayoutWidget_4", "gridLayout");
    m_ThresGridLayout = new QGridLayout();
    m_ThresGridLayout->setObjectName(QStringLiteral("m_ThresGridLayout"));
    auto *volt = new QGridLayout();
    volt->setObjectName(QStringLiteral("gridLayout_VoltDetect"));
    outer->addLayout(m_ThresGridLayout, 0, 0);
    outer->addLayout(volt, 1, 0);

    const uint8_t *b = m_pParam->Block();
    m_ChannelGridLayout->addWidget(m_pChannel);
    // The picker copies these 248 bytes, so later edits reach the block through Choice() in
    // SettingOK() and not by themselves.
    m_pVer = new DpVerDlg(b + P::kVersionChoice, false, this);
    m_VerGridLayout->addWidget(m_pVer);

    m_pChannel->DetectChannelCount = 15;
    m_pChannel->Init(PAChannelWidgetMode(B::Get<uint32_t>(b, B::kProtocolId)), 2, 6, m_pThres, false, false);
    m_pChannel->SetOptionalRows(1);
    // The widget shows the enable box on its next refresh; the page shows it at once, so that a
    // page confirmed straight away stores the HPD box as ticked.
    m_pChannel->UpdateUI();
    m_pChannel->SetChannelLabel(0, QStringLiteral("Aux"));
    m_pChannel->SetChannelLabel(1, QStringLiteral("HPD"));
    // With the port in use the stored channel is 15, the analyser's own input, so the row shows
    // channel 0 instead.
    m_pChannel->SetRowChannel(0, b[P::kPort] ? 0 : B::Get<int32_t>(b, P::kAuxChannel));
    m_pChannel->SetRowChannel(1, B::Get<int32_t>(b, P::kHpdChannel));
    m_pChannel->EnableBitRate(tr("Data Rate:"), true, 5);
    m_pChannel->SetBitRate(int(m_pParam->BitRate()));

    m_ThresGridLayout->addWidget(m_pThres);
    // The threshold can be edited just when the AUX line is on an ordinary channel.
    m_pThres->SetThresEnabled(b[P::kPort] == 0);
    m_pThres->SetThreshold(B::Get<uint16_t>(b, B::kThreshold134));

    ckDeatil->setChecked(b[P::kShowDetail] != 0);
    m_pChannel->SetRowChecked(1, b[P::kHpdEnabled] != 0);
    WatchChildWidgets(this);
    // Cleared last, so that filling the widgets above does not leave the page marked as changed.
    m_u8Changed = m_u8Changed2 = 0;
}

cDP_AUXSetDlg::~cDP_AUXSetDlg() = default;

void cDP_AUXSetDlg::SettingOK()
{
    // Stopped before any widget is read, so the rate stored below is taken after the detection was
    // told to end.
    cChannelWidget::StopDataRateDetect();
    uint8_t *b = m_pParam->Block();
    const bool portOffered = (B::Get<uint32_t>(b, B::kModelFlags) & kPortCapability) != 0;
    // Both conditions are needed: on a model without the capability bit the port byte becomes 0
    // whatever the widget reports.
    b[P::kPort] = portOffered && m_pChannel->IsExtendedPort() ? 1 : 0;
    int32_t aux = m_pChannel->GetRowChannel(0);
    const int32_t hpd = m_pChannel->GetRowChannel(1);
    // A channel outside 0-63, such as -1, adds no bit; shifting by it would be undefined.
    const auto bit = [](int32_t channel) { return channel >= 0 && channel < 64 ? uint64_t(1) << channel : 0; };
    if (b[P::kPort]) {
        // Bit 15 stands for the AUX input and the HPD channel adds its own bit if it fits the
        // 16-bit mask: HPD on channel 3 gives 8008h.
        B::Put<uint16_t>(b, P::kPortMask, uint16_t((hpd >= 0 && hpd < 16 ? 1u << hpd : 0u) | 0x8000u));
        aux = P::kPortChannel;
    } else {
        // AUX on channel 0 and HPD on channel 1 give a mask of 3. The HPD bit is included whether
        // or not its box is ticked; the tick itself goes to kHpdEnabled.
        B::Put<uint64_t>(b, B::kChannelMask, bit(hpd) | bit(aux));
        B::Put<uint64_t>(b, B::kSecondMask, 0);
    }
    // Written after the branch so that port mode stores 15 here, matching what AuxChannel()
    // returns.
    B::Put<int32_t>(b, P::kAuxChannel, aux);
    B::Put<int32_t>(b, P::kHpdChannel, hpd);
    B::Put<int32_t>(b, P::kFixed, 6);
    B::Put<uint16_t>(b, B::kThreshold134, uint16_t(m_pThres->GetThreshold()));
    // A negative rate is stored as 0, since the cast to unsigned would turn it into a huge one.
    m_pParam->SetBitRate(uint32_t(std::max(0, m_pChannel->GetBitRate())));
    m_pParam->SetSampleRate(P::kSampleRate);
    b[P::kShowDetail] = ckDeatil->isChecked() ? 1 : 0;
    // Choice() takes a reference to an array of exactly 248 bytes, which a pointer into the block
    // cannot bind to, hence the local copy.
    uint8_t choice[DpVerDlg::kChoiceSize];
    m_pVer->Choice(choice);
    std::memcpy(b + P::kVersionChoice, choice, sizeof choice);
    b[P::kHpdEnabled] = m_pChannel->OptionalRowsChecked() ? 1 : 0;
    m_u8Changed = m_u8Changed2 = 0;
}

// Leaves the version picker and the data rate as they are. Nothing is stored until SettingOK()
// runs.
void cDP_AUXSetDlg::SettingDefault()
{
    m_pChannel->SetRowChannel(0, 0);
    m_pChannel->SetRowChannel(1, 1);
    m_pThres->SetThreshold(P::kDefaultThreshold);
    // The page's default shows the detail rows, while cDP_AUXParam::SetDefaults() stores them as
    // off.
    ckDeatil->setChecked(true);
    m_pChannel->SetRowChecked(1, false);
}
