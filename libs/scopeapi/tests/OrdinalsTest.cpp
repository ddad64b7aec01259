// The functions bound by ordinal, as the oscilloscope program binds them: the built library
// loaded by hand, its ordinal table and plain exports resolved, an I2C EV acquisition of
// simulated bus traffic analysed through them, and the result views, blob and histogram
// picture read back (the picture checked by a Python reader with PIL).
#include "libs/scopeapi/scopeapi.h"

#include "common/scope/CtrlPanelParam.h"
#include "common/scope/ev/EvSettings.h"
#include "common/scope/ev/EvSettingsDefaults.h"
#include "common/scope/wave/WaveRecords.h"
#include "libs/scopeapi/powerseq/tests/PowerSeqFixtures.h"
#include "sim/scope/SignalModel.h"
#include "testing/evbus/EvBus.h"
#include "testing/evbus/EvBusI2s.h"
#include "testing/evbus/EvBusPdm.h"
#include "testing/evbus/EvBusRffe.h"
#include "testing/evbus/EvBusSpi.h"
#include "testing/evbus/EvBusUart.h"
#include "testing/python/RunPython.h"

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QBuffer>
#include <QFontMetrics>
#include <QLibrary>
#include <QTemporaryDir>
#include <QtEndian>

#include <cstring>
#include <memory>

