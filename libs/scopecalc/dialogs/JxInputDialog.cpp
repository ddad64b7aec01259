#include "libs/scopecalc/dialogs/JxInputDialog.h"

#include "common/format/ScopeFormat.h"
#include "common/text/NumberText.h"
#include "core/seams/Desktop.h"
#include "core/seams/ModalDialogs.h"

#include <QFont>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <cmath>
#include <limits>

namespace dso {

namespace {

QFont DialogFont()
{
    return QFont(QStringLiteral("Arial"), 10);
}

QPushButton *FormButton(QWidget *parent, const char *name, const char *icon)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setMinimumWidth(80);
    button->setCursor(Qt::PointingHandCursor);
    button->setIcon(QIcon(QLatin1String(icon)));
    button->setFont(DialogFont());
    return button;
}

// Integers are truncated toward zero, and kept inside the 64-bit range.
qint64 Truncated(double value)
{
    if (!std::isfinite(value))
        return 0;
    if (value >= 9.2e18)
        return std::numeric_limits<qint64>::max();
    if (value <= -9.2e18)
        return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(std::trunc(value));
}

} // namespace

QString InputDialogStyleSheet()
{
    return QStringLiteral(
        "QPushButton, QToolButton { background-color: rgb(229, 229, 229); padding: 2px; border-radius: 3px;"
        " selection-color: black; selection-background-color: rgb(180, 180, 180); }\n"
        "QPushButton:hover, QToolButton:hover { background-color: rgb(193, 193, 193); }\n"
        "QPushButton:pressed, QPushButton:on, QToolButton:pressed, QToolButton:on"
        " { background-color: rgb(151, 151, 151); }\n"
        "QToolButton[flat=\"true\"] { border: none; background: qlineargradient(x1:0, y1:0, x2:1, y2:1,"
        " stop:0 white, stop:1 rgb(228, 228, 228)); }\n"
        "QDialog, QMainWindow, QTabWidget, QTabBar, QToolBar, QMenuBar, QTreeWidget, QSplitter, QScrollArea"
        " { background-color: rgb(217, 217, 217); }\n"
        "QTreeView, QListView, QTableView, QTextBrowser, QPlainTextEdit, QDoubleSpinBox, QComboBox, QMenu"
        " { selection-color: black; selection-background-color: rgb(160, 160, 160);"
        " background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 rgb(230, 230, 230), stop:1 white);"
        " min-width: 14px; min-height: 14px; border: 1px solid grey; padding: 2px; border-radius: 3px; }\n"
        "QLineEdit { selection-color: black; selection-background-color: rgb(160, 160, 160);"
        " background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 rgb(230, 230, 230), stop:1 white);"
        " min-width: 14px; min-height: 18px; border: 1px solid grey; padding: 2px; border-radius: 3px; }\n"
        "QListView::item:hover, QTreeView::item:hover, QRadioButton:hover, QCheckBox:hover, QToolTip,"
        " QMenu::item:selected, QHeaderView, QScrollBar, QProgressBar { background-color: rgb(160, 160, 160); }\n");
}

JxInputDialog::JxInputDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("JxInputDialog"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    resize(400, 116);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setMinimumWidth(400);
    setFont(DialogFont());
    setWindowIcon(QIcon(QStringLiteral(":/Pic/res/Edit_Btn.png")));
    setStyleSheet(InputDialogStyleSheet());
    setWindowTitle(tr("Dialog"));

    verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(6);
    verticalLayout->setContentsMargins(8, 8, 8, 12);
    lbText = new QLabel(tr("TextLabel"), this);
    lbText->setObjectName(QStringLiteral("lbText"));
    lbText->setFont(DialogFont());
    verticalLayout->addWidget(lbText);
    edInput = new QLineEdit(this);
    edInput->setObjectName(QStringLiteral("edInput"));
    edInput->setFont(DialogFont());
    verticalLayout->addWidget(edInput);
    lbImage = new QLabel(this);
    lbImage->setObjectName(QStringLiteral("lbImage"));
    lbImage->setAlignment(Qt::AlignCenter);
    lbImage->setFont(DialogFont());
    verticalLayout->addWidget(lbImage);
    horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    bnOK = FormButton(this, "bnOK", ":/Pic/res/BtnOK.png");
    bnOK->setText(tr("OK"));
    horizontalLayout->addWidget(bnOK);
    bnCancel = FormButton(this, "bnCancel", ":/Pic/res/BtnCancel.png");
    bnCancel->setText(tr("Cancel"));
    horizontalLayout->addWidget(bnCancel);
    verticalLayout->addLayout(horizontalLayout);

    connect(bnOK, &QPushButton::clicked, this, &JxInputDialog::on_bnOK_clicked);
    connect(bnCancel, &QPushButton::clicked, this, &JxInputDialog::on_bnCancel_clicked);
    connect(edInput, &QLineEdit::textChanged, this, &JxInputDialog::on_edInput_textChanged);
}

void JxInputDialog::on_bnOK_clicked()
{
    accept();
}

