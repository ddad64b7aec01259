/*
 * Shows a recommended capture set-up beside the current one and lets the user choose between them
 * row by row. Two parallel button lists hold the columns, and a row number links the two buttons
 * of a pair, so a click on one clears the other. The constructor fills both columns and settles
 * the rows whose texts are equal. Pressing OK turns the choices into bits in m_iFlags, where a set
 * row bit means that the recommended value is wanted. The dialog applies nothing itself.
 */
#include "apps/mixscope/subwindow/toolbar/QuickSetConfirmDialog.h"

#include "apps/mixscope/subwindow/VirtualSubWindow.h"
#include "common/pictures/Pictures.h"
#include "apps/mixscope/services/lists/ProtocolTriggerNames.h"
#include "core/format/UnitFormat.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMetaObject>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Row numbers are shared by the grid and both button lists: 0 trigger, 1 sampling rate, 2
// threshold, 3 slot, 4 channel labels.
constexpr int kRows = 5;
constexpr int kSlotRow = 3;
constexpr int kLabelRow = 4;
constexpr int kMaxThresholds = 16;
// Up to this recommended rate, 50 MHz, the analog recording box starts ticked.
constexpr int64_t kAnalogDefaultLimit = 50000000;

const char kOptionStyle[] =
    "QPushButton{selection-color: black;selection-background-color: rgb(154, 182, 205);"
    "background-color: rgb(227, 242, 255);padding: 2px;border-radius: 3px;}"
    "QPushButton:hover{background-color: rgb(195, 215, 234);}";

// Formats a threshold given in millivolts: 1000 becomes 1000mV and 1650 becomes 1.65V. Negative
// values stay in millivolts whatever their size, since they too are below the limit.
QString ThresholdText(int64_t mv)
{
    if (mv <= 1000)
        return QString::number(mv) + QStringLiteral("mV");
    return QString::number(double(mv) / 1000.0, 'g', 6) + QStringLiteral("V");
}

} // namespace

// Holds plain pointers to the widgets. The widgets belong to the dialog through Qt's parent links,
// so deleting this object does not delete them.
class Ui_QuickSetConfirmDialog
{
public:
    QVBoxLayout *verticalLayout;
    QHBoxLayout *horizontalLayout;
    QLabel *label;
    QLabel *lbQuickSetType;
    QFrame *line;
    QGridLayout *gridLayout;
    QLabel *lbRecTitle;
    QLabel *lbCurTitle;
    QLabel *lbTrigCaption;
    QLabel *lbSRCaption;
    QLabel *lbThresCaption;
    QLabel *lbPortSelCaption;
    QLabel *lbLabelCaption;
    QPushButton *bnRecTrig, *bnCurTrig, *bnRecSR, *bnCurSR, *bnRecThres, *bnCurThres, *bnRecSlot, *bnCurSlot,
        *bnRecLabel, *bnCurLabel;
    QFrame *line_2;
    QGroupBox *gbCaptureSetting;
    QVBoxLayout *verticalLayout_2;
    QCheckBox *ckTransMode;
    QCheckBox *ckAnalogCh;
    QHBoxLayout *horizontalLayout_2;
    QPushButton *bnOK;
    QPushButton *bnCancel;

