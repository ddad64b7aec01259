/*
 * Shows a caller's clock-check settings in three checkable groups and writes them back through the
 * caller's pointer when OK is clicked. The constructor builds and names the widgets, connects the
 * slots by those names, then loads the values and sets the enabled states by hand. After that the
 * click slots keep the slave count and the timeout slider in step with their groups. The ranges of
 * the spin box and the slider limit what can be loaded and therefore what is stored. The pointer
 * is kept, not copied, so the setting must outlive the dialog.
 */
#include "core/triggers/protocol/duz3/cChkClkCyclesDlg.h"

#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QSpacerItem>
#include <QSpinBox>
#include <QVBoxLayout>

// BuildForm must run before connectSlotsByName, which looks the children up by object name. A null
// setting is allowed: the form then keeps its built-in values and OK just closes it.
cChkClkCyclesDlg::cChkClkCyclesDlg(ChkClkCyclesSetting *setting, QWidget *parent)
    : QDialog(parent)
    , m_pSetting(setting)
{
    BuildForm();
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    QMetaObject::connectSlotsByName(this);
    if (!m_pSetting)
        return;
    ckAckClk->setChecked(m_pSetting->fChkAckClk);
    ckTLMClk->setChecked(m_pSetting->fChkTLMClk);
    ckInitClk->setChecked(m_pSetting->fChkInitClk);
    // Out-of-range input is clamped by the widgets: a slave count of 70 shows as 63 and -3 as 1,
    // and a timeout index of 5 on the next line shows as 2.
    spSlaveCnt->setValue(m_pSetting->i8SlaveCount);
    SlidTimeout->setValue(m_pSetting->iTimeoutIndex);
    // setChecked on the groups emits toggled, not clicked, so the two click slots have not run.
    // Their work is done here directly.
    spSlaveCnt->setEnabled(m_pSetting->fChkAckClk);
    on_ckInitClk_clicked(m_pSetting->fChkInitClk);
}

