/*
 * Turns the controls of the search bar's option pop-up into the op, flags and separator that the
 * bar applies. The constructor loads such a set into the controls while m_fUpdating holds the
 * slots off. After that a user's change runs through Changed(), which first lets EnableControls()
 * settle which controls make sense and then has Apply() read them back and pass them on. There is
 * no OK step: one changed control sends the complete set again.
 */
#include "apps/mixscope/logicanalyser/SearchOptionWidget.h"

#include "apps/mixscope/logicanalyser/AdvSearchWidget.h"
#include "apps/mixscope/logicanalyser/SearchOption.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The object name is more than a label: connectSlotsByName() finds the sender of a slot such as
// on_ckRegExp_clicked by it, so renaming a control without its slot cuts the connection.
template <typename W>
W *Named(W *w, const char *name)
{
    w->setObjectName(QLatin1String(name));
    w->setFont(QFont(QStringLiteral("Arial")));
    return w;
}

QHBoxLayout *Row(const char *name, int leftMargin = 0)
{
    auto *l = new QHBoxLayout();
    l->setObjectName(QLatin1String(name));
    l->setContentsMargins(leftMargin, 0, 0, 0);
    return l;
}

// Falls back to the first entry for a value that the box doesn't offer. Op 7, for example, isn't
// among the text operators and shows as Include text.
int IndexOfData(const QComboBox *box, int data)
{
    const int i = box->findData(data);
    return i < 0 ? 0 : i;
}

} // namespace

SearchOptionWidget::SearchOptionWidget(int op, int flags, int separator, AdvSearchWidget *bar)
    : SearchPopup(bar), m_pBar(bar)
{
    setObjectName(QStringLiteral("SearchOptionWidget"));
    setWindowTitle(QStringLiteral("Form"));
    resize(322, 215);
    setFont(QFont(QStringLiteral("Arial")));

    auto *verticalLayout_2 = new QVBoxLayout(this);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout_2->setSpacing(5);
    verticalLayout_2->setContentsMargins(5, 5, 5, 5);

    auto *horizontalLayout_2 = Row("horizontalLayout_2");
    raTextComp = Named(new QRadioButton(tr("Text Compare"), this), "raTextComp");
    cbTextComp = Named(new QComboBox(this), "cbTextComp");
    horizontalLayout_2->addWidget(raTextComp);
    horizontalLayout_2->addWidget(cbTextComp);
    verticalLayout_2->addLayout(horizontalLayout_2);

    auto *verticalLayout = new QVBoxLayout();
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setContentsMargins(40, 0, 0, 0);
    ckRegExp = Named(new QCheckBox(tr("Use Regular Expression"), this), "ckRegExp");
    ckCaseSense = Named(new QCheckBox(tr("Case Sensitive"), this), "ckCaseSense");
    verticalLayout->addWidget(ckRegExp);
    verticalLayout->addWidget(ckCaseSense);
    verticalLayout_2->addLayout(verticalLayout);

    auto *horizontalLayout = Row("horizontalLayout");
    raValueComp = Named(new QRadioButton(tr("Value Compare"), this), "raValueComp");
    cbValueComp = Named(new QComboBox(this), "cbValueComp");
    horizontalLayout->addWidget(raValueComp);
    horizontalLayout->addWidget(cbValueComp);
    verticalLayout_2->addLayout(horizontalLayout);

    auto *line = new QFrame(this);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    verticalLayout_2->addWidget(line);

    auto *horizontalLayout_3 = Row("horizontalLayout_3");
    ckMultiCol = Named(new QCheckBox(tr("Multi-Column Compare"), this), "ckMultiCol");
    horizontalLayout_3->addWidget(ckMultiCol);
    verticalLayout_2->addLayout(horizontalLayout_3);

    auto *horizontalLayout_5 = Row("horizontalLayout_5", 40);
    auto *gridLayout_2 = new QGridLayout();
    gridLayout_2->setObjectName(QStringLiteral("gridLayout_2"));
    gridLayout_2->setSpacing(3);
    lbColLogic = Named(new QLabel(tr("Logic Between Columns"), this), "lbColLogic");
    cbColLogic = Named(new QComboBox(this), "cbColLogic");
    lbSep = Named(new QLabel(tr("Column Separate by"), this), "lbSep");
    cbSep = Named(new QComboBox(this), "cbSep");
    gridLayout_2->addWidget(lbColLogic, 0, 0);
    gridLayout_2->addWidget(cbColLogic, 0, 1);
    gridLayout_2->addWidget(lbSep, 1, 0);
    gridLayout_2->addWidget(cbSep, 1, 1);
    horizontalLayout_5->addLayout(gridLayout_2);
    verticalLayout_2->addLayout(horizontalLayout_5);

    cbTextComp->addItem(tr("Include text"), kOpInclude);
    cbTextComp->addItem(tr("Not include text"), kOpNotInclude);
    cbTextComp->addItem(tr("Whole text matched"), kOpWhole);
    cbTextComp->addItem(tr("Not whole text matched"), kOpNotWhole);
    cbTextComp->addItem(tr("Text is empty"), kOpEmpty);
    cbTextComp->addItem(tr("Text is not empry"), kOpHasText);
    // The entry data is the comparison code itself, 1 for = up to 6 for Out of range, so the order
    // of this array has to follow the codes.
    const char *const compares[] = {"=", "!=", ">", "<", "In range", "Out of range"};
    for (int i = 0; i < 6; ++i)
        cbValueComp->addItem(QLatin1String(compares[i]), i + 1);
    // AND must stay at index 0 and OR at index 1, because the switch below selects them by
    // position.
    cbColLogic->addItem(tr("Logic AND"), kAllColumns);
    cbColLogic->addItem(tr("Logic OR"), kAnyColumn);
    cbSep->addItem(QStringLiteral(","), 44);
    cbSep->addItem(QStringLiteral(";"), 59);
    cbSep->addItem(QStringLiteral("Space"), 32);

    // Runs once the named children exist, since it looks them up during the call. The index
    // changes below already reach the slots, where m_fUpdating stops them.
    QMetaObject::connectSlotsByName(this);

    // The low flag bits mean different things in the two modes, so they are read only for the mode
    // in force. With op 6 and flags 3 (>) bit 0 is set, yet it must not tick Case Sensitive.
    if (op == kOpValue) {
        raValueComp->setChecked(true);
        cbValueComp->setCurrentIndex(IndexOfData(cbValueComp, flags & kCompareMask));
        cbTextComp->setCurrentIndex(0);
    } else {
        raTextComp->setChecked(true);
        cbTextComp->setCurrentIndex(IndexOfData(cbTextComp, op));
        cbValueComp->setCurrentIndex(0);
        ckCaseSense->setChecked(flags & kFlagMatchCase);
        ckRegExp->setChecked(flags & kFlagRegExp);
    }
    switch (flags & kColumnLogicMask) {
    case kSingleColumn: cbColLogic->setCurrentIndex(0); ckMultiCol->setChecked(false); break;
    case kAnyColumn: cbColLogic->setCurrentIndex(1); ckMultiCol->setChecked(true); break;
    case kAllColumns: cbColLogic->setCurrentIndex(0); ckMultiCol->setChecked(true); break;
    default: break;
    }
    // Flags without column logic (0) pass the switch untouched: the logic box stays on AND, and
    // this line counts them as multi-column, which EnableControls() then shows as a tick.
    m_fMultiColumn = (flags & kColumnLogicMask) != kSingleColumn;
    cbSep->setCurrentIndex(IndexOfData(cbSep, separator));
    EnableControls();
    // Cleared any earlier, the loading above would send half-set options to the bar.
    m_fUpdating = false;
    setFocus();
}

