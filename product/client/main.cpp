// Entry point of the desktop client.
#include "resources/resources.h"

#include <QApplication>
#include <QLabel>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    resources::registerClientResources();
    QLabel label(QStringLiteral("Brindlex Client"));
    label.show();
    return application.exec();
}
