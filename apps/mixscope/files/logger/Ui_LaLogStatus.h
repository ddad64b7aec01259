/*
 * Arranges the logging figures as a grid of names and values, with a stop and a cancel button at
 * the lower right. setupUi creates the widgets, pairs names with values by their position in two
 * arrays, and finishes with retranslateUi. Until the dialog supplies figures, the value labels
 * show dashes and both bars stand at zero. The member pointers are unset before setupUi, and the
 * dialog owns the widgets afterwards.
 */
#pragma once
// The form of the logging status dialog, in the manner of a designer form.

#include "apps/mixscope/files/logger/LoggerForms.h"

#include <QCoreApplication>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSpacerItem>
#include <QTextEdit>
#include <QVBoxLayout>

class Ui_LaLogStatus
{
    // The form's texts are the dialog's: lupdate files them under its name too.
    Q_DECLARE_TR_FUNCTIONS(LaLogStatus)

public:
    QVBoxLayout *verticalLayout;
    QGridLayout *gridLayout;
    // In row order from top to bottom, which is not the order of their numbers.
    QLabel *label_4, *label, *label_3, *label_8, *label_6, *label_5;
    QTextEdit *m_Filename;
    QLabel *m_ElapsedTime, *m_FileSize, *m_Throughput, *m_DiskStatus;
    QProgressBar *m_RamStatusProgress, *m_DiskStatusProgress;
    QHBoxLayout *horizontalLayout;
    QPushButton *m_btnStop, *m_btnCancel;

    void setupUi(QDialog *dialog)
    {
        dialog->setObjectName(QStringLiteral("LaLogStatus"));
        dialog->resize(665, 321);
        // Set on the dialog so that the child widgets inherit it and need no font of their own.
        dialog->setFont(QFont(QStringLiteral("Arial"), 10));
        dialog->setWindowIcon(QIcon(QStringLiteral(":/icon/res/PCHDD.png")));
        verticalLayout = new QVBoxLayout(dialog);
        verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
        // Has no parent here; verticalLayout takes ownership when addLayout is called.
        gridLayout = new QGridLayout;
        gridLayout->setObjectName(QStringLiteral("gridLayout"));
        label_4 = named<QLabel>(dialog, "label_4");
        label = named<QLabel>(dialog, "label");
        label_3 = named<QLabel>(dialog, "label_3");
        label_8 = named<QLabel>(dialog, "label_8");
        label_6 = named<QLabel>(dialog, "label_6");
        label_5 = named<QLabel>(dialog, "label_5");
        m_Filename = named<QTextEdit>(dialog, "m_Filename");
        // A text edit is used as a display: a long path can wrap and scroll within the 60 pixels,
        // and can be selected but not changed.
        m_Filename->setReadOnly(true);
        m_Filename->setMaximumHeight(60);
        m_ElapsedTime = named<QLabel>(dialog, "m_ElapsedTime");
        m_FileSize = named<QLabel>(dialog, "m_FileSize");
        m_Throughput = named<QLabel>(dialog, "m_Throughput");
        m_RamStatusProgress = named<QProgressBar>(dialog, "m_RamStatusProgress");
        m_DiskStatusProgress = named<QProgressBar>(dialog, "m_DiskStatusProgress");
        // Both bars take whole per cents. The explicit 0 matters, because a new QProgressBar
        // starts below its minimum and shows no text until it has a value.
        for (QProgressBar *bar : {m_RamStatusProgress, m_DiskStatusProgress}) {
            bar->setRange(0, 100);
            bar->setValue(0);
        }
        m_DiskStatus = named<QLabel>(dialog, "m_DiskStatus");
        QLabel *names[] = {label_4, label, label_3, label_8, label_6, label_5};
        // Typed as QWidget because the values mix a text edit, labels and bars. Entry n belongs to
        // names[n]: row 4 pairs label_6 with m_RamStatusProgress.
        QWidget *values[] = {m_Filename, m_ElapsedTime, m_FileSize, m_Throughput, m_RamStatusProgress,
                             m_DiskStatusProgress};
        // The bound has to equal the length of both arrays; a new row means an entry in each, and
        // a new row number for m_DiskStatus below.
        for (int row = 0; row < 6; ++row) {
            gridLayout->addWidget(names[row], row, 0);
            gridLayout->addWidget(values[row], row, 1);
        }
        // Row 6 has no name in column 0, so this text reads as a second line to the disk bar in
        // row 5.
        gridLayout->addWidget(m_DiskStatus, 6, 1);
        verticalLayout->addLayout(gridLayout);
        horizontalLayout = new QHBoxLayout;
        horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
        // The single expanding spacer comes first and pushes both buttons to the right edge.
        horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
        m_btnStop = named<QPushButton>(dialog, "m_btnStop");
        m_btnStop->setMinimumWidth(80);
        m_btnStop->setIcon(QIcon(QStringLiteral(":/icon/res/WZK_Stop.png")));
        m_btnCancel = named<QPushButton>(dialog, "m_btnCancel");
        m_btnCancel->setMinimumWidth(80);
        m_btnCancel->setIcon(QIcon(QStringLiteral(":/icon/res/WZK_BTN_CANCEL.png")));
        horizontalLayout->addWidget(m_btnStop);
        horizontalLayout->addWidget(m_btnCancel);
        verticalLayout->addLayout(horizontalLayout);
        retranslateUi(dialog);
        QMetaObject::connectSlotsByName(dialog);
    }

    void retranslateUi(QDialog *dialog)
    {
        dialog->setWindowTitle(tr("LA Logger"));
        label_4->setText(tr("File name:"));
        label->setText(tr("Elapsed time:"));
        label_3->setText(tr("File size:"));
        label_8->setText(tr("Transfer rate:"));
        label_6->setText(tr("Device RAM usage:"));
        label_5->setText(tr("Disk space usage:"));
        // Dashes are not translated. Calling this while logging runs would blank the figures until
        // they are next set; the file name and the bars are left as they are.
        for (QLabel *l : {m_ElapsedTime, m_FileSize, m_Throughput, m_DiskStatus})
            l->setText(QStringLiteral("---"));
        m_btnStop->setText(tr("Stop"));
        m_btnCancel->setText(tr("Cancel"));
    }

private:
    template <typename W>
    static W *named(QWidget *parent, const char *name)
    {
        return NamedFormWidget<W>(parent, name);
    }
};
