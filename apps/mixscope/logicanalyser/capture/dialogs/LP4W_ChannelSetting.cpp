/*
 * Runs a small popup that edits the settings of one analog channel. The popup works on its own
 * copy of the control-panel record: an edit changes the copy, the menus and button texts are
 * redrawn from it, and sig_CtrlParamChanged reports it with flags naming the change.
 * on_UpdateCtrlParam goes the other way and replaces the copy without a signal. Escape, loss of
 * focus with the pointer outside, or a timer started when the pointer leaves closes and deletes
 * the popup, but not while a value input is open.
 */
#include "apps/mixscope/logicanalyser/capture/dialogs/LP4W_ChannelSetting.h"

#include "apps/mixscope/services/dialogs/TextPositionFonts.h"

#include "apps/mixscope/logicanalyser/capture/dialogs/ConfigFormHelpers.h"
#include "common/pictures/Pictures.h"
#include "apps/mixscope/logicanalyser/capture/dialogs/Lp4wConfigDlg.h"
#include "apps/mixscope/widgets/JxInputDialog.h"
#include "core/format/UnitFormat.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCursor>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <cmath>
#include <cstdio>

using namespace ConfigForm;

namespace {

// Doubles as the mark by which on_CloseTimer recognises the popup and its menus under the pointer,
// so both must carry the same text.
constexpr char kAccessibleName[] = "LP4W_ChannelSetting";

// One source for the whole process, shared by all popups; while it is empty, pointerPos reads the
// real cursor.
std::function<QPoint()> &pointerSource()
{
    static std::function<QPoint()> source;
    return source;
}

QPoint pointerPos()
{
    return pointerSource() ? pointerSource()() : QCursor::pos();
}

// "%.3lf" without trailing zeros and point.
QString trimmed3(double x)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.3f", x);
    QString s = QString::fromLatin1(buf);
    // Zeros may go only behind a decimal point: "12.500" becomes "12.5" and "100.000" first "100."
    // and then "100".
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0')))
            s.chop(1);
        if (s.endsWith(QLatin1Char('.')))
            s.chop(1);
    }
    return s;
}

const char kStyle[] =
    "QPushButton, QToolButton { background-color: white; padding: 2px; border-radius: 3px; }"
    "QPushButton:hover, QToolButton:hover { background-color: rgb(180, 180, 180); }"
    "QPushButton:pressed, QPushButton:checked, QToolButton:pressed, QToolButton:checked {"
    " background-color: rgb(160, 160, 160); }"
    "QDialog, QMenu { background-color: white; }"
    "QMenu::item:selected { background-color: rgb(160, 160, 160); color: black; }";

} // namespace

void LP4W_ChannelSetting::SetPointerSource(std::function<QPoint()> source)
{
    pointerSource() = std::move(source);
}

// Takes x in mV/A and picks the unit that keeps the number short: 0.5 gives "500uV/A", 100 gives
// "100mV/A" and 2500 gives "2.5V/A". Scaling stops at kV/A, so larger values just grow in digits.
QString LP4W_ChannelSetting::SensitivityText(double x)
{
    if (std::fabs(x) < 1.0)
        return trimmed3(x * 1000.0) + QStringLiteral("uV/A");
    static const char *const units[] = {"mV/A", "V/A", "kV/A"};
    int u = 0;
    while (std::fabs(x) >= 1000.0 && u < 2) {
        x /= 1000.0;
        ++u;
    }
    return trimmed3(x) + QLatin1String(units[u]);
}

