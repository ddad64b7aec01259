// Timebase commands, and the fixed answers of the FFT and math commands.
#include "CommandGroupsFixture.h"

#include "apps/scopeapp/remote/RemoteCommandTree.h"

using namespace scopeapp;
using namespace scopeapp::testing;

namespace {

// Sends timebase command texts through the interpreter and compares the R and S answers, then the
// stored settings, with worked values. Times are held in picoseconds and the screen is ten
// divisions wide, so the constructor's values agree with one another: 100,000 ps x 10 / 1,000 ps a
// sample = 1000 samples. Within a test the settings carry over from one command to the next, so
// the order of the rows is part of what they expect. The last test leaves the timebase and checks
// the FFT and math ids.
class HorizontalCommands : public CommandGroupsFixture
{
protected:
    HorizontalCommands()
    {
        host.settings.SetSampleRate(1000000000);
        host.settings.SetRecordLength(1000);
        host.settings.SetTimeDiv(100000);
        host.settings.SetHorzPos(0);
    }
};

} // namespace

TEST_F(HorizontalCommands, RecordLengthScaleAndRate)
{
    // Each query reads what the set command before it left behind. Rates are accepted in S/s or Hz
    // but read back in Hz: 500MS/s returns as 500.000 MHz.
    run({
        {"HORIZONTAL:RECORDLENGTH 10000", 0, 0},
        {"HORIZONTAL:RECORDLENGTH?", 1, 0, "10000"},
        {"HORIZONTAL:RECORDLENGTH 12345", 2, 1015},
        {"HORIZONTAL:RECORDLENGTH", 2, 1015},
        {"HOR:SCA 1us", 0, 0},
        {"HORIZONTAL:SCALE?", 1, 0, "1.000 us"},
        {"HORIZONTAL:SCALE soon", 2, 1015},
        {"HORIZONTAL:SCALE", 2, 1015},
        {"HORIZONTAL:SAMPLERATE 500MS/s", 0, 0},
        {"HORIZONTAL:SAMPLERATE?", 1, 0, "500.000 MHz"},
        {"HORIZONTAL:SAMPLERATE 1GHz", 0, 0},
        {"HORIZONTAL:SAMPLERATE?", 1, 0, "1.000 GHz"},
        // Not one of the device's rates: nothing changes.
        {"HORIZONTAL:SAMPLERATE 3MS/s", 2, 1015},
        {"HORIZONTAL:SAMPLERATE fast", 2, 1015},
    });
    // The two refused rates came after 1GHz, so that value must still stand.
    EXPECT_EQ(host.settings.i64SampleRate, 1000000000);
    // The same time/div again: answered, nothing noticed.
    const size_t notices = host.notices.size();
    run({{"HORIZONTAL:SCALE 1us", 0, 0}, {"HORIZONTAL:SAMPLERATE 1GS/s", 0, 0}});
    EXPECT_EQ(host.notices.size(), notices);
}

TEST_F(HorizontalCommands, AdjustPairs)
{
    struct Case
    {
        const char *text;
        uint status;
        int64_t length;   // afterwards
        int64_t rate;
    };
    // Length and rate are the state after the row, so a refused row repeats the numbers of the row
    // before it. An unknown pair is passed over when a known one follows, but is refused when it
    // stands alone.
    const Case cases[] = {
        // 1,000,000 ps x 10 / 1,000 ps a sample.
        {"HORIZONTAL:ADJUST -SAMPLERATE 1GS/s -SCALE 1us", 0, 10000, 1000000000},
        {"HORIZONTAL:ADJUST -SAMPLERATE 1GS/s -SCALE 3us", 1015, 10000, 1000000000},  // 30,000 is not listed
        {"HORIZONTAL:ADJUST -RECORDLENGTH 12345", 1015, 10000, 1000000000},
        {"HORIZONTAL:ADJUST -SCALE", 1015, 10000, 1000000000},
        {"HORIZONTAL:ADJUST -SAMPLERATE 0", 1015, 10000, 1000000000},
        {"HORIZONTAL:ADJUST -SCALE 0s", 1015, 10000, 1000000000},
        {"HORIZONTAL:ADJUST -COLOUR red", 1015, 10000, 1000000000},  // nothing known: nothing changed
        {"HORIZONTAL:ADJUST", 1015, 10000, 1000000000},
        {"HORIZONTAL:ADJUST -recordlength 100000", 0, 100000, 1000000000},
        {"HORIZONTAL:ADJUST -SAMPLERATE 500MS/s -RECORDLENGTH 100000", 0, 100000, 500000000},
        {"HORIZONTAL:ADJUST -COLOUR red -SAMPLERATE 1GS/s", 0, 100000, 1000000000},
        // A later pair replaces the earlier value.
        {"HORIZONTAL:ADJUST -SCALE 1ms -SCALE 1us -SAMPLERATE 1GS/s", 0, 10000, 1000000000},
    };
    for (const Case &c : cases) {
        const CtrlPanelParam before = host.settings;
        const Reply r = send(c.text);
        // For an accepted row this compares R with 0; for a refused one it compares S with the
        // expected status, since R is then just 2.
        EXPECT_EQ(c.status ? r.status : r.result, c.status) << c.text << ": " << r;
        EXPECT_EQ(host.settings.i64RecordLength, c.length) << c.text;
        EXPECT_EQ(host.settings.i64SampleRate, c.rate) << c.text;
        // An accepted row may move the time/div, so it is compared with the earlier copy for
        // refused rows only.
        if (c.status)
            EXPECT_EQ(host.settings.i64TimeDiv, before.i64TimeDiv) << c.text;
    }
}

