/*
 * Gives the pop-ups a common style sheet, a fixed-size text writer, a repeating timer and the
 * drawing of their window-position buttons. The timer is built from single shots of the program
 * clock: each shot arms its successor and then calls the owner's tick. A generation number, raised
 * by start and stop, tells a current shot from an outdated one. The other functions keep no state
 * and work only on what they are given and on the widgets on screen.
 */
#include "apps/scopeapp/dialogs/PopupStyle.h"

#include "core/seams/ProgramClock.h"

#include <QApplication>
#include <QCursor>
#include <QIcon>
#include <QToolButton>
#include <QWidget>

#include <cstring>

QString PopupStyleSheet()
{
    return QStringLiteral(
        "QPushButton, QToolButton { background-color: white; padding: 2px; border-radius: 3px;"
        " selection-color: black; selection-background-color: rgb(160, 160, 160); }\n"
        "QPushButton:hover, QToolButton:hover { background-color: rgb(180, 180, 180); }\n"
        "QPushButton:pressed, QPushButton:checked, QToolButton:pressed, QToolButton:checked"
        " { background-color: rgb(160, 160, 160); }\n"
        "QToolButton[flat=\"true\"] { border: none; background: qlineargradient(x1:0, y1:0, x2:1, y2:1,"
        " stop:0 white, stop:1 rgb(229, 229, 229)); }\n"
        "QDialog, QMainWindow, QTabWidget, QTabBar, QToolBar, QMenuBar, QTreeWidget, QSplitter, QScrollArea,"
        " QScrollArea > QWidget > QWidget { background-color: white; }\n"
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

void WriteUtf8Field(char *field, int size, const QString &text)
{
    if (size <= 0)
        return;
    QByteArray bytes = text.toUtf8();
    if (bytes.size() > size - 1) {
        // One byte is kept for the terminator, and the test looks at the first byte to be dropped.
        // With size 8, "abcdefé" takes 8 bytes: cut starts at 7, on the second byte of "é", steps
        // back to 6 and leaves "abcdef".
        int cut = size - 1;
        // Step back over continuation bytes, so that no character is cut in two.
        while (cut > 0 && (static_cast<unsigned char>(bytes.at(cut)) & 0xC0) == 0x80)
            --cut;
        bytes.truncate(cut);
    }
    std::memset(field, 0, size_t(size));
    std::memcpy(field, bytes.constData(), size_t(bytes.size()));
}

PopupCloseTimer::PopupCloseTimer(QObject *owner, std::function<void()> tick) : m_owner(owner), m_tick(std::move(tick)) {}

void PopupCloseTimer::start()
{
    start(kIntervalMs);
}

void PopupCloseTimer::start(int intervalMs)
{
    m_intervalMs = intervalMs;
    m_active = true;
    // A shot cannot be called back, so it is outdated instead. After stop() and a new start()
    // m_active is true again, and only the changed number keeps the old shot from ticking beside
    // the new one.
    ++m_generation;
    arm();
}

void PopupCloseTimer::stop()
{
    m_active = false;
    ++m_generation;
}

void PopupCloseTimer::arm()
{
    const quint64 generation = m_generation;
    programClock().singleShot(m_intervalMs, m_owner, [this, generation] {
        if (!m_active || generation != m_generation)
            return;
        // Arming comes before the tick so that the tick may call stop() or start(): either raises
        // the generation and drops the shot just armed. Armed afterwards, the timer would run on
        // after a stop from inside the tick.
        arm();
        m_tick();
    });
}

bool MouseOverAccessibleName(const QString &name)
{
    // The widget under the cursor is often an unnamed child such as a label, hence the climb
    // through the parents. With no widget of this application there, the loop is skipped and the
    // answer is false.
    for (QWidget *w = QApplication::widgetAt(QCursor::pos()); w; w = w->parentWidget())
        if (w->accessibleName() == name)
            return true;
    return false;
}

void ShowDisplayPositions(const DisplayPositionRow &row, int layout, uint32_t mask)
{
    static const char *const names[8] = {"1x1", "2x1", "1x2", "2x2", "3x1", "1x3", "4x1", "1x4"};
    if (layout < 0 || layout > 7)
        layout = 0;
    QList<QToolButton *> buttons;
    switch (layout) {
    case 3: buttons = {row.pos1, row.pos2, row.pos3, row.pos4}; break;
    case 4:
    case 5: buttons = {row.pos1, row.pos2, row.pos3_2}; break;
    case 6:
    case 7: buttons = {row.pos1, row.pos2, row.pos3_2, row.pos4_2}; break;
    case 1:
    case 2: buttons = {row.pos1, row.pos2}; break;
    default: break;
    }
    // Layout 0 leaves the list empty and counts as one window. The 2x2 layout takes pos3 and pos4,
    // while the layouts in a single row or column take pos3_2 and pos4_2 for their third and
    // fourth window.
    const int windows = buttons.isEmpty() ? 1 : buttons.size();
    for (QWidget *w : {row.label, row.line, static_cast<QWidget *>(row.pos1), static_cast<QWidget *>(row.pos2)})
        w->setVisible(windows > 1);
    row.pos3->setVisible(layout == 3);
    row.pos4->setVisible(layout == 3);
    row.pos3_2->setVisible(layout > 3 && windows > 2);
    row.pos4_2->setVisible(layout > 3 && windows > 3);
    for (int k = 1; k <= buttons.size(); ++k) {
        QToolButton *b = buttons.at(k - 1);
        // Window k belongs to bit k - 1: with layout 5 and mask 5 the pictures are WavePos_1x3_1
        // to WavePos_1x3_3, and buttons 1 and 3 are checked.
        b->setIcon(QIcon(QStringLiteral(":/ChButton/res/ChBtn/WavePos_%1_%2.png").arg(QLatin1String(names[layout])).arg(k)));
        b->setChecked((mask >> (k - 1)) & 1u);
    }
}

void HideDisplayPositions(const DisplayPositionRow &row)
{
    for (QWidget *w : {row.label, row.line, static_cast<QWidget *>(row.pos1), static_cast<QWidget *>(row.pos2),
                       static_cast<QWidget *>(row.pos3), static_cast<QWidget *>(row.pos4)})
        w->hide();
}
