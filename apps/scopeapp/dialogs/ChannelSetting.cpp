#include "apps/scopeapp/dialogs/ChannelSetting.h"

#include "apps/scopeapp/dialogs/ChannelFormParts.h"
#include "apps/scopeapp/dialogs/UserFont.h"
#include "common/format/ScopeFormat.h"
#include "common/format/ScopeNames.h"
#include "common/scope/CtrlPanelParam.h"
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
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <cmath>
#include <cstdio>

namespace {

QString Signed(double n, const QString &number)
{
    return (n >= 0 ? QStringLiteral("+") : QString()) + number;
}

} // namespace

ChannelSetting::ChannelSetting(const CtrlPanelParam &param, int channel, QWidget *parent)
    : ChannelSettingBase("ChannelSetting", parent),
      m_param(std::make_unique<CtrlPanelParam>(param)), m_iChannel(qBound(0, channel, CtrlPanelParam::kChannels - 1))
{
    BuildForm();
    const int c = m_iChannel;
    enLabelName->setPlaceholderText(QStringLiteral("CH %1").arg(c + 1));
    enLabelName->setText(QString::fromUtf8(m_param->szChannelName[c], int(qstrnlen(m_param->szChannelName[c], CtrlPanelParam::kNameSize))));
    enLabelName->setStyleSheet(QStringLiteral("background-color: %1").arg(dso::ChannelColor(c).name()));
    BuildMenus();
    UpdateUI();
    bnVoltDiv->installEventFilter(this);
    bnVoltOfs->installEventFilter(this);
    bnLabelColor->hide();
    lbLabelColor->hide();
    if (m_param->uModeFlags & 0xB0u)
        ckOnOff->setEnabled(false);
    adjustSize();
    const QFont font = UserFont(1);
    setFont(font);
    for (QWidget *w : findChildren<QWidget *>()) {
        if (qobject_cast<QMenu *>(w) || w == lbDisplayPos)
            continue;
        w->setFont(font);
    }
    update();
}

ChannelSetting::~ChannelSetting()
{
    // The label field reports its editing as focus leaves it while the widgets go, after the
    // record copy has gone: nothing may reach the copy from then on.
    enLabelName->disconnect(this);
}

