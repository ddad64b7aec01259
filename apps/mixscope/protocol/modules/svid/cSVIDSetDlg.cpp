/*
 * Runs the SVID settings page on the parameter block of a cSVIDParam. The constructor fills the
 * controls from the block, and SettingOK writes them back, ending with the regulator table through
 * ExchangeVrTable. The voltage-window and packet dialogs don't wait for that: an accepted dialog
 * changes the block at once. SettingDefault sets the controls and leaves storing to SettingOK.
 * Choosing a regulator generation refills the fast slew rates and resets both slew choices, so the
 * generation has to be set before them wherever the controls are filled.
 */
#include "apps/mixscope/protocol/modules/svid/cSVIDSetDlg.h"

#include "apps/mixscope/protocol/modules/svid/SVIDTexts.h"
#include "apps/mixscope/protocol/pages/PAPacketDialogs.h"
#include "apps/mixscope/protocol/pages/PAPageHelpers.h"
#include "apps/mixscope/protocol/settings/cVoltChk.h"
#include "apps/mixscope/widgets/MultipleVRTableView.h"
#include "apps/mixscope/widgets/cChannelWidget.h"
#include "apps/mixscope/widgets/cThresWidget.h"
#include "common/triggers/BitPattern.h"
#include "core/seams/ModalDialogs.h"
#include "ui_cSVIDSetDlg.h"

#include <QCheckBox>
#include <QDialog>
#include <QHeaderView>

#include <algorithm>
#include <cstring>

namespace B = PAParamBlock;
namespace P = SVIDParamBlock;

namespace {
constexpr int kOptionEnable = 119;
constexpr int kOptionSize = 128;
// The order must match the entries of cbSampleRate, as the stored rate index picks from both.
constexpr uint64_t kRates[3] = {200000000, 250000000, 500000000};

// A stored index outside a list opens the combo box on its first entry.
void selectStored(QComboBox *combo, int32_t index)
{
    combo->setCurrentIndex(index >= 0 && index < combo->count() ? int(index) : 0);
}
} // namespace

// The block stores the position in this list, not the rate, so the same index means different
// rates: index 1 is 24 for generation 2 and 12.5 for the others.
QStringList cSVIDSetDlg::FastSlewRates(int spec)
{
    if (spec == 2)
        return {"12", "24", "36", "48", "60", "72", "84", "96"};
    return {"10", "12.5", "15", "17.5", "20", "22.5", "25", "27.5", "30", "48"};
}

QStringList cSVIDSetDlg::SlowSlewRates() { return {"Fast /2", "Fast /4", "Fast /8", "Fast /16"}; }

// Byte 2 holds the command value and byte 3 the mask of compared bits, both in the low five bits.
// A bit outside the mask shows as X, highest bit first: value 0x04 with mask 0x1C gives the
// pattern 001XX. An empty mask compares nothing and reads as Any.
QString cSVIDSetDlg::PacketConditionText(const uint8_t *c)
{
    const uint8_t value = c[2] & 0x1F;
    const uint8_t mask = c[3] & 0x1F;
    if (mask == 0)
        return QStringLiteral("CMD:Any");
    jx::triggers::BitPattern p;
    p.length = 5;
    for (int i = 0; i < 5; ++i) {
        const uint8_t bit = uint8_t(1u << (4 - i));
        p.characters[i] = (mask & bit) ? ((value & bit) ? '1' : '0') : 'X';
    }
    char text[jx::triggers::BitPattern::kMaxLength + 2] = {};
    p.toText(text, 16);
    return QStringLiteral("CMD:") + QString::fromLatin1(text);
}

QString cSVIDSetDlg::VoltWindowText(int low, int high)
{
    return QStringLiteral("%1 - %2").arg(cVoltChk::FormatVolts(low), cVoltChk::FormatVolts(high));
}

