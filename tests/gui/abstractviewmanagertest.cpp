// Opening, raising and closing windows by the record they show: a manager
// opens a window only when none of its record is open, joins it to its host's
// bus, and raises or closes every match of the window's own class.
#include "gui/abstractviewmanager.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QPointer>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gui/abstractmainwindow.h"
#include "gui/connector.h"
#include "gui/iviewhost.h"
#include "support/acelogrecorder.h"

namespace {

class RecordView : public AbstractMainWindow
{
    Q_OBJECT

public:
    explicit RecordView(int recordId, QWidget *parent = nullptr)
        : AbstractMainWindow(parent)
        , m_recordId(recordId)
    {
        setAttribute(Qt::WA_DeleteOnClose);
    }
    int recordId() const { return m_recordId; }

    std::vector<int> repliesHeard;
    // A window that keeps its close refused, as one whose user kept his edits.
    bool refuseClose = false;

    void closeEvent(QCloseEvent *event) override
    {
        if (refuseClose)
            event->ignore();
        else
            event->accept();
    }

    void processReply(const common::Opcode majorOpcode, const common::Opcode, const std::string &,
                      const std::string &) override
    {
        repliesHeard.push_back(majorOpcode);
    }

private:
    int m_recordId;
};

// Shows the same record ids as RecordView, but is another kind of window.
class OtherRecordView : public RecordView
{
    Q_OBJECT

public:
    using RecordView::RecordView;
};

class Host
    : public QObject
    , public IViewHost
{
public:
    Connector *getViewConnector() const override { return m_bus; }

private:
    Connector *m_bus = new Connector(const_cast<Host *>(this));
};

class Manager : public AbstractViewManager
{
public:
    using AbstractViewManager::AbstractViewManager;
    using AbstractViewManager::openOrRaise;
    using AbstractViewManager::openOrRaiseWith;
    using AbstractViewManager::openView;
};

class ViewManagerWindowsTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (qobject_cast<RecordView *>(widget))
                widget->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    static int openViews()
    {
        int count = 0;
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (qobject_cast<RecordView *>(widget) && widget->isVisible())
                ++count;
        return count;
    }

    Host m_host;
    Manager *m_manager = new Manager(&m_host);
};

TEST_F(ViewManagerWindowsTest, OpensAJoinedWindowOnlyWhenNoneShowsTheRecord)
{
    RecordView *first = m_manager->openOrRaise<RecordView>(12, 12);
    ASSERT_NE(nullptr, first);
    EXPECT_TRUE(first->isVisible());

    EXPECT_EQ(nullptr, m_manager->openOrRaise<RecordView>(12, 12));
    EXPECT_EQ(1, openViews());

    bool made = false;
    EXPECT_EQ(nullptr, m_manager->openOrRaiseWith<RecordView>(12, [&] {
        made = true;
        return new RecordView(12);
    }));
    EXPECT_FALSE(made);

    RecordView *second = m_manager->openOrRaise<RecordView>(13, 13);
    ASSERT_NE(nullptr, second);
    EXPECT_EQ(2, openViews());

    // Joined below the host's bus: both hear its replies and reach it with requests.
    std::vector<int> requests;
    QObject::connect(
        m_host.getViewConnector(), &Connector::deliverRequest,
        [&](common::Opcode major, common::Opcode, const std::string &) { requests.push_back(major); });
    m_host.getViewConnector()->receiveReply(41);
    emit second->deliverRequest(-26);
    EXPECT_EQ(std::vector<int>{41}, first->repliesHeard);
    EXPECT_EQ(std::vector<int>{41}, second->repliesHeard);
    EXPECT_EQ(std::vector<int>{-26}, requests);
}

TEST_F(ViewManagerWindowsTest, FindersActOnEveryMatchOfTheirOwnClassOnly)
{
    auto *firstOfSeven = new RecordView(7);
    auto *secondOfSeven = new RecordView(7);
    auto *other = new RecordView(8);
    auto *otherKindOfSeven = new OtherRecordView(7);
    for (RecordView *view : {firstOfSeven, secondOfSeven, other, static_cast<RecordView *>(otherKindOfSeven)})
        m_manager->openView(view);
    const QPointer<RecordView> watched[] = {firstOfSeven, secondOfSeven, other, otherKindOfSeven};

    EXPECT_FALSE(AbstractViewManager::findViews<OtherRecordView>(8, AbstractViewManager::CloseViews));
    EXPECT_TRUE(AbstractViewManager::findViews<OtherRecordView>(7, AbstractViewManager::RaiseViews));
    EXPECT_EQ(4, openViews());

    // OtherRecordView is a RecordView too: the class cast decides, so closing
    // record 7's RecordViews takes all three.
    EXPECT_TRUE(AbstractViewManager::findViews<RecordView>(7, AbstractViewManager::CloseViews));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watched[0].isNull());
    EXPECT_TRUE(watched[1].isNull());
    EXPECT_FALSE(watched[2].isNull());
    EXPECT_TRUE(watched[3].isNull());
}

// A closed window is deleted only when the event loop comes round again; a
// request for its record in the same turn opens a new window instead of
// raising the one on its way out. A window whose close was refused stays.
TEST_F(ViewManagerWindowsTest, AClosingWindowIsNoMatchButARefusedCloseKeepsIt)
{
    const QPointer<RecordView> closing = m_manager->openOrRaise<RecordView>(12, 12);
    ASSERT_TRUE(closing);
    ASSERT_TRUE(closing->close());
    ASSERT_FALSE(closing.isNull());
    EXPECT_FALSE(AbstractViewManager::findViews<RecordView>(12, AbstractViewManager::RaiseViews));
    RecordView *fresh = m_manager->openOrRaise<RecordView>(12, 12);
    ASSERT_NE(nullptr, fresh);
    EXPECT_TRUE(fresh->isVisible());

    fresh->refuseClose = true;
    EXPECT_FALSE(fresh->close());
    EXPECT_EQ(nullptr, m_manager->openOrRaise<RecordView>(12, 12));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(closing.isNull());
    EXPECT_EQ(1, openViews());
    fresh->refuseClose = false;
}

TEST_F(ViewManagerWindowsTest, NoOpenWindowFindsNothing)
{
    EXPECT_FALSE(AbstractViewManager::findViews<RecordView>(7, AbstractViewManager::RaiseViews));
    EXPECT_FALSE(AbstractViewManager::findViews<RecordView>(7, AbstractViewManager::CloseViews));
}

TEST_F(ViewManagerWindowsTest, AManagerWithoutAHostShowsTheWindowUnjoinedAndSaysSo)
{
    Manager orphan;
    AceLogRecorder log;
    auto *view = new RecordView(5);
    EXPECT_FALSE(orphan.openView(view));
    EXPECT_TRUE(view->isVisible());
    EXPECT_TRUE(log.contains(LM_ERROR, "host != nullptr"));
}

} // namespace

#include "abstractviewmanagertest.moc"
