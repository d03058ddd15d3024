// The doors of the text-selectable widgets: a closed widget gives nothing to
// the copy and cut keys or its context menu and cannot be selected where it
// is a pane or a label; a widget of the user's own text copies as Qt does.
// What the X11 selection and drags hand another program on the display is
// in tests/client/xcb.
#include "gui/rules/textdoor.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gui/text/textreader.h"
#include "support/client/editorframewindow.h"
#include "support/textroads.h"

namespace {

using textroads::Secret;
const QString Before = QStringLiteral("before");

// The widget's whole text selected, as a user's select-all key would.
void selectAll(QWidget *widget)
{
    QTest::keySequence(widget, QKeySequence(QKeySequence::SelectAll));
}

// The roads a user has to take text out, each tried on a fresh widget.
enum class Road
{
    MenuEntries, // every entry of the context menu, the text selected
    CopyKey,     // the text selected
    CutKey,      // the text selected
    SelectAllThenCopyKey,
};

const struct
{
    Road road;
    const char *name;
} Roads[] = {
    {Road::MenuEntries, "every context-menu entry"},
    {Road::CopyKey, "copy key"},
    {Road::CutKey, "cut key"},
    {Road::SelectAllThenCopyKey, "select-all key, then copy key"},
};

// A widget with its door, as a window builds it; `owner` keeps what the
// widget lives in, when that is more than the widget.
struct Built
{
    QWidget *widget = nullptr;
    std::unique_ptr<QWidget> owner;
};

struct Case
{
    std::string name;
    std::function<Built()> build;
    // The roads by which the text leaves; every other road hands out nothing.
    std::vector<Road> out;
};

// One of the kinds behind `door` (textdoor::Close or textdoor::Own).
Built behind(const textroads::WidgetKind &kind, void (*door)(QWidget &))
{
    Built built;
    built.owner.reset(kind.make());
    built.widget = built.owner.get();
    door(*built.widget);
    return built;
}

// A reader as a window sets it: selectable exactly where it may be copied.
Built reader(bool copyAllowed)
{
    auto *reader = new TextReader(nullptr);
    reader->setPlainText(Secret);
    reader->setReadOnly(true);
    reader->setTextInteractionFlags(copyAllowed ? Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard
                                                : Qt::NoTextInteraction);
    return {reader, std::unique_ptr<QWidget>(reader)};
}

// An editor in its window, whose Cut and Copy run the audited cut and copy
// as the editor windows connect them.
Built editor(bool copyAllowed)
{
    auto window = std::make_unique<EditorFrameWindow>();
    DocumentEditor *editor = window->getEditor();
    editor->setPlainText(Secret);
    QObject::connect(window->getCutAction(), &QAction::triggered, editor,
                     &AbstractTextEditor::cutToClipboard);
    QObject::connect(window->getCopyAction(), &QAction::triggered, editor,
                     &AbstractTextReader::copyToClipboard);
    window->getCutAction()->setEnabled(copyAllowed);
    window->getCopyAction()->setEnabled(copyAllowed);
    return {editor, std::move(window)};
}

// What the widget shows now.
QString shownText(QWidget *widget)
{
    if (auto *line = qobject_cast<QLineEdit *>(widget))
        return line->text();
    if (auto *pane = qobject_cast<QTextEdit *>(widget))
        return pane->toPlainText();
    if (auto *plainPane = qobject_cast<QPlainTextEdit *>(widget))
        return plainPane->toPlainText();
    if (auto *label = qobject_cast<QLabel *>(widget))
        return label->text();
    if (auto *view = qobject_cast<QAbstractItemView *>(widget))
        return view->model()->index(0, 0).data().toString();
    return QString();
}

std::vector<Case> cases()
{
    std::vector<Case> all;
    for (const textroads::WidgetKind &kind : textroads::WidgetKinds())
        all.push_back(
            {std::string("closed ") + kind.name, [&kind] { return behind(kind, textdoor::Close); }, {}});
    // The user's own text leaves as Qt lets it: the test's roads are real.
    const std::vector<Road> copies = {Road::MenuEntries, Road::CopyKey, Road::SelectAllThenCopyKey};
    const std::vector<Road> cuts = {Road::MenuEntries, Road::CopyKey, Road::CutKey,
                                    Road::SelectAllThenCopyKey};
    const std::vector<std::vector<Road>> ownOut = {
        copies,                                      // read-only line edit
        cuts,                                        // editable line edit
        copies,                                      // read-only text pane
        cuts,                                        // plain-text pane
        {Road::CopyKey, Road::SelectAllThenCopyKey}, // selectable label: no menu shows
        {Road::CopyKey, Road::SelectAllThenCopyKey}, // list: no menu of its own
    };
    for (std::size_t k = 0; k < textroads::WidgetKinds().size(); ++k) {
        const textroads::WidgetKind &kind = textroads::WidgetKinds()[k];
        all.push_back(
            {std::string("own ") + kind.name, [&kind] { return behind(kind, textdoor::Own); }, ownOut.at(k)});
    }
    // A reader's menu is its window's; its copy key is the audited copy.
    all.push_back({"audited reader, copy allowed",
                   [] { return reader(true); },
                   {Road::CopyKey, Road::SelectAllThenCopyKey}});
    all.push_back({"audited reader, copy not allowed", [] { return reader(false); }, {}});
    all.push_back({"audited editor, Copy on", [] { return editor(true); }, cuts});
    all.push_back({"audited editor, Copy off", [] { return editor(false); }, {}});
    return all;
}

} // namespace

