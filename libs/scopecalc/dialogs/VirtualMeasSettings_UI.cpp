/*
 * Supplies what the measurement settings pages have in common: converting threshold text to a
 * number and back, running the threshold menu, filling and reading channel lists, and building the
 * repeated form widgets. While a page is open, a threshold exists as the text of its button:
 * ThresholdTriggered changes that text and StoreThreshold parses it when the page saves. A
 * percentage is held as a fraction with the volts flag 0, a voltage in volts with the flag 1.
 * Channels count from 0 in the settings and from 1 on screen.
 */
#include "libs/scopecalc/dialogs/VirtualMeasSettings_UI.h"

#include "libs/scopecalc/dialogs/JxMeasAdjustThresUI.h"

#include "common/format/ScopeNames.h"
#include "core/seams/ModalDialogs.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

// Only the font and the parent are used here. Each page has to build its widgets and read the
// channel record in its own constructor.
VirtualMeasSettings_UI::VirtualMeasSettings_UI(QFont font, _OneMeasureSettings *, CtrlPanelParam *, QWidget *parent)
    : QWidget(parent), m_font(font)
{
}

// The first unit of the table found anywhere in the text, in either case, decides the scale. The
// outputs are written only on success, and either pointer may be null.
bool VirtualMeasSettings_UI::ParseThreshold(const QString &text, double *value, int *inVolts)
{
    struct Unit
    {
        const char *suffix;
        int maxPoints; // decimal points allowed
        double factor;
        int volts;
    };
    // The order matters: "mV" and "KV" both contain "V" and must be tried first. Otherwise "250mV"
    // would match "V" and leave "250m", which does not read as a number. As it stands, "250mV"
    // gives 0.25, "2KV" gives 2000 and "50%" gives 0.5.
    static const Unit units[] = {{"mV", 0, 0.001, 1}, {"KV", 1, 1000.0, 1}, {"V", 1, 1.0, 1}, {"%", 0, 0.01, 0}};
    for (const Unit &unit : units) {
        const QString suffix = QString::fromLatin1(unit.suffix);
        if (!text.contains(suffix, Qt::CaseInsensitive))
            continue;
        QString rest = text;
        rest.remove(suffix, Qt::CaseInsensitive);
        // Millivolts and percent take whole numbers only, so "12.5%" is refused while "1.25V"
        // passes.
        if (rest.count(QLatin1Char('.')) > unit.maxPoints)
            return false;
        bool ok = false;
        double number = rest.toDouble(&ok);
        // A bare "V" is therefore accepted as 0 volts.
        if (!ok)
            number = 0.0; // a rest that does not read counts as 0
        // The limit applies to the number as typed, before scaling: 100% passes and 101% is
        // refused.
        if (unit.volts == 0 && number > 100.0)
            return false;
        if (value)
            *value = number * unit.factor;
        if (inVolts)
            *inVolts = unit.volts;
        return true;
    }
    // Text without a known unit is refused, so a plain "50" is not taken as either percent or
    // volts.
    return false;
}

QString VirtualMeasSettings_UI::ThresholdText(double value, int inVolts)
{
    // Six significant digits are kept, so 1.2345678 becomes "1.23457V". Millivolt input comes back
    // in volts: 0.25 shows as "0.25V".
    if (inVolts != 0)
        return QString::number(value, 'g', 6) + QLatin1Char('V');
    // Rounding to a whole percent keeps the text readable by ParseThreshold, which allows no
    // decimal point before "%". A stored 0.286 shows as "29%" and is saved again as 0.29.
    return QString::number(qRound64(value * 100.0)) + QLatin1Char('%');
}

// The button owns the menu as its parent. Nothing is connected here, so the caller must connect
// the menu's triggered signal.
QMenu *VirtualMeasSettings_UI::CreateStdThresMenu(QToolButton *button)
{
    auto *menu = new QMenu(button);
    menu->clear();
    // The data of each preset is its index in StdThresText.
    for (int data = 0; data < 5; ++data)
        menu->addAction(StdThresText(data))->setData(data);
    menu->addSeparator();
    // The value 6 is what ThresholdTriggered tests for to open the input dialog; it must stay
    // different from the preset numbers.
    menu->addAction(tr("Customize..."))->setData(6);
    button->setMenu(menu);
    return menu;
}

