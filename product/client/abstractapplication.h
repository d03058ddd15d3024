// The application object. Every event goes through notify(), so an exception
// that escapes a slot or an event handler is logged there and the event loop
// goes on.
#pragma once

#include <QApplication>

class AbstractApplication : public QApplication
{
    Q_OBJECT

public:
    AbstractApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;
};
