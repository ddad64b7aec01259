#pragma once
// The drawing list of plug-ins that draw their own decode row. The host allocates the list and
// replays it; the plug-in allocates, fills and frees the items. Items are objects with a virtual
// destructor (the host deletes leftovers through it, running the plug-in's code), so their
// layout - table pointer at 0, type at 8, sub-object at 16 - is part of the contract.

#include <cstddef>
#include <cstdint>

constexpr int32_t kGraphicsMaxItems = 131072;
constexpr int32_t kGraphicsMaxPoints = 32768;
constexpr int32_t kGraphicsMaxPolylines = 16384;
constexpr int32_t kGraphicsMaxText = 1024;

enum JxGType : int32_t {
    kJxGPen = 10, kJxGSelectPen = 11, kJxGMoveTo = 13, kJxGLineTo = 14, kJxGPolyline = 15,
    kJxGTextOut = 16, kJxGDrawLine = 17, kJxGSetTextColor = 18, kJxGPolyPolyline = 19,
};

struct JxGPoint { int32_t x, y; };

class JxG_Object
{
public:
    explicit JxG_Object(int32_t type = kJxGSelectPen) : iType(type) {}
    virtual ~JxG_Object() = default;
    int32_t iType;              // 8
    JxG_Object *pSub = nullptr; // 16: pen description of a type-11 item
};

class JxG_CPen : public JxG_Object
{
public:
    JxG_CPen(int32_t style = 0, int32_t width = 1, uint32_t color = 0)
        : JxG_Object(kJxGPen), iStyle(style), iWidth(width), crColor(color) {}
    int32_t iStyle;   // 24: 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, 5 none
    int32_t iWidth;   // 28
    uint32_t crColor; // 32: COLORREF
};

class JxG_MoveTo : public JxG_Object
{
public:
    JxG_MoveTo(int32_t type, int32_t px, int32_t py) : JxG_Object(type), x(px), y(py) {}
    int32_t x, y; // 24, 28
};

class JxG_Polyline : public JxG_Object
{
public:
    JxG_Polyline() : JxG_Object(kJxGPolyline), pPoints(new JxGPoint[kGraphicsMaxPoints]) {}
    ~JxG_Polyline() override { delete[] pPoints; }
    JxGPoint *pPoints;  // 24: 32768 points
    int32_t iCount = 0; // 32
};

class JxG_TextOut : public JxG_Object
{
public:
    JxG_TextOut() : JxG_Object(kJxGTextOut) {}
    char text[kGraphicsMaxText] = {}; // 24, not NUL-terminated
    int32_t x = 0, y = 0;              // 1048, 1052
    int32_t iLength = 0;               // 1056
};

class JxG_DrawLine : public JxG_Object
{
public:
    JxG_DrawLine(int32_t a, int32_t b, int32_t c, int32_t d) : JxG_Object(kJxGDrawLine), x1(a), y1(b), x2(c), y2(d) {}
    int32_t x1, y1, x2, y2; // 24..36
};

class JxG_SetTextColor : public JxG_Object
{
public:
    explicit JxG_SetTextColor(uint32_t c) : JxG_Object(kJxGSetTextColor), crColor(c) {}
    uint32_t crColor; // 24
};

class JxG_PolyPolyline : public JxG_Object
{
public:
    JxG_PolyPolyline()
        : JxG_Object(kJxGPolyPolyline), pPoints(new JxGPoint[kGraphicsMaxPoints]),
          pCounts(new uint32_t[kGraphicsMaxPolylines]) {}
    ~JxG_PolyPolyline() override { delete[] pPoints; delete[] pCounts; }
    JxGPoint *pPoints;      // 24
    uint32_t *pCounts;      // 32
    int32_t iPolylines = 0; // 40
};

static_assert(sizeof(JxG_Object) == 24);
static_assert(sizeof(JxG_CPen) == 40);
static_assert(sizeof(JxG_Polyline) == 40);
static_assert(sizeof(JxG_TextOut) == 1064);
static_assert(sizeof(JxG_DrawLine) == 40);
static_assert(sizeof(JxG_SetTextColor) == 32);
static_assert(sizeof(JxG_PolyPolyline) == 48);

class QPainter;

// The list record. Its operations are defined by the plug-in framework (plugins/framework);
// every builder stops at the limits above, and Render clamps what it replays.
struct GraphicsList {
    void Construct();
    void Destroy();
    void Clear();
    void MeasureFont(QPainter *painter);
    void MeasureText(const char *text, int32_t length, int32_t *width, int32_t *height) const;
    JxG_Object *SetPen(JxG_Object *pen);
    void AddPen(const JxG_Object *penItem);
    void AddPolyline(const JxGPoint *points, int32_t n);
    void AddPolyPolyline(const JxGPoint *points, const uint32_t *counts, int32_t n);
    void AddText(int32_t x, int32_t y, const char *text, int32_t length);
    void AddLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    uint32_t SetTextColor(uint32_t color);
    bool Render(QPainter *painter) const;

    JxG_Object *pPen;        // 0: current pen description
    int32_t iCount;          // 8: number of items
    uint8_t reserved12[4];   // 12
    JxG_Object **ppItems;    // 16: 131072 item pointers, allocated by the list's creator
    uint32_t crText;         // 24: current text colour
    int32_t lastLine[4];     // 28: last line added
    uint8_t charWidth[256];  // 44: pixel width of each 8-bit character
    int32_t iTextHeight;     // 300

private:
    bool add(JxG_Object *item);
};
static_assert(sizeof(GraphicsList) == 304);
static_assert(offsetof(GraphicsList, iCount) == 8);
static_assert(offsetof(GraphicsList, ppItems) == 16);
static_assert(offsetof(GraphicsList, crText) == 24);
static_assert(offsetof(GraphicsList, lastLine) == 28);
static_assert(offsetof(GraphicsList, charWidth) == 44);
static_assert(offsetof(GraphicsList, iTextHeight) == 300);
