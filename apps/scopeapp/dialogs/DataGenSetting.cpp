#include "apps/scopeapp/dialogs/DataGenSetting.h"

#include "apps/scopeapp/dialogs/JxClickLineEditor.h"
#include "apps/scopeapp/dialogs/PopupStyle.h"
#include "apps/scopeapp/dialogs/UserFont.h"
#include "common/format/ScopeFormat.h"
#include "common/format/ScopeNames.h"
#include "common/scope/CtrlPanelParam.h"

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <cmath>

namespace {

constexpr uint32_t kLabelFlags = 0x300;
constexpr uint32_t kFunctionFlag = 0x100;

QFont Arial(int points)
{
    return QFont(QStringLiteral("Arial"), points);
}

QPushButton *ValueButton(QWidget *parent, const char *name, const QString &text, bool spinIcon)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setFont(Arial(10));
    button->setMinimumSize(100, 22);
    button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    button->setFocusPolicy(Qt::NoFocus);
    if (spinIcon) {
        button->setIcon(QIcon(QStringLiteral(":/Pic/res/BtnSpinIcon.png")));
        button->setIconSize(QSize(18, 15));
    }
    return button;
}

QLabel *ValueLabel(QWidget *parent, const char *name, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setFont(Arial(10));
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

// A text that reads as no number gives 0; the value is truncated toward zero and kept inside the
// 64-bit range.
int64_t Truncated(double value)
{
    if (!std::isfinite(value))
        return 0;
    if (value >= 9.2e18)
        return INT64_MAX;
    if (value <= -9.2e18)
        return INT64_MIN;
    return int64_t(std::trunc(value));
}

} // namespace

DataGenSetting::DataGenSetting(const CtrlPanelParam &param, int channel, QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::MSWindowsFixedSizeDialogHint | Qt::FramelessWindowHint),
      m_param(std::make_unique<CtrlPanelParam>(param)), m_iChannel(qBound(0, channel, CtrlPanelParam::kChannels - 1))
{
    setWindowFlags((windowFlags() & ~Qt::WindowContextHelpButtonHint) | Qt::WindowStaysOnTopHint);
    BuildForm();
    bnDemoFrequency->installEventFilter(this);
    bnDemoAmplitude->installEventFilter(this);
    bnDemoOffset->installEventFilter(this);
    BuildMenu();
    const QFont font = UserFont(1);
    for (QWidget *w : std::initializer_list<QWidget *>{enLabelName, bnDemoFuncType, bnDemoAmplitude, bnDemoFrequency,
                                                       bnDemoOffset, ckSignalOn, lbDemoAmplitude, lbDemoFrequency,
                                                       lbDemoOffset, this})
        w->setFont(font);
    update();
}

DataGenSetting::~DataGenSetting()
{
    // The label field reports its editing as focus leaves it while the widgets go, after the
    // record copy has gone: nothing may reach the copy from then on.
    enLabelName->disconnect(this);
}

