#pragma once
// The tables a LIN description file gives the report: signals with their sizes, frames with
// their identifiers and signal slots (plain and diagnostic), signal encoding types with logical
// and physical values, and the representations naming which signals an encoding type serves.
// The reader takes a subset of the description-file format line by line; it stands apart from
// the decoder so that it can be read and tested (and fuzzed) alone. Every table has a fixed
// capacity: entries beyond it are dropped and the rest of the file is still read. Files are byte
// text; names are compared bytewise.

#include <cstdint>
#include <string>
#include <vector>

struct LinSignal {
    std::string szName;
    int32_t iSize = -1;
};

struct LinFrameSlot {
    std::string szSignal;
    int32_t iOffset = -1;
    int32_t iSize = -1;
};

struct LinFrame {
    std::string szName;
    int32_t iId = -1;
    std::vector<LinFrameSlot> frameSlots; // at most kSlots
};

struct LinEncodingValue {
    int32_t iKind = -1; // -1 none, 0 logical value, 1 physical range
    int32_t iMin = 0;
    int32_t iMax = 0;
    double dScale = 0.0;
    double dOffset = 0.0;
    std::string szText; // the logical text or the physical unit
};

struct LinEncodingType {
    std::string szName;
    std::vector<LinEncodingValue> values; // at most kValues
};

struct LinRepresentation {
    std::string szEncoding;
    std::vector<std::string> members; // at most kMembers
};

class LinDescription
{
public:
    static constexpr size_t kSignals = 128;
    static constexpr size_t kFrames = 128;
    static constexpr size_t kSlots = 64;
    static constexpr size_t kEncodings = 256;
    static constexpr size_t kValues = 256;
    static constexpr size_t kRepresentations = 256;
    static constexpr size_t kMembers = 256;

    void Clear();
    // Reads line `index` (from 0) of the list file as the description file's path and reads that
    // file; false (tables empty) when either cannot be opened.
    bool ReadFromList(const std::string &listPath, int index);
    // Reads a description file; false (tables empty) when it cannot be opened.
    bool ReadFile(const std::string &path);
    // Reads description-file text as a file's lines.
    void ReadText(const std::string &text);

    const std::vector<LinSignal> &Signals() const { return m_signals; }
    const std::vector<LinSignal> &DiagnosticSignals() const { return m_diagSignals; }
    const std::vector<LinFrame> &Frames() const { return m_frames; }
    const std::vector<LinFrame> &DiagnosticFrames() const { return m_diagFrames; }
    const std::vector<LinEncodingType> &Encodings() const { return m_encodings; }
    // The completed representation entries.
    const std::vector<LinRepresentation> &Representations() const { return m_representations; }
    bool Empty() const { return m_frames.empty() && m_diagFrames.empty(); }

    // A slot of a frame read out of the frame's data: v holds data bytes 1..8 (byte 1 most
    // significant, bit 0 its most significant bit), bytes counts the PID and every data byte.
    // kEnd: the walk over the frame's slots ends here (an unset slot, one past the frame's bits,
    // or a frame of more than 14 data bytes); kNoValue: a size the 64 bits cannot give (none, all
    // 64, or past bit 63); kValue: raw holds bits start..end.
    enum class SlotRead { kValue, kNoValue, kEnd };
    static SlotRead ReadSlot(const LinFrameSlot &slot, uint64_t v, int64_t bytes, uint64_t *raw, int *start, int *end);

    // The first frame of the plain (or diagnostic) table with this identifier, or null.
    const LinFrame *FindFrame(int32_t id, bool diagnostic) const;
    // The encoding type a slot's signal is represented with (the last representation naming a
    // signal the slot's name contains, then the first type whose name contains its name), or null.
    const LinEncodingType *FindEncoding(const std::string &signal) const;

private:
    enum class Group { kNone, kNodes, kSignals, kFrames, kDiagSignals, kDiagFrames };

    void line(const std::string &text);
    void groupLine(const std::string &text);
    void signalLine(const std::string &text, std::vector<LinSignal> &table);
    void frameLine(const std::string &text, bool diagnostic);
    void encodingLine(const std::string &text);
    void representationLine(const std::string &text);

    std::vector<LinSignal> m_signals, m_diagSignals;
    std::vector<LinFrame> m_frames, m_diagFrames;
    std::vector<LinEncodingType> m_encodings;
    std::vector<LinRepresentation> m_representations;

    // Reading state.
    Group m_group = Group::kNone;
    bool m_inBody = false;       // inside a frame's braces
    LinFrame *m_frame = nullptr; // the frame taking slots (null: one beyond the capacity)
    bool m_encodingOpen = false;
    bool m_inType = false;
    LinEncodingType *m_type = nullptr; // the type taking values (null: beyond the capacity)
    bool m_representationOpen = false;
    bool m_entryOpen = false;
    LinRepresentation m_entry; // the entry being read, counted at its ";"
};

namespace LinText {
// Text before the first occurrence of x (empty when x does not occur), after it (all of the text
// when it does not occur), and a name: the text with every space removed.
std::string Before(const std::string &text, const char *x);
std::string After(const std::string &text, const char *x);
std::string Name(const std::string &text);
bool Contains(const std::string &text, const char *x);
// Numbers as the C library reads them (leading blanks, then what fits; nothing gives 0), held
// to the 32-bit range; Hex reads base 16.
int32_t Int(const std::string &text);
int32_t Hex(const std::string &text);
double Real(const std::string &text);
} // namespace LinText
