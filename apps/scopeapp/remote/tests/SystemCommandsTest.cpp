// System, acquisition and channel commands, command by command, on a scripted main window.
#include "InterpreterFixture.h"

using namespace scopeapp;
using namespace scopeapp::testing;

namespace {

// Every test works through the base class's host, interpreter and last reply. A row given to run
// holds the command, the result, the status and, where there is one, the reply text: result 0
// stands with no reply, 1 with a reply, and 2 with a refusal whose status names the reason.
class SystemCommands : public InterpreterFixture
{
};

} // namespace

TEST_F(SystemCommands, IdentityListsEveryInstrument)
{
    // With no instrument listed the query still succeeds and answers an empty text, so it needs no
    // connected device.
    run({{"*IDN?", 1, 0, ""}});
    host.devices = {_DEV_INFO{9, 1, "SN-A", 3}, _DEV_INFO{9, 2, "SN-B", 3}};
    run({{"*IDN?", 1, 0, "Model: MODEL-1, Serial No.: SN-A;Model: MODEL-2, Serial No.: SN-B"}});
}

TEST_F(SystemCommands, StatusNumberFromTheAcquisitionStatus)
{
    struct Case
    {
        int status;
        bool data;
        const char *reply;
    };
    // The low byte alone does not decide: 0x101 answers 0 while 0x301 answers 1. Waveform data
    // counts as well, since 0x400 answers 4 without data and 132 with it, which is 128 more.
    const Case cases[] = {
        {0x101, false, "0"}, {0x102, false, "1"}, {0x104, false, "1"}, {0x105, false, "3"},
        {0x103, false, "2"}, {0x100, true, "2"},  {0x200, true, "5"},  {0x305, false, "3"},
        {0x301, false, "1"}, {0x500, true, "6"},  {0x400, false, "4"}, {0x400, true, "132"},
        {0x000, true, "132"},
    };
    for (const Case &c : cases) {
        host.status = c.status;
        host.wave.dataPresent = c.data;
        const Reply r = send("*STB?");
        EXPECT_EQ(r.bytes, QByteArray(c.reply)) << std::hex << c.status << " " << c.data;
    }
    // The copy of the host's state has to happen while its lock is held, and a depth of 0 shows
    // that each lock taken was given back.
    EXPECT_TRUE(host.copiedUnderLock);
    EXPECT_EQ(host.lockDepth, 0);
}

TEST_F(SystemCommands, ResetForceLockAndRunStop)
{
    // 16 differs from the value a reset must leave, 2, so the check below cannot pass on an
    // untouched setting.
    host.settings.iAvgCount = 16;
    run({{"*RST", 0, 0}});
    EXPECT_EQ(host.settings.iAvgCount, 2);
    // The whole list is compared, so the order counts too: rearm comes before wake, and nothing
    // else is called.
    EXPECT_EQ(host.calls, QStringList({"rearm", "wake"}));
    ASSERT_FALSE(host.notices.empty());
    EXPECT_EQ(host.notices.back(), std::make_pair(-1, -1));

    run({{"FORCETRIGGER", 0, 0}, {"LOCK", 0, 0}, {"UNLOCK", 0, 0}});
    // FORCETRIGGER ran before LOCK and UNLOCK, so finding its call still last shows that the other
    // two add none.
    EXPECT_EQ(host.calls.last(), "force");

    // RUNSTOP toggles: from -1 it stops at 0, and from 0 it goes back to -1. With trigger mode 2,
    // the one the SINGLE word selects, it starts at 1 instead.
    host.settings.iRunState = -1;
    run({{"RUNSTOP", 0, 0}});
    EXPECT_EQ(host.settings.iRunState, 0);
    EXPECT_EQ(host.notices.back(), std::make_pair(int(0x80000000), 0));
    run({{"RUNSTOP", 0, 0}});
    EXPECT_EQ(host.settings.iRunState, -1);
    host.settings.iTrigMode = 2;
    host.settings.iRunState = 0;
    run({{"RUNSTOP", 0, 0}});
    EXPECT_EQ(host.settings.iRunState, 1);

    // In roll mode a run starts from position 0.
    host.settings.uModeFlags |= ModeFlag::kRoll;
    // The step before left the state at 1, so it is put back to 0 here; otherwise the command
    // would not be a start. The position is made non-zero so that its reset can be seen.
    host.settings.iRunState = 0;
    host.settings.i64HorzPos = 3000000;
    run({{"RUNSTOP", 0, 0}});
    EXPECT_EQ(host.settings.i64HorzPos, 0);
}