void SearchOptionWidget::EnableControls()
{
    const bool text = raTextComp->isChecked();
    // Codes 5 and 6 are the two range tests, which allow no multi-column compare.
    const bool range = raValueComp->isChecked() && cbValueComp->currentData().toInt() > 4;
    const int textOp = cbTextComp->currentData().toInt();
    cbTextComp->setEnabled(text);
    cbValueComp->setEnabled(!text);
    const bool textDetails = text && textOp != kOpHasText && textOp != kOpEmpty;
    ckCaseSense->setEnabled(textDetails);
    ckRegExp->setEnabled(textDetails);
    // A range takes the tick away, but the user's choice stays in m_fMultiColumn and comes back
    // with the next non-range comparison. setChecked() doesn't emit clicked, so this can't
    // overwrite the choice.
    ckMultiCol->setChecked(!range && m_fMultiColumn);
    ckMultiCol->setEnabled(!range);
    const bool multi = !range && ckMultiCol->isChecked();
    for (QWidget *w : {static_cast<QWidget *>(cbColLogic), static_cast<QWidget *>(lbColLogic),
                       static_cast<QWidget *>(cbSep), static_cast<QWidget *>(lbSep)})
        w->setEnabled(multi);
}

void SearchOptionWidget::Apply()
{
    int separator = cbSep->currentData().toInt();
    if (separator < 0 || separator >= 256)
        separator = 0;
    int op, flags;
    if (raValueComp->isChecked()) {
        op = kOpValue;
        flags = cbValueComp->currentData().toInt();
    } else {
        op = cbTextComp->currentData().toInt();
        flags = ckCaseSense->isChecked() ? kFlagMatchCase : 2;
        if (ckRegExp->isChecked())
            flags |= kFlagRegExp;
    }
    // Include text with a regular expression, case ignored and a single column gives 2 | 0x10 |
    // 0x100 = 0x112; value > over several columns with OR gives 3 | 0x200 = 0x203.
    flags |= ckMultiCol->isChecked() ? cbColLogic->currentData().toInt() : kSingleColumn;
    m_pBar->ApplySearchOption(op, flags, separator);
}

void SearchOptionWidget::Changed()
{
    if (m_fUpdating)
        return;
    EnableControls();
    Apply();
}

void SearchOptionWidget::on_raTextComp_clicked() { Changed(); }
void SearchOptionWidget::on_raValueComp_clicked() { Changed(); }
void SearchOptionWidget::on_ckRegExp_clicked() { Changed(); }
void SearchOptionWidget::on_ckCaseSense_clicked() { Changed(); }
void SearchOptionWidget::on_cbTextComp_currentIndexChanged(int) { Changed(); }
void SearchOptionWidget::on_cbValueComp_currentIndexChanged(int) { Changed(); }
void SearchOptionWidget::on_cbSep_currentIndexChanged(int) { Changed(); }
void SearchOptionWidget::on_cbColLogic_currentIndexChanged(int) { Changed(); }

void SearchOptionWidget::on_ckMultiCol_clicked()
{
    // Recorded before Changed(), because EnableControls() sets the box from this field and would
    // otherwise put the old state back.
    if (!m_fUpdating)
        m_fMultiColumn = ckMultiCol->isChecked();
    Changed();
}
