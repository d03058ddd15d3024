// The base of the tests of a window that the console opens: the application
// component with its console, a user logged on as the console would have
// done it, and the windows of one class found among the top-level widgets,
// opened through the console's own actions.
#pragma once

#include <QApplication>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "product/client/applicationcomponent.h"
#include "product/client/view/consoleview.h"
#include "support/client/standintest.h"
#include "support/windowharness.h"
#include "user3.pb.h"

class DocumentBrowserView;
class KeyringView;

class ConsoleWindowTest : public StandInTest
{
protected:
    void SetUp() override;
    // Closes every window, the console last, before the component goes.
    void TearDown() override;

    void logOnAs(std::int32_t userId = UserId);
    // Logs the demo user on through the console, as the user does after the
    // server forgot the session, so that the open windows are taken over; the
    // other demo users, whose passwords no test knows, as logOn() does.
    void logOnAgain() override;

    // The shown top-level windows of that class, in top-level order.
    template <typename Window>
    static std::vector<Window *> visibleWindows()
    {
        std::vector<Window *> found;
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *window = qobject_cast<Window *>(widget))
                if (window->isVisible())
                    found.push_back(window);
        return found;
    }

    // Triggers the console's action of that object name and returns the one
    // window of that class it opened, or null.
    template <typename Window>
    Window *openThroughConsole(const QString &actionName)
    {
        const std::vector<Window *> before = visibleWindows<Window>();
        if (!WindowHarness(m_console).trigger(actionName))
            return nullptr;
        for (Window *window : visibleWindows<Window>())
            if (std::find(before.begin(), before.end(), window) == before.end())
                return window;
        return nullptr;
    }

    // Selects in the browser's main pane the item at `path` below the Home
    // Folder, opening the folders on the way, and triggers Open Keyring, as
    // a user does: false when an item is not there once.
    static bool openKeyringFrom(DocumentBrowserView *browser, const QStringList &path);

    // Closes the keyring window; the unsaved edits it asks about go.
    static void closeDiscarding(KeyringView *keyring);

    // Walks the key-grant wizard `modal` to its Finish, choosing `grantees`
    // on its user page; `atFinish` runs just before Finish is pressed.
    static void grantThroughWizard(QWidget *modal, const std::vector<vuka::data::User> &grantees,
                                   const std::function<void()> &atFinish = {});

    std::unique_ptr<ApplicationComponent> m_component;
    QPointer<ConsoleView> m_console;
};
