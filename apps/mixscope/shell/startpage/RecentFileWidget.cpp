/*
 * Shows one recent file as a clickable row: a kind icon beside the file name and a shortened path.
 * The constructor fills in name and path, setFile() adds the kind or points the row at another
 * file, and a left click emits the full path held in m_strPath, not the shortened one on display.
 */
#include "apps/mixscope/shell/startpage/RecentFileWidget.h"

#include "common/text/PathText.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QVBoxLayout>

namespace {

constexpr int kShownPathLength = 32;

} // namespace

RecentFileWidget::RecentFileWidget(const QString &path, QWidget *parent)
    : QWidget(parent), m_pIcon(new QLabel(this)), m_pName(new QLabel(this)), m_pPath(new QLabel(this)),
      m_strPath(path)
{
    auto *row = new QHBoxLayout(this);
    row->setSpacing(5);
    row->setContentsMargins(20, 0, 20, 0);
    // Names stay aligned whether or not a kind icon is shown.
    m_pIcon->setFixedSize(24, 24);
    row->addWidget(m_pIcon, 0);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(0);
    row->addLayout(texts, 1);

    QFont bold(QStringLiteral("Arial"), 10);
    bold.setBold(true);
    m_pName->setFont(bold);
    m_pName->setStyleSheet(QStringLiteral("color: green;"));
    m_pPath->setFont(QFont(QStringLiteral("Arial"), 10));
    m_pPath->setStyleSheet(QStringLiteral("color: black;"));
    texts->addWidget(m_pName);
    texts->addWidget(m_pPath);

    m_pName->setText(fileNameOf(path));
    m_pPath->setText(ElidePath(path, kShownPathLength));
}

// Cuts after the last backslash, and looks for a forward slash only when there is none, so paths
// of either style work on any platform: "C:\logs\a.log" gives "a.log". A path without separators
// comes back whole.
QString RecentFileWidget::fileNameOf(const QString &path)
{
    int cut = path.lastIndexOf(QLatin1Char('\\'));
    if (cut < 0)
        cut = path.lastIndexOf(QLatin1Char('/'));
    return cut < 0 ? path : path.mid(cut + 1);
}

// Types 1 and 2 are the logic and protocol analyser; anything else, such as the 0 of an unreadable
// file, is shown as unknown.
void RecentFileWidget::setFile(const QString &path, int windowType)
{
    const QString name = fileNameOf(path);
    if (windowType == 1) {
        m_pName->setText(QStringLiteral("[LA] ") + name);
        m_pIcon->setPixmap(QPixmap(QStringLiteral(":/icon/res/WZK_LARpt.png")));
    } else if (windowType == 2) {
        m_pName->setText(QStringLiteral("[PA] ") + name);
        m_pIcon->setPixmap(QPixmap(QStringLiteral(":/icon/res/WZK_PARpt.png")));
    } else {
        m_pName->setText(QStringLiteral("[Unknown] ") + name);
        // The empty pixmap clears the icon of an earlier file, while the label keeps its fixed
        // size.
        m_pIcon->setPixmap(QPixmap());
    }
    m_pPath->setText(ElidePath(path, kShownPathLength));
    // The label may be elided, so the tooltip carries the full path.
    m_pPath->setToolTip(path);
    m_strPath = path;
    m_iType = windowType;
}

// Other buttons emit nothing; each press still goes on to QWidget.
void RecentFileWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit sig_ClickedFile(m_strPath);
    QWidget::mousePressEvent(event);
}

// The sheet has no selector, so the background reaches the child labels too; their own sheets set
// only the text colour.
void RecentFileWidget::enterEvent(QEvent *event)
{
    setStyleSheet(QStringLiteral("background-color: rgb(172, 202, 201);"));
    setCursor(Qt::PointingHandCursor);
    QWidget::enterEvent(event);
}

void RecentFileWidget::leaveEvent(QEvent *event)
{
    // An empty sheet removes the highlight and leaves the labels' own colours in place.
    setStyleSheet(QString());
    setCursor(Qt::ArrowCursor);
    QWidget::leaveEvent(event);
}
