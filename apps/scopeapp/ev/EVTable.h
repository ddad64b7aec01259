// The limit table of the EV limit pages: one row per shown parameter with its check box, symbol,
// description and the two limit edits, each checked as the user types; the table keeps the
// number of invalid limit texts of its checked rows and reports it to its page.
#pragma once

#include "common/tables/ev/EvParamSpec.h"

#include <QList>
#include <QStringList>
#include <QTableWidget>
#include <QWidget>

#include <cstdint>

class QCheckBox;
class QLabel;
class QLineEdit;

class EVTableItems : public QWidget
{
    Q_OBJECT
public:
    explicit EVTableItems(QWidget *parent = nullptr);

    void init(int row, const EV_PARAM_SPEC &parameter);
    bool isChecked() const;
    void setChecked(bool checked);
    int64_t minimumValue(bool *unlimited) const;
    int64_t maximumValue(bool *unlimited) const;
    void setMinimumText(const QString &text);
    void setMaximumText(const QString &text);
    // The limits as stored, behind the texts they are shown with: while an edit keeps the text
    // it was given here, its value is the stored one, so a limit shown rounded ("607 ns" for
    // 606.55 ns) is not changed by reading the page back.
    void setStoredLimits(int64_t minimum, bool minimumUnlimited, int64_t maximum, bool maximumUnlimited);
    // Invalid edits of the row when it counts: 0 for an unchecked row.
    int countedErrors() const { return isChecked() ? m_errorCount : 0; }

    QWidget *checkCell() const { return m_checkCell; }
    QLabel *descriptionLabel() const { return m_description; }
    QLineEdit *minimumEdit() const { return m_minimum; }
    QLineEdit *maximumEdit() const { return m_maximum; }
    int errorCount() const { return m_errorCount; }

signals:
    void sig_LineEdit_Valid(int iErrorCnt);
    void sig_CheckBox_Clicked(int iErrorCnt);

public slots:
    void on_LineEditMin_Changed(const QString &strValue);
    void on_LineEditMax_Changed(const QString &strValue);
    void on_CheckBox_Clicked(bool fChecked);

private:
    bool checkEdit(QLineEdit *edit, int slot);

    int m_row = 0;
    int m_unitType = 0;
    QWidget *m_checkCell = nullptr;
    QCheckBox *m_checkBox = nullptr;
    QLabel *m_description = nullptr;
    QLineEdit *m_minimum = nullptr;
    QLineEdit *m_maximum = nullptr;
    bool m_minEditable = false;
    bool m_maxEditable = false;
    bool m_valid[2] = {true, true};
    int m_errorCount = 0;
    int m_pending = 0;
    struct Stored
    {
        bool set = false;
        QString text;
        int64_t value = 0;
        bool unlimited = false;
    };
    Stored m_stored[2];
};

class EVTable : public QTableWidget
{
    Q_OBJECT
public:
    explicit EVTable(QWidget *parent = nullptr);

    void setItems(const QStringList &labels, const QList<EV_PARAM_SPEC> &parameters, int kind);
    void clearItems();
    int itemCount() const;
    bool isItemEnabled(int row) const;
    void setItemEnabled(int row, bool enabled);
    int64_t minimum(int row, bool *unlimited) const;
    int64_t maximum(int row, bool *unlimited) const;
    void setMinimumText(int row, const QString &text);
    void setMaximumText(int row, const QString &text);
    void setStoredLimits(int row, int64_t minimum, bool minimumUnlimited, int64_t maximum, bool maximumUnlimited);
    QList<uint16_t> sourceRows() const { return m_rowMap; }

    EVTableItems *rowItems(int row) const { return m_rows.value(row); }
    int errorTotal() const { return m_errorTotal; }
    int kind() const { return m_kind; }

signals:
    void sig_TableError_Changed(int iEVType, int iErrorCnt);

public slots:
    void on_LineEdit_Valid(int iErrorFlag);
    void on_CheckBox_Clicked(int iErrorFlag);

private:
    // The total is the number of invalid edits of the checked rows, counted anew after every
    // change and always reported, so that it cannot drift from what the table shows.
    void recount();

    QList<EVTableItems *> m_rows;
    QList<uint16_t> m_rowMap;
    int m_kind = 0;
    int m_errorTotal = 0;
};
