#pragma once
// What the editors of the UART family's line conditions (UART, Modbus) share: Tx or Rx,
// skipping characters after a break, a text entry and sixteen entries typed as bit patterns of
// the line's data width, read into and shown from the condition, reset, and enabled for the
// chosen data size. Each family lays out its own form with the builders here, with its texts in
// its own translation context, and says whether the hexadecimal entries are the view.

#include <QWidget>

#include <cstdint>
#include <memory>

class UART_LineCondition;
class QBoxLayout;
class QCheckBox;
class QComboBox;
class QFont;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class QVBoxLayout;
class cEditValueChecker;

class UART_LineConditionWidget : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kEntries = 16;

    ~UART_LineConditionWidget() override;

    // The entries into the condition / the condition into the entries.
    void ReadFields();
    void WriteFields();
    // Every hex entry don't care at the current width, data size 8, Tx, no skipping; the text
    // entry keeps its text.
    void ResetFields();
    // The view's groups, the enabled entries, then every entry re-checked.
    void UpdateView();
    int DataWidth() const { return m_iDataWidth; }

    QRadioButton *raRx = nullptr;
    QRadioButton *raTx = nullptr;
    QCheckBox *cbByPass = nullptr;
    QSpinBox *spBypass = nullptr;
    QLabel *lbBypass = nullptr;
    QGroupBox *gbDataAscii = nullptr;
    QLineEdit *edDataASCII = nullptr;
    QGroupBox *gbDataHex = nullptr;
    QComboBox *cbDataSize = nullptr;
    QLineEdit *edData[kEntries] = {};

public slots:
    void setDataWidth(int iDataWidth);
    void on_cbDataSize_currentIndexChanged(int index);
    void on_cbByPass_clicked();

protected:
    // How typed text becomes characters: the care bits of each, and whether a character above
    // 7Fh widens as a signed one.
    struct TextShape
    {
        uint16_t mask = 0xFF;
        bool signedChars = false;
    };
    // The form's texts, each marked in the family's own context.
    struct Texts
    {
        QString rx, tx, bypass, afterBreak, asciiTitle, hexTitle, dataSize;
    };

    UART_LineConditionWidget(UART_LineCondition *condition, TextShape text, QWidget *parent);

    // The form's building blocks, each created with the object names the dialogs look up, in the
    // order their focus chain takes; font none: the widget's own.
    void AddDirection(QWidget *box, QHBoxLayout *row, const Texts &texts);
    QHBoxLayout *NewBypassRow(const Texts &texts, const QFont *font);
    // The text group with its entry (32 characters), the entry followed by a stretch or not.
    void AddTextGroup(QBoxLayout *column, const Texts &texts, const QFont *font, bool stretch);
    // The hex group with its "Data Size" row; the family adds the rows of entries below.
    QVBoxLayout *AddHexGroup(QBoxLayout *column, const Texts &texts, const QFont *font);
    // Entry i of the hex group, centred.
    QLineEdit *NewEntry(int i, QWidget *parent);
    static const char *RowText(int row);
    // The sizes 1 to 16, the skip range and no help button: what every family's form has once built.
    void FinishForm();
    QList<QLineEdit *> Entries() const;

    // The hexadecimal entries are the view, else the text entry.
    virtual bool ShowsHex() const = 0;
    // The family's own choice of view set from the condition (or, resetting, to hexadecimal).
    virtual void ShowStoredMode(bool) {}
    // The family's rows of entries shown for entries 0 to last.
    virtual void ShowRows(int) {}

    std::unique_ptr<cEditValueChecker> m_pChecker;
    UART_LineCondition *m_pCondition;
    TextShape m_Text;
    int m_iDataWidth = 8;
};