// The order matters: the form must exist before the menus are hung on its buttons, and the channel
// and record must be set before anything is drawn from them. Without pCtrlParam the record keeps
// its default values. The channel is zero-based and indexes the record's arrays unchecked, so the
// caller must pass a valid one.
LP4W_ChannelSetting::LP4W_ChannelSetting(const CtrlPanelParam *pCtrlParam, int channel, QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::MSWindowsFixedSizeDialogHint | Qt::FramelessWindowHint)
{
    InitPictures();
    BuildForm();
    setWindowFlags((windowFlags() & ~Qt::WindowContextHelpButtonHint) | Qt::WindowStaysOnTopHint);
    m_channel = channel;
    m_param = std::make_unique<LaCtrlPanelParam>();
    if (pCtrlParam)
        *m_param = *pCtrlParam;
    // Has no parent, so the destructor deletes it. It is not single-shot and keeps firing until
    // stopped.
    m_closeTimer = new QTimer;
    connect(m_closeTimer, &QTimer::timeout, this, &LP4W_ChannelSetting::on_CloseTimer);

    enLabelName->setText(QStringLiteral("CH %1").arg(channel + 1));
    enLabelName->setStyleSheet(QStringLiteral("background-color: %1").arg(SeriesChannelColor(channel).name()));
    BuildMenus();
    RebuildScaleMenus();
    RefreshControls();
    bnVoltDiv->installEventFilter(this);
    bnVoltOfs->installEventFilter(this);
    adjustSize();
    // The popup reads like the channel labels: the user's font for them, on every widget.
    const QFont labelFont = TextPositionFont(1);
    setFont(labelFont);
    for (QWidget *w : findChildren<QWidget *>())
        w->setFont(labelFont);
    update();
}

LP4W_ChannelSetting::~LP4W_ChannelSetting()
{
    delete m_closeTimer;
}

