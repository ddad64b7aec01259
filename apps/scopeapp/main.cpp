// scopeapp: the oscilloscope program.
#include "apps/scopeapp/EnvironmentModalScript.h"
#include "apps/scopeapp/dialogs/EnvValue.h"
#include "apps/scopeapp/dialogs/WorkDirSelDlg.h"
#include "apps/scopeapp/ev/i2c/EVI2C_Struct.h"
#include "apps/scopeapp/ev/i2s/EVI2S_Struct.h"
#include "apps/scopeapp/ev/i3c/EVI3C_Struct.h"
#include "apps/scopeapp/ev/pdm/EVPDM_Struct.h"
#include "apps/scopeapp/ev/spi/EVSPI_Struct.h"
#include "apps/scopeapp/ev/smbus/EVSMBUS_Struct.h"
#include "apps/scopeapp/ev/spmi/EVSPMI_Struct.h"
#include "apps/scopeapp/ev/rffe/EVRFFE_Struct.h"
#include "apps/scopeapp/ev/uart/EVUART_Struct.h"
#include "apps/scopeapp/shell/app/JxApplication.h"
#include "apps/scopeapp/shell/app/StartupOptions.h"
#include "apps/scopeapp/shell/mainwindow/MainWindow.h"
#include "apps/scopeapp/shell/splash/JxSplashScreen.h"
#include "apps/scopeapp/shell/splash/myStyle.h"
#include "apps/scopeapp/triggers/BissCTriggerDialog.h"
#include "apps/scopeapp/triggers/CANTriggerDialog.h"
#include "apps/scopeapp/triggers/ClauseTriggerLook.h"
#include "apps/scopeapp/triggers/SPITriggerDialog.h"
#include "apps/scopeapp/triggers/UARTTriggerDialog.h"
#include "apps/scopeapp/triggers/ProfibusTriggerDialog.h"
#include "apps/scopeapp/triggers/USB11TriggerDialog.h"
#include "apps/scopeapp/triggers/SENTTriggerDialog.h"
#include "apps/scopeapp/triggers/USBPDTriggerDialog.h"
#include "apps/scopeapp/triggers/SMBusTriggerDialog.h"
#include "apps/scopeapp/triggers/I2CTriggerDialog.h"
#include "apps/scopeapp/triggers/RFFETriggerDialog.h"
#include "apps/scopeapp/triggers/SDTriggerDialog.h"
#include "apps/scopeapp/triggers/SFlashTriggerDialog.h"
#include "apps/scopeapp/triggers/SPMITriggerDialog.h"
#include "apps/scopeapp/triggers/SVI2TriggerDialog.h"
#include "apps/scopeapp/triggers/DUZ3TriggerDialog.h"
#include "apps/scopeapp/triggers/SVIDTriggerDialog.h"
#include "apps/scopeapp/triggers/I2STriggerDialog.h"
#include "apps/scopeapp/triggers/LINTriggerDialog.h"
#include "apps/scopeapp/triggers/I3CTriggerDialog.h"
#include "apps/scopeapp/triggers/ESPITriggerDialog.h"
#include "apps/scopeapp/triggers/MIITriggerDialog.h"
#include "apps/scopeapp/triggers/LPCTriggerDialog.h"
#include "apps/scopeapp/triggers/MDIOTriggerDialog.h"
#include "apps/scopeapp/triggers/ModbusTriggerDialog.h"
#include "apps/scopeapp/triggers/PMBusTriggerDialog.h"
#include "apps/scopeapp/triggers/T1STriggerDialog.h"
#include "apps/scopeapp/triggers/DALITriggerDialog.h"
#include "apps/scopeapp/triggers/DPAUXTriggerDialog.h"
#include "common/pictures/Pictures.h"
#include "libs/scopecalc/dialogs/scopecalcui.h"
#include "core/app/SimulatedStartup.h"
#include "core/app/TerminationSignals.h"
#include "core/app/UnattendedClose.h"
#include "core/logging/JxLogger.h"
#include "core/remote/JxVISA.h"
#include "platform/usb/SimRegistry.h"
#include "sim/scope/BusSignals.h"
#include "sim/scope/I3cBusSignals.h"
#include "sim/scope/SerialBusSignals.h"
#include "sim/scope/SimScope.h"
#include "sim/scope/StackCabling.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFont>
#include <QPixmap>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// What the simulated scopes' inputs see: four waveforms that fit the default screen (1 V/div
// through the default x10 probe, so 100 mV/div at the input; 100 us/div; an edge trigger on CH1 at
// 1.6 V, 160 mV at the input), sampled on bench time so that the untriggered ones drift as they
// would on a bench (none of their frequencies is a multiple of 5 Hz, the live view's frame rate,
// so they never come back in step with it). Each further scope's signals run a little faster.
void benchSignals(sim::SimScope::Options &options, int scope)
{
    using sim::Waveform;
    const double detune = 1.0 + 0.05 * (scope - 1);
    options.signal[0] = sim::Wave(Waveform::Sine, 0.25, 2000.0 * detune);
    options.signal[1] = sim::Wave(Waveform::Square, 0.075, 1003.0 * detune, 0.05);
    options.signal[1].riseTime = 5e-6;
    options.signal[1].ringing = 0.1;
    options.signal[2] = sim::Wave(Waveform::Triangle, 0.075, 3303.0 * detune, -0.05);
    options.signal[3] = sim::Wave(Waveform::RampUp, 0.05, 702.0 * detune, 0.05);
    // A scope at an even place of a stack shows its inputs as CH5 to CH8, whose default traces
    // sit at +3, -3, 0 and -4 divisions: there the sine would reach above the screen's top and
    // the ramp start on its bottom edge, so the sine goes 2 V down and the ramp 1 V up.
    if (scope % 2 == 0) {
        options.signal[0].offset -= 0.2;
        options.signal[3].offset += 0.1;
    }
    options.benchTime = true;
}

