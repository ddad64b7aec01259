/*
 * Builds the condition's form from the UART line widget's helpers and adds the Modbus layout of
 * the hexadecimal entries: four frames of four. The constructor builds the form, connects it and
 * then resets the fields. Later, ShowRows and SetHexView only change what is visible or which view
 * is active.
 */
#include "core/triggers/protocol/modbus/ModBus_TrigObjWidget.h"

#include "core/triggers/protocol/kit/PatternEntry.h"
#include "core/triggers/protocol/modbus/ModBus_TrigObj.h"

#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace jx::triggers;

// Text is taken as 7-bit characters, a character above 7Fh widened as a signed one.
ModBus_TrigObjWidget::ModBus_TrigObjWidget(ModBus_TrigObj *condition, QWidget *parent)
    : UART_LineConditionWidget(condition, {0x007F, true}, parent)
{
    // The form comes first, since connectSlotsByName finds child widgets by object name and the
    // pattern watcher needs the entries to exist.
    BuildForm();
    FinishForm();
    QMetaObject::connectSlotsByName(this);
    // The checker only colours the entries: an entry it rejects reads as don't cares, and OK
    // stays enabled.
    kit::WatchPatternEntries(*m_pChecker, Entries(), 8);
    ResetFields();
}

void ModBus_TrigObjWidget::BuildForm()
{
    setObjectName(QStringLiteral("ModBus_TrigObjWidget"));
    setWindowTitle(tr("Form"));
    resize(351, 274);
    const Texts texts{tr("Rx"), tr("Tx"), tr("Bypass"), tr("Data(s) after Break"), tr("Data (ASCII)"),
                      tr("Data (Hex)"), tr("Data Size")};
    auto *verticalLayout = new QVBoxLayout(this);

    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    AddDirection(frame, new QHBoxLayout(frame), texts);
    verticalLayout->addWidget(frame);

    verticalLayout->addLayout(NewBypassRow(texts, nullptr));
    AddTextGroup(verticalLayout, texts, nullptr, false);
    QVBoxLayout *hexColumn = AddHexGroup(verticalLayout, texts, nullptr);
    // Frames are named after their first entry: row 2 becomes frData8 and holds entries 8 to 11.
    // Hiding a frame hides its label and four entries together.
    for (int row = 0; row < 4; ++row) {
        frData[row] = new QFrame(gbDataHex);
        frData[row]->setObjectName(QStringLiteral("frData%1").arg(row * 4));
        auto *entries = new QHBoxLayout(frData[row]);
        entries->setContentsMargins(0, 0, 0, 0);
        auto *label = new QLabel(QString::fromLatin1(RowText(row)), frData[row]);
        label->setFixedWidth(35);
        label->setAlignment(Qt::AlignCenter);
        entries->addWidget(label);
        for (int column = 0; column < 4; ++column)
            entries->addWidget(NewEntry(row * 4 + column, frData[row]));
        hexColumn->addWidget(frData[row]);
    }
    verticalLayout->addStretch();
}

void ModBus_TrigObjWidget::ShowRows(int last)
{
    // A row shows when its first entry is not past last. With last = 5, rows 0 and 1 (starting at
    // 0 and 4) show and rows 2 and 3 (8 and 12) hide; a negative last hides all four.
    for (int row = 0; row < 4; ++row)
        frData[row]->setVisible(4 * row <= last);
}

void ModBus_TrigObjWidget::SetHexView(bool hex)
{
    // Set before UpdateView so that the refresh runs with the new mode.
    m_fHexView = hex;
    UpdateView();
}
