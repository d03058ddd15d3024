// The doors of the text-selectable widgets: a closed widget gives nothing to
// the copy and cut keys or its context menu and cannot be selected where it
// is a pane or a label; a widget of the user's own text copies as Qt does.
// What selecting offers the X11 selection is in xcb/.
#include "gui/textdoor.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "gui/text/textreader.h"

namespace {

const QString Secret = QStringLiteral("secret words");
const QString Before = QStringLiteral("before");

struct Kind
{
    const char *name;
    std::function<QWidget *()> make;
};

// One of each widget kind that can show text, holding Secret; read-only
// where it shows, editable where the user types.
const Kind Kinds[] = {
    {"read-only line edit",
     [] {
         auto *line = new QLineEdit(Secret);
         line->setReadOnly(true);
         return line;
     }},
    {"editable line edit", [] { return new QLineEdit(Secret); }},
    {"read-only pane",
     [] {
         auto *pane = new QTextEdit;
         pane->setPlainText(Secret);
         pane->setReadOnly(true);
         return pane;
     }},
    {"plain pane", [] { return new QPlainTextEdit(Secret); }},
    {"selectable label",
     [] {
         auto *label = new QLabel(Secret);
         label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
         label->setFocusPolicy(Qt::StrongFocus);
         return label;
     }},
    {"list",
     [] {
         auto *list = new QListWidget;
         list->addItem(Secret);
         list->setCurrentRow(0);
         return list;
     }},
};

// The widget's whole text selected, as a user's select-all key would.
void selectAll(QWidget *widget)
{
    QTest::keySequence(widget, QKeySequence(QKeySequence::SelectAll));
}

// The object names of the entries of the context menu the widget shows at
// its centre; empty when it shows none.
QStringList contextMenuEntries(QWidget *widget)
{
    QStringList entries;
    QTimer::singleShot(0, [&entries] {
        if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
            for (QAction *action : menu->actions())
                if (!action->isSeparator())
                    entries.append(action->objectName());
            menu->close();
        }
    });
    QWidget *target = widget;
    if (auto *area = qobject_cast<QAbstractScrollArea *>(widget))
        target = area->viewport();
    QContextMenuEvent event(QContextMenuEvent::Keyboard, target->rect().center(),
                            target->mapToGlobal(target->rect().center()));
    QApplication::sendEvent(target, &event);
    QApplication::processEvents();
    return entries;
}

} // namespace

// Closed, no kind hands its text to the copy or cut key, and no menu offers
// to copy or cut it.
TEST(TextDoorTest, AClosedWidgetHandsOutNothing)
{
    for (const Kind &kind : Kinds) {
        SCOPED_TRACE(kind.name);
        std::unique_ptr<QWidget> widget(kind.make());
        textdoor::Close(*widget);
        EXPECT_EQ(textdoor::DoorOf(*widget), textdoor::Door::Closed);
        EXPECT_TRUE(textdoor::CanSelectText(*widget) || qobject_cast<QLabel *>(widget.get()));
        widget->show();
        widget->setFocus();
        for (const QKeySequence::StandardKey key : {QKeySequence::Copy, QKeySequence::Cut}) {
            QApplication::clipboard()->setText(Before);
            selectAll(widget.get());
            QTest::keySequence(widget.get(), QKeySequence(key));
            EXPECT_EQ(QApplication::clipboard()->text(), Before);
        }
        const QStringList entries = contextMenuEntries(widget.get());
        EXPECT_FALSE(entries.contains(QStringLiteral("edit-copy"))) << entries.join(u' ').toStdString();
        EXPECT_FALSE(entries.contains(QStringLiteral("edit-cut"))) << entries.join(u' ').toStdString();
        // The text itself stays: a cut that hands nothing out takes nothing away.
        if (auto *line = qobject_cast<QLineEdit *>(widget.get())) {
            EXPECT_EQ(line->text(), Secret);
            EXPECT_FALSE(line->dragEnabled());
        }
    }
}

// A pane or a label that shows protected text cannot be selected at all,
// also where Qt gives selecting back later (a pane made read-only).
TEST(TextDoorTest, AClosedPaneOrLabelCannotBeSelected)
{
    QTextEdit pane;
    pane.setPlainText(Secret);
    textdoor::Close(pane);
    pane.setReadOnly(true);
    QLabel label(Secret);
    label.setTextInteractionFlags(Qt::TextBrowserInteraction);
    textdoor::Close(label);
    EXPECT_FALSE(label.textInteractionFlags() & Qt::TextSelectableByMouse);
    EXPECT_TRUE(label.textInteractionFlags() & Qt::LinksAccessibleByMouse) << "links still work";
    pane.show();
    pane.setFocus();
    selectAll(&pane);
    EXPECT_FALSE(pane.textCursor().hasSelection());
    QTest::mouseDClick(pane.viewport(), Qt::LeftButton, {}, pane.cursorRect().center());
    EXPECT_FALSE(pane.textCursor().hasSelection());
}

// The user's own text copies as Qt copies it; a rich-text reader is under
// its own audited copy.
TEST(TextDoorTest, OwnTextCopiesAndReadersAreAudited)
{
    QLineEdit typed(Secret);
    textdoor::Own(typed);
    EXPECT_EQ(textdoor::DoorOf(typed), textdoor::Door::Own);
    typed.show();
    typed.setFocus();
    typed.selectAll();
    QTest::keySequence(&typed, QKeySequence(QKeySequence::Copy));
    EXPECT_EQ(QApplication::clipboard()->text(), Secret);

    TextReader reader(nullptr);
    EXPECT_EQ(textdoor::DoorOf(reader), textdoor::Door::Audited);

    QLineEdit doorless;
    EXPECT_EQ(textdoor::DoorOf(doorless), textdoor::Door::None);
    QLineEdit password;
    password.setEchoMode(QLineEdit::Password);
    EXPECT_FALSE(textdoor::CanSelectText(password));
    QLabel plain(Secret);
    EXPECT_FALSE(textdoor::CanSelectText(plain));
}
