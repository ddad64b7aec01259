/*
 * Shows the distance between two cursors as a frequency, a time or a number of samples, with a
 * small button for choosing each cursor. Changes to the table, rate, mode or cursors all end in
 * one recalculation of the label. The cursor table is kept as a pointer and not copied, so it must
 * stay valid until another is set, and moved positions appear only when the value is updated
 * again. Both buttons share one menu, whose signal is tied to the clicked button each time it
 * opens.
 */
#include "apps/mixscope/widgets/cursormeas/LaCursorMeas_Unit.h"

#include "apps/mixscope/widgets/cursormeas/CursorColors.h"
#include "core/format/TimeFormat.h"
#include "core/format/UnitFormat.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

QToolButton *CursorButton(QWidget *parent, const char *name)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setFixedSize(12, 12);
    QFont f(QStringLiteral("Arial"), 6);
    f.setBold(true);
    b->setFont(f);
    b->setIconSize(QSize(10, 10));
    return b;
}

} // namespace

// Reverses the menu text made in SetCursorTable: "Cursor " takes seven characters, so the letter
// is at index 7 and "Cursor C" gives 2. Any other text gives -1.
int CursorNumberFromText(const QString &text)
{
    if (!text.startsWith(QLatin1String("Cursor ")) || text.size() < 8)
        return -1;
    const char c = text[7].toLatin1();
    return (c >= 'A' && c <= 'Z') ? c - 'A' : -1;
}

LaCursorMeas_Unit::LaCursorMeas_Unit(int rowIndex, QWidget *parent)
    : QWidget(parent), m_pMenu(new QMenu(this))
{
    setObjectName(QStringLiteral("LaCursorMeas_Unit"));
    setWindowTitle(QStringLiteral("Form"));
    resize(112, 26);
    setFont(QFont(QStringLiteral("Arial"), 7));
    auto *horizontalLayout = new QHBoxLayout(this);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(0);
    horizontalLayout->setContentsMargins(0, 0, 0, 0);
    auto *verticalLayout = new QVBoxLayout();
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    pbCursorA = CursorButton(this, "pbCursorA");
    pbCursorB = CursorButton(this, "pbCursorB");
    verticalLayout->addWidget(pbCursorA);
    verticalLayout->addWidget(pbCursorB);
    horizontalLayout->addLayout(verticalLayout);
    lbValue = new QLabel(QStringLiteral("TextLabel"), this);
    lbValue->setObjectName(QStringLiteral("lbValue"));
    lbValue->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    lbValue->setFont(QFont(QStringLiteral("Arial")));
    lbValue->setFrameShape(QFrame::StyledPanel);
    lbValue->setFrameShadow(QFrame::Sunken);
    lbValue->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    horizontalLayout->addWidget(lbValue);
    QMetaObject::connectSlotsByName(this);

    // Row 0 starts with cursors A and B, row 1 with B and C, and every later row with C and D.
    m_iFirst = rowIndex == 0 ? 0 : rowIndex == 1 ? 1 : 2;
    m_iSecond = m_iFirst + 1;
    UpdateButtons();
}

QString LaCursorMeas_Unit::ValueText() const
{
    return lbValue->text();
}

void LaCursorMeas_Unit::SetCursorTable(LPCURSOR_INFO table)
{
    m_pCursors = table;
    m_pMenu->clear();
    // Only shown cursors are offered. A null table leaves the menu empty and the label as it was,
    // because UpdateValue then returns early.
    if (table)
        for (int c = 0; c < kCursorCount; ++c)
            if (table->fShow[c])
                m_pMenu->addAction(QStringLiteral("Cursor %1").arg(QChar('A' + c)));
    UpdateValue();
}

void LaCursorMeas_Unit::SetSampleRate(qulonglong rate)
{
    m_i64SampleRate = rate;
    UpdateValue();
}

void LaCursorMeas_Unit::SetMode(int mode)
{
    m_iMode = mode;
    UpdateValue();
}