// JX_SIM_SCOPE_SIGNALS: what the simulated inputs carry. Unset, "i2c": a 3.3 V I2C bus through
// the default x10 probe, SCL on CH1 and SDA on CH2 at 100 kHz, the same transfers at 400 kHz on CH3
// and CH4, so that a run without hardware has a bus for electrical validation to measure; "bench":
// the bench's waveforms (a sine, a square, a triangle and a ramp); "i3c": a 1.8 V pure I3C bus
// through the same probe, SCL on CH1 and SDA on CH2 at 12.5 MHz (private transfers, a CCC,
// HDR-DDR and HDR-TSP writes, 40 us apart); "power": four supply rails up one after
// another, every 50 ms, through the same probe; "uart": a +-5 V 115,200 bit/s line on CH1, "spi": a
// 3.3 V 5 MHz 4-wire bus on CH1 to CH4 (SCLK, CS, SDI, SDO), "pdm": a 1.8 V 2.8224 MHz PDM link on
// CH1 (CLK) and CH2 (DATA), "i2s": a 3.3 V 2.7 MHz I2S link of 16-bit words on CH1 to CH3 (SCK,
// WS, SD), "rffe": a 1.8 V 10 MHz MIPI RFFE bus on CH1 (SCLK) and CH2 (SDATA), all through the
// same probe. Anything else is refused with a message naming the choices, and the bench's
// waveforms play. Each bus keeps to its standard, as the electrical validation's default limits
// take it; JX_SIM_SCOPE_OFF_SPEC=1 makes it break one of them on purpose (sim/scope/*Signals.h
// and the README name which), so that a run shows what a failing bus looks like.
using SimulatedInputs = void (*)(sim::SignalModel &, double, bool);

void PlayPowerRails(sim::SignalModel &inputs, double scale, bool) { sim::BenchPowerRails(inputs, scale); }

