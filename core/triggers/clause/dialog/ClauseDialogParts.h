#pragma once
// Parts the protocol trigger dialogs built in code share: the channel picker a program may hand
// in, the Default / OK / Cancel row under the dialog, and the clause box that holds the state
// diagram and keeps the diagram's size when the advanced panel widens it.

#include <QSize>

#include <functional>

class QBoxLayout;
class QHBoxLayout;
class QVBoxLayout;
class QString;
class QEvent;
class QGroupBox;
struct QMetaObject;
class QObject;
class QPushButton;
class QSpinBox;
class QWidget;
class VirtualClauseTrig_UI;
class cClauseTrig_Virtual;

namespace jx::triggers {

struct ClauseTrigRecord;

// The program that shows a family's dialogs hands in its own channel spin box; an empty
// factory, or one that makes none, leaves a plain spin box.
using ChannelPickerFactory = std::function<QSpinBox *(QWidget *parent)>;
QSpinBox *MakeChannelPicker(const ChannelPickerFactory &factory, QWidget *parent);
// The factory a family's dialogs make their channel pickers with, one per family (Dialog).
template <typename Dialog>
ChannelPickerFactory &FamilyPickerFactory()
{
    static ChannelPickerFactory stored;
    return stored;
}

struct ClauseButtonRow
{
    QPushButton *bnDefault = nullptr;
    QPushButton *bnOK = nullptr;
    QPushButton *bnCancel = nullptr;
};

// "Default" at the left, "OK" and "Cancel" at the right, none of them the default button;
// the buttons carry their object names so that the dialog's on_<name>_clicked slots connect.
// The texts translate in the dialog class's context (its staticMetaObject).
ClauseButtonRow AddClauseButtonRow(QWidget *dialog, const QMetaObject &texts, QBoxLayout *top);

// The frame of a dialog built in code: the dialog named, titled "Dialog" and in Arial 9; a body
// row under the top, with a column at its left for the family's own group boxes.
struct ClauseFormFrame
{
    QVBoxLayout *top = nullptr;
    QHBoxLayout *body = nullptr;
    QVBoxLayout *column = nullptr;
};
ClauseFormFrame BeginClauseForm(QWidget *dialog, const QMetaObject &texts, const QString &objectName);

// The frame closed once the column is filled: the column stretched at its foot, the "Clause
// Trigger" box for the diagram at the body's right, and the button row under the body.
struct ClauseFormEnd
{
    QGroupBox *gbClauseTrig = nullptr;
    ClauseButtonRow buttons;
};
ClauseFormEnd EndClauseForm(QWidget *dialog, const QMetaObject &texts, const ClauseFormFrame &frame);

// A new diagram widget at the box's corner, set up for maxEventCount trigger objects with
// editors of editorSize, the box sized to it and the dialog filtering its events; showAndOr adds
// the "Logic AND" / "Logic OR" choice of the conditions.
QWidget *PlaceDiagramInBox(VirtualClauseTrig_UI &dialog, QGroupBox *box, int maxEventCount, QSize editorSize,
                           bool showAndOr = false);
// From the dialog's event filter: a resized diagram resizes its box.
void FollowDiagramResize(const VirtualClauseTrig_UI &dialog, QGroupBox *box, QObject *watched, QEvent *event);

// The close of ExchangeSettings(true) once the dialog's controls are in the family's structure:
// the structure stamped with the encoded layout, encoded and marked valid, then copied to the
// caller's record (when there is one) with the sample rate the encoding used.
void StoreEncodedSettings(VirtualClauseTrig_UI &dialog, cClauseTrig_Virtual &family, bool &valid);

// The record cleared, with the size-and-version mark a reset record carries.
void ClearWithMark(ClauseTrigRecord &record);

} // namespace jx::triggers