void DataGenSetting::BuildForm()
{
    setObjectName(QStringLiteral("DataGenSetting"));
    setAccessibleName(QStringLiteral("DataGenSetting"));
    resize(350, 223);
    setMinimumWidth(300);
    setFont(Arial(12));
    setFocusPolicy(Qt::NoFocus);
    setStyleSheet(PopupStyleSheet());
    auto *verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    auto *gridLayout = new QGridLayout();
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setColumnStretch(0, 1);
    gridLayout->setColumnStretch(1, 2);
    enLabelName = new QLineEdit(this);
    enLabelName->setObjectName(QStringLiteral("enLabelName"));
    enLabelName->setAlignment(Qt::AlignCenter);
    gridLayout->addWidget(enLabelName, 0, 0);
    ckSignalOn = new QCheckBox(tr("Signal On"), this);
    ckSignalOn->setObjectName(QStringLiteral("ckSignalOn"));
    QFont ten = ckSignalOn->font();
    ten.setPointSize(10);
    ckSignalOn->setFont(ten);
    ckSignalOn->setFocusPolicy(Qt::NoFocus);
    gridLayout->addWidget(ckSignalOn, 0, 1);
    bnDemoFuncType = ValueButton(this, "bnDemoFuncType", QStringLiteral("Sine"), false);
    gridLayout->addWidget(bnDemoFuncType, 1, 1);
    verticalLayout->addLayout(gridLayout);
    auto *line = new QFrame(this);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    verticalLayout->addWidget(line);
    auto *gridLayout_2 = new QGridLayout();
    gridLayout_2->setObjectName(QStringLiteral("gridLayout_2"));
    gridLayout_2->setColumnStretch(0, 1);
    gridLayout_2->setColumnStretch(1, 2);
    lbDemoFrequency = ValueLabel(this, "lbDemoFrequency", tr("Frequency"));
    bnDemoFrequency = ValueButton(this, "bnDemoFrequency", QStringLiteral("1 KHz"), true);
    lbDemoAmplitude = ValueLabel(this, "lbDemoAmplitude", tr("Amplitude"));
    bnDemoAmplitude = ValueButton(this, "bnDemoAmplitude", QStringLiteral("1 V"), true);
    lbDemoOffset = ValueLabel(this, "lbDemoOffset", tr("Offset"));
    bnDemoOffset = ValueButton(this, "bnDemoOffset", QStringLiteral("0 V"), true);
    gridLayout_2->addWidget(lbDemoFrequency, 0, 0);
    gridLayout_2->addWidget(bnDemoFrequency, 0, 1);
    gridLayout_2->addWidget(lbDemoAmplitude, 1, 0);
    gridLayout_2->addWidget(bnDemoAmplitude, 1, 1);
    gridLayout_2->addWidget(lbDemoOffset, 2, 0);
    gridLayout_2->addWidget(bnDemoOffset, 2, 1);
    verticalLayout->addLayout(gridLayout_2);

    connect(ckSignalOn, &QCheckBox::clicked, this, &DataGenSetting::on_ckSignalOn_clicked);
    connect(enLabelName, &QLineEdit::editingFinished, this, &DataGenSetting::on_enLabelName_editingFinished);
    connect(enLabelName, &QLineEdit::returnPressed, this, &DataGenSetting::on_enLabelName_returnPressed);
    connect(bnDemoFrequency, &QPushButton::clicked, this, &DataGenSetting::on_bnDemoFrequency_clicked);
    connect(bnDemoAmplitude, &QPushButton::clicked, this, &DataGenSetting::on_bnDemoAmplitude_clicked);
    connect(bnDemoOffset, &QPushButton::clicked, this, &DataGenSetting::on_bnDemoOffset_clicked);
}

void DataGenSetting::BuildMenu()
{
    funcMenu = new QMenu(this);
    bnDemoFuncType->setMenu(funcMenu);
    connect(funcMenu, &QMenu::triggered, this, &DataGenSetting::on_FuncTypeMenuTriggered);
    const char *names[] = {"Sine", "Square", "Triangle", "Ramp Up", "Ramp Down", "DC Voltage"};
    for (int i = 0; i < 6; ++i)
        funcMenu->addAction(tr(names[i]))->setData(i);
    const int c = m_iChannel;
    enLabelName->setPlaceholderText(QStringLiteral("CH %1").arg(c + 1));
    enLabelName->setText(
        QString::fromUtf8(m_param->szChannelName[c], int(qstrnlen(m_param->szChannelName[c], CtrlPanelParam::kNameSize))));
    enLabelName->setStyleSheet(QStringLiteral("background-color: %1").arg(dso::ChannelColor(c).name()));
}

void DataGenSetting::UpdateUI()
{
    if (m_iChannel >= m_param->listDemoSignal.size())
        return;
    const DemoSignal &d = m_param->listDemoSignal.at(m_iChannel);
    ckSignalOn->setChecked(d.iOn != 0);
    static const char *const names[] = {"Sine", "Square", "Triangle", "Ramp Up", "Ramp Down", "DC Voltage"};
    const bool known = d.iKind >= 0 && d.iKind <= 5;
    const bool periodic = d.iKind >= 0 && d.iKind <= 4;
    bnDemoFuncType->setText(known ? QLatin1String(names[d.iKind]) : QString());
    bnDemoFrequency->setText(known ? dso::FormatFreqValue(double(d.i64Frequency), 3, 1) : QString());
    bnDemoAmplitude->setText(dso::FormatVoltage(double(d.i64Amplitude), 0, true));
    bnDemoOffset->setText(dso::FormatVoltage(double(d.i64Offset), 0, true));
    const bool on = d.iOn != 0;
    bnDemoFuncType->setEnabled(on);
    bnDemoOffset->setEnabled(on);
    bnDemoFrequency->setEnabled(on && periodic);
    bnDemoAmplitude->setEnabled(on && periodic);
    update();
}

void DataGenSetting::Emit(uint32_t flags)
{
    emit sig_CtrlParamChanged(m_param.get(), int(flags));
}