// The signals `kind` names, or none for the bench's waveforms.
SimulatedInputs validationSignals(const QString &kind)
{
    static const struct
    {
        const char *name;
        SimulatedInputs play;
    } kinds[] = {{"i2c", sim::BenchI2cInputs},   {"i3c", sim::BenchI3cInputs}, {"power", PlayPowerRails},
                 {"uart", sim::BenchUartInputs}, {"spi", sim::BenchSpiInputs}, {"pdm", sim::BenchPdmInputs},
                 {"i2s", sim::BenchI2sInputs},   {"rffe", sim::BenchRffeInputs}};
    const QString chosen = kind.isEmpty() ? QStringLiteral("i2c") : kind;
    if (chosen == QLatin1String("bench"))
        return nullptr;
    for (const auto &k : kinds)
        if (chosen == QLatin1String(k.name))
            return k.play;
    QStringList names{QStringLiteral("bench")};
    for (const auto &k : kinds)
        names << QLatin1String(k.name);
    std::fprintf(stderr, "JX_SIM_SCOPE_SIGNALS=%s is not one of %s: the bench's waveforms play\n",
                 qPrintable(kind), qPrintable(names.join(QStringLiteral(", "))));
    return nullptr;
}

// JX_SIM_SCOPE=n: n simulated oscilloscopes on USB 3 stand in for instruments, so that a run
// without hardware takes the hardware road; JX_SIM_SCOPE_MODEL picks their model number, else
// they are 504s: a model that validates (the EV tab is open on it), playing a bus to validate,
// and that stacks, since two instruments on a bench are there to be used together. The binding's
// scan lists the highest device name first: ZS-SIM01 gets the highest, so that the device
// choice's #1 is ZS-SIM01, and the scopes are cabled as a stack in that order: each one's REF and
// TRIG inputs are fed from the one listed before it, so that the choice's link check finds the
// chain as listed. The head of the stack (ZS-SIM01) carries the 16-channel logic probe when
// JX_SIM_SCOPE_POD is 1.
// JX_SIM_TRIGGER_CABLE names the file of a trigger cable into the first one's external trigger
// input from a logic-analyser program's simulated analyser started with the same name.
constexpr uint32_t kDefaultSimulatedModel = 504;

std::vector<std::shared_ptr<sim::SimScope>> plugSimulatedScopes(jxusb::SimRegistry &registry)
{
    std::vector<std::shared_ptr<sim::SimScope>> scopes;
    const int count = qEnvironmentVariableIntValue("JX_SIM_SCOPE");
    bool modelGiven = false;
    const int model = qEnvironmentVariableIntValue("JX_SIM_SCOPE_MODEL", &modelGiven);
    const bool pod = qEnvironmentVariableIntValue("JX_SIM_SCOPE_POD") == 1;
    auto cabling = std::make_shared<sim::StackCabling>();
    const int plugged = std::min(count, 4);
    const SimulatedInputs inputs =
        plugged > 0 ? validationSignals(qEnvironmentVariable("JX_SIM_SCOPE_SIGNALS").trimmed().toLower()) : nullptr;
    const bool offSpec = qEnvironmentVariableIntValue("JX_SIM_SCOPE_OFF_SPEC") == 1;
    auto serialOf = [](int i) {
        char text[16];
        std::snprintf(text, sizeof text, "ZS-SIM%02d", i);
        return std::string(text);
    };
    for (int i = plugged; i >= 1; --i) {
        sim::SimScope::Options options;
        options.modelId = modelGiven && model > 0 ? uint32_t(model) : kDefaultSimulatedModel;
        options.cabling = cabling;
        options.logicProbe = pod && i == 1;
        options.controller.speed = jxusb::Speed::Super;
        // Nominal front ends, and the factory calibration record that says so, in a store with
        // the boot header through which the host addresses its pages.
        options.factoryCalibration = true;
        options.controller.storeMode = 1;
        benchSignals(options, i);
        if (inputs)
            inputs(options.signal, 0.1, offSpec);   // through the default x10 probe
        if (i == 1)
            options.externalTrigger = sim::TriggerCable(qEnvironmentVariable("JX_SIM_TRIGGER_CABLE").toStdString());
        options.serial = serialOf(i);
        if (i > 1)
            cabling->connect(options.serial, serialOf(i - 1), serialOf(i - 1));
        char text[16];
        // The scan orders the scopes by these names, the highest first.
        std::snprintf(text, sizeof text, "sim:%02d", plugged - i + 1);
        auto scope = std::make_shared<sim::SimScope>(options);
        scope->attach(&registry, text);
        registry.plug(text, scope);
        scopes.push_back(scope);
    }
    if (!scopes.empty())
        jxusb::setBackend(&registry);
    return scopes;
}

