// The view-window base: menus, tool bar and status bar, modes, caption, the
// action factories, the minimum size and deletion on close.
#include "gui/abstractviewwindow.h"
#include "core/lib/linguist.h"
#include "gui/connector.h"
#include "support/modaldialoghelper.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QTextEdit>
#include <QToolBar>

#include <gtest/gtest.h>

namespace {

// Exposes the protected members a subclass works with, and counts replies.
class TestWindow : public AbstractViewWindow
{
public:
    using AbstractViewWindow::AbstractViewWindow;
    using AbstractViewWindow::m_editMenu;
    using AbstractViewWindow::m_fileMenu;
    using AbstractViewWindow::m_helpMenu;
    using AbstractViewWindow::m_standardToolBar;
    using AbstractViewWindow::m_statusBar;
    using AbstractViewWindow::m_toolsMenu;
    using AbstractViewWindow::m_viewMenu;

    // Points to a counter owned by the test, so the count can still be read after the window is
    // deleted. While null, replies are not counted.
    int *replies = nullptr;
    // Each hook call in the order it came, with the mode number it was given.
    std::vector<std::pair<std::string, int>> modeCalls;

    void processReply(const common::Opcode, const common::Opcode, const std::string &,
                      const std::string &) override
    {
        if (replies)
            ++*replies;
    }
    void enterMode(int mode) override { modeCalls.emplace_back("enter", mode); }
    void leaveMode(int mode) override { modeCalls.emplace_back("leave", mode); }
};

TEST(AbstractViewWindowTest, BuildsFiveMenusOwnedByTheWindowInMenuBarOrder)
{
    // Declared outside the block so that it outlives the window: it turns null only if the
    // window's destruction takes the menu along.
    QPointer<QMenu> file;
    {
        TestWindow window;
        const QList<QAction *> entries = window.menuBar()->actions();
        // Must stop the test on a mismatch, since the loop below indexes five entries.
        ASSERT_EQ(5, entries.size());
        const QMenu *menus[] = {window.m_fileMenu, window.m_editMenu, window.m_viewMenu, window.m_toolsMenu,
                                window.m_helpMenu};
        const char *titles[] = {"File", "Edit", "View", "Tools", "Help"};
        for (int i = 0; i < 5; ++i) {
            SCOPED_TRACE(titles[i]);
            EXPECT_EQ(menus[i]->menuAction(), entries[i]);
            EXPECT_EQ(&window, menus[i]->parent());
            // Both sides go through the translation, so the check does not depend on the language
            // installed.
            EXPECT_EQ(Linguist::tr(titles[i]), menus[i]->title());
        }
        EXPECT_EQ(&window, window.m_standardToolBar->parent());
        EXPECT_EQ(window.statusBar(), window.m_statusBar);
        file = window.m_fileMenu;
    }
    EXPECT_TRUE(file.isNull());
}

TEST(AbstractViewWindowTest, StandardToolBarJoinsTheWindowOnlyWhenInitialized)
{
    TestWindow window;
    window.show();
    // The window is already on screen, so a hidden tool bar here means that it has not joined the
    // window yet, although it is the window's child.
    EXPECT_FALSE(window.m_standardToolBar->isVisible());
    window.initializeStandardToolBar();
    EXPECT_EQ(QStringLiteral("StandardToolBar"), window.m_standardToolBar->objectName());
    EXPECT_EQ(Qt::TopToolBarArea, window.toolBarArea(window.m_standardToolBar));
    EXPECT_TRUE(window.m_standardToolBar->isVisible());
}

TEST(AbstractViewWindowTest, CaptionNamesServerAndUserWhenGiven)
{
    // Without a server the user is left out too, and without a caption the title stays empty
    // whatever else is given. With both, only the user's name stands between isolate marks, so its
    // writing direction cannot reach the server's name.
    const struct
    {
        const char *caption, *server, *user, *expected;
    } cases[] = {
        {"Console", "", "", "Console"},
        {"Console", "", "Jane Doe", "Console"},
        {"Console", "vuka.example", "", "Console [vuka.example]"},
        {"Console", "vuka.example", "Jane Doe", "Console [\xE2\x81\xA8Jane Doe\xE2\x81\xA9 @ vuka.example]"},
        // A mark that would close the isolate and turn the server's name is dropped.
        {"Console", "vuka.example", "Jane\xE2\x81\xA9\xE2\x80\xAE",
         "Console [\xE2\x81\xA8Jane\xE2\x81\xA9 @ vuka.example]"},
        {"", "vuka.example", "", ""},
    };
    // One window serves all the cases, so each caption must replace the one before it; the last
    // must clear a title that was set.
    TestWindow window;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.expected);
        window.setWindowCaption(QString::fromUtf8(c.caption), QString::fromUtf8(c.server),
                                QString::fromUtf8(c.user));
        EXPECT_EQ(QString::fromUtf8(c.expected), window.windowTitle());
    }
}

