/*
 * Builds a strip of measurement rows with three mode buttons and passes each change of cursor
 * table, sample rate, cursor position or mode on to all rows, hidden ones included. The rows do
 * the calculating; the strip keeps the shared mode and decides how many rows are shown. Settings
 * are restored in two steps: reading fills a pending store, and applying it later updates rows and
 * buttons.
 */
#include "apps/mixscope/widgets/cursormeas/LaCursorMeas.h"

#include "common/stream/jXDataStream.h"
#include "apps/mixscope/widgets/cursormeas/LaCursorMeas_Unit.h"
#include "apps/mixscope/services/dialogs/ButtonIcons.h"
#include "core/settings/EnvProperties.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QToolButton>

namespace {

QToolButton *ModeButton(QWidget *parent, const char *name, const char *icon)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setCheckable(true);
    b->setIcon(QIcon(QLatin1String(icon)));
    b->setIconSize(QSize(20, 20));
    b->setText(QStringLiteral("..."));
    return b;
}

} // namespace

LaCursorMeas::LaCursorMeas(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("LaCursorMeas"));
    setWindowTitle(QStringLiteral("Form"));
    resize(466, 26);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setCursor(Qt::ArrowCursor);
    auto *horizontalLayout = new QHBoxLayout(this);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(2);
    horizontalLayout->setContentsMargins(0, 0, 0, 0);
    frCursorMeas = new QFrame(this);
    frCursorMeas->setObjectName(QStringLiteral("frCursorMeas"));
    frCursorMeas->setFrameShape(QFrame::NoFrame);
    frCursorMeas->setFrameShadow(QFrame::Raised);
    frCursorMeas->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto *hlFrame = new QHBoxLayout(frCursorMeas);
    hlFrame->setObjectName(QStringLiteral("hlFrame"));
    hlFrame->setSpacing(1);
    hlFrame->setContentsMargins(0, 0, 0, 0);
    horizontalLayout->addWidget(frCursorMeas);
    pbTime = ModeButton(this, "pbTime", ":/image/res/WZK_CSR_TIME.png");
    pbFreq = ModeButton(this, "pbFreq", ":/image/res/WZK_CSR_FREQ.png");
    pbTrans = ModeButton(this, "pbTrans", ":/image/res/WZK_CSR_TRANS.png");
    horizontalLayout->addWidget(pbTime);
    horizontalLayout->addWidget(pbFreq);
    horizontalLayout->addWidget(pbTrans);
    // Without the program's pictures the buttons name their mode.
    DropMissingButtonIcons(this);
    // The time button's icon decides for all three, so the letters appear together or not at all.
    if (pbTime->icon().isNull()) {
        pbTime->setText(QStringLiteral("t"));
        pbFreq->setText(QStringLiteral("f"));
        pbTrans->setText(QStringLiteral("n"));
    }
    // Connects the on_..._clicked slots by object name, so the buttons must already exist as named
    // children of this widget.
    QMetaObject::connectSlotsByName(this);

    for (int i = 0; i < kRows; ++i) {
        m_pRows[i] = new LaCursorMeas_Unit(i, frCursorMeas);
        hlFrame->addWidget(m_pRows[i]);
    }
    RefreshRowCount();
    pbTime->setChecked(true);
    m_iMode = 1;
}

LaCursorMeas::~LaCursorMeas()
{
    // The rows are also children of the frame. Deleting one detaches it from its parent, so the
    // frame does not delete it a second time.
    for (LaCursorMeas_Unit *row : m_pRows)
        delete row;
}

int LaCursorMeas::ShownRowCount() const
{
    int n = 0;
    // isHidden looks at the row's own flag, so the count is right even while the strip itself is
    // not on screen.
    for (const LaCursorMeas_Unit *row : m_pRows)
        n += !row->isHidden();
    return n;
}

void LaCursorMeas::RefreshRowCount()
{
    const int n = EnvSettingValue(kRowCountSetting).toInt();
    // Keeps the count between 3 and 10: a setting of 0, 2 or text that is no number gives 3, 7
    // stays 7, and 12 gives 10.
    const int count = n <= 2 ? 3 : n > kRows ? kRows : n;
    for (int i = 0; i < kRows; ++i)
        m_pRows[i]->setHidden(i >= count);
}

void LaCursorMeas::onCursorUpdate(LPCURSOR_INFO pCursorInfo)
{
    for (LaCursorMeas_Unit *row : m_pRows)
        row->SetCursorTable(pCursorInfo);
}

void LaCursorMeas::SampleRateChanged(qulonglong i64SampleRate)
{
    for (LaCursorMeas_Unit *row : m_pRows)
        row->SetSampleRate(i64SampleRate);
}

void LaCursorMeas::onCursorMoved()
{
    for (LaCursorMeas_Unit *row : m_pRows)
        row->UpdateValue();
}

void LaCursorMeas::SelectMode(int mode)
{
    // A click toggles a checkable button by itself, so all three are set here; clicking the active
    // mode again leaves it checked.
    pbTime->setChecked(mode == 1);
    pbFreq->setChecked(mode == 0);
    pbTrans->setChecked(mode == 2);
    m_iMode = mode;
    for (LaCursorMeas_Unit *row : m_pRows)
        row->SetMode(mode);
}

void LaCursorMeas::on_pbTime_clicked()
{
    SelectMode(1);
}

void LaCursorMeas::on_pbFreq_clicked()
{
    SelectMode(0);
}

void LaCursorMeas::on_pbTrans_clicked()
{
    SelectMode(2);
}

// Writes the mode, the row count and one cursor pair per row, 22 values for ten rows. ReadSettings
// expects the same order.
void LaCursorMeas::WriteSettings(jXDataStream *stream)
{
    *stream << qint32(m_iMode) << qint32(kRows);
    for (const LaCursorMeas_Unit *row : m_pRows) {
        const auto pair = row->Cursors();
        *stream << qint32(pair.first) << qint32(pair.second);
    }
}

void LaCursorMeas::ReadSettings(jXDataStream *stream)
{
    m_iPendingCount = 0;
    qint32 mode = 0, n = 0;
    *stream >> mode >> n;
    m_iMode = mode;
    // The limit protects the fixed pending array. The unsigned comparison also catches a negative
    // count, which becomes a very large number.
    if (quint32(n) > quint32(kRows))
        n = kRows;
    for (int i = 0; i < n; ++i) {
        qint32 a = 0, b = 0;
        *stream >> a >> b;
        // The rows use these numbers as indexes into the cursor table, so anything outside 0 to 25
        // falls back to 0, cursor A; -1 is caught by the unsigned comparison too.
        m_iPending[i][0] = quint32(a) > 25u ? 0 : a;
        m_iPending[i][1] = quint32(b) > 25u ? 0 : b;
    }
    m_iPendingCount = n;
    m_fPending = true;
}

void LaCursorMeas::ApplyReadSettings()
{
    // Without a new read there is nothing to apply, so a repeated call does not undo choices the
    // user has made since.
    if (!m_fPending)
        return;
    // Rows beyond the count that was read keep their cursors, but every row takes the mode below.
    for (int i = 0; i < m_iPendingCount; ++i)
        m_pRows[i]->SetCursors(m_iPending[i][0], m_iPending[i][1]);
    for (LaCursorMeas_Unit *row : m_pRows)
        row->SetMode(m_iMode);
    pbTime->setChecked(m_iMode == 1);
    pbTrans->setChecked(m_iMode == 2);
    pbFreq->setChecked(m_iMode == 0);
    m_fPending = false;
}
