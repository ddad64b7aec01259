/*
 * Builds the protocol analyser's about box, entirely in the constructor. The picture, the Close
 * button and a text area have fixed places in a window of fixed size, and a grid inside the area
 * stacks the three lines of text.
 */
#include "apps/mixscope/protocol/PAAboutDlg.h"

#include "common/pictures/Pictures.h"
#include "apps/mixscope/services/dialogs/ProgramIdentity.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

PAAboutDlg::PAAboutDlg(QWidget *parent)
    : QDialog(parent), pushButton(new QPushButton(this)), imageLabel(new QLabel(this)), nameLabel(new QLabel),
      verLabel(new QLabel)
{
    InitPictures();
    setObjectName(QStringLiteral("PAAboutDlg"));
    setWindowTitle(tr("About Protocol Analyzer"));
    setFixedSize(395, 150);
    setWindowIcon(QIcon(QStringLiteral(":/icon/res/WZK_About.png")));
    // With only the title hint given, the title bar carries no close button, which leaves the push
    // button and the dialog's Escape key.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    QFont bold(QStringLiteral("Arial"), 10);
    bold.setBold(true);
    pushButton->setObjectName(QStringLiteral("pushButton"));
    pushButton->setText(tr("Close"));
    pushButton->setGeometry(270, 10, 75, 23);
    pushButton->setFont(bold);
    connect(pushButton, &QPushButton::clicked, this, &QDialog::close);

    imageLabel->setObjectName(QStringLiteral("imageLabel"));
    imageLabel->setGeometry(10, 10, 161, 51);
    imageLabel->setPixmap(QPixmap(QStringLiteral(":/image/res/logo-new.bmp")));

    auto *area = new QWidget(this);
    area->setGeometry(10, 70, 370, 73);
    auto *grid = new QGridLayout(area);
    grid->setContentsMargins(0, 0, 0, 0);
    nameLabel->setObjectName(QStringLiteral("nameLabel"));
    nameLabel->setText(tr("Protocol Analyzer"));
    verLabel->setObjectName(QStringLiteral("verLabel"));
    verLabel->setText(tr("Version %1").arg(QLatin1String(kProgramVersion)));
    auto *notice = new QLabel(tr("Copyright (C) Mirel. All rights reserved."));
    for (QLabel *l : {nameLabel, verLabel, notice})
        l->setFont(bold);
    // The labels were made without a parent; adding them to the grid hands them to area, so they
    // are destroyed with the dialog.
    grid->addWidget(nameLabel, 0, 0);
    grid->addWidget(verLabel, 1, 0);
    grid->addWidget(notice, 2, 0);
}
