#pragma once
// The bus text table "CvtBusTab.txt" in the data folder: up to 16 groups, each with its channels
// ("[Ch_N]"), a gap time ("[Gap Time_N]") and a text and colour number per bus value
// ("[Para_N]"), and three check words per group saying what each section held.
//
// Only the values a file defines are kept (a map per group), so that a table costs about what
// its file does rather than 16 x 65,536 texts. Every channel entry, value and colour number is
// checked before it is stored: channels past 16 and above 127 are left out, values past 65,535
// store nothing, and each is flagged in its section's check word.

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>

struct BusValueText {
    std::string text;     // at most 255 characters
    int32_t colour = 0;   // colour number (a colour slot), 0..15 valid
};

struct BusGroup {
    int32_t channelCount = 0;
    std::array<int32_t, 16> channels{};  // capture channels, -1 unused
    int32_t gapValue = 0;
    int32_t gapUnit = 0;                 // 0 s, 1 ms, 2 us, 3 ns
    std::unordered_map<uint32_t, BusValueText> values;
    int64_t current = 0;                 // the value section's current value
    std::array<uint32_t, 3> checks{};    // channels, gap time, values

    // The value's text and colour number, an empty text and 0 when the table lists none.
    const BusValueText &Value(uint32_t value) const;
};

class CvtBusTable
{
public:
    static constexpr int kGroups = 16;
    static constexpr const char *kFileName = "CvtBusTab.txt";
    enum Section { kChannels = 0, kGap = 1, kValues = 2 };
    // Check bits.
    static constexpr uint32_t kEntries = 1, kNegative = 2, kInvalid = 4, kTooMany = 8, kColour = 16;

    // The file in a data folder (joined with one "/"); empty for an empty folder.
    static std::string PathIn(const std::string &folder);
    // The file in the data folder the host sent (message type 0); empty when none was sent.
    static std::string PathInDataFolder();
    // The dialog's text for a check word of a section.
    static const char *CheckText(Section section, uint32_t word);

    CvtBusTable();
    void Clear();
    // 1 when the file was read, -1 when it cannot be opened (the table then empty).
    int Load(const std::string &path);
    // One line of the file (its line end kept, as the entries count it), for every group.
    void ReadLine(const std::string &line);

    const BusGroup &Group(int g) const { return m_groups[size_t(g & 15)]; }
    // Gap in samples at a sample rate; 0 without a valid gap time.
    int64_t GapSamples(int g, uint64_t sampleRate) const;

private:
    enum Reading { kNone, kChannelLines, kGapLine, kValueLines };
    void channelLine(BusGroup &g, const std::string &line);
    void gapLine(BusGroup &g, const std::string &line);
    void valueLine(BusGroup &g, const std::string &line);

    std::array<BusGroup, kGroups> m_groups;
    std::array<Reading, kGroups> m_reading{};
};

// The one table of the loaded plug-in, shared by the decoder and the dialog.
CvtBusTable &SharedBusTable();
