#include "apps/scopeapp/dialogs/PopupStyle.h"

#include "core/seams/ProgramClock.h"

#include <QApplication>
#include <QCursor>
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
    m_active = true;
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
    programClock().singleShot(kIntervalMs, m_owner, [this, generation] {
        if (!m_active || generation != m_generation)
            return;
        arm();
        m_tick();
    });
}

bool MouseOverAccessibleName(const QString &name)
{
    for (QWidget *w = QApplication::widgetAt(QCursor::pos()); w; w = w->parentWidget())
        if (w->accessibleName() == name)
            return true;
    return false;
}
