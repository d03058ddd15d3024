// Document browsers against the stand-in, joined to the real buses and opened
// from the console as a user does, with the few gestures the browser tests
// share: open a browser, click a shortcut, activate an item, read a pane.
#pragma once

#include <QListWidget>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

#include "folderkey3.pb.h"
#include "product/client/applicationcomponent.h"
#include "product/client/view/consoleview.h"
#include "product/client/view/documentbrowserview.h"
#include "support/client/standintest.h"

class DocumentBrowserFixture : public StandInTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The visible browsers, in the order Qt lists the top-level widgets.
    static std::vector<DocumentBrowserView *> browsers();
    // Opens a browser through the console's Document Browser action and
    // makes it the active window.
    DocumentBrowserView *openBrowser();
    static void activate(QWidget *window);

    static QStringList texts(const QListWidget *pane);
    static QListWidgetItem *itemNamed(const QListWidget *pane, const QString &text);
    static void click(SidePaneListWidget *pane, const QString &text);
    static void activateItem(MainPaneListWidget *pane, const QString &text);

    vuka::data::FolderKey folderKeyIn(StandInDemoData::KeyState state) const;
    vuka::data::FolderKey activeFolderKey() const { return folderKeyIn(StandInDemoData::KeyActive); }

    std::unique_ptr<ApplicationComponent> m_component;
    QPointer<ConsoleView> m_console;
};
