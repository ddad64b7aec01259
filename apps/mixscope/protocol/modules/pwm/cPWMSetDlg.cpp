/*
 * Builds one settings page for PWM decoding and keeps it in step with a raw parameter block. The
 * constructor makes the form, then the line number boxes, then loads every control from the block;
 * user clicks afterwards change the controls alone. SettingOK runs Update, which writes the
 * controls back and rebuilds the derived fields: counts, channel mask, lines in use and bit
 * indexes. Channels are meant to be on in order from the first, a rule kept by ChannelGroupClicked
 * as boxes are ticked and unticked. SettingDefault resets controls, so its values reach the block
 * with the next Update.
 */
#include "apps/mixscope/protocol/modules/pwm/cPWMSetDlg.h"

#include "apps/mixscope/protocol/modules/pwm/cPWMParam.h"
#include "apps/mixscope/widgets/JxSpinBox.h"
#include "apps/mixscope/widgets/cThresWidget.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace B = PAParamBlock;
namespace P = PWMParamBlock;

namespace {

// The position in this list is what the block stores as the rate choice, and Update uses the same
// position to index P::kRates. The two tables must therefore keep the same order and length; the 0
// to 9 clamps rest on there being ten entries.
const char *const kRateTexts[10] = {"50KHz", "100KHz", "500KHz", "1MHz",   "5MHz",
                                    "10MHz", "20MHz",  "50MHz",  "100MHz", "200MHz"};

// Each channel holds two 32-bit line numbers, so a channel takes 8 bytes: which = 0 is the pulse
// line and which = 1 the direction line. Channel k = 2 has its direction line at offset 8 * 2 + 4
// = 20.
int32_t lineOf(const uint8_t *b, int k, int which) { return B::Get<int32_t>(b, P::kLineChannels + 8 * k + 4 * which); }

} // namespace

