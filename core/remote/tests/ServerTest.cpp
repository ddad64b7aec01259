// The server between intake and interpreter: job ids, the stored answer the handlers hand out,
// the command history, and handlers called from a thread of their own.
#include "RemoteTestTree.h"

#include "core/remote/JxVISA.h"
#include "core/remote/JxVISAPrivate.h"
#include "testing/EventLoopWait.h"

#include <QRegularExpression>
#include <QSet>
#include <QStandardItemModel>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <thread>

namespace {

// One emission of receivedCommand, with the thread its slot ran on.
struct Received
{
    uint jobId;
    uint type;
    uint flags;
    QStringList arguments;
    QStringList patterns;
    QThread *thread;
};

// Each test gets a server of its own with the small tree. The handlers are static and reach the
// server through JxVISAPrivate::instance(), so the tests call them as a transport would. The
// recording slot does not answer, which leaves a job pending until the test stores a response.
class ServerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_visa.setCommandTree(kTestTree, kTestTreeRows);
        // Connected without a context object, the lambda runs directly on the emitting thread. The
        // recorded thread is therefore the one the server emits from.
        QObject::connect(&m_visa, &JxVISA::receivedCommand,
                         [this](uint id, uint type, uint flags, QStringList args, QStringList patterns) {
                             m_received.push_back({id, type, flags, args, patterns, QThread::currentThread()});
                         });
    }

    uint32_t send(const char *text)
    {
        // This start value lies above JobIdLimit, so an id that writeCommand failed to fill in
        // would not pass the range check in the first test.
        uint32_t id = 0xFFFFFFFF;
        EXPECT_EQ(JxVISAPrivate::writeCommand(&id, text), 0);
        return id;
    }

    QStandardItemModel &history() { return *d()->commandHistory(); }
    JxVISAPrivate *d() { return m_visa.privatePart(); }
    // A row that does not exist also reads as an empty string, so check rowCount before expecting
    // an empty cell.
    QString cell(int row, int column) { return history().index(row, column).data().toString(); }

    JxVISA m_visa;
    std::vector<Received> m_received;
};

} // namespace

TEST_F(ServerTest, ACommandReachesTheInterpreterWithItsTypeFlagsAndArguments)
{
    // The type 0x10 comes from the SCALE row. The flags gather those of each row on the path: 0x1
    // for *SYS, 0x2 for the CH pattern and 0x4 for SCALE give 0x7. Lower-case words match, and the
    // quotes keep "x y" one argument.
    const uint32_t id = send("*sys:ch7:scale 2 \"x y\"");
    ASSERT_EQ(m_received.size(), 1u);
    EXPECT_EQ(m_received[0].jobId, id);
    EXPECT_LT(id, uint32_t(JxVISAPrivate::JobIdLimit));
    EXPECT_EQ(m_received[0].type, 0x10u);
    EXPECT_EQ(m_received[0].flags, 0x7u);
    EXPECT_EQ(m_received[0].arguments, QStringList({"2", "x y"}));
    // The text matched by the pattern row comes back in upper case, while the current job keeps
    // the command as it was typed.
    EXPECT_EQ(m_received[0].patterns, QStringList({"CH7"}));
    EXPECT_EQ(d()->currentJob().command, "*sys:ch7:scale 2 \"x y\"");
    EXPECT_EQ(d()->pendingJobCount(), 1);

    m_visa.storeResponse(id, RemoteCmdDone, 0, {});
    EXPECT_EQ(d()->pendingJobCount(), 0);
}

TEST_F(ServerTest, JobsInFlightNeverShareAnIdAndUnansweredOnesNeverExhaustThem)
{
    // None of these commands is answered, so a repeated id would leave the set smaller than 1000.
    QSet<uint32_t> ids;
    for (int i = 0; i < 1000; ++i)
        ids.insert(send("*IDN?"));
    EXPECT_EQ(ids.size(), 1000);
    // Every id pending: the next command still gets one instead of drawing for ever.
    for (int i = 1000; i < JxVISAPrivate::JobIdLimit + 5; ++i)
        send("*IDN?");
    // The last five commands had to reuse ids that were still pending, and a reused id counts
    // once.
    EXPECT_EQ(d()->pendingJobCount(), JxVISAPrivate::JobIdLimit);
}