namespace {

// A global, because Qt takes its message handler as a plain function pointer that cannot carry a
// target list with it.
QStringList g_warnings;
// While this handler is installed it replaces the previous one, so messages of other types are
// dropped and not printed.
void collect(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    if (type == QtWarningMsg)
        g_warnings << text;
}

// The library's entries, typed from its headers.
struct Library
{
    // Constructing this names the file without loading it. Each test calls load() and later
    // unload() itself, as the destructor of QLibrary does not unload.
    QLibrary lib{QStringLiteral(JX_BUILD_DIR "/lib/libscopeapi.so")};
    // Stays null until the test stores the resolved DsoAPIOrdinal here. entry() calls through it
    // directly, so that has to happen first.
    void *(*ordinal)(int32_t) = nullptr;
    // The cast takes the caller's word for the type: F must match the function behind the number
    // exactly, or the call goes wrong at run time with no compile error. A number without a
    // function gives null.
    template <typename F>
    F entry(int number) const
    {
        return reinterpret_cast<F>(ordinal(number));
    }
    // Used with decltype(&Function), which takes the type from the header's declaration without
    // evaluating it, so the test needs no link to the library. A missing export resolves to null.
    template <typename F>
    F plain(const char *name)
    {
        return reinterpret_cast<F>(lib.resolve(name));
    }
};

// The EV bus kit's 3.3 V I2C traffic sampled at `rate`: two writes to 0x50 (0xA5, then 0x0F)
// with 100 kHz clocks and linear edges.
std::unique_ptr<WAVE_DATA> Traffic(int64_t rate)
{
    evbus::I2cBus bus;
    sim::I2cTransfer first, second;
    first.data = {0xA5};
    second.data = {0x0F};
    bus.transfers = {first, second};
    bus.shape.gap = 10e-6;
    bus.shape.lead = 10e-6;
    const evbus::I2cAnalog lines = evbus::I2cAnalogLines(bus);
    sim::SignalModel model;
    model[0] = lines.scl;
    model[1] = lines.sda;
    sim::WaveFill fill;
    // Bits 0 and 1 switch on channels 0 and 1, the two lines placed in the model above.
    fill.mask = 0x3;
    // Exactly one period of the bus signal, with a fractional last sample cut off.
    fill.samples = int64_t(lines.period * double(rate));
    fill.rate = rate;
    // All four channels get a scale, though the mask fills just two of them.
    for (int c = 0; c < 4; ++c) {
        // In microvolts, so 0.5 V a division: the 3.3 V swing covers 6.6 divisions, and the
        // offset, also counted in divisions, moves it by 3.
        fill.voltDiv[c] = 500000;
        fill.offsetDiv[c] = -3.0;
    }
    auto wave = std::make_unique<WAVE_DATA>();
    sim::FillWaveData(*wave, model, fill);
    return wave;
}

TEST(ScopeApiOrdinals, AnI2cRunThroughTheOrdinalsGivesItsViewsBlobAndHistogram)
{
    using namespace DsoAPIOrdinalNo;
    // One simulated oscilloscope behind the USB layer, plugged by the stand-in the C program uses.
    qputenv("JX_SIM_SCOPE", "1");
    QLibrary sims(QStringLiteral(JX_BUILD_DIR "/tests/libscopeapi_simscopes.so"));
    // Makes the symbols of this library visible to libraries loaded later. It is therefore loaded
    // before the scope library, which can then bind to the simulated USB functions.
    sims.setLoadHints(QLibrary::ExportExternalSymbolsHint);
    ASSERT_TRUE(sims.load()) << sims.errorString().toStdString();
    Library l;
    ASSERT_TRUE(l.lib.load()) << l.lib.errorString().toStdString();
    // The lookup function is the one piece of the ordinal interface that is found by name.
    l.ordinal = reinterpret_cast<void *(*)(int32_t)>(l.lib.resolve("DsoAPIOrdinal"));
    ASSERT_NE(l.ordinal, nullptr);
    // Numbers with no function behind them, here 0 and 15, answer null.
    EXPECT_EQ(l.ordinal(0), nullptr);
    EXPECT_EQ(l.ordinal(15), nullptr);
    auto setWorkingDirectory = l.plain<decltype(&SetWorkingDirectory)>("SetWorkingDirectory");
    auto setOpMode = l.plain<decltype(&SetOPMode)>("SetOPMode");
    auto evSetSettings = l.plain<decltype(&EV_SetSettings)>("EV_SetSettings");
    auto evGetTestCount = l.plain<decltype(&EV_GetTestCount)>("EV_GetTestCount");
    auto psSetSettings = l.plain<decltype(&PS_SetSettings)>("PS_SetSettings");
    auto getErrorCode = l.plain<decltype(&GetErrorCode)>("GetErrorCode");
    auto scanDeviceList = l.plain<decltype(&ScanDeviceList)>("ScanDeviceList");
    auto initDevice = l.plain<decltype(&InitDevice)>("InitDevice");
    // One missing export ends the test here, before anything is called through a null pointer.
    ASSERT_TRUE(setWorkingDirectory && setOpMode && evSetSettings && evGetTestCount && psSetSettings && getErrorCode &&
                scanDeviceList && initDevice);

    // Without a core.
    EXPECT_TRUE(l.entry<GetWorkingDirectory>(kGetWorkingDirectory)().isEmpty());
    EXPECT_FALSE(l.entry<SelectEVStandard>(kSelectEVStandard)(0));
    EXPECT_EQ(l.entry<GetWaveData>(kGetWaveData)(), nullptr);
    EXPECT_TRUE(l.entry<VaUtilSaveMEVBlob>(kVaUtilSaveMEVBlob)(-1).isEmpty());
    // The list is shared by the whole program, so it is emptied before the count below is taken.
    g_warnings.clear();
    // Installed around this single call and put back straight after, so that the two warnings
    // counted below can come from nowhere else.
    QtMessageHandler previous = qInstallMessageHandler(collect);
    EXPECT_FALSE(l.entry<VaUtilLoadMEVFile>(kVaUtilLoadMEVFile)(QByteArray("abc")));
    qInstallMessageHandler(previous);
    // Must hold before the two entries are indexed.
    ASSERT_EQ(g_warnings.size(), 2);
    // The three bytes of "abc" show up as blobBytes= 3, and without a core the mode reads -1.
    EXPECT_EQ(g_warnings[0], "[DsoAPI_VaUtilLoadMEVFile] core= false m_pVirtualEV= false vaUtilMode= -1 (EV= 0  PS= 1 ) "
                             "blobBytes= 3");
    EXPECT_EQ(g_warnings[1], "[DsoAPI_VaUtilLoadMEVFile] SKIPPED LoadFromMEVFile (guard failed) -> Overview will be EMPTY");

    QTemporaryDir dir;
    // The temporary byte array lives until the end of the full expression, which covers the call.
    // The trailing slash is part of the path and comes back unchanged from the getter.
    ASSERT_TRUE(setWorkingDirectory(QString(dir.path() + "/work/").toLatin1().constData()));
    EXPECT_EQ(l.entry<GetWorkingDirectory>(kGetWorkingDirectory)(), dir.path() + "/work/");
    ASSERT_EQ(scanDeviceList(), 1);
    ASSERT_TRUE(initDevice("ZS-SIM01"));
    // A device is open, but no EV mode has been chosen, so there is no record to mark.
    EXPECT_FALSE(l.entry<MarkEVRecord>(kMarkEVRecord)(0, 0, 0));
    ASSERT_TRUE(setOpMode(1));

    auto settings = std::make_unique<EV_SETTINGS>();
    // Fills the whole record first; the lines after it overwrite the fields this test depends on.
    InitEVSettingsDefaults(settings.get());
    settings->lines[0].sSource = 0;
    settings->lines[1].sSource = 1;
    settings->general.iClockCount = 100;
    // The period is in picoseconds: 10000000 is 10 us, which is the 100 kHz clock that Traffic()
    // produces.
    settings->general.i64ClockPeriod = 10000000;
    // Four tag characters without a terminator. The rest of the block is then zeroed from byte 4
    // on, so what is written below is all that is set in it.
    std::memcpy(settings->limitBlock, "I2CV", 4);
    std::memset(settings->limitBlock + 4, 0, sizeof settings->limitBlock - 4);
    // Block values are written in little-endian order at fixed byte offsets, whatever the byte
    // order of the machine. The lower limit is at 8 and the upper at 16, both in Hz.
    qToLittleEndian<int64_t>(90000, settings->limitBlock + 8); // f_SCL 90-110 kHz
    qToLittleEndian<int64_t>(110000, settings->limitBlock + 16);
    settings->limitBlock[26] = 1;
    qToLittleEndian<uint16_t>(1 << 5, settings->limitBlock + 388); // t_LOW, no limits
    qToLittleEndian<uint16_t>(1 << 5, settings->limitBlock + 384);
    qToLittleEndian<uint16_t>(1 << 5, settings->limitBlock + 386);
    // The working voltage in microvolts, the same 3.3 V as the simulated lines.
    qToLittleEndian<uint64_t>(3300000, settings->busBlockA + 8);
    ASSERT_TRUE(evSetSettings("I2C", settings.get())) << getErrorCode();
    // Read after the settings are applied, because the replayed wave has to be sampled at the rate
    // the library reports for them.
    CtrlPanelParam param = l.entry<GetCtrlPanelParam>(kGetCtrlPanelParam)();
    // A rate of zero would give Traffic() no samples to fill.
    ASSERT_GT(param.i64SampleRate, 0);
    EXPECT_EQ(param.listBus.size(), 1);

    // A replayed acquisition, analysed and kept.
    std::unique_ptr<WAVE_DATA> wave = Traffic(param.i64SampleRate);
    ASSERT_TRUE(l.entry<AnalyseWaveData>(kAnalyseWaveData)(wave.get(), true, true));
    EXPECT_EQ(evGetTestCount(), 1);
    EXPECT_EQ(getErrorCode(), 0);
    // Setting the same standard again keeps the results.
    ASSERT_TRUE(evSetSettings("I2C", settings.get()));
    EXPECT_EQ(evGetTestCount(), 1);
    EXPECT_TRUE(l.entry<VaUtilGetReportList>(kVaUtilGetReportList)().isEmpty());

    // The caller owns the returned model. It is held in a unique_ptr and released by hand before
    // the library is unloaded.
    std::unique_ptr<QAbstractItemModel> overview(l.entry<VaUtilGetReportModel>(kVaUtilGetReportModel)(0, 0));
    ASSERT_NE(overview, nullptr);
    ASSERT_EQ(overview->rowCount(), 2);
    // The 100 kHz clock lies inside the 90 to 110 kHz limits, so the row passes.
    EXPECT_EQ(overview->index(0, 9).data().toString(), "Pass");
    std::unique_ptr<QAbstractItemModel> detail(l.entry<VaUtilGetReportModel>(kVaUtilGetReportModel)(1, 0));
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->rowCount(), 2);
    QList<EV_PARAM_RECORD> records;
    ASSERT_TRUE(l.entry<VaUtilGetParamRecords>(kVaUtilGetParamRecords)(1, 0, -1, &records));
    EXPECT_GT(records.size(), 10);
    // Start values that differ from both an index and the usual -1, so that a call which wrote
    // nothing would be noticed.
    int a = -2, p = -2, o = -2;
    EXPECT_TRUE(l.entry<VaUtilGetParamIndices>(kVaUtilGetParamIndices)(0, 0, &a, &p, &o));
    EXPECT_EQ(a, 1);
    EXPECT_GE(p, 0);

