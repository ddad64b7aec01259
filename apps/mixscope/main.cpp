// mixscope: the analyser program.
#include "apps/mixscope/logicanalyser/window/LaSubWindow.h"
#include "apps/mixscope/protocol/window/PASubWindow.h"
#include "apps/mixscope/shell/app/JxApplication.h"
#include "apps/mixscope/services/binding/AnalyserPort.h"
#include "apps/mixscope/shell/mainwindow/PowerEvents.h"
#include "common/pictures/Pictures.h"
#include "apps/mixscope/shell/mainwindow/ProgramEntry.h"
#include "apps/mixscope/shell/mainwindow/VKRMainWindow.h"
#include "apps/mixscope/services/startup/StartupTrace.h"
#include "apps/mixscope/services/system/FindMainWindow.h"
#include "apps/mixscope/services/system/StandardMessages.h"
#include "core/app/SimulatedStartup.h"
#include "core/app/TerminationSignals.h"
#include "core/app/UnattendedClose.h"
#include "core/logging/JxLogger.h"
#include "core/settings/SystemConfig.h"
#include "platform/serial/SerialLink.h"
#include "platform/usb/SimRegistry.h"
#include "platform/visa/VisaApi.h"
#include "sim/scpi/SimScpiScope.h"
#include "sim/scpi/SimSerialScope.h"
#include "sim/cable/UsbCable.h"
#include "sim/stream/SimInstruments.h"
#include "sim/stream/SimStreamAnalyser.h"

#include <QApplication>
#include <QFile>
#include <QMdiSubWindow>
#include <QTimer>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <vector>

// Made at configure time from the parts' declarations (jx_program_part).
void RegisterProgramParts();

namespace {

// JX_SIM_PA_WORDS=file: the simulated analysers' protocol engines deliver the capture words of
// the file (32-bit little-endian, at most 16 Mi of them) at the start of every protocol capture,
// then watch an idle bus (whatever JX_SIM_LA_SIGNALS puts on their inputs); a file that cannot
// be read leaves them as they were.
void serveSimulatedProtocolWords(const std::vector<std::shared_ptr<sim::SimStreamAnalyser>> &analysers)
{
    const QString path = qEnvironmentVariable("JX_SIM_PA_WORDS");
    if (path.isEmpty())
        return;
    QFile file(path);
    constexpr qint64 kMaxWords = qint64(16) << 20;
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxWords * 4) {
        std::fprintf(stderr, "JX_SIM_PA_WORDS: %s cannot be served\n", qPrintable(path));
        return;
    }
    const QByteArray bytes = file.readAll();
    auto words = std::make_shared<std::vector<uint32_t>>(size_t(bytes.size() / 4));
    if (!words->empty())
        std::memcpy(words->data(), bytes.constData(), words->size() * 4);
    for (const auto &analyser : analysers) {
        auto lock = analyser->captureLock();
        analyser->capture().setProtocolEngine(nullptr);
        analyser->capture().setProtocolPattern([words](int64_t i) {
            return i >= 0 && i < int64_t(words->size()) ? (*words)[size_t(i)] : 0x80000000u;
        });
    }
}

// JX_SIM_ANALYSER=n: n simulated family-4 analysers on USB 3 stand in for instruments, so that
// a run without hardware takes the hardware road; their stacking cables are plugged in a chain.
// JX_SIM_TRIGGER_CABLE names the file of a trigger cable from the first one's trigger output to
// an oscilloscope program's simulated scope started with the same name (stacking on that program).
// JX_SIM_PA_SILENT=1: their protocol engines pass nothing on to the PC (a quiet bus).
// JX_SIM_LA_SIGNALS=bus: their logic channels 0-6 carry I2C, UART, SPI and CAN traffic
// (sim/stream/SimBusTraffic.h) in place of the count's lowest bits, for the decoders to read,
// and their protocol engines frame the same traffic for the I2C, UART, SPI and CAN modules
// (sim/stream/SimProtocolEngines.h).
// JX_SIM_LA_CLOCK_SAMPLES=n: at 200 MHz and above they run the firmware of n samples a trigger
// clock (8: 2 GHz, 4: 1 GHz), and pack their memory and their streams so; unset, 1.
// JX_SIM_USB_CABLE names the file of the first one's USB cable (sim/cable/UsbCable.h), which a
// test pulls and plugs back while the program runs: plugged back, the analyser starts afresh, as
// one that lost its power does.

