/*
 * Builds a fixed-width dialog in its constructor and runs it as a modal question with a 1 or 0
 * answer. The constructor makes all the widgets first, fills and hides them by its arguments next,
 * and measures the height last, because hidden widgets take no room in a layout. The button slots
 * end the dialog through accept() and reject(), and run() turns that result into the number. The
 * check box works apart from the answer: it writes through the caller's pointer, so that flag must
 * live as long as the box.
 */
#include "apps/scopeapp/dialogs/JxMessageBox.h"

#include "apps/scopeapp/dialogs/UserFont.h"
#include "core/seams/ModalDialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kWidth = 400;
constexpr int kIconSize = 48;

// The enum has no value for "no icon", so found carries that answer, and the value returned with
// found false is a filler that must not be used.
QStyle::StandardPixmap iconOf(int kind, bool &found)
{
    found = true;
    switch (kind) {
    case 1:
        return QStyle::SP_MessageBoxInformation;
    case 2:
        return QStyle::SP_MessageBoxWarning;
    case 3:
        return QStyle::SP_MessageBoxCritical;
    case 4:
        return QStyle::SP_MessageBoxQuestion;
    default:
        found = false;
        return QStyle::SP_CustomBase;
    }
}

// The object name matters beyond styling: connectSlotsByName pairs a button with its slot by it,
// so "btnAccept" must match on_btnAccept_clicked.
QPushButton *makeButton(QWidget *parent, const char *name, const char *iconPath)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setMinimumWidth(80);
    button->setCursor(Qt::PointingHandCursor);
    button->setIcon(QIcon(QString::fromLatin1(iconPath)));
    return button;
}

} // namespace

JxMessageBox::JxMessageBox(const QString &title, const QString &text, int icon, const QString &acceptText,
                           const QString &rejectText, QWidget *parent, bool *dontShow)
    : QDialog(parent), m_dontShow(dontShow)
{
    setObjectName(QStringLiteral("JxMessageBox"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    resize(kWidth, 96);
    // Equal minimum and maximum fix the width, so a long text can only make the box taller.
    setMinimumWidth(kWidth);
    setMaximumWidth(kWidth);

    const QFont font = UserFont(0);
    auto *verticalLayout = new QVBoxLayout(this);
    verticalLayout->setSpacing(12);
    auto *horizontalLayout = new QHBoxLayout;
    int left = 0, top = 0, right = 0, bottom = 0;
    horizontalLayout->getContentsMargins(&left, &top, &right, &bottom);
    horizontalLayout->setContentsMargins(left, 0, right, 0);
    lbIcon = new QLabel(this);
    lbIcon->setObjectName(QStringLiteral("lbIcon"));
    lbIcon->setMaximumWidth(kIconSize);
    lbIcon->setFont(font);
    lbIcon->setAlignment(Qt::AlignCenter);
    horizontalLayout->addWidget(lbIcon);
    auto *verticalLayout2 = new QVBoxLayout;
    verticalLayout2->setSpacing(4);
    lbMsg = new QLabel(this);
    lbMsg->setObjectName(QStringLiteral("lbMsg"));
    lbMsg->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    lbMsg->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    lbMsg->setWordWrap(true);
    verticalLayout2->addWidget(lbMsg);
    ckDontShow = new QCheckBox(tr("Don't remind me next time."), this);
    ckDontShow->setObjectName(QStringLiteral("ckDontShow"));
    ckDontShow->setFixedHeight(20);
    ckDontShow->setFont(font);
    verticalLayout2->addWidget(ckDontShow);
    horizontalLayout->addLayout(verticalLayout2);
    verticalLayout->addLayout(horizontalLayout);

    auto *horizontalLayout2 = new QHBoxLayout;
    horizontalLayout2->setSpacing(6);
    // The expanding spacer takes the spare width and pushes both buttons to the right edge.
    horizontalLayout2->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    btnAccept = makeButton(this, "btnAccept", ":/Pic/res/BtnOK.png");
    btnReject = makeButton(this, "btnReject", ":/Pic/res/BtnCancel.png");
    horizontalLayout2->addWidget(btnAccept);
    horizontalLayout2->addWidget(btnReject);
    verticalLayout->addLayout(horizontalLayout2);

    setWindowTitle(title);
    lbMsg->setText(text);
    btnAccept->setText(acceptText);
    btnReject->setText(rejectText);
    // Visibility is settled before the size is computed below; a button hidden later would leave
    // its room in the box.
    btnAccept->setVisible(!acceptText.isEmpty());
    btnReject->setVisible(!rejectText.isEmpty());
    ckDontShow->setVisible(dontShow != nullptr);
    lbMsg->setFont(font);
    btnAccept->setFont(font);
    btnReject->setFont(font);

    bool found = false;
    const QStyle::StandardPixmap standard = iconOf(icon, found);
    if (found) {
        // QIcon never scales a picture up: a style that offers only smaller sizes would give a
        // smaller picture than the 48 x 48 the box is laid out for.
        QPixmap picture = style()->standardIcon(standard, nullptr, this).pixmap(kIconSize, kIconSize);
        // A 32 x 32 picture is scaled up to 48 x 48 here. A null picture is left out, as there is
        // nothing to scale, and the label then shows no icon.
        if (!picture.isNull() && picture.size() != QSize(kIconSize, kIconSize))
            picture = picture.scaled(kIconSize, kIconSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        lbIcon->setPixmap(picture);
    } else {
        lbIcon->clear();
    }

    // Connects each on_<object name>_<signal> slot to the child of that name. It has to come after
    // the children exist and are named; renaming a child or a slot breaks the link without a
    // compile error.
    QMetaObject::connectSlotsByName(this);
    adjustSize();
    // adjustSize wraps the text at the width the layout would like, which can be wider than the
    // box's fixed width: at the box's own width a long text takes more lines.
    resize(kWidth, std::max(height(), verticalLayout->totalHeightForWidth(kWidth)));
}

int JxMessageBox::run()
{
    // Only Accepted gives 1; each other result counts as a refusal.
    return modalDialogs().execDialog(*this) == QDialog::Accepted ? 1 : 0;
}

void JxMessageBox::on_btnAccept_clicked()
{
    accept();
}

void JxMessageBox::on_btnReject_clicked()
{
    reject();
}

// The check box opens unchecked whatever the flag holds, and the flag keeps its value until the
// first click. A second click writes false again.
void JxMessageBox::on_ckDontShow_clicked()
{
    if (m_dontShow)
        *m_dontShow = ckDontShow->isChecked();
}

int ShowJxMessageBox(const QString &title, const QString &text, int icon, const QString &acceptText,
                     const QString &rejectText, QWidget *parent, bool *dontShow)
{
    // The box lives on the stack, so it is gone, with its child widgets, by the time the caller
    // sees the answer.
    JxMessageBox box(title, text, icon, acceptText, rejectText, parent, dontShow);
    return box.run();
}