    // All of the clock's values are equal: one bar, the full share.
    EV_HISTOGRAM_INFO info;
    // In order: largest value, smallest value, upper limit, lower limit. The margins checked below
    // follow from the measured values and the limits.
    const QStringList texts = {"100.0 kHz", "100.0 kHz", "110.0 kHz", "90.0 kHz"};
    const QPixmap picture = l.entry<VaUtilGetHistogram>(kVaUtilGetHistogram)(0, 600, 400, texts, &info);
    ASSERT_FALSE(picture.isNull());
    // Every record falls into bin 5. value() answers 0 for a missing index, so a list that is too
    // short fails the comparison and does not stop the program.
    EXPECT_EQ(info.bins.value(5), records.size());
    // The largest value against the upper limit: (100 - 110) / 110 is -9.09 %, shown with one
    // decimal.
    EXPECT_EQ(info.maxMarginText, "-9.1%");
    // The smallest value against the lower limit: (100 - 90) / 90 is 11.11 %.
    EXPECT_EQ(info.minMarginText, "11.1%");
    // The picture is encoded in memory and handed to the Python reader as the content of h.png.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(picture.toImage().save(&buffer, "PNG"));
    // Setting this variable to a path leaves a copy of the picture there for looking at by eye.
    if (qEnvironmentVariableIsSet("JX_KEEP_HISTOGRAM"))
        picture.save(qEnvironmentVariable("JX_KEEP_HISTOGRAM"));
    // Text sizes depend on the fonts of the machine, so they are measured here and passed on to
    // the script instead of being fixed numbers in it.
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(9);
    const QFontMetrics fm(font);
    // The geometry file is one line of numbers: picture width and height, text height, the widths
    // of two sample labels, then 10 and 5.
    const jxtest::PythonRun check = jxtest::RunPythonScriptOnFiles(
        "libs/scopeapi/tests/ev_histogram.py",
        {{"h.png", png},
         {"geometry", QString("%1 %2 %3 %4 %5 10 5")
                          .arg(600)
                          .arg(400)
                          .arg(fm.height())
                          .arg(fm.horizontalAdvance("18.8"))
                          .arg(fm.horizontalAdvance("Test Value"))
                          .toLatin1()}});
    EXPECT_TRUE(check.ok()) << check;

