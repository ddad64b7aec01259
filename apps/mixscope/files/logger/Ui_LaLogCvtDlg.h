/*
 * Stacks a file label, a progress bar and a centred cancel button in one vertical layout. setupUi
 * creates the widgets, then calls retranslateUi, which sets texts alone and so can run again after
 * a language change. The member pointers are unset until setupUi has run; after that Qt's parent
 * ownership deletes the widgets with the dialog.
 */
#pragma once
// The form of the logger conversion progress dialog, in the manner of a designer form.

#include <QCoreApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

class Ui_LaLogCvtDlg
{
public:
    QVBoxLayout *verticalLayout;
    QHBoxLayout *horizontalLayout;
    QLabel *lbFile;
    QProgressBar *pbProgress;
    QHBoxLayout *horizontalLayout_2;
    QPushButton *btnCancel;

    void setupUi(QDialog *dialog)
    {
        dialog->setObjectName(QStringLiteral("LaLogCvtDlg"));
        dialog->resize(380, 117);
        const QFont arial(QStringLiteral("Arial"));
        verticalLayout = new QVBoxLayout(dialog);
        verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
        // Made without a parent; addLayout below hands it to verticalLayout, which then owns it.
        horizontalLayout = new QHBoxLayout;
        horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
        lbFile = new QLabel(dialog);
        lbFile->setObjectName(QStringLiteral("lbFile"));
        lbFile->setFont(arial);
        horizontalLayout->addWidget(lbFile);
        horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
        verticalLayout->addLayout(horizontalLayout);
        pbProgress = new QProgressBar(dialog);
        pbProgress->setObjectName(QStringLiteral("pbProgress"));
        pbProgress->setFont(arial);
        QPalette palette = pbProgress->palette();
        const QColor grey(217, 217, 217), dark(51, 51, 51);
        // Active and Inactive share their colours, so the bar looks the same when the window loses
        // focus. Disabled is set apart below, where Base turns from dark to grey.
        for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
            palette.setColor(g, QPalette::Button, grey);
            palette.setColor(g, QPalette::Window, grey);
            palette.setColor(g, QPalette::Base, dark);
        }
        for (QPalette::ColorRole r : {QPalette::Button, QPalette::Window, QPalette::Base})
            palette.setColor(QPalette::Disabled, r, grey);
        pbProgress->setPalette(palette);
        verticalLayout->addWidget(pbProgress);
        horizontalLayout_2 = new QHBoxLayout;
        horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
        // This spacer and its twin after the button share the spare width equally, which keeps the
        // button centred.
        horizontalLayout_2->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
        btnCancel = new QPushButton(dialog);
        btnCancel->setObjectName(QStringLiteral("btnCancel"));
        btnCancel->setFont(arial);
        btnCancel->setIcon(QIcon(QStringLiteral(":/icon/res/WZK_BTN_CANCEL.png")));
        horizontalLayout_2->addWidget(btnCancel);
        horizontalLayout_2->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
        verticalLayout->addLayout(horizontalLayout_2);
        retranslateUi(dialog);
        // Finds child widgets by object name to connect slots of the form on_name_signal, so it
        // has to follow the setObjectName calls.
        QMetaObject::connectSlotsByName(dialog);
    }

    void retranslateUi(QDialog *dialog)
    {
        dialog->setWindowTitle(QCoreApplication::translate("LaLogCvtDlg", "Converting Log File"));
        // A second call puts this plain text back over whatever the label has shown since.
        lbFile->setText(QCoreApplication::translate("LaLogCvtDlg", "File"));
        btnCancel->setText(QCoreApplication::translate("LaLogCvtDlg", "Cancel"));
    }
};
