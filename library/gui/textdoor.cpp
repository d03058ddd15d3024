#include "gui/textdoor.h"

#include <QAbstractItemView>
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
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <QVariant>

#include "core/lib/modal.h"

namespace {

constexpr char DoorProperty[] = "textDoor";
constexpr Qt::TextInteractionFlags SelectingFlags = Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard;
// The object names Qt gives the entries of a line edit's own context menu.
constexpr const char *TakingOutEntries[] = {"edit-copy", "edit-cut"};

bool takesTextOut(const QKeyEvent &key)
{
    return key.matches(QKeySequence::Copy) || key.matches(QKeySequence::Cut);
}

void setDoor(QWidget &widget, textdoor::Door door)
{
    widget.setProperty(DoorProperty, static_cast<int>(door));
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
                event->accept();
                return true;
            }
            return withoutSelectionOffer(watched, event);
        case QEvent::ContextMenu:
            return menuWithoutCopy(*static_cast<QContextMenuEvent *>(event));
        case QEvent::MouseButtonPress:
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
    // A line edit's own menu without its copy and cut; no menu for a pane or
    // a label; an item view's menu is its window's, and takes no text out.
    bool menuWithoutCopy(const QContextMenuEvent &event)
    {
        if (qobject_cast<QAbstractItemView *>(&m_widget))
            return false;
        auto *line = qobject_cast<QLineEdit *>(&m_widget);
        if (!line)
            return true;
        QMenu *menu = line->createStandardContextMenu();
        for (QAction *action : menu->actions())
            for (const char *name : TakingOutEntries)
                if (action->objectName() == QLatin1String(name))
                    menu->removeAction(action);
        modal::execMenu(menu, event.globalPos());
        return true;
    }

    // A line edit offers PRIMARY what it selects, deep inside Qt: the event
    // is delivered here, and an offer made while it ran is emptied before
    // anything else runs, so that no other client can read it. Where there
    // is no PRIMARY the event goes on as usual; an item view offers none.
    bool withoutSelectionOffer(QObject *watched, QEvent *event)
    {
        QClipboard *clipboard = QGuiApplication::clipboard();
        if (m_delivering || qobject_cast<QAbstractItemView *>(&m_widget) || !clipboard->supportsSelection())
            return false;
        const QMimeData *before =
            clipboard->ownsSelection() ? clipboard->mimeData(QClipboard::Selection) : nullptr;
        const QPointer<ClosedTextDoor> self(this);
        m_delivering = true;
        QCoreApplication::sendEvent(watched, event);
        if (self)
            m_delivering = false;
        if (clipboard->ownsSelection() && clipboard->mimeData(QClipboard::Selection) != before)
            clipboard->setMimeData(new QMimeData, QClipboard::Selection);
        // Delivered in there, and passed on to the parents where it was not
        // taken: it must not be passed on twice.
        event->accept();
        return true;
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
