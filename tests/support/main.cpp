// Shared main of every test program: a QApplication for widget tests, and
// settings and standard paths kept apart from the user's own.
#include <QApplication>
#include <QStandardPaths>

#include "support/englishtexts.h"
#include "support/isolatedsettings.h"
#include "support/modaldialoghelper.h"

#include <gtest/gtest.h>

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
    return RUN_ALL_TESTS();
}
