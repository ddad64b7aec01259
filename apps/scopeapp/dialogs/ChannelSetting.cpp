/*
 * Lets the user edit one input channel through a private copy of the settings record. A menu
 * choice, click or wheel step arrives in a slot or in an override called by the base class,
 * changes the copy, and leaves through Emit with flags that tell the receiver what changed.
 * UpdateScaleMenus and UpdateUI then bring menus and texts back in line with the copy. A record
 * coming in from outside replaces the copy and is shown without being sent again.
 */
#include "apps/scopeapp/dialogs/ChannelSetting.h"

#include "apps/scopeapp/dialogs/ChannelFormParts.h"
#include "common/format/ScopeFormat.h"
#include "common/format/ScopeNames.h"
#include "common/scope/CtrlPanelParam.h"
#include "libs/scopecalc/dialogs/JxInputDialog.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>
#include <cstdio>

// The channel is clamped to 0 .. kChannels - 1, because m_iChannel indexes the record's arrays
// everywhere below without another check; -1, for example, becomes 0. The steps depend on their
// order: the form makes the buttons, BuildMenus hangs menus on them, UpdateUI fills in the texts,
// and FinishForm goes over all the widgets made so far.
ChannelSetting::ChannelSetting(const CtrlPanelParam &param, int channel, QWidget *parent)
    : ChannelSettingBase("ChannelSetting", parent),
      m_param(std::make_unique<CtrlPanelParam>(param)), m_iChannel(qBound(0, channel, CtrlPanelParam::kChannels - 1))
{
    BuildForm();
    const int c = m_iChannel;
    // The name may fill its field without a closing null, so its length is bounded by kNameSize.
    ShowLabel(QStringLiteral("CH %1").arg(c + 1),
              QString::fromUtf8(m_param->szChannelName[c], int(qstrnlen(m_param->szChannelName[c], CtrlPanelParam::kNameSize))),
              dso::ChannelColor(c));
    SetFrameColour(dso::ChannelColor(c));
    BuildMenus();
    UpdateUI();
    // The colour row is unused here, as no menu is attached to its button. Hiding it before
    // FinishForm keeps it out of the size that adjustSize works out.
    bnLabelColor->hide();
    lbLabelColor->hide();
    // Any one of bits 4, 5 and 7 of the mode flags locks the on/off box.
    if (m_param->uModeFlags & 0xB0u)
        ckOnOff->setEnabled(false);
    FinishForm(true);
}

// Defined here, where CtrlPanelParam is a complete type; the header only declares it, and the
// unique_ptr needs the full type to delete the record.
ChannelSetting::~ChannelSetting() = default;

void ChannelSetting::BuildForm()
{
    QVBoxLayout *verticalLayout = BeginForm(QSize(300, 376));
    AddNameRow(verticalLayout, tr("ON / OFF"), 0);
    enLabelName->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    verticalLayout->addWidget(chform::Separator(this, "line"));

    auto *gridLayout_2 = new QGridLayout();
    gridLayout_2->setObjectName(QStringLiteral("gridLayout_2"));
    const QSize wide(80, 20);
    gridLayout_2->addWidget(chform::CentredLabel(this, "label", tr("Coupling")), 0, 0);
    bnCoupling = chform::MenuButton(this, "bnCoupling", wide);
    gridLayout_2->addWidget(bnCoupling, 0, 1);
    gridLayout_2->addWidget(chform::CentredLabel(this, "label_2", tr("Bandwidth")), 1, 0);
    bnBWL = chform::MenuButton(this, "bnBWL", wide);
    gridLayout_2->addWidget(bnBWL, 1, 1);
    gridLayout_2->addWidget(chform::CentredLabel(this, "label_4", tr("Probe")), 2, 0);
    bnProbe = chform::MenuButton(this, "bnProbe", wide);
    gridLayout_2->addWidget(bnProbe, 2, 1);
    lbLabelColor = chform::CentredLabel(this, "lbLabelColor", tr("Color"));
    gridLayout_2->addWidget(lbLabelColor, 3, 0);
    bnLabelColor = chform::MenuButton(this, "bnLabelColor", wide);
    gridLayout_2->addWidget(bnLabelColor, 3, 1);
    verticalLayout->addLayout(gridLayout_2);
    verticalLayout->addWidget(chform::Separator(this, "lineDsoDisplay"));

    AddScaleRow(verticalLayout, tr("VOLT DIV"), tr("POSITION"));
    AddDisplayPositionRow(verticalLayout, tr("Display Position"));
    // FinishForm passes over this caption, so the plain Arial set here is the font it keeps.
    lbDisplayPos->setFont(QFont(QStringLiteral("Arial")));
    // Must follow the rows above, since it connects controls that are null until those rows are
    // built.
    ConnectControls();
}

