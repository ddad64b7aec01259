/*
 * Lets the user edit one reference record and reports each edit as a whole record. A menu, button
 * or wheel handler changes m_info, sends a copy with the reference's index through Emit and
 * redraws where the controls need it. The record can also be replaced from outside through
 * SetRefChInfo, which redraws without sending. Scale steps are listed without the probe factor
 * while the record holds them multiplied by it, so the scale handlers convert through ProbeFactor.
 * m_param serves only the wheel over the horizontal-position button, which takes its step from the
 * time base.
 */
#include "apps/scopeapp/dialogs/RefChannelSetting.h"

#include "apps/scopeapp/dialogs/ChannelFormParts.h"
#include "common/format/ScopeFormat.h"
#include "common/format/ScopeNames.h"
#include "core/settings/ScopePaths.h"
#include "libs/scopecalc/dialogs/JxInputDialog.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <cmath>
#include <cstdio>

QList<QColor> RefChannelSetting::ColourList()
{
    // The order counts: the position in this list is the data of the matching colour menu entry,
    // and UpdateUI uses it to find that entry's icon.
    static const int positions[20] = {52, 53, 54, 55, 14, 11, 10, 13, 9, 51, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50};
    QList<QColor> colours;
    for (int p : positions)
        colours << dso::PaletteColor(p);
    return colours;
}

RefChannelSetting::RefChannelSetting(const REF_CH_INFO &info, int iRefIdx, int layout, QWidget *parent)
    : ChannelSettingBase("RefChannelSetting", parent),
      m_info(std::make_unique<REF_CH_INFO>(info)), m_param(std::make_unique<CtrlPanelParam>()), m_iRefIdx(iRefIdx),
      m_iLayout(layout), m_colours(ColourList())
{
    // BuildForm must come first because BuildMenus hangs its menus on the buttons made there, and
    // UpdateUI in turn reads icons from colorMenu's entries. The event filter likewise needs
    // bnTimeOfs to exist.
    BuildForm();
    ShowLabel(QStringLiteral("REF %1").arg(iRefIdx + 1), m_info->label, m_info->color);
    SetFrameColour(m_info->color);
    BuildMenus();
    UpdateUI();
    bnTimeOfs->installEventFilter(this);
    FinishForm(false);
}

RefChannelSetting::~RefChannelSetting() = default;

void RefChannelSetting::BuildForm()
{
    QVBoxLayout *verticalLayout = BeginForm(QSize(327, 385));
    QHBoxLayout *row1 = AddNameRow(verticalLayout, tr("ON / OFF"), 1);
    bnRemove = new QToolButton(this);
    bnRemove->setObjectName(QStringLiteral("bnRemove"));
    bnRemove->setIcon(QIcon(QStringLiteral(":/Pic/res/WZK_Clear.png")));
    row1->addWidget(bnRemove);
    verticalLayout->addWidget(chform::Separator(this, "line"));

    auto *grid3 = new QGridLayout();
    grid3->addWidget(chform::CentredLabel(this, "label", tr("File")), 0, 0);
    lbFileDir = chform::CentredLabel(this, "lbFileDir", QStringLiteral("---"));
    grid3->addWidget(lbFileDir, 0, 1);
    grid3->addWidget(chform::CentredLabel(this, "label_2", tr("Channel")), 1, 0);
    bnSrcCh = chform::MenuButton(this, "bnSrcCh", QSize(80, 20));
    grid3->addWidget(bnSrcCh, 1, 1);
    lbLabelColor = chform::CentredLabel(this, "lbLabelColor", tr("Color"));
    grid3->addWidget(lbLabelColor, 2, 0);
    bnLabelColor = chform::MenuButton(this, "bnLabelColor", QSize(80, 20));
    grid3->addWidget(bnLabelColor, 2, 1);
    verticalLayout->addLayout(grid3);
    verticalLayout->addWidget(chform::Separator(this, "lineDsoDisplay"));

    AddScaleRow(verticalLayout, tr("VOLT DIV"), tr("POSITION"));
    bnVDivS->setCursor(Qt::PointingHandCursor);
    bnVDivL->setCursor(Qt::PointingHandCursor);
    AddDisplayPositionRow(verticalLayout, tr("Display Position"));
    verticalLayout->addWidget(chform::Separator(this, "line_2"));

    auto *row9 = new QHBoxLayout();
    row9->addWidget(chform::CentredLabel(this, "label_4", tr("Horz. Position")), 1);
    bnTimeOfs = chform::MenuButton(this, "bnTimeOfs", QSize(18, 15));
    bnTimeOfs->setIcon(QIcon(QStringLiteral(":/Pic/res/BtnSpinIcon.png")));
    row9->addWidget(bnTimeOfs, 1);
    verticalLayout->addLayout(row9);

    ConnectControls();
    connect(bnRemove, &QToolButton::clicked, this, &RefChannelSetting::on_bnRemove_clicked);
}

