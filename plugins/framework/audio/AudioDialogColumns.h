#pragma once
// The body an audio decoder's settings dialog is laid out in: the dialog's root layout holding a
// row of columns, the left one opened by its first section's title (a group title the dialog
// hands to SetGroupTitles). The dialog adds its further columns to `columns` and ends `root`
// with its button row.

class QHBoxLayout;
class QLabel;
class QSpinBox;
class QString;
class QVBoxLayout;
class QWidget;

struct AudioDialogColumns {
    QVBoxLayout *root;
    QHBoxLayout *columns;
    QVBoxLayout *left;
    QLabel *leftTitle;
};

AudioDialogColumns OpenAudioDialogColumns(QWidget *dialog, const QString &leftTitle);

// A spin of bit counts from `minimum` to 32 in steps of `step`, shown as " 16" and `suffix`.
QSpinBox *AudioBitsSpin(int minimum, int step, const QString &suffix);
// That spin in a row of its own under `column`, after its label.
QSpinBox *AddAudioBitsRow(QVBoxLayout *column, const QString &label, int minimum, int step, const QString &suffix);
