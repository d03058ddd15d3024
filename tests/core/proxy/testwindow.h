// A stand-in for the windows that run the key openers: it has their bus
// signal and nothing else, so a test can record what an opener sends.
#pragma once

#include <QMainWindow>

#include <string>

class TestWindow : public QMainWindow
{
    Q_OBJECT

signals:
    void deliverRequest(int majorOpcode, int minorOpcode, const std::string &request);
};