std::vector<std::shared_ptr<sim::SimStreamAnalyser>> makeSimulatedAnalysers(int count)
{
    const auto logic = qEnvironmentVariable("JX_SIM_LA_SIGNALS") == QLatin1String("bus") ? sim::SimLogic::Bus
                                                                                      : sim::SimLogic::Counter;
    const auto analysers = sim::makeSimInstruments(std::min(count, 8), logic);
    serveSimulatedProtocolWords(analysers);
    const bool silent = qEnvironmentVariableIntValue("JX_SIM_PA_SILENT") == 1;
    const int clockSamples = qEnvironmentVariableIntValue("JX_SIM_LA_CLOCK_SAMPLES");
    for (const auto &analyser : analysers) {
        auto lock = analyser->captureLock();
        analyser->capture().setProtocolSilent(silent);
        if (clockSamples > 0)
            analyser->capture().setFastClockSamples(clockSamples);
    }
    analysers.front()->capture().setTriggerOutput(sim::TriggerCable(qEnvironmentVariable("JX_SIM_TRIGGER_CABLE").toStdString()));
    return analysers;
}

bool plugSimulatedAnalysers(jxusb::SimRegistry &registry)
{
    const int count = qEnvironmentVariableIntValue("JX_SIM_ANALYSER");
    if (count <= 0)
        return false;
    const auto analysers = makeSimulatedAnalysers(count);
    for (size_t i = 0; i < analysers.size(); ++i) {
        char path[16];
        std::snprintf(path, sizeof path, "sim:%02d", static_cast<int>(i) + 1);
        registry.plug(path, analysers[i]);
    }
    jxusb::setBackend(&registry);
    return true;
}

// Follows the first simulated analyser's USB cable, when one is named, for the program's life.
void followSimulatedUsbCable(jxusb::SimRegistry &registry, QObject *context)
{
    const sim::UsbCable cable(qEnvironmentVariable("JX_SIM_USB_CABLE").toStdString());
    if (!cable.connected() || qEnvironmentVariableIntValue("JX_SIM_ANALYSER") <= 0)
        return;
    auto *timer = new QTimer(context);
    QObject::connect(timer, &QTimer::timeout, context, [&registry, cable, plugged = true]() mutable {
        const bool now = cable.pluggedIn();
        if (now == plugged)
            return;
        plugged = now;
        if (now)
            registry.plug("sim:01", makeSimulatedAnalysers(1).front());
        else
            registry.unplug("sim:01");
    });
    timer->start(100);
}

// JX_SIM_DSO=Agilent,Hameg,RohdeSchwarz,LeCroy,Tektronix,GwInstek (one or more, in any order): a
// simulated bench oscilloscope of each maker. Those reached over TCP/IP answer on loopback, the
// first at the stacking dialog's default address (192.168.1.3), the next at 192.168.1.4 and so
// on, so that stacking takes the VISA road without an instrument on the network; GW Instek's
// answers on a pseudo-terminal that stands in for the program's serial-port list. JX_SIM_DSO_LOG
// names a file that receives, at exit, every command each was sent, a line each after its
// maker's name.
struct SimulatedScope
{
    QString maker;
    std::unique_ptr<sim::SimScpiScope> network;
    std::unique_ptr<sim::SimSerialScope> serial;
    std::vector<std::string> log() const { return network ? network->log() : serial->log(); }
};

std::vector<SimulatedScope> startSimulatedScopes()
{
    using Dialect = sim::SimScpiScope::Dialect;
    static const struct
    {
        const char *name;
        Dialect dialect;
        const char *model;
        const char *resource;   // the maker's driver's resource name for the address, %1 its last byte
    } kMakers[] = {
        {"Agilent", Dialect::Agilent, "DSO5014A", "TCPIP::192.168.1.%1::inst0::INSTR"},
        {"Hameg", Dialect::Hameg, "HMO3034", "TCPIP::192.168.1.%1::INSTR"},
        {"RohdeSchwarz", Dialect::RohdeSchwarz, "1000k02", "TCPIP::192.168.1.%1::INSTR"},
        {"LeCroy", Dialect::LeCroy, "WR62XI", "TCPIP0::192.168.1.%1::inst0::INSTR"},
        {"Tektronix", Dialect::Tektronix, "TDS2024B", "TCPIP::192.168.1.%1::inst0::INSTR"},
    };
    std::vector<SimulatedScope> started;
    int networked = 0;
    const QStringList makers = qEnvironmentVariable("JX_SIM_DSO").split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString &asked : makers) {
        const QString maker = asked.trimmed();
        if (maker.compare(QLatin1String("GwInstek"), Qt::CaseInsensitive) == 0) {
            sim::SimSerialScope::Config config;
            config.model = "GDS-2102";
            auto serial = std::make_unique<sim::SimSerialScope>(config);
            static QStringList ports;
            ports = QStringList(QString::fromStdString(serial->location()));
            jxserial::SetSerialPortLocations(&ports);
            started.push_back({QStringLiteral("GwInstek"), nullptr, std::move(serial)});
            continue;
        }
        const auto *m = std::find_if(std::begin(kMakers), std::end(kMakers), [&](const auto &row) {
            return maker.compare(QLatin1String(row.name), Qt::CaseInsensitive) == 0;
        });
        if (m == std::end(kMakers)) {
            std::fprintf(stderr, "JX_SIM_DSO: %s names no simulated maker\n", qPrintable(maker));
            continue;
        }
        sim::SimScpiScope::Config config;
        config.dialect = m->dialect;
        config.model = m->model;
        auto scope = std::make_unique<sim::SimScpiScope>(config);
        const int lastByte = 3 + networked++;
        jxvisa::RegisterVisaResource(QString::fromLatin1(m->resource).arg(lastByte).toStdString(), scope->port());
        started.push_back({QLatin1String(m->name), std::move(scope), nullptr});
    }
    return started;
}

