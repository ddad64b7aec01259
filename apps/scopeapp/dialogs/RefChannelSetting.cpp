#include "apps/scopeapp/dialogs/RefChannelSetting.h"

#include "apps/scopeapp/dialogs/ChannelFormParts.h"
#include "apps/scopeapp/dialogs/UserFont.h"
#include "common/format/ScopeFormat.h"
#include "common/format/ScopeNames.h"
#include "core/settings/ScopePaths.h"
#include "libs/scopecalc/dialogs/JxInputDialog.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <cmath>
#include <cstdio>

namespace {

QToolButton *StepButton(QWidget *parent, const char *name, const char *icon)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setIcon(QIcon(QLatin1String(icon)));
    button->setFocusPolicy(Qt::NoFocus);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

QIcon ColourIcon(const QColor &colour)
{
    QPixmap picture(80, 20);
    picture.fill(colour);
    QPainter painter(&picture);
    painter.setPen(Qt::darkGray);
    painter.drawRect(0, 0, 78, 18);
    return QIcon(picture);
}

QString Sign(double v)
{
    return v >= 0 ? QStringLiteral("+") : QString();
}

} // namespace

QList<QColor> RefChannelSetting::ColourList()
{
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
    BuildForm();
    enLabelName->setPlaceholderText(QStringLiteral("REF %1").arg(iRefIdx + 1));
    enLabelName->setText(m_info->label);
    enLabelName->setStyleSheet(QStringLiteral("background-color: %1").arg(m_info->color.name()));
    BuildMenus();
    UpdateUI();
    bnVoltDiv->installEventFilter(this);
    bnVoltOfs->installEventFilter(this);
    bnTimeOfs->installEventFilter(this);
    adjustSize();
    const QFont font = UserFont(1);
    setFont(font);
    for (QWidget *w : findChildren<QWidget *>()) {
        if (qobject_cast<QMenu *>(w) || w == lbDisplayPos || w->objectName().startsWith(QLatin1String("bnDisplayPos")))
            continue;
        w->setFont(font);
    }
    update();
}

RefChannelSetting::~RefChannelSetting()
{
    // The label field reports its editing as focus leaves it while the widgets go, after the
    // record copy has gone: nothing may reach the copy from then on.
    enLabelName->disconnect(this);
}