TEST_F(SystemCommands, Acquisition)
{
    // The rows run in order on the same settings, so a query shows what the rows before it left.
    // The four refused averages leave 2 in place, while AVER 16 and HIRES 3 also switch the mode
    // that MODE? reports. Mode words must be in capitals here: sample is refused with 1015.
    run({
        {"ACQUIRE:AVERAGE 3", 2, 1015},
        {"ACQUIRE:AVERAGE", 2, 1015},
        {"ACQUIRE:AVERAGE x", 2, 1015},
        {"ACQUIRE:AVERAGE 128", 2, 1015},
        {"ACQUIRE:AVERAGE?", 1, 0, "2"},
        {"ACQUIRE:MODE?", 1, 0, "SAMPLE"},
        {"ACQUIRE:AVER 16", 0, 0},
        {"ACQUIRE:AVER?", 1, 0, "16"},
        {"ACQUIRE:MODE?", 1, 0, "AVERAGE"},
        {"ACQUIRE:MODE sample", 2, 1015},
        {"ACQUIRE:MODE", 2, 1015},
        {"ACQUIRE:MODE PEAKDETECT", 0, 0},
        {"ACQUIRE:MODE?", 1, 0, "PEAKDETECT"},
        {"ACQUIRE:MODE ENVELOPE", 0, 0},
        {"ACQUIRE:MODE?", 1, 0, "ENVELOPE"},
        {"ACQUIRE:HIRES 5", 2, 1015},
        {"ACQUIRE:HIRES 0", 2, 1015},
        {"ACQUIRE:HIRES 3", 0, 0},
        {"ACQUIRE:HIRES?", 1, 0, "3"},
        {"ACQUIRE:MODE?", 1, 0, "HIRES"},
        {"ACQUIRE:MODE SAMPLE", 0, 0},
        {"ACQUIRE:MODE?", 1, 0, "SAMPLE"},
        {"ACQUIRE:RESOLUTION 13", 2, 1015},
        {"ACQUIRE:RESOLUTION", 2, 1015},
        {"ACQUIRE:RESOLUTION?", 1, 0, "8bits"},
        {"ACQUIRE:RESOLUTION 12", 0, 0},
        {"ACQUIRE:RESOLUTION?", 1, 0, "12bits"},
        {"ACQUIRE:RESOLUTION 8bit", 0, 0},  // read as atoi reads it
        {"ACQUIRE:RESOLUTION?", 1, 0, "8bits"},
    });
    EXPECT_EQ(host.notices.back().second, 2);
    host.settings.iAcqMode = 0x250;  // a record loaded from anywhere
    // The mode was written straight into the settings, past the command's own checks, and the
    // query must still answer with a word.
    run({{"ACQUIRE:MODE?", 1, 0, "SAMPLE"}});
}

TEST_F(SystemCommands, ChannelNumbersAndTheOrderOfChecks)
{
    // Every row below is refused, so the store count taken here must be unchanged after them.
    const int stores = host.stores;
    // 4294967297 is 2 to the power of 32 plus 1. Cut down to 32 bits it would become 1 and address
    // CH1, so the number has to be checked at full width before it is used.
    run({
        {"CH0:ON 1", 2, 1014},
        {"CH9:ON 1", 2, 1014},
        {"CH5:ON 1", 2, 1014},
        {"CH2:ON yes", 2, 13},
        {"CH2:ON", 2, 1015},
        {"CH0:ON", 2, 1015},  // a missing parameter is found before a bad channel
        {"CH99999999999:ON 1", 2, 1014},
        {"CH4294967297:ON?", 2, 1014},
        {"CH0:ON?", 2, 1014},
        {"CH9:VOLTS?", 2, 1014},
    });
    EXPECT_EQ(host.stores, stores);
    EXPECT_TRUE(host.notices.empty());
    // A pattern word is what the tree always hands over; without one the command is refused.
    interpreter.receivedCommand(1, 2511, 0, {"1"}, {});
    EXPECT_EQ(last.status, 1015u);
    // No pattern word at all is answered with 1015, as a missing parameter is, whereas a word
    // without a number, such as CHX, is a bad channel and gets 1014.
    interpreter.receivedCommand(1, 2512, 0, {}, {});
    EXPECT_EQ(last.status, 1015u);
    interpreter.receivedCommand(1, 2512, 0, {}, {"CHX"});
    EXPECT_EQ(last.status, 1014u);
}