void writeSimulatedScopeLog(const std::vector<SimulatedScope> &scopes)
{
    const QString path = qEnvironmentVariable("JX_SIM_DSO_LOG");
    if (scopes.empty() || path.isEmpty())
        return;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "JX_SIM_DSO_LOG: cannot write %s\n", qPrintable(path));
        return;
    }
    for (const SimulatedScope &s : scopes)
        for (const std::string &line : s.log())
            file.write(s.maker.toLatin1() + ": " + QByteArray::fromStdString(line) + '\n');
}

// The program's parts (window kinds, protocol modules, dialogs, file parts) register themselves
// from the list their folders declare; the analyser windows save themselves from their close
// questions through the main window.
void registerFamilies()
{
    RegisterProgramParts();
    LaSubWindow::SetSaveRequest([](LaSubWindow *window) {
        auto *main = qobject_cast<VKRMainWindow *>(FindMainWindow(window));
        auto *frame = qobject_cast<QMdiSubWindow *>(window->parentWidget());
        return main && frame && main->onSave_triggered(frame);
    });
    PASubWindow::SetSaveRequest([](PASubWindow *window) {
        auto *main = qobject_cast<VKRMainWindow *>(FindMainWindow(window));
        auto *frame = qobject_cast<QMdiSubWindow *>(window->parentWidget());
        return main && frame && main->onSave_triggered(frame);
    });
}

} // namespace

int main(int argc, char **argv)
{
    // The toolkit's own high-DPI scaling, in place of the device-pixel-ratio variable.
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QCoreApplication::setOrganizationName(QStringLiteral("mirel"));
    QCoreApplication::setApplicationName(QStringLiteral("ZUV"));
    QCoreApplication::setApplicationVersion(QStringLiteral("1.9.76"));
    std::srand(static_cast<unsigned>(std::time(nullptr)));

    jxusb::SimRegistry simulated;
    int code = 0;
    {
        JxApplication app(argc, argv);
        // A log-out, a service stop or a terminal's hang-up closes the program as its window's
        // close does, with nobody asked.
        TerminationSignals termination;
        UnattendedClose unattended;
        QObject::connect(&termination, &TerminationSignals::requested, &unattended, &UnattendedClose::start);
        std::setlocale(LC_NUMERIC, "C");
        InitPictures();
        InstallWarningBoxes();
        JxLogger::setLevel(30);
        JxLogger::setEnabled(false, 0);
        JxLogger::setToFile(false, 0);
        JxLogger::setToStandardOutput(false, 0);

        auto startupTrace = std::make_unique<StartupTrace>(SystemLogFilePath());
        StartupTrace::setCurrent(startupTrace.get());
        StartupTrace::recordCurrent(1, 82);

        const MixscopeCommandLine commandLine = ProcessMixscopeCommandLine();
        AnalyserPort::setDemoModeQuery(&SingleApplication::isDemoMode);
        // Simulated analysers take their configuration images at once: the program starts
        // without the pauses real ones need, until its window shows.
        std::unique_ptr<SimulatedStartup> quickStart;
        if (plugSimulatedAnalysers(simulated))
            quickStart = std::make_unique<SimulatedStartup>();
        followSimulatedUsbCable(simulated, &app);
        const std::vector<SimulatedScope> simulatedScopes = startSimulatedScopes();
        registerFamilies();
        {
            VKRMainWindow window(&commandLine.options);
            LogindPowerSource power;
            window.setPowerSource(&power);
            if (quickStart)
                quickStart->endWhenShown(&window);
            unattended.setClose([&window] { return window.close(); });
            // A close that a signal brought about during the start-up found no loop to end: the
            // loop is not started then.
            code = RunMixscope(window, commandLine, app.visa(), SingleApplication::isDemoMode(),
                               [&unattended] { return unattended.closed() ? 0 : QApplication::exec(); });
            unattended.setClose({});
            StartupTrace::setCurrent(nullptr);
        }
        writeSimulatedScopeLog(simulatedScopes);
        jxusb::setBackend(nullptr);
    }
    return code;
}
