// A child program for the start-up tests: an application object whose slots
// throw while the event loop runs. It prints what the loop did afterwards, so
// the test can tell that each exception was logged and survived.
#include <QTimer>

#include <cstdio>
#include <stdexcept>
#include <string>

#include "product/client/abstractapplication.h"

int main(int argc, char *argv[])
{
    AbstractApplication application(argc, argv);
    int survived = 0;
    QTimer::singleShot(0, &application, [] { throw std::runtime_error("the slot failed"); });
    QTimer::singleShot(0, &application, [] { throw std::length_error("the vector grew too long"); });
    QTimer::singleShot(0, &application, [&survived] { ++survived; });
    QTimer::singleShot(50, &application, [&] {
        std::printf("survived=%d\n", survived);
        std::fflush(stdout);
        application.quit();
    });
    return application.exec();
}