// Every road a user has, tried on every widget kind behind every door: a
// closed widget hands nothing out, whatever its menu offers; the user's own
// text leaves as Qt lets it; an audited widget's text leaves only while
// copying is allowed, and each time with one audit. A cut that hands
// nothing out takes nothing away.
TEST(TextDoorTest, EveryRoadHandsOutOnlyWhatTheDoorLets)
{
    for (const Case &c : cases()) {
        for (const auto &road : Roads) {
            SCOPED_TRACE(c.name + ", " + road.name);
            Built built = c.build();
            QWidget *widget = built.widget;
            built.owner->show();
            widget->setFocus();
            auto *audited = qobject_cast<AbstractTextReader *>(widget);
            std::vector<std::unique_ptr<QSignalSpy>> spies;
            if (audited) {
                spies.push_back(
                    std::make_unique<QSignalSpy>(audited, &AbstractTextReader::copyBytesToClipboard));
                if (auto *editor = qobject_cast<AbstractTextEditor *>(widget))
                    spies.push_back(
                        std::make_unique<QSignalSpy>(editor, &AbstractTextEditor::cutBytesToClipboard));
            }
            QApplication::clipboard()->setText(Before);
            int handedOut = 0;
            const auto handed = [&handedOut] {
                const QString clipboard = QApplication::clipboard()->text();
                QApplication::clipboard()->setText(Before);
                if (clipboard == Before)
                    return;
                EXPECT_EQ(clipboard, Secret);
                ++handedOut;
            };
            switch (road.road) {
            case Road::MenuEntries: {
                const QStringList entries = textroads::MenuEntries(widget);
                for (int i = 0; i < entries.size(); ++i) {
                    SCOPED_TRACE(entries.at(i).toStdString());
                    textroads::SelectEverything(widget);
                    textroads::TriggerMenuEntry(widget, i);
                    handed();
                }
                break;
            }
            case Road::CopyKey:
            case Road::CutKey:
                textroads::SelectEverything(widget);
                textroads::PressKey(widget,
                                    road.road == Road::CopyKey ? QKeySequence::Copy : QKeySequence::Cut);
                handed();
                break;
            case Road::SelectAllThenCopyKey:
                textroads::PressKey(widget, QKeySequence::SelectAll);
                textroads::PressKey(widget, QKeySequence::Copy);
                handed();
                break;
            }
            const bool leaves = std::find(c.out.begin(), c.out.end(), road.road) != c.out.end();
            if (leaves) {
                EXPECT_GE(handedOut, 1);
            } else {
                EXPECT_EQ(handedOut, 0);
            }
            // A cut that hands nothing out takes nothing away.
            if (road.road == Road::CutKey && !leaves) {
                EXPECT_EQ(shownText(widget), Secret);
            }
            if (audited) {
                int audits = 0;
                for (const auto &spy : spies)
                    audits += static_cast<int>(spy->size());
                EXPECT_EQ(audits, handedOut) << "one audit each time the text left";
            }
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
