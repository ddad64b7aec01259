// The bus decode editor and the additional channels dialog over the real I2C decoder plug-in,
// loaded from the build's plug-in folder through the analysis facade: each opens the plug-in's
// own settings dialog, and what the user sets there is stored in the decode entry.
#include "apps/scopeapp/dialogs/AdditionalChSetting.h"
#include "apps/scopeapp/dialogs/DecodeSetting.h"
#include "common/scope/CtrlPanelParam.h"
#include "libs/scopecalc/LaDecodeHandler.h"
#include "libs/scopecalc/tests/FacadeHost.h"
#include "testing/EventLoopWait.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace {

// The plug-in's dialog runs its own event loop: the test acts on it from that loop, once it is
// the modal window.
class PluginDialogScript : public QObject
{
public:
    explicit PluginDialogScript(std::function<void(QDialog &)> act) : m_act(std::move(act))
    {
        m_timer.setInterval(5);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible())
                return;
            m_timer.stop();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog, jx::test::HangBound()));
            shownClass = QString::fromLatin1(dialog->metaObject()->className());
            m_act(*dialog);
        });
        m_timer.start();
    }
    QString shownClass;

private:
    std::function<void(QDialog &)> m_act;
    QTimer m_timer;
};

// Switches the plug-in's clock stretching on and closes it with OK.
void StretchAndAccept(QDialog &dialog)
{
    for (QCheckBox *box : dialog.findChildren<QCheckBox *>())
        if (box->text() == QLatin1String("Clock Stretching") && !box->isChecked())
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2)); // on its box, not past its text
    for (QPushButton *button : dialog.findChildren<QPushButton *>())
        if (button->text().remove(QLatin1Char('&')) == QLatin1String("OK")) {
            QTest::mouseClick(button, Qt::LeftButton);
            return;
        }
    dialog.accept();
}

// The program's folder the facade keeps its decoder catalogue in: the test's own.
QString g_programFolder;
QVariant ProgramFolder(int property) { return property == 0 ? QVariant(g_programFolder) : QVariant(); }

constexpr uint16_t kFlagStored = 0x01, kFlagClockStretch = 0x08; // the I2C plug-in's decoder word

class DecoderPluginDialogs : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The decode worker finds the plug-ins under the current folder's plugin/x64/.
        ASSERT_TRUE(QDir().mkpath(root.path() + "/plugin/x64"));
        ASSERT_TRUE(QFile::copy(JX_BUILD_DIR "/plugin/x64/dec_i2c.so", root.path() + "/plugin/x64/dec_i2c.so"));
        previous = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(root.path()));
        g_facadeHost = &host;
        g_programFolder = root.path();
        using namespace facadehost;
        facade = std::make_unique<DsoAnalysis>(Flags, LockWave, Wave, Settings, PassStarting, Meas, Fft, Math, Result,
                                               MeasChanged, MathChanged, FftChanged, ProgramFolder, Bytes);
        i2c = LaDecodeInfoLoader::ReadDecodeNameFromDLL(root.path() + "/plugin/x64/dec_i2c.so");
        ASSERT_FALSE(i2c.isEmpty());
        param.SetDefault();
        param.listBus.clear();
    }
    void TearDown() override
    {
        facade.reset();
        facadehost::JoinThreads();
        g_facadeHost = nullptr;
        QDir::setCurrent(previous);
    }

    QTemporaryDir root;
    QString previous;
    FacadeHost host;
    std::unique_ptr<DsoAnalysis> facade;
    QString i2c;
    CtrlPanelParam param;
};

TEST_F(DecoderPluginDialogs, TheDecodeEditorStoresWhatThePluginsDialogReturns)
{
    _BUS_DECODE_CFG cfg{};
    const QByteArray name = i2c.toLatin1();
    std::memcpy(cfg.szDecodeName, name.constData(), size_t(std::min<int>(name.size(), 63)));
    std::strcpy(cfg.szBusName, "Bus_I2C");
    cfg.fAnalog = 1;
    for (int &t : cfg.iThreshold)
        t = 1600;
    DecodeSetting editor(&param, cfg, facade.get());
    EXPECT_NE(editor.cbProtocol->findText(i2c), -1) << "the catalogue lists the plug-in";
    editor.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor, jx::test::HangBound()));
    PluginDialogScript script(StretchAndAccept);
    QTest::mouseClick(editor.bnProtocolSetting, Qt::LeftButton);
    EXPECT_EQ(script.shownClass, QStringLiteral("CI2cDlg"));
    const _BUS_DECODE_CFG back = editor.decodeConfig();
    EXPECT_EQ(back.wDecoderWord & (kFlagStored | kFlagClockStretch), kFlagStored | kFlagClockStretch);
    EXPECT_EQ(back.wChCount, 2); // SCL and SDA
    EXPECT_STREQ(back.szBusName, "Bus_I2C");

    // Cancelled, the entry keeps what it had.
    PluginDialogScript cancel([](QDialog &d) { d.reject(); });
    QTest::mouseClick(editor.bnProtocolSetting, Qt::LeftButton);
    EXPECT_EQ(cancel.shownClass, QStringLiteral("CI2cDlg"));
    const _BUS_DECODE_CFG kept = editor.decodeConfig();
    EXPECT_EQ(std::memcmp(&kept, &back, sizeof back), 0);
}

TEST_F(DecoderPluginDialogs, TheAdditionalChannelsDialogAddsTheDecodeThePluginsDialogAccepted)
{
    AdditionalChSetting dialog(param, facade.get(), 1, true, true);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog, jx::test::HangBound()));
    QAction *entry = nullptr;
    std::function<void(QMenu *)> look = [&](QMenu *menu) {
        for (QAction *a : menu->actions()) {
            if (a->menu())
                look(a->menu());
            else if (a->text() == i2c && !entry)
                entry = a;
        }
    };
    ASSERT_NE(dialog.dsDecodeMenu, nullptr);
    look(dialog.dsDecodeMenu);
    ASSERT_NE(entry, nullptr) << "the analog decode menu lists the plug-in";

    // Cancelled in the plug-in's dialog: nothing is added.
    {
        PluginDialogScript cancel([](QDialog &d) { d.reject(); });
        entry->trigger();
        EXPECT_EQ(cancel.shownClass, QStringLiteral("CI2cDlg"));
        EXPECT_TRUE(dialog.GetCtrlParam().listBus.isEmpty());
    }
    PluginDialogScript script(StretchAndAccept);
    entry->trigger();
    EXPECT_EQ(script.shownClass, QStringLiteral("CI2cDlg"));
    const CtrlPanelParam stored = dialog.GetCtrlParam();
    ASSERT_EQ(stored.listBus.size(), 1);
    const _BUS_DECODE_CFG &bus = stored.listBus.first();
    EXPECT_EQ(QString::fromLatin1(bus.szDecodeName), i2c);
    EXPECT_EQ(bus.wDecoderWord & (kFlagStored | kFlagClockStretch), kFlagStored | kFlagClockStretch);
    EXPECT_EQ(bus.fAnalog, 1);
    EXPECT_EQ(bus.wChCount, 2);
}

} // namespace