    // Builds the widgets, then sets their texts, then connects slots by name. The object names
    // matter for the last step and have to be in place before it.
    void setupUi(QDialog *d)
    {
        d->setObjectName(QStringLiteral("QuickSetConfirmDialog"));
        d->resize(637, 392);
        d->setFont(QFont(QStringLiteral("Arial")));
        d->setWindowIcon(QIcon(QStringLiteral(":/icon/res/WZK_ ProtocolCfg.png")));
        verticalLayout = new QVBoxLayout(d);
        horizontalLayout = new QHBoxLayout();
        QFont big(QStringLiteral("Arial"), 12);
        label = NewLabel(d, "label");
        label->setFont(big);
        lbQuickSetType = NewLabel(d, "lbQuickSetType");
        lbQuickSetType->setFont(big);
        horizontalLayout->addWidget(label);
        horizontalLayout->addWidget(lbQuickSetType, 1);
        verticalLayout->addLayout(horizontalLayout);
        line = NewLine(d, "line");
        verticalLayout->addWidget(line);

        gridLayout = new QGridLayout();
        gridLayout->setObjectName(QStringLiteral("gridLayout"));
        QFont bold(QStringLiteral("Arial"));
        bold.setBold(true);
        lbRecTitle = NewLabel(d, "lbRecTitle");
        lbCurTitle = NewLabel(d, "lbCurTitle");
        for (QLabel *t : {lbRecTitle, lbCurTitle}) {
            t->setFont(bold);
            t->setAlignment(Qt::AlignCenter);
        }
        gridLayout->addWidget(lbRecTitle, 0, 1);
        gridLayout->addWidget(lbCurTitle, 0, 2);
        lbTrigCaption = NewLabel(d, "lbTrigCaption");
        lbSRCaption = NewLabel(d, "lbSRCaption");
        lbThresCaption = NewLabel(d, "lbThresCaption");
        lbPortSelCaption = NewLabel(d, "lbPortSelCaption");
        lbLabelCaption = NewLabel(d, "lbLabelCaption");
        QLabel *captions[kRows] = {lbTrigCaption, lbSRCaption, lbThresCaption, lbPortSelCaption, lbLabelCaption};
        // Pointers to the members, because the buttons do not exist yet; the loop below creates
        // each one and stores it through these arrays. All five arrays must keep the same row
        // order.
        QPushButton **rec[kRows] = {&bnRecTrig, &bnRecSR, &bnRecThres, &bnRecSlot, &bnRecLabel};
        QPushButton **cur[kRows] = {&bnCurTrig, &bnCurSR, &bnCurThres, &bnCurSlot, &bnCurLabel};
        const char *recNames[kRows] = {"bnRecTrig", "bnRecSR", "bnRecThres", "bnRecSlot", "bnRecLabel"};
        const char *curNames[kRows] = {"bnCurTrig", "bnCurSR", "bnCurThres", "bnCurSlot", "bnCurLabel"};
        QPalette palette;
        palette.setColor(QPalette::Active, QPalette::ButtonText, QColor(0, 128, 0));
        palette.setColor(QPalette::Inactive, QPalette::ButtonText, QColor(0, 128, 0));
        palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(120, 120, 120));
        for (int r = 0; r < kRows; ++r) {
            captions[r]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            // Rich text is needed for the captions that carry a coloured hint on a second line.
            captions[r]->setTextFormat(Qt::RichText);
            // Grid row 0 holds the column titles, so option row r sits in grid row r + 1.
            gridLayout->addWidget(captions[r], r + 1, 0);
            *rec[r] = NewOption(d, recNames[r], palette);
            *cur[r] = NewOption(d, curNames[r], palette);
            gridLayout->addWidget(*rec[r], r + 1, 1);
            gridLayout->addWidget(*cur[r], r + 1, 2);
        }
        gridLayout->setColumnStretch(1, 1);
        gridLayout->setColumnStretch(2, 1);
        verticalLayout->addLayout(gridLayout);
        line_2 = NewLine(d, "line_2");
        verticalLayout->addWidget(line_2);

        gbCaptureSetting = new QGroupBox(d);
        gbCaptureSetting->setObjectName(QStringLiteral("gbCaptureSetting"));
        verticalLayout_2 = new QVBoxLayout(gbCaptureSetting);
        ckTransMode = new QCheckBox(gbCaptureSetting);
        ckTransMode->setObjectName(QStringLiteral("ckTransMode"));
        ckAnalogCh = new QCheckBox(gbCaptureSetting);
        ckAnalogCh->setObjectName(QStringLiteral("ckAnalogCh"));
        verticalLayout_2->addWidget(ckTransMode);
        verticalLayout_2->addWidget(ckAnalogCh);
        verticalLayout->addWidget(gbCaptureSetting);

        horizontalLayout_2 = new QHBoxLayout();
        horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
        // The expanding spacer pushes both buttons to the right edge.
        horizontalLayout_2->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
        bnOK = new QPushButton(d);
        bnOK->setObjectName(QStringLiteral("bnOK"));
        bnOK->setMinimumWidth(80);
        bnOK->setIcon(QIcon(QStringLiteral(":/icon/res/WZK_BTN_OK.png")));
        bnCancel = new QPushButton(d);
        bnCancel->setObjectName(QStringLiteral("bnCancel"));
        bnCancel->setMinimumWidth(80);
        bnCancel->setIcon(QIcon(QStringLiteral(":/icon/res/WZK_BTN_CANCEL.png")));
        horizontalLayout_2->addWidget(bnOK);
        horizontalLayout_2->addWidget(bnCancel);
        verticalLayout->addLayout(horizontalLayout_2);

