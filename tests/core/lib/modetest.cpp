/*
 * Tests a tree of numbered modes that sets object properties and emits signals as the current mode
 * changes. A mode is registered with a parent, or -1 for none; properties are attached to entering
 * or leaving it, and transitions may limit where it can go next. setMode leaves the current mode
 * up to its root, then enters from the root down to the target, and the fixture writes both
 * signals into one trace so that their order can be compared. Rejected calls leave the state as it
 * was, and the tests compare the Qt warnings they give.
 */
#include "core/lib/mode.h"

#include "support/warningcapture.h"

#include <QAction>
#include <QObject>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Records the order of enter and leave signals as "+name" and "-name".
class ModeTest : public ::testing::Test
{
protected:
    ModeTest()
    {
        QObject::connect(&m_mode, &Mode::enterMode, [this](int mode) {
            m_trace << QStringLiteral("+") + QString::fromStdString(m_mode.getModeName(mode));
        });
        QObject::connect(&m_mode, &Mode::leaveMode, [this](int mode) {
            m_trace << QStringLiteral("-") + QString::fromStdString(m_mode.getModeName(mode));
        });
    }

    QObject m_owner;
    Mode m_mode{&m_owner};
    QStringList m_trace;
};

} // namespace

TEST_F(ModeTest, ModesAreNumberedFromTheCounterAndNamedByNumber)
{
    // No mode is current until setMode is called, and -1 stands for that.
    EXPECT_EQ(-1, m_mode.getMode());
    EXPECT_EQ(0, m_mode.registerMode(-1, ""));
    // The name and the parent may come in either order; both forms take the next number.
    EXPECT_EQ(1, m_mode.registerMode("", -1));
    EXPECT_EQ(2, m_mode.registerMode(0, "Editing"));
    EXPECT_EQ("0", m_mode.getModeName(0));
    EXPECT_EQ("1", m_mode.getModeName(1));
    EXPECT_EQ("Editing", m_mode.getModeName(2));
}

TEST_F(ModeTest, MisuseIsWarnedAndIgnored)
{
    const int idle = m_mode.registerMode(-1, "Idle");
    QAction action;
    const WarningCapture capture;

    // With three arguments the first is the mode's number and the last its parent, so this asks
    // mode 5 to be its own parent.
    m_mode.registerMode(5, "Self", 5);
    // The number of Idle is taken; the later check that its name is still Idle shows that Again
    // was not stored.
    m_mode.registerMode(idle, "Again", -1);
    m_mode.registerProp(9, Mode::OnEnter, &action, "enabled", true);
    m_mode.registerProp(idle, Mode::OnEnter, nullptr, "enabled", true);
    m_mode.registerProp(idle, Mode::OnEnter, &action, "", true);
    m_mode.registerProp(idle, Mode::OnEnter, &action, "enabled", QVariant());
    m_mode.registerProp(idle, Mode::OnEnter, &action, "colour", true);
    m_mode.registerTran(9, idle);
    m_mode.registerTran(idle, 9);
    m_mode.setMode(9);
    m_mode.enter(9);
    // Leaving an unknown mode is silent: this is the one call in the block without a line in the
    // expected list.
    m_mode.leave(9);
    // This also adds the last expected warning, so it has to run before the lists are compared.
    EXPECT_EQ("", m_mode.getModeName(9));

    const QStringList expected = {
        QStringLiteral("Mode::registerMode: a mode cannot have itself as a parent!"),
        QStringLiteral("Mode::registerMode: mode Idle is already registered!"),
        QStringLiteral("Mode::registerProp: unregistered mode 9!"),
        QStringLiteral("Mode::registerProp: null object!"),
        QStringLiteral("Mode::registerProp: empty name!"),
        QStringLiteral("Mode::registerProp: invalid value!"),
        QStringLiteral("Mode::registerProp: invalid property!"),
        QStringLiteral("Mode::registerTran: mode set does not contain source mode!"),
        QStringLiteral("Mode::registerTran: mode set does not contain target mode!"),
        QStringLiteral("Mode::setMode: unregistered mode 9!"),
        QStringLiteral("Mode::enter: mode set does not contain mode!"),
        QStringLiteral("Mode::getModeName: unregistered mode 9!"),
    };
    EXPECT_EQ(expected, capture.warnings());
    EXPECT_EQ("Idle", m_mode.getModeName(idle));
    EXPECT_EQ(-1, m_mode.getMode());
    EXPECT_TRUE(m_trace.isEmpty());
}

TEST_F(ModeTest, DuplicatePropertyValuesKeepTheFirst)
{
    const int idle = m_mode.registerMode(-1, "Idle");
    QAction action;
    const WarningCapture capture;
    const struct
    {
        Mode::Condition condition;
        const char *warning;
    } cases[] = {
        {Mode::OnEnter, "Property value for entering mode Idle is already registered!"},
        {Mode::OnLeave, "Property value for leaving mode Idle is already registered!"},
        {static_cast<Mode::Condition>(4), "Property value for mode Idle is already registered!"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.warning);
        // The first value is stored without a warning and the second is refused, so false must
        // remain.
        m_mode.registerProp(idle, c.condition, &action, "enabled", false);
        m_mode.registerProp(idle, c.condition, &action, "enabled", true);
        ASSERT_FALSE(capture.warnings().isEmpty());
        EXPECT_EQ(QString::fromLatin1(c.warning), capture.warnings().last());
        EXPECT_EQ(QVariant(false), m_mode.getModeProp(idle, c.condition, &action, "enabled"));
    }
    m_mode.registerTran(idle, idle);
    m_mode.registerTran(idle, idle);
    EXPECT_EQ(
        QStringLiteral("Mode::registerTran: transition from mode Idle to mode Idle is already registered!"),
        capture.warnings().last());
}