QString VirtualMeasSettings_UI::StdThresText(int data)
{
    switch (data) {
    case 0: return QStringLiteral("90%");
    case 1: return QStringLiteral("80%");
    case 2: return QStringLiteral("50%");
    case 3: return QStringLiteral("20%");
    case 4: return QStringLiteral("10%");
    default: return QStringLiteral("50%");
    }
}

// A channel that is on gets a square filled with its colour; one that is off shows only the
// outline.
QPixmap VirtualMeasSettings_UI::CreateChannelPixmap(bool on, const QColor &color)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    const QRect square(2, 2, 12, 12);
    if (on)
        painter.fillRect(square, color);
    painter.drawRect(square);
    return pixmap;
}

void VirtualMeasSettings_UI::FillChannelList(QComboBox *box, const CtrlPanelParam *param)
{
    // A null record leaves the list empty, a case that SelectChannel and StoreChannel both
    // tolerate.
    const int count = param ? param->iChannelCount : 0;
    // Bounded by the array size as well as by the record's own count, so a count that is too large
    // cannot read past the channel words. Items are appended, so a second call on the same box
    // would list the channels twice.
    for (int n = 0; n < CtrlPanelParam::kChannels && n < count; ++n) {
        const bool on = (uint64_t(param->i64ChannelWord[n]) & CtrlPanelParam::kChannelOff) == 0;
        // The text is deliberately outside tr(): SelectChannel looks up exactly this wording and
        // StoreChannel takes the number after the space.
        box->addItem(QIcon(CreateChannelPixmap(on, dso::ChannelColor(n))), QStringLiteral("Channel %1").arg(n + 1));
    }
    box->setIconSize(QSize(16, 16));
}

void VirtualMeasSettings_UI::SelectChannel(QComboBox *box, int source)
{
    // The channel is found by its text: source 2 looks for "Channel 3". A source that is not
    // listed falls back to the first item, and saving then stores that channel.
    const int index = box->findText(QStringLiteral("Channel %1").arg(source + 1), Qt::MatchExactly | Qt::MatchCaseSensitive);
    box->setCurrentIndex(index >= 0 ? index : 0);
}

void VirtualMeasSettings_UI::StoreChannel(const QComboBox *box, int32_t *source)
{
    // "Channel 3" splits into two parts and stores 2. Empty text gives a single part, so the
    // source is left alone.
    const QStringList parts = box->currentText().split(QLatin1Char(' '));
    if (parts.size() < 2)
        return;
    *source = parts.at(1).toInt() - 1;
}

void VirtualMeasSettings_UI::StoreThreshold(const QToolButton *button, double *value, int32_t *inVolts)
{
    // Parsing into locals means the value and its unit flag change together or not at all. A
    // button still showing "..." has no unit, so the entry keeps its old level.
    double v = 0.0;
    int volts = 0;
    if (!ParseThreshold(button->text(), &v, &volts))
        return;
    *value = v;
    *inVolts = volts;
}

QMenu *VirtualMeasSettings_UI::InitThreshold(QToolButton *button, const char *startText)
{
    // The start text replaces the "..." from ThresholdButton and is shown until a page loads a
    // stored level.
    QMenu *menu = CreateStdThresMenu(button);
    button->setText(QString::fromLatin1(startText));
    return menu;
}