        retranslateUi(d);
        // Connects slots named after a child object and its signal, such as on_bnOK_clicked.
        // Renaming bnOK, bnCancel or ckAnalogCh without its slot would silently leave that control
        // without effect.
        QMetaObject::connectSlotsByName(d);
    }

    void retranslateUi(QDialog *d)
    {
        // The lambda gets its text through a variable, which the translation tools cannot extract,
        // hence the QT_TRANSLATE_NOOP marks around the literals. Their context must equal the one
        // used here, or the lookup finds nothing.
        auto translated = [](const char *t) { return QCoreApplication::translate("QuickSetConfirmDialog", t); };
        // Joins a caption and a red hint line. The hint is escaped so that its characters cannot
        // be read as markup.
        auto withHint = [&](const char *caption, const char *hint) {
            return translated(caption) + QStringLiteral("<br><span style=\"color:#ff0000;\">") + translated(hint).toHtmlEscaped() +
                   QStringLiteral("</span>");
        };
        d->setWindowTitle(translated(QT_TRANSLATE_NOOP("QuickSetConfirmDialog", "QuickSet Parameter Settings")));
        label->setText(translated(QT_TRANSLATE_NOOP("QuickSetConfirmDialog", "Recommended capture settings for:")));
        // The constructor overwrites this text with the decoder name right after setupUi.
        lbQuickSetType->setText(translated(QT_TRANSLATE_NOOP("QuickSetConfirmDialog", "TextLabel")));
        lbRecTitle->setText(translated(QT_TRANSLATE_NOOP("QuickSetConfirmDialog", "Recommanded")));
        lbCurTitle->setText(translated(QT_TRANSLATE_NOOP("QuickSetConfirmDialog", "Current")));
        lbTrigCaption->setText(translated(QT_TRANSLATE_NOOP("QuickSetConfirmDialog", "Trigger Type")));
        lbSRCaption->setText(withHint(QT_TRANSLATE_NOOP("QuickSetConfirmDialog", "Sampling Rate"), QT_TRANSLATE_NOOP("QuickSetConfirmDialog", "(8x to 10x the DUT signal frequency)")));
        lbThresCaption->setText(withHint(QT_TRANSLATE_NOOP("QuickSetConfirmDialog", "Voltage Threshold"), QT_TRANSLATE_NOOP("QuickSetConfirmDialog", "(Half of the DUT working voltage)")));
        lbPortSelCaption->setText(translated(QT_TRANSLATE_NOOP("QuickSetConfirmDialog", "Slot Select")));
        lbLabelCaption->setText(translated(QT_TRANSLATE_NOOP("QuickSetConfirmDialog", "Channel Settings")));
        // The dash stays on any button for which FillColumn has no value.
        for (QPushButton *b : {bnRecTrig, bnCurTrig, bnRecSR, bnCurSR, bnRecThres, bnCurThres, bnRecSlot, bnCurSlot,
                               bnRecLabel, bnCurLabel})
            b->setText(QStringLiteral("-"));
        gbCaptureSetting->setTitle(translated(QT_TRANSLATE_NOOP("QuickSetConfirmDialog", "Capture Settings")));
        ckTransMode->setText(translated(QT_TRANSLATE_NOOP("QuickSetConfirmDialog", "Enable Transitional Storage")));
        ckAnalogCh->setText(translated(QT_TRANSLATE_NOOP("QuickSetConfirmDialog", "Enable Channel Analog Recording")));
        bnOK->setText(translated(QT_TRANSLATE_NOOP("QuickSetConfirmDialog", "Apply")));
        bnCancel->setText(translated(QT_TRANSLATE_NOOP("QuickSetConfirmDialog", "Cancel")));
    }

private:
    static QLabel *NewLabel(QWidget *parent, const char *name)
    {
        auto *l = new QLabel(parent);
        l->setObjectName(QLatin1String(name));
        return l;
    }
    static QFrame *NewLine(QWidget *parent, const char *name)
    {
        auto *f = new QFrame(parent);
        f->setObjectName(QLatin1String(name));
        f->setFrameShape(QFrame::HLine);
        f->setFrameShadow(QFrame::Sunken);
        return f;
    }
    static QPushButton *NewOption(QWidget *parent, const char *name, const QPalette &palette)
    {
        auto *b = new QPushButton(parent);
        b->setObjectName(QLatin1String(name));
        b->setFont(QFont(QStringLiteral("Arial")));
        b->setPalette(palette);
        return b;
    }
};