void RefChannelSetting::BuildMenus()
{
    srcChMenu = MenuOf(bnSrcCh, &RefChannelSetting::on_SrcChMenuTriggered);
    // The text counts from 1 and the data from 0: "CH 1" carries 0, which is what sourceChannel
    // stores.
    for (int i = 0; i < CtrlPanelParam::kChannels; ++i)
        srcChMenu->addAction(QStringLiteral("CH %1").arg(i + 1))->setData(i);
    colorMenu = MenuOf(bnLabelColor, &RefChannelSetting::on_ColorMenuTriggered);
    colorMenu->setStyleSheet(QStringLiteral("icon-size: 80px 20px;height: %1px; width: %2px;").arg(27 * 20).arg(84));
    for (int i = 0; i < m_colours.size(); ++i)
        colorMenu->addAction(chform::ColourIcon(m_colours.at(i)), QStringLiteral(" "))->setData(i);
    voltDivMenu = MenuOf(bnVoltDiv, &RefChannelSetting::on_VoltDivMenuTriggered);
    voltOfsMenu = MenuOf(bnVoltOfs, &RefChannelSetting::on_VoltOfsMenuTriggered);
    timeOfsMenu = MenuOf(bnTimeOfs, &RefChannelSetting::on_TimeOfsMenuTriggered);
    timeOfsMenu->setStyleSheet(QStringLiteral("QMenu { menu-scrollable: 1; }"));
    timeOfsMenu->addAction(tr("To Center"))->setData(0);
    timeOfsMenu->addSeparator();
    // The data -1 marks the entry that asks for a value; on_TimeOfsMenuTriggered takes other data
    // as the offset itself, so "To Center" carries 0.
    timeOfsMenu->addAction(tr("Customize") + QStringLiteral("..."))->setData(-1);
    UpdateScaleMenus();
}

bool RefChannelSetting::Loaded() const
{
    // Both are required: a record flagged as loaded but without a file name is shown as an empty
    // reference.
    return (m_info->flags & REF_CH_INFO::kLoaded) && !m_info->fileName.isEmpty();
}

bool RefChannelSetting::Current() const
{
    const int s = m_info->sourceChannel;
    // The range test comes first because sourceChannel indexes iProbeType; a channel outside the
    // range answers false.
    return s >= 0 && s < CtrlPanelParam::kChannels && m_info->settings.iProbeType[s] != 0;
}

double RefChannelSetting::ProbeFactor() const
{
    const int s = m_info->sourceChannel;
    // A source channel outside the range counts as factor 1, as does a stored factor that is zero,
    // negative, infinite or not a number. Callers can therefore divide by the result without a
    // test of their own.
    const double f = s >= 0 && s < CtrlPanelParam::kChannels ? m_info->settings.dbProbeFactor[s] : 1.0;
    // A factor that cannot divide leaves the steps as they are.
    return std::isfinite(f) && f > 0 ? f : 1.0;
}

void RefChannelSetting::UpdateScaleMenus()
{
    // Without the loaded flag the two scale menus keep the entries they had.
    if (!(m_info->flags & REF_CH_INFO::kLoaded))
        return;
    FillScaleMenus(m_info->settings.listVoltDiv, ProbeFactor(), double(m_info->voltPerDiv), tr("Div"), tr("Customize"));
}

