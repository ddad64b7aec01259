// What the EV buses' page suites share: a bus's data at its defaults, a page's named child (a
// missing one fails the case), a page shown at a size and grabbed to build/ev_pages/<name>.png,
// and a Validation table's row of a limit slot with its entries' texts.
#pragma once

#include "apps/scopeapp/ev/EVTable.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QLineEdit>
#include <QSize>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <memory>

namespace evpagetest {

// The tables of a three-group Validation page.
enum LimitTable { kFreq, kTime, kVolt };

// A bus's data at its defaults, its general block at the general defaults given.
template <class Bus>
std::unique_ptr<Bus> defaultBus(int32_t clockCount, uint64_t sampleRate, int32_t minDivisions, int32_t maxDivisions,
                                int32_t triggerPosition)
{
    auto bus = std::make_unique<Bus>();
    bus->SetDefaults();
    bus->SetGeneralDefaults(clockCount, sampleRate, minDivisions, maxDivisions, triggerPosition);
    return bus;
}

template <typename W> W *child(QWidget &page, const char *name)
{
    W *w = page.findChild<W *>(QLatin1String(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

// The page as it stands grabbed to build/ev_pages/<name>.png.
inline void savePage(QWidget &page, const char *name)
{
    QDir().mkpath(QStringLiteral(JX_BUILD_DIR "/ev_pages"));
    const QString path = QStringLiteral(JX_BUILD_DIR "/ev_pages/%1.png").arg(QLatin1String(name));
    EXPECT_TRUE(page.grab().save(path)) << path.toStdString();
}

inline void grabPage(QWidget &page, const char *name, QSize size)
{
    page.resize(size);
    page.show();
    // The layouts settle on their posted requests.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    savePage(page, name);
}

// The page shown at least at a size (at its size hint where that is larger) and grabbed at once.
inline void grabAtLeast(QWidget &page, const char *name, QSize size)
{
    page.resize(page.sizeHint().expandedTo(size));
    page.show();
    savePage(page, name);
}

// Under the program's own style sheet (the wizard takes it from the main window) and in `font`,
// each named channel list of the shown page has room in its field for its icon and the text of
// every entry ("DSO Channel 8" too), so that no channel name is cut.
inline void expectChannelListsWhole(QWidget &page, const QFont &font, std::initializer_list<const char *> names)
{
    QFile qss(QStringLiteral(JX_SOURCE_DIR "/apps/scopeapp/shell/form/MainWindow.qss"));
    ASSERT_TRUE(qss.open(QIODevice::ReadOnly)) << qss.fileName().toStdString();
    page.setStyleSheet(QString::fromUtf8(qss.readAll()));
    page.setFont(font);
    page.show();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    for (const char *name : names) {
        auto *combo = child<QComboBox>(page, name);
        if (!combo || !combo->isVisible())
            continue;
        const QFontMetrics fm(combo->font());
        for (int i = 0; i < combo->count(); ++i) {
            QStyleOptionComboBox opt;
            opt.initFrom(combo);
            opt.editable = false;
            opt.currentText = combo->itemText(i);
            opt.currentIcon = combo->itemIcon(i);
            opt.iconSize = combo->iconSize();
            const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, combo);
            // The label draws the icon, four pixels, then the text.
            const int needed = combo->iconSize().width() + 4 + fm.horizontalAdvance(combo->itemText(i));
            EXPECT_GE(field.width(), needed) << name << ": \"" << combo->itemText(i).toStdString() << "\" gets "
                                             << field.width() << " of the " << needed << " pixels it needs";
        }
    }
}

inline int rowOf(EVTable *t, int slot) { return t->sourceRows().indexOf(uint16_t(slot)); }
inline QString minText(EVTable *t, int slot) { return t->rowItems(rowOf(t, slot))->minimumEdit()->text(); }
inline QString maxText(EVTable *t, int slot) { return t->rowItems(rowOf(t, slot))->maximumEdit()->text(); }

} // namespace evpagetest