// Loads in dependent order: the generation before the slew rates, the table model and its editors
// before ExchangeVrTable. The dialog keeps the param pointer and works on its block directly, so
// the param must outlive it.
cSVIDSetDlg::cSVIDSetDlg(cSVIDParam *param, QWidget *parent) : ui(std::make_unique<Ui::cSVIDSetDlg>()), m_pParam(param)
{
    setParent(parent);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    ui->setupUi(this);
    const uint8_t *b = m_pParam->Block();

    ui->m_ChannelGridLayout->addWidget(m_pChannel);
    m_pChannel->DetectChannelCount = 16;
    m_pChannel->Init(PAChannelWidgetMode(B::Get<uint32_t>(b, B::kProtocolId)), 3, 6, m_pThres, false, true);
    m_pChannel->SetTitle(QStringLiteral("SVID VR14/IMVP9.3"));
    m_pChannel->SetChannelLabel(0, QStringLiteral("SClk"));
    m_pChannel->SetChannelLabel(1, QStringLiteral("SData"));
    m_pChannel->SetChannelLabel(2, QStringLiteral("Alert"));
    m_pChannel->SetRowChannel(0, B::Get<int32_t>(b, P::kSclkChannel));
    m_pChannel->SetRowChannel(1, B::Get<int32_t>(b, P::kSdataChannel));
    m_pChannel->SetRowChannel(2, B::Get<int32_t>(b, P::kAlertChannel));

    ui->cbSampleRate->addItems({QStringLiteral("200 MHz"), QStringLiteral("250 MHz"), QStringLiteral("500 MHz")});
    selectStored(ui->cbSampleRate, B::Get<int32_t>(b, P::kRateIndex));
    for (int i = 0; i < SVIDTexts::kSpecCount; ++i)
        ui->cbPWMSpec->addItem(SVIDTexts::SpecSettingsText(i));
    ui->cbSlowSlewRate->addItems(SlowSlewRates());
    const int32_t spec = B::Get<int32_t>(b, P::kSpecIndex);
    // Qt selects the first entry when items are added to an empty combo box, so choosing a stored
    // 0 would then signal no change. Going through -1 makes every stored index a change, and the
    // handler fills the fast slew list that the next lines select from.
    ui->cbPWMSpec->setCurrentIndex(-1);
    selectStored(ui->cbPWMSpec, spec);
    selectStored(ui->cbFastSlewRate, B::Get<int32_t>(b, P::kFastSlew));
    selectStored(ui->cbSlowSlewRate, B::Get<int32_t>(b, P::kSlowSlew));

    ui->ckParityError->setChecked(b[P::kTrigParity] != 0);
    ui->ckStopError->setChecked(b[P::kTrigStop] != 0);
    ui->ckRangeVCC1->setChecked(b[P::kVcc1Check] != 0);
    // Qt doesn't emit clicked for setChecked, so the handler is called by hand to set the range
    // button's state and text.
    on_ckRangeVCC1_clicked(b[P::kVcc1Check] != 0);
    ui->ckRangeVCC2->setChecked(b[P::kVcc2Check] != 0);
    on_ckRangeVCC2_clicked(b[P::kVcc2Check] != 0);
    ui->ckSVIDpacket->setChecked(b[P::kTrigPacket] != 0);
    ui->rdSingleVR->setChecked(b[P::kMultiple] == 0);
    ui->rdMultipleVR->setChecked(b[P::kMultiple] != 0);

    m_pVrModel = new MultipleVRTableView(ui->tvMultiple);
    ui->tvMultiple->setModel(m_pVrModel);
    m_pVrModel->CreateEditors(ui->tvMultiple);
    ui->tvMultiple->horizontalHeader()->setFont(font());
    ui->tvMultiple->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    ui->tvMultiple->verticalHeader()->hide();
    ExchangeVrTable(1);

    ui->m_ThresGridLayout->addWidget(m_pThres);
    m_pThres->SetThresEnabled(b[8] == 0);
    m_pThres->SetThreshold(B::Get<uint16_t>(b, B::kThreshold134));
    m_pThres->ShowSchmitt(false);
    const auto v = [b](int i) { return B::Get<int32_t>(b, B::kChannelThresholds + 4 * i); };
    m_pThres->SetExtraValues(v(0), v(1), v(2), v(3), v(4), v(5), v(6), v(7));
    m_pThres->SetSchmitt(b[B::kSchmittOn] != 0);
    m_pThres->SetControlsEnabled(!(b[B::kSchmittOn] && m_pThres->GetSchmittText() == QLatin1String("ON")));

    // The supply-window controls are filled although they are hidden, since SettingOK writes their
    // check states back; left unfilled, they would clear stored flags.
    ui->ckRangeVCC1->hide();
    ui->ckRangeVCC2->hide();
    ui->bnVccRange1->hide();
    ui->bnVccRange2->hide();

    ui->bnSVIDpacket->setText(PacketConditionText(b + P::kPacket));
    ui->bnSVIDpacket->setEnabled(b[P::kTrigPacket] != 0);
    if (!b[P::kTrigPacket])
        ui->bnSVIDpacket->setText(QStringLiteral("..."));

    WatchChildWidgets(this);
    UpdateEnables();
    // Cleared last, so that filling the controls doesn't leave the page marked as changed.
    m_u8Changed = m_u8Changed2 = 0;
}