void ChannelSetting::BuildForm()
{
    setObjectName(QStringLiteral("ChannelSetting"));
    setAccessibleName(QStringLiteral("ChannelSetting"));
    resize(300, 376);
    setMinimumWidth(300);
    setStyleSheet(PopupStyleSheet());
    auto *verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));

    auto *row1 = new QHBoxLayout();
    row1->setObjectName(QStringLiteral("horizontalLayout_2"));
    enLabelName = chform::LabelNameEdit(this);
    enLabelName->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    row1->addWidget(enLabelName);
    ckOnOff = new QCheckBox(tr("ON / OFF"), this);
    ckOnOff->setObjectName(QStringLiteral("ckOnOff"));
    ckOnOff->setFont(chform::Arial(10));
    ckOnOff->setCursor(Qt::PointingHandCursor);
    ckOnOff->setChecked(true);
    row1->addWidget(ckOnOff);
    verticalLayout->addLayout(row1);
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

    auto *gridLayout = new QGridLayout();
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->addWidget(chform::CentredLabel(this, "label_3", tr("VOLT DIV")), 0, 0);
    gridLayout->addWidget(chform::CentredLabel(this, "label_7", tr("POSITION")), 0, 1);
    auto *gridLayout_3 = new QGridLayout();
    gridLayout_3->setObjectName(QStringLiteral("gridLayout_3"));
    gridLayout_3->setSpacing(2);
    bnVoltDiv = chform::MenuButton(this, "bnVoltDiv", QSize(18, 15));
    bnVoltDiv->setIcon(QIcon(QStringLiteral(":/Pic/res/BtnSpinIcon.png")));
    gridLayout_3->addWidget(bnVoltDiv, 0, 0, 1, 2);
    bnVDivS = new QToolButton(this);
    bnVDivS->setObjectName(QStringLiteral("bnVDivS"));
    bnVDivS->setIcon(QIcon(QStringLiteral(":/Pic/res/SineS.png")));
    bnVDivS->setFocusPolicy(Qt::NoFocus);
    gridLayout_3->addWidget(bnVDivS, 1, 0);
    bnVDivL = new QToolButton(this);
    bnVDivL->setObjectName(QStringLiteral("bnVDivL"));
    bnVDivL->setIcon(QIcon(QStringLiteral(":/Pic/res/SineL.png")));
    bnVDivL->setFocusPolicy(Qt::NoFocus);
    gridLayout_3->addWidget(bnVDivL, 1, 1);
    gridLayout->addLayout(gridLayout_3, 1, 0);
    bnVoltOfs = chform::MenuButton(this, "bnVoltOfs", QSize(18, 15));
    bnVoltOfs->setText(QStringLiteral("+1.00 Scale"));
    bnVoltOfs->setIcon(QIcon(QStringLiteral(":/Pic/res/BtnSpinIcon.png")));
    bnVoltOfs->setFocusPolicy(Qt::ClickFocus);
    gridLayout->addWidget(bnVoltOfs, 1, 1);
    gridLayout->setColumnStretch(0, 1);
    gridLayout->setColumnStretch(1, 1);
    verticalLayout->addLayout(gridLayout);

    lineDisplayPos = chform::Separator(this, "lineDisplayPos");
    verticalLayout->addWidget(lineDisplayPos);
    auto *gridLayout_5 = new QGridLayout();
    gridLayout_5->setObjectName(QStringLiteral("gridLayout_5"));
    gridLayout_5->setSpacing(2);
    gridLayout_5->setContentsMargins(30, 0, 0, 0);
    lbDisplayPos = new QLabel(tr("Display Position"), this);
    lbDisplayPos->setObjectName(QStringLiteral("lbDisplayPos"));
    lbDisplayPos->setFont(QFont(QStringLiteral("Arial")));
    gridLayout_5->addWidget(lbDisplayPos, 0, 0);
    chform::AddDisplayPositionButtons(this, gridLayout_5, bnDisplayPos1, bnDisplayPos2, bnDisplayPos3_2, bnDisplayPos4_2,
                                      bnDisplayPos3, bnDisplayPos4);
    verticalLayout->addLayout(gridLayout_5);

    connect(enLabelName, &QLineEdit::editingFinished, this, &ChannelSetting::on_enLabelName_editingFinished);
    connect(enLabelName, &QLineEdit::returnPressed, this, &ChannelSetting::on_enLabelName_returnPressed);
    connect(ckOnOff, &QCheckBox::clicked, this, &ChannelSetting::on_ckOnOff_clicked);
    connect(bnVDivL, &QToolButton::clicked, this, &ChannelSetting::on_bnVDivL_clicked);
    connect(bnVDivS, &QToolButton::clicked, this, &ChannelSetting::on_bnVDivS_clicked);
    connect(bnDisplayPos1, &QToolButton::clicked, this, &ChannelSetting::on_bnDisplayPos1_clicked);
    connect(bnDisplayPos2, &QToolButton::clicked, this, &ChannelSetting::on_bnDisplayPos2_clicked);
    connect(bnDisplayPos3, &QToolButton::clicked, this, &ChannelSetting::on_bnDisplayPos3_clicked);
    connect(bnDisplayPos3_2, &QToolButton::clicked, this, &ChannelSetting::on_bnDisplayPos3_2_clicked);
    connect(bnDisplayPos4, &QToolButton::clicked, this, &ChannelSetting::on_bnDisplayPos4_clicked);
    connect(bnDisplayPos4_2, &QToolButton::clicked, this, &ChannelSetting::on_bnDisplayPos4_2_clicked);
}