void LP4W_ChannelSetting::BuildForm()
{
    setObjectName(QLatin1String(kAccessibleName));
    setAccessibleName(QLatin1String(kAccessibleName));
    resize(300, 298);
    setMinimumWidth(300);
    setAutoFillBackground(false);
    setStyleSheet(QLatin1String(kStyle));
    setFocusPolicy(Qt::StrongFocus);

    auto *verticalLayout = namedLayout(new QVBoxLayout(this), "verticalLayout");
    // Leaves the five-pixel frame that paintEvent draws uncovered by the child widgets.
    verticalLayout->setContentsMargins(8, 8, 8, 8);
    auto *horizontalLayout_2 = namedLayout(new QHBoxLayout, "horizontalLayout_2");
    enLabelName = named(new QLineEdit(this), "enLabelName");
    enLabelName->setMaxLength(31);
    enLabelName->setAlignment(Qt::AlignCenter);
    ckOnOff = named(new QCheckBox(tr("ON/OFF"), this), "ckOnOff");
    ckOnOff->setChecked(true);
    horizontalLayout_2->addWidget(enLabelName, 1);
    horizontalLayout_2->addWidget(ckOnOff);
    verticalLayout->addLayout(horizontalLayout_2);
    verticalLayout->addWidget(line(this, "line"));

    auto *gridLayout_2 = namedLayout(new QGridLayout, "gridLayout_2");
    const auto row = [&](int r, const char *labelName, const QString &text, const char *buttonName) {
        QLabel *l = named(new QLabel(text, this), labelName);
        l->setAlignment(Qt::AlignCenter);
        auto *b = named(new QPushButton(this), buttonName);
        b->setIconSize(QSize(80, 20));
        b->setAutoDefault(false);
        gridLayout_2->addWidget(l, r, 0);
        gridLayout_2->addWidget(b, r, 1);
        return std::make_pair(l, b);
    };
    bnCoupling = row(0, "label", tr("Coupling"), "bnCoupling").second;
    bnBWL = row(1, "label_2", tr("Bandwidth"), "bnBWL").second;
    bnProbe = row(2, "label_4", tr("Probe"), "bnProbe").second;
    const auto color = row(3, "lbLabelColor", tr("Color"), "bnLabelColor");
    color.first->hide();
    color.second->hide();
    verticalLayout->addLayout(gridLayout_2);
    verticalLayout->addWidget(line(this, "lineDsoDisplay"));

    auto *gridLayout = namedLayout(new QGridLayout, "gridLayout");
    gridLayout->setColumnStretch(0, 1);
    gridLayout->setColumnStretch(1, 1);
    QLabel *label_3 = named(new QLabel(tr("VOLT DIV"), this), "label_3");
    QLabel *label_7 = named(new QLabel(tr("POSITION"), this), "label_7");
    label_3->setAlignment(Qt::AlignCenter);
    label_7->setAlignment(Qt::AlignCenter);
    gridLayout->addWidget(label_3, 0, 0);
    gridLayout->addWidget(label_7, 0, 1);
    auto *gridLayout_3 = namedLayout(new QGridLayout, "gridLayout_3");
    gridLayout_3->setSpacing(2);
    bnVoltDiv = named(new QPushButton(this), "bnVoltDiv");
    bnVoltDiv->setIcon(QIcon(QStringLiteral(":/icon/res/ZUV/BtnSpinIcon.png")));
    bnVoltDiv->setIconSize(QSize(18, 15));
    bnVoltDiv->setAutoDefault(false);
    bnVDivS = named(new QToolButton(this), "bnVDivS");
    bnVDivS->setIcon(QIcon(QStringLiteral(":/icon/res/ZUV/SineS.png")));
    bnVDivL = named(new QToolButton(this), "bnVDivL");
    bnVDivL->setIcon(QIcon(QStringLiteral(":/icon/res/ZUV/SineL.png")));
    gridLayout_3->addWidget(bnVoltDiv, 0, 0, 1, 2);
    gridLayout_3->addWidget(bnVDivS, 1, 0);
    gridLayout_3->addWidget(bnVDivL, 1, 1);
    gridLayout->addLayout(gridLayout_3, 1, 0);
    bnVoltOfs = named(new QPushButton(QStringLiteral("+1.00 Scale"), this), "bnVoltOfs");
    bnVoltOfs->setIcon(QIcon(QStringLiteral(":/icon/res/ZUV/BtnSpinIcon.png")));
    bnVoltOfs->setIconSize(QSize(18, 15));
    bnVoltOfs->setAutoDefault(false);
    gridLayout->addWidget(bnVoltOfs, 1, 1);
    verticalLayout->addLayout(gridLayout);
    // Connects ckOnOff, bnVDivL and bnVDivS to their on_..._clicked slots by object name, so it
    // must follow the creation of the widgets, and renaming one of them cuts it off from its
    // handler.
    QMetaObject::connectSlotsByName(this);
}

// The data of an entry is what its handler stores: coupling values fit bits 4 to 7 of the channel
// word, bandwidth values bits 0 to 3, and positive probe values are the factor itself, while -1
// and -2 ask for a number. The step and position menus stay empty here, since RebuildScaleMenus
// fills them from the record.
void LP4W_ChannelSetting::BuildMenus()
{
    const auto menu = [this](QPushButton *button, void (LP4W_ChannelSetting::*slot)(QAction *)) {
        auto *m = new QMenu(this);
        // A menu is a window of its own; with this name on_CloseTimer counts a pointer over it as
        // still inside the popup.
        m->setAccessibleName(QLatin1String(kAccessibleName));
        connect(m, &QMenu::triggered, this, slot);
        button->setMenu(m);
        return m;
    };
    m_couplingMenu = menu(bnCoupling, &LP4W_ChannelSetting::on_CouplingMenuTriggered);
    m_couplingMenu->addAction(tr("DC"))->setData(0);
    m_couplingMenu->addAction(tr("AC"))->setData(16);
    m_bwlMenu = menu(bnBWL, &LP4W_ChannelSetting::on_BWLMenuTriggered);
    m_bwlMenu->addAction(tr("Full BW"))->setData(0);
    m_bwlMenu->addAction(QStringLiteral("100MHz"))->setData(1);
    m_bwlMenu->addAction(QStringLiteral("20MHz"))->setData(2);
    m_probeMenu = menu(bnProbe, &LP4W_ChannelSetting::on_ProbeMenuTriggered);
    m_probeMenu->addAction(QStringLiteral("1 x"))->setData(1);
    m_probeMenu->addAction(QStringLiteral("10 x"))->setData(10);
    m_probeMenu->addAction(QStringLiteral("100 x"))->setData(100);
    m_probeMenu->addAction(tr("Voltage") + QStringLiteral("..."))->setData(-1);
    m_probeMenu->addAction(tr("Current") + QStringLiteral("..."))->setData(-2);
    m_voltDivMenu = menu(bnVoltDiv, &LP4W_ChannelSetting::on_VoltDivMenuTriggered);
    m_offsetMenu = menu(bnVoltOfs, &LP4W_ChannelSetting::on_VoltOfsMenuTriggered);
}

