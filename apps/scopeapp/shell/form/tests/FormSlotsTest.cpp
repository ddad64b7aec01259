/*
 * Checks that the form's connections by name reach the host's slots, first by watching Qt's
 * warnings while a host is built, then by making the widgets signal and looking in the host's call
 * list. The slot names come from the meta-object, so the second test follows the host's
 * declarations.
 */
#include "apps/scopeapp/shell/form/tests/FormTestHost.h"

#include <QAbstractButton>
#include <QMetaMethod>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

QStringList g_messages;

void keepMessage(QtMsgType, const QMessageLogContext &, const QString &text) { g_messages << text; }

QStringList hostSlots()
{
    QStringList names;
    const QMetaObject &meta = FormTestHost::staticMetaObject;
    // Starting at methodOffset leaves out the slots inherited from QMainWindow and its bases.
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i)
        if (meta.method(i).methodType() == QMetaMethod::Slot)
            names << QString::fromLatin1(meta.method(i).name());
    return names;
}

TEST(FormSlots, ConnectingByNameFindsAnObjectAndSignalForEverySlot)
{
    g_messages.clear();
    QtMessageHandler previous = qInstallMessageHandler(keepMessage);
    {
        FormTestHost host;
    }
    qInstallMessageHandler(previous);
    EXPECT_TRUE(g_messages.filter(QStringLiteral("connectSlotsByName")).isEmpty()) << g_messages.join('\n').toStdString();
}

TEST(FormSlots, EverySlotOfTheHostRunsWhenItsObjectSignals)
{
    FormTestHost host;
    const QStringList declared = hostSlots();
    ASSERT_EQ(declared.size(), 72);

    // Two waveform windows: the first page switch, then a close request from the tab bar.
    host.ui.tbWaveWnd->addTab(new QWidget, QStringLiteral("1"));
    host.ui.tbWaveWnd->addTab(new QWidget, QStringLiteral("2"));
    host.ui.tbWaveWnd->setCurrentIndex(1);
    emit host.ui.tbWaveWnd->tabCloseRequested(0);
    host.ui.stackedWidget->setCurrentIndex(0);
    emit host.ui.spEVBrowse->editingFinished();

    for (const QString &slot : declared) {
        const QString signal = slot.section(QLatin1Char('_'), -1);
        if (signal != QLatin1String("clicked") && signal != QLatin1String("pressed"))
            continue;
        // Drops "on_" (3) and the underscore before the signal (1). For on_btnEV_2_clicked, 18 - 4
        // - 7 = 7 characters from position 3 give btnEV_2.
        const QString object = slot.mid(3, slot.size() - 4 - signal.size());
        auto *button = host.findChild<QAbstractButton *>(object);
        ASSERT_NE(button, nullptr) << object.toStdString();
        button->setEnabled(true); // the detail report starts disabled
        // click() emits pressed as well as clicked, so it serves both kinds of slot; on a disabled
        // button it does nothing.
        button->click();
    }
    for (const QString &slot : declared)
        EXPECT_TRUE(host.calls.contains(slot)) << slot.toStdString();
}

} // namespace