void ChannelSetting::BuildMenus()
{
    const auto menuOf = [this](QPushButton *button, void (ChannelSetting::*slot)(QAction *)) {
        auto *menu = new QMenu(this);
        button->setMenu(menu);
        connect(menu, &QMenu::triggered, this, slot);
        return menu;
    };
    couplingMenu = menuOf(bnCoupling, &ChannelSetting::on_CouplingMenuTriggered);
    couplingMenu->addAction(tr("DC"))->setData(0);
    couplingMenu->addAction(tr("AC"))->setData(16);
    bwlMenu = menuOf(bnBWL, &ChannelSetting::on_BWLMenuTriggered);
    bwlMenu->addAction(tr("Full BW"))->setData(0);
    bwlMenu->addAction(QStringLiteral("100 MHz"))->setData(1);
    bwlMenu->addAction(QStringLiteral("20 MHz"))->setData(2);
    probeMenu = menuOf(bnProbe, &ChannelSetting::on_ProbeMenuTriggered);
    probeMenu->addAction(QStringLiteral("1x"))->setData(1);
    probeMenu->addAction(QStringLiteral("10x"))->setData(10);
    probeMenu->addAction(QStringLiteral("100x"))->setData(100);
    probeMenu->addAction(tr("Voltage") + QStringLiteral("..."))->setData(-1);
    probeMenu->addAction(tr("Current") + QStringLiteral("..."))->setData(-2);
    voltDivMenu = menuOf(bnVoltDiv, &ChannelSetting::on_VoltDivMenuTriggered);
    voltOfsMenu = menuOf(bnVoltOfs, &ChannelSetting::on_VoltOfsMenuTriggered);
    UpdateScaleMenus();
}

QString ChannelSetting::Format(double value) const
{
    return m_param->iProbeType[m_iChannel] == 1 ? dso::FormatCurrent(value, 0, true) : dso::FormatVoltage(value, 0, true);
}

void ChannelSetting::UpdateScaleMenus()
{
    const int c = m_iChannel;
    voltDivMenu->clear();
    for (int i = 0; i < m_param->listVoltDiv.size(); ++i) {
        const double scaled = std::trunc(double(m_param->listVoltDiv.at(i)) * m_param->dbProbeFactor[c]);
        voltDivMenu->addAction(Format(scaled))->setData(i);
    }
    voltOfsMenu->clear();
    const QString zero = m_param->iProbeType[c] == 1 ? QStringLiteral("0 A") : QStringLiteral("0 V");
    for (int n = 4; n >= -4; --n) {
        const QString v = n == 0 ? zero : Format(double(n) * double(m_param->i64VoltDiv[c]));
        voltOfsMenu->addAction(Signed(n, QString::number(n)) + QStringLiteral(" ") + tr("Div") + QStringLiteral(" (") +
                               Signed(n, v) + QStringLiteral(")"))
            ->setData(n);
    }
    voltOfsMenu->addSeparator();
    voltOfsMenu->addAction(tr("Customize") + QStringLiteral("..."));
}

void ChannelSetting::UpdateUI()
{
    const int c = m_iChannel;
    const CtrlPanelParam &p = *m_param;
    const int64_t word = p.i64ChannelWord[c];
    ckOnOff->setChecked(!(word & 0x100));
    bnCoupling->setText(word & 0x10 ? tr("AC") : tr("DC"));
    bnBWL->setText(word & 0x1 ? QStringLiteral("100 MHz") : word & 0x2 ? QStringLiteral("20 MHz") : tr("Full BW"));
    const bool current = p.iProbeType[c] == 1;
    bnProbe->setText(current ? dso::FormatProbeSensitivity(1000.0 / p.dbProbeFactor[c])
                             : QString::number(qint64(std::trunc(p.dbProbeFactor[c]))) + QStringLiteral("x"));
    if (!p.listVoltDiv.contains(p.RawVoltDiv(c)))
        return;
    bnVoltDiv->setText(Format(double(p.i64VoltDiv[c])));
    const double position = p.dbPosition[c];
    const double product = std::trunc(double(p.i64VoltDiv[c]) * position);
    const QString v = product == 0 ? (current ? QStringLiteral("0 A") : QStringLiteral("0 V")) : Format(product);
    const QString sign = position >= 0 ? QStringLiteral("+") : QString();
    char number[64];
    std::snprintf(number, sizeof number, "%.2f", position);
    bnVoltOfs->setText(sign + QLatin1String(number) + QStringLiteral(" ") + tr("Div") + QStringLiteral("\r\n") + sign + v +
                       QStringLiteral(" "));

    ShowDisplayPositions({lbDisplayPos, lineDisplayPos, bnDisplayPos1, bnDisplayPos2, bnDisplayPos3, bnDisplayPos4,
                          bnDisplayPos3_2, bnDisplayPos4_2},
                         p.iDisplayLayout, uint32_t(p.iPanelMask[c]));
}