QString LP4W_ChannelSetting::ValueText(int64_t value) const
{
    return m_param->iProbeType[m_channel] == 0 ? FormatVoltage(static_cast<double>(value), 0)
                                                : FormatCurrent(static_cast<double>(value), 0);
}

// Must run after a change of probe, step or record, because the texts hold scaled values. clear()
// deletes the old actions, so a handler has to read its action's data before calling this.
void LP4W_ChannelSetting::RebuildScaleMenus()
{
    const LaCtrlPanelParam &p = *m_param;
    const double factor = p.dbProbeFactor[m_channel];
    m_voltDivMenu->clear();
    // The list holds steps without the probe factor: an entry of 50 with factor 10 is shown as
    // 500. The data is the index into the list, not the value.
    for (int i = 0; i < p.listVoltDiv.size(); ++i)
        m_voltDivMenu->addAction(ValueText(static_cast<int64_t>(static_cast<double>(p.listVoltDiv[i]) * factor)))
            ->setData(i);
    m_offsetMenu->clear();
    // This step already includes the probe factor, so it is not multiplied again: with 500, the
    // entry for -2 divisions stands for -1000.
    const int64_t step = p.i64VoltDiv[m_channel];
    const QString zero = p.iProbeType[m_channel] == 0 ? QStringLiteral("0V") : QStringLiteral("0A");
    for (int n = 4; n >= -4; --n) {
        const QString sign = n >= 0 ? QStringLiteral("+") : QString();
        const int64_t value = n * step;
        const QString valueText = sign + (value == 0 ? zero : ValueText(value));
        m_offsetMenu->addAction(sign + QString::number(n) + QLatin1Char(' ') + tr("Div") + QStringLiteral(" (") +
                                valueText + QLatin1Char(')'))
            ->setData(n);
    }
    m_offsetMenu->addSeparator();
    // Left without data on purpose: on_VoltOfsMenuTriggered takes an invalid QVariant as the
    // request to ask for a number.
    m_offsetMenu->addAction(tr("Customize") + QStringLiteral("..."));
}

// Finds the list step, without the probe factor, that stands for the channel's present step. The
// list is expected from largest to smallest; values beyond its ends are clamped to them, and an
// empty list gives 0.
int64_t LP4W_ChannelSetting::ShownStep() const
{
    const LaCtrlPanelParam &p = *m_param;
    const QList<int64_t> &list = p.listVoltDiv;
    if (list.isEmpty())
        return 0;
    const double factor = p.dbProbeFactor[m_channel];
    // The cast cuts off decimals, so a quotient just under a list step lands one below it; the
    // search for the next larger entry brings it back, as 499 becomes 500. A zero factor counts as
    // step 0 instead of dividing by it.
    const int64_t raw = factor != 0.0 ? static_cast<int64_t>(static_cast<double>(p.i64VoltDiv[m_channel]) / factor) : 0;
    if (list.contains(raw))
        return raw;
    if (raw > list.first())
        return list.first();
    if (raw < list.last())
        return list.last();
    // Searches upwards from the smallest step for the first one above raw: with 1000, 500, 200,
    // 100 and raw 300 the result is 500.
    for (int i = list.size() - 1; i >= 0; --i)
        if (list[i] > raw)
            return list[i];
    return list.first();
}

