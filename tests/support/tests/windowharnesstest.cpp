// The window harness over a small window: actions found and triggered by
// name, only when enabled; action-state rows; and a mode table that catches a
// mode leaving an action on that it should switch off.
#include "support/windowharness.h"

#include <QAction>
#include <QMainWindow>
#include <QPushButton>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

class WindowHarnessTest : public ::testing::Test
{
protected:
    WindowHarnessTest()
    {
        m_save->setObjectName(QStringLiteral("SaveAction"));
        m_delete->setObjectName(QStringLiteral("DeleteAction"));
        m_button->setObjectName(QStringLiteral("RefreshButton"));
        m_window.setCentralWidget(m_button);
        QObject::connect(m_save, &QAction::triggered, [this] { ++m_saves; });
    }

    // Mode 1 switches Save on and Delete off; mode 2 only Delete on; the
    // button is left alone.
    void setMode(int mode)
    {
        if (mode == 1) {
            m_save->setEnabled(true);
            m_delete->setEnabled(false);
        } else if (mode == 2) {
            m_delete->setEnabled(true);
        }
    }

    QMainWindow m_window;
    QAction *m_save = new QAction(QStringLiteral("Save"), &m_window);
    QAction *m_delete = new QAction(QStringLiteral("Delete"), &m_window);
    QPushButton *m_button = new QPushButton(QStringLiteral("Refresh"));
    int m_saves = 0;
    WindowHarness m_harness{&m_window};
};

TEST_F(WindowHarnessTest, TriggersAnActionByNameOnlyWhenEnabled)
{
    EXPECT_TRUE(m_harness.trigger(QStringLiteral("SaveAction")));
    EXPECT_EQ(1, m_saves);

    m_save->setEnabled(false);
    EXPECT_NONFATAL_FAILURE(EXPECT_FALSE(m_harness.trigger(QStringLiteral("SaveAction"))), "is disabled");
    EXPECT_NONFATAL_FAILURE(EXPECT_FALSE(m_harness.trigger(QStringLiteral("PrintAction"))),
                            "no action \"PrintAction\"");
    EXPECT_EQ(1, m_saves);
}

TEST_F(WindowHarnessTest, ChecksActionStateRowsOfActionsAndWidgets)
{
    const QStringList names{QStringLiteral("SaveAction"), QStringLiteral("DeleteAction"),
                            QStringLiteral("RefreshButton")};
    m_delete->setEnabled(false);
    m_harness.expectEnabled(names, {true, false, true});
    EXPECT_NONFATAL_FAILURE(m_harness.expectEnabled(names, {true, true, true}), "DeleteAction");
}

TEST_F(WindowHarnessTest, AModeTableHoldsOrNamesTheCellThatDoesNot)
{
    using W = WindowHarness;
    const QStringList names{QStringLiteral("SaveAction"), QStringLiteral("DeleteAction"),
                            QStringLiteral("RefreshButton")};
    const auto setMode = [this](int mode) { this->setMode(mode); };
    m_harness.expectModeTable(names, {{1, {W::On, W::Off, W::Same}}, {2, {W::Same, W::On, W::Same}}},
                              setMode);
    // Claiming that mode 2 switches Save off is caught, for Save only.
    EXPECT_NONFATAL_FAILURE(m_harness.expectModeTable(names, {{2, {W::Off, W::On, W::Same}}}, setMode),
                            "SaveAction enabled, all true before");
}

} // namespace