cSVIDSetDlg::~cSVIDSetDlg() = default;

// Copies the controls into the block. The voltage limits and packet bytes aren't written here,
// because their dialogs have already stored them.
void cSVIDSetDlg::SettingOK()
{
    cChannelWidget::StopDataRateDetect();
    uint8_t *b = m_pParam->Block();
    const int sclk = m_pChannel->GetRowChannel(0);
    const int sdata = m_pChannel->GetRowChannel(1);
    const int alert = m_pChannel->GetRowChannel(2);
    B::Put<int32_t>(b, P::kSclkChannel, sclk);
    B::Put<int32_t>(b, P::kSdataChannel, sdata);
    B::Put<int32_t>(b, P::kAlertChannel, alert);
    // 16-bit channel bits: channels above 15 set none.
    const auto bit = [](int channel) { return channel >= 0 && channel < 16 ? uint16_t(1u << channel) : uint16_t(0); };
    // Channels 0, 1 and 2 give 0x0007; two signals on the same channel share one bit.
    B::Put<uint16_t>(b, P::kChannelBits, uint16_t(bit(alert) | bit(sdata) | bit(sclk)));
    // An empty combo box reports -1, which is stored as 0.
    const auto index = [](const QComboBox *c) { return int32_t(c->currentIndex() < 0 ? 0 : c->currentIndex()); };
    B::Put<int32_t>(b, P::kSpecIndex, index(ui->cbPWMSpec));
    B::Put<int32_t>(b, P::kFastSlew, index(ui->cbFastSlewRate));
    B::Put<int32_t>(b, P::kSlowSlew, index(ui->cbSlowSlewRate));
    const auto flag = [](const QCheckBox *c) { return uint8_t(c->isChecked() ? 1 : 0); };
    b[P::kTrigParity] = flag(ui->ckParityError);
    b[P::kTrigStop] = flag(ui->ckStopError);
    b[P::kTrigPacket] = flag(ui->ckSVIDpacket);
    b[P::kVcc1Check] = flag(ui->ckRangeVCC1);
    b[P::kVcc2Check] = flag(ui->ckRangeVCC2);
    // The limit keeps the index inside kRates. Index and rate are written together so that they
    // can't disagree.
    const int32_t rate = std::min(index(ui->cbSampleRate), int32_t(2));
    B::Put<int32_t>(b, P::kRateIndex, rate);
    B::Put<uint64_t>(b, B::kSampleRate, kRates[rate]);
    const uint16_t threshold = uint16_t(m_pThres->GetThreshold());
    B::Put<uint16_t>(b, B::kThreshold2, threshold);
    B::Put<uint16_t>(b, B::kThreshold134, threshold);
    for (int i = 0; i < 8; ++i)
        B::Put<int32_t>(b, B::kChannelThresholds + 4 * i, m_pThres->ExtraValues()[i]);
    // When the block has Schmitt on and the widget's text reads ON, the stored flag stays as it
    // is. Otherwise it follows the check box, and a box that isn't found counts as off.
    if (!(b[B::kSchmittOn] && m_pThres->GetSchmittText() == QLatin1String("ON"))) {
        const auto *schmitt = m_pThres->findChild<QCheckBox *>(QStringLiteral("m_ckSchmitt"));
        b[B::kSchmittOn] = schmitt && schmitt->isChecked() ? 1 : 0;
    }
    // Has to follow the write of kSpecIndex, which single mode copies into the table.
    ExchangeVrTable(0);
    m_u8Changed = m_u8Changed2 = 0;
}