void DataGenSetting::SetEditorFocus()
{
    setFocus(Qt::OtherFocusReason);
}

void DataGenSetting::on_UpdateCtrlParam(CtrlPanelParam *pCtrlParam)
{
    if (!pCtrlParam)
        return;
    *m_param = *pCtrlParam;
    UpdateUI();
}

void DataGenSetting::on_ckSignalOn_clicked()
{
    Emit(m_param->SetDemoSignalOn(ckSignalOn->isChecked() ? 1 : 0, m_iChannel));
}

void DataGenSetting::on_LabelNameUpdated()
{
    char *field = m_param->szChannelName[m_iChannel];
    if (QString::fromUtf8(field, int(qstrnlen(field, CtrlPanelParam::kNameSize))) == enLabelName->text())
        return;
    WriteUtf8Field(field, CtrlPanelParam::kNameSize, enLabelName->text());
    Emit(kLabelFlags);
}

void DataGenSetting::on_enLabelName_editingFinished()
{
    on_LabelNameUpdated();
}

void DataGenSetting::on_enLabelName_returnPressed()
{
    on_LabelNameUpdated();
}

void DataGenSetting::on_FuncTypeMenuTriggered(QAction *pAction)
{
    bool ok = false;
    const int kind = pAction ? pAction->data().toInt(&ok) : 0;
    if (!ok)
        return;
    Emit(m_param->SetDemoFunction(kind, m_iChannel) | kFunctionFlag);
    UpdateUI();
}

void DataGenSetting::EditInPlace(QPushButton *button, void (DataGenSetting::*slot)(int, const QString &))
{
    auto *editor = new JxClickLineEditor(button->text(), 0, button);
    editor->setGeometry(QRect(QPoint(0, 0), button->size()));
    connect(editor, &JxClickLineEditor::sig_TextEditFinished, this, slot);
    editor->show();
}

void DataGenSetting::on_bnDemoFrequency_clicked()
{
    EditInPlace(bnDemoFrequency, &DataGenSetting::on_DemoFrequencyUpdated);
}

void DataGenSetting::on_bnDemoAmplitude_clicked()
{
    EditInPlace(bnDemoAmplitude, &DataGenSetting::on_DemoAmplitudeUpdated);
}

void DataGenSetting::on_bnDemoOffset_clicked()
{
    EditInPlace(bnDemoOffset, &DataGenSetting::on_DemoOffsetUpdated);
}

void DataGenSetting::on_DemoFrequencyUpdated(int, const QString &strText)
{
    Emit(m_param->SetDemoFrequency(Truncated(dso::ParseSIValue(strText, 4)), m_iChannel));
    UpdateUI();
}

void DataGenSetting::on_DemoAmplitudeUpdated(int, const QString &strText)
{
    Emit(m_param->SetDemoAmplitude(Truncated(dso::ParseSIValue(strText, 2)), m_iChannel));
    UpdateUI();
}

void DataGenSetting::on_DemoOffsetUpdated(int, const QString &strText)
{
    Emit(m_param->SetDemoOffset(Truncated(dso::ParseSIValue(strText, 2)), m_iChannel));
    UpdateUI();
}

bool DataGenSetting::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Wheel) {
        auto *button = qobject_cast<QPushButton *>(watched);
        if (button && button->isEnabled()) {
            const int delta = static_cast<QWheelEvent *>(event)->angleDelta().y();
            uint32_t flags = 0;
            bool handled = true;
            if (button == bnDemoFrequency)
                flags = m_param->StepDemoFrequency(delta, m_iChannel);
            else if (button == bnDemoAmplitude)
                flags = m_param->StepDemoAmplitude(delta, m_iChannel);
            else if (button == bnDemoOffset)
                flags = m_param->StepDemoOffset(delta, m_iChannel);
            else
                handled = false;
            if (handled) {
                Emit(flags);
                UpdateUI();
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void DataGenSetting::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    // Inset i: the rectangle shrunk by i on the left and top and by i + 1 on the right and bottom.
    const auto inset = [this](int i) { return rect().adjusted(i, i, -(i + 1), -(i + 1)); };
    painter.setPen(QColor(192, 192, 192));
    painter.drawRect(inset(-1));
    painter.setPen(dso::ChannelColor(m_iChannel));
    for (int i = 0; i <= 2; ++i)
        painter.drawRect(inset(i));
    painter.setPen(QColor(192, 192, 192));
    painter.drawRect(inset(3));
}