// The parameter set is borrowed: the page keeps the pointer for SettingOK and does not delete it,
// so it must outlive the page. The order matters, since BuildForm makes the group boxes that
// SetupSpinBoxes fills, and the loading loop below uses the spin boxes.
cPWMSetDlg::cPWMSetDlg(cPWMParam *param, QWidget *parent) : m_pParam(param)
{
    setParent(parent);
    BuildForm();
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    const uint8_t *b = m_pParam->Block();

    // The RS485 boxes are hidden but still loaded below, because Update writes their state back;
    // without the loading, pressing OK would clear the stored flags.
    m_CK_RS485_TX->hide();
    m_CK_RS485_RX->hide();

    // The buttons share an exclusive group, so ticking one unticks the others and
    // setChecked(false) cannot untick the current one. If a block has several flags set, the last
    // of duty, frequency and RPM is shown; with none set, no button is ticked.
    m_RD_Duty->setChecked(b[P::kDuty] != 0);
    m_RD_Freq->setChecked(b[P::kFrequency] != 0);
    m_RD_RPM->setChecked(b[P::kRPM] != 0);

    SetupSpinBoxes();
    // Connects the on_<object name>_clicked slots, so the named widgets must exist by now. The
    // setChecked calls here do not emit clicked, so loading does not run those slots and the
    // enabled states are set by hand.
    QMetaObject::connectSlotsByName(this);

    for (int k = 0; k < kChannels; ++k) {
        Channel &c = m_channel[k];
        const bool on = b[P::kEnabled + k] != 0, dir = b[P::kDirection + k] != 0;
        // Ticking a checkable group box enables its children except those disabled explicitly. The
        // explicit calls that follow keep the direction line and its polarity greyed until
        // Direction is ticked.
        c.group->setChecked(on);
        c.group->setEnabled(on);
        c.direction->setEnabled(dir);
        c.check->setChecked(dir);
        c.message->setEnabled(dir);
    }
    // For a block enabled in order this agrees with the loops around it. It makes a difference
    // when channel 2 is stored as on while channel 1 is off: channel 2 is then greyed.
    m_channel[1].group->setEnabled(b[P::kEnabled] != 0);
    // The next channel after the enabled ones can always be added.
    for (int k = 0; k < kChannels; ++k)
        if (!b[P::kEnabled + k]) {
            // With channels 1 and 2 on this opens channel 3 and stops; with none on it opens
            // channel 1; with all six on it opens nothing.
            m_channel[k].group->setEnabled(true);
            break;
        }

    m_CK_RS485_TX->setEnabled(b[P::kEnabled] != 0);
    m_CK_RS485_TX->setChecked(b[P::kRS485Tx] != 0);
    m_CK_RS485_RX->setEnabled(b[P::kEnabled + 1] != 0);
    m_CK_RS485_RX->setChecked(b[P::kRS485Rx] != 0);

    for (int k = 0; k < kChannels; ++k) {
        QComboBox *box = m_channel[k].message;
        box->addItems({tr("High(1): Positive"), tr("Low(0): Positive")});
        // The index is the stored polarity itself, 0 for high positive and 1 for low positive, so
        // the two items must stay in this order. Any other stored value is brought to the nearer
        // end.
        box->setCurrentIndex(std::clamp(B::Get<int32_t>(b, P::kPolarity + 4 * k), 0, 1));
    }
    for (const char *text : kRateTexts)
        m_CB_SampleRate->addItem(QString::fromLatin1(text));
    m_CB_SampleRate->setCurrentIndex(std::clamp(m_pParam->Field(P::kRateChoice), 0, 9));

    // Same locking as the two RS485 click slots, repeated here because loading does not trigger
    // them.
    m_channel[0].pulse->setEnabled(b[P::kRS485Tx] == 0);
    m_channel[0].check->setEnabled(b[P::kRS485Tx] == 0);
    m_channel[1].pulse->setEnabled(b[P::kRS485Rx] == 0);
    m_channel[1].check->setEnabled(b[P::kRS485Rx] == 0);

    // The threshold widget places its controls by hand: the layout keeps its whole form.
    m_pThres->setMinimumSize(m_pThres->size());
    m_ThresGridLayout->addWidget(m_pThres);
    m_pThres->SetThresEnabled(b[P::kPort] == 0);
    m_pThres->SetThreshold(B::Get<uint16_t>(b, P::kThreshold));

    WatchChildWidgets(this);
}

cPWMSetDlg::~cPWMSetDlg() = default;