// The remote-control server listens from the start of the window's construction, which runs
// local event loops; requests that come before the entry connects the window would be emitted
// to nobody and their clients would wait forever. They wait here and go to the window, in
// order, once it is connected.
class EarlyRemoteRequests : public QObject
{
public:
    explicit EarlyRemoteRequests(JxVISA *visa) : m_visa(visa)
    {
        connect(visa, &JxVISA::receivedCommand, this,
                [this](uint job, uint fnp, uint flag, QStringList parameters, QStringList patterns) {
                    m_pending.push_back([=](MainWindow &window) {
                        window.receivedCommand(job, fnp, flag, parameters, patterns);
                    });
                });
        connect(visa, &JxVISA::receivedJSONFile, this, [this](uint job, QByteArray payload) {
            m_pending.push_back([=](MainWindow &window) { window.receivedJSONFile(job, payload); });
        });
        connect(visa, &JxVISA::requestJSONFile, this, [this](uint job, int type, qint64 count) {
            m_pending.push_back([=](MainWindow &window) { window.requestJSONFile(job, type, count); });
        });
    }

    void handOver(MainWindow &window)
    {
        disconnect(m_visa, nullptr, this, nullptr);
        const auto pending = std::move(m_pending);
        for (const auto &request : pending)
            request(window);
    }

private:
    JxVISA *m_visa;
    std::vector<std::function<void(MainWindow &)>> m_pending;
};

} // namespace