    // The blob out and in again.
    const QByteArray blob = l.entry<VaUtilSaveMEVBlob>(kVaUtilSaveMEVBlob)(-1);
    EXPECT_GT(blob.size(), 1000);
    EXPECT_TRUE(l.entry<VaUtilLoadMEVFile>(kVaUtilLoadMEVFile)(blob));
    // With a single acquisition kept, index 0 and index -1 give the same bytes, and loading the
    // blob has changed none of them.
    EXPECT_EQ(l.entry<VaUtilSaveMEVBlob>(kVaUtilSaveMEVBlob)(0), blob);
    EXPECT_EQ(evGetTestCount(), 1);

    // A standard number that is refused; the test goes on with the one it has.
    EXPECT_FALSE(l.entry<SelectEVStandard>(kSelectEVStandard)(9));
    EXPECT_TRUE(l.entry<SelectEVStandard>(kSelectEVStandard)(0)); // the current test's standard

    // Power sequence from standard mode: the test is made and its settings applied.
    ASSERT_TRUE(setOpMode(0));
    QList<PowerSeqSetting> list;
    list << pstest::Section(kPsSampleRate, 1, {qlonglong(1000000)});
    // Seven columns and fourteen values make two rows, one for each channel. The names VCC1 and
    // VCC2 are what the trigger and timing sections refer to.
    list << pstest::Section(kPsAnalogChannel, 7,
                            {8192, QStringLiteral("VCC1"), 500, -3.0, 1, 0, 0, 8193, QStringLiteral("VCC2"), 500, -3.0, 1, 0, 0});
    list << pstest::Section(kPsTrigger, 4, {QStringLiteral("VCC1"), 6, 0, qlonglong(1650000)});
    list << pstest::Section(kPsTimingCheck, 11, pstest::Spec("VCC2 after VCC1", "VCC1", "VCC2", 21, 1e9, 3e9));
    EXPECT_TRUE(psSetSettings(&list));
    EXPECT_EQ(getErrorCode(), 0);
    CtrlPanelParam ps = l.entry<GetCtrlPanelParam>(kGetCtrlPanelParam)();
    // Mode 1 is power sequence, against 0 for EV, as in the warning text checked earlier.
    EXPECT_EQ(ps.iValidationMode, 1);
    // The rate from the first section of the list has reached the control panel parameters.
    EXPECT_EQ(ps.i64SampleRate, 1000000);
    EV_HISTOGRAM_INFO untouched;
    // A marker text: if the call cleared or refilled the record before giving up, the comparison
    // below would show it.
    untouched.maxMarginText = "kept";
    EXPECT_TRUE(l.entry<VaUtilGetHistogram>(kVaUtilGetHistogram)(0, 600, 400, texts, &untouched).isNull());
    EXPECT_EQ(untouched.maxMarginText, "kept");
    EXPECT_TRUE(untouched.bins.isEmpty());
    // The report models follow the validation-utility mode: now the power-sequence test's.
    std::unique_ptr<QAbstractItemModel> psOverview(l.entry<VaUtilGetReportModel>(kVaUtilGetReportModel)(0, 0));
    EXPECT_NE(psOverview, nullptr);
    // The models go before the unload, since deleting one afterwards could run code that is no
    // longer mapped.
    psOverview.reset();
    overview.reset();
    detail.reset();
    // The copies share the library's trigger objects, which go with the library.
    param = CtrlPanelParam();
    ps = CtrlPanelParam();
    // Unloaded here, as the program does before it exits: the library's unload hook ends its core.
    EXPECT_TRUE(l.lib.unload());
    // Unloaded last, because the scope library binds to its functions for as long as it is loaded.
    sims.unload();
}

