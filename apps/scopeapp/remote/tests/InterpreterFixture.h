#pragma once
// The interpreter behind the real server with the oscilloscope's tree, driven by a scripted main
// window: a command text goes in as a client's would, and the reply the server stores comes out.

#include "ScriptedRemoteHost.h"

#include "apps/scopeapp/remote/RemoteCommandTree.h"
#include "apps/scopeapp/remote/RemoteInterpreter.h"

#include "core/logging/JxLogger.h"
#include "core/remote/JxVISA.h"
#include "core/remote/JxVISAPrivate.h"

#include <gtest/gtest.h>

namespace scopeapp::testing {

struct Reply
{
    uint result = 0xFFFF;
    uint status = 0xFFFF;
    QByteArray bytes;
    int count = 0;  // replies stored for the command
};

inline std::ostream &operator<<(std::ostream &out, const Reply &r)
{
    return out << "R " << r.result << " S " << r.status << " \"" << r.bytes.left(80).toStdString() << "\"";
}

// One step of a script: the command, the R and S it answers and, for a text reply, its text.
struct Step
{
    const char *text;
    uint result;
    uint status;
    const char *reply = nullptr;
};

class InterpreterFixture : public ::testing::Test
{
protected:
    InterpreterFixture() : interpreter(host)
    {
        // Six trace lines a command would bury the tests' own output.
        JxLogger::setEnabled(false, JxLogger::Debug);
        visa.setCommandTable(RemoteCommandTree, RemoteCommandTreeRows);
        QObject::connect(&visa, &JxVISA::receivedCommand, &interpreter, &RemoteInterpreter::receivedCommand);
        QObject::connect(&visa, &JxVISA::receivedJSONFile, &interpreter, &RemoteInterpreter::receivedJSONFile);
        QObject::connect(&visa, &JxVISA::requestJSONFile, &interpreter, &RemoteInterpreter::requestJSONFile);
        QObject::connect(&interpreter, &RemoteInterpreter::storeResponse, &visa, &JxVISA::storeResponse);
        QObject::connect(&interpreter, &RemoteInterpreter::storeJSONResponse, &visa, &JxVISA::storeJSONResponse);
        QObject::connect(&interpreter, &RemoteInterpreter::storeResponse,
                         [this](uint, uint r, uint s, QByteArray b) {
                             last.result = r;
                             last.status = s;
                             last.bytes = b;
                             ++last.count;
                         });
    }

    ~InterpreterFixture() override { JxLogger::setEnabled(true, JxLogger::Debug); }

    Reply send(const QString &text)
    {
        last = Reply();
        uint32_t job = 0;
        EXPECT_EQ(JxVISAPrivate::writeCommand(&job, text.toUtf8().constData()), 0);
        EXPECT_EQ(last.count, 1) << text.toStdString();
        return last;
    }

    void run(const std::vector<Step> &script)
    {
        for (const Step &step : script) {
            const Reply r = send(QString::fromUtf8(step.text));
            EXPECT_EQ(r.result, step.result) << step.text << ": " << r;
            EXPECT_EQ(r.status, step.status) << step.text << ": " << r;
            if (step.reply) {
                EXPECT_EQ(r.bytes, QByteArray(step.reply)) << step.text;
            }
        }
    }

    ScriptedRemoteHost host;
    RemoteInterpreter interpreter;
    JxVISA visa;
    Reply last;
};

} // namespace scopeapp::testing
