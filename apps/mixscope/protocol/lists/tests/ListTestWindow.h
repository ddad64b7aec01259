#pragma once
// A window for the side-list tests: a main table and the panels docked under it, answering the
// panels' questions as a protocol-analyser window does, from a list of entries and bookmarks of
// its own, and recording the commands it is given.

#include "apps/mixscope/protocol/lists/cRecordList.h"

#include <QMainWindow>
#include <QSet>
#include <QTableView>
#include <QVector>

#include <memory>
#include <vector>

struct ListCommand
{
    int iOper;
    int iType;
    int iLine;
    int iID;
};

class ListTestWindow : public QMainWindow
{
public:
    ListTestWindow() : main(new QTableView(this)) { setCentralWidget(main); }

    cRecordList *AddPanel(const QString &title, int iID, int iType)
    {
        auto *panel = new cRecordList(title, iID, iType, this, main);
        addDockWidget(Qt::BottomDockWidgetArea, panel);
        connect(panel, &cRecordList::sigQueryDisplayData, this,
                [this](QVariant &dat, QModelIndex index, int iType, int iID) {
                    dat = QStringLiteral("%1:%2 r%3 c%4").arg(iType).arg(iID).arg(index.row()).arg(index.column());
                    ++queries;
                }, Qt::DirectConnection);
        connect(panel, &cRecordList::sigIsBookmark, this,
                [this](bool &flag, QModelIndex index, int, int) { flag = marked.contains(index.row()); },
                Qt::DirectConnection);
        connect(panel, &cRecordList::sigBMKOper, this,
                [this](int iOper, int iType, int iLine, int iID) { commands.push_back({iOper, iType, iLine, iID}); },
                Qt::DirectConnection);
        connect(panel, &cRecordList::sigGotoRecord, this,
                [this](QModelIndex index, int iType, int iID) { gotos.push_back({-1, iType, index.row(), iID}); });
        connect(panel, &cRecordList::sigSaveRptList, this,
                [this](int iType, cPASaveCSVDat dat) { saves.push_back({iType, dat}); }, Qt::DirectConnection);
        return panel;
    }

    QTableView *main;
    QSet<int> marked; // rows shown with the bookmark mark
    int queries = 0;
    std::vector<ListCommand> commands;
    std::vector<ListCommand> gotos;
    std::vector<std::pair<int, cPASaveCSVDat>> saves;
};
