// Holds the translation context "Linguist" of the user-interface texts that
// many classes share; Linguist::tr("Ok") looks a shared key up.
#pragma once

#include <QObject>

class Linguist : public QObject
{
    Q_OBJECT

public:
    Linguist() = default;
};
