/*
 * Lets the user set the trigger's hold-off time and coupling on a private copy of the control
 * parameters. A menu choice or a wheel turn changes the copy and sends it out with flags through
 * sig_CtrlParamChanged; on_UpdateCtrlParam brings outside changes in, and refresh puts the copy on
 * the buttons. m_fMenuAction is raised while a menu choice is handled, and a forced close arriving
 * in that time is only noted and carried out by FinishMenuAction. The menus are windows of their
 * own, so their hover and hide signals keep m_fMouseInside and the close timer in step.
 */
#include "apps/scopeapp/dialogs/TrigAdvSetting.h"

#include "apps/scopeapp/dialogs/UserFont.h"
#include "common/format/ScopeFormat.h"
#include "common/scope/CtrlPanelParam.h"
#include "libs/scopecalc/dialogs/JxInputDialog.h"

#include <QAction>
#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {

constexpr int64_t kLeastHoldoff = 60000;              // 60 ns
constexpr int64_t kMostHoldoff = 10000000000000LL;    // 10 s
// Accompanies changes made through the two menus; the wheel sends the flags that StepTrigHoldoff
// returns instead.
constexpr uint32_t kMenuFlags = 0x80002000u;
constexpr int kMenuGoneWaitMs = 3000;

} // namespace

TrigAdvSetting::TrigAdvSetting(const CtrlPanelParam &param, QWidget *parent)
    : PopupPanel(parent),
      m_param(std::make_unique<CtrlPanelParam>(param))
{
    // The panel and both menus carry this same name, and on_CloseTimer looks for it under the
    // cursor. The four places must change together, or the panel may close while the mouse is over
    // one of its menus.
    setAccessibleName(QStringLiteral("TrigAdvSetting"));
    BuildForm();
    BuildMenus();
    refresh();
    bnHoldOff->installEventFilter(this);
    const QFont font = UserFont(-1);
    for (QWidget *w : std::initializer_list<QWidget *>{label_2, bnHoldOff, label, bnCoupling})
        w->setFont(font);
    // Comes last, since the texts set by refresh and the user font both affect the size needed.
    adjustSize();
}

TrigAdvSetting::~TrigAdvSetting() = default;

void TrigAdvSetting::BuildForm()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("TrigAdvSetting"));
    setWindowTitle(QString());
    resize(250, 78);
    setMinimumSize(250, 0);
    setFont(QFont(QStringLiteral("Arial"), 10));
    setFocusPolicy(Qt::StrongFocus);
    setStyleSheet(PopupStyleSheet());
    auto *verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(2);
    verticalLayout->setContentsMargins(5, 5, 5, 5);
    frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setFont(QFont(QStringLiteral("Arial")));
    verticalLayout->addWidget(frame);
    auto *gridLayout = new QGridLayout(frame);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setSpacing(2);
    gridLayout->setContentsMargins(5, 5, 5, 5);
    label_2 = new QLabel(tr("Hold off"), frame);
    label_2->setObjectName(QStringLiteral("label_2"));
    gridLayout->addWidget(label_2, 0, 0);
    bnHoldOff = new QPushButton(tr("Default"), frame);
    bnHoldOff->setObjectName(QStringLiteral("bnHoldOff"));
    bnHoldOff->setFocusPolicy(Qt::ClickFocus);
    gridLayout->addWidget(bnHoldOff, 0, 1);
    label = new QLabel(tr("Coupling"), frame);
    label->setObjectName(QStringLiteral("label"));
    gridLayout->addWidget(label, 1, 0);
    bnCoupling = new QPushButton(tr("DC"), frame);
    bnCoupling->setObjectName(QStringLiteral("bnCoupling"));
    bnCoupling->setFocusPolicy(Qt::NoFocus);
    gridLayout->addWidget(bnCoupling, 1, 1);
}

