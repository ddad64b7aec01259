#pragma once
// Watches line edits into which the user types bit values (10X1b, 3Xh, 13), each with the bit
// width of the field it feeds: colours a well-formed entry black and a faulty one red, and
// reports every verdict through sig_EditValueErr so that the owner can block its OK button.
// It never changes the text.

#include <QColor>
#include <QLineEdit>
#include <QObject>
#include <QPointer>

#include <cstdint>
#include <vector>

struct ValueEditEntry
{
    QPointer<QLineEdit> edit; // not owned
    uint8_t width = 0;        // bits of the field, 0 to 64

    // Empty texts are valid; otherwise the text must read back the same through a bit
    // pattern of the width (leading zeros aside, case aside).
    bool IsValid(const QString &text) const;
};

class cEditValueChecker : public QObject
{
    Q_OBJECT

public:
    static const QColor kValidColour;
    static const QColor kInvalidColour;
    static const QColor kDisabledColour;

    explicit cEditValueChecker(QObject *parent = nullptr);

    // Watches the edit (once); an enabled edit is judged at once.
    void AddEdit(QLineEdit *edit, uint8_t width);
    void RemoveEdit(QLineEdit *edit);
    void RemoveAll();
    // Judges every enabled edit; disabled ones turn grey without a verdict.
    void CheckAll();

    int EditCount() const { return int(m_Entries.size()); }

signals:
    void sig_EditValueErr(QObject *pEdit, bool fErr);

public slots:
    void onTextChanged(QString strText);

private:
    void Judge(const ValueEditEntry &entry, const QString &text);
    std::vector<ValueEditEntry>::iterator Find(const QObject *edit);

    std::vector<ValueEditEntry> m_Entries;
};
