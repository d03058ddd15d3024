// The concrete read-only text widget (the message viewer builds on it). Its
// right click goes to the owning window, which shows a menu of its own.
#pragma once

#include "gui/text/abstracttextreader.h"

class TextReader : public AbstractTextReader
{
    Q_OBJECT

public:
    explicit TextReader(QWidget *parent);
};