// Each entry carries its meaning as data, so the slots do not depend on the translated texts. For
// coupling and bandwidth the data are the very bits stored in the channel word: 16 is the 0x10
// that UpdateUI reads as AC.
void ChannelSetting::BuildMenus()
{
    couplingMenu = MenuOf(bnCoupling, &ChannelSetting::on_CouplingMenuTriggered);
    couplingMenu->addAction(tr("DC"))->setData(0);
    couplingMenu->addAction(tr("AC"))->setData(16);
    bwlMenu = MenuOf(bnBWL, &ChannelSetting::on_BWLMenuTriggered);
    bwlMenu->addAction(tr("Full BW"))->setData(0);
    bwlMenu->addAction(QStringLiteral("100 MHz"))->setData(1);
    bwlMenu->addAction(QStringLiteral("20 MHz"))->setData(2);
    probeMenu = MenuOf(bnProbe, &ChannelSetting::on_ProbeMenuTriggered);
    probeMenu->addAction(QStringLiteral("1x"))->setData(1);
    probeMenu->addAction(QStringLiteral("10x"))->setData(10);
    probeMenu->addAction(QStringLiteral("100x"))->setData(100);
    // Negative data cannot be mistaken for a factor; -1 and -2 make the probe slot ask for a
    // value.
    probeMenu->addAction(tr("Voltage") + QStringLiteral("..."))->setData(-1);
    probeMenu->addAction(tr("Current") + QStringLiteral("..."))->setData(-2);
    voltDivMenu = MenuOf(bnVoltDiv, &ChannelSetting::on_VoltDivMenuTriggered);
    voltOfsMenu = MenuOf(bnVoltOfs, &ChannelSetting::on_VoltOfsMenuTriggered);
    UpdateScaleMenus();
}

bool ChannelSetting::Current() const
{
    return m_param->iProbeType[m_iChannel] == 1;
}

void ChannelSetting::UpdateScaleMenus()
{
    const int c = m_iChannel;
    // The raw steps are multiplied by the probe factor inside, while the volts per division in the
    // last number are passed on as they stand.
    FillScaleMenus(m_param->listVoltDiv, m_param->dbProbeFactor[c], double(m_param->i64VoltDiv[c]), tr("Div"),
                   tr("Customize"));
}

void ChannelSetting::UpdateUI()
{
    const int c = m_iChannel;
    const CtrlPanelParam &p = *m_param;
    const int64_t word = p.i64ChannelWord[c];
    // Bit 0x100 set means the channel is off. setChecked does not raise clicked, so showing a
    // record never runs on_ckOnOff_clicked and sends nothing.
    ckOnOff->setChecked(!(word & 0x100));
    bnCoupling->setText(word & 0x10 ? tr("AC") : tr("DC"));
    bnBWL->setText(word & 0x1 ? QStringLiteral("100 MHz") : word & 0x2 ? QStringLiteral("20 MHz") : tr("Full BW"));
    // A current probe is stored as a factor but shown as a sensitivity: factor 10 gives 1000 / 10
    // = 100 mV/A. A voltage factor loses its fraction, so 12.5 reads "12x".
    bnProbe->setText(Current() ? dso::FormatProbeSensitivity(1000.0 / p.dbProbeFactor[c])
                               : QString::number(qint64(std::trunc(p.dbProbeFactor[c]))) + QStringLiteral("x"));
    // When the scale is not one of the listed steps, the scale and position texts and the
    // display-position buttons stay as they were.
    if (!p.listVoltDiv.contains(p.RawVoltDiv(c)))
        return;
    bnVoltDiv->setText(Format(double(p.i64VoltDiv[c])));
    bnVoltOfs->setText(OffsetText(double(p.i64VoltDiv[c]), p.dbPosition[c], tr("Div")));

    ShowDisplayPositions(PositionRow(), p.iDisplayLayout, uint32_t(p.iPanelMask[c]));
}

uint32_t ChannelSetting::Rearm() const
{
    return (m_param->uModeFlags & 0x30u) ? 0u : 0x80000000u;
}

void ChannelSetting::Emit(uint32_t flags)
{
    // The receiver gets a pointer to the panel's own record, which lives only as long as the
    // panel.
    emit sig_CtrlParamChanged(m_param.get(), int(flags));
}

void ChannelSetting::onLabelNameChanged()
{
    char *field = m_param->szChannelName[m_iChannel];
    const QString stored = QString::fromUtf8(field, int(qstrnlen(field, CtrlPanelParam::kNameSize)));
    // Return and the end of editing both lead here, so an unchanged name must not be sent again.
    if (stored == enLabelName->text())
        return;
    WriteUtf8Field(field, CtrlPanelParam::kNameSize, enLabelName->text());
    Emit(0x200);
}

void ChannelSetting::on_CouplingMenuTriggered(QAction *pAction)
{
    bnCoupling->setText(pAction->text());
    int64_t &word = m_param->i64ChannelWord[m_iChannel];
    // Replaces bits 4 to 7 only, leaving the bandwidth bits below and the off bit 0x100 above
    // untouched.
    word = (word & ~int64_t(0xF0)) | (pAction->data().toLongLong() & 0xF0);
    Emit(0x100 | Rearm());
}

