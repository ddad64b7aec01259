// A test hook loaded into a running program (LD_PRELOAD) so that a journey test can drive it
// from outside through its widgets. When the program makes its application object, the hook
// listens on the local socket named by JX_JOURNEY_SOCKET and answers one JSON request per line
// with one JSON reply per line.
//
// Everything that may start a modal loop (a click, a key, a menu pick, a dialog's accept) runs
// after the reply has gone, from the event loop; requests keep being answered inside the modal
// loops the program starts, so the driver can answer the boxes and dialogs it opens.

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QCursor>
#include <QGroupBox>
#include <QStyle>
#include <QTableView>
#include <QStyleOption>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMetaObject>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QSet>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <functional>

namespace journeyhook {

// Widgets and actions are named to the driver by small numbers that stay valid while the
// object lives; a number whose object has gone answers "gone".
class ObjectIds
{
public:
    // Gives an object the same number for as long as it lives, and makes up a new one at the first
    // request.
    int idOf(QObject *object)
    {
        auto it = m_ids.find(object);
        // An address can be used again after its object is gone. The guarded pointer of the old
        // number is null by then, so the comparison fails and the newcomer gets its own number: if
        // object 7 dies and another is made at its address, that one becomes 8 and 7 stays gone.
        if (it != m_ids.end() && m_objects.value(it.value()) == object)
            return it.value();
        // Numbers start at 1, which leaves 0 free to mean "none" in replies, and a request without
        // an id finds nothing.
        const int id = ++m_last;
        m_ids.insert(object, id);
        m_objects.insert(id, object);
        return id;
    }
    // Null both for a number never given out and for an object that has been destroyed.
    QObject *objectOf(int id) const { return m_objects.value(id).data(); }

private:
    // The keys are bare addresses that may be stale; they are compared but never followed. Access
    // to an object goes through the guarded pointers in m_objects.
    QHash<QObject *, int> m_ids;
    QHash<int, QPointer<QObject>> m_objects;
    int m_last = 0;
};

// Removes each ampersand, a doubled one too: "A && B" becomes "A  B". Text from a request must go
// through here as well before it is compared with a caption.
QString plain(QString text)
{
    // "&Open" and "Open" are one text to a person reading the screen.
    text.remove(QLatin1Char('&'));
    return text.trimmed();
}

// The first type that fits decides, so the general QWidget case has to stay last: nearly all types
// above it are widgets and would answer with their window title. Captions and titles lose their
// mnemonics here, while the contents of labels, edits and boxes come back as they are.
QString textOf(QObject *object)
{
    if (auto *a = qobject_cast<QAction *>(object))
        return plain(a->text());
    if (auto *b = qobject_cast<QAbstractButton *>(object))
        return plain(b->text());
    if (auto *l = qobject_cast<QLabel *>(object))
        return l->text();
    if (auto *e = qobject_cast<QLineEdit *>(object))
        return e->text();
    if (auto *g = qobject_cast<QGroupBox *>(object))
        return plain(g->title());
    if (auto *c = qobject_cast<QComboBox *>(object))
        return c->currentText();
    if (auto *s = qobject_cast<QAbstractSpinBox *>(object))
        return s->text();
    if (auto *t = qobject_cast<QPlainTextEdit *>(object))
        return t->toPlainText();
    if (auto *t = qobject_cast<QTextEdit *>(object))
        return t->toPlainText();
    if (auto *m = qobject_cast<QMenu *>(object))
        return plain(m->title());
    if (auto *p = qobject_cast<QProgressBar *>(object))
        return p->text();
    // A message box ends up here as well, so its text is the window title; describe adds its
    // message under a key of its own.
    if (auto *w = qobject_cast<QWidget *>(object))
        return w->windowTitle();
    return {};
}

QJsonArray itemsOf(QObject *object)
{
    QJsonArray items;
    if (auto *c = qobject_cast<QComboBox *>(object)) {
        for (int i = 0; i < c->count(); ++i)
            items.append(c->itemText(i));
    } else if (auto *t = qobject_cast<QTabWidget *>(object)) {
        for (int i = 0; i < t->count(); ++i)
            items.append(plain(t->tabText(i)));
    } else if (auto *b = qobject_cast<QTabBar *>(object)) {
        for (int i = 0; i < b->count(); ++i)
            items.append(plain(b->tabText(i)));
    } else if (auto *m = qobject_cast<QMenu *>(object)) {
        // Separators are left out here, but the "index" of a "pick" request counts them. In a menu
        // with Open, a separator and Quit, Quit is the second item of this list and has index 2
        // there.
        for (QAction *a : m->actions())
            if (!a->isSeparator())
                items.append(plain(a->text()));
    } else if (auto *mb = qobject_cast<QMenuBar *>(object)) {
        for (QAction *a : mb->actions())
            items.append(plain(a->text()));
    }
    return items;
}

// Builds the reply for one object: keys common to all first, then those its type adds. Describing
// an object also gives it and its window numbers, so the driver can go on from the reply to either
// of them.
QJsonObject describe(ObjectIds &ids, QObject *object)
{
    QJsonObject d{{QStringLiteral("id"), ids.idOf(object)},
                  {QStringLiteral("class"), QString::fromLatin1(object->metaObject()->className())},
                  {QStringLiteral("name"), object->objectName()},
                  {QStringLiteral("text"), textOf(object)}};
    // An action is no widget, so it returns before the widget keys; "menu" tells the driver that
    // picking it opens a submenu.
    if (auto *a = qobject_cast<QAction *>(object)) {
        d.insert(QStringLiteral("enabled"), a->isEnabled());
        d.insert(QStringLiteral("visible"), a->isVisible());
        d.insert(QStringLiteral("checkable"), a->isCheckable());
        d.insert(QStringLiteral("checked"), a->isChecked());
        d.insert(QStringLiteral("menu"), a->menu() != nullptr);
        return d;
    }
    auto *w = qobject_cast<QWidget *>(object);
    if (!w)
        return d;
    d.insert(QStringLiteral("enabled"), w->isEnabled());
    d.insert(QStringLiteral("visible"), w->isVisible());
    d.insert(QStringLiteral("title"), w->window()->windowTitle());
    // For a window this is its own number, as window() then returns the widget itself.
    d.insert(QStringLiteral("window"), ids.idOf(w->window()));
    // In screen coordinates, unlike the x and y of "click" and "hover", which count from the
    // widget's own corner.
    const QRect g(w->mapToGlobal(QPoint(0, 0)), w->size());
    d.insert(QStringLiteral("geometry"), QJsonArray{g.x(), g.y(), g.width(), g.height()});
    // The pointer shape a widget chose for itself (Qt::CursorShape), as a person sees it.
    if (w->testAttribute(Qt::WA_SetCursor))
        d.insert(QStringLiteral("cursor"), int(w->cursor().shape()));
    if (auto *b = qobject_cast<QAbstractButton *>(w)) {
        d.insert(QStringLiteral("checkable"), b->isCheckable());
        d.insert(QStringLiteral("checked"), b->isChecked());
    }
    if (auto *g = qobject_cast<QGroupBox *>(w)) {
        d.insert(QStringLiteral("checkable"), g->isCheckable());
        d.insert(QStringLiteral("checked"), g->isChecked());
    }
    if (auto *s = qobject_cast<QSpinBox *>(w))
        d.insert(QStringLiteral("value"), s->value());
    if (auto *s = qobject_cast<QDoubleSpinBox *>(w))
        d.insert(QStringLiteral("value"), s->value());
    if (auto *s = qobject_cast<QAbstractSlider *>(w)) {
        d.insert(QStringLiteral("value"), s->value());
        d.insert(QStringLiteral("minimum"), s->minimum());
        d.insert(QStringLiteral("maximum"), s->maximum());
        d.insert(QStringLiteral("pageStep"), s->pageStep());
    }
    if (auto *c = qobject_cast<QComboBox *>(w))
        d.insert(QStringLiteral("index"), c->currentIndex());
    if (auto *p = qobject_cast<QProgressBar *>(w))
        d.insert(QStringLiteral("value"), p->value());
    if (auto *t = qobject_cast<QTabWidget *>(w))
        d.insert(QStringLiteral("index"), t->currentIndex());
    if (auto *t = qobject_cast<QTabBar *>(w))
        d.insert(QStringLiteral("index"), t->currentIndex());
    // The "text" of a box is its window title, so what the box says goes under separate keys.
    if (auto *box = qobject_cast<QMessageBox *>(w)) {
        d.insert(QStringLiteral("message"), box->text());
        d.insert(QStringLiteral("informative"), box->informativeText());
    }
    // 0 stands for a subwindow that holds no widget.
    if (auto *m = qobject_cast<QMdiSubWindow *>(w))
        d.insert(QStringLiteral("widget"), m->widget() ? ids.idOf(m->widget()) : 0);
    if (auto *f = qobject_cast<QFileDialog *>(w))
        d.insert(QStringLiteral("directory"), f->directory().absolutePath());
    const QJsonArray items = itemsOf(w);
    // The key is absent, not an empty list, for widgets without items.
    if (!items.isEmpty())
        d.insert(QStringLiteral("items"), items);
    return d;
}

// A filter from a request: every given key must match. "text" matches the whole shown text
// (mnemonics and outer blanks left out), "contains" a part of it; "class" matches the class or
// any base class; "within" keeps what lies inside the object with that number.
bool matches(ObjectIds &ids, QObject *object, const QJsonObject &f)
{
    if (f.contains(QStringLiteral("name")) && object->objectName() != f.value(QStringLiteral("name")).toString())
        return false;
    if (f.contains(QStringLiteral("class"))
        && !object->inherits(f.value(QStringLiteral("class")).toString().toLatin1().constData()))
        return false;
    // The wanted text is stripped in the same way as the captions, so a driver may send "&Open" or
    // "Open".
    if (f.contains(QStringLiteral("text")) && textOf(object) != plain(f.value(QStringLiteral("text")).toString()))
        return false;
    if (f.contains(QStringLiteral("contains"))
        && !textOf(object).contains(f.value(QStringLiteral("contains")).toString(), Qt::CaseInsensitive))
        return false;
    auto *w = qobject_cast<QWidget *>(object);
    // Only true filters. A request with "visible" set to false finds shown and hidden objects
    // alike.
    if (f.value(QStringLiteral("visible")).toBool(false)) {
        if (auto *a = qobject_cast<QAction *>(object)) {
            if (!a->isVisible())
                return false;
        } else if (!w || !w->isVisible()) {
            return false;
        }
    }
    if (f.contains(QStringLiteral("within"))) {
        QObject *root = ids.objectOf(f.value(QStringLiteral("within")).toInt());
        // The climb starts at the parent, so an object does not lie within itself.
        QObject *p = object->parent();
        while (p && p != root)
            p = p->parent();
        // Either the number is gone or the climb ended above the last parent without meeting the
        // root. With the root gone the object is rejected, as `carried` then stays false.
        if (!root || !p) {
            // An action belongs to the widgets that carry it as well as to its parent.
            auto *a = qobject_cast<QAction *>(object);
            // Covers an action that the main window owns but a tool bar shows: asked for within
            // the tool bar, it is found through the widgets it was added to and their parents.
            bool carried = false;
            if (a && root)
                for (QWidget *holder : a->associatedWidgets())
                    for (QObject *q = holder; q && !carried; q = q->parent())
                        carried = (q == root);
            if (!carried)
                return false;
        }
    }
    return true;
}

QList<QObject *> everything()
{
    // A pop-up menu is a window of its own and a child of its owner: each object once.
    QList<QObject *> all;
    QSet<QObject *> seen;
    auto add = [&](QObject *o) {
        if (!seen.contains(o)) {
            seen.insert(o);
            all.append(o);
        }
    };
    // Hidden windows are walked too; callers that want what is on screen filter on "visible".
    for (QWidget *top : QApplication::topLevelWidgets()) {
        add(top);
        for (QObject *child : top->findChildren<QObject *>())
            if (child->isWidgetType() || qobject_cast<QAction *>(child))
                add(child);
    }
    // Picks up actions that the application object owns and that no window has among its children.
    for (QObject *child : qApp->findChildren<QAction *>())
        add(child);
    return all;
}

// Turns the rows below `parent` into JSON and calls itself for the rows below those. A model
// without rows, or no model, gives an empty list.
QJsonArray tableOf(QAbstractItemModel *model, const QModelIndex &parent, int depth)
{
    QJsonArray rows;
    if (!model)
        return rows;
    // A model that hands its rows to the view as it scrolls hands them all here.
    for (int k = 0; k < 1000 && model->canFetchMore(parent); ++k)
        model->fetchMore(parent);
    // Rows beyond the first 5000 of a parent are left out, which bounds the reply for a very long
    // model.
    const int rowCount = std::min(model->rowCount(parent), 5000);
    for (int r = 0; r < rowCount; ++r) {
        QJsonArray cells;
        for (int c = 0; c < model->columnCount(parent); ++c)
            cells.append(model->index(r, c, parent).data(Qt::DisplayRole).toString());
        QJsonObject row{{QStringLiteral("cells"), cells}};
        // The check mark, the enabled state and the children of a row are all read from its first
        // column.
        const QModelIndex first = model->index(r, 0, parent);
        const QVariant check = first.data(Qt::CheckStateRole);
        // "checked" appears only for rows that have a check state; a partly checked row reports
        // false.
        if (check.isValid())
            row.insert(QStringLiteral("checked"), check.toInt() == Qt::Checked);
        if (first.isValid() && !(first.flags() & Qt::ItemIsEnabled))
            row.insert(QStringLiteral("disabled"), true);
        // Starting at depth 0, rows are listed down to depth 3, so four levels at most. The bound
        // also ends the walk in a model that offers children without end.
        if (depth < 3 && model->hasChildren(first))
            row.insert(QStringLiteral("children"), tableOf(model, first, depth + 1));
        rows.append(row);
    }
    return rows;
}

QJsonArray headersOf(QAbstractItemModel *model)
{
    QJsonArray headers;
    if (model)
        for (int c = 0; c < model->columnCount(); ++c)
            headers.append(model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString());
    return headers;
}

// The cells of a table (as many rows as "rows" lists) whose text is wider than their column
// leaves it (the focus frame's margin and a pixel on either side): what the view shows cut.
QJsonArray cutCellsOf(const QTableView *view)
{
    QJsonArray cut;
    const QAbstractItemModel *model = view->model();
    if (!model)
        return cut;
    // The margin covers both sides: a style margin of 2 gives 2 * (2 + 1) = 6 pixels. A text 95
    // wide in a column of 100 then counts as cut, since 95 + 6 is 101.
    const int margin = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
    // The same limit as in tableOf, so the row numbers here point into the listed rows.
    const int rows = std::min(model->rowCount(), 5000);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < model->columnCount(); ++c) {
            if (view->isColumnHidden(c))
                continue;
            const QModelIndex cell = model->index(r, c);
            const QVariant font = cell.data(Qt::FontRole);
            // A font the model sets for the cell goes before the view's own; bold text measured in
            // the plain font would come out too narrow.
            const QFontMetrics metrics(font.isValid() ? font.value<QFont>() : view->font());
            const QString text = cell.data(Qt::DisplayRole).toString();
            // A picture before the text takes its width and a margin of the cell.
            const QPixmap mark = cell.data(Qt::DecorationRole).value<QPixmap>();
            const int picture = mark.isNull() ? 0 : mark.width() + margin;
            // Text with line breaks is skipped, as its length measured as one line says nothing
            // about the width it needs.
            if (!text.contains(QLatin1Char('\n')) && metrics.horizontalAdvance(text) + picture + margin > view->columnWidth(c))
                cut.append(QJsonObject{{QStringLiteral("row"), r}, {QStringLiteral("column"), c},
                                       {QStringLiteral("text"), text}});
        }
    return cut;
}