// Either record may be null, which leaves dashes in its column. The recommended record is kept by
// pointer and read again when the analog box is clicked, so it must outlive the dialog; the
// current one is read during construction alone.
QuickSetConfirmDialog::QuickSetConfirmDialog(const QString &strDecoderName, QuickSetCaptureParam *pRecommended,
                                             QuickSetCaptureParam *pCurrent, int iThresholdCount, QWidget *pParent)
    : QDialog(pParent), m_pUi(new Ui_QuickSetConfirmDialog), m_pRecommended(pRecommended),
      // The records hold 16 thresholds; a larger count would read past them.
      m_iThresholdCount(std::min(iThresholdCount, kMaxThresholds))
{
    InitPictures();
    m_pUi->setupUi(this);
    // Removes the help button from the title bar and, on Windows, gives the dialog a frame that
    // cannot be resized.
    setWindowFlags((windowFlags() & ~Qt::WindowContextHelpButtonHint) | Qt::MSWindowsFixedSizeDialogHint);
    m_pUi->lbQuickSetType->setText(strDecoderName);

    Ui_QuickSetConfirmDialog &ui = *m_pUi;
    // The order must follow the row numbers, because the handlers address the buttons by index.
    m_lstRecommended = {ui.bnRecTrig, ui.bnRecSR, ui.bnRecThres, ui.bnRecSlot, ui.bnRecLabel};
    m_lstCurrent = {ui.bnCurTrig, ui.bnCurSR, ui.bnCurThres, ui.bnCurSlot, ui.bnCurLabel};
    for (int r = 0; r < kRows; ++r) {
        for (QPushButton *b : {m_lstRecommended[r], m_lstCurrent[r]}) {
            b->setCheckable(true);
            b->setStyleSheet(QString::fromLatin1(kOptionStyle));
            connect(b, &QPushButton::clicked, this, &QuickSetConfirmDialog::on_OptionBtnClicked);
        }
        // Each row starts with the recommended value chosen; the comparison further down reverses
        // this where there is nothing to choose.
        m_lstRecommended[r]->setChecked(true);
        m_lstCurrent[r]->setChecked(false);
    }
    FillColumn(m_lstRecommended, pRecommended);
    FillColumn(m_lstCurrent, pCurrent);
    m_lstRecommended[kLabelRow]->setText(tr("Overwrite"));
    m_lstCurrent[kLabelRow]->setText(tr("Append"));
    // setChecked() does not raise clicked(), so on_ckAnalogCh_clicked does not run here and the
    // rate text from FillColumn stays.
    ui.ckAnalogCh->setChecked(pRecommended && pRecommended->i64SampleRate <= kAnalogDefaultLimit);
    // Rows that read the same offer no choice: the recommended button is disabled and the current
    // one checked, so OK leaves that row's bit out. The test compares the displayed texts, so both
    // columns must be filled first, and two rates that format alike count as equal.
    for (int r = 0; r < kRows; ++r) {
        if (m_lstRecommended[r]->text() == m_lstCurrent[r]->text()) {
            m_lstRecommended[r]->setEnabled(false);
            m_lstRecommended[r]->setChecked(false);
            m_lstCurrent[r]->setChecked(true);
        }
    }
    ui.ckTransMode->hide();
    // Stays 0 until OK is pressed, so a cancelled dialog reports no flags.
    m_iFlags = 0;
    // Comes last so that the icons match the final check state of each row.
    UpdateCheckIcons();
}

QuickSetConfirmDialog::~QuickSetConfirmDialog()
{
    // Frees just the pointer holder; the widgets are destroyed with the dialog as its children.
    delete m_pUi;
}

// A rate of 0 stands for the highest rate and is shown as a word instead of a frequency.
QString QuickSetConfirmDialog::RateText(int64_t rate) const
{
    return rate == 0 ? tr("Maximum") : FormatFrequency(double(rate), 1);
}

// Writes one record into one column of buttons and is called once for each column. The label row
// is not touched, as its texts do not come from the record.
void QuickSetConfirmDialog::FillColumn(const QList<QPushButton *> &lstButtons, const QuickSetCaptureParam *pParam)
{
    // The slot row is hidden before the null check, so it disappears in both columns even without
    // a record.
    m_pUi->lbPortSelCaption->hide();
    lstButtons[kSlotRow]->hide();
    if (!pParam)
        return;
    lstButtons[1]->setText(RateText(pParam->i64SampleRate));

    const int n = m_iThresholdCount;
    // Equal thresholds collapse to a single value: 1650 and 1650 show 1.65V, while 1650 and 900
    // show 1.65V/900mV. With a count of 0 or less no comparison is made and the first threshold is
    // shown.
    bool same = true;
    for (int i = 1; i < n; ++i)
        same = same && pParam->i64Threshold[i] == pParam->i64Threshold[0];
    if (same || n <= 0) {
        lstButtons[2]->setText(ThresholdText(pParam->i64Threshold[0]));
    } else {
        QStringList parts;
        for (int i = 0; i < n; ++i)
            parts << ThresholdText(pParam->i64Threshold[i]);
        lstButtons[2]->setText(parts.join(QLatin1Char('/')));
    }

    QStringList names = ProtocolTriggerNames();
    const QString mii = MiiProtocolDisplayName();
    // Looks for the exact entry in the list, then replaces that text inside every name, so longer
    // names that contain it change as well. Nothing is replaced when either name is missing.
    const QString from = names.contains(QStringLiteral("MII/RMII")) ? QStringLiteral("MII/RMII")
                         : names.contains(QStringLiteral("MII/RMII/RGMII")) ? QStringLiteral("MII/RMII/RGMII")
                                                                            : QString();
    if (!from.isEmpty() && !mii.isEmpty())
        for (QString &name : names)
            name.replace(from, mii);
    // A trigger type outside the name list keeps the dash instead of reading past the end.
    if (pParam->iTrigType >= 0 && pParam->iTrigType < names.size())
        lstButtons[0]->setText(names[pParam->iTrigType]);
}