// Both numbers must be from 0 to 25, because they index the cursor table and are added to the
// letter A without a check here.
void LaCursorMeas_Unit::SetCursors(int first, int second)
{
    m_iFirst = first;
    m_iSecond = second;
    UpdateButtons();
    UpdateValue();
}

void LaCursorMeas_Unit::UpdateValue()
{
    if (!m_pCursors)
        return;
    // A pair with a hidden cursor has no distance to show, whatever the mode.
    if (!m_pCursors->fShow[m_iFirst] || !m_pCursors->fShow[m_iSecond]) {
        lbValue->setText(QStringLiteral("---"));
        return;
    }
    // Positions count in units of 1e-12 seconds, as the factor 1e12 below shows. A difference of
    // 5e11 is half a second: 2 Hz in mode 0, and 500 samples in mode 2 at a rate of 1,000.
    const double d = double(m_pCursors->i64Position[m_iSecond] - m_pCursors->i64Position[m_iFirst]);
    switch (m_iMode) {
    case 0:
        // Both buttons may name the same cursor, or two cursors may share a position, so a zero
        // distance is caught before the division.
        lbValue->setText(d == 0 ? QStringLiteral("---") : FormatFrequency(std::fabs(1e12 / d), 3));
        break;
    case 1:
        lbValue->setText(FormatTimeValue(d, 6, true));
        break;
    case 2:
        // The conversion to qint64 cuts off a fraction, so 2.9 samples are shown as 2.
        lbValue->setText(QString::number(qint64(std::fabs(double(m_i64SampleRate) * (d / 1e12)))));
        break;
    default:
        break;
    }
}

void LaCursorMeas_Unit::UpdateButtons()
{
    pbCursorA->setStyleSheet(CursorButtonStyle(m_iFirst));
    pbCursorA->setText(QString(QChar('A' + m_iFirst)));
    pbCursorB->setStyleSheet(CursorButtonStyle(m_iSecond));
    pbCursorB->setText(QString(QChar('A' + m_iSecond)));
}

void LaCursorMeas_Unit::OpenMenu(QToolButton *button, void (LaCursorMeas_Unit::*slot)(QAction *))
{
    // Drops the slot of an earlier opening, so that a choice reaches only the button clicked last.
    disconnect(m_pMenu, &QMenu::triggered, this, nullptr);
    connect(m_pMenu, &QMenu::triggered, this, slot);
    // A menu closed without a choice leaves no connection behind; the choice itself arrives
    // after the menu hid, so the connection goes only once that has been delivered.
    connect(m_pMenu, &QMenu::aboutToHide, this, [this] {
        QTimer::singleShot(0, this, [this] { disconnect(m_pMenu, &QMenu::triggered, this, nullptr); });
    }, Qt::UniqueConnection);
    const QSize size = m_pMenu->sizeHint();
    // Moving up by the menu's height places its lower edge at the top of the button. The size hint
    // is used because the menu may not have been laid out yet.
    m_pMenu->popup(button->mapToGlobal(QPoint(0, -size.height())));
}

void LaCursorMeas_Unit::on_pbCursorA_clicked()
{
    OpenMenu(pbCursorA, &LaCursorMeas_Unit::onCursorMenuASelected);
}

void LaCursorMeas_Unit::on_pbCursorB_clicked()
{
    OpenMenu(pbCursorB, &LaCursorMeas_Unit::onCursorMenuBSelected);
}

void LaCursorMeas_Unit::Choose(QAction *action, bool first)
{
    disconnect(m_pMenu, &QMenu::triggered, this, nullptr);
    const int n = action ? CursorNumberFromText(action->text()) : -1;
    // A missing action or unknown text keeps the current cursor; otherwise only the chosen side
    // changes.
    if (n != -1)
        (first ? m_iFirst : m_iSecond) = n;
    UpdateButtons();
    UpdateValue();
}

void LaCursorMeas_Unit::onCursorMenuASelected(QAction *pAction)
{
    Choose(pAction, true);
}

void LaCursorMeas_Unit::onCursorMenuBSelected(QAction *pAction)
{
    Choose(pAction, false);
}