uint32_t ChannelSetting::Rearm() const
{
    return (m_param->uModeFlags & 0x30u) ? 0u : 0x80000000u;
}

void ChannelSetting::Emit(uint32_t flags)
{
    emit sig_CtrlParamChanged(m_param.get(), int(flags));
}

void ChannelSetting::onLabelNameChanged()
{
    char *field = m_param->szChannelName[m_iChannel];
    const QString stored = QString::fromUtf8(field, int(qstrnlen(field, CtrlPanelParam::kNameSize)));
    if (stored == enLabelName->text())
        return;
    WriteUtf8Field(field, CtrlPanelParam::kNameSize, enLabelName->text());
    Emit(0x200);
}

void ChannelSetting::on_CouplingMenuTriggered(QAction *pAction)
{
    bnCoupling->setText(pAction->text());
    int64_t &word = m_param->i64ChannelWord[m_iChannel];
    word = (word & ~int64_t(0xF0)) | (pAction->data().toLongLong() & 0xF0);
    Emit(0x100 | Rearm());
}

void ChannelSetting::on_BWLMenuTriggered(QAction *pAction)
{
    bnBWL->setText(pAction->text());
    int64_t &word = m_param->i64ChannelWord[m_iChannel];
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
        const bool current = m_param->iProbeType[c] == 1;
        bool ok = false;
        double value = 0;
        m_fModalInput = true;
        if (d == -1) {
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
        if (!ok)
            return;
        flags = d == -1 ? m_param->SetProbe(0, value) : m_param->SetProbe(1, 1000.0 / value);
    } else {
        return;
    }
    Emit(flags);
    UpdateScaleMenus();
    UpdateUI();
}

void ChannelSetting::on_ColorMenuTriggered(QAction *) {}

void ChannelSetting::on_VoltDivMenuTriggered(QAction *pAction)
{
    Emit(m_param->SetVoltDiv(pAction->data().toInt(), -1));
    UpdateScaleMenus();
    UpdateUI();
}

void ChannelSetting::on_VoltOfsMenuTriggered(QAction *pAction)
{
    const int c = m_iChannel;
    if (pAction->data().isValid()) {
        m_param->dbPosition[c] = pAction->data().toInt();
    } else {
        bool ok = false;
        m_fModalInput = true;
        const double value = dso::JxInputDialog::getDouble(
            this, tr("Voltage Offset") + QStringLiteral(" ") + tr("Settings"), tr("Input voltage offset value"), QPixmap(),
            m_param->dbPosition[c], -150.0, 150.0, 1, &ok);
        m_fModalInput = false;
        if (!ok)
            return;
        m_param->dbPosition[c] = value;
    }
    Emit(0x20);
    UpdateScaleMenus();
    UpdateUI();
}

void ChannelSetting::on_ckOnOff_clicked()
{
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

bool ChannelSetting::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Wheel && (watched == bnVoltDiv || watched == bnVoltOfs)) {
        const int direction = static_cast<QWheelEvent *>(event)->angleDelta().y() > 0 ? 1 : -1;
        const uint32_t flags =
            watched == bnVoltDiv ? m_param->StepVoltDiv(direction, -1) : m_param->StepPosition(direction, -1);
        UpdateScaleMenus();
        UpdateUI();
        Emit(flags);
    }
    return QWidget::eventFilter(watched, event);
}

QColor ChannelSetting::FrameColour() const
{
    return dso::ChannelColor(m_iChannel);
}