void ChannelSetting::on_BWLMenuTriggered(QAction *pAction)
{
    bnBWL->setText(pAction->text());
    int64_t &word = m_param->i64ChannelWord[m_iChannel];
    // The counterpart for bits 0 to 3: a word of 0x112 with 100 MHz chosen becomes 0x111.
    word = (word & ~int64_t(0x0F)) | (pAction->data().toLongLong() & 0x0F);
    Emit(0x100 | Rearm());
}

void ChannelSetting::on_ProbeMenuTriggered(QAction *pAction)
{
    const int c = m_iChannel;
    const int d = pAction->data().toInt();
    uint32_t flags = 0;
    if (d == 1 || d == 10 || d == 100) {
        flags = m_param->SetProbe(0, double(d));
    } else if (d == -1 || d == -2) {
        const bool current = Current();
        bool ok = false;
        double value = 0;
        // While this is set the panel refuses to close on its timer or on focus loss; otherwise it
        // could go away beneath its own input.
        m_fModalInput = true;
        if (d == -1) {
            // A factor stored for a current probe means nothing as an attenuation, so the input
            // then starts from 10.
            value = dso::JxInputDialog::getDouble(
                this, tr("Voltage Probe") + QStringLiteral(" ") + tr("Settings"),
                tr("Input probe attenuation") + QStringLiteral(":\r\n") + QStringLiteral("(%1 ~ %2)").arg(1).arg(1000),
                QPixmap(), current ? 10.0 : m_param->dbProbeFactor[c], 1.0, 1000.0, 1, &ok);
        } else {
            char range[64];
            std::snprintf(range, sizeof range, "(%.1f ~ %.1f)", 0.1, 1000000.0);
            value = dso::JxInputDialog::getDouble(
                this, tr("Current Probe") + QStringLiteral(" ") + tr("Settings"),
                tr("Input probe attenuation (mV/A)") + QStringLiteral(":\r\n") + QLatin1String(range), QPixmap(),
                current ? 1000.0 / m_param->dbProbeFactor[c] : 100.0, 0.1, 1000000.0, 1, &ok);
        }
        m_fModalInput = false;
        // A cancelled input leaves the record, the button text and the menus as they were.
        if (!ok)
            return;
        // The typed mV/A is turned back into a factor, the reverse of what UpdateUI shows: 100
        // mV/A is stored as 10. The lower limit of 0.1 keeps the divisor away from zero.
        flags = d == -1 ? m_param->SetProbe(0, value) : m_param->SetProbe(1, 1000.0 / value);
    } else {
        return;
    }
    Emit(flags);
    // The probe decides both the factor and the unit in the menu texts, so they are filled anew.
    UpdateScaleMenus();
    UpdateUI();
}

void ChannelSetting::on_VoltDivMenuTriggered(QAction *pAction)
{
    // The entry's data is its index in listVoltDiv. It is read before UpdateScaleMenus, which
    // deletes the entry.
    Emit(m_param->SetVoltDiv(pAction->data().toInt(), -1));
    UpdateScaleMenus();
    UpdateUI();
}

void ChannelSetting::on_VoltOfsMenuTriggered(QAction *pAction)
{
    double &position = m_param->dbPosition[m_iChannel];
    // The position serves as both starting value and result; the starting value is passed by copy,
    // and a cancelled input writes nothing.
    if (!ChooseOffset(pAction, position, tr("Voltage Offset") + QStringLiteral(" ") + tr("Settings"),
                      tr("Input voltage offset value"), position))
        return;
    Emit(0x20);
    UpdateScaleMenus();
    UpdateUI();
}

void ChannelSetting::on_ckOnOff_clicked()
{
    // The box has already switched when clicked arrives, so isChecked is the state wanted.
    Emit(m_param->SetChannelOn(m_iChannel, ckOnOff->isChecked()));
}

void ChannelSetting::StepVoltDiv(bool larger)
{
    const uint32_t flags = m_param->StepVoltDiv(larger ? +1 : -1, -1);
    UpdateScaleMenus();
    UpdateUI();
    Emit(flags);
}

void ChannelSetting::SetDisplayPosition(uint32_t mask)
{
    // The mask replaces the old one, so a click leaves the channel in the chosen window alone.
    m_param->iPanelMask[m_iChannel] = int(mask);
    UpdateUI();
    Emit(0x100);
}

void ChannelSetting::on_UpdateCtrlParam(CtrlPanelParam *pCtrlParam)
{
    if (!pCtrlParam)
        return;
    *m_param = *pCtrlParam;
    UpdateScaleMenus();
    UpdateUI();
}

void ChannelSetting::StepPosition(int delta)
{
    // Only the sign of delta counts: turns of 120 and 240 both move one step.
    const uint32_t flags = m_param->StepPosition(delta > 0 ? 1 : -1, -1);
    UpdateScaleMenus();
    UpdateUI();
    Emit(flags);
}
