// Shared main of every test program: a QApplication for widget tests, and
// settings and standard paths kept apart from the user's own.
#include <QApplication>
#include <QDeadlineTimer>
#include <QStandardPaths>
#include <QThread>

#include <filesystem>

#include "support/englishtexts.h"
#include "support/isolatedsettings.h"
#include "support/modaldialoghelper.h"

#include <gtest/gtest.h>

namespace {

// LeakSanitizer stops and scans every thread of the process as it ends, and
// its tracer is known to crash now and then on a busy machine (a run whose
// every case passed failed so). Qt's threads are detached: one that has
// finished (a pool thread left idle, a dialog's helper) may still be ending
// then. The process waits until it is alone, for a few seconds at most.
void AwaitTheOtherThreadsEnd()
{
    std::error_code error;
    const auto threads = [&error] {
        std::size_t count = 0;
        for (std::filesystem::directory_iterator it("/proc/self/task", error), end; !error && it != end;
             it.increment(error))
            ++count;
        return count;
    };
    const QDeadlineTimer deadline(5000);
    while (threads() > 1 && !error && !deadline.hasExpired())
        QThread::msleep(10);
}

} // namespace

int main(int argc, char *argv[])
{
    // Tests never need a display; test discovery runs without CTest's environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // A private runtime folder of the tests' own where none is named; Qt
    // otherwise says at start-up that it picked one itself.
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        qputenv("XDG_RUNTIME_DIR", BRINDLEX_TEST_RUNTIME_DIR);
    QStandardPaths::setTestModeEnabled(true);
    int status = 0;
    {
        QApplication application(argc, argv);
        QApplication::setOrganizationName(QStringLiteral("BrindlexTest"));
        QApplication::setApplicationName(QStringLiteral("BrindlexClientTest"));
        QApplication::setApplicationVersion(QStringLiteral("1.0.0"));
        // Tests see the English texts the program shows, as after start-up.
        InstallEnglishTexts();
        // A box no test answers fails that test instead of stopping the run.
        ModalDialogHelper::GuardAgainstStrays();
        // Each test process keeps its settings in a folder of its own, so tests
        // that CTest runs side by side never see each other's values.
        const IsolatedSettings settings;
        ::testing::InitGoogleTest(&argc, argv);
        status = RUN_ALL_TESTS();
    }
    AwaitTheOtherThreadsEnd();
    return status;
}