TEST(AbstractViewWindowTest, ActionFactoriesSetOnlyWhatTheyAreGiven)
{
    TestWindow window;
    QMenu menu;
    // Only its being non-null matters: a pixmap with a size is enough for that, whatever its
    // pixels.
    const QIcon icon(QPixmap(16, 16));

    QAction *plain = window.addAction(&window, QStringLiteral("Plain"), QString());
    EXPECT_EQ(&window, plain->parent());
    EXPECT_TRUE(plain->statusTip().isEmpty());
    EXPECT_TRUE(plain->icon().isNull());

    QAction *tipped = window.addAction(&window, &menu, QStringLiteral("Tipped"), QStringLiteral("Tip"));
    EXPECT_EQ(QStringLiteral("Tip"), tipped->statusTip());
    EXPECT_TRUE(menu.actions().contains(tipped));

    // Here the menu is passed as the parent, not as the menu to join: the action belongs to it but
    // is not listed in it.
    QAction *iconed = window.addAction(&menu, icon, QStringLiteral("Iconed"), QString());
    EXPECT_EQ(&menu, iconed->parent());
    EXPECT_FALSE(iconed->icon().isNull());
    EXPECT_FALSE(menu.actions().contains(iconed));

    // The shortcut is given as text and must arrive as the parsed key sequence.
    QAction *shortcut = window.addAction(&window, &menu, icon, QStringLiteral("Short"),
                                         QStringLiteral("Ctrl+L"), QStringLiteral("Tip"));
    EXPECT_EQ(QKeySequence(Qt::CTRL | Qt::Key_L), shortcut->shortcut());
    EXPECT_FALSE(shortcut->icon().isNull());
    EXPECT_TRUE(menu.actions().contains(shortcut));

    // QWidget's own factory stays reachable next to the window's.
    QAction *own = window.addAction(QStringLiteral("Own"));
    EXPECT_EQ(&window, own->parent());
    EXPECT_TRUE(window.actions().contains(own));
}

TEST(AbstractViewWindowTest, ModesForwardToTheModeObjectAndItsSignalsReachTheSlots)
{
    TestWindow window;
    QPushButton button;
    // The two overloads take number and name in opposite order. Both return the mode's number,
    // which the calls below use.
    const int off = window.registerMode(-1, "off");
    const int on = window.registerMode("on", -1);
    window.registerProp(off, Mode::OnEnter, &button, "enabled", false);
    window.registerProp(on, Mode::OnEnter, &button, "enabled", true);

    // A new button is enabled, so entering "off" first shows that the property is really written;
    // entering "on" then has something to turn back.
    window.setMode(off);
    EXPECT_FALSE(button.isEnabled());
    window.setMode(on);
    EXPECT_TRUE(button.isEnabled());
    EXPECT_EQ(on, window.getMode());
    EXPECT_EQ("on", window.getModeName(on));
    ASSERT_FALSE(window.modeCalls.empty());
    // Only the last call is compared: entering the new mode must come after any other hook call of
    // the switch.
    EXPECT_EQ(std::make_pair(std::string("enter"), on), window.modeCalls.back());
}

TEST(AbstractViewWindowTest, NewWindowIsAtLeast800By600AndDeletedOnClose)
{
    Connector bus;
    int replies = 0;
    // Allocated with new because closing deletes the window; the QPointer shows when that has
    // happened.
    QPointer<TestWindow> window = new TestWindow;
    window->replies = &replies;
    // The window is the receiver, so Qt drops this connection when the window is destroyed. That
    // is why the second reply leaves the count at 1.
    QObject::connect(&bus, &Connector::deliverReply, window.data(), &AbstractMainWindow::receiveReply);
    EXPECT_GE(window->minimumWidth(), 800);
    EXPECT_GE(window->minimumHeight(), 600);
    window->show();
    bus.receiveReply(41);
    EXPECT_EQ(1, replies);

    window->close();
    // Deletion on close is only posted as an event. No event loop runs here, so it has to be
    // delivered by hand before the check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    bus.receiveReply(41);
    EXPECT_EQ(1, replies);
}

TEST(AbstractViewWindowTest, AboutShowsTheLicenceInATextDialog)
{
    // Lives on the stack, so this test must not close it: closing would make Qt delete an object
    // that was not made with new.
    TestWindow window;
    window.show();
    QString body;
    ModalDialogHelper helper;
    // The steps are queued before the box opens: they read its text while it is up and then press
    // Ok to end it.
    helper
        .run(
            [&](QWidget *modal) {
                EXPECT_EQ(Linguist::tr("AboutVUKA"), modal->windowTitle());
                for (QTextEdit *edit : modal->findChildren<QTextEdit *>())
                    body += edit->toPlainText();
            },
            QStringLiteral("read the About box"))
        .pressButton(QDialogButtonBox::Ok);
    window.helpAbout();
    EXPECT_TRUE(helper.waitUntilDone());
    EXPECT_TRUE(body.startsWith(QStringLiteral("Brindlex Client 1.0.0"))) << body.left(80).toStdString();
    // Everything compiled in is credited with its licence.
    const QString credits = body.simplified();
    // The text was simplified first, which turns each line break or run of blanks into one space,
    // so a credit is found even where it wraps. The Boost entry has no closing bracket, so more
    // may follow the licence name.
    for (const char *credit :
         {"Qt (LGPL-3.0)", "OpenSSL (Apache-2.0)", "ACE (ACE licence)", "Protocol Buffers (BSD-3-Clause)",
          "Boost (BSL-1.0", "Hunspell (MPL-1.1/GPL-2.0/LGPL-2.1)", "en_US Hunspell dictionary",
          "material-design-icons 3.0.1 (Apache-2.0)"})
        EXPECT_TRUE(credits.contains(QString::fromLatin1(credit))) << credit;
}

// A window that closes itself while its About box is up (as a window whose
// key session runs out does on the clock tick) takes the box with it; the
// About action must not free the box a second time.
TEST(AbstractViewWindowTest, WindowClosedBehindItsAboutBoxIsDeletedOnce)
{
    QPointer<TestWindow> window = new TestWindow;
    window->show();
    ModalDialogHelper helper;
    // No button is pressed here: the box has to go because its window closes, while helpAbout is
    // still at work.
    helper.run([&](QWidget *) { window->close(); }, QStringLiteral("close the window behind the About box"));
    window->helpAbout();
    EXPECT_TRUE(helper.waitUntilDone());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    // Does nothing when the window is gone, as deleting null is harmless; it frees the window if
    // the check above failed.
    delete window.data();
}

} // namespace
