/*
 * Sends widgets the key presses and context menu events a user would cause, and reads or triggers
 * what the menu offers. MenuEntries and TriggerMenuEntry both go through withMenu and count
 * entries with the same filter, so a position in the list from the first is the index the second
 * takes. Each call asks for the menu anew, so an index holds only while the widget's state, such
 * as its selection, leaves the entries as they were.
 */
#include "support/textroads.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

namespace textroads {

const QString Secret = QStringLiteral("secret words");

namespace {

// The entries a click can trigger, in the menu's order.
QList<QAction *> clickable(const QMenu &menu)
{
    QList<QAction *> entries;
    for (QAction *action : menu.actions())
        if (!action->isSeparator() && action->menu() == nullptr)
            entries.append(action);
    return entries;
}

// Right-clicks the widget's centre and runs `act` on the menu it shows, if
// any; the menu is closed after.
void withMenu(QWidget *widget, const std::function<void(QMenu &)> &act)
{
    // Queued before the event is sent, because a widget that opens its menu with exec() keeps
    // sendEvent from returning until the menu closes; the timer then fires inside the menu's own
    // loop.
    QTimer::singleShot(0, [&act] {
        if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
            act(*menu);
            // Running act may already have closed the menu or raised another popup, so only a menu
            // still on top is closed.
            if (QApplication::activePopupWidget() == menu)
                menu->close();
        }
    });
    QWidget *target = widget;
    // In a scroll area the mouse lands on the viewport, so the centre is taken from there.
    if (auto *area = qobject_cast<QAbstractScrollArea *>(widget))
        target = area->viewport();
    const QPoint centre = target->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, centre, target->mapToGlobal(centre));
    QApplication::sendEvent(target, &event);
    // A menu that was not shown leaves the timer to fire here; the focus
    // changes of a menu that closed, and its deletion, are all over after.
    QApplication::processEvents();
    // Plain processEvents() leaves deferred deletes of this loop level pending, so they are
    // delivered explicitly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

} // namespace

const std::vector<WidgetKind> &WidgetKinds()
{
    static const std::vector<WidgetKind> kinds = {
        {"read-only line edit",
         [] {
             auto *line = new QLineEdit(Secret);
             line->setReadOnly(true);
             return line;
         }},
        {"editable line edit", [] { return new QLineEdit(Secret); }},
        {"read-only text pane",
         [] {
             auto *pane = new QTextEdit;
             pane->setPlainText(Secret);
             pane->setReadOnly(true);
             return pane;
         }},
        {"plain-text pane", [] { return new QPlainTextEdit(Secret); }},
        {"selectable label",
         [] {
             auto *label = new QLabel(Secret);
             label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
             // Must follow the interaction flags, since setting those makes QLabel choose a focus
             // policy of its own.
             label->setFocusPolicy(Qt::StrongFocus);
             return label;
         }},
        {"list",
         [] {
             auto *list = new QListWidget;
             list->addItem(Secret);
             return list;
         }},
    };
    return kinds;
}

void SelectEverything(QWidget *widget)
{
    if (auto *line = qobject_cast<QLineEdit *>(widget))
        line->selectAll();
    else if (auto *pane = qobject_cast<QTextEdit *>(widget))
        pane->selectAll();
    else if (auto *plainPane = qobject_cast<QPlainTextEdit *>(widget))
        plainPane->selectAll();
    else if (auto *label = qobject_cast<QLabel *>(widget))
        label->setSelection(0, static_cast<int>(label->text().size()));
    else if (auto *view = qobject_cast<QAbstractItemView *>(widget))
        view->setCurrentIndex(view->model()->index(0, 0));
}

void PressKey(QWidget *widget, QKeySequence::StandardKey key)
{
    QTest::keySequence(widget, QKeySequence(key));
    QApplication::processEvents();
}

QStringList MenuEntries(QWidget *widget)
{
    QStringList texts;
    withMenu(widget, [&texts](QMenu &menu) {
        for (const QAction *action : clickable(menu))
            texts.append(action->text());
    });
    return texts;
}

void TriggerMenuEntry(QWidget *widget, int index)
{
    withMenu(widget, [index](QMenu &menu) {
        const QList<QAction *> entries = clickable(menu);
        // Past the end nothing is triggered: with three entries, 2 is the last index that acts.
        if (index < entries.size())
            entries.at(index)->trigger();
    });
    QApplication::processEvents();
}

} // namespace textroads