TEST_F(ServerTest, HistoryRowsByResult)
{
    // One id is answered four times and each call adds a row: the history counts answers, not
    // commands.
    const uint32_t id = send("*IDN?");
    m_visa.storeResponse(id, RemoteCmdError, 1011, {});
    m_visa.storeResponse(id, RemoteCmdData, 0, QByteArray(5, '\0'));
    // The explicit length 7 carries the bytes after the NUL into the array; the history shows the
    // text only up to that NUL.
    m_visa.storeResponse(id, RemoteCmdText, 0, QByteArray("OK\0junk", 7));
    m_visa.storeResponse(id, RemoteCmdDone, 0, {});
    // Must stop the test on failure, because item() below returns null for a missing row.
    ASSERT_EQ(history().rowCount(), 4);
    EXPECT_EQ(history().headerData(0, Qt::Horizontal).toString(), "Timestamp");
    EXPECT_EQ(history().headerData(2, Qt::Horizontal).toString(), "Return");
    EXPECT_TRUE(QRegularExpression("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{3}$").match(cell(0, 0)).hasMatch()) << cell(0, 0).toStdString();
    EXPECT_EQ(cell(0, 1), "*IDN?");
    EXPECT_EQ(cell(0, 2), "Error Code: 1011");
    for (int column = 0; column < 3; ++column)
        EXPECT_EQ(history().item(0, column)->foreground().color(), QColor(Qt::red));
    EXPECT_EQ(cell(1, 2), "Large Data");
    EXPECT_EQ(cell(2, 2), "OK");
    EXPECT_NE(history().item(2, 2)->foreground().color(), QColor(Qt::red));
    EXPECT_EQ(cell(3, 2), "");

    // No command was sent under id 7. The command column is built from the schema name, and an
    // empty name reads as Unknown.
    m_visa.storeJSONResponse(7, RemoteCmdError, 9995, QString(), {});
    EXPECT_EQ(cell(4, 1), "JSON configuration: Unknown");
    m_visa.storeJSONResponse(7, RemoteCmdError, 9995, "Power Sequence", {});
    EXPECT_EQ(cell(5, 1), "JSON configuration: Power Sequence");
}

TEST_F(ServerTest, TheHistoryKeepsTheNewestTenThousandRows)
{
    // The loop runs once more than HistoryLimit, so exactly one row, the "0", has to go from the
    // top.
    for (int i = 0; i <= JxVISAPrivate::HistoryLimit; ++i)
        m_visa.storeResponse(0, RemoteCmdText, 0, QByteArray::number(i));
    EXPECT_EQ(history().rowCount(), JxVISAPrivate::HistoryLimit);
    EXPECT_EQ(cell(0, 2), "1");
    EXPECT_EQ(cell(JxVISAPrivate::HistoryLimit - 1, 2), QString::number(JxVISAPrivate::HistoryLimit));
}