// The texts of a model's cells, row by row.
QStringList Texts(QAbstractItemModel *model)
{
    QStringList out;
    // A null model ends the loop at once, so the result is an empty list, the same as for a model
    // without rows.
    for (int r = 0; model && r < model->rowCount(); ++r)
        for (int c = 0; c < model->columnCount(); ++c)
            out << model->index(r, c).data().toString();
    return out;
}

// A wave of the kit's signals on channels 0.. at `rate` for `seconds`, `voltDiv` a division.
std::unique_ptr<WAVE_DATA> KitWave(const std::vector<sim::ChannelSignal> &lines, double seconds, int64_t rate,
                                   int32_t voltDiv, double offset)
{
    sim::SignalModel model;
    sim::WaveFill fill;
    fill.mask = 0;
    for (size_t c = 0; c < lines.size(); ++c) {
        // The position in the list is the channel number, so the order must match the sSource
        // values in the settings. Three lines give channels 0 to 2 and a mask of 0x7.
        model[int(c)] = lines[c];
        fill.mask |= 1u << c;
    }
    fill.samples = int64_t(seconds * double(rate));
    fill.rate = rate;
    // Every channel gets the same scale and offset, including those left out of the mask.
    for (int c = 0; c < 4; ++c) {
        fill.voltDiv[c] = voltDiv;
        fill.offsetDiv[c] = offset;
    }
    auto wave = std::make_unique<WAVE_DATA>();
    sim::FillWaveData(*wave, model, fill);
    return wave;
}