// Serves the buttons of both columns and makes each pair act like two radio buttons. The sender's
// position in its list gives the row, and the same row in the other list gives its partner.
void QuickSetConfirmDialog::on_OptionBtnClicked()
{
    auto *sender = qobject_cast<QPushButton *>(this->sender());
    int row = m_lstRecommended.indexOf(sender);
    QPushButton *other = row >= 0 ? m_lstCurrent.value(row) : nullptr;
    if (row < 0) {
        row = m_lstCurrent.indexOf(sender);
        other = m_lstRecommended.value(row);
    }
    // Covers a call that did not come from one of the option buttons; past this point both
    // pointers are set.
    if (row < 0)
        return;
    // Clicking a checkable button that is already checked switches it off, so it is set again
    // here. Otherwise the row could end up with no choice at all.
    sender->setChecked(true);
    other->setChecked(false);
    UpdateCheckIcons();
}

// The style sheet has no rule for the checked state, so the icon is what shows the choice. Call
// this after changing check marks in code, since setChecked() does not update the icons.
void QuickSetConfirmDialog::UpdateCheckIcons()
{
    const QIcon ok(QStringLiteral(":/icon/res/WZK_BTN_OK.png"));
    for (const QList<QPushButton *> *column : {&m_lstRecommended, &m_lstCurrent})
        for (QPushButton *b : *column)
            b->setIcon(b->isChecked() ? ok : QIcon());
}

void QuickSetConfirmDialog::on_ckAnalogCh_clicked()
{
    // Without a recommended record there are no rates to switch between.
    if (!m_pRecommended)
        return;
    const bool analog = m_pUi->ckAnalogCh->isChecked();
    QPushButton *rate = m_lstRecommended[1];
    // Switches the displayed text between the analog limit and the normal recommendation; the
    // record itself is not changed.
    rate->setText(analog ? FormatFrequency(double(m_pRecommended->i64AnalogMaxRate), 1)
                         : RateText(m_pRecommended->i64SampleRate));
    if (m_pRecommended->i64AnalogMaxRate != m_pRecommended->i64SampleRate) {
        const bool wasDisabled = !rate->isEnabled();
        rate->setEnabled(true);
        if (wasDisabled)
            rate->setChecked(true);
    }
}

void QuickSetConfirmDialog::on_bnOK_clicked()
{
    // Starts from zero and collects one bit for each row whose recommended button is checked. With
    // the trigger left on the current value and the other rows on the recommended one, every row
    // bit but kFlagTrigger is set.
    m_iFlags = 0;
    if (m_lstRecommended[kLabelRow]->isChecked())
        m_iFlags |= kFlagOverwriteLabels;
    if (m_lstRecommended[1]->isChecked())
        m_iFlags |= kFlagSampleRate;
    if (m_lstRecommended[2]->isChecked())
        m_iFlags |= kFlagThreshold;
    if (m_lstRecommended[0]->isChecked())
        m_iFlags |= kFlagTrigger;
    // Set without a test, because the slot row is hidden and offers the user no choice.
    m_iFlags |= kFlagSlot;
    if (m_pUi->ckTransMode->isChecked())
        m_iFlags |= kFlagTransitional;
    if (m_pUi->ckAnalogCh->isChecked())
        m_iFlags |= kFlagAnalog;
    // The flags have to be complete before this call, which closes the dialog and lets the caller
    // go on.
    accept();
}

// Leaves m_iFlags at the 0 set by the constructor.
void QuickSetConfirmDialog::on_bnCancel_clicked()
{
    reject();
}
