/*
 * Keeps titles and pages in two lists with the same index and shows one page at a time to the
 * right of the title column. setCurrentIndex does both the switching and the page layout, so
 * adding the first tab, resizing and changing the column width all go through it. Pages are held
 * by guarded pointers: one deleted elsewhere leaves a null entry, and the other indexes stay
 * valid.
 */
#include "apps/mixscope/widgets/JxHorTabWidget.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

JxHorTabWidget::JxHorTabWidget(QWidget *parent)
    : QWidget(parent)
{
    setFont(QFont("Arial", 9));
}

int JxHorTabWidget::addTab(const QString &title, QWidget *page)
{
    if (page)
        page->setParent(this);
    m_Titles.append(title);
    m_Pages.append(page);
    const int index = m_Pages.size() - 1;
    // The current index starts at 0, so the first page added is laid out and shown at once; later
    // ones start hidden.
    if (index == m_iCurrent)
        setCurrentIndex(index);
    else if (page)
        page->hide();
    update();
    return index;
}

void JxHorTabWidget::setTabColumnWidth(int width)
{
    m_iColumnWidth = width < 0 ? 0 : width;
    setCurrentIndex(m_iCurrent);
    update();
}

void JxHorTabWidget::setColorScheme(bool alternate)
{
    m_Background = alternate ? QColor(220, 242, 242) : QColor(227, 242, 255);
    m_Column = alternate ? QColor(201, 229, 229) : QColor(200, 229, 255);
    update();
}

void JxHorTabWidget::setCurrentIndex(int index)
{
    if (index < 0 || index >= m_Pages.size())
        return;
    for (const QPointer<QWidget> &page : m_Pages)
        if (page)
            page->hide();
    if (QWidget *page = m_Pages[index]) {
        // The page leaves room for the divider and the frame: at width 400 and column width 100 it
        // covers x from 101 to 397.
        page->move(m_iColumnWidth + 1, 0);
        page->resize(width() - m_iColumnWidth - 3, height() - 2);
        page->show();
    }
    m_iCurrent = index;
    update();
}

void JxHorTabWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const int w = m_iColumnWidth;
    p.fillRect(rect(), m_Background);
    if (w > 0) {
        p.fillRect(QRect(0, 0, w, height()), m_Column);
        p.fillRect(QRect(0, kRowHeight * m_iCurrent, w, kRowHeight), m_Background);
    }
    QFont normal("Arial", 9);
    QFont bold = normal;
    bold.setWeight(75);
    p.setPen(Qt::black);
    for (int i = 0; i < m_Titles.size(); ++i) {
        p.setFont(i == m_iCurrent ? bold : normal);
        p.drawText(QRect(0, kRowHeight * i, w, kRowHeight), Qt::AlignCenter, m_Titles[i]);
    }
    p.setPen(QColor(185, 185, 185));
    p.drawLine(w, 0, w, height() - 1);
    for (int i = 0; i < m_Titles.size(); ++i)
        p.drawLine(0, kRowHeight * (i + 1), w, kRowHeight * (i + 1));
    p.setPen(m_Background);
    // Paints over the divider beside the current title, so that the tab looks joined to its page.
    // For row 1 this covers y from 31 to 59.
    if (!m_Titles.isEmpty())
        p.drawLine(w, kRowHeight * m_iCurrent + 1, w, kRowHeight * m_iCurrent + kRowHeight - 1);
    p.setPen(QColor(128, 128, 128));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void JxHorTabWidget::mousePressEvent(QMouseEvent *event)
{
    const int x = int(std::lround(event->localPos().x()));
    const int y = int(std::lround(event->localPos().y()));
    // Division rounds towards zero, so without the y test a slightly negative y would count as row
    // 0. A y of 65 gives row 2.
    if (x < m_iColumnWidth && y >= 0) {
        const int row = y / kRowHeight;
        if (row < m_Titles.size() && row != m_iCurrent)
            setCurrentIndex(row);
    }
    QWidget::mousePressEvent(event);
}

void JxHorTabWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Selecting the current page again fits it to the new size; without tabs the call does
    // nothing.
    setCurrentIndex(m_iCurrent);
}