// Draws everything from the record and changes nothing in it. setChecked does not raise clicked,
// so a refresh does not come back as an edit through on_ckOnOff_clicked.
void LP4W_ChannelSetting::RefreshControls()
{
    const LaCtrlPanelParam &p = *m_param;
    const int64_t word = p.i64ChannelWord[m_channel];
    // The bit means off, so the box is checked when it is clear.
    ckOnOff->setChecked((word & int64_t(CtrlPanelParam::kChannelOff)) == 0);
    bnCoupling->setText((word & 0x10) ? tr("AC") : tr("DC"));
    bnBWL->setText((word & 0x1) ? QStringLiteral("100MHz") : (word & 0x2) ? QStringLiteral("20MHz") : tr("Full BW"));
    const double factor = p.dbProbeFactor[m_channel];
    if (p.iProbeType[m_channel] == 0)
        bnProbe->setText(QString::number(static_cast<int64_t>(factor)) + QStringLiteral("x"));
    else
        bnProbe->setText(SensitivityText(factor != 0.0 ? 1000.0 / factor : 0.0));
    const int64_t shown = static_cast<int64_t>(static_cast<double>(ShownStep()) * factor);
    bnVoltDiv->setText(ValueText(shown));
    const double ofs = p.dbPosition[m_channel];
    const QString sign = ofs >= 0 ? QStringLiteral("+") : QString();
    // The position is kept in divisions, so the amount follows the step shown above it: 1.5
    // divisions at 500 give 750.
    const int64_t ofsValue = static_cast<int64_t>(ofs * static_cast<double>(shown));
    const QString zero = p.iProbeType[m_channel] == 0 ? QStringLiteral("0V") : QStringLiteral("0A");
    bnVoltOfs->setText(sign + QString::number(ofs, 'f', 2) + QLatin1Char(' ') + tr("Div") + QStringLiteral("\r\n") +
                       sign + (ofsValue == 0 ? zero : ValueText(ofsValue)));
}

// Receivers get a pointer to the popup's own record, which is destroyed with the popup; they must
// copy what they want to keep.
void LP4W_ChannelSetting::Emit(uint32_t flags)
{
    emit sig_CtrlParamChanged(m_param.get(), static_cast<int>(flags));
}

// The flag covers the whole time the input is open. The input can take the focus from the popup,
// and without the flag the popup could be deleted while this call still waits in it. On false the
// result must not be used.
bool LP4W_ChannelSetting::AskValue(const QString &title, const QString &prompt, double value, double lower,
                                   double upper, double &result)
{
    bool ok = false;
    m_valueInputOpen = true;
    result = JxZD5InputDialog::getDouble(this, title, prompt, nullptr, value, lower, upper, 1, &ok);
    m_valueInputOpen = false;
    return ok;
}

// ---- Edits -----------------------------------------------------------------------------------

void LP4W_ChannelSetting::on_ckOnOff_clicked()
{
    Emit(m_param->SetChannelOn(m_channel, ckOnOff->isChecked()));
}

void LP4W_ChannelSetting::on_CouplingMenuTriggered(QAction *pAction)
{
    if (!pAction)
        return;
    bnCoupling->setText(pAction->text());
    int64_t &word = m_param->i64ChannelWord[m_channel];
    // Replaces bits 4 to 7 and keeps the rest, so the bandwidth choice survives: 0x02 with AC
    // becomes 0x12.
    word = (word & ~int64_t(0xF0)) | pAction->data().toInt();
    Emit(0x80000100u);
}

