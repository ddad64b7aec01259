/*
 * Shows a small fixed-size box with a spinner while work goes on elsewhere. Given a progress
 * pointer, it starts a 300 ms timer whose slot reads the value atomically and redraws the dotted
 * text until the value leaves 0.0. Without a pointer there is neither timer nor text, and only the
 * spinner shows.
 */
#include "apps/mixscope/files/logger/JxBusyDialog.h"

#include "apps/mixscope/widgets/JxBusyWidget.h"

#include <QKeyEvent>
#include <QTimer>
#include <QVBoxLayout>

int JxBusyDialog::s_dots = 0;

namespace {

const char kCopying[] = QT_TRANSLATE_NOOP("JxBusyDialog", "Copying File");

} // namespace

JxBusyDialog::JxBusyDialog(const double *progress, QWidget *parent)
    : QDialog(parent, (Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) & ~Qt::WindowCloseButtonHint
                          & ~Qt::WindowContextHelpButtonHint),
      m_pProgress(progress)
{
    auto *layout = new QVBoxLayout;
    layout->setContentsMargins(2, 2, 2, 2);
    m_pBusy = new JxBusyWidget(this);
    layout->addWidget(m_pBusy);
    if (m_pProgress) {
        m_text = tr(kCopying);
        m_pBusy->SetBusyText(m_text);
        m_pTimer = new QTimer(this);
        connect(m_pTimer, &QTimer::timeout, this, &JxBusyDialog::on_ProgTimer);
        m_pTimer->start(300);
    }
    setLayout(layout);
    setFixedSize(160, 100);
    m_pBusy->CenterSpinnerIn(rect());
}

JxBusyDialog::~JxBusyDialog()
{
    // The timer is also a child of the dialog; deleting it first detaches it, so it is not deleted
    // twice, and null is harmless.
    delete m_pTimer;
}

void JxBusyDialog::on_ProgTimer()
{
    if (!m_pProgress)
        return;
    double value;
    __atomic_load(m_pProgress, &value, __ATOMIC_RELAXED);
    if (value != 0.0)
        return;   // the copy is done: the text keeps its last form
    ++s_dots;
    // Gives one to four dots: counter 1 shows two, 3 shows four, and 4 starts again with one.
    m_text = tr(kCopying) + QString(s_dots % 4 + 1, QLatin1Char('.'));
    m_pBusy->SetBusyText(m_text);
}

void JxBusyDialog::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape)
        event->accept();
    else
        QDialog::keyPressEvent(event);
}