// Two UART, SPI, PDM, I2S and MIPI RFFE acquisitions each of the kit's traffic analysed through the ordinals; each
// test's blob, taken through #7, restores through #8 into a fresh test of its standard, which
// tabulates the same overview.
TEST(ScopeApiOrdinals, SerialBusBlobsRestoreIntoFreshTests)
{
    using namespace DsoAPIOrdinalNo;
    qputenv("JX_SIM_SCOPE", "1");
    QLibrary sims(QStringLiteral(JX_BUILD_DIR "/tests/libscopeapi_simscopes.so"));
    // As in the test above, the simulated USB functions must be visible before the scope library
    // is loaded.
    sims.setLoadHints(QLibrary::ExportExternalSymbolsHint);
    ASSERT_TRUE(sims.load()) << sims.errorString().toStdString();
    Library l;
    ASSERT_TRUE(l.lib.load()) << l.lib.errorString().toStdString();
    l.ordinal = reinterpret_cast<void *(*)(int32_t)>(l.lib.resolve("DsoAPIOrdinal"));
    ASSERT_NE(l.ordinal, nullptr);
    auto setWorkingDirectory = l.plain<decltype(&SetWorkingDirectory)>("SetWorkingDirectory");
    auto setOpMode = l.plain<decltype(&SetOPMode)>("SetOPMode");
    auto evSetSettings = l.plain<decltype(&EV_SetSettings)>("EV_SetSettings");
    auto evGetTestCount = l.plain<decltype(&EV_GetTestCount)>("EV_GetTestCount");
    auto scanDeviceList = l.plain<decltype(&ScanDeviceList)>("ScanDeviceList");
    auto initDevice = l.plain<decltype(&InitDevice)>("InitDevice");
    QTemporaryDir dir;
    ASSERT_TRUE(setWorkingDirectory(QString(dir.path() + "/work/").toLatin1().constData()));
    ASSERT_EQ(scanDeviceList(), 1);
    ASSERT_TRUE(initDevice("ZS-SIM01"));
    ASSERT_TRUE(setOpMode(1));

    // UART: a +-5 V 8N1 line at 9600 bit/s on channel 0, every parameter measured without limits.
    auto uart = std::make_unique<EV_SETTINGS>();
    InitEVSettingsDefaults(uart.get());
    uart->lines[0].sSource = 0;
    // One pointer is used for the bus block of several records in turn. It has to be set to the
    // next record before that record's bytes are written.
    uint8_t *b = uart->busBlockA;
    qToLittleEndian<int64_t>(50000000, b);
    qToLittleEndian<int64_t>(5000000, b + 8);
    qToLittleEndian<int64_t>(5000000, b + 16);
    qToLittleEndian<int64_t>(-5000000, b + 24);
    qToLittleEndian<int64_t>(9600, b + 32);
    b[40] = 4;
    // Clearing comes before the tag is copied; the other way round would wipe it out.
    std::memset(uart->limitBlock, 0, sizeof uart->limitBlock);
    std::memcpy(uart->limitBlock, "UART", 4);
    // Sets the five lowest bits in each of twelve bytes and leaves the limit values at zero.
    for (int at : {88, 89, 90, 112, 113, 114, 184, 185, 186, 208, 209, 210})
        uart->limitBlock[at] = 0x1F;
    evbus::UartBus line;
    line.bytes = {0x55, 0xA3};
    // Idle times are counted in bits: 30 bit times at 9600 bit/s are 3.125 ms, and the gap of 20
    // is about 2.08 ms.
    line.lead = 30.0 / 9600;
    line.gap = 20.0 / 9600;
    const evbus::UartAnalog uartLine = evbus::UartAnalogLine(line);

    // SPI: the 4-wire 3.3 V bus at 10 MHz on channels 0 to 3, every parameter measured without
    // limits.
    auto spi = std::make_unique<EV_SETTINGS>();
    InitEVSettingsDefaults(spi.get());
    for (int c = 0; c < 4; ++c)
        spi->lines[c].sSource = int16_t(c);
    b = spi->busBlockA;
    qToLittleEndian<int64_t>(3300000, b);
    b[17] = 1;
    b[18] = 8;
    b[33] = b[35] = 20;
    b[34] = b[36] = 80;
    std::memset(spi->limitBlock, 0, sizeof spi->limitBlock);
    // Three neighbouring entries are filled alike. The masks are 16 bits wide, so they step by two
    // bytes: 0x188, 0x18A and 0x18C, each with its 14 lowest bits set.
    for (int m = 0; m < 3; ++m) {
        spi->limitBlock[0x80 + m] = 1;
        qToLittleEndian<uint16_t>(0x3FFF, spi->limitBlock + 0x188 + 2 * m);
        spi->limitBlock[0x210 + m] = 3;
    }
    evbus::SpiBus bus;
    bus.transfers = {{{0xA5, 0x3C}, {0x00, 0xFF}}, {{0x12, 0x34}}};
    const evbus::SpiAnalog spiLines = evbus::SpiAnalogLines(bus);

    // PDM: the 1.8 V stereo link at 3.072 MHz on channels 0 and 1, every parameter measured
    // without limits.
    auto pdm = std::make_unique<EV_SETTINGS>();
    InitEVSettingsDefaults(pdm.get());
    pdm->lines[0].sSource = 0;
    pdm->lines[1].sSource = 1;
    pdm->general.iClockCount = 500;
    // In picoseconds: 325.52 ns is one period of 3.072 MHz.
    pdm->general.i64ClockPeriod = 325520;
    b = pdm->busBlockA;
    qToLittleEndian<int64_t>(1800000, b + 8);
    b[24] = 4;
    b[25] = 48;
    b[27] = 2;
    std::memset(pdm->limitBlock, 0, sizeof pdm->limitBlock);
    // The same pattern with 8-bit masks held in 16-bit words at 160, 162 and 164.
    for (int m = 0; m < 3; ++m) {
        pdm->limitBlock[24 + m] = 1;
        qToLittleEndian<uint16_t>(0xFF, pdm->limitBlock + 160 + 2 * m);
        pdm->limitBlock[232 + m] = 0x0F;
    }
    evbus::PdmBus link;
    link.bits = evbus::PdmStereoBits(256, 0.37, 0.61);
    const evbus::PdmAnalog pdmLines = evbus::PdmAnalogLines(link);

    // I2S: the 3.3 V link of 16-bit words at 2.5 MHz on channels 0 to 2, every parameter measured
    // without limits.
    auto i2s = std::make_unique<EV_SETTINGS>();
    InitEVSettingsDefaults(i2s.get());
    for (int c = 0; c < 3; ++c)
        i2s->lines[c].sSource = int16_t(c);
    i2s->general.iClockCount = 500;
    // 400 ns in picoseconds, one period of 2.5 MHz.
    i2s->general.i64ClockPeriod = 400000;
    b = i2s->busBlockA;
    // Zeroes the first 20 bytes left by the defaults, so it must come before the voltage and byte
    // 18 are written.
    std::memset(b, 0, 20);
    qToLittleEndian<int64_t>(3300000, b);
    b[18] = 15;
    std::memset(i2s->limitBlock, 0, sizeof i2s->limitBlock);
    for (int m = 0; m < 3; ++m) {
        i2s->limitBlock[16 + m] = 1;
        // These masks are 32 bits wide and step by four bytes from 216. 0xDBF has ten bits set and
        // leaves bits 6 and 9 clear.
        qToLittleEndian<uint32_t>(0xDBF, i2s->limitBlock + 216 + 4 * m);
        i2s->limitBlock[264 + m] = 3;
    }
    evbus::I2sBus audio;
    audio.frames = {{0x1234, 0xABCD}, {0x0F0F, 0x8001}};
    const evbus::I2sAnalog i2sLines = evbus::I2sAnalogLines(audio);

    // MIPI RFFE: the bench's 1.8 V bus at 10 MHz on channels 0 and 1 at the bus owner master,
    // every parameter measured without limits.
    auto rffe = std::make_unique<EV_SETTINGS>();
    InitEVSettingsDefaults(rffe.get());
    for (int c = 0; c < 2; ++c)
        rffe->lines[c].sSource = int16_t(c);
    rffe->general.iClockCount = 500;
    // 100 ns in picoseconds, one period of 10 MHz.
    rffe->general.i64ClockPeriod = 100000;
    std::memset(rffe->busBlockA, 0, 16);
    qToLittleEndian<int64_t>(1800000, rffe->busBlockA);
    std::memset(rffe->limitBlock, 0, sizeof rffe->limitBlock);
    for (int m = 0; m < 3; ++m) {
        rffe->limitBlock[16 + m] = 1;
        // The widest masks, 64-bit words at 536, 544 and 552, with the lower 32 bits set.
        qToLittleEndian<uint64_t>(0xFFFFFFFFull, rffe->limitBlock + 536 + 8 * m);
        rffe->limitBlock[592 + m] = 3;
    }
    rffe->limitBlock[596] = 1;
    evbus::RffeBus bench;
    bench.frames = sim::BenchRffeFrames();
    const evbus::RffeAnalog rffeLines = evbus::RffeAnalogLines(bench);

    const struct
    {
        const char *name;
        // Not owned: the unique_ptrs above keep the records alive through the whole loop.
        EV_SETTINGS *settings;
        // In channel order, matching the sSource numbers set for each bus.
        std::vector<sim::ChannelSignal> lines;
        // The length of the capture. UART takes 31.5 bit times more than one period of its signal,
        // about 3.28 ms.
        double seconds;
        // In microvolts. At 2 V a division the UART line's 10 V swing covers five divisions around
        // zero; the others use 0.5 V.
        int32_t voltDiv;
        double offset;
    } runs[] = {
        {"UART(RS232)", uart.get(), {uartLine.line}, uartLine.period + line.lead + 1.5 / 9600, 2000000, 0.0},
        {"SPI", spi.get(), {spiLines.sclk, spiLines.cs, spiLines.sdi, spiLines.sdo}, spiLines.period, 500000, -3.0},
        {"PDM", pdm.get(), {pdmLines.clk, pdmLines.data}, pdmLines.period, 500000, -3.0},
        {"I2S", i2s.get(), {i2sLines.sck, i2sLines.ws, i2sLines.sd}, i2sLines.period, 500000, -3.5},
        {"MIPI RFFE", rffe.get(), {rffeLines.sclk, rffeLines.sdata}, rffeLines.period, 500000, -3.5},
    };
    for (const auto &run : runs) {
        // Adds the bus name to any failure inside this pass.
        SCOPED_TRACE(run.name);
        ASSERT_TRUE(evSetSettings(run.name, run.settings));
        // Asked for again on every pass, as the sample rate belongs to the settings just applied.
        const CtrlPanelParam param = l.entry<GetCtrlPanelParam>(kGetCtrlPanelParam)();
        for (int a = 0; a < 2; ++a) {
            // The wave is destroyed at the end of each pass, so the overview and blob read later
            // cannot lean on this buffer.
            std::unique_ptr<WAVE_DATA> wave = KitWave(run.lines, run.seconds, param.i64SampleRate, run.voltDiv, run.offset);
            ASSERT_TRUE(l.entry<AnalyseWaveData>(kAnalyseWaveData)(wave.get(), true, true));
        }
        EXPECT_EQ(evGetTestCount(), 2);
        std::unique_ptr<QAbstractItemModel> overview(l.entry<VaUtilGetReportModel>(kVaUtilGetReportModel)(0, 0));
        // Copied out as text now, because the test behind the model is replaced further down.
        const QStringList before = Texts(overview.get());
        // Without this, an empty table before and after would count as a successful restore.
        ASSERT_FALSE(before.isEmpty());
        EXPECT_TRUE(before.contains(QStringLiteral("Pass"))) << before.join('|').toStdString();
        // Must be saved before the standard is changed, which throws the results away.
        const QByteArray blob = l.entry<VaUtilSaveMEVBlob>(kVaUtilSaveMEVBlob)(-1);
        ASSERT_GT(blob.size(), 30000);

        // Another standard replaces the test; back on this one, it starts empty.
        const bool spiRun = run.name == QLatin1String("SPI");
        ASSERT_TRUE(evSetSettings(spiRun ? "UART(RS232)" : "SPI", spiRun ? uart.get() : spi.get()));
        ASSERT_TRUE(evSetSettings(run.name, run.settings));
        // Shows that the two acquisitions counted after loading come from the blob and are not
        // left over.
        EXPECT_EQ(evGetTestCount(), 0);
        ASSERT_TRUE(l.entry<VaUtilLoadMEVFile>(kVaUtilLoadMEVFile)(blob));
        EXPECT_EQ(evGetTestCount(), 2);
        std::unique_ptr<QAbstractItemModel> restored(l.entry<VaUtilGetReportModel>(kVaUtilGetReportModel)(0, 0));
        EXPECT_EQ(Texts(restored.get()), before);
    }
    // The models, waves and parameter copies of the loop are out of scope by now, so none of them
    // outlives the library.
    ASSERT_TRUE(setOpMode(0));
    EXPECT_TRUE(l.lib.unload());
    sims.unload();
}

} // namespace
