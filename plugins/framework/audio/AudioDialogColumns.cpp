/*
 * Creates the nested layouts and the bit-count spins from which audio settings dialogs are
 * assembled.
 */
#include "plugins/framework/audio/AudioDialogColumns.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

AudioDialogColumns OpenAudioDialogColumns(QWidget *dialog, const QString &leftTitle)
{
    AudioDialogColumns c{};
    // Constructing the layout with the dialog installs it there, so widgets put into the nested
    // layouts become the dialog's children and are deleted with it.
    c.root = new QVBoxLayout(dialog);
    c.columns = new QHBoxLayout;
    c.root->addLayout(c.columns);
    c.left = new QVBoxLayout;
    c.columns->addLayout(c.left);
    c.leftTitle = new QLabel(leftTitle);
    c.left->addWidget(c.leftTitle);
    return c;
}

QSpinBox *AudioBitsSpin(int minimum, int step, const QString &suffix)
{
    auto *spin = new QSpinBox;
    // With minimum 16 and step 8 the arrows give 16, 24 and 32, but a typed 17 is accepted too.
    spin->setRange(minimum, 32);
    spin->setSingleStep(step);
    spin->setPrefix(" ");
    spin->setSuffix(suffix);
    return spin;
}

QSpinBox *AddAudioBitsRow(QVBoxLayout *column, const QString &label, int minimum, int step, const QString &suffix)
{
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(label));
    QSpinBox *spin = AudioBitsSpin(minimum, step, suffix);
    row->addWidget(spin);
    column->addLayout(row);
    return spin;
}