// A preset goes straight onto the button. The custom entry opens a dialog, and its text reaches
// the button only if ParseThreshold accepts it; otherwise the button keeps its old text. The
// settings entry is not touched here.
void VirtualMeasSettings_UI::ThresholdTriggered(QToolButton *button, QAction *action)
{
    if (!action)
        return;
    bool ok = false;
    const int data = action->data().toInt(&ok);
    // An action without numeric data is ignored rather than read as preset 0.
    if (!ok)
        return;
    if (data != 6) {
        button->setText(StdThresText(data));
        return;
    }
    QString text = button->text();
    {
        // The dialog starts from the button's current text. If it is cancelled, that same text
        // goes through the checks below. The inner block destroys the dialog before a message box
        // can open.
        JxMeasAdjustThresUI dialog(m_font, text, nullptr);
        if (modalDialogs().execDialog(dialog) == QDialog::Accepted)
            text = dialog.GetThresText();
    }
    // Spaces are removed first, so "1.5 V" ends up on the button as "1.5V". An empty result leaves
    // without a warning.
    text.remove(QLatin1Char(' '));
    if (text.isEmpty())
        return;
    // Null outputs make this a pure check. The button keeps the text as typed, so "250mV" stays in
    // millivolts until the level is saved and loaded again.
    if (ParseThreshold(text, nullptr, nullptr)) {
        button->setText(text);
        return;
    }
    QMessageBox box(QMessageBox::Warning, tr("Error"), tr("Input Threshold is Invalid") + QStringLiteral("!!"),
                    QMessageBox::Ok, this);
    box.setDefaultButton(QMessageBox::NoButton);
    modalDialogs().execMessageBox(box);
}

void VirtualMeasSettings_UI::LoadTimeRange(QGroupBox *group, const _OneMeasureSettings *settings)
{
    // This only ever clears the check mark. When flag0 is set, the mark stays as it was, and
    // MeasTimeRangeForm builds the group unchecked.
    group->setEnabled(false);
    if (!settings->flag0)
        group->setChecked(false);
}

void VirtualMeasSettings_UI::StoreTimeRange(const QGroupBox *group, _OneMeasureSettings *settings)
{
    // The spin boxes are not read: both ends become -1 whatever they show, and flag0 follows the
    // group's check mark.
    settings->rangeStart = -1;
    settings->rangeEnd = -1;
    settings->flag0 = group->isChecked();
}

// ---- Shared form parts.

QFont MeasForm::ArialPt(int points)
{
    QFont font(QStringLiteral("Arial"));
    // Qt requires a point size above zero, so 0 or less keeps the default size.
    if (points > 0)
        font.setPointSize(points);
    return font;
}

QComboBox *MeasForm::ChannelBox(QWidget *parent, const char *name, int minWidth)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    box->setMinimumWidth(minWidth);
    box->setFont(ArialPt(9));
    return box;
}

QToolButton *MeasForm::ThresholdButton(QWidget *parent, const char *name)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(QStringLiteral("..."));
    button->setMinimumWidth(100);
    // One click opens the menu at once, so the button needs InitThreshold before it is of use.
    button->setPopupMode(QToolButton::InstantPopup);
    return button;
}