// Creates the widgets without any values. The object names are part of the wiring:
// connectSlotsByName matches them to the on_..._clicked slots, so renaming a widget silently cuts
// its connection.
void cPWMSetDlg::BuildForm()
{
    setObjectName(QStringLiteral("cPWMSetDlg"));
    resize(734, 686);
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(10);
    setFont(f);
    setWindowTitle(tr("PWM Settings"));

    auto *top = new QVBoxLayout(this);
    auto *channels = new QGroupBox(tr("Channels"), this);
    channels->setObjectName(QStringLiteral("groupBox"));
    auto *grid = new QGridLayout(channels);
    for (int k = 0; k < kChannels; ++k) {
        Channel &c = m_channel[k];
        const int n = k + 1;
        c.group = new QGroupBox(tr("PWM #%1").arg(n), channels);
        c.group->setObjectName(QStringLiteral("m_GB_PWM%1").arg(n));
        c.group->setCheckable(true);
        auto *rows = new QGridLayout(c.group);
        // Column 1 of rows 0 and 1 is left free for the pulse and direction spin boxes that
        // SetupSpinBoxes adds.
        rows->addWidget(new QLabel(tr("Pulse"), c.group), 0, 0);
        c.check = new QCheckBox(tr("Direction"), c.group);
        c.check->setObjectName(QStringLiteral("m_CK_Dir%1").arg(n));
        rows->addWidget(c.check, 1, 0);
        rows->addWidget(new QLabel(tr("Direction Message"), c.group), 2, 0, 1, 2);
        c.message = new QComboBox(c.group);
        c.message->setObjectName(QStringLiteral("m_CB_DirMsg%1").arg(n));
        rows->addWidget(c.message, 3, 0, 1, 2);
        // Three channels to a row: k = 4, shown as PWM #5, lands in row 1, column 1.
        grid->addWidget(c.group, k / 3, k % 3);
    }
    top->addWidget(channels);

    auto *options = new QGroupBox(tr("Options"), this);
    options->setObjectName(QStringLiteral("groupBox_2"));
    auto *row = new QHBoxLayout(options);
    const QString pictures[3] = {QStringLiteral(":/image/res/Duty.png"), QStringLiteral(":/image/res/Freq.png"),
                                 QStringLiteral(":/image/res/RPM.png")};
    // Pointers to the member pointers, so that the loop can fill the three members while it lays
    // out each button above its picture.
    QRadioButton **radios[3] = {&m_RD_Duty, &m_RD_Freq, &m_RD_RPM};
    const QString radioNames[3] = {QStringLiteral("m_RD_Duty"), QStringLiteral("m_RD_Freq"), QStringLiteral("m_RD_RPM")};
    const QString radioTexts[3] = {tr("Time(X)-Duty(Y)"), tr("Time(X)-Freq.(Y)"), tr("Time(X)-RPM(Y)")};
    m_pDisplayGroup = new QButtonGroup(this);
    m_pDisplayGroup->setExclusive(true);
    for (int i = 0; i < 3; ++i) {
        auto *column = new QVBoxLayout();
        *radios[i] = new QRadioButton(radioTexts[i], options);
        (*radios[i])->setObjectName(radioNames[i]);
        m_pDisplayGroup->addButton(*radios[i]);
        column->addWidget(*radios[i]);
        auto *picture = new QLabel(options);
        picture->setObjectName(QStringLiteral("label_%1").arg(29 + i));
        picture->setPixmap(QPixmap(pictures[i]));
        column->addWidget(picture);
        row->addLayout(column);
    }
    auto *line = new QFrame(options);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    row->addWidget(line);
    auto *rest = new QGridLayout();
    auto *rateLabel = new QLabel(tr("Sample Rate"), options);
    rateLabel->setObjectName(QStringLiteral("label_5"));
    rest->addWidget(rateLabel, 0, 0);
    m_CB_SampleRate = new QComboBox(options);
    m_CB_SampleRate->setObjectName(QStringLiteral("m_CB_SampleRate"));
    rest->addWidget(m_CB_SampleRate, 0, 1);
    m_CK_RS485_TX = new QCheckBox(tr("RS485 port - TX"), options);
    m_CK_RS485_TX->setObjectName(QStringLiteral("m_CK_RS485_TX"));
    rest->addWidget(m_CK_RS485_TX, 1, 0, 1, 2);
    m_CK_RS485_RX = new QCheckBox(tr("RS485 port - RX"), options);
    m_CK_RS485_RX->setObjectName(QStringLiteral("m_CK_RS485_RX"));
    rest->addWidget(m_CK_RS485_RX, 2, 0, 1, 2);
    row->addLayout(rest);
    top->addWidget(options);

    auto *bottom = new QGridLayout();
    bottom->setObjectName(QStringLiteral("gridLayout_13"));
    // Stays empty until the constructor has sized the threshold widget and adds it here.
    m_ThresGridLayout = new QGridLayout();
    m_ThresGridLayout->setObjectName(QStringLiteral("m_ThresGridLayout"));
    auto *detect = new QGridLayout();
    detect->setObjectName(QStringLiteral("gridLayout_VoltDetect"));
    bottom->addLayout(m_ThresGridLayout, 0, 0);
    bottom->addLayout(detect, 0, 1);
    bottom->setColumnStretch(0, 7);
    bottom->setColumnStretch(1, 1);
    top->addLayout(bottom);
    top->addStretch(1);
}