TEST_F(HorizontalCommands, PositionAsPercentageOrTime)
{
    // At 1,000,000 ps a division the screen spans 10 us around position 0, so 0% is -5 us and 50%
    // is the centre.
    host.settings.SetTimeDiv(1000000);
    run({
        {"HORIZONTAL:POSITION 0%", 0, 0},
        {"HORIZONTAL:POSITION?", 1, 0, "-5.000 us"},
    });
    EXPECT_EQ(host.settings.i64HorzPos, -5000000);
    run({{"HORIZONTAL:POSITION 50%", 0, 0}});
    EXPECT_EQ(host.settings.i64HorzPos, 0);
    const size_t notices = host.notices.size();
    // The position is already 0 from the 50% step, so setting 0s changes nothing, and the two
    // refused texts must not cause a notice either.
    run({{"HORIZONTAL:POSITION 0s", 0, 0}, {"HORIZONTAL:POSITION late", 2, 1015}, {"HORIZONTAL:POSITION", 2, 1015}});
    EXPECT_EQ(host.notices.size(), notices);
    run({{"HORIZONTAL:POSITION 2us", 0, 0}});
    EXPECT_EQ(host.settings.i64HorzPos, 2000000);
    // Clamped to five divisions right of centre.
    run({{"HORIZONTAL:POSITION 1s", 0, 0}});
    EXPECT_EQ(host.settings.i64HorzPos, 5000000);
    // Two seconds is refused outright, where one second was accepted and clamped.
    run({{"HORIZONTAL:POSITION 2s", 2, 1015}});
}

TEST_F(HorizontalCommands, TriggerPosition)
{
    host.settings.i64TimeDiv = 1000000;
    host.settings.i64SampleRate = 1000000000;
    struct Case
    {
        const char *text;
        int64_t position;
        const char *reply;
    };
    // A percentage is the distance from the left edge: 25% is (0.25 - 0.5) x 10,000,000 ps =
    // -2,500,000. Points go through the sample rate: 100 x 1,000 ps = 100,000 ps, which is 1% of
    // the screen and reads back as 51.00%.
    const Case cases[] = {
        {"25%", -2500000, "25.00%"},
        {"100point", 100000, "51.00%"},
        {"-2us", -2000000, "30.00%"},
        {"1.5US", 1500000, "65.00%"},
        {"1.5ms", 5000000, "100.00%"},  // clamped to the right edge
        {"50%", 0, "50.00%"},
        {"somewhere", 0, "50.00%"},  // kept
    };
    for (const Case &c : cases) {
        const Reply r = send(QStringLiteral("HORIZONTAL:TRIGGER:POSITION %1").arg(c.text));
        // Even the unreadable text answers R 0 here, so the stored position is what shows that it
        // had no effect.
        EXPECT_EQ(r.result, 0u) << c.text << ": " << r;
        EXPECT_EQ(host.settings.i64HorzPos, c.position) << c.text;
        EXPECT_EQ(send("HORIZONTAL:TRIGGER:POSITION?").bytes, QByteArray(c.reply)) << c.text;
    }
    run({{"HORIZONTAL:TRIGGER:POSITION", 2, 1015}});
    // Without a sample rate the command answers 9998, even for a percentage.
    host.settings.i64SampleRate = 0;
    run({{"HORIZONTAL:TRIGGER:POSITION 25%", 2, 9998}});
}

TEST_F(HorizontalCommands, EveryFftAndMathCommandAnswersTwo)
{
    int rows = 0;
    for (int i = 0; i < RemoteCommandTreeRows; ++i) {
        const uint32_t id = RemoteCommandTree[i].commandType;
        // The two id ranges hold 14 and 8 ids, which gives the 22 rows expected below. A row added
        // to or removed from the tree within them changes that count.
        if ((id >= 5501 && id <= 5514) || (id >= 6501 && id <= 6508)) {
            ++rows;
            // A row with no handler would answer 9998 instead of the fixed 2.
            EXPECT_EQ(interpreter.registry().find(id) != nullptr, true) << id;
        }
    }
    EXPECT_EQ(rows, 22);
    run({
        {"FFT:SOURCE? ", 2, 2},
        {"FFT:SCALE 10", 2, 2},
        {"FFT:WINDOW?", 2, 2},
        {"MATH:TYPE CH1", 2, 2},
        {"MATH:SOURCE?", 2, 2},
    });
}
