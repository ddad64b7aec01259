#pragma once
// The view inside a stand-in analyser window that answers as the view's owner (its fastest
// sample rate is the test's), itself inside a stand-in main window that shows the hint pop-ups;
// the clock, the keyboard modifiers and the modal boxes are the test's. Mouse and key events go
// through QTest on the offscreen view.

#include "ViewFixture.h"

#include "apps/mixscope/widgets/panels/ChannelLabel.h"
#include "apps/mixscope/waveform/view/WaveformOwner.h"
#include "apps/mixscope/widgets/HintMsgWidget.h"
#include "core/seams/KeyboardModifiers.h"
#include "testing/ScriptedClock.h"
#include "testing/ScriptedModalDialogs.h"

#include <QLabel>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include <cstring>
#include <vector>

class OwnerWindow : public QWidget, public WaveformOwner
{
public:
    OwnerWindow() { setAccessibleName(QStringLiteral("VirtualSubWindow")); }
    bool IsOffline() override { return true; }
    const jx::triggers::LaTrigRecord *GetLaTrigRecord(int *trigType) override
    {
        if (trigType)
            *trigType = trigTypeAnswer;
        return nullptr;
    }
    bool HasClockMode() override { return false; }
    QString MiiProtocolName() override { return QString(); }
    int64_t MaxSampleRate() override { return maxRate; }

    int64_t maxRate = 1000000000;
    int trigTypeAnswer = 0;
};

class HeldModifiers final : public KeyboardModifiers
{
public:
    HeldModifiers() { setKeyboardModifiers(this); }
    ~HeldModifiers() override { setKeyboardModifiers(nullptr); }
    Qt::KeyboardModifiers held() override { return now; }
    Qt::KeyboardModifiers now = Qt::NoModifier;
};

class InteractionTest : public ViewTest
{
public:
    void TearDown() override
    {
        // The main window owns the analyser window.
        if (m_main) {
            (void)m_window.release();
            m_main.reset();
        }
        ViewTest::TearDown();
    }

    void MakeOwnedView(int channels = 16, int height = 420)
    {
        m_owner = new OwnerWindow;
        MakeView(channels, false, height, m_owner);
        m_main = std::make_unique<QWidget>();
        m_main->setAccessibleName(QStringLiteral("VKRMainWindow"));
        m_owner->setParent(m_main.get());
        m_main->resize(m_owner->size());
        m_main->show();
    }

    // A label on the given channels (one channel: a signal label, more: a bus).
    void AddLabel(const char *name, std::vector<int32_t> channels, int kind = -1, int height = 45)
    {
        CHINFO l;
        std::strncpy(l.szName, name, 31);
        l.iType = kind >= 0 ? kind : channels.size() == 1 ? kLabelSignal : kLabelGroup;
        l.SetChannels(channels.data(), int32_t(channels.size()));
        l.iHeight = height;
        ASSERT_TRUE(m_view->onAddLabel(&l));
    }

    // A label settings panel is open over the view.
    bool PanelOpen() const
    {
        for (QWidget *w : m_view->findChildren<QWidget *>())
            if (w->inherits("LaChannelSetting") && w->isVisible())
                return true;
        return false;
    }
    // A decode label on channel 0, without a decode handler yet; its index.
    int AddDecodeLabel(const char *name)
    {
        CHINFO decode;
        std::strncpy(decode.szName, name, 31);
        decode.iType = kLabelDecode;
        const int32_t zero = 0;
        decode.SetChannels(&zero, 1);
        decode.iHeight = 45;
        EXPECT_TRUE(m_view->onAddLabel(&decode));
        return m_view->LabelCount() - 1;
    }
    bool Selected(int i) const { return m_view->LabelWidget(i)->m_fSelected; }
    std::vector<int> SelectedList() const
    {
        std::vector<int> s;
        for (int i = 0; i < m_view->LabelCount(); ++i)
            if (Selected(i))
                s.push_back(i);
        return s;
    }
    QString Name(int i) const { return QString::fromUtf8(m_view->LabelTable()[i].szName); }

    // A point inside label row i, dy pixels below its top, in the middle of the label area.
    QPoint InRow(int i, int dy = 20) const
    {
        return QPoint(m_view->LabelAreaRect().center().x(), m_view->RowTop(i) + dy);
    }
    int RowBottom(int i) const { return m_view->RowTop(i) + m_view->LabelTable()[i].iHeight - 1; }

    void Press(QPoint p, Qt::KeyboardModifiers mods = Qt::NoModifier, Qt::MouseButton b = Qt::LeftButton)
    {
        m_mods.now = mods;
        QTest::mousePress(m_view, b, mods, p);
    }
    void Release(QPoint p, Qt::KeyboardModifiers mods = Qt::NoModifier, Qt::MouseButton b = Qt::LeftButton)
    {
        m_mods.now = mods;
        QTest::mouseRelease(m_view, b, mods, p);
    }
    // A move as the pointer makes it: the pointer enters the view first (which turns tracking
    // on, so that moves without a button reach it).
    void Move(QPoint p)
    {
        if (!m_view->hasMouseTracking()) {
            QEvent enter(QEvent::Enter);
            QApplication::sendEvent(m_view, &enter);
        }
        QMouseEvent e(QEvent::MouseMove, p, m_view->mapToGlobal(p), Qt::NoButton, QGuiApplication::mouseButtons(),
                      m_mods.now);
        QApplication::sendEvent(m_view, &e);
    }
    void Click(QPoint p, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        Press(p, mods);
        Release(p, mods);
    }
    void Drag(QPoint from, QPoint to, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        Press(from, mods);
        Move(to);
        Release(to, mods);
    }

    // The text of the latest hint pop-up over the main window (empty when none was shown).
    QString LastHint() const
    {
        const QList<HintMsgWidget *> hints = m_main->findChildren<HintMsgWidget *>();
        if (hints.isEmpty())
            return QString();
        return hints.last()->findChild<QLabel *>()->text();
    }
    int HintCount() const { return m_main->findChildren<HintMsgWidget *>().size(); }

    std::unique_ptr<QWidget> m_main;
    OwnerWindow *m_owner = nullptr;
    HeldModifiers m_mods;
    ScriptedClock m_clock{1000};
    ScriptedModalDialogs m_dialogs;
};