// Direction 0 stores the page's table in the block; any other value loads it from there. Storing
// writes the packed form with its marker and zeroes the older nibbles, which SVIDStoredSpecs then
// no longer reads.
void cSVIDSetDlg::ExchangeVrTable(int direction)
{
    uint8_t *b = m_pParam->Block();
    if (direction == 0) {
        const bool multiple = ui->rdMultipleVR->isChecked();
        b[P::kMultiple] = multiple ? 1 : 0;
        b[P::kTableStored] = 1;
        for (int32_t &s : m_specs)
            s = 0;
        B::Put<int32_t>(b, P::kNibbles0, 0);
        B::Put<int32_t>(b, P::kNibbles8, 0);
        if (multiple) {
            for (int n = 0; n < P::kAddresses; ++n)
                m_specs[n] = std::max(0, m_pVrModel->GetVRType(n));
        } else {
            // A single regulator fills addresses 0 and 1, as GetHwConfig does. Generation 3 packs
            // to 0x06300000 in the first word, with the other two words 0.
            m_specs[0] = m_specs[1] = B::Get<int32_t>(b, P::kSpecIndex);
        }
        B::Put<uint32_t>(b, P::kPackedMarker, P::kPackedValid);
        uint32_t words[3];
        SVIDPackSpecs(m_specs, words);
        for (int i = 0; i < 3; ++i)
            B::Put<uint32_t>(b, P::kPacked + 4 * i, words[i]);
        b[P::kGeneration] = P::kCurrentGeneration;
        return;
    }
    SVIDStoredSpecs(b, m_specs);
    const int types = MultipleVRTableView::RegulatorTypes().size();
    // All sixteen rows are loaded only for a valid packed table in multiple mode; otherwise just
    // row 0 is set and the others keep what the model gave them.
    const int rows = B::Get<uint32_t>(b, P::kPackedMarker) == P::kPackedValid && b[P::kMultiple] ? P::kAddresses : 1;
    // Five bits can hold up to 31, so a value beyond the known regulator types is shown as type 0.
    for (int n = 0; n < rows; ++n)
        m_pVrModel->SetVRType(n, m_specs[n] >= 0 && m_specs[n] < types ? m_specs[n] : 0);
}

// The generation comes before the slew rates because its change handler resets them. The block
// isn't written here, and UpdateEnables is called at the end because setChecked emits no clicked
// signal.
void cSVIDSetDlg::SettingDefault()
{
    m_pChannel->SetRowChannel(0, 0);
    m_pChannel->SetRowChannel(1, 1);
    m_pChannel->SetRowChannel(2, 2);
    ui->cbPWMSpec->setCurrentIndex(0);
    ui->cbFastSlewRate->setCurrentIndex(0);
    ui->cbSlowSlewRate->setCurrentIndex(1);
    for (QCheckBox *c : {ui->ckParityError, ui->ckStopError, ui->ckSVIDpacket, ui->ckRangeVCC1, ui->ckRangeVCC2})
        c->setChecked(false);
    ui->rdSingleVR->setChecked(true);
    ui->rdMultipleVR->setChecked(false);
    ui->cbSampleRate->setCurrentIndex(0);
    m_pThres->SetThreshold(P::kDefaultThreshold);
    m_pThres->SetSchmitt(false);
    UpdateEnables();
}

// Derives button states and the visible regulator group from the check boxes and radio buttons
// alone, so it can be called again after any change to them.
void cSVIDSetDlg::UpdateEnables()
{
    ui->bnSVIDpacket->setEnabled(ui->ckSVIDpacket->isChecked());
    ui->bnVccRange1->setEnabled(ui->ckRangeVCC1->isChecked());
    ui->bnVccRange2->setEnabled(ui->ckRangeVCC2->isChecked());
    const bool multiple = ui->rdMultipleVR->isChecked();
    ui->gbSingleStartup->setVisible(!multiple);
    ui->gbMultipleStartup->setVisible(multiple);
}

// Refills the fast rates, since their list depends on the generation, and picks the slow rate that
// goes with it. Entry 0 is Fast /2, used for generations 4 and 15 to 18; the others start at entry
// 1, Fast /4. The slow rate can be changed by the user for generations 2 and 7 only.
void cSVIDSetDlg::on_cbPWMSpec_currentIndexChanged(int index)
{
    ui->cbFastSlewRate->clear();
    ui->cbFastSlewRate->addItems(FastSlewRates(index));
    ui->cbFastSlewRate->setCurrentIndex(0);
    if (index == 2) {
        ui->cbSlowSlewRate->setEnabled(true);
        ui->cbSlowSlewRate->setCurrentIndex(1);
        return;
    }
    const bool byHalf = index == 4 || (index >= 15 && index <= 18);
    ui->cbSlowSlewRate->setCurrentIndex(byHalf ? 0 : 1);
    ui->cbSlowSlewRate->setEnabled(index == 7);
}

void cSVIDSetDlg::on_cbFastSlewRate_currentIndexChanged(int) {}

// Unchecking replaces the button text but keeps the packet bytes in the block, so the dialog still
// opens with the earlier condition.
void cSVIDSetDlg::on_ckSVIDpacket_clicked(bool checked)
{
    ui->bnSVIDpacket->setEnabled(checked);
    if (!checked)
        ui->bnSVIDpacket->setText(QStringLiteral("..."));
}

