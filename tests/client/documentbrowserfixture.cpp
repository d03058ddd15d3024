/*
 * Starts the application component for each test, finds the console it shows among Qt's top-level
 * widgets and logs on, so that tests work on real windows. Browsers are never registered anywhere:
 * browsers() rescans the top-level widgets on each call, and openBrowser() compares two such scans
 * to pick out the new window. The gesture helpers find list entries by their text and then click
 * them or emit their signal. TearDown closes the windows before it destroys the component.
 */
#include "documentbrowserfixture.h"

#include <QApplication>
#include <QTest>

#include <algorithm>

#include "support/windowharness.h"

namespace vd = vuka::data;
using D = StandInDemoData;

void DocumentBrowserFixture::SetUp()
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

void DocumentBrowserFixture::TearDown()
{
    for (DocumentBrowserView *browser : browsers())
        browser->close();
    // GoogleTest runs TearDown even after a fatal failure in SetUp, so the console may never have
    // been found; the QPointer also turns null if the console is deleted.
    if (m_console) {
        m_console->setMode(m_console->loggedOffMode());
        m_console->close();
    }
    // No event loop runs here, so deletions posted with deleteLater have to be delivered by hand,
    // while the component still exists.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_component.reset();
    StandInTest::TearDown();
}

std::vector<DocumentBrowserView *> DocumentBrowserFixture::browsers()
{
    std::vector<DocumentBrowserView *> found;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *browser = qobject_cast<DocumentBrowserView *>(widget))
            if (browser->isVisible())
                found.push_back(browser);
    return found;
}

DocumentBrowserView *DocumentBrowserFixture::openBrowser()
{
    const std::vector<DocumentBrowserView *> before = browsers();
    if (!WindowHarness(m_console).trigger(QStringLiteral("documentBrowserAction")))
        return nullptr;
    // With A open before and A and B open after, B is the one not in the earlier list.
    for (DocumentBrowserView *browser : browsers())
        if (std::find(before.begin(), before.end(), browser) == before.end()) {
            activate(browser);
            return browser;
        }
    return nullptr;
}

void DocumentBrowserFixture::activate(QWidget *window)
{
    window->show();
    QApplication::setActiveWindow(window);
}

QStringList DocumentBrowserFixture::texts(const QListWidget *pane)
{
    QStringList result;
    for (int row = 0; row < pane->count(); ++row)
        result << pane->item(row)->text();
    return result;
}

QListWidgetItem *DocumentBrowserFixture::itemNamed(const QListWidget *pane, const QString &text)
{
    for (int row = 0; row < pane->count(); ++row)
        if (pane->item(row)->text() == text)
            return pane->item(row);
    ADD_FAILURE() << "no item " << text.toStdString();
    return nullptr;
}

void DocumentBrowserFixture::click(SidePaneListWidget *pane, const QString &text)
{
    QListWidgetItem *entry = itemNamed(pane, text);
    ASSERT_TRUE(entry);
    // visualItemRect gives viewport coordinates, so the click has to go to the viewport and not to
    // the list widget itself.
    QTest::mouseClick(pane->viewport(), Qt::LeftButton, {}, pane->visualItemRect(entry).center());
}

void DocumentBrowserFixture::activateItem(MainPaneListWidget *pane, const QString &text)
{
    QListWidgetItem *entry = itemNamed(pane, text);
    ASSERT_TRUE(entry);
    pane->setCurrentItem(entry);
    // Emitting the signal directly avoids the platform's choice between single and double click
    // for activation.
    emit pane->itemActivated(entry);
}

// The state indexes the demo folder ids. The store must already hold a key for that folder,
// because front() needs a non-empty result.
vd::FolderKey DocumentBrowserFixture::folderKeyIn(D::KeyState state) const
{
    return m_store
        .select<vd::FolderKey>([state](const vd::FolderKey &k) {
            return k.folder_key_folder().folder_id() == D::RichardFolderIds[state];
        })
        .front();
}
