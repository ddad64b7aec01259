/*
 * Builds a small form in code and runs it modally for the static get functions. Each of these
 * creates a dialog on the stack, fills it through Prepare, runs exec and reads the input field
 * again after OK. Every text change goes through ValueOf and the limits, and OK is enabled only
 * while the value fits. ValueOf also produces the returned number, so the check and the result
 * cannot disagree about what the text means.
 */
#include "apps/mixscope/widgets/JxInputDialog.h"

#include "core/format/UnitFormat.h"
#include "core/seams/Desktop.h"
#include "core/seams/ModalDialogs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <cstdlib>

JxInputDialog::JxInputDialog(QWidget *parent)
    : JxInputDialog(parent, "JxInputDialog", 114, ":/icon/res/WZK_BTN_OK.png", ":/icon/res/WZK_BTN_CANCEL.png")
{
}

JxInputDialog::JxInputDialog(QWidget *parent, const char *name, int height, const char *okIcon,
                             const char *cancelIcon)
    : QDialog(parent)
{
    BuildForm(name, height, okIcon, cancelIcon);
}

// The object names are part of the wiring: connectSlotsByName at the end joins slots such as
// on_bnOK_clicked to children by name. It has to run after the children exist, and renaming a
// child without its slot would cut the connection.
void JxInputDialog::BuildForm(const char *name, int height, const char *okIcon, const char *cancelIcon)
{
    if (objectName().isEmpty())
        setObjectName(name);
    resize(396, height);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    QFont arial;
    arial.setFamily("Arial");
    verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName("verticalLayout");
    verticalLayout->setSpacing(5);
    verticalLayout->setContentsMargins(5, 5, 5, 5);
    lbText = new QLabel(this);
    lbText->setObjectName("lbText");
    lbText->setFont(arial);
    verticalLayout->addWidget(lbText);
    edInput = new QLineEdit(this);
    edInput->setObjectName("edInput");
    edInput->setFont(arial);
    verticalLayout->addWidget(edInput);
    lbImage = new QLabel(this);
    lbImage->setObjectName("lbImage");
    lbImage->setAlignment(Qt::AlignCenter);
    verticalLayout->addWidget(lbImage);
    horizontalLayout = new QHBoxLayout;
    horizontalLayout->setObjectName("horizontalLayout");
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    bnOK = new QPushButton(this);
    bnOK->setObjectName("bnOK");
    bnOK->setFont(arial);
    bnOK->setIcon(QIcon(okIcon));
    horizontalLayout->addWidget(bnOK);
    bnCancel = new QPushButton(this);
    bnCancel->setObjectName("bnCancel");
    bnCancel->setFont(arial);
    bnCancel->setIcon(QIcon(cancelIcon));
    horizontalLayout->addWidget(bnCancel);
    verticalLayout->addLayout(horizontalLayout);
    RetranslateUi();
    QMetaObject::connectSlotsByName(this);
}

void JxInputDialog::RetranslateUi()
{
    setWindowTitle(tr("Dialog"));
    lbText->setText(tr("TextLabel"));
    bnOK->setText(tr("OK"));
    bnCancel->setText(tr("Cancel"));
}

void JxInputDialog::on_bnOK_clicked()
{
    accept();
}

void JxInputDialog::on_bnCancel_clicked()
{
    reject();
}

// Reads the leading number and, for voltages, scales it to microvolts by the unit at the end.
// "12mV" gives 12000, "1.5V" gives 1500000, and a number without a unit is taken as microvolts.
double JxInputDialog::ValueOf(int kind, const QString &text)
{
    if (kind == kText)
        return 0;
    // The leading number as the C library reads it from the start of the text (0 without one).
    const QByteArray bytes = text.toLatin1();
    const double number = std::strtod(bytes.constData(), nullptr);
    if (kind != kVoltage)
        return number;
    double factor = 1;
    // The plain "V" test must come last, because the longer units end in V as well.
    if (text.endsWith("uV", Qt::CaseInsensitive))
        factor = 1;
    else if (text.endsWith("mV", Qt::CaseInsensitive))
        factor = text.endsWith("mV") || text.endsWith("mv") ? 1e3 : 1e12; // "MV": megavolts
    else if (text.endsWith("KV", Qt::CaseInsensitive))
        factor = 1e9;
    else if (text.endsWith("V", Qt::CaseInsensitive))
        factor = 1e6;
    return number * factor;
}

// Both limits are inclusive: with 0 to 100, the value 100 passes, while 100.5 turns the text red
// and disables OK.
void JxInputDialog::on_edInput_textChanged(const QString &text)
{
    if (m_iKind == kText) {
        bnOK->setEnabled(true);
        edInput->setStyleSheet(QString());
        return;
    }
    const double value = ValueOf(m_iKind, text);
    // An empty field would otherwise count as 0 and could pass. NaN needs its own test, since
    // strtod accepts "nan" and every comparison with it is false.
    const bool bad = text.isEmpty() || value > m_dbUpper || value < m_dbLower || std::isnan(value);
    bnOK->setEnabled(!bad);
    edInput->setStyleSheet(bad ? "color: rgb(255, 0, 0);" : "");
}