void RefChannelSetting::UpdateUI()
{
    const DisplayPositionRow row = PositionRow();
    if (Loaded()) {
        const REF_CH_INFO &r = *m_info;
        ckOnOff->setChecked(r.flags & REF_CH_INFO::kShown);
        enLabelName->setText(r.label);
        lbFileDir->setText(dso::PathBaseName(r.fileName, QStringLiteral(".MOW")));
        lbFileDir->setToolTip(r.fileName);
        bnSrcCh->setText(QStringLiteral("CH%1").arg(r.sourceChannel + 1));
        bnVoltDiv->setText(Format(double(r.voltPerDiv)));
        bnVoltOfs->setText(OffsetText(double(r.voltPerDiv), r.position, tr("Div")));
        ShowDisplayPositions(row, m_iLayout, r.paneMask);
        // The plus sign is added by hand for zero and above, so that the text reads as a shift to
        // either side.
        bnTimeOfs->setText((r.timeOffset >= 0 ? QStringLiteral("+") : QString()) +
                           dso::FormatTimeValue(double(r.timeOffset), 3, true));
    } else {
        ckOnOff->setChecked(false);
        lbFileDir->setText(QStringLiteral("---"));
        enLabelName->setText(QStringLiteral("---"));
        bnSrcCh->setText(QStringLiteral("---"));
        bnVoltDiv->setText(dso::FormatVoltage(1000000, 0, true));
        bnVoltOfs->setText(QStringLiteral("+0.00 ") + tr("Div") + QStringLiteral(" \r\n") + QStringLiteral("+0 V"));
        HideDisplayPositions(row);
    }
    // A colour outside the list keeps the icon the button had.
    const int at = m_colours.indexOf(m_info->color);
    // BuildMenus added one entry per colour and no separator, so the index in m_colours is also
    // the index among the menu's actions. A separator in that menu would shift the icons.
    if (at >= 0)
        bnLabelColor->setIcon(colorMenu->actions().at(at)->icon());
}

void RefChannelSetting::Emit()
{
    emit sig_RefChInfoChanged(*m_info, m_iRefIdx);
}

void RefChannelSetting::SetRefChInfo(const REF_CH_INFO &info)
{
    *m_info = info;
    // Nothing is emitted here, so a receiver of sig_RefChInfoChanged can hand its resulting record
    // back from within the signal without starting another round.
    SetFrameColour(m_info->color);
    UpdateUI();
}

void RefChannelSetting::SetCtrlParam(const CtrlPanelParam &param)
{
    *m_param = param;
}

void RefChannelSetting::onLabelNameChanged()
{
    // Text equal to the record's label is no change and sends nothing.
    if (enLabelName->text() == m_info->label)
        return;
    m_info->label = enLabelName->text();
    Emit();
}

void RefChannelSetting::on_SrcChMenuTriggered(QAction *pAction)
{
    bnSrcCh->setText(pAction->text());
    // From here on ProbeFactor and Current read the settings of the newly chosen channel.
    m_info->sourceChannel = pAction->data().toInt();
    Emit();
}

void RefChannelSetting::on_ColorMenuTriggered(QAction *pAction)
{
    const int i = pAction->data().toInt();
    if (i < 0 || i >= m_colours.size())
        return;
    m_info->color = m_colours.at(i);
    SetFrameColour(m_info->color);
    Emit();
    bnLabelColor->setIcon(pAction->icon());
    bnLabelColor->setText(pAction->text() + QStringLiteral("  "));
}

void RefChannelSetting::on_VoltDivMenuTriggered(QAction *pAction)
{
    const int i = pAction->data().toInt();
    const QList<int64_t> &steps = m_info->settings.listVoltDiv;
    if (i < 0 || i >= steps.size())
        return;
    // The listed step is without the probe, the record with it: a step of 1000000 and a factor of
    // 10 store 10000000. Fractions are cut off, not rounded.
    m_info->voltPerDiv = int64_t(std::trunc(double(steps.at(i)) * ProbeFactor()));
    Emit();
    UpdateScaleMenus();
    UpdateUI();
}

void RefChannelSetting::on_VoltOfsMenuTriggered(QAction *pAction)
{
    // A false return ends the handler before anything is sent or redrawn.
    if (!ChooseOffset(pAction, m_info->position, tr("Voltage Offset") + QStringLiteral(" ") + tr("Settings"),
                      tr("Input voltage offset value"), m_info->position))
        return;
    Emit();
    UpdateScaleMenus();
    UpdateUI();
}