void cPWMSetDlg::SetupSpinBoxes()
{
    const uint8_t *b = m_pParam->Block();
    for (int k = 0; k < kChannels; ++k) {
        Channel &c = m_channel[k];
        // The cast holds because BuildForm gives each group box a QGridLayout.
        auto *rows = static_cast<QGridLayout *>(c.group->layout());
        JxSpinBox **boxes[2] = {&c.pulse, &c.direction};
        const QString names[2] = {QStringLiteral("m_SP_Pulse%1"), QStringLiteral("m_SP_Dir%1")};
        for (int which = 0; which < 2; ++which) {
            auto *box = new JxSpinBox(c.group);
            box->setObjectName(names[which].arg(k + 1));
            const int32_t stored = lineOf(b, k, which);
            // A stored line above the word's 24 lines is shown and kept as it is.
            box->setRange(0, std::max(kHighestLine, stored));
            box->setValue(stored);
            rows->addWidget(box, which, 1);
            *boxes[which] = box;
        }
    }
}

void cPWMSetDlg::SettingOK() { Update(m_pParam); }

// Fills the block of the given parameter set, which need not be the one the page was loaded from.
// Derived fields are cleared first and rebuilt from the controls, so nothing of an earlier setting
// remains for a channel that is now off.
void cPWMSetDlg::Update(cPWMParam *param)
{
    uint8_t *b = param->Block();
    param->SetField(P::kEnabledCount, 0);
    param->SetField(P::kLineCount, 0);
    // Both tables have two bytes per channel, pulse at 2 * k and direction at 2 * k + 1, hence 12
    // for six channels. Entries not refilled below stay at zero and kNoLine.
    std::fill(b + P::kLinesInUse, b + P::kLinesInUse + 12, uint8_t(0));
    std::fill(b + P::kBitIndex, b + P::kBitIndex + 12, P::kNoLine);

    const int rate = std::clamp(m_CB_SampleRate->currentIndex(), 0, 9);
    param->SetField(P::kRateChoice, rate);
    param->SetSampleRate(P::kRates[rate]);
    b[P::kRS485Tx] = m_CK_RS485_TX->isChecked() ? 1 : 0;
    b[P::kRS485Rx] = m_CK_RS485_RX->isChecked() ? 1 : 0;

    uint32_t mask = 0;
    for (int k = 0; k < kChannels; ++k) {
        const int pulse = m_channel[k].pulse->value(), dir = m_channel[k].direction->value();
        param->SetField(P::kLineChannels + 8 * k, pulse);
        param->SetField(P::kLineChannels + 8 * k + 4, dir);
        mask |= 1u << (unsigned(pulse) % 32u);
        mask |= 1u << (unsigned(dir) % 32u);
    }
    B::Put<uint64_t>(b, B::kChannelMask, mask);
    B::Put<uint64_t>(b, B::kSecondMask, 0);

    int enabled = 0;
    for (int k = 0; k < kChannels; ++k) {
        b[P::kEnabled + k] = m_channel[k].group->isChecked() ? 1 : 0;
        enabled += b[P::kEnabled + k];
    }
    param->SetField(P::kEnabledCount, enabled);
    int lines = enabled;

    b[P::kDuty] = m_RD_Duty->isChecked() ? 1 : 0;
    b[P::kFrequency] = m_RD_Freq->isChecked() ? 1 : 0;
    b[P::kRPM] = m_RD_RPM->isChecked() ? 1 : 0;

    for (int k = 0; k < kChannels; ++k) {
        b[P::kDirection + k] = m_channel[k].check->isChecked() ? 1 : 0;
        // Adds each ticked Direction without looking at its channel; ChannelGroupClicked unticks
        // Direction along with the channel so that the count fits. Channels 1 and 2 on with a
        // direction on 2 give 2 enabled and 3 lines.
        lines += b[P::kDirection + k];
    }
    param->SetField(P::kLineCount, lines);
    for (int k = 0; k < kChannels; ++k) {
        b[P::kLinesInUse + 2 * k] = b[P::kEnabled + k];
        b[P::kLinesInUse + 2 * k + 1] = b[P::kDirection + k];
        // currentIndex is -1 when nothing is selected, which is stored as polarity 0.
        B::Put<int32_t>(b, P::kPolarity + 4 * k, std::max(0, m_channel[k].message->currentIndex()));
    }

    // With the port flag set, the pulse entries of channels 1 and 2 get fixed port bits instead of
    // the chosen lines, each if its RS485 flag is set.
    if (b[P::kPort]) {
        if (b[P::kRS485Tx])
            b[P::kBitIndex] = P::kPortTxBit;
        if (b[P::kRS485Rx])
            b[P::kBitIndex + 2] = P::kPortRxBit;
    } else {
        for (int k = 0; k < kChannels; ++k) {
            if (!b[P::kEnabled + k])
                continue;
            b[P::kBitIndex + 2 * k] = uint8_t(param->Field(P::kLineChannels + 8 * k));
            if (b[P::kDirection + k])
                b[P::kBitIndex + 2 * k + 1] = uint8_t(param->Field(P::kLineChannels + 8 * k + 4));
        }
    }
    B::Put<uint16_t>(b, P::kThreshold, uint16_t(m_pThres->GetThreshold()));
}