int main(int argc, char **argv)
{
    // The toolkit's own high-DPI scaling, in place of the device-pixel-ratio variable, which
    // Qt 5.15 still honours but warns about on every start.
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QCoreApplication::setOrganizationName(QStringLiteral("mirel"));
    QCoreApplication::setApplicationName(QStringLiteral("Mirel DSO"));
    QCoreApplication::setApplicationVersion(QStringLiteral("1.9.76"));
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    // Before the application object: a secondary instance meets its first box in there.
    InstallEnvironmentModalScript();

    jxusb::SimRegistry simulated;
    int code = 0;
    {
        JxApplication app(argc, argv);
        // A log-out, a service stop or a terminal's hang-up closes the program as its window's
        // close does, with nobody asked.
        TerminationSignals termination;
        UnattendedClose unattended;
        QObject::connect(&termination, &TerminationSignals::requested, &unattended, &UnattendedClose::start);
        WatchEnvironmentModalWindows(app);
        const auto simulatedScopes = plugSimulatedScopes(simulated);
        // Simulated scopes take their images and answer their store at once: the program starts
        // without the pauses real ones need, until its window shows.
        std::unique_ptr<SimulatedStartup> quickStart;
        if (!simulatedScopes.empty())
            quickStart = std::make_unique<SimulatedStartup>();
        std::setlocale(LC_NUMERIC, "C");
        InitPictures();
        // The clause-trigger dialogs' colours and words, then the protocol trigger families the
        // trigger-type menu opens by id.
        InstallClauseTriggerLook();
        // The EV buses the JSON settings file and the wizard create by bus word and type.
        RegisterEVI2C();
        RegisterEVI3C();
        RegisterEVSPI();
        RegisterEVUART();
        RegisterEVRFFE();
        RegisterEVI2S();
        RegisterEVPDM();
        RegisterEVSPMI();
        RegisterEVSMBUS();
        RegisterBissCTriggerDialog();
        RegisterCANTriggerDialog();
        RegisterSPITriggerDialog();
        RegisterUARTTriggerDialog();
        RegisterSMBusTriggerDialog();
        RegisterRFFETriggerDialog();
        RegisterSDTriggerDialog();
        RegisterSFlashTriggerDialog();
        RegisterSPMITriggerDialog();
        RegisterSVI2TriggerDialog();
        RegisterDUZ3TriggerDialog();
        RegisterSVIDTriggerDialog();
        RegisterI2STriggerDialog();
        RegisterLINTriggerDialog();
        RegisterI3CTriggerDialog();
        RegisterProfibusTriggerDialog();
        RegisterUSB11TriggerDialog();
        RegisterSENTTriggerDialog();
        RegisterUSBPDTriggerDialog();
        RegisterESPITriggerDialog();
        RegisterMIITriggerDialog();
        RegisterLPCTriggerDialog();
        RegisterMDIOTriggerDialog();
        RegisterModbusTriggerDialog();
        RegisterPMBusTriggerDialog();
        RegisterT1STriggerDialog();
        RegisterDALITriggerDialog();
        RegisterDPAUXTriggerDialog();
        RegisterI2CTriggerDialog();
        RegisterHIDoverI2CTriggerDialog();
        // The analysis library's measurement, math and FFT dialogs.
        RegisterScopecalcDialogs();
        // The environment table's working-folder line asks through the working-folder dialog.
        dso::SetWorkingFolderBrowser(&dso::selectWorkingDirectory);
        QApplication::setStyle(new myStyle(QStringLiteral("Fusion")));
        QApplication::setWheelScrollLines(1);

        JxLogger::setLevel(30);
        JxLogger::setEnabled(false, 0);
        JxLogger::setToFile(false, 0);
        JxLogger::setToStandardOutput(false, 0);

        // Help, version and parse errors end the program here, before any window, with the
        // application object's destructor run so that its instance marker goes with it.
        auto parser = std::make_unique<QCommandLineParser>();
        int earlyExit = -1;
        auto options = std::make_unique<StartupOptions>(ParseStartupOptions(app, *parser, app.isPrimary(), &earlyExit));
        if (earlyExit >= 0) {
            jxusb::setBackend(nullptr);
            return earlyExit;
        }

        const QPixmap picture(QStringLiteral(":/Pic/res/Startup_NR7Z.png"));
        auto splash = std::make_unique<JxSplashScreen>(picture);
        splash->setFont(QFont(QStringLiteral("Arial"), 10));
        splash->show();
        splash->raise();

        JxVISA *visa = app.visa();
        EarlyRemoteRequests early(visa);
        // The splash is painted before the window's construction holds the event loop up; the
        // requests that come meanwhile wait for the window.
        QCoreApplication::processEvents();
        auto window = std::make_unique<MainWindow>(splash.get(), options.get(), nullptr);
        if (window->startupExitCode() >= 0) {
            // The start failed (the device choice cancelled, the instruments not opened): it ends
            // here with every object's destructor run, so that the socket and the instance marker
            // go too. A start ended so by a signal's close ends as that close does, with 0.
            code = TerminationSignals::received() != 0 ? 0 : window->startupExitCode();
        } else {
            if (quickStart)
                quickStart->endWhenShown(window.get());
            QObject::connect(visa, &JxVISA::receivedCommand, window.get(), &MainWindow::receivedCommand);
            QObject::connect(window.get(), &MainWindow::storeResponse, visa, &JxVISA::storeResponse);
            QObject::connect(visa, &JxVISA::receivedJSONFile, window.get(), &MainWindow::receivedJSONFile);
            QObject::connect(visa, &JxVISA::requestJSONFile, window.get(), &MainWindow::requestJSONFile);
            QObject::connect(window.get(), &MainWindow::storeJSONResponse, visa, &JxVISA::storeJSONResponse);
            early.handOver(*window);
            unattended.setClose([&window] { return window->close(); });

            // Only the main window's close sequence ends the program.
            QApplication::setQuitOnLastWindowClosed(false);
            // A remote client may end the program before the event loop runs (while the window
            // builds itself, or while the splash waits for it to appear): that quit found no loop
            // to end, so the loop is not started at all.
            const auto closed = [&window] { return (window->flags() & MainWindow::kClosing) != 0; };
            if (!closed()) {
                window->show();
                window->raise();
                splash->finish(window.get());
            }
            if (!closed())
                code = QApplication::exec();
        }

        unattended.setClose({});
        window.reset();
        splash.reset();
        options.reset();
        parser.reset();
        jxusb::setBackend(nullptr);
    }
    return code;
}