void LP4W_ChannelSetting::on_BWLMenuTriggered(QAction *pAction)
{
    if (!pAction)
        return;
    bnBWL->setText(pAction->text());
    int64_t &word = m_param->i64ChannelWord[m_channel];
    // The counterpart for bits 0 to 3: 0x12 with the 100MHz entry becomes 0x11, and the coupling
    // stays.
    word = (word & ~int64_t(0xF)) | pAction->data().toInt();
    Emit(0x80000100u);
}

// Cancelling either input returns before the record is touched, so nothing is emitted. Kind 0 is a
// voltage probe, kind 1 a current probe.
void LP4W_ChannelSetting::on_ProbeMenuTriggered(QAction *pAction)
{
    if (!pAction)
        return;
    const int d = pAction->data().toInt();
    int kind = 0;
    double factor = d;
    if (d == -1) {
        double v = 0;
        if (!AskValue(tr("Voltage Probe"),
                      tr("Input probe attenuation") + QStringLiteral(":\r\n") + QStringLiteral("(%1 ~ %2)").arg(1).arg(1000),
                      m_param->dbProbeFactor[m_channel], 1, 1000, v))
            return;
        factor = v;
    } else if (d == -2) {
        // The present sensitivity is offered only if a current probe with a usable factor is set;
        // otherwise the input starts at 100, which also avoids a division by zero.
        const bool current = m_param->iProbeType[m_channel] == 1 && m_param->dbProbeFactor[m_channel] != 0.0;
        double v = 0;
        if (!AskValue(tr("Current Probe") + QLatin1Char(' ') + tr("Settings"),
                      tr("Input probe attenuation (mV/A)") + QStringLiteral(":\r\n") +
                          QStringLiteral("(%1 ~ %2)").arg(1.0, 0, 'f', 1).arg(1000000.0, 0, 'f', 1),
                      current ? 1000.0 / m_param->dbProbeFactor[m_channel] : 100.0, 1.0, 1000000.0, v))
            return;
        kind = 1;
        // Converts mV/A to the factor that the scaling multiplies by: 100 gives 10, and the upper
        // limit 1000000 gives 0.001.
        factor = 1000.0 / v;
    }
    Emit(m_param->SetProbe(kind, factor));
    RebuildScaleMenus();
    RefreshControls();
}

void LP4W_ChannelSetting::on_VoltDivMenuTriggered(QAction *pAction)
{
    if (!pAction)
        return;
    // The index must be read here, as the rebuild that follows deletes the action.
    Emit(m_param->SetVoltDiv(pAction->data().toInt(), -1));
    RebuildScaleMenus();
    RefreshControls();
}

void LP4W_ChannelSetting::on_VoltOfsMenuTriggered(QAction *pAction)
{
    if (!pAction)
        return;
    double offset;
    if (pAction->data().isValid()) {
        offset = pAction->data().toInt();
    } else if (!AskValue(tr("Voltage Offset"), tr("Input Voltage Offset Value"), m_param->dbPosition[m_channel], -150.0,
                         150.0, offset)) {
        return;
    }
    // Divisions, not volts: the preset entries give whole numbers from -4 to 4, the input accepts
    // -150 to 150.
    m_param->dbPosition[m_channel] = offset;
    Emit(0x20);
    RebuildScaleMenus();
    RefreshControls();
}

void LP4W_ChannelSetting::on_bnVDivL_clicked()
{
    const uint32_t flags = m_param->StepVoltDiv(1, -1);
    RebuildScaleMenus();
    RefreshControls();
    Emit(flags);
}

void LP4W_ChannelSetting::on_bnVDivS_clicked()
{
    const uint32_t flags = m_param->StepVoltDiv(-1, -1);
    RebuildScaleMenus();
    RefreshControls();
    Emit(flags);
}

// Takes over a record changed elsewhere. It emits nothing, so sender and popup cannot keep
// answering each other; a null pointer merely redraws the present state.
void LP4W_ChannelSetting::on_UpdateCtrlParam(CtrlPanelParam *pCtrlParam)
{
    if (pCtrlParam)
        *m_param = *pCtrlParam;
    RebuildScaleMenus();
    RefreshControls();
}

