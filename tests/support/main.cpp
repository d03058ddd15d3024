// Shared main of every test program: a QApplication for widget tests, and
// settings and standard paths kept apart from the user's own.
#include <QApplication>
#include <QStandardPaths>
#include <QTranslator>

#include "resources/resources.h"

#include <gtest/gtest.h>

int main(int argc, char *argv[])
{
    // Tests never need a display; test discovery runs without CTest's environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("BrindlexTest"));
    QApplication::setApplicationName(QStringLiteral("BrindlexClientTest"));
    // Tests see the English texts the program shows, as after start-up.
    resources::registerClientResources();
    QTranslator english;
    if (english.load(QStringLiteral(":build/client_en.qm")))
        QApplication::installTranslator(&english);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
