/*
 * Builds and runs the controls that the channel panels have in common, and leaves the settings
 * record to the derived panel. The panel calls BeginForm, adds its rows, connects the controls,
 * makes its menus and ends with FinishForm. After that, clicks, label edits and wheel turns pass
 * through small slots or the event filter into virtual methods that change the record. The flag
 * m_fModalInput, set while the panel has an input of its own open, holds back the closing rules
 * until that input is done.
 */
#include "apps/scopeapp/dialogs/ChannelSettingBase.h"

#include "apps/scopeapp/dialogs/ChannelFormParts.h"
#include "apps/scopeapp/dialogs/PopupStyle.h"
#include "apps/scopeapp/dialogs/UserFont.h"
#include "common/format/ScopeFormat.h"
#include "libs/scopecalc/dialogs/JxInputDialog.h"

#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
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
    return button;
}

// A menu button whose icon marks it as one that can also be stepped; FinishForm gives these
// buttons the wheel handling.
QPushButton *SpinButton(QWidget *parent, const char *name)
{
    QPushButton *button = chform::MenuButton(parent, name, QSize(18, 15));
    button->setIcon(QIcon(QStringLiteral(":/Pic/res/BtnSpinIcon.png")));
    return button;
}

} // namespace

// Only the pointer to the name is kept, so the string must outlive the panel, as a literal does.
// The close timer still reads it long after construction.
ChannelSettingBase::ChannelSettingBase(const char *accessibleName, QWidget *parent)
    : PopupPanel(parent), m_accessibleName(accessibleName)
{
}

// By now the derived part is gone, and a late signal would end in the pure virtual
// onLabelNameChanged. The null test covers a panel that never added a name row.
ChannelSettingBase::~ChannelSettingBase()
{
    // The label field reports its editing as focus leaves it while the widgets go, after the
    // panel's record copy has gone: nothing may reach the panel from then on.
    if (enLabelName)
        enLabelName->disconnect(this);
}

QVBoxLayout *ChannelSettingBase::BeginForm(const QSize &size)
{
    setObjectName(QLatin1String(m_accessibleName));
    setAccessibleName(QLatin1String(m_accessibleName));
    resize(size);
    setMinimumWidth(300);
    setStyleSheet(PopupStyleSheet());
    // Giving the layout the panel as parent installs it as the panel's layout, so this is called
    // once, before any row is added.
    auto *form = new QVBoxLayout(this);
    form->setObjectName(QStringLiteral("verticalLayout"));
    return form;
}

QHBoxLayout *ChannelSettingBase::AddNameRow(QVBoxLayout *form, const QString &onOff, int stretch)
{
    auto *row = new QHBoxLayout();
    row->setObjectName(QStringLiteral("horizontalLayout_2"));
    enLabelName = chform::LabelNameEdit(this);
    row->addWidget(enLabelName, stretch);
    ckOnOff = new QCheckBox(onOff, this);
    ckOnOff->setObjectName(QStringLiteral("ckOnOff"));
    ckOnOff->setFont(chform::Arial(10));
    ckOnOff->setCursor(Qt::PointingHandCursor);
    ckOnOff->setChecked(true);
    row->addWidget(ckOnOff, stretch);
    form->addLayout(row);
    return row;
}

