// The base of the key window tests: the application component against the
// stand-in with its console logged on, and every window a test opened
// closed again (an edited keyring without a question).
#pragma once

#include <QApplication>
#include <QPointer>

#include <memory>
#include <vector>

#include "product/client/applicationcomponent.h"
#include "product/client/view/consoleview.h"
#include "support/client/standintest.h"

class ConsoleWindowTest : public StandInTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The shown top-level windows of that class, oldest first.
    template <typename View>
    static std::vector<View *> openViews()
    {
        std::vector<View *> found;
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *view = qobject_cast<View *>(widget))
                if (view->isVisible())
                    found.push_back(view);
        return found;
    }

    std::unique_ptr<ApplicationComponent> m_component;
    QPointer<ConsoleView> m_console;
};