// A missing or unknown name means the left button, so a "click" request needs no "button" key for
// the usual case.
Qt::MouseButton buttonOf(const QString &name)
{
    if (name == QLatin1String("right"))
        return Qt::RightButton;
    if (name == QLatin1String("middle"))
        return Qt::MiddleButton;
    return Qt::LeftButton;
}

class Server : public QObject
{
public:
    // Starts listening and begins to watch for dialogs. It has to run in the thread of the
    // application object, since its handlers touch widgets.
    Server(const QString &name, QObject *parent) : QObject(parent), m_server(this)
    {
        // On Unix a socket file left by a program that crashed would make listen fail, so it is
        // removed first.
        QLocalServer::removeServer(name);
        // Limits the socket to the user who runs the program; it has to be set before listen to
        // take effect.
        m_server.setSocketOptions(QLocalServer::UserAccessOption);
        // A failure is only logged: the program under test runs on, and the driver notices that it
        // cannot connect.
        if (!m_server.listen(name))
            qWarning("journey hook: cannot listen on %s", qPrintable(name));
        connect(&m_server, &QLocalServer::newConnection, this, &Server::accept);
        // Every box and dialog the program shows is noted with its texts, for the driver to read.
        qApp->installEventFilter(this);
    }

protected:
    // Sees the events of the whole application, so the cheap tests on the event type and the
    // widget flag come first.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto *w = static_cast<QWidget *>(watched);
            // isWindow leaves out a dialog that is embedded in another widget. A dialog that is
            // shown again is noted again.
            if (w->isWindow() && (qobject_cast<QDialog *>(w) || qobject_cast<QMessageBox *>(w))) {
                // The entry holds the texts as they are at the moment of showing; later changes do
                // not reach it, and the object may be gone by the time the driver reads it.
                QJsonObject seen = describe(m_ids, w);
                if (auto *box = qobject_cast<QMessageBox *>(w)) {
                    QJsonArray buttons;
                    for (QAbstractButton *b : box->buttons())
                        buttons.append(plain(b->text()));
                    // Replaces the window title that describe put under this key for a message
                    // box.
                    seen.insert(QStringLiteral("text"), box->text());
                    seen.insert(QStringLiteral("buttons"), buttons);
                }
                seen.insert(QStringLiteral("title"), w->windowTitle());
                m_shown.append(seen);
            }
        }
        // The event is passed on unchanged; the filter only watches.
        return QObject::eventFilter(watched, event);
    }