void RefChannelSetting::BuildForm()
{
    setObjectName(QStringLiteral("RefChannelSetting"));
    setAccessibleName(QStringLiteral("RefChannelSetting"));
    resize(327, 385);
    setMinimumWidth(300);
    setStyleSheet(PopupStyleSheet());
    auto *verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));

    auto *row1 = new QHBoxLayout();
    enLabelName = chform::LabelNameEdit(this);
    row1->addWidget(enLabelName, 1);
    ckOnOff = new QCheckBox(tr("ON / OFF"), this);
    ckOnOff->setObjectName(QStringLiteral("ckOnOff"));
    ckOnOff->setFont(chform::Arial(10));
    ckOnOff->setCursor(Qt::PointingHandCursor);
    ckOnOff->setChecked(true);
    row1->addWidget(ckOnOff, 1);
    bnRemove = new QToolButton(this);
    bnRemove->setObjectName(QStringLiteral("bnRemove"));
    bnRemove->setIcon(QIcon(QStringLiteral(":/Pic/res/WZK_Clear.png")));
    row1->addWidget(bnRemove);
    verticalLayout->addLayout(row1);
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

    auto *grid5 = new QGridLayout();
    grid5->addWidget(chform::CentredLabel(this, "label_3", tr("VOLT DIV")), 0, 0);
    grid5->addWidget(chform::CentredLabel(this, "label_7", tr("POSITION")), 0, 1);
    auto *steps = new QGridLayout();
    steps->setSpacing(2);
    bnVoltDiv = chform::MenuButton(this, "bnVoltDiv", QSize(18, 15));
    bnVoltDiv->setIcon(QIcon(QStringLiteral(":/Pic/res/BtnSpinIcon.png")));
    steps->addWidget(bnVoltDiv, 0, 0, 1, 2);
    bnVDivS = StepButton(this, "bnVDivS", ":/Pic/res/SineS.png");
    bnVDivL = StepButton(this, "bnVDivL", ":/Pic/res/SineL.png");
    steps->addWidget(bnVDivS, 1, 0);
    steps->addWidget(bnVDivL, 1, 1);
    grid5->addLayout(steps, 1, 0);
    bnVoltOfs = chform::MenuButton(this, "bnVoltOfs", QSize(18, 15));
    bnVoltOfs->setText(QStringLiteral("+1.00 Scale"));
    bnVoltOfs->setIcon(QIcon(QStringLiteral(":/Pic/res/BtnSpinIcon.png")));
    bnVoltOfs->setFocusPolicy(Qt::ClickFocus);
    grid5->addWidget(bnVoltOfs, 1, 1);
    grid5->setColumnStretch(0, 1);
    grid5->setColumnStretch(1, 1);
    verticalLayout->addLayout(grid5);

    lineDisplayPos = chform::Separator(this, "lineDisplayPos");
    verticalLayout->addWidget(lineDisplayPos);
    auto *grid7 = new QGridLayout();
    grid7->setSpacing(2);
    grid7->setContentsMargins(30, 0, 0, 0);
    lbDisplayPos = new QLabel(tr("Display Position"), this);
    lbDisplayPos->setObjectName(QStringLiteral("lbDisplayPos"));
    grid7->addWidget(lbDisplayPos, 0, 0);
    chform::AddDisplayPositionButtons(this, grid7, bnDisplayPos1, bnDisplayPos2, bnDisplayPos3_2, bnDisplayPos4_2,
                                      bnDisplayPos3, bnDisplayPos4);
    verticalLayout->addLayout(grid7);
    verticalLayout->addWidget(chform::Separator(this, "line_2"));

    auto *row9 = new QHBoxLayout();
    row9->addWidget(chform::CentredLabel(this, "label_4", tr("Horz. Position")), 1);
    bnTimeOfs = chform::MenuButton(this, "bnTimeOfs", QSize(18, 15));
    bnTimeOfs->setIcon(QIcon(QStringLiteral(":/Pic/res/BtnSpinIcon.png")));
    row9->addWidget(bnTimeOfs, 1);
    verticalLayout->addLayout(row9);

    connect(enLabelName, &QLineEdit::editingFinished, this, &RefChannelSetting::on_enLabelName_editingFinished);
    connect(enLabelName, &QLineEdit::returnPressed, this, &RefChannelSetting::on_enLabelName_returnPressed);
    connect(ckOnOff, &QCheckBox::clicked, this, &RefChannelSetting::on_ckOnOff_clicked);
    connect(bnRemove, &QToolButton::clicked, this, &RefChannelSetting::on_bnRemove_clicked);
    connect(bnVDivL, &QToolButton::clicked, this, &RefChannelSetting::on_bnVDivL_clicked);
    connect(bnVDivS, &QToolButton::clicked, this, &RefChannelSetting::on_bnVDivS_clicked);
    connect(bnDisplayPos1, &QToolButton::clicked, this, &RefChannelSetting::on_bnDisplayPos1_clicked);
    connect(bnDisplayPos2, &QToolButton::clicked, this, &RefChannelSetting::on_bnDisplayPos2_clicked);
    connect(bnDisplayPos3, &QToolButton::clicked, this, &RefChannelSetting::on_bnDisplayPos3_clicked);
    connect(bnDisplayPos3_2, &QToolButton::clicked, this, &RefChannelSetting::on_bnDisplayPos3_2_clicked);
    connect(bnDisplayPos4, &QToolButton::clicked, this, &RefChannelSetting::on_bnDisplayPos4_clicked);
    connect(bnDisplayPos4_2, &QToolButton::clicked, this, &RefChannelSetting::on_bnDisplayPos4_2_clicked);
}

