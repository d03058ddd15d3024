#include "gui/rules/textdoor.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextCursor>
#include <QTextEdit>
#include <QVariant>

#include <algorithm>
#include <iterator>

#include "core/lib/linguist.h"
#include "core/lib/modal.h"

namespace {

constexpr char DoorProperty[] = "textDoor";
constexpr char PasteGuardedProperty[] = "textDoorPasteGuarded";
constexpr Qt::TextInteractionFlags SelectingFlags = Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard;

// The keys by which Qt's own widgets write the clipboard, under whatever
// keys the platform binds to them: copy and cut, and a line edit's delete to
// the end of the line and of the whole line (Ctrl+K and Ctrl+U on X11),
// which copy what they delete first.
constexpr QKeySequence::StandardKey CopyingKeys[] = {
    QKeySequence::Copy, QKeySequence::Cut, QKeySequence::DeleteEndOfLine, QKeySequence::DeleteCompleteLine};

bool takesTextOut(const QKeyEvent &key)
{
    return std::any_of(std::begin(CopyingKeys), std::end(CopyingKeys),
                       [&key](QKeySequence::StandardKey copying) { return key.matches(copying); });
}

// A closed line that can be edited still deletes by the two delete keys that
// copy first, as Qt's line edit does, only without the copy.
void deleteWithoutCopy(QLineEdit &line, const QKeyEvent &key)
{
    if (line.isReadOnly())
        return;
    if (key.matches(QKeySequence::DeleteEndOfLine))
        line.setSelection(line.cursorPosition(),
                          static_cast<int>(line.text().size()) - line.cursorPosition());
    else if (key.matches(QKeySequence::DeleteCompleteLine))
        line.selectAll();
    else
        return;
    line.del();
}

// Whether what a paste of `mode` would insert offers no format at all: the
// closed doors' usual offer to the X11 selection, or a clipboard another
// program holds with nothing in it.
bool emptyOffer(QClipboard::Mode mode)
{
    const QMimeData *offer = QGuiApplication::clipboard()->mimeData(mode);
    return offer == nullptr || offer->formats().isEmpty();
}

// Qt 6.4's text panes fail inside their insert when a paste finds an offer
// with no format; every road by which a pane pastes (the paste key, Ctrl+
// Shift+Insert from the X11 selection, a middle click) is turned away here
// while the offer it would read is empty. A drop and the menu's Paste test
// the offer first.
class EmptyOfferGuard : public QObject
{
public:
    explicit EmptyOfferGuard(QWidget &pane)
        : QObject(&pane)
    {
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        const bool selection = QGuiApplication::clipboard()->supportsSelection();
        if (event->type() == QEvent::KeyPress) {
            const auto &key = *static_cast<QKeyEvent *>(event);
            if (!key.matches(QKeySequence::Paste))
                return false;
            const bool fromSelection = selection && key.key() == Qt::Key_Insert &&
                                       key.modifiers() == (Qt::ControlModifier | Qt::ShiftModifier);
            return turnAway(*event, fromSelection ? QClipboard::Selection : QClipboard::Clipboard);
        }
        if (event->type() == QEvent::MouseButtonRelease && selection &&
            static_cast<QMouseEvent *>(event)->button() == Qt::MiddleButton)
            return turnAway(*event, QClipboard::Selection);
        return false;
    }

private:
    static bool turnAway(QEvent &event, QClipboard::Mode mode)
    {
        if (!emptyOffer(mode))
            return false;
        event.accept();
        return true;
    }
};

void guardPaste(QWidget &widget)
{
    if (!qobject_cast<QTextEdit *>(&widget) && !qobject_cast<QPlainTextEdit *>(&widget))
        return;
    if (widget.property(PasteGuardedProperty).toBool())
        return;
    widget.setProperty(PasteGuardedProperty, true);
    auto *guard = new EmptyOfferGuard(widget);
    widget.installEventFilter(guard);
    static_cast<QAbstractScrollArea &>(widget).viewport()->installEventFilter(guard);
}

// Every door of a text pane, whichever it is, guards its paste.
void setDoor(QWidget &widget, textdoor::Door door)
{
    widget.setProperty(DoorProperty, static_cast<int>(door));
    guardPaste(widget);
}

// Panes and labels that show protected text cannot be selected at all.
// Qt gives selection back (a pane made read-only selects by the mouse), so
// the door takes it away again before any input reaches the widget.
template <typename Widget>
void unselectable(Widget &widget)
{
    if (widget.textInteractionFlags().testAnyFlags(SelectingFlags))
        widget.setTextInteractionFlags(widget.textInteractionFlags() & ~SelectingFlags);
}

void shut(QWidget &widget)
{
    if (auto *pane = qobject_cast<QTextEdit *>(&widget))
        unselectable(*pane);
    else if (auto *plainPane = qobject_cast<QPlainTextEdit *>(&widget))
        unselectable(*plainPane);
    else if (auto *label = qobject_cast<QLabel *>(&widget))
        unselectable(*label);
}

// A press on a selection starts a drag of it. A closed pane that can still
// be edited can still be selected by the keys, so it lets its selection go
// before a press can land on it.
template <typename Pane>
void unselect(Pane &pane)
{
    QTextCursor cursor = pane.textCursor();
    if (!cursor.hasSelection())
        return;
    cursor.clearSelection();
    pane.setTextCursor(cursor);
}

void undraggable(QWidget &widget)
{
    if (auto *pane = qobject_cast<QTextEdit *>(&widget))
        unselect(*pane);
    else if (auto *plainPane = qobject_cast<QPlainTextEdit *>(&widget))
        unselect(*plainPane);
}

// Keeps a closed widget shut; it watches the widget, and a pane's viewport,
// which takes the pane's mouse and menu events.
class ClosedTextDoor : public QObject
{
public:
    explicit ClosedTextDoor(QWidget &widget)
        : QObject(&widget)
        , m_widget(widget)
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
            shut(m_widget);
            if (takesTextOut(*static_cast<QKeyEvent *>(event))) {
                if (auto *line = qobject_cast<QLineEdit *>(&m_widget))
                    withoutSelectionOffer(
                        [line, event] { deleteWithoutCopy(*line, *static_cast<QKeyEvent *>(event)); });
                event->accept();
                return true;
            }
            return withoutSelectionOffer(watched, event);
        case QEvent::ContextMenu:
            return menuWithoutCopy(*static_cast<QContextMenuEvent *>(event));
        case QEvent::MouseButtonPress:
            undraggable(m_widget);
            [[fallthrough]];
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
            shut(m_widget);
            return withoutSelectionOffer(watched, event);
        default:
            return false;
        }
    }

