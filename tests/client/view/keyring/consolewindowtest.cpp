/*
 * Starts the application component, picks its console out of the top-level widgets and logs on.
 * Teardown closes keyrings first, then the other windows, the console last.
 */
#include "consolewindowtest.h"

#include "product/client/view/keyringview.h"
#include "support/modaldialoghelper.h"

void ConsoleWindowTest::SetUp()
{
    StandInTest::SetUp();
    m_component = std::make_unique<ApplicationComponent>();
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *console = qobject_cast<ConsoleView *>(widget))
            m_console = console;
    ASSERT_TRUE(m_console);
    logOn();
    m_console->setMode(m_console->loggedOnMode());
}

void ConsoleWindowTest::TearDown()
{
    for (KeyringView *keyring : openViews<KeyringView>()) {
        ModalDialogHelper helper;
        // A question raised by close() would block the call, so its answer is arranged first.
        if (keyring->isModified())
            helper.pressButton(QDialogButtonBox::Discard);
        keyring->close();
    }
    for (AbstractViewWindow *window : openViews<AbstractViewWindow>())
        if (window != m_console)
            window->close();
    if (m_console) {
        m_console->setMode(m_console->loggedOffMode());
        m_console->close();
    }
    // Deletions still queued by deleteLater run here, while the component exists.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_component.reset();
    StandInTest::TearDown();
}