void cChkClkCyclesDlg::BuildForm()
{
    setObjectName(QStringLiteral("cChkClkCyclesDlg"));
    setWindowTitle(tr("Check Clock Cycles Settings"));
    resize(614, 253);
    const QFont arial(QStringLiteral("Arial"), 9);
    auto *grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    // The name is optional; the four labels that get one are those greyed out together with the
    // slider.
    auto label = [&](const QString &text, QWidget *parent, const char *name = nullptr) {
        auto *l = new QLabel(text, parent);
        if (name)
            l->setObjectName(QLatin1String(name));
        l->setFont(arial);
        return l;
    };
    auto group = [&](const QString &title, const char *name) {
        auto *g = new QGroupBox(title, this);
        g->setObjectName(QLatin1String(name));
        g->setFont(arial);
        // A checkable group carries its own tick box, which is why QGroupBox members serve as the
        // ck... check boxes.
        g->setCheckable(true);
        g->setChecked(false);
        return g;
    };

    ckAckClk = group(tr("ACK wait CLK cycles"), "ckAckClk");
    auto *ackRow = new QHBoxLayout(ckAckClk);
    auto *ackLeft = new QVBoxLayout;
    ackLeft->addWidget(label(tr("Startup Slave Count"), ckAckClk));
    spSlaveCnt = new QSpinBox(ckAckClk);
    spSlaveCnt->setObjectName(QStringLiteral("spSlaveCnt"));
    // The upper limit also keeps the value inside the int8_t it is stored in.
    spSlaveCnt->setRange(1, 63);
    spSlaveCnt->setValue(1);
    ackLeft->addWidget(spSlaveCnt);
    ackRow->addLayout(ackLeft);
    ackRow->addWidget(label(tr("It will check the number of clock cycles \nbetween SVD END and ACK is equal to\n2 x "
                               "Slave Count if checked."),
                            ckAckClk));
    grid->addWidget(ckAckClk, 0, 0);

    ckTLMClk = group(tr("TLM wait CLK cycles"), "ckTLMClk");
    auto *tlmRow = new QVBoxLayout(ckTLMClk);
    tlmRow->addWidget(label(
        tr("It will check the number of clock cycles \nbetween ACK and Telemetry is less than \n8 if checked."),
        ckTLMClk));
    grid->addWidget(ckTLMClk, 0, 1);

    ckInitClk = group(tr("N SVC_INIT CLK cycles"), "ckInitClk");
    auto *initRow = new QHBoxLayout(ckInitClk);
    auto *initLeft = new QVBoxLayout;
    initLeft->addWidget(label(tr("The Interface disable timeout (t SVC_timeout)"), ckInitClk));
    auto *sliderRow = new QHBoxLayout;
    SlidTimeout = new QSlider(Qt::Horizontal, ckInitClk);
    SlidTimeout->setObjectName(QStringLiteral("SlidTimeout"));
    // The position is the timeout index itself: 0, 1 and 2 stand for 400, 500 and 600 ns, in line
    // with the three labels below the slider.
    SlidTimeout->setRange(0, 2);
    SlidTimeout->setPageStep(1);
    SlidTimeout->setValue(0);
    SlidTimeout->setTracking(true);
    SlidTimeout->setTickPosition(QSlider::TicksBelow);
    SlidTimeout->setTickInterval(1);
    QFont ten(QStringLiteral("Arial"), 10);
    ten.setWeight(QFont::Normal);
    SlidTimeout->setFont(ten);
    SlidTimeout->setAutoFillBackground(false);
    // Matches the unticked group; on_ckInitClk_clicked enables the slider and its labels together.
    SlidTimeout->setEnabled(false);
    sliderRow->addWidget(SlidTimeout, 10);
    sliderRow->addItem(new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    // Item 1 is the spacer just added. With stretch 10 for the slider and 1 for the spacer, the
    // slider takes about ten parts in eleven of the width.
    sliderRow->setStretch(1, 1);
    initLeft->addLayout(sliderRow);
    auto *marks = new QHBoxLayout;
    lb400 = label(QStringLiteral("400"), ckInitClk, "lb400");
    lb500 = label(QStringLiteral("500"), ckInitClk, "lb500");
    lb600 = label(QStringLiteral("600"), ckInitClk, "lb600");
    lbUnit = label(QStringLiteral("ns"), ckInitClk, "lbUnit");
    marks->addWidget(lb400);
    marks->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    marks->addWidget(lb500);
    marks->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    marks->addWidget(lb600);
    marks->addWidget(lbUnit);
    initLeft->addLayout(marks);
    initRow->addLayout(initLeft);
    QLabel *initText =
        label(tr("It will check the N SVC_INIT clock cycles \nis less than 8 when timeout if checked."), ckInitClk);
    initText->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    initRow->addWidget(initText);
    grid->addWidget(ckInitClk, 1, 0, 1, 2);

    auto *buttons = new QHBoxLayout;
    buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    // Each call also appends its button to the row, so the order of the calls is the order on
    // screen, to the right of the expanding spacer.
    auto button = [&](const QString &text, const char *name, const char *icon) {
        auto *b = new QPushButton(QIcon(QLatin1String(icon)), text, this);
        b->setObjectName(QLatin1String(name));
        b->setMinimumWidth(80);
        b->setFont(QFont(QStringLiteral("Arial")));
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    bnOK = button(tr("OK"), "bnOK", ":/icon/res/WZK_BTN_OK.png");
    bnCancel = button(tr("Cancel"), "bnCancel", ":/icon/res/WZK_BTN_CANCEL.png");
    grid->addLayout(buttons, 2, 0, 1, 2);
}

// The setting is written before accept(), so a caller that sees Accepted can read it at once.
void cChkClkCyclesDlg::on_bnOK_clicked()
{
    if (m_pSetting) {
        m_pSetting->fChkAckClk = ckAckClk->isChecked();
        m_pSetting->fChkTLMClk = ckTLMClk->isChecked();
        m_pSetting->fChkInitClk = ckInitClk->isChecked();
        m_pSetting->i8SlaveCount = int8_t(spSlaveCnt->value() & 0xFF);
        m_pSetting->iTimeoutIndex = SlidTimeout->value();
        // Ticks depend on the sample rate, which this dialog does not know. The caller has to work
        // them out again from the index, as DUZ3_Trigger does after OK.
        m_pSetting->u8TimeoutTicks = 0;
    }
    accept();
}

void cChkClkCyclesDlg::on_bnCancel_clicked()
{
    reject();
}

void cChkClkCyclesDlg::on_ckAckClk_clicked(bool checked)
{
    spSlaveCnt->setEnabled(checked);
}

void cChkClkCyclesDlg::on_ckInitClk_clicked(bool checked)
{
    // The list type is spelled out because a QSlider pointer and QLabel pointers have no common
    // type that the compiler could deduce.
    for (QWidget *w : std::initializer_list<QWidget *>{SlidTimeout, lb400, lb500, lb600, lbUnit})
        w->setEnabled(checked);
}

void cChkClkCyclesDlg::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    // Short marks under the slider's three positions, beside the slider's own ticks.
    const QRect g = SlidTimeout->geometry();
    const int range = SlidTimeout->maximum() - SlidTimeout->minimum();
    // Equal limits would make the next line divide by zero.
    if (range <= 0)
        return;
    const int step = (g.right() - g.left() - 23) / range;
    QPainter painter(this);
    for (int i = 0; i <= range; ++i) {
        const int x = g.left() + 12 + i * (step + 10);
        painter.drawLine(x, g.top() + 290, x, g.top() + 295);
    }
}
