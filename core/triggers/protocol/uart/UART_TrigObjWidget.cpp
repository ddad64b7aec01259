/*
 * Lays out the UART condition's form from the shared builders and adds the choice between
 * hexadecimal and ASCII entry. The raHex button is the single source of that choice: ShowsHex()
 * reads it, ShowStoredMode() sets it from the condition, and a click on either button refreshes
 * the view. The shared class does the reading, writing and resetting.
 */
#include "core/triggers/protocol/uart/UART_TrigObjWidget.h"

#include "core/triggers/clause/cEditValueChecker.h"
#include "core/triggers/protocol/kit/PatternEntry.h"
#include "core/triggers/protocol/uart/UART_TrigObj.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace jx::triggers;

// Text is taken as 8-bit characters, every bit cared for.
UART_TrigObjWidget::UART_TrigObjWidget(UART_TrigObj *condition, QWidget *parent)
    : UART_LineConditionWidget(condition, {0xFF, false}, parent)
{
    BuildForm();
    FinishForm();
    // Needs the named children to exist already. It connects the click slots below as well as the
    // inherited data size and bypass slots.
    QMetaObject::connectSlotsByName(this);
    // The virtual calls made from here reach this class's ShowsHex() and ShowStoredMode(), because
    // the base is already constructed.
    ResetFields();
    // Width 8 matches the initial m_iDataWidth; setDataWidth() registers the entries again when
    // the line's width is known.
    kit::WatchPatternEntries(*m_pChecker, Entries(), 8);
    if (m_pCondition)
        connect(m_pChecker.get(), &cEditValueChecker::sig_EditValueErr, m_pCondition, &cTrigObj::on_EditValueErr);
}

void UART_TrigObjWidget::BuildForm()
{
    setObjectName(QStringLiteral("UART_TrigObjWidget"));
    setWindowTitle(tr("Form"));
    resize(399, 513);
    setFont(QFont(QStringLiteral("Arial")));
    const QFont groupFont(QStringLiteral("Arial"), 9);
    const Texts texts{tr("Rx"), tr("Tx"), tr("Bypass"), tr("Data(s) after Break"), tr("Data (ASCII)"),
                      tr("Data (Hex)"), tr("Data Size")};
    auto *verticalLayout_2 = new QVBoxLayout(this);
    verticalLayout_2->setSpacing(0);
    verticalLayout_2->setContentsMargins(0, 0, 0, 0);
    auto *verticalLayout_3 = new QVBoxLayout;

    auto *groupBox = new QGroupBox(this);
    groupBox->setObjectName(QStringLiteral("groupBox"));
    groupBox->setFont(groupFont);
    // Direction and format sit in separate group boxes, so checking Rx or Tx leaves Hex and ASCII
    // as they are.
    AddDirection(groupBox, new QHBoxLayout(groupBox), texts);
    verticalLayout_3->addWidget(groupBox);

    auto *groupBox_2 = new QGroupBox(this);
    groupBox_2->setObjectName(QStringLiteral("groupBox_2"));
    groupBox_2->setFont(groupFont);
    auto *horizontalLayout_2 = new QHBoxLayout(groupBox_2);
    raHex = new QRadioButton(tr("Hex Value"), groupBox_2);
    raHex->setObjectName(QStringLiteral("raHex"));
    raASCII = new QRadioButton(tr("ASCII"), groupBox_2);
    raASCII->setObjectName(QStringLiteral("raASCII"));
    horizontalLayout_2->addWidget(raHex);
    horizontalLayout_2->addWidget(raASCII);
    verticalLayout_3->addWidget(groupBox_2);

    verticalLayout_3->addLayout(NewBypassRow(texts, &groupFont));
    verticalLayout_2->addLayout(verticalLayout_3);

    AddTextGroup(verticalLayout_2, texts, &groupFont, true);
    QVBoxLayout *hexColumn = AddHexGroup(verticalLayout_2, texts, &groupFont);
    auto *gridLayout = new QGridLayout;
    // Four rows of four, numbered left to right: row 2, column 3 is entry 11, under the label
    // "8-11". Column 0 holds the labels, hence column + 1. ShowRows() is not overridden, so all
    // rows stay visible and entries beyond the data size are merely disabled.
    for (int row = 0; row < 4; ++row) {
        auto *label = new QLabel(QString::fromLatin1(RowText(row)), gbDataHex);
        label->setMinimumSize(35, 51);
        label->setAlignment(Qt::AlignCenter);
        gridLayout->addWidget(label, row, 0);
        for (int column = 0; column < 4; ++column)
            gridLayout->addWidget(NewEntry(row * 4 + column, gbDataHex), row, column + 1);
    }
    hexColumn->addLayout(gridLayout);
    verticalLayout_2->addStretch();
}

bool UART_TrigObjWidget::ShowsHex() const
{
    return raHex->isChecked();
}

// Checking a button from code does not emit clicked(), so the groups switch when the caller runs
// UpdateView() afterwards, as ResetFields() and WriteFields() do.
void UART_TrigObjWidget::ShowStoredMode(bool hex)
{
    (hex ? raHex : raASCII)->setChecked(true);
}

void UART_TrigObjWidget::on_raHex_clicked()
{
    UpdateView();
}

// Switching the view converts nothing: the text and the patterns each keep their content, and
// ReadFields() takes the one in view.
void UART_TrigObjWidget::on_raASCII_clicked()
{
    UpdateView();
}