TEST_F(ModeTest, FirstModeIsEnteredWithoutLeaving)
{
    const int idle = m_mode.registerMode(-1, "Idle");
    QAction action;
    action.setEnabled(true);
    // Starts as true, so the test also fails if the signal never comes; false shows that the
    // property was set before the signal.
    bool enabledWhenSignalled = true;
    QObject::connect(&m_mode, &Mode::enterMode, [&] { enabledWhenSignalled = action.isEnabled(); });
    m_mode.registerProp(idle, Mode::OnEnter, &action, "enabled", false);

    m_mode.setMode(idle);
    EXPECT_EQ(QStringList{QStringLiteral("+Idle")}, m_trace);
    EXPECT_FALSE(enabledWhenSignalled);
    EXPECT_EQ(idle, m_mode.getMode());
}

TEST_F(ModeTest, TransitionRules)
{
    const int zero = m_mode.registerMode(-1, "");
    const int one = m_mode.registerMode(-1, "");
    const int two = m_mode.registerMode(-1, "");
    // One transition is enough to restrict mode 0: it may go to mode 1 and nowhere else, not even
    // to itself.
    m_mode.registerTran(zero, one);
    const struct
    {
        int from;
        int to;
        bool allowed;
        const char *warning;
    } cases[] = {
        {zero, one, true, nullptr},
        // Mode 1 has no transitions of its own, so it may go anywhere.
        {one, zero, true, nullptr},
        {zero, zero, false, "Mode::setMode: invalid transition from mode 0 to mode 0!"},
        {zero, two, false, "Mode::setMode: invalid transition from mode 0 to mode 2!"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        m_mode.leave(m_mode.getMode());
        // Reach the source through a mode without transitions.
        m_mode.setMode(one);
        m_mode.setMode(c.from);
        ASSERT_EQ(c.from, m_mode.getMode());
        // Begun after the setup, so the list holds just the warnings of the change under test.
        const WarningCapture capture;
        m_mode.setMode(c.to);
        EXPECT_EQ(c.allowed ? c.to : c.from, m_mode.getMode());
        EXPECT_EQ(c.warning == nullptr ? QStringList() : QStringList{QString::fromLatin1(c.warning)},
                  capture.warnings());
    }
}

TEST_F(ModeTest, ChangeLeavesUpwardAndEntersDownward)
{
    const int root = m_mode.registerMode(-1, "root");
    const int a = m_mode.registerMode(root, "A");
    const int b = m_mode.registerMode(a, "B");
    const int d = m_mode.registerMode(a, "D");
    m_mode.setMode(b);
    EXPECT_EQ((QStringList{"+root", "+A", "+B"}), m_trace);

    m_trace.clear();
    m_mode.setMode(d);
    // A is the parent of both B and D, yet the change does not stop there: it leaves up to the
    // root and enters it again, so root and A signal as well.
    EXPECT_EQ((QStringList{"-B", "-A", "-root", "+root", "+A", "+D"}), m_trace);

    // Setting the current mode again leaves and enters it again.
    m_trace.clear();
    m_mode.setMode(d);
    EXPECT_EQ((QStringList{"-D", "-A", "-root", "+root", "+A", "+D"}), m_trace);
}

TEST_F(ModeTest, ChildValuesWinOverInheritedOnes)
{
    const int browsing = m_mode.registerMode(-1, "Browsing");
    const int editing = m_mode.registerMode(browsing, "Editing");
    QAction save;
    QAction open;
    m_mode.registerProp(browsing, Mode::OnEnter, &save, "enabled", false);
    m_mode.registerProp(browsing, Mode::OnEnter, &open, "enabled", false);
    m_mode.registerProp(editing, Mode::OnEnter, &save, "enabled", true);
    m_mode.registerProp(browsing, Mode::OnLeave, &open, "enabled", true);

    m_mode.setMode(editing);
    EXPECT_TRUE(save.isEnabled());
    // Editing sets nothing for open, so the value comes from Browsing, entered on the way down.
    EXPECT_FALSE(open.isEnabled());
    EXPECT_EQ(QVariant(false), m_mode.getModeProp(editing, Mode::OnEnter, &open, "enabled"));
    EXPECT_EQ(QVariant(true), m_mode.getModeProp(editing, Mode::OnEnter, &save, "enabled"));
    // Neither mode has a leave value for save, so the lookup gives an invalid QVariant rather than
    // the enter value.
    EXPECT_FALSE(m_mode.getModeProp(editing, Mode::OnLeave, &save, "enabled").isValid());
    EXPECT_FALSE(m_mode.getModeProp(editing, Mode::OnEnter, &save, "colour").isValid());

    // Leaving Browsing sets open to true and entering it again sets it to false; the final false
    // shows that enter values come last.
    m_mode.setMode(browsing);
    EXPECT_FALSE(save.isEnabled());
    EXPECT_FALSE(open.isEnabled());
}

TEST_F(ModeTest, DestroyedObjectsAreSkipped)
{
    const int idle = m_mode.registerMode(-1, "Idle");
    const int busy = m_mode.registerMode(-1, "Busy");
    QAction survivor;
    auto doomed = std::make_unique<QAction>();
    m_mode.registerProp(busy, Mode::OnEnter, doomed.get(), "enabled", false);
    m_mode.registerProp(busy, Mode::OnEnter, &survivor, "enabled", false);
    m_mode.setMode(idle);
    // Destroyed after its property was registered and before Busy is entered, so setMode meets an
    // entry whose object is gone.
    doomed.reset();

    m_mode.setMode(busy);
    // The survivor belongs to the same mode, so skipping one object must not drop the others.
    EXPECT_FALSE(survivor.isEnabled());
    EXPECT_EQ(busy, m_mode.getMode());
}