private:
    void accept()
    {
        // One signal may stand for several waiting connections, so all of them are taken.
        while (QLocalSocket *socket = m_server.nextPendingConnection()) {
            // With the server as context, the connection ends when either the server or the socket
            // goes.
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] { read(socket); });
            // The server owns its sockets until it is destroyed, so a closed one is released here
            // and does not pile up when a driver reconnects.
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        }
    }

    void read(QLocalSocket *socket)
    {
        // A line that has arrived in part stays in the socket's buffer until a later readyRead
        // completes it, and several lines that came together are answered in order.
        while (socket->canReadLine()) {
            const QByteArray line = socket->readLine();
            QJsonParseError error{};
            const QJsonDocument doc = QJsonDocument::fromJson(line, &error);
            QJsonObject reply;
            std::function<void()> after;
            // A line that is not a JSON object still gets a reply, so the driver can count on one
            // reply per request.
            if (error.error != QJsonParseError::NoError || !doc.isObject())
                reply = fail(QStringLiteral("bad request"));
            else
                reply = answer(doc.object(), after);
            // The compact form contains no line break, so the one added here marks the end of the
            // reply.
            socket->write(QJsonDocument(reply).toJson(QJsonDocument::Compact) + '\n');
            // Sent now, because the step queued below may enter a modal loop or end the program.
            socket->flush();
            // The context is the application and not the socket, so the step still runs when the
            // driver has disconnected. Objects can go between the reply and the step, which is why
            // the steps hold guarded pointers and test them.
            if (after)
                QTimer::singleShot(0, qApp, after);
        }
    }

    static QJsonObject fail(const QString &why) { return {{QStringLiteral("ok"), false}, {QStringLiteral("error"), why}}; }
    static QJsonObject done(QJsonObject reply = {})
    {
        reply.insert(QStringLiteral("ok"), true);
        return reply;
    }

    // Commands stand in three groups: those that need no object, those for an object of either
    // kind, and those for widgets. The checks between the groups answer "gone" or "not a widget",
    // so a new command must go below the check it relies on. What is put into `after` runs once
    // the reply has been sent; a command that leaves it empty has done its work by then.
    QJsonObject answer(const QJsonObject &req, std::function<void()> &after)
    {
        const QString cmd = req.value(QStringLiteral("cmd")).toString();
        if (cmd == QLatin1String("ping"))
            return done({{QStringLiteral("pid"), qint64(QCoreApplication::applicationPid())}});
        if (cmd == QLatin1String("find")) {
            QJsonArray found;
            // The request itself is the filter: matches looks only at the keys it knows, so "cmd"
            // does not disturb it.
            for (QObject *o : everything())
                if (matches(m_ids, o, req))
                    found.append(describe(m_ids, o));
            return done({{QStringLiteral("found"), found}});
        }
        if (cmd == QLatin1String("windows")) {
            QJsonArray found;
            for (QWidget *top : QApplication::topLevelWidgets())
                if (top->isVisible())
                    found.append(describe(m_ids, top));
            QJsonObject reply{{QStringLiteral("windows"), found}};
            // "modal" and "popup" are absent when there is none, which the driver can use to wait
            // for a box to open or close.
            if (QWidget *modal = QApplication::activeModalWidget())
                reply.insert(QStringLiteral("modal"), describe(m_ids, modal));
            if (QWidget *popup = QApplication::activePopupWidget())
                reply.insert(QStringLiteral("popup"), describe(m_ids, popup));
            return done(reply);
        }
        if (cmd == QLatin1String("shown")) {
            // The boxes and dialogs shown so far, oldest first; "from" skips those already read.
            const int from = req.value(QStringLiteral("from")).toInt();
            QJsonArray part;
            // "count" is the value to send as "from" next time: after a reply with count 3, asking
            // from 3 gives just what was shown since. A value past the end gives an empty list.
            for (int i = from; i < m_shown.size(); ++i)
                part.append(m_shown.at(i));
            return done({{QStringLiteral("shown"), part}, {QStringLiteral("count"), m_shown.size()}});
        }
        if (cmd == QLatin1String("quit")) {
            // The windows are closed first, so they may put their questions, which the driver can
            // still answer; the quit follows once that call has returned.
            after = [] { QApplication::closeAllWindows(); QCoreApplication::quit(); };
            return done();
        }
        // Unlike "quit" this asks no window to close; the event loop ends with code 3.
        if (cmd == QLatin1String("exit")) {
            // Leaves at once, for a program that no longer answers its windows.
            after = [] { QCoreApplication::exit(3); };
            return done();
        }

        // A request without an id reads as 0, a number never given out, and so answers "gone" too.
        QObject *object = m_ids.objectOf(req.value(QStringLiteral("id")).toInt());
        if (!object)
            return fail(QStringLiteral("gone"));
        // Null for an action, so the commands before the widget check below must not use it.
        auto *w = qobject_cast<QWidget *>(object);

        if (cmd == QLatin1String("get")) {
            QJsonObject d = describe(m_ids, object);
            if (auto *view = qobject_cast<QAbstractItemView *>(object)) {
                d.insert(QStringLiteral("headers"), headersOf(view->model()));
                // Starts at the view's own root, so a view that shows one branch of a model lists
                // that branch and not the whole model.
                d.insert(QStringLiteral("rows"), tableOf(view->model(), view->rootIndex(), 0));
                if (auto *table = qobject_cast<QTableView *>(view))
                    d.insert(QStringLiteral("cut"), cutCellsOf(table));
            }
            if (req.contains(QStringLiteral("property"))) {
                const QVariant v = object->property(req.value(QStringLiteral("property")).toString().toLatin1());
                // A property the object does not have comes back as null, not as an error.
                d.insert(QStringLiteral("property"), QJsonValue::fromVariant(v));
            }
            return done(d);
        }
        if (cmd == QLatin1String("children")) {
            QJsonArray found;
            // Goes down through all levels, not just to direct children. The "id" in the request
            // names the starting object and is not a filter.
            for (QObject *child : object->findChildren<QObject *>())
                if ((child->isWidgetType() || qobject_cast<QAction *>(child)) && matches(m_ids, child, req))
                    found.append(describe(m_ids, child));
            return done({{QStringLiteral("found"), found}});
        }
        if (cmd == QLatin1String("trigger")) {
            auto *a = qobject_cast<QAction *>(object);
            if (!a)
                return fail(QStringLiteral("not an action"));
            // Qt ignores a trigger on a disabled action without a word, so the driver is told
            // here.
            if (!a->isEnabled())
                return fail(QStringLiteral("disabled"));
            // The program may rebuild its menus before the queued step runs, and the action would
            // then be gone.
            QPointer<QAction> guard(a);
            after = [guard] { if (guard) guard->trigger(); };
            return done();
        }
        if (cmd == QLatin1String("pick")) {
            // Chooses an action of a shown menu as a person does: a click on its row, which
            // closes the menu and returns it from the menu's loop.
            auto *menu = qobject_cast<QMenu *>(object);
            if (!menu)
                return fail(QStringLiteral("not a menu"));
            QAction *chosen = nullptr;
            const QString text = plain(req.value(QStringLiteral("text")).toString());
            // The loop does not stop at a match, so of several items with the same text the last
            // is taken.
            for (QAction *a : menu->actions())
                if (plain(a->text()) == text)
                    chosen = a;
            // Items that are pictures only (the language flags) are picked by their place.
            const int index = req.value(QStringLiteral("index")).toInt(-1);
            // A usable index goes before the text. It counts separators, as it is a place in the
            // menu's own action list.
            if (index >= 0 && index < menu->actions().size())
                chosen = menu->actions().at(index);
            if (!chosen)
                return fail(QStringLiteral("no such item"));
            if (!chosen->isEnabled())
                return fail(QStringLiteral("disabled"));
            QPointer<QMenu> m(menu);
            QPointer<QAction> c(chosen);
            after = [m, c] {
                if (!m || !c)
                    return;
                // Popping up the submenu returns at once and leaves the parent menu open. The
                // driver then picks inside it with the number from "submenu".
                if (c->menu()) {
                    m->setActiveAction(c);
                    c->menu()->popup(m->mapToGlobal(m->actionGeometry(c).topRight()));
                    return;
                }
                // A menu taller than the screen scrolls: the item is brought into view first, as
                // a person scrolls to it.
                m->setActiveAction(c);
                const QRect r = m->actionGeometry(c);
                // Without a row on the visible part of the menu there is no point to click, so the
                // action is triggered directly.
                if (r.isValid() && m->rect().contains(r.center()))
                    QTest::mouseClick(m, Qt::LeftButton, Qt::NoModifier, r.center());
                else
                    c->trigger();
            };
            // The submenu's number is known before it opens, so the driver can wait for it to
            // become visible; 0 means the item is an ordinary one.
            return done({{QStringLiteral("submenu"), chosen->menu() ? m_ids.idOf(chosen->menu()) : 0}});
        }
        if (cmd == QLatin1String("dismiss")) {
            if (auto *menu = qobject_cast<QMenu *>(object)) {
                QPointer<QMenu> m(menu);
                after = [m] { if (m) m->close(); };
                return done();
            }
            return fail(QStringLiteral("not a menu"));
        }
        if (!w)
            return fail(QStringLiteral("not a widget"));
        // Shared by the queued steps below, which each take a copy and test it when they run, as
        // the widget may have been destroyed since the reply.
        QPointer<QWidget> guard(w);

        if (cmd == QLatin1String("click")) {
            if (!w->isEnabled())
                return fail(QStringLiteral("disabled"));
            const Qt::MouseButton button = buttonOf(req.value(QStringLiteral("button")).toString());
            const bool twice = req.value(QStringLiteral("double")).toBool();
            // "x" alone decides whether a point was given; a missing "y" then counts as 0.
            const bool at = req.contains(QStringLiteral("x"));
            const QPoint pos(req.value(QStringLiteral("x")).toInt(), req.value(QStringLiteral("y")).toInt());
            after = [guard, button, twice, at, pos] {
                if (!guard)
                    return;
                auto *b = qobject_cast<QAbstractButton *>(guard.data());
                // A plain left click on a button needs no position. With a point, another button
                // or a double click, real mouse events are sent so that the widget sees exactly
                // those.
                if (b && button == Qt::LeftButton && !twice && !at) {
                    b->click();
                    return;
                }
                const QPoint where = at ? pos : guard->rect().center();
                if (twice) {
                    // A real double click begins with an ordinary click, and its handler may
                    // destroy the widget; hence the second test of the guard.
                    QTest::mouseClick(guard, button, Qt::NoModifier, where);
                    if (guard)
                        QTest::mouseDClick(guard, button, Qt::NoModifier, where);
                } else if (button == Qt::RightButton) {
                    // A press and release, and the context-menu request a desktop sends with it.
                    QTest::mouseClick(guard, button, Qt::NoModifier, where);
                    // If the click itself already opened a menu, the request is left out, or a
                    // second menu would come up over the first.
                    if (guard && !QApplication::activePopupWidget()) {
                        QContextMenuEvent menu(QContextMenuEvent::Mouse, where, guard->mapToGlobal(where));
                        QCoreApplication::sendEvent(guard, &menu);
                    }
                } else {
                    QTest::mouseClick(guard, button, Qt::NoModifier, where);
                }
            };
            return done();
        }
        if (cmd == QLatin1String("hover")) {
            // The pointer comes to rest at (x, y) of the widget (its centre when no point is
            // given) with no button held, after it came in over the widget's window and its
            // parents, outermost first: a pop-up that closes once the pointer leaves it sees
            // the pointer over it, a plot sees the move.
            const bool point = req.contains(QStringLiteral("x")) && req.contains(QStringLiteral("y"));
            const QPoint given(req.value(QStringLiteral("x")).toInt(), req.value(QStringLiteral("y")).toInt());
            after = [guard, point, given] {
                if (!guard)
                    return;
                const QPoint at = point ? given : guard->rect().center();
                QList<QWidget *> chain;
                // The chain goes on past the widget's own window to the parents of that window, so
                // the parent of a pop-up gets its enter event as well.
                for (QWidget *p = guard; p; p = p->parentWidget())
                    chain.prepend(p);
                for (QWidget *p : chain) {
                    QEvent enter(QEvent::Enter);
                    QApplication::sendEvent(p, &enter);
                }
                // The enter events ran code of the program, which may have closed the widget.
                if (!guard)
                    return;
                // Moves the real pointer too, so code that asks for the cursor position gets the
                // same point as the event below carries.
                QCursor::setPos(guard->mapToGlobal(at));
                QMouseEvent e(QEvent::MouseMove, QPointF(at), QPointF(guard->mapToGlobal(at)), Qt::NoButton,
                              Qt::NoButton, Qt::NoModifier);
                QApplication::sendEvent(guard, &e);
            };
            return done();
        }
        if (cmd == QLatin1String("keys")) {
            const QString text = req.value(QStringLiteral("text")).toString();
            const QString key = req.value(QStringLiteral("key")).toString();
            after = [guard, text, key] {
                if (!guard)
                    return;
                // Text goes before the key: "12" with the key "Return" types the number and then
                // confirms it.
                if (!text.isEmpty())
                    QTest::keyClicks(guard, text);
                // The typing may have closed the widget, so the guard is tested again.
                if (!key.isEmpty() && guard) {
                    const QKeySequence seq = QKeySequence::fromString(key);
                    if (!seq.isEmpty()) {
                        // One number holds the key and its modifiers: Ctrl+S is 0x04000000 | 0x53.
                        // The mask splits it into the two arguments below. Of a sequence with
                        // several strokes only the first is pressed.
                        const int k = seq[0];
                        QTest::keyClick(guard, Qt::Key(k & ~Qt::KeyboardModifierMask),
                                        Qt::KeyboardModifiers(k & Qt::KeyboardModifierMask));
                    }
                }
            };
            return done();
        }
        if (cmd == QLatin1String("set")) {
            const QJsonValue v = req.value(QStringLiteral("value"));
            // The first type that fits decides, so a special type has to stand before its base:
            // QListWidget comes before QAbstractItemView for this reason. Most branches act at
            // once, before the reply; the ones that click put the click into `after`.
            if (auto *e = qobject_cast<QLineEdit *>(w)) {
                e->setText(v.toString());
                // setText does not send this signal, yet programs often take over the value on it,
                // as when a person leaves the field.
                emit e->editingFinished();
            } else if (auto *c = qobject_cast<QComboBox *>(w)) {
                // A number is taken as the place, a text is looked up exactly, case included;
                // findText gives -1 when it is missing.
                const int i = v.isDouble() ? v.toInt() : c->findText(v.toString());
                if (i < 0 || i >= c->count())
                    return fail(QStringLiteral("no such item"));
                c->setCurrentIndex(i);
                // Qt sends `activated` only for a choice by the user, so it is sent by hand, after
                // the index is set so that its handlers see the new one.
                emit c->activated(i);
            } else if (auto *s = qobject_cast<QSpinBox *>(w)) {
                // A value outside the range is clamped by the box and not refused; the driver can
                // see the value that resulted in the reply.
                s->setValue(v.toInt());
            } else if (auto *s = qobject_cast<QDoubleSpinBox *>(w)) {
                s->setValue(v.toDouble());
            } else if (auto *s = qobject_cast<QAbstractSlider *>(w)) {
                // As a drag of the bar: the value moves and the owner follows it.
                s->setValue(v.toInt());
            } else if (auto *t = qobject_cast<QTabWidget *>(w)) {
                int i = v.isDouble() ? v.toInt() : -1;
                // A number skips the search unless it is negative. Otherwise the first tab with
                // the same text, mnemonics aside, is taken, and -1 survives when there is none.
                for (int k = 0; i < 0 && k < t->count(); ++k)
                    if (plain(t->tabText(k)) == plain(v.toString()))
                        i = k;
                if (i < 0 || i >= t->count())
                    return fail(QStringLiteral("no such tab"));
                t->setCurrentIndex(i);
            } else if (auto *b = qobject_cast<QTabBar *>(w)) {
                int i = v.isDouble() ? v.toInt() : -1;
                for (int k = 0; i < 0 && k < b->count(); ++k)
                    if (plain(b->tabText(k)) == plain(v.toString()))
                        i = k;
                if (i < 0 || i >= b->count())
                    return fail(QStringLiteral("no such tab"));
                b->setCurrentIndex(i);
            } else if (auto *g = qobject_cast<QGroupBox *>(w)) {
                if (!g->isCheckable())
                    return fail(QStringLiteral("cannot set this widget"));
                // As a person ticks it: a click on the box in its title.
                if (g->isChecked() != v.toBool())
                    after = [guard] {
                        auto *x = qobject_cast<QGroupBox *>(guard.data());
                        if (!x)
                            return;
                        // The option is filled by hand, because the group box's own
                        // initStyleOption is protected.
                        QStyleOptionGroupBox option;
                        option.initFrom(x);
                        // The style lays out the title and the box together, so both parts are
                        // named before it is asked where the box lies.
                        option.subControls = QStyle::SC_GroupBoxCheckBox | QStyle::SC_GroupBoxLabel;
                        option.features = QStyleOptionFrame::None;
                        option.text = x->title();
                        option.lineWidth = 1;
                        const QRect box = x->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                                     QStyle::SC_GroupBoxCheckBox, x);
                        // A checkable group box toggles on a press on its check box or title, not
                        // on the rest of its area, so the click has to fall inside this rectangle.
                        QTest::mouseClick(x, Qt::LeftButton, Qt::NoModifier, box.center());
                    };
            } else if (auto *b = qobject_cast<QAbstractButton *>(w)) {
                // A click toggles, so none is sent when the state is already right. A button that
                // is not checkable reads as unchecked, so true presses it and false does nothing.
                if (b->isChecked() != v.toBool())
                    after = [guard] { if (auto *x = qobject_cast<QAbstractButton *>(guard.data())) x->click(); };
            } else if (auto *s = qobject_cast<QAbstractSlider *>(w)) {
                s->setValue(v.toInt());
            } else if (auto *l = qobject_cast<QListWidget *>(w)) {
                const auto hits = l->findItems(v.toString(), Qt::MatchExactly);
                if (hits.isEmpty())
                    return fail(QStringLiteral("no such item"));
                l->setCurrentItem(hits.first());
            } else if (auto *view = qobject_cast<QAbstractItemView *>(w)) {
                // A view of a model: a click on the first row whose text is the value, as a person
                // picks it.
                const QModelIndexList hits = view->model() ? view->model()->match(view->model()->index(0, 0),
                                                                                  Qt::DisplayRole, v.toString(), 1,
                                                                                  Qt::MatchExactly)
                                                           : QModelIndexList();
                // The search runs down the first column at the top level, so a match in another
                // column or in a nested row is not found.
                if (hits.isEmpty())
                    return fail(QStringLiteral("no such item"));
                // Rows may be added or removed before the queued click; a persistent index follows
                // its row, or turns invalid if the row goes.
                const QPersistentModelIndex hit(hits.first());
                after = [guard, hit] {
                    auto *x = qobject_cast<QAbstractItemView *>(guard.data());
                    if (!x || !hit.isValid())
                        return;
                    // The scroll has to come first: the rectangle asked for below is that of the
                    // row's present place, which may lie outside the view.
                    x->scrollTo(hit);
                    // visualRect counts in the viewport's coordinates, and the viewport is the
                    // widget that takes mouse events for the rows.
                    QTest::mouseClick(x->viewport(), Qt::LeftButton, Qt::NoModifier, x->visualRect(hit).center());
                };
            } else {
                return fail(QStringLiteral("cannot set this widget"));
            }
            // For the branches that queue a click this still shows the state before it; a later
            // "get" shows the result.
            return done(describe(m_ids, w));
        }
        if (cmd == QLatin1String("select_file")) {
            auto *dialog = qobject_cast<QFileDialog *>(w);
            if (!dialog)
                return fail(QStringLiteral("not a file dialog"));
            const QString path = req.value(QStringLiteral("path")).toString();
            after = [guard, path] {
                auto *d = qobject_cast<QFileDialog *>(guard.data());
                if (!d)
                    return;
                // As a person types it: the folder, then the name into the name field (the
                // dialog's own selectFile settles the name only once its folder model has
                // loaded).
                const QFileInfo info(path);
                // The folder is set before the name, so that the bare file name typed next refers
                // to it.
                d->setDirectory(info.absolutePath());
                // This is the name field inside Qt's own dialog; when no such child is found, as
                // with a native dialog, selectFile is used.
                if (auto *edit = d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
                    edit->setText(info.fileName());
                else
                    d->selectFile(path);
                // Called by name because accept is protected in QFileDialog; the call still
                // reaches an override in a derived class.
                QMetaObject::invokeMethod(d, "accept");
            };
            return done();
        }
        if (cmd == QLatin1String("button")) {
            // Clicks the button of a box or dialog that shows the given text.
            const QString text = plain(req.value(QStringLiteral("text")).toString());
            for (QAbstractButton *b : w->findChildren<QAbstractButton *>()) {
                // Hidden buttons are passed over, so one with the same text on another page does
                // not get in the way. The first visible match decides, even if it is disabled.
                if (plain(b->text()) != text || !b->isVisible())
                    continue;
                if (!b->isEnabled())
                    return fail(QStringLiteral("disabled"));
                QPointer<QAbstractButton> target(b);
                after = [target] { if (target) target->click(); };
                return done();
            }
            return fail(QStringLiteral("no such button"));
        }
        if (cmd == QLatin1String("close")) {
            after = [guard] {
                // Rejecting ends a dialog's own loop with the rejected result, as Escape does;
                // other widgets get an ordinary close and may refuse it.
                if (auto *d = qobject_cast<QDialog *>(guard.data()))
                    d->reject();
                else if (guard)
                    guard->close();
            };
            return done();
        }
        if (cmd == QLatin1String("grab")) {
            const QString path = req.value(QStringLiteral("path")).toString();
            // The widget draws itself into the picture, so it need not be uncovered on the screen.
            // This runs before the reply, so the file is complete when the driver reads "ok".
            const QPixmap shot = w->grab();
            if (shot.isNull() || !shot.save(path, "PNG"))
                return fail(QStringLiteral("cannot save ") + path);
            return done({{QStringLiteral("width"), shot.width()}, {QStringLiteral("height"), shot.height()}});
        }
        if (cmd == QLatin1String("invoke")) {
            // A slot or invokable method without arguments, or with one whole number ("arg"),
            // for what has no widget to press.
            const QByteArray method = req.value(QStringLiteral("method")).toString().toLatin1();
            if (req.contains(QStringLiteral("arg"))) {
                const int arg = req.value(QStringLiteral("arg")).toInt();
                // Looked up before the reply, since a failed call in the queued step could no
                // longer be reported. For the method "reload" with an "arg" the signature sought
                // is "reload(int)".
                if (w->metaObject()->indexOfMethod(QMetaObject::normalizedSignature(method + "(int)")) < 0)
                    return fail(QStringLiteral("no such method"));
                after = [guard, method, arg] {
                    if (guard)
                        QMetaObject::invokeMethod(guard, method.constData(), Q_ARG(int, arg));
                };
                return done();
            }
            if (w->metaObject()->indexOfMethod(QMetaObject::normalizedSignature(method + "()")) < 0)
                return fail(QStringLiteral("no such method"));
            // The step keeps its own copy of the name, as the request is gone when it runs.
            after = [guard, method] { if (guard) QMetaObject::invokeMethod(guard, method.constData()); };
            return done();
        }
        if (cmd == QLatin1String("resize")) {
            // Done at once, so the reply means the size was requested; the widget's minimum and
            // maximum still bound it.
            w->resize(req.value(QStringLiteral("width")).toInt(), req.value(QStringLiteral("height")).toInt());
            return done();
        }
        return fail(QStringLiteral("unknown command ") + cmd);
    }

    QLocalServer m_server;
    // Shared by all connections, so a number stays good when the driver reconnects.
    ObjectIds m_ids;
    // Grows for as long as the program runs and is never cleared, which keeps the positions used
    // by "from" stable.
    QJsonArray m_shown;
};

void start()
{
    const QString name = qEnvironmentVariable("JX_JOURNEY_SOCKET");
    // Does nothing without a socket name or in a program without widgets, so a console program
    // loaded with the same environment runs on untouched.
    if (name.isEmpty() || !qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    // Made from the first events the program handles (its event loop or the first modal box
    // it runs), when the application object is whole; parented to it, so it goes with it.
    QMetaObject::invokeMethod(
        qApp, [name] { new Server(name, qApp); }, Qt::QueuedConnection);
}

} // namespace journeyhook

// Runs once the program's application object exists.
static void jxJourneyHookStart()
{
    journeyhook::start();
}
// Registers the function when the library is loaded. Qt calls it while the application object is
// being constructed, too early for widgets, which is why start only queues the making of the
// server.
Q_COREAPP_STARTUP_FUNCTION(jxJourneyHookStart)