void JxInputDialog::on_bnCancel_clicked()
{
    reject();
}

double JxInputDialog::ValueOf(int kind, const QString &text)
{
    double value = 0;
    switch (kind) {
    case kTime:
        value = ParseSIValue(text, 0);
        break;
    case kSampleRate:
        value = ParseSIValue(text, 4);
        break;
    case kRecordLength: {
        // The sample count the field is pre-filled with, eight bits a sample; else a byte or bit size.
        const QString trimmed = text.trimmed();
        if (trimmed.endsWith(QLatin1Char('S'), Qt::CaseInsensitive))
            value = double(Truncated(ParseSIValue(trimmed.left(trimmed.size() - 1), 4))) * 8.0;
        else
            value = double(ParseMemorySize(text));
        break;
    }
    default:
        value = LeadingNumber(text);
        break;
    }
    // "nan" or "inf" typed: no value that a limit can hold.
    return std::isfinite(value) ? value : std::numeric_limits<double>::quiet_NaN();
}

void JxInputDialog::on_edInput_textChanged(const QString &text)
{
    const double value = ValueOf(m_iKind, text);
    const bool bad = text.isEmpty() || std::isnan(value) || value > m_dbMax || value < m_dbMin;
    bnOK->setEnabled(!bad);
    edInput->setStyleSheet(bad ? QStringLiteral("color: rgb(255, 0, 0);") : QString());
}

void JxInputDialog::Prepare(const QString &title, const QString &prompt, const QPixmap &picture, int kind,
                            double minimum, double maximum, const QString &text)
{
    lbText->setText(prompt);
    setWindowTitle(title);
    if (picture.isNull())
        lbImage->hide();
    else
        lbImage->setPixmap(picture);
    m_iKind = kind;
    m_dbMax = maximum;
    m_dbMin = minimum;
    edInput->setText(text);
    // Validated also when the text equals the empty one the field had.
    on_edInput_textChanged(edInput->text());
    edInput->selectAll();
}

int JxInputDialog::exec()
{
    // The real seam runs QDialog::exec, which lands here again: that is the dialog's own loop.
    if (m_fRunning)
        return QDialog::exec();
    if (QWidget *parent = parentWidget()) {
        const QPoint corner = parent->mapToGlobal(QPoint(0, 0));
        const QRect desk = desktop().availableGeometry(parent);
        const int w = width();
        const int h = height();
        int x = corner.x();
        int y = corner.y();
        if (x < desk.left())
            x = desk.left();
        if (corner.x() + w > desk.right())
            x = desk.right() - w;
        if (y < desk.top())
            y = desk.top();
        if (corner.y() + h > desk.bottom())
            y = desk.bottom() - h;
        if (QPoint(x, y) != corner)
            move(x, y);
    }
    m_fRunning = true;
    const int result = modalDialogs().execDialog(*this);
    m_fRunning = false;
    return result;
}

double JxInputDialog::Run(bool *ok)
{
    if (exec() != QDialog::Accepted)
        return std::numeric_limits<double>::quiet_NaN();
    if (ok)
        *ok = true;
    return ValueOf(m_iKind, edInput->text());
}

qint64 JxInputDialog::getTime(QWidget *parent, const QString &title, const QString &prompt, const QPixmap &picture,
                              qint64 value, qint64 minimum, qint64 maximum, bool *ok)
{
    JxInputDialog dialog(parent);
    dialog.Prepare(title, prompt, picture, kTime, double(minimum), double(maximum),
                   FormatTimeValue(double(value), 3, false));
    return Truncated(dialog.Run(ok));
}

qint64 JxInputDialog::getSampleRate(QWidget *parent, const QString &title, const QString &prompt,
                                    const QPixmap &picture, qint64 value, qint64 minimum, qint64 maximum, bool *ok)
{
    JxInputDialog dialog(parent);
    dialog.Prepare(title, prompt, picture, kSampleRate, double(minimum), double(maximum),
                   FormatSampleRate(double(value), 0, 4, -1, kNoMinimum));
    return Truncated(dialog.Run(ok));
}

qint64 JxInputDialog::getRecordLength(QWidget *parent, const QString &title, const QString &prompt,
                                      const QPixmap &picture, qint64 value, qint64 minimum, qint64 maximum, bool *ok)
{
    JxInputDialog dialog(parent);
    dialog.Prepare(title, prompt, picture, kRecordLength, double(minimum), double(maximum),
                   FormatRecordLength(double(value / 8), 0, 4, -1));
    return Truncated(dialog.Run(ok));
}

double JxInputDialog::getDouble(QWidget *parent, const QString &title, const QString &prompt, const QPixmap &picture,
                                double value, double minimum, double maximum, int decimals, bool *ok)
{
    JxInputDialog dialog(parent);
    dialog.Prepare(title, prompt, picture, kDouble, minimum, maximum, QString::number(value, 'f', decimals));
    const double result = dialog.Run(ok);
    return std::isnan(result) ? 0.0 : result;
}

} // namespace dso