void RefChannelSetting::BuildMenus()
{
    const auto menuOf = [this](QPushButton *button, void (RefChannelSetting::*slot)(QAction *)) {
        auto *menu = new QMenu(this);
        button->setMenu(menu);
        connect(menu, &QMenu::triggered, this, slot);
        return menu;
    };
    srcChMenu = menuOf(bnSrcCh, &RefChannelSetting::on_SrcChMenuTriggered);
    for (int i = 0; i < CtrlPanelParam::kChannels; ++i)
        srcChMenu->addAction(QStringLiteral("CH %1").arg(i + 1))->setData(i);
    colorMenu = menuOf(bnLabelColor, &RefChannelSetting::on_ColorMenuTriggered);
    colorMenu->setStyleSheet(QStringLiteral("icon-size: 80px 20px;height: %1px; width: %2px;").arg(27 * 20).arg(84));
    for (int i = 0; i < m_colours.size(); ++i)
        colorMenu->addAction(ColourIcon(m_colours.at(i)), QStringLiteral(" "))->setData(i);
    voltDivMenu = menuOf(bnVoltDiv, &RefChannelSetting::on_VoltDivMenuTriggered);
    voltOfsMenu = menuOf(bnVoltOfs, &RefChannelSetting::on_VoltOfsMenuTriggered);
    timeOfsMenu = menuOf(bnTimeOfs, &RefChannelSetting::on_TimeOfsMenuTriggered);
    timeOfsMenu->setStyleSheet(QStringLiteral("QMenu { menu-scrollable: 1; }"));
    timeOfsMenu->addAction(tr("To Center"))->setData(0);
    timeOfsMenu->addSeparator();
    timeOfsMenu->addAction(tr("Customize") + QStringLiteral("..."))->setData(-1);
    UpdateScaleMenus();
}

bool RefChannelSetting::Loaded() const
{
    return (m_info->flags & REF_CH_INFO::kLoaded) && !m_info->fileName.isEmpty();
}

bool RefChannelSetting::Current() const
{
    const int s = m_info->sourceChannel;
    return s >= 0 && s < CtrlPanelParam::kChannels && m_info->settings.iProbeType[s] != 0;
}

double RefChannelSetting::ProbeFactor() const
{
    const int s = m_info->sourceChannel;
    const double f = s >= 0 && s < CtrlPanelParam::kChannels ? m_info->settings.dbProbeFactor[s] : 1.0;
    // A factor that cannot divide leaves the steps as they are.
    return std::isfinite(f) && f > 0 ? f : 1.0;
}

QString RefChannelSetting::Format(double value) const
{
    return Current() ? dso::FormatCurrent(value, 0, true) : dso::FormatVoltage(value, 0, true);
}

void RefChannelSetting::UpdateScaleMenus()
{
    if (!(m_info->flags & REF_CH_INFO::kLoaded))
        return;
    const QList<int64_t> &steps = m_info->settings.listVoltDiv;
    voltDivMenu->clear();
    for (int i = 0; i < steps.size(); ++i)
        voltDivMenu->addAction(Format(std::trunc(double(steps.at(i)) * ProbeFactor())))->setData(i);
    voltOfsMenu->clear();
    const QString zero = Current() ? QStringLiteral("0 A") : QStringLiteral("0 V");
    for (int n = 4; n >= -4; --n) {
        const QString v = n == 0 ? zero : Format(double(n) * double(m_info->voltPerDiv));
        voltOfsMenu->addAction(Sign(n) + QString::number(n) + QStringLiteral(" ") + tr("Div") + QStringLiteral(" (") + Sign(n) + v +
                               QStringLiteral(")"))
            ->setData(n);
    }
    voltOfsMenu->addSeparator();
    voltOfsMenu->addAction(tr("Customize") + QStringLiteral("..."));
}

