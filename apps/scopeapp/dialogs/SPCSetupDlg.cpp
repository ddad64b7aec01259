/*
 * Builds a dialog of five instruction lines above an OK and a Cancel button, and turns the two
 * buttons into the dialog's accepted or rejected result. It holds no settings and starts nothing
 * itself; the caller acts on the result.
 */
#include "apps/scopeapp/dialogs/SPCSetupDlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

SPCSetupDlg::SPCSetupDlg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SPCSetupDlg"));
    resize(701, 175);
    setFont(QFont(QStringLiteral("Arial")));
    setWindowIcon(QIcon(QStringLiteral(":/Pic/res/ZD5T_SPC.png")));
    setWindowTitle(tr("Calibration (Signal Path Compensation)"));
    auto *verticalLayout_2 = new QVBoxLayout(this);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    auto *verticalLayout = new QVBoxLayout;
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    const QMargins m = verticalLayout->contentsMargins();
    // Only the left margin is set to zero; the other three keep the values the layout reported.
    verticalLayout->setContentsMargins(0, m.top(), m.right(), m.bottom());
    const QString lines[5] = {
        tr("1. Connect both of probes to Probe Comp. Pin."),
        tr("2. Switch probes to \"REF\"."),
        tr("3. Don't unplug the USB connector or turn off your PC during calibration."),
        tr("4. You can terminate the calibration any time by pressing the Run/Stop button."),
        tr("5. Press the \"OK\" button to start calibration."),
    };
    for (int i = 0; i < 5; ++i) {
        auto *label = new QLabel(lines[i], this);
        // The names run from label_2 to label_6, because i starts at 0.
        label->setObjectName(QStringLiteral("label_%1").arg(i + 2));
        verticalLayout->addWidget(label);
    }
    verticalLayout_2->addLayout(verticalLayout);
    auto *horizontalLayout = new QHBoxLayout;
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    // The expanding spacer takes up the free width and so holds both buttons at the right edge.
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    bnOK = new QPushButton(QIcon(QStringLiteral(":/Pic/res/BtnOK.png")), tr("OK"), this);
    bnOK->setObjectName(QStringLiteral("bnOK"));
    bnCancel = new QPushButton(QIcon(QStringLiteral(":/Pic/res/BtnCancel.png")), tr("Cancel"), this);
    bnCancel->setObjectName(QStringLiteral("bnCancel"));
    for (QPushButton *b : {bnOK, bnCancel}) {
        b->setMinimumWidth(80);
        b->setFocusPolicy(Qt::ClickFocus);
        horizontalLayout->addWidget(b);
    }
    verticalLayout_2->addLayout(horizontalLayout);
    // This is the only connection of the buttons. It pairs on_bnOK_clicked with the child named
    // "bnOK", and Cancel likewise, so it must run after both are created and named, and renaming a
    // button or its slot breaks the pair.
    QMetaObject::connectSlotsByName(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
}

void SPCSetupDlg::on_bnOK_clicked()
{
    accept();
}

void SPCSetupDlg::on_bnCancel_clicked()
{
    reject();
}
