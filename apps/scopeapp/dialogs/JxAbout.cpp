/*
 * Builds the about box entirely in its constructor: first the widgets and nested layouts, then the
 * texts, then a resize to fit them. The device text is passed in once and copied into a label, so
 * a box already open does not follow later changes. Closing it by the button or the window frame
 * destroys it.
 */
#include "apps/scopeapp/dialogs/JxAbout.h"

#include "apps/scopeapp/dialogs/UserFont.h"
#include "core/seams/ProgramClock.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

// Shown in the version line only; the program name beside it comes from QCoreApplication instead.
constexpr const char *kProgramVersion = "1.9.76";

// Makes a named label owned by the parent; the caller still has to put it into a layout.
QLabel *label(QWidget *parent, const char *name)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

} // namespace

// The box must be created with new, since it deletes itself on closing, and a caller that keeps a
// pointer needs a guarded one such as QPointer. The application name has to be set before this
// runs, as it is read only here.
JxAbout::JxAbout(const QString &deviceInfo, QWidget *parent) : QDialog(parent, Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("JxAbout"));
    resize(395, 420);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFont(QFont(QStringLiteral("Arial"), 10));
    setWindowTitle(tr("About "));

    auto *verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(12);
    verticalLayout->setContentsMargins(16, 16, 16, 16);
    lbLogo = label(this, "lbLogo");
    lbLogo->setPixmap(QPixmap(QStringLiteral(":/Pic/res/MirelLogo.png")));
    // Lets the logo stretch with its label instead of keeping the pixmap's own size.
    lbLogo->setScaledContents(true);
    verticalLayout->addWidget(lbLogo);
    lbName = label(this, "lbName");
    lbName->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    QFont nameFont(QStringLiteral("Arial"), 12);
    nameFont.setWeight(75);
    lbName->setFont(nameFont);
    lbName->setScaledContents(true);
    verticalLayout->addWidget(lbName);
    auto *verticalLayout_2 = new QVBoxLayout;
    verticalLayout_2->setSpacing(4);
    lbVersion = label(this, "lbVersion");
    lbCopyRight = label(this, "lbCopyRight");
    for (QLabel *grey : {lbVersion, lbCopyRight}) {
        grey->setFont(QFont(QStringLiteral("Arial"), 10));
        grey->setStyleSheet(QStringLiteral("QLabel {\n    color: rgb(60, 60, 60);\n}"));
        verticalLayout_2->addWidget(grey);
    }
    verticalLayout->addLayout(verticalLayout_2);
    // Takes up spare height, so the device block and the button stay at the bottom.
    verticalLayout->addItem(new QSpacerItem(20, 12, QSizePolicy::Minimum, QSizePolicy::Expanding));
    auto *verticalLayout_3 = new QVBoxLayout;
    lbDevInfoTitle = label(this, "lbDevInfoTitle");
    lbDevInfoTitle->setText(tr("Device Infomation:"));
    lbDevInfo = label(this, "lbDevInfo");
    // A placeholder only: the constructor replaces it further down, even when the device text is
    // empty.
    lbDevInfo->setText(QStringLiteral("--"));
    lbDevInfo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (QLabel *l : {lbDevInfoTitle, lbDevInfo}) {
        l->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        verticalLayout_3->addWidget(l);
    }
    verticalLayout->addLayout(verticalLayout_3);
    auto *horizontalLayout_2 = new QHBoxLayout;
    horizontalLayout_2->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    bnClose = new QPushButton(QIcon(QStringLiteral(":/Pic/res/BtnOK.png")), tr("Close"), this);
    bnClose->setObjectName(QStringLiteral("bnClose"));
    bnClose->setMinimumWidth(80);
    bnClose->setFocusPolicy(Qt::ClickFocus);
    horizontalLayout_2->addWidget(bnClose);
    verticalLayout->addLayout(horizontalLayout_2);
    // Connects on_bnClose_clicked through the name "bnClose", so it has to run after the button is
    // created and named.
    QMetaObject::connectSlotsByName(this);

    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // The year is the current one, through the program's clock.
    lbCopyRight->setText(tr("Copyright %1 %2 %3. %4")
                             .arg(QChar(0x00A9))
                             .arg(programClock().currentDateTime().date().year())
                             .arg(tr("Mirel Technologies"))
                             .arg(tr("All rights reserved.")));
    // The device block is shown as the main window wrote it (CR LF line ends, "--------"
    // between the paragraphs).
    QString shown = deviceInfo;
    // Works on a copy because the parameter is const. "A\r\nB" becomes "A\nB", one line break for
    // the label; a lone CR or LF is left as it is.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lbDevInfo->setText(shown);
    lbName->setText(QCoreApplication::applicationName() + QStringLiteral(" (x64)"));
    lbVersion->setText(tr("Version %1").arg(QLatin1String(kProgramVersion)));
    // Replaces the 395 x 420 set at the start. It has to follow the texts, because the hint
    // depends on how many lines the device block has.
    resize(sizeHint());
    const QFont font = UserFont(-1);
    // The user's font goes to these three widgets alone; name, version and rights line keep the
    // Arial fonts set above.
    for (QWidget *w : {static_cast<QWidget *>(bnClose), static_cast<QWidget *>(lbDevInfo),
                       static_cast<QWidget *>(lbDevInfoTitle)})
        w->setFont(font);
}

void JxAbout::on_bnClose_clicked()
{
    // Through WA_DeleteOnClose this also destroys the box, so no member may be used after the
    // event loop resumes.
    close();
}
