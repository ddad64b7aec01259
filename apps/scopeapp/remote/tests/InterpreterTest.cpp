// The interpreter's replies and the JSON exchange, behind the real server.
#include "InterpreterFixture.h"

#include <QCoreApplication>
#include <QStandardItemModel>

using namespace scopeapp;
using namespace scopeapp::testing;

namespace {

// Checks how handler results become R, S and reply bytes, and how JSON documents pass in and out.
// Commands enter through the server's write function, reach the interpreter by signal, and come
// back through storeResponse to both the server's job and the fixture's last reply. No command
// group is added here, so several valid commands answer 9998 until a test registers a handler.
// JSON documents are either handed straight to the interpreter or requested through the server,
// with the import and export functions set along the way.
class Interpreter : public InterpreterFixture
{
};

// A handler that returns 1 with a text must come out as R 1, S 0 and the text as bytes.
int dashes(RemoteInterpreter &, const QStringList &, const QStringList &, QString &reply)
{
    reply = QStringLiteral("---");
    return 1;
}

} // namespace

TEST_F(Interpreter, ResultsBecomeRAndS)
{
    // R 2 marks a failure and S tells which: 9997 for a text the tree does not match, 9998 for a
    // row without a handler.
    run({
        {"*FOO", 2, 9997},
        {"", 2, 9997},
        {"ACQUIRE", 2, 1001},
        {"EV:DETAILREPORT", 2, 1001},
        {"CALIBRATION:ALL", 2, 2},
        {"TRIGGER:A:POSITION?", 2, 2},
        {"*RST", 0, 0, ""},
        {"*NUMCHS?", 1, 0, "4"},
        // Rows whose handlers a later part of the program registers answer as rows without one.
        {"CURSOR:FUNCTION?", 2, 9998},
        {"MEASUREMENT:MEAS1:TYPE?", 2, 9998},
        {"HORIZONTAL:SCALE?", 2, 9998},
    });
    // The server's own job must hold the status of the last row of the script, so a row added at
    // the end changes this value.
    EXPECT_EQ(visa.privatePart()->currentJob().status, 9998u);
}

TEST_F(Interpreter, ALaterGroupRegistersItsHandlersAndTextRepliesAreUtf8)
{
    // The measurement value query has id 7003 in the tree, and the handler takes effect at once
    // for the next command.
    interpreter.registry().add(7003, dashes);
    const Reply r = send("MEASUREMENT:MEAS2:VALUE?");
    EXPECT_EQ(r.result, 1u);
    EXPECT_EQ(r.status, 0u);
    EXPECT_EQ(r.bytes, QByteArray("---", 3));
    EXPECT_EQ(visa.privatePart()->currentJob().reply, QByteArray("---"));
    // An id the tree does not have, handed in directly.
    interpreter.receivedCommand(5, 12345, 0, {}, {});
    // This call bypasses send(), so the last reply is not reset first; the earlier reply had
    // status 0, which makes the change visible.
    EXPECT_EQ(last.status, 9998u);
}

TEST_F(Interpreter, ShutdownRepliesBeforeTheWindowCloses)
{
    const Reply r = send("*SHUTDOWN?");
    EXPECT_EQ(r.result, 0u);
    // The close is left to the event loop, so nothing has been called when the reply is already
    // stored.
    EXPECT_TRUE(host.calls.isEmpty());
    QCoreApplication::processEvents();
    EXPECT_EQ(host.calls, QStringList({"close"}));
    QCoreApplication::processEvents();
    // A second pass through the event loop shows that the close was queued once.
    EXPECT_EQ(host.calls, QStringList({"close"}));
}

TEST_F(Interpreter, UploadsAndRequestsOfJsonDocuments)
{
    struct Answer
    {
        // The starting values match none of the expected answers, so a reply that never arrives
        // fails the first check.
        uint result = 0xFF, status = 0xFF;
        QString type;
        QByteArray bytes;
    } got;
    QObject::connect(&interpreter, &RemoteInterpreter::storeJSONResponse,
                     [&](uint, uint r, uint s, QString t, QByteArray b) { got = {r, s, t, b}; });

    // A document without importSchema is refused with an empty type; the ones below are refused
    // too, but name their schema.
    interpreter.receivedJSONFile(1, R"({"protocol": "I2C"})");
    EXPECT_EQ(got.result, 2u);
    EXPECT_EQ(got.status, 9995u);
    EXPECT_EQ(got.type, "");
    interpreter.receivedJSONFile(2, R"({"importSchema": "Electrical Validation"})");
    EXPECT_EQ(got.status, 9995u);  // no validation part in this program yet
    EXPECT_EQ(got.type, "Electrical Validation");
    interpreter.receivedJSONFile(3, R"({"importSchema": "Power Sequence"})");
    EXPECT_EQ(got.status, 9995u);
    EXPECT_EQ(got.type, "Power Sequence");

    QByteArray imported;
    // Once an import function is set, its return of 0 becomes R 0, S 0, and it receives the
    // document unchanged, extra keys included.
    interpreter.evImport = [&](const QByteArray &doc) {
        imported = doc;
        return 0;
    };
    interpreter.receivedJSONFile(4, R"({"importSchema": "Electrical Validation", "x": 1})");
    EXPECT_EQ(got.result, 0u);
    EXPECT_EQ(got.status, 0u);
    EXPECT_EQ(imported, QByteArray(R"({"importSchema": "Electrical Validation", "x": 1})"));

    // Requests through the server's own handler, as the RPC library makes them.
    char buffer[64] = {};
    int64_t length = -1;
    // The second argument picks the document: 1 is Electrical Validation, 2 is Power Sequence, and
    // 7 comes back as Unknown. The return value is the status.
    EXPECT_EQ(JxVISAPrivate::requestJSONDocument(5, 2, buffer, sizeof buffer, &length), 9995);
    EXPECT_EQ(got.result, 2u);
    EXPECT_EQ(got.type, "Power Sequence");
    EXPECT_TRUE(got.bytes.isEmpty());
    EXPECT_EQ(JxVISAPrivate::requestJSONDocument(6, 7, buffer, sizeof buffer, &length), 9995);
    EXPECT_EQ(got.type, "Unknown");
    EXPECT_EQ(JxVISAPrivate::requestJSONDocument(7, 1, buffer, sizeof buffer, &length), 9995);
    EXPECT_EQ(got.type, "Electrical Validation");

    // The document is 41 bytes and fits the 64-byte buffer. A successful export answers R 1, since
    // it carries data, and length tells how much of the buffer is valid.
    interpreter.evExport = [](qint64 limit, QByteArray &doc) {
        doc = QByteArray(R"({"importSchema": "Electrical Validation"})").left(int(limit));
        return 0;
    };
    EXPECT_EQ(JxVISAPrivate::requestJSONDocument(8, 1, buffer, sizeof buffer, &length), 0);
    EXPECT_EQ(got.result, 1u);
    EXPECT_EQ(QByteArray(buffer, int(length)), QByteArray(R"({"importSchema": "Electrical Validation"})"));
    // An export that reports success but yields an empty document must still be answered as a
    // failure.
    interpreter.evExport = [](qint64, QByteArray &doc) {
        doc.clear();
        return 0;
    };
    EXPECT_EQ(JxVISAPrivate::requestJSONDocument(9, 1, buffer, sizeof buffer, &length), 9995);
}
