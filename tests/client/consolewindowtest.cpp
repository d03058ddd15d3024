/*
 * Builds the application component with its console for each test, logs a user on, and drives the
 * windows opened from the console with clicks, actions and wizard steps. SetUp has to run first,
 * since the log-on helpers and TearDown work on the console it finds. The static helpers keep no
 * state: they act on the window handed to them and tell failure by a false result or a failed
 * assertion.
 */
#include "consolewindowtest.h"

#include <QAbstractButton>
#include <QListWidget>
#include <QTest>
#include <QWizard>

#include "gui/abstractmainwindow.h"
#include "gui/dialog/selectuserswidget.h"
#include "product/client/view/document/documentbrowserview.h"
#include "product/client/view/keyring/keyringview.h"
#include "product/client/wizard/keyuserwizardpage.h"
#include "support/modaldialoghelper.h"
#include "support/wizarddriver.h"

void ConsoleWindowTest::SetUp()
{
    StandInTest::SetUp();
    m_component = std::make_unique<ApplicationComponent>();
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *console = qobject_cast<ConsoleView *>(widget))
            m_console = console;
    ASSERT_TRUE(m_console);
}

void ConsoleWindowTest::TearDown()
{
    // Hidden ones too: a test may make a window it never shows.
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *window = qobject_cast<AbstractMainWindow *>(widget); window && window != m_console)
            window->close();
    // Logged off first, so that closing the console asks nothing.
    if (m_console) {
        m_console->setMode(m_console->loggedOffMode());
        m_console->close();
    }
    // No event loop runs here to carry out deleteLater(), so the pending deletions are forced
    // while the component still exists.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_component.reset();
    StandInTest::TearDown();
}

void ConsoleWindowTest::logOnAs(std::int32_t userId)
{
    logOn(userId);
    m_console->setMode(m_console->loggedOnMode());
}

void ConsoleWindowTest::logOnAgain()
{
    // Another user is logged on by the base class and the console is only switched to its
    // logged-on mode; the demo user goes through the console's own log-on below.
    if (m_loggedOnUserId != UserId) {
        StandInTest::logOnAgain();
        m_console->setMode(m_console->loggedOnMode());
        return;
    }
    // The console hears of the ended session through a queued call.
    QCoreApplication::sendPostedEvents(m_console, QEvent::MetaCall);
    // No steps are queued: the helper only records a box that comes up.
    ModalDialogHelper none;
    EXPECT_TRUE(m_console->logOnWithNamePassword(QString::fromLatin1(UserName), QString::fromLatin1(Password),
                                                 QString::fromLatin1(ServerName), m_server.port(),
                                                 QString::fromLatin1(DefaultTimeZone)));
    EXPECT_TRUE(none.seen().isEmpty()) << "the log-on showed a box";
    EXPECT_EQ(m_console->loggedOnMode(), m_console->getMode());
}

bool ConsoleWindowTest::openKeyringFrom(DocumentBrowserView *browser, const QStringList &path)
{
    QApplication::setActiveWindow(browser);
    QListWidget *side = browser->sidePane();
    for (int row = 0; row < side->count(); ++row)
        if (side->item(row)->text() == QStringLiteral("Home Folder"))
            QTest::mouseClick(side->viewport(), Qt::LeftButton, {},
                              side->visualItemRect(side->item(row)).center());
    QListWidget *main = browser->mainPane();
    for (const QString &name : path) {
        const QList<QListWidgetItem *> items = main->findItems(name, Qt::MatchExactly);
        // A missing name and a duplicate both end here, so the wrong item is never opened.
        if (items.size() != 1)
            return false;
        main->setCurrentItem(items.front());
        // Compares addresses, not texts: with the path "A", "A" the first is opened and the second
        // only selected.
        if (&name != &path.back())
            emit main->itemActivated(items.front());
    }
    return WindowHarness(browser).trigger(QStringLiteral("openKeyringAction"));
}

void ConsoleWindowTest::closeDiscarding(KeyringView *keyring)
{
    ModalDialogHelper helper;
    // The press is queued before close(), which does not return while its question is open.
    if (keyring->isModified())
        helper.pressButton(QDialogButtonBox::Discard);
    keyring->close();
}

void ConsoleWindowTest::grantThroughWizard(QWidget *modal, const std::vector<vuka::data::User> &grantees,
                                           const std::function<void()> &atFinish)
{
    auto *wizard = qobject_cast<QWizard *>(modal);
    ASSERT_TRUE(wizard);
    WizardDriver driver(wizard);
    // The bound ends a wizard whose pages go round in circles.
    for (int step = 0; step < 20; ++step) {
        // Grantees are added only while none is selected, so a page met again does not get them
        // twice.
        if (auto *users = qobject_cast<KeyUserWizardPage *>(wizard->currentPage()))
            if (users->selectedItems().isEmpty())
                for (const vuka::data::User &grantee : grantees)
                    users->m_selectUsersWidget->addUser(grantee);
        const QAbstractButton *finish = wizard->button(QWizard::FinishButton);
        if (finish != nullptr && !finish->isHidden() && finish->isEnabled()) {
            if (atFinish)
                atFinish();
            ASSERT_TRUE(driver.finish());
            return;
        }
        ASSERT_TRUE(driver.next()) << "stuck on page " << driver.pageId();
    }
    FAIL() << "the wizard did not end";
}