void RefChannelSetting::on_TimeOfsMenuTriggered(QAction *pAction)
{
    // This return stands before m_fModalInput is raised, so the flag is lowered again on every
    // path that raised it.
    if (!pAction->data().isValid())
        return;
    m_fModalInput = true;
    const qint64 data = pAction->data().toLongLong();
    // The offset is kept apart from data, so that a value of -1 ps typed in the dialog is not
    // mistaken for the menu's marker. A cancelled dialog leaves ok false and the record as it was.
    qint64 offset = data;
    bool changed = true;
    if (data == -1) {
        bool ok = false;
        const QString prompt = tr("Please input horizontal position (range from %1 to %2)")
                                   .arg(dso::FormatTimeValue(-double(kTimeOffsetLimit), 3, false),
                                        dso::FormatTimeValue(double(kTimeOffsetLimit), 3, false));
        offset = dso::JxInputDialog::getTime(this, tr("Horizontal Position Settings"), prompt, QPixmap(), m_info->timeOffset,
                                             -kTimeOffsetLimit, kTimeOffsetLimit, &ok);
        changed = ok;
    }
    if (changed) {
        m_info->timeOffset = offset;
        Emit();
        UpdateUI();
    }
    m_fModalInput = false;
}

void RefChannelSetting::on_ckOnOff_clicked()
{
    if (ckOnOff->isChecked())
        m_info->flags |= REF_CH_INFO::kShown;
    else
        m_info->flags &= ~REF_CH_INFO::kShown;
    Emit();
}

void RefChannelSetting::StepVoltDiv(bool larger)
{
    const QList<int64_t> &steps = m_info->settings.listVoltDiv;
    // Takes the probe factor out again to find the present step. With steps 100, 200, 500, a
    // factor of 10 and 2000 in the record, current is 200 at index 1; a step up stores 5000, a
    // step down 1000.
    const int64_t current = int64_t(std::trunc(double(m_info->voltPerDiv) / ProbeFactor()));
    const int at = steps.indexOf(current);
    int next = -1;
    if (larger) {
        // A value that is not in the list gives at = -1. Stepping up then goes to index 1, which
        // is why at least two steps are needed, and stepping down does nothing.
        if (steps.size() < 2 || at == steps.size() - 1)
            return;
        next = at < 0 ? 1 : at + 1;
    } else {
        if (at <= 0)
            return;
        next = at - 1;
    }
    m_info->voltPerDiv = int64_t(std::trunc(double(steps.at(next)) * ProbeFactor()));
    UpdateScaleMenus();
    UpdateUI();
    Emit();
}

void RefChannelSetting::SetDisplayPosition(uint32_t mask)
{
    // One bit per window, the lowest for the first; ShowDisplayPositions turns the same bits into
    // checked buttons.
    m_info->paneMask = mask;
    UpdateUI();
    Emit();
}

void RefChannelSetting::on_bnRemove_clicked()
{
    // Only marks the record; label, file and the other flags stay in it. The mark remains in this
    // copy until SetRefChInfo replaces the record.
    m_info->flags |= REF_CH_INFO::kClear;
    Emit();
}

void RefChannelSetting::StepPosition(int delta)
{
    // A step is a tenth of a division whatever the volts per division are. No limit is applied
    // here, and a delta of zero counts as a step down.
    m_info->position += delta > 0 ? 0.1 : -0.1;
    Emit();
    UpdateScaleMenus();
    UpdateUI();
}

bool RefChannelSetting::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Wheel && watched == bnTimeOfs) {
        const int delta = static_cast<QWheelEvent *>(event)->angleDelta().y();
        // Offsets are in picoseconds, so a time base of 1000000 (1 µs) moves the reference by
        // 100000 per wheel event. A negative delta adds the step, a positive one subtracts it.
        const int64_t step = m_param->i64TimeDiv / 10;
        const int64_t next = delta < 0 ? m_info->timeOffset + step : m_info->timeOffset - step;
        // Keeps the wheel within the range that the input dialog enforces: from 49999999950000 a
        // step of 100000 stops at 50000000000000.
        m_info->timeOffset = qBound(-kTimeOffsetLimit, next, kTimeOffsetLimit);
        Emit();
        UpdateUI();
    }
    // The base filter sees the event as well, including a wheel event already handled above.
    return ChannelSettingBase::eventFilter(watched, event);
}
