#pragma once
// The address filter dialog: the records of one filter file as a list (command, comparison,
// address), the controls that make a record, Add and Delete; OK writes the file, Cancel nothing.

#include "plugins/dec_espi/EspiFilter.h"

#include <QDialog>

#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;

class cFilterSettingDlg : public QDialog
{
    Q_OBJECT
public:
    explicit cFilterSettingDlg(int filterNumber, QWidget *parent = nullptr);

    // Opens the dialog modally on filter file `filterNumber`; without a data folder only the
    // message that there is none.
    static void Run(int filterNumber, QWidget *parent);

    bool PathKnown() const { return !m_path.empty(); }
    const std::string &Path() const { return m_path; }
    const std::vector<Espi::EspiFilterItem> &Records() const { return m_records; }
    QRadioButton *ShowButton() const { return m_show; }
    QRadioButton *HideButton() const { return m_hide; }
    QComboBox *Command() const { return m_command; }
    QComboBox *Compare() const { return m_compare; }
    QLineEdit *First() const { return m_first; }
    QLineEdit *Second() const { return m_second; }
    QLabel *LeftLabel() const { return m_left; }
    QLabel *MiddleLabel() const { return m_middle; }
    QPushButton *AddButton() const { return m_add; }
    QPushButton *DeleteButton() const { return m_delete; }
    QTreeWidget *List() const { return m_list; }
    QPushButton *OkButton() const { return m_ok; }
    QPushButton *CancelButton() const { return m_cancel; }

public slots:
    void accept() override;

private:
    void layoutCompare();
    void add();
    void remove();
    void listRecord(const Espi::EspiFilterItem &record);
    void updateButtons();

    std::string m_path;
    std::vector<Espi::EspiFilterItem> m_records;
    QRadioButton *m_show, *m_hide;
    QComboBox *m_command, *m_compare;
    QLabel *m_left, *m_middle;
    QLineEdit *m_first, *m_second;
    QPushButton *m_add, *m_delete, *m_ok, *m_cancel;
    QTreeWidget *m_list;
};