void TrigAdvSetting::BuildMenus()
{
    couplingMenu = new QMenu(this);
    couplingMenu->setAccessibleName(QStringLiteral("TrigAdvSetting"));
    // The number is the coupling code, not the place in the menu: "LF Reject" stands second but
    // stores 2, "HF Reject" third but stores 1. The cases in refresh must use the same codes.
    const std::pair<const char *, int> couplings[] = {
        {QT_TR_NOOP("DC"), 0}, {QT_TR_NOOP("LF Reject"), 2}, {QT_TR_NOOP("HF Reject"), 1}, {QT_TR_NOOP("Noise Reject"), 3}};
    for (const auto &c : couplings)
        couplingMenu->addAction(tr(c.first))->setData(c.second);
    bnCoupling->setMenu(couplingMenu);
    holdoffMenu = new QMenu(this);
    holdoffMenu->setAccessibleName(QStringLiteral("TrigAdvSetting"));
    holdoffMenu->addAction(tr("OFF"))->setData(0);
    holdoffMenu->addSeparator();
    holdoffMenu->addAction(tr("Customize") + QStringLiteral("..."))->setData(-1);
    bnHoldOff->setMenu(holdoffMenu);
    connect(couplingMenu, &QMenu::hovered, this, &TrigAdvSetting::on_CouplingMenuHovered);
    connect(couplingMenu, &QMenu::triggered, this, &TrigAdvSetting::on_CouplingMenuTriggered);
    connect(couplingMenu, &QMenu::aboutToHide, this, &TrigAdvSetting::on_CouplingMenuAboutToHide);
    connect(holdoffMenu, &QMenu::hovered, this, &TrigAdvSetting::on_HoldoffMenuHovered);
    connect(holdoffMenu, &QMenu::triggered, this, &TrigAdvSetting::on_HoldoffMenuTriggered);
    connect(holdoffMenu, &QMenu::aboutToHide, this, &TrigAdvSetting::on_HoldoffMenuAboutToHide);
}

void TrigAdvSetting::refresh()
{
    const int64_t holdoff = m_param->i64TrigHoldoff;
    // Anything below the least hold-off reads as OFF, zero included: 59999 shows OFF, 60000 shows
    // a time.
    bnHoldOff->setText(double(holdoff) < double(kLeastHoldoff) ? tr("OFF") : dso::FormatTimeValue(double(holdoff), 3, true));
    switch (m_param->iTrigCoupling) {
    case 1: bnCoupling->setText(tr("HF Reject")); break;
    case 2: bnCoupling->setText(tr("LF Reject")); break;
    case 3: bnCoupling->setText(tr("Noise Reject")); break;
    default: bnCoupling->setText(tr("DC")); break;
    }
}

void TrigAdvSetting::on_UpdateCtrlParam(CtrlPanelParam *pCtrlParam)
{
    if (!pCtrlParam)
        return;
    // The signals hand out the address of m_param, so a receiver may pass the same object back; it
    // then needs no copy, only the redraw.
    if (pCtrlParam != m_param.get())
        *m_param = *pCtrlParam;
    refresh();
}

void TrigAdvSetting::on_ForceClose()
{
    m_closeTimer.stop();
    // The hold-off dialog has this panel as its parent, and the handler uses members after the
    // dialog returns. Deleting the panel now could pull both away from under that call.
    if (m_fMenuAction) {
        // The hold-off entry is still open over this pop-up and returns into it.
        m_fCloseRequested = true;
        return;
    }
    // Unlike CloseAndDelete, this deletes the panel whatever close() answers.
    close();
    deleteLater();
}

void TrigAdvSetting::FinishMenuAction()
{
    // Must be lowered before on_ForceClose runs, which would otherwise just note the request again
    // and leave the panel open.
    m_fMenuAction = false;
    if (m_fCloseRequested) {
        m_fCloseRequested = false;
        on_ForceClose();
    }
}

void TrigAdvSetting::on_CloseTimer()
{
    // Returning leaves the timer running, so the same questions are asked again at the next tick.
    if (m_fMouseInside || m_fMenuAction)
        return;
    if (MouseOverAccessibleName(QStringLiteral("TrigAdvSetting")))
        return;
    CloseAndDelete();
}

void TrigAdvSetting::on_CouplingMenuHovered(QAction *)
{
    // Moving from the panel onto its menu makes the panel lose the mouse and starts the close
    // test. Hovering over an entry counts as being inside and stops it again.
    m_fMouseInside = true;
    m_closeTimer.stop();
}

void TrigAdvSetting::on_HoldoffMenuHovered(QAction *)
{
    m_fMouseInside = true;
    m_closeTimer.stop();
}

