/*
 * Gives each test a wizard of its own, walks it through its pages and spins the event loop while a
 * test waits. The suite's set-up fills the time-zone table first, because SetUp then picks the
 * default region out of it and fails the test if it cannot.
 */
#include "wizardpagetestfixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryFile>
#include <QTest>

#include "core/lib/timezonedatabase.h"
#include "core/lib/utils.h"
#include "product/client/applicationconstants.h"

namespace {

constexpr int WaitMs = 1000;

} // namespace

void WizardPageTest::SetUpTestSuite()
{
    // Loaded once: the process-wide table cannot be emptied again.
    static const bool loaded = [] {
        QTemporaryFile file;
        const QString path = utils::CopyResourceToTempororyFile(application::TimeZoneTable, file);
        if (path.isEmpty())
            return false;
        TimeZoneDatabase::instance().loadFromFile(path.toStdString());
        return true;
    }();
    // The result is kept for the whole process, so after a failed copy later suites on this
    // fixture fail here too, with no second try.
    ASSERT_TRUE(loaded);
}

void WizardPageTest::SetUp()
{
    ASSERT_TRUE(TimeZoneDatabase::instance().setDefaultTimeZone(DefaultRegion));
    m_wizard = std::make_unique<QWizard>();
}

void WizardPageTest::TearDown()
{
    m_wizard.reset();
}

void WizardPageTest::start()
{
    m_wizard->show();
    m_wizard->restart();
}

bool WizardPageTest::next()
{
    // A page that refuses to be left keeps its id current, which gives false.
    const int before = m_wizard->currentId();
    m_wizard->next();
    return m_wizard->currentId() != before;
}

bool WizardPageTest::back()
{
    const int before = m_wizard->currentId();
    m_wizard->back();
    return m_wizard->currentId() != before;
}

QVariant WizardPageTest::field(const char *name) const
{
    return m_wizard->field(QString::fromLatin1(name));
}

bool WizardPageTest::waitFor(const std::function<bool()> &condition)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > WaitMs)
            return false;
        QTest::qWait(5);
    }
    return true;
}