// ---- Events and closing ----------------------------------------------------------------------

bool LP4W_ChannelSetting::eventFilter(QObject *watched, QEvent *event)
{
    // The wheel over the two value buttons moves by one step per event, whatever the size of the
    // turn. The event is still passed on to the base class.
    if (event->type() == QEvent::Wheel) {
        const int delta = static_cast<QWheelEvent *>(event)->angleDelta().y();
        uint32_t flags = 0;
        bool handled = true;
        if (watched == bnVoltDiv)
            flags = m_param->StepVoltDiv(delta > 0 ? 1 : -1, -1);
        else if (watched == bnVoltOfs)
            flags = m_param->StepOffset(delta > 0 ? 1 : -1, -1);
        else
            handled = false;
        if (handled) {
            RebuildScaleMenus();
            RefreshControls();
            Emit(flags);
        }
    }
    return QWidget::eventFilter(watched, event);
}

void LP4W_ChannelSetting::CloseAndDelete()
{
    // The close would be refused, and a deletion would pull the popup from under the handler
    // that waits in the value input.
    if (m_valueInputOpen)
        return;
    // Stopped first so that no further timeout arrives before the deletion. deleteLater waits for
    // the event loop, which lets the handler that led here finish on a live object.
    m_closeTimer->stop();
    close();
    deleteLater();
}

void LP4W_ChannelSetting::on_ForceClose()
{
    CloseAndDelete();
}

void LP4W_ChannelSetting::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape)
        CloseAndDelete();
    else
        event->ignore();
}

void LP4W_ChannelSetting::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    // Focus also moves when the user clicks a control inside the popup or opens one of its menus;
    // the pointer flag keeps those from closing it.
    if (!m_pointerInside)
        CloseAndDelete();
}

void LP4W_ChannelSetting::enterEvent(QEvent *event)
{
    m_pointerInside = true;
    m_closeTimer->stop();
    QWidget::enterEvent(event);
}

void LP4W_ChannelSetting::leaveEvent(QEvent *event)
{
    m_pointerInside = false;
    // Gives the pointer half a second to return or to reach a menu. As the timer repeats, a popup
    // that on_CloseTimer spares is checked again every 500 ms until the pointer enters it or it
    // closes.
    m_closeTimer->start(500);
    QWidget::leaveEvent(event);
}

void LP4W_ChannelSetting::on_CloseTimer()
{
    if (m_pointerInside || m_valueInputOpen)
        return;
    // Climbs from the widget under the pointer to its parents, so a button inside the popup leads
    // to the popup's name. Outside the application widgetAt gives null, the loop does not run and
    // the popup closes.
    for (QWidget *w = QApplication::widgetAt(pointerPos()); w; w = w->parentWidget())
        if (w->accessibleName() == QLatin1String(kAccessibleName))
            return;
    CloseAndDelete();
}

void LP4W_ChannelSetting::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    const QColor grey(192, 192, 192), colour = SeriesChannelColor(m_channel);
    // Five nested outlines make the frame: grey at insets 0 and 4, the channel's colour at 1 to 3.
    for (int inset = 0; inset < 5; ++inset) {
        p.setPen(inset == 0 || inset == 4 ? grey : colour);
        // A one-pixel outline reaches one pixel past its rectangle, hence the 2: at width 300 the
        // outermost rectangle ends at 298 and its line is drawn at 299, the last column.
        p.drawRect(QRect(QPoint(inset, inset), QPoint(width() - 2 - inset, height() - 2 - inset)));
    }
}

void LP4W_ChannelSetting::closeEvent(QCloseEvent *event)
{
    // Catches close requests that do not come through CloseAndDelete, such as one from the window
    // system.
    if (m_valueInputOpen)
        event->ignore();
    else
        QWidget::closeEvent(event);
}
