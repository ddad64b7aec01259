#pragma once
// The "Data" group the SMBus and PMBus condition editors carry alike: where the data sits (any
// offset or a fixed one, raAnyPos/raFixOfs), the fixed offset in bytes (spOffset/lbOffset), and
// four data patterns with their acknowledge choices (edData_ValueN/cbData_ACKN, at most five
// choices each). The editor owns the controls under those names; makeAck(parent, name) makes
// each acknowledge choice as the family fills it. UpdateOffsetDataGroup keeps the offset's
// controls to the choice and its range to the patterns.

#include "core/triggers/protocol/kit/PatternEntry.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

// The address group (gbAddr, titled by the editor) the same editors open with: the address
// status, its acknowledge choice (made by makeAck) and the address pattern, in a row.
template <typename Editor, typename MakeAck>
void AddAddressGroup(Editor &editor, QVBoxLayout *column, const QString &title, MakeAck makeAck)
{
    editor.gbAddr = new QGroupBox(title, &editor);
    editor.gbAddr->setObjectName(QStringLiteral("gbAddr"));
    auto *row = new QHBoxLayout(editor.gbAddr);
    editor.cbAddrStatus = new QComboBox(editor.gbAddr);
    editor.cbAddrStatus->setObjectName(QStringLiteral("cbAddrStatus"));
    editor.cbAddrAck = makeAck(editor.gbAddr, QStringLiteral("cbAddrAck"));
    editor.leAddr = new QLineEdit(editor.gbAddr);
    editor.leAddr->setObjectName(QStringLiteral("leAddr"));
    row->addWidget(editor.cbAddrStatus);
    row->addWidget(editor.cbAddrAck);
    row->addWidget(editor.leAddr);
    column->addWidget(editor.gbAddr);
}

// The group's texts, translated by the editor: the title, the two offset choices and the unit.
struct OffsetDataTexts
{
    QString title;
    QString anyOffset;
    QString fixedOffset;
    QString bytes;
};

template <typename Editor, typename MakeAck>
void AddOffsetDataGroup(Editor &editor, QVBoxLayout *column, const OffsetDataTexts &texts, MakeAck makeAck)
{
    editor.gbData = new QGroupBox(texts.title, &editor);
    editor.gbData->setObjectName(QStringLiteral("gbData"));
    auto *data = new QVBoxLayout(editor.gbData);
    auto *choice = new QHBoxLayout;
    editor.raAnyPos = new QRadioButton(texts.anyOffset, editor.gbData);
    editor.raAnyPos->setObjectName(QStringLiteral("raAnyPos"));
    editor.raFixOfs = new QRadioButton(texts.fixedOffset, editor.gbData);
    editor.raFixOfs->setObjectName(QStringLiteral("raFixOfs"));
    choice->addWidget(editor.raAnyPos);
    choice->addWidget(editor.raFixOfs);
    data->addLayout(choice);
    auto *offset = new QHBoxLayout;
    editor.spOffset = new QSpinBox(editor.gbData);
    editor.spOffset->setObjectName(QStringLiteral("spOffset"));
    editor.lbOffset = new QLabel(texts.bytes, editor.gbData);
    editor.lbOffset->setObjectName(QStringLiteral("lbOffset"));
    offset->addWidget(editor.spOffset);
    offset->addWidget(editor.lbOffset);
    data->addLayout(offset);
    auto *rows = new QFormLayout;
    for (int j = 0; j < 4; ++j) {
        editor.edData_Value[j] = new QLineEdit(editor.gbData);
        editor.edData_Value[j]->setObjectName(QStringLiteral("edData_Value%1").arg(j + 1));
        editor.edData_Value[j]->setAlignment(Qt::AlignCenter);
        editor.cbData_ACK[j] = makeAck(editor.gbData, QStringLiteral("cbData_ACK%1").arg(j + 1));
        editor.cbData_ACK[j]->setMaxCount(5);
        rows->addRow(editor.edData_Value[j], editor.cbData_ACK[j]);
    }
    data->addLayout(rows);
    column->addWidget(editor.gbData);
}

// A fixed offset leaves room for the significant data bytes in the entry's one end byte: every
// change of a data pattern or its acknowledge runs update.
template <typename Editor, typename Update>
void FollowOffsetDataGroup(Editor &editor, Update update)
{
    for (QLineEdit *edit : editor.edData_Value)
        QObject::connect(edit, &QLineEdit::textChanged, &editor, update);
    for (QComboBox *box : editor.cbData_ACK)
        QObject::connect(box, qOverload<int>(&QComboBox::currentIndexChanged), &editor, update);
}

// The offset only for a fixed offset; the entry keeps offset + significant data bytes in one
// byte, so the offset stops at 255 - n.
template <typename Editor>
void UpdateOffsetDataGroup(Editor &editor)
{
    const bool fixed = !editor.raAnyPos->isChecked();
    editor.spOffset->setEnabled(fixed);
    editor.lbOffset->setEnabled(fixed);
    int n = 0;
    for (int j = 0; j < 4; ++j) {
        uint32_t value, mask;
        jx::triggers::kit::ReadPatternEntry(editor.edData_Value[j], 8, value, mask);
        if (mask != 0 || editor.cbData_ACK[j]->currentIndex() > 0)
            n = j + 1;
    }
    editor.spOffset->setMaximum(255 - n);
}