TEST_F(ServerTest, TheStoredAnswerAsTheHandlersHandItOut)
{
    char buffer[16];
    int64_t copied = -1;
    // Ten bytes are stored and room for four is offered: four are copied and the call still
    // returns 0. The copy fills that room without a terminator, so it is compared by length. A
    // capacity of zero or less is refused with 9.
    m_visa.storeResponse(1, RemoteCmdText, 0, "0123456789");
    EXPECT_EQ(JxVISAPrivate::readResponse(1, buffer, 4, &copied), 0);
    EXPECT_EQ(copied, 4);
    EXPECT_EQ(QByteArray(buffer, 4), "0123");
    EXPECT_EQ(JxVISAPrivate::readResponse(1, buffer, 0, &copied), 9);
    EXPECT_EQ(JxVISAPrivate::readResponse(1, buffer, -3, &copied), 9);

    m_visa.storeResponse(1, RemoteCmdDone, 0, {});
    // The marker shows that an empty answer still writes a terminating NUL, although the copied
    // count is 0.
    buffer[0] = 'x';
    EXPECT_EQ(JxVISAPrivate::readResponse(1, buffer, sizeof buffer, &copied), 0);
    EXPECT_EQ(copied, 0);
    EXPECT_EQ(buffer[0], '\0');

    // For an error answer, readResponse returns the stored status in place of 0, and lastStatus
    // reports the same number.
    m_visa.storeResponse(1, RemoteCmdError, 1004, "ignored");
    EXPECT_EQ(JxVISAPrivate::readResponse(1, buffer, sizeof buffer, &copied), 1004);
    EXPECT_EQ(JxVISAPrivate::lastStatus(), 1004);

    // A JSON request: the interpreter answers within the emission, and its status comes back.
    QObject::connect(&m_visa, &JxVISA::requestJSONFile, [this](uint id, int type, qint64 count) {
        EXPECT_EQ(type, 2);
        // The caller's buffer size, 16 here, is passed on to the interpreter as the count.
        EXPECT_EQ(count, 16);
        m_visa.storeJSONResponse(id, RemoteCmdError, 9995, "Power Sequence", {});
    });
    int64_t length = -1;
    EXPECT_EQ(JxVISAPrivate::requestJSONDocument(3, 2, buffer, sizeof buffer, &length), 9995);

    QByteArray payload;
    QObject::connect(&m_visa, &JxVISA::receivedJSONFile, [&](uint id, QByteArray bytes) {
        EXPECT_EQ(id, 42u);
        payload = bytes;
    });
    // Returns 0 although the slot stores no answer, so the 9995 left by the request above does not
    // leak into this call. The job takes the caller's id, 42, and not a drawn one.
    EXPECT_EQ(JxVISAPrivate::receiveJSONDocument(42, "{\"importSchema\":\"Power Sequence\"}"), 0);
    EXPECT_EQ(payload, "{\"importSchema\":\"Power Sequence\"}");
    EXPECT_EQ(d()->currentJob().jobId, 42u);
}

TEST_F(ServerTest, AHandlerCalledFromAnotherThreadRunsOnTheServersThread)
{
    std::atomic<bool> done{false};
    uint32_t id = 0;
    std::thread caller([&] {
        JxVISAPrivate::writeCommand(&id, "*IDN?");
        done = true;
    });
    // The handler waits for the server's thread, which is this one, so events have to be served
    // until it returns. Joining first would block both threads.
    EXPECT_TRUE(WaitUntil([&] { return done.load(); }));
    caller.join();
    ASSERT_EQ(m_received.size(), 1u);
    // Reading id is free of a race here because join() has already ended the writing thread.
    EXPECT_EQ(m_received[0].thread, QThread::currentThread());
    EXPECT_EQ(m_received[0].jobId, id);
}

// A plain TEST, since the fixture would keep a server alive. Destroying the JxVISA clears the
// instance, and a handler called after that returns 1000 instead of reaching a deleted server.
TEST(ServerLifetimeTest, WithoutAServerEveryHandlerAnswers1000)
{
    { JxVISA visa; EXPECT_NE(JxVISAPrivate::instance(), nullptr); }
    EXPECT_EQ(JxVISAPrivate::instance(), nullptr);
    uint32_t id = 0;
    char buffer[4];
    int64_t n = 0;
    EXPECT_EQ(JxVISAPrivate::writeCommand(&id, "*IDN?"), 1000);
    EXPECT_EQ(JxVISAPrivate::readResponse(0, buffer, 4, &n), 1000);
    EXPECT_EQ(JxVISAPrivate::lastStatus(), 1000);
    EXPECT_EQ(JxVISAPrivate::receiveJSONDocument(0, "{}"), 1000);
    EXPECT_EQ(JxVISAPrivate::requestJSONDocument(0, 1, buffer, 4, &n), 1000);
}