// Must run before exec. A null or empty picture hides the image label, so the layout gives it no
// room.
void JxInputDialog::Prepare(const QString &title, const QString &prompt, const QPixmap *picture, int kind,
                            double lower, double upper, const QString &start)
{
    setWindowTitle(title);
    lbText->setText(prompt);
    if (picture && !picture->isNull())
        lbImage->setPixmap(*picture);
    else
        lbImage->hide();
    // Kind and limits are set before the text, because setText triggers the check that uses them.
    m_iKind = kind;
    m_dbLower = lower;
    m_dbUpper = upper;
    edInput->setText(start);
    // Validated once even when the start text equals the empty text the field had.
    on_edInput_textChanged(edInput->text());
    // With the start text selected, the first key typed replaces it.
    edInput->selectAll();
}

// Takes the parent's top-left corner as the dialog's position and moves the dialog only if it
// would stick out of the desktop there. Without a parent, or when it fits, the placement is left
// to Qt.
void JxInputDialog::KeepOnDesktop()
{
    QWidget *parent = parentWidget();
    if (!parent)
        return;
    const QRect desk = desktop().availableGeometry(parent);
    const QRect placed(parent->mapToGlobal(QPoint(0, 0)), size());
    if (desk.contains(placed))
        return;
    // On a desktop from 0 to 1919, a dialog 396 wide wanted at 1700 goes to 1524 and ends at 1919.
    // If it is larger than the desktop, the outer max wins and its left edge stays in view.
    const int x = std::max(desk.left(), std::min(placed.left(), desk.right() - placed.width() + 1));
    const int y = std::max(desk.top(), std::min(placed.top(), desk.bottom() - placed.height() + 1));
    move(x, y);
}

// Entered twice for one run: the outer call places the dialog and hands it to the seam, and the
// inner one runs Qt's loop. The flag tells them apart and is cleared afterwards, so the same
// dialog can be run again.
int JxInputDialog::exec()
{
    // The real seam runs the dialog's exec, which lands here again: that is the dialog's own loop.
    if (m_fRunning)
        return QDialog::exec();
    KeepOnDesktop();
    m_fRunning = true;
    const int result = modalDialogs().execDialog(*this);
    m_fRunning = false;
    return result;
}

// Limits and result are in microvolts. A caller that must tell Cancel from an entered 0 has to set
// *ok to false beforehand, since only OK writes to it.
qint64 JxInputDialog::getVoltage(QWidget *parent, const QString &title, const QString &prompt,
                                 const QPixmap *picture, qint64 microvolts, qint64 lower, qint64 upper, bool *ok)
{
    JxInputDialog dialog(parent);
    dialog.Prepare(title, prompt, picture, kVoltage, double(lower), double(upper),
                   FormatVoltage(double(microvolts), 1000));
    if (dialog.exec() != QDialog::Accepted)
        return 0;
    if (ok)
        *ok = true;
    // Fractions of a microvolt are cut towards zero: "1.5uV" returns 1 and "-1.5uV" returns -1.
    return qint64(std::trunc(ValueOf(kVoltage, dialog.edInput->text())));
}

// The template argument only selects which dialog class is built, and with it the height and
// button pictures.
template <typename Dialog>
double JxInputDialog::RunForDouble(QWidget *parent, const QString &title, const QString &prompt,
                                   const QPixmap *picture, double value, double lower, double upper, int decimals,
                                   bool *ok)
{
    Dialog dialog(parent);
    // decimals shapes just the start text, so 2.5 with 3 decimals appears as "2.500"; what the
    // user types may have more digits and is returned unrounded.
    dialog.Prepare(title, prompt, picture, kNumber, lower, upper, QString::number(value, 'f', decimals));
    if (dialog.exec() != QDialog::Accepted)
        return 0;
    if (ok)
        *ok = true;
    return ValueOf(kNumber, dialog.edInput->text());
}

double JxInputDialog::getDouble(QWidget *parent, const QString &title, const QString &prompt,
                                const QPixmap *picture, double value, double lower, double upper, int decimals,
                                bool *ok)
{
    return RunForDouble<JxInputDialog>(parent, title, prompt, picture, value, lower, upper, decimals, ok);
}

QString JxInputDialog::getText(const QString &title, const QString &prompt, const QString &text, int maxLength,
                               QWidget *parent)
{
    JxInputDialog dialog(parent);
    // Set before Prepare, so that a start text that is too long is cut as well.
    dialog.edInput->setMaxLength(maxLength);
    // The zero limits are not looked at for a text, and OK stays enabled even for an empty one.
    dialog.Prepare(title, prompt, nullptr, kText, 0, 0, text);
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.edInput->text();
}

JxZD5InputDialog::JxZD5InputDialog(QWidget *parent)
    : JxInputDialog(parent, "JxZD5InputDialog", 111, ":/Pic/res/BtnOK.png", ":/Pic/res/BtnCancel.png")
{
}

// Hides the base function of the same name. getVoltage and getText called through this class still
// open the plain JxInputDialog.
double JxZD5InputDialog::getDouble(QWidget *parent, const QString &title, const QString &prompt,
                                   const QPixmap *picture, double value, double lower, double upper, int decimals,
                                   bool *ok)
{
    return RunForDouble<JxZD5InputDialog>(parent, title, prompt, picture, value, lower, upper, decimals, ok);
}
