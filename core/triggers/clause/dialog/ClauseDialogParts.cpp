/*
 * Builds the common frame of the protocol trigger dialogs in code and ends their exchange with the
 * record. A dialog calls BeginClauseForm, fills the column it gets back and then calls
 * EndClauseForm, which adds the clause box and the button row. PlaceDiagramInBox puts the diagram
 * into that box, and FollowDiagramResize keeps the two the same size afterwards. The widgets
 * belong to their Qt parents, so the returned structs own nothing.
 */
#include "core/triggers/clause/dialog/ClauseDialogParts.h"

#include "common/triggers/ClauseTrigRecord.h"
#include "core/triggers/clause/dialog/VirtualClauseTrig_UI.h"

#include <QBoxLayout>
#include <QEvent>
#include <QFont>
#include <QGroupBox>
#include <QIcon>
#include <QPushButton>
#include <QSpinBox>

#include <cstring>

namespace jx::triggers {

QSpinBox *MakeChannelPicker(const ChannelPickerFactory &factory, QWidget *parent)
{
    if (factory)
        if (QSpinBox *picker = factory(parent))
            return picker;
    return new QSpinBox(parent);
}

ClauseButtonRow AddClauseButtonRow(QWidget *dialog, const QMetaObject &texts, QBoxLayout *top)
{
    ClauseButtonRow row;
    auto *buttons = new QHBoxLayout;
    row.bnDefault = new QPushButton(QIcon(QStringLiteral(":/icon/res/WZK_BTN_DEFAULT.png")),
                                    texts.tr("Default", nullptr), dialog);
    row.bnDefault->setObjectName(QStringLiteral("bnDefault"));
    row.bnOK = new QPushButton(QIcon(QStringLiteral(":/icon/res/WZK_BTN_OK.png")), texts.tr("OK", nullptr), dialog);
    row.bnOK->setObjectName(QStringLiteral("bnOK"));
    row.bnOK->setIconSize(QSize(12, 12));
    row.bnCancel = new QPushButton(QIcon(QStringLiteral(":/icon/res/WZK_BTN_CANCEL.png")),
                                   texts.tr("Cancel", nullptr), dialog);
    row.bnCancel->setObjectName(QStringLiteral("bnCancel"));
    row.bnCancel->setIconSize(QSize(12, 12));
    // Push buttons in a QDialog are auto-default, so without this Enter in an edit field would
    // press one of them.
    for (QPushButton *button : {row.bnDefault, row.bnOK, row.bnCancel})
        button->setAutoDefault(false);
    buttons->addWidget(row.bnDefault);
    buttons->addStretch();
    buttons->addWidget(row.bnOK);
    buttons->addWidget(row.bnCancel);
    top->addLayout(buttons);
    return row;
}

ClauseFormFrame BeginClauseForm(QWidget *dialog, const QMetaObject &texts, const QString &objectName)
{
    dialog->setObjectName(objectName);
    dialog->setWindowTitle(texts.tr("Dialog", nullptr));
    dialog->setFont(QFont(QStringLiteral("Arial"), 9));
    ClauseFormFrame frame;
    frame.top = new QVBoxLayout(dialog);
    frame.body = new QHBoxLayout;
    frame.top->addLayout(frame.body);
    frame.column = new QVBoxLayout;
    frame.body->addLayout(frame.column);
    return frame;
}

// Call it once, after the family's group boxes are in the column: the stretch added first has to
// stay below them to push them up.
ClauseFormEnd EndClauseForm(QWidget *dialog, const QMetaObject &texts, const ClauseFormFrame &frame)
{
    frame.column->addStretch();
    ClauseFormEnd end;
    end.gbClauseTrig = new QGroupBox(texts.tr("Clause Trigger", nullptr), dialog);
    end.gbClauseTrig->setObjectName(QStringLiteral("gbClauseTrig"));
    end.gbClauseTrig->setCheckable(false);
    frame.body->addWidget(end.gbClauseTrig, 0, Qt::AlignTop);
    end.buttons = AddClauseButtonRow(dialog, texts, frame.top);
    return end;
}

QWidget *PlaceDiagramInBox(VirtualClauseTrig_UI &dialog, QGroupBox *box, int maxEventCount, QSize editorSize,
                           bool showAndOr)
{
    auto *diagramWidget = new QWidget(box);
    diagramWidget->move(0, 0);
    // The order matters: SetupClauseUI reads the diagram's position and settles its size, so the
    // move comes before it and the box is sized after it. The filter goes in last, so the dialog
    // does not see the resizes made during setup.
    dialog.SetupClauseUI(diagramWidget, maxEventCount, editorSize, 0, showAndOr);
    box->setFixedSize(diagramWidget->size());
    diagramWidget->installEventFilter(&dialog);
    return diagramWidget;
}

void FollowDiagramResize(const VirtualClauseTrig_UI &dialog, QGroupBox *box, QObject *watched, QEvent *event)
{
    // The advanced panel widens the diagram: its group box follows.
    if (watched == dialog.diagram && event->type() == QEvent::Resize)
        box->setFixedSize(dialog.diagram->size());
}

// The version is stamped before encoding, so it is in place when EncodeProtocol runs. The sample
// rate is stored after the copy because it goes into the caller's own record. Without a caller's
// record the family structure is still encoded and valid is still set.
void StoreEncodedSettings(VirtualClauseTrig_UI &dialog, cClauseTrig_Virtual &family, bool &valid)
{
    family.SetVersion(kClauseLayoutVersionEncoded);
    family.EncodeProtocol(true);
    valid = true;
    if (dialog.record) {
        family.CopyRecordOut(dialog.record);
        dialog.StoreEncodeSampleRate(false, dialog.record);
    }
}

void ClearWithMark(ClauseTrigRecord &record)
{
    std::memset(&record, 0, sizeof record);
    // Written after the memset, which would otherwise wipe the mark; only the first four bytes end
    // up set.
    std::memcpy(&record, &kClauseRecordResetHeader, 4);
}

} // namespace jx::triggers