// Shows the limits as the block has them at this moment, so it has to run again after the limits
// change.
void cSVIDSetDlg::on_ckRangeVCC1_clicked(bool checked)
{
    const uint8_t *b = m_pParam->Block();
    ui->bnVccRange1->setEnabled(checked);
    ui->bnVccRange1->setText(checked ? VoltWindowText(B::Get<int32_t>(b, P::kVcc1Low), B::Get<int32_t>(b, P::kVcc1High))
                                     : QStringLiteral("..."));
    WatchChildWidgets(this);
}

void cSVIDSetDlg::on_ckRangeVCC2_clicked(bool checked)
{
    const uint8_t *b = m_pParam->Block();
    ui->bnVccRange2->setEnabled(checked);
    ui->bnVccRange2->setText(checked ? VoltWindowText(B::Get<int32_t>(b, P::kVcc2Low), B::Get<int32_t>(b, P::kVcc2High))
                                     : QStringLiteral("..."));
    WatchChildWidgets(this);
}

// Limits are in 10 mV steps: 0 to 5.00 V, with defaults of 2.70 V and 3.60 V matching SetDefaults.
// The handler runs after a cancelled dialog too and then shows the unchanged limits.
void cSVIDSetDlg::on_bnVccRange1_clicked()
{
    EditVoltWindow(0, 500, 0, 360, 270);
    on_ckRangeVCC1_clicked(true);
}

// The second window spans 1.50 V to 2.50 V, with defaults of 1.70 V and 1.95 V.
void cSVIDSetDlg::on_bnVccRange2_clicked()
{
    EditVoltWindow(1, 250, 150, 195, 170);
    on_ckRangeVCC2_clicked(true);
}

// The parameters come maximum before minimum and high before low, while VoltChkRange is filled low
// first. All are plain ints, so the compiler won't notice a swap. Accepted limits go straight into
// the block; a cancelled dialog changes nothing.
void cSVIDSetDlg::EditVoltWindow(int window, int maximum, int minimum, int defaultHigh, int defaultLow)
{
    uint8_t *b = m_pParam->Block();
    const int lowAt = window == 0 ? P::kVcc1Low : P::kVcc2Low;
    const int highAt = window == 0 ? P::kVcc1High : P::kVcc2High;
    VoltChkRange range{B::Get<int32_t>(b, lowAt), B::Get<int32_t>(b, highAt), defaultLow, defaultHigh, minimum,
                       maximum, window};
    cVoltChk dlg(&range, this);
    if (modalDialogs().execDialog(dlg) != QDialog::Accepted)
        return;
    B::Put<int32_t>(b, lowAt, dlg.First());
    B::Put<int32_t>(b, highAt, dlg.Second());
}

void cSVIDSetDlg::on_rdMultipleVR_clicked() { UpdateEnables(); }

void cSVIDSetDlg::on_rdSingleVR_clicked() { UpdateEnables(); }

void cSVIDSetDlg::on_bnSVIDpacket_clicked() { EditPacketCondition(); }

// Edits the packet condition stored in the block. It does nothing when no factory is registered or
// no dialog comes back, and a cancelled dialog leaves block and button as they were.
void cSVIDSetDlg::EditPacketCondition()
{
    const PAPacketDialogFactory &factory = PAPacketDialogFactoryFor(PAPacketDialogKind::Svid);
    if (!factory)
        return;
    uint8_t *b = m_pParam->Block();
    uint8_t option[kOptionSize] = {};
    option[0] = 1;
    // Tells the dialog that the block already holds an accepted condition.
    if (b[P::kPacketSet])
        option[kOptionEnable] = 1;
    std::unique_ptr<PAPacketDialog> dlg = factory(b + P::kPacket, option, this);
    if (!dlg || !dlg->Dialog())
        return;
    dlg->Dialog()->setWindowTitle(tr("SVID Trigger Settings"));
    if (modalDialogs().execDialog(*dlg->Dialog()) != QDialog::Accepted || !dlg->Condition())
        return;
    // The bytes are copied while dlg still exists, and the button text is then made from the
    // block's copy.
    std::memcpy(b + P::kPacket, dlg->Condition(), P::kPacketSize);
    ui->bnSVIDpacket->setText(PacketConditionText(b + P::kPacket));
    b[P::kPacketSet] = 1;
    // Accepting a condition also switches the packet trigger on. The button is enabled by hand
    // because setChecked emits no clicked signal, and kTrigPacket itself is stored later, by
    // SettingOK.
    ui->ckSVIDpacket->setChecked(true);
    ui->bnSVIDpacket->setEnabled(true);
}
