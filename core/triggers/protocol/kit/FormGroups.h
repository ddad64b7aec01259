#pragma once
// The form groups the protocol trigger dialogs build again and again: a group of check boxes
// (the simple and error triggers), the typed data rate with its unit, the serial families'
// channel group, and the usual baud rates. Texts handed in as QT_TR_NOOP are translated in the dialog's own context, so each
// family keeps its translations.

#include <QString>

#include <cstdint>
#include <initializer_list>

class QCheckBox;
class QComboBox;
class QFont;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class QVBoxLayout;
class QWidget;

namespace jx::triggers::kit {

// One check box of a group: the member it fills, its object name and its text (QT_TR_NOOP).
struct CheckRow
{
    QCheckBox **box;
    const char *name;
    const char *text;
};

// How a group lays out its boxes: in `columns` columns row by row (a grid when more than one),
// with the layout's spacing (-1 the style's) and the group's font (none: the dialog's).
struct CheckGroupShape
{
    int columns = 1;
    int spacing = -1;
    const QFont *font = nullptr;
};

// A group box titled `title` (translated by the caller) named objectName, holding the rows'
// boxes, added to column.
QGroupBox *AddCheckGroup(QWidget *dialog, QVBoxLayout *column, const QString &title, const char *objectName,
                         std::initializer_list<CheckRow> rows, CheckGroupShape shape = {});
// The "Simple Trigger" group every family shows, named gbSimpleTrig and not checkable.
QGroupBox *AddSimpleTriggerGroup(QWidget *dialog, QVBoxLayout *column, const QString &title,
                                 std::initializer_list<CheckRow> rows, CheckGroupShape shape = {});

// The data rate a family types: an entry aligned right (leDatRate) and its unit (label) in a
// group named groupBox.
struct DataRateGroup
{
    QGroupBox *group = nullptr;
    QLineEdit *edit = nullptr;
    QLabel *unit = nullptr;
};
DataRateGroup AddDataRateGroup(QWidget *dialog, QVBoxLayout *column, const QString &title, const QString &unit,
                               const QString &defaultText);

// A typed rate times scale, truncated toward zero; no number (or none above 0) gives 0, and the
// record's 32 bits hold at most 4294967295.
uint32_t TruncatedRate(const QString &text, double scale = 1);

// The serial families' "Channel" group (groupBox_3): the port choice, then indented the idle
// level (cbChInput) and the Tx and Rx rows (lbTx/spTx, lbRx/spRx), each row a label and its
// spin box.
struct SerialLineTexts
{
    QString title;
    QString port;             // raUART_Port
    QString laPort;
    const char *laPortName;   // the LA port button's object name
    QString tx;
    QString rx;
};
struct SerialLineGroup
{
    QGroupBox *group = nullptr;
    QRadioButton *port = nullptr;
    QRadioButton *laPort = nullptr;
    QComboBox *input = nullptr;
    QLabel *lbTx = nullptr;
    QLabel *lbRx = nullptr;
    QSpinBox *spTx = nullptr;
    QSpinBox *spRx = nullptr;
    QHBoxLayout *txRow = nullptr;
    QHBoxLayout *rxRow = nullptr;
};
SerialLineGroup AddSerialLineGroup(QWidget *dialog, QVBoxLayout *column, const SerialLineTexts &texts,
                                   const QFont *font = nullptr);
// The group's controls kept in a serial dialog's members of the form's names; the LA port
// button and the two rows where the dialog keeps them.
template <typename Dialog>
void KeepSerialLine(const SerialLineGroup &line, Dialog &dialog, QRadioButton *&laPort, QHBoxLayout *&txRow,
                    QHBoxLayout *&rxRow)
{
    dialog.groupBox_3 = line.group;
    dialog.raUART_Port = line.port;
    laPort = line.laPort;
    dialog.cbChInput = line.input;
    dialog.lbTx = line.lbTx;
    dialog.lbRx = line.lbRx;
    dialog.spTx = line.spTx;
    dialog.spRx = line.spRx;
    txRow = line.txRow;
    rxRow = line.rxRow;
}

// The baud rates the serial families offer, 110 to 921600.
void AddStandardBaudRates(QComboBox *box);

// A condition editor's four data bytes at an offset: their position labels numbered from the
// offset box's value and shown only at a fixed offset, where the offset's label, box and unit
// are enabled too.
void ShowDataOffset(QLabel *const (&positions)[4], QSpinBox *offset, QLabel *label, QLabel *unit, bool fixed);

} // namespace jx::triggers::kit