void ChannelSettingBase::AddScaleRow(QVBoxLayout *form, const QString &voltDiv, const QString &position)
{
    auto *grid = new QGridLayout();
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->addWidget(chform::CentredLabel(this, "label_3", voltDiv), 0, 0);
    grid->addWidget(chform::CentredLabel(this, "label_7", position), 0, 1);
    auto *steps = new QGridLayout();
    steps->setObjectName(QStringLiteral("gridLayout_3"));
    steps->setSpacing(2);
    bnVoltDiv = SpinButton(this, "bnVoltDiv");
    steps->addWidget(bnVoltDiv, 0, 0, 1, 2);
    bnVDivS = StepButton(this, "bnVDivS", ":/Pic/res/SineS.png");
    steps->addWidget(bnVDivS, 1, 0);
    bnVDivL = StepButton(this, "bnVDivL", ":/Pic/res/SineL.png");
    steps->addWidget(bnVDivL, 1, 1);
    grid->addLayout(steps, 1, 0);
    bnVoltOfs = SpinButton(this, "bnVoltOfs");
    // Stands in until the panel sets the real text with OffsetText.
    bnVoltOfs->setText(QStringLiteral("+1.00 Scale"));
    // Overrides the NoFocus that MenuButton sets, so a click here can take the focus from the
    // label edit and end its editing.
    bnVoltOfs->setFocusPolicy(Qt::ClickFocus);
    grid->addWidget(bnVoltOfs, 1, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    form->addLayout(grid);
}

void ChannelSettingBase::AddDisplayPositionRow(QVBoxLayout *form, const QString &caption)
{
    lineDisplayPos = chform::Separator(this, "lineDisplayPos");
    form->addWidget(lineDisplayPos);
    auto *grid = new QGridLayout();
    grid->setObjectName(QStringLiteral("gridLayout_5"));
    grid->setSpacing(2);
    grid->setContentsMargins(30, 0, 0, 0);
    lbDisplayPos = new QLabel(caption, this);
    lbDisplayPos->setObjectName(QStringLiteral("lbDisplayPos"));
    grid->addWidget(lbDisplayPos, 0, 0);
    // The buttons start in column 1 and so leave the caption's cell alone.
    chform::AddDisplayPositionButtons(this, grid, bnDisplayPos1, bnDisplayPos2, bnDisplayPos3_2, bnDisplayPos4_2,
                                      bnDisplayPos3, bnDisplayPos4);
    form->addLayout(grid);
}

DisplayPositionRow ChannelSettingBase::PositionRow() const
{
    // The list is filled by position, with the two "_2" buttons last, unlike the order in
    // AddDisplayPositionButtons. All six have the same type, so the compiler would not notice a
    // swap.
    return {lbDisplayPos, lineDisplayPos, bnDisplayPos1, bnDisplayPos2, bnDisplayPos3, bnDisplayPos4, bnDisplayPos3_2, bnDisplayPos4_2};
}

// Needs the name, scale and display-position rows to exist. Return in the label edit raises both
// returnPressed and editingFinished, so onLabelNameChanged can run twice for one edit and has to
// compare with the stored name.
void ChannelSettingBase::ConnectControls()
{
    connect(enLabelName, &QLineEdit::editingFinished, this, &ChannelSettingBase::on_enLabelName_editingFinished);
    connect(enLabelName, &QLineEdit::returnPressed, this, &ChannelSettingBase::on_enLabelName_returnPressed);
    connect(ckOnOff, &QCheckBox::clicked, this, &ChannelSettingBase::on_ckOnOff_clicked);
    connect(bnVDivL, &QToolButton::clicked, this, &ChannelSettingBase::on_bnVDivL_clicked);
    connect(bnVDivS, &QToolButton::clicked, this, &ChannelSettingBase::on_bnVDivS_clicked);
    connect(bnDisplayPos1, &QToolButton::clicked, this, &ChannelSettingBase::on_bnDisplayPos1_clicked);
    connect(bnDisplayPos2, &QToolButton::clicked, this, &ChannelSettingBase::on_bnDisplayPos2_clicked);
    connect(bnDisplayPos3, &QToolButton::clicked, this, &ChannelSettingBase::on_bnDisplayPos3_clicked);
    connect(bnDisplayPos3_2, &QToolButton::clicked, this, &ChannelSettingBase::on_bnDisplayPos3_2_clicked);
    connect(bnDisplayPos4, &QToolButton::clicked, this, &ChannelSettingBase::on_bnDisplayPos4_clicked);
    connect(bnDisplayPos4_2, &QToolButton::clicked, this, &ChannelSettingBase::on_bnDisplayPos4_2_clicked);
}

void ChannelSettingBase::ShowLabel(const QString &placeholder, const QString &text, const QColor &colour)
{
    enLabelName->setPlaceholderText(placeholder);
    enLabelName->setText(text);
    enLabelName->setStyleSheet(QStringLiteral("background-color: %1").arg(colour.name()));
}

// Comes last in a panel's construction: the font reaches only widgets that exist by now, and the
// filters need both scale buttons. Here adjustSize replaces the height given to BeginForm, while
// the minimum width of 300 still holds.
void ChannelSettingBase::FinishForm(bool fontOnPositionButtons)
{
    bnVoltDiv->installEventFilter(this);
    bnVoltOfs->installEventFilter(this);
    adjustSize();
    const QFont font = UserFont(1);
    setFont(font);
    // The form parts were given fonts of their own, which block inheritance from the panel, so the
    // user's font is set on each widget directly. The search covers nested children too.
    for (QWidget *w : findChildren<QWidget *>()) {
        if (qobject_cast<QMenu *>(w) || w == lbDisplayPos)
            continue;
        if (!fontOnPositionButtons && w->objectName().startsWith(QLatin1String("bnDisplayPos")))
            continue;
        w->setFont(font);
    }
    update();
}

QString ChannelSettingBase::Format(double value) const
{
    return Current() ? dso::FormatCurrent(value, 0, true) : dso::FormatVoltage(value, 0, true);
}

QString ChannelSettingBase::OffsetText(double perDiv, double position, const QString &div) const
{
    const double product = std::trunc(perDiv * position);
    const QString v = product == 0 ? (Current() ? QStringLiteral("0 A") : QStringLiteral("0 V")) : Format(product);
    const QString sign = position >= 0 ? QStringLiteral("+") : QString();
    char number[64];
    std::snprintf(number, sizeof number, "%.2f", position);
    return sign + QLatin1String(number) + QStringLiteral(" ") + div + QStringLiteral("\r\n") + sign + v +
           QStringLiteral(" ");
}

// Both menus must already have been made with MenuOf. Their entries are deleted and rebuilt, so a
// slot reads what it needs from its action before calling this.
void ChannelSettingBase::FillScaleMenus(const QList<int64_t> &steps, double factor, double perDiv, const QString &div,
                                        const QString &customize)
{
    voltDivMenu->clear();
    // The data is the index in steps, not the value shown, so the menu must be refilled whenever
    // the list changes. A step of 500 with factor 10 is shown as Format(5000).
    for (int i = 0; i < steps.size(); ++i)
        voltDivMenu->addAction(Format(std::trunc(double(steps.at(i)) * factor)))->setData(i);
    chform::FillOffsetMenu(voltOfsMenu, perDiv, Current(), [this](double v) { return Format(v); }, div, customize);
}

bool ChannelSettingBase::ChooseOffset(QAction *pAction, double current, const QString &title, const QString &prompt,
                                      double &chosen)
{
    // Entries for whole divisions carry data, 0 included, and are answered at once; the entry
    // without data opens the input.
    if (pAction->data().isValid()) {
        chosen = pAction->data().toInt();
        return true;
    }
    bool ok = false;
    // Set around the input alone, so that on_CloseTimer and the loss of focus to the input do not
    // close the panel meanwhile.
    m_fModalInput = true;
    const double value = dso::JxInputDialog::getDouble(this, title, prompt, QPixmap(), current, -150.0, 150.0, 1, &ok);
    m_fModalInput = false;
    // On cancel, chosen keeps the caller's value, which lets a caller pass its live field.
    if (ok)
        chosen = value;
    return ok;
}

void ChannelSettingBase::on_ColorMenuTriggered(QAction *) {}

bool ChannelSettingBase::eventFilter(QObject *watched, QEvent *event)
{
    // The type test makes the cast below valid. An upward turn means a larger scale or a higher
    // position.
    if (event->type() == QEvent::Wheel) {
        const int delta = static_cast<QWheelEvent *>(event)->angleDelta().y();
        if (watched == bnVoltDiv)
            StepVoltDiv(delta > 0);
        else if (watched == bnVoltOfs)
            StepPosition(delta);
    }
    // The base filter returns false, so the wheel event still goes on to the button after the
    // step.
    return QWidget::eventFilter(watched, event);
}

// Closes the panel even while its own input is open. The forced flag must be set before close(),
// since RefusesClose would otherwise answer true in that state. Deletion waits for the event loop,
// so the caller can still return through the panel.
void ChannelSettingBase::on_ForceClose()
{
    m_closeTimer.stop();
    m_fForced = true;
    close();
    deleteLater();
}

void ChannelSettingBase::on_CloseTimer()
{
    // The panel stays while the mouse is inside it or an input is open, and, by the next test,
    // while the mouse is over something bearing the panel's accessible name, such as one of its
    // menus.
    if (m_fMouseInside || m_fModalInput)
        return;
    if (MouseOverAccessibleName(QLatin1String(m_accessibleName)))
        return;
    CloseAndDelete();
}

void ChannelSettingBase::on_enLabelName_editingFinished()
{
    onLabelNameChanged();
}

void ChannelSettingBase::on_enLabelName_returnPressed()
{
    onLabelNameChanged();
}

void ChannelSettingBase::on_bnVDivL_clicked()
{
    StepVoltDiv(true);
}

void ChannelSettingBase::on_bnVDivS_clicked()
{
    StepVoltDiv(false);
}

// The masks are single bits, one for each display window. The plain and "_2" buttons of a number
// share a bit, 4 for both threes and 8 for both fours, so the record does not tell which of the
// two was clicked.
void ChannelSettingBase::on_bnDisplayPos1_clicked() { SetDisplayPosition(1); }
void ChannelSettingBase::on_bnDisplayPos2_clicked() { SetDisplayPosition(2); }
void ChannelSettingBase::on_bnDisplayPos3_clicked() { SetDisplayPosition(4); }
void ChannelSettingBase::on_bnDisplayPos3_2_clicked() { SetDisplayPosition(4); }
void ChannelSettingBase::on_bnDisplayPos4_clicked() { SetDisplayPosition(8); }
void ChannelSettingBase::on_bnDisplayPos4_2_clicked() { SetDisplayPosition(8); }

void ChannelSettingBase::SetFrameColour(const QColor &colour)
{
    m_frameColour = colour.isValid() ? colour : QColor(Qt::white);
}

void ChannelSettingBase::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    // drawRect with a one-pixel pen reaches one pixel past the given width and height. For a panel
    // 300 wide the width becomes 299, and the outline runs over columns 0 to 299 instead of
    // falling outside.
    const QRect r = rect().adjusted(0, 0, -1, -1);
    painter.setPen(QColor(192, 192, 192));
    painter.drawRect(r);
    painter.setPen(m_frameColour);
    // The frame is five pixels thick: grey at inset 0, the channel's colour at 1 to 3, and grey
    // again at 4.
    for (int inset = 1; inset <= 3; ++inset)
        painter.drawRect(r.adjusted(inset, inset, -inset, -inset));
    painter.setPen(QColor(192, 192, 192));
    painter.drawRect(r.adjusted(4, 4, -4, -4));
}