TEST_F(SystemCommands, Channels)
{
    // Words are read without regard to case and answered in one fixed form, so 20mhz comes back as
    // 20M. A DISPLAYPOSITION that is no number counts as 0, while 4 is out of range. XCH2 works
    // because the channel number is looked for inside the word, not at a fixed place.
    run({
        {"CH1:BWLIMIT 20mhz", 0, 0},
        {"CH1:BWLIMIT?", 1, 0, "20M"},
        {"CH1:BWL 100MHZ", 0, 0},
        {"CH1:BWL?", 1, 0, "100M"},
        {"CH1:BWLIMIT 50MHz", 2, 13},
        {"CH1:BWLIMIT full", 0, 0},
        {"CH1:BWLIMIT?", 1, 0, "FULL"},
        {"CH1:COUPLING AC", 0, 0},
        {"CH1:COUP?", 1, 0, "AC"},
        {"CH2:COUP?", 1, 0, "DC"},
        {"CH1:COUP dc", 0, 0},
        {"CH1:COUP?", 1, 0, "DC"},
        {"CH1:COUP GND", 2, 13},
        {"CH1:DISPLAYPOSITION 2", 0, 0},
        {"CH1:DISPLAYPOSITION?", 1, 0, "2"},
        {"CH1:DISPLAYPOS 4", 2, 1014},
        {"CH1:DISPLAYPOS x", 0, 0},
        {"CH1:DISPLAYPOS?", 1, 0, "0"},
        {"CH1:ON 0", 0, 0},
        {"CH1:ON?", 1, 0, "OFF"},
        {"CH1:DISPLAYPOSITION?", 1, 0, ""},
        {"CH1:ON on", 0, 0},
        {"CH1:ON?", 1, 0, "ON"},
        {"XCH2:ON?", 1, 0, "ON"},
        {"CH1:PROBETYPE CURRENT", 0, 0},
        {"CH1:PROBETYPE?", 1, 0, "UNKNOWN"},
        {"CH1:PROBET voltage", 0, 0},
        {"CH1:PROBET?", 1, 0, "VOLTAGE"},
        {"CH1:PROBETYPE AMPS", 2, 13},
        {"CH1:OFFSET 5", 0, 0},
        {"CH1:OFFSET?", 1, 0, "0 uV"},
    });
    // The rows end with CH1 on DC and full bandwidth after AC, 20M and 100M; a bit left behind in
    // the low byte by one of those steps would show here.
    EXPECT_EQ(host.settings.i64ChannelWord[0] & 0xFF, 0);
}

TEST_F(SystemCommands, NumbersThatLaterDivideAreFiniteAndPositive)
{
    // A refused factor leaves the old one, so PROBE? still answers 10 after five bad values.
    // PROBECURRENT and PROBE share one factor: setting 100 through the first is read back through
    // the second. 1e300V is still a finite double, but its 1e306 uV lie far beyond a 64-bit
    // integer, so being finite is not enough.
    run({
        {"CH2:PROBE 0", 2, 13},
        {"CH2:PROBE -1", 2, 13},
        {"CH2:PROBE nan", 2, 13},
        {"CH2:PROBE inf", 2, 13},
        {"CH2:PROBE x", 2, 13},
        {"CH2:PROBE?", 1, 0, "10"},
        {"CH2:PROBE 1", 0, 0},
        {"CH2:PROBE?", 1, 0, "1"},
        {"CH2:PROBECURRENT 100", 0, 0},
        {"CH2:PROBEC?", 1, 0, "100"},
        {"CH2:PROBE?", 1, 0, "100"},
        {"CH1:POSITION nan", 2, 13},
        {"CH1:POSITION inf", 2, 13},
        {"CH1:POSITION -inf", 2, 13},
        {"CH1:POSITION?", 1, 0, "1"},
        {"CH1:POSITION 1.5", 0, 0},
        {"CH1:POS?", 1, 0, "1.5"},
        {"CH1:VOLTS?", 1, 0, "1.000 V"},
        {"CH1:VOLTS 500mV", 0, 0},
        {"CH1:VOLTS?", 1, 0, "500.000 mV"},
        {"CH1:VOLTS 2kV", 0, 0},  // read as 2,000,000,000 uV; no such setting, nothing changes
        {"CH1:VOLTS?", 1, 0, "500.000 mV"},
        {"CH1:VOLTS abc", 2, 13},
        {"CH1:VOLTS 1e300V", 2, 13},
    });
    // Channel arrays count from 0, so index 1 is CH2.
    EXPECT_EQ(host.settings.dbProbeFactor[1], 100.0);
    EXPECT_EQ(host.notices.back(), std::make_pair(0, 2));  // stored and noticed even without a change
}

TEST_F(SystemCommands, ChannelNamesKeepTheirTerminator)
{
    const QString seventy = QString(70, QLatin1Char('n'));
    // qPrintable points into a temporary that lives only to the end of the statement, so the text
    // has to be used within this one call.
    run({{qPrintable("CH3:NAME " + seventy), 0, 0}});
    // The name field ends at index 63, which must hold the terminator: of 70 letters, 63 are kept,
    // at indexes 0 to 62.
    EXPECT_EQ(host.settings.szChannelName[2][62], 'n');
    EXPECT_EQ(host.settings.szChannelName[2][63], '\0');
    run({{"CH3:NAME?", 1, 0, QByteArray(63, 'n').constData()}});
    // The quotes hold the blank inside one parameter and are not part of the stored name.
    run({{"CH3:NAME \"Bus clock\"", 0, 0}, {"CH3:NAM?", 1, 0, "Bus clock"}});
    // A name is cut at a whole character.
    const QString wide = QString(40, QChar(0x00B5));
    run({{qPrintable(QStringLiteral("CH3:NAME ") + wide), 0, 0}});
    // U+00B5 takes two bytes in UTF-8, so 63 bytes have room for 31 whole characters, or 62 bytes.
    // The odd byte stays unused instead of holding half a character.
    EXPECT_EQ(send("CH3:NAME?").bytes, QString(31, QChar(0x00B5)).toUtf8());
    EXPECT_EQ(host.notices.back(), std::make_pair(256, 2));
}