private:
    // A line edit's menu of the entries that take nothing out; no menu for
    // a pane or a label; an item view's menu is its window's, and takes no
    // text out.
    bool menuWithoutCopy(const QContextMenuEvent &event)
    {
        if (qobject_cast<QAbstractItemView *>(&m_widget))
            return false;
        if (auto *line = qobject_cast<QLineEdit *>(&m_widget))
            modal::execMenu(lineMenu(*line), event.globalPos());
        return true;
    }

    // Made here rather than pared down from Qt's own menu, whose entries
    // carry nothing that tells a copy from the rest: whatever Qt adds to it,
    // a closed line never offers it.
    static QMenu *lineMenu(QLineEdit &line)
    {
        auto *menu = new QMenu(&line);
        const auto add = [menu, &line](const QString &text, bool enabled, void (QLineEdit::*run)()) {
            QAction *action = menu->addAction(text);
            action->setEnabled(enabled);
            QObject::connect(action, &QAction::triggered, &line,
                             [&line, run] { withoutSelectionOffer([&line, run] { (line.*run)(); }); });
        };
        if (!line.isReadOnly()) {
            add(Linguist::tr("Undo"), line.isUndoAvailable(), &QLineEdit::undo);
            add(Linguist::tr("Redo"), line.isRedoAvailable(), &QLineEdit::redo);
            menu->addSeparator();
            add(Linguist::tr("Paste"), !QGuiApplication::clipboard()->text().isEmpty(), &QLineEdit::paste);
            add(Linguist::tr("Delete"), line.hasSelectedText(), &QLineEdit::del);
            menu->addSeparator();
        }
        add(Linguist::tr("SelectAll"), !line.text().isEmpty(), &QLineEdit::selectAll);
        return menu;
    }

    // A line edit offers PRIMARY what it selects, deep inside Qt: the event
    // is delivered here, and an offer made while it ran is emptied before
    // anything else runs, so that no other client can read it. Where there
    // is no PRIMARY the event goes on as usual; an item view offers none.
    bool withoutSelectionOffer(QObject *watched, QEvent *event)
    {
        if (m_delivering || qobject_cast<QAbstractItemView *>(&m_widget) ||
            !QGuiApplication::clipboard()->supportsSelection())
            return false;
        const QPointer<ClosedTextDoor> self(this);
        m_delivering = true;
        withoutSelectionOffer([watched, event] { QCoreApplication::sendEvent(watched, event); });
        if (self)
            m_delivering = false;
        // Delivered in there, and passed on to the parents where it was not
        // taken: it must not be passed on twice.
        event->accept();
        return true;
    }

    // Runs `select`, and empties what it offered PRIMARY.
    template <typename Select>
    static void withoutSelectionOffer(Select select)
    {
        QClipboard *clipboard = QGuiApplication::clipboard();
        const QMimeData *before =
            clipboard->ownsSelection() ? clipboard->mimeData(QClipboard::Selection) : nullptr;
        select();
        if (clipboard->ownsSelection() && clipboard->mimeData(QClipboard::Selection) != before)
            clipboard->setMimeData(new QMimeData, QClipboard::Selection);
    }

    QWidget &m_widget;
    bool m_delivering = false;
};

} // namespace

namespace textdoor {

void Close(QWidget &widget)
{
    setDoor(widget, Door::Closed);
    if (auto *line = qobject_cast<QLineEdit *>(&widget))
        line->setDragEnabled(false);
    shut(widget);
    auto *door = new ClosedTextDoor(widget);
    widget.installEventFilter(door);
    if (auto *area = qobject_cast<QAbstractScrollArea *>(&widget))
        area->viewport()->installEventFilter(door);
}

void Own(QWidget &widget)
{
    setDoor(widget, Door::Own);
}

void Audit(QWidget &widget)
{
    setDoor(widget, Door::Audited);
}

Door DoorOf(const QWidget &widget)
{
    const QVariant door = widget.property(DoorProperty);
    return door.isValid() ? static_cast<Door>(door.toInt()) : Door::None;
}

bool CanSelectText(const QWidget &widget)
{
    if (const auto *line = qobject_cast<const QLineEdit *>(&widget))
        return line->echoMode() == QLineEdit::Normal;
    if (qobject_cast<const QTextEdit *>(&widget) || qobject_cast<const QPlainTextEdit *>(&widget))
        return true;
    if (const auto *label = qobject_cast<const QLabel *>(&widget))
        return label->textInteractionFlags().testAnyFlags(SelectingFlags);
    // A header shows the view's own column titles and takes no focus.
    return qobject_cast<const QAbstractItemView *>(&widget) != nullptr &&
           qobject_cast<const QHeaderView *>(&widget) == nullptr;
}

} // namespace textdoor