// Works on the controls alone. It sets the direction controls' enabled state itself because
// setChecked does not emit clicked, so DirectionClicked does not run. Which channels are ticked,
// the sample rate and the RS485 boxes are left as they are.
void cPWMSetDlg::SettingDefault()
{
    m_channel[1].group->setEnabled(true);
    m_RD_Duty->setChecked(true);
    m_RD_Freq->setChecked(false);
    m_RD_RPM->setChecked(false);
    for (int k = 0; k < kChannels; ++k) {
        Channel &c = m_channel[k];
        c.direction->setEnabled(false);
        c.message->setEnabled(false);
        c.message->setCurrentIndex(0);
        c.check->setChecked(false);
        // Gives the channels line pairs in order: 0 and 1 for the first, up to 10 and 11 for the
        // sixth.
        c.pulse->setValue(2 * k);
        c.direction->setValue(2 * k + 1);
    }
    m_pThres->SetThresEnabled(false);
    m_pThres->SetThreshold(1600);
}

// Keeps the channels on in order. n counts from 1 while the array counts from 0, so m_channel[n]
// is the next channel and m_channel[n - 1] the clicked one.
void cPWMSetDlg::ChannelGroupClicked(int n, bool checked)
{
    if (n < 1 || n > kChannels)
        return;
    if (checked) {
        if (n < kChannels)
            m_channel[n].group->setEnabled(true);
    } else {
        m_channel[n - 1].check->setChecked(false);
        // Unticking channel 2 unticks and greys channels 3 to 6. The clicked box itself stays
        // enabled so that it can be ticked again.
        for (int k = n; k < kChannels; ++k) {
            m_channel[k].group->setChecked(false);
            m_channel[k].group->setEnabled(false);
            m_channel[k].check->setChecked(false);
        }
    }
    if (n == 1) {
        if (checked) {
            m_CK_RS485_TX->setEnabled(true);
        } else {
            // Channel 1 going off has taken channel 2 with it, so RX, which belongs to channel 2,
            // is cleared along with TX.
            m_CK_RS485_TX->setChecked(false);
            m_CK_RS485_RX->setEnabled(false);
            m_CK_RS485_RX->setChecked(false);
        }
    } else if (n == 2) {
        if (checked)
            m_CK_RS485_RX->setEnabled(true);
        else
            m_CK_RS485_RX->setChecked(false);
    }
}

void cPWMSetDlg::DirectionClicked(int n, bool checked)
{
    if (n < 1 || n > kChannels)
        return;
    m_channel[n - 1].direction->setEnabled(checked);
    m_channel[n - 1].message->setEnabled(checked);
}

// TX stands in for channel 1's pulse line, so that line and the Direction box are locked while it
// is ticked; the RX slot does the same for channel 2.
void cPWMSetDlg::on_m_CK_RS485_TX_clicked(bool checked)
{
    m_channel[0].pulse->setEnabled(!checked);
    m_channel[0].check->setEnabled(!checked);
}

void cPWMSetDlg::on_m_CK_RS485_RX_clicked(bool checked)
{
    m_channel[1].pulse->setEnabled(!checked);
    m_channel[1].check->setEnabled(!checked);
}
