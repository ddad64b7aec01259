// Notices posted from a decode thread: the test sink receives them; the default sink shows a box
// on the GUI thread that blocks nobody, and the posting thread returns before it is shown.
#include "plugins/framework/notice/PluginNotice.h"
#include "plugins/framework/notice/RecordingNoticeSink.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>

#include <gtest/gtest.h>

#include <thread>

namespace {

std::vector<QMessageBox *> boxes()
{
    std::vector<QMessageBox *> out;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *box = qobject_cast<QMessageBox *>(w); box && box->isVisible())
            out.push_back(box);
    return out;
}

} // namespace

TEST(PluginNotice, TestSinkRecordsNoticesFromAnyThreadAndStepsAside)
{
    {
        RecordingNoticeSink sink;
        std::thread decode([] { PluginNotice::Post("Decode", "first"); });
        decode.join();
        PluginNotice::Post("Decode", "second");
        const auto notices = sink.Notices();
        ASSERT_EQ(notices.size(), 2u);
        EXPECT_EQ(notices[0].text, "first");
        EXPECT_EQ(notices[1].title, "Decode");
        {
            RecordingNoticeSink inner;
            PluginNotice::Post("Decode", "third");
            EXPECT_EQ(inner.Notices().size(), 1u);
        }
        PluginNotice::Post("Decode", "fourth");
        EXPECT_EQ(sink.Notices().size(), 3u);
    }
    EXPECT_EQ(PluginNotice::Install(nullptr), nullptr);
}

TEST(PluginNotice, DefaultSinkShowsANonModalBoxOnTheGuiThread)
{
    ASSERT_NE(qobject_cast<QApplication *>(QCoreApplication::instance()), nullptr);
    std::thread decode([] { PluginNotice::Post("CRC", "2 CRC mismatch(es) found"); });
    decode.join();
    // Posted, not yet shown: the box is made by the GUI thread's event loop.
    EXPECT_TRUE(boxes().empty());
    QCoreApplication::processEvents();
    const auto shown = boxes();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->text(), "2 CRC mismatch(es) found");
    EXPECT_EQ(shown[0]->windowTitle(), "CRC");
    EXPECT_FALSE(shown[0]->isModal());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    shown[0]->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(boxes().empty());
}