void TrigAdvSetting::on_CouplingMenuAboutToHide()
{
    m_fMouseInside = false;
    // Allows three seconds to bring the mouse back to the panel. The timer repeats at this
    // interval until a plain start() returns it to the usual one.
    m_closeTimer.start(kMenuGoneWaitMs);
}

void TrigAdvSetting::on_HoldoffMenuAboutToHide()
{
    m_fMouseInside = false;
}

void TrigAdvSetting::on_CouplingMenuTriggered(QAction *pAction)
{
    if (!pAction)
        return;
    // Raised around the signal too, because a receiver may ask for a forced close while it handles
    // the change; FinishMenuAction then carries that out as the last step.
    m_fMenuAction = true;
    bnCoupling->setText(pAction->text());
    m_param->iTrigCoupling = pAction->data().toInt();
    emit sig_CtrlParamChanged(m_param.get(), int(kMenuFlags));
    FinishMenuAction();
}

void TrigAdvSetting::on_HoldoffMenuTriggered(QAction *pAction)
{
    if (!pAction)
        return;
    m_fMenuAction = true;
    // For the custom entry this briefly puts the entry's own text on the button; refresh replaces
    // it with the hold-off, also after a cancel.
    bnHoldOff->setText(pAction->text());
    const int choice = pAction->data().toInt();
    if (choice == 0) {
        m_param->i64TrigHoldoff = 0;
    } else if (choice == -1) {
        // The dialog needs a start value within its limits: a hold-off of 0, shown as OFF, opens
        // it at 60000, which is 60 ns.
        const qint64 start = qBound<qint64>(kLeastHoldoff, m_param->i64TrigHoldoff, kMostHoldoff);
        const QString prompt = tr("Please input trigger hold off time (range from %1 to %2)")
                                   .arg(dso::FormatTimeValue(double(kLeastHoldoff), 3, false),
                                        dso::FormatTimeValue(double(kMostHoldoff), 3, false));
        bool ok = false;
        const qint64 value =
            dso::JxInputDialog::getTime(this, tr("Trigger Hold Off Settings"), prompt,
                                        QPixmap(QStringLiteral(":/Pic/res/HoldOff.png")), start, kLeastHoldoff,
                                        kMostHoldoff, &ok);
        if (!ok) {
            refresh();
            // Each way out after m_fMenuAction was raised has to pass through here. If the flag
            // stayed up, neither the close timer nor on_ForceClose could close the panel any more.
            FinishMenuAction();
            return;
        }
        m_param->i64TrigHoldoff = value;
        m_closeTimer.start(kMenuGoneWaitMs);
    } else {
        FinishMenuAction();
        return;
    }
    emit sig_CtrlParamChanged(m_param.get(), int(kMenuFlags));
    refresh();
    FinishMenuAction();
}

bool TrigAdvSetting::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == bnHoldOff && event->type() == QEvent::Wheel) {
        const int delta = static_cast<QWheelEvent *>(event)->angleDelta().y();
        // The parameter object works out the new hold-off itself; only the direction is passed,
        // one step up for a delta of zero or more and one down otherwise.
        const uint32_t flags = m_param->StepTrigHoldoff(delta >= 0 ? 1 : -1);
        refresh();
        emit sig_CtrlParamChanged(m_param.get(), int(flags));
    }
    return QWidget::eventFilter(watched, event);
}

void TrigAdvSetting::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    const QRect r = rect();
    painter.setPen(QColor(192, 192, 192));
    // With a one-pixel pen drawRect covers one pixel more than the rectangle's width and height.
    // Without the -1 the right and bottom lines would fall outside the widget.
    painter.drawRect(r.adjusted(0, 0, -1, -1));
    painter.setPen(QColor(165, 165, 165));
    // Three darker lines at insets 1 to 3 lie between the light ones at 0 and 4. Together they
    // fill the five-pixel margin of the layout, so the border does not run under the inner frame.
    for (int inset = 1; inset <= 3; ++inset)
        painter.drawRect(r.adjusted(inset, inset, -(inset + 1), -(inset + 1)));
    painter.setPen(QColor(192, 192, 192));
    painter.drawRect(r.adjusted(4, 4, -5, -5));
}