QLabel *MeasForm::Label(QWidget *parent, const char *name, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

QCheckBox *MeasForm::AllWaveBox(QWidget *parent, const QString &text)
{
    auto *box = new QCheckBox(text, parent);
    box->setObjectName(QStringLiteral("ckAllWave"));
    box->setChecked(false);
    return box;
}

QRadioButton *MeasForm::Radio(QWidget *parent, const char *name, const QString &text)
{
    auto *radio = new QRadioButton(text, parent);
    radio->setObjectName(QString::fromLatin1(name));
    return radio;
}

void MeasForm::CheckRadio(std::initializer_list<QRadioButton *> group, QRadioButton *which)
{
    // Exclusive buttons cannot all be cleared while they exclude each other.
    for (QRadioButton *radio : group)
        radio->setAutoExclusive(false);
    // With a null `which` no button matches, so all end up unchecked. The passes must stay
    // separate: exclusion has to be off on every button before the first check mark changes, and
    // return only after the last.
    for (QRadioButton *radio : group)
        radio->setChecked(radio == which);
    for (QRadioButton *radio : group)
        radio->setAutoExclusive(true);
}

// The widgets belong to the page through their parents, and the returned struct merely points at
// them. The group is not yet in the page's own layout; the caller adds it there.
MeasForm::SourceGroup MeasForm::BuildSource(QWidget *page, const char *groupName, const QString &title,
                                            const char *layoutName, const char *rowName, const char *channelName,
                                            int minWidth)
{
    SourceGroup source;
    source.group = new QGroupBox(title, page);
    source.group->setObjectName(QString::fromLatin1(groupName));
    source.group->setFont(ArialPt(9));
    source.layout = new QVBoxLayout(source.group);
    source.layout->setObjectName(QString::fromLatin1(layoutName));
    source.layout->setContentsMargins(6, 6, 0, 6);
    auto *row = new QHBoxLayout();
    row->setObjectName(QString::fromLatin1(rowName));
    source.channel = ChannelBox(source.group, channelName, minWidth);
    row->addWidget(source.channel);
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    row->setStretch(0, 1);
    row->setStretch(1, 1);
    source.layout->addLayout(row);
    return source;
}

MeasThresholdRow MeasForm::AddThresholdRow(QWidget *parent, QVBoxLayout *layout, const char *rowName,
                                           const char *labelName, const QString &text, const char *buttonName)
{
    auto *row = new QHBoxLayout();
    row->setObjectName(QString::fromLatin1(rowName));
    // The margins are read back so that only the bottom one changes and the other three keep their
    // defaults.
    const QMargins m = row->contentsMargins();
    row->setContentsMargins(m.left(), m.top(), m.right(), 0);
    MeasThresholdRow result;
    result.label = Label(parent, labelName, text);
    result.button = ThresholdButton(parent, buttonName);
    row->addWidget(result.label);
    row->addWidget(result.button);
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    row->setStretch(0, 1);
    row->setStretch(1, 1);
    row->setStretch(2, 2);
    layout->addLayout(row);
    return result;
}

// Must run before applyFont, which uses every pointer set here. The group is added at the end of
// `outer`, so the order of calls in a page decides its position.
void MeasTimeRangeForm::build(QWidget *page, QVBoxLayout *outer)
{
    gbTimeRange = new QGroupBox(tr("Time Range:"), page);
    gbTimeRange->setObjectName(QStringLiteral("gbTimeRange"));
    gbTimeRange->setFont(MeasForm::ArialPt(9));
    gbTimeRange->setCheckable(true);
    gbTimeRange->setChecked(false);
    auto *v = new QVBoxLayout(gbTimeRange);
    v->setObjectName(QStringLiteral("verticalLayout_4"));
    v->setContentsMargins(6, 6, 0, 6);
    auto *h = new QHBoxLayout();
    h->setObjectName(QStringLiteral("horizontalLayout_4"));
    h->setContentsMargins(h->contentsMargins().left(), h->contentsMargins().top(), h->contentsMargins().right(), 0);
    label_3 = MeasForm::Label(gbTimeRange, "label_3", tr("From:"));
    auto spin = [&](const char *name) {
        auto *sp = new QSpinBox(gbTimeRange);
        sp->setObjectName(QString::fromLatin1(name));
        sp->setMinimum(1);
        sp->setSuffix(tr(" Sample(s)"));
        sp->setPrefix(QString());
        return sp;
    };
    spStart = spin("spStart");
    label_4 = MeasForm::Label(gbTimeRange, "label_4", tr("To:"));
    spEnd = spin("spEnd");
    lbTimeUnit = MeasForm::Label(gbTimeRange, "lbTimeUnit", tr("(Unit: ns/S)"));
    h->addWidget(label_3);
    h->addWidget(spStart);
    h->addWidget(label_4);
    h->addWidget(spEnd);
    h->addWidget(lbTimeUnit);
    h->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    v->addLayout(h);
    outer->addWidget(gbTimeRange);
}

void MeasTimeRangeForm::applyFont(const QFont &font)
{
    // The casts give the braced list a single element type, which a range loop over different
    // widget classes needs.
    for (QWidget *w : {static_cast<QWidget *>(gbTimeRange), static_cast<QWidget *>(label_3),
                       static_cast<QWidget *>(spStart), static_cast<QWidget *>(label_4),
                       static_cast<QWidget *>(spEnd), static_cast<QWidget *>(lbTimeUnit)})
        w->setFont(font);
}