void RefChannelSetting::UpdateUI()
{
    const DisplayPositionRow row{lbDisplayPos, lineDisplayPos, bnDisplayPos1, bnDisplayPos2,
                                 bnDisplayPos3, bnDisplayPos4, bnDisplayPos3_2, bnDisplayPos4_2};
    if (Loaded()) {
        const REF_CH_INFO &r = *m_info;
        ckOnOff->setChecked(r.flags & REF_CH_INFO::kShown);
        enLabelName->setText(r.label);
        lbFileDir->setText(dso::PathBaseName(r.fileName, QStringLiteral(".MOW")));
        lbFileDir->setToolTip(r.fileName);
        bnSrcCh->setText(QStringLiteral("CH%1").arg(r.sourceChannel + 1));
        bnVoltDiv->setText(Format(double(r.voltPerDiv)));
        const double product = std::trunc(double(r.voltPerDiv) * r.position);
        const QString v = product == 0 ? (Current() ? QStringLiteral("0 A") : QStringLiteral("0 V")) : Format(product);
        char number[64];
        std::snprintf(number, sizeof number, "%.2f", r.position);
        bnVoltOfs->setText(Sign(r.position) + QLatin1String(number) + QStringLiteral(" ") + tr("Div") + QStringLiteral("\r\n") +
                           Sign(r.position) + v + QStringLiteral(" "));
        ShowDisplayPositions(row, m_iLayout, r.paneMask);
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
    UpdateUI();
}

void RefChannelSetting::SetCtrlParam(const CtrlPanelParam &param)
{
    *m_param = param;
}

void RefChannelSetting::onLabelNameChanged()
{
    if (enLabelName->text() == m_info->label)
        return;
    m_info->label = enLabelName->text();
    Emit();
}

void RefChannelSetting::on_SrcChMenuTriggered(QAction *pAction)
{
    bnSrcCh->setText(pAction->text());
    m_info->sourceChannel = pAction->data().toInt();
    Emit();
}

void RefChannelSetting::on_ColorMenuTriggered(QAction *pAction)
{
    const int i = pAction->data().toInt();
    if (i < 0 || i >= m_colours.size())
        return;
    m_info->color = m_colours.at(i);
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
    m_info->voltPerDiv = int64_t(std::trunc(double(steps.at(i)) * ProbeFactor()));
    Emit();
    UpdateScaleMenus();
    UpdateUI();
}

void RefChannelSetting::on_VoltOfsMenuTriggered(QAction *pAction)
{
    if (pAction->data().isValid()) {
        m_info->position = pAction->data().toInt();
    } else {
        bool ok = false;
        m_fModalInput = true;
        const double value = dso::JxInputDialog::getDouble(this, tr("Voltage Offset") + QStringLiteral(" ") + tr("Settings"),
                                                           tr("Input voltage offset value"), QPixmap(), m_info->position,
                                                           -150.0, 150.0, 1, &ok);
        m_fModalInput = false;
        if (!ok)
            return;
        m_info->position = value;
    }
    Emit();
    UpdateScaleMenus();
    UpdateUI();
}

void RefChannelSetting::on_TimeOfsMenuTriggered(QAction *pAction)
{
    if (!pAction->data().isValid())
        return;
    m_fModalInput = true;
    const qint64 data = pAction->data().toLongLong();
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
    const int64_t current = int64_t(std::trunc(double(m_info->voltPerDiv) / ProbeFactor()));
    const int at = steps.indexOf(current);
    int next = -1;
    if (larger) {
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
    m_info->paneMask = mask;
    UpdateUI();
    Emit();
}

void RefChannelSetting::on_bnRemove_clicked()
{
    m_info->flags |= REF_CH_INFO::kClear;
    Emit();
}

bool RefChannelSetting::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Wheel) {
        const int delta = static_cast<QWheelEvent *>(event)->angleDelta().y();
        if (watched == bnVoltDiv) {
            StepVoltDiv(delta > 0);
        } else if (watched == bnVoltOfs) {
            m_info->position += delta > 0 ? 0.1 : -0.1;
            Emit();
            UpdateScaleMenus();
            UpdateUI();
        } else if (watched == bnTimeOfs) {
            const int64_t step = m_param->i64TimeDiv / 10;
            const int64_t next = delta < 0 ? m_info->timeOffset + step : m_info->timeOffset - step;
            m_info->timeOffset = qBound(-kTimeOffsetLimit, next, kTimeOffsetLimit);
            Emit();
            UpdateUI();
        }
    }
    return QWidget::eventFilter(watched, event);
}

QColor RefChannelSetting::FrameColour() const
{
    return m_info->color.isValid() ? m_info->color : QColor(Qt::white);
}
