#pragma once
// The text of a data-generator file (.PDT): a growable buffer, a list of typed columns and one
// pending line of cells. Each cell ends with a comma; a written line's last comma becomes a
// line feed.

#include <cstdint>
#include <string>
#include <vector>

namespace rffe {

class PdtBuilder
{
public:
    enum CellType : int { kTimestamp = 1, kText = 2, kHex = 3, kDecimal = 4, kWithUnit = 5 };
    enum Unit : int { kNoUnit = 0, kNs = 1, kUs = 2, kMs = 3, kS = 4 };
    static constexpr int kMaxColumns = 16;
    static constexpr size_t kMaxText = 4799;

    PdtBuilder();

    // Columns of the lines (at most 16), then the text before the lines.
    bool AddColumn(CellType type);
    void Append(const std::string &text);

    // Setters refuse a column past the list or of another type.
    bool SetTimestamp(int column, int64_t samples);
    bool SetHex(int column, uint32_t value);
    bool SetDecimal(int column, int32_t value);
    bool SetText(int column, const std::string &text);
    bool SetWithUnit(int column, int64_t value, Unit unit);

    // Writes the pending line (nothing when no cell is set) and clears it.
    void WriteLine();
    void ClearLine();

    const std::string &Text() const { return m_text; }
    size_t Capacity() const { return m_capacity; }

private:
    struct Cell {
        bool set = false;
        int64_t wide = 0;
        int32_t narrow = 0;
        int unit = 0;
        std::string text;
    };
    bool cell(int column, CellType type, Cell **out);
    void grow(size_t more);

    std::string m_text;
    size_t m_capacity;
    std::vector<CellType> m_types;
    std::vector<Cell> m_cells;
};

} // namespace rffe
