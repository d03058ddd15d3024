// A text kept for its edits after the right to change it ended (the key it
// was opened through ran out): the document holds the text as it stood then,
// edits included, so that a save stores exactly that, and takes back every
// later change, whatever road it takes (an action, a dialog left open, a key,
// a cursor of any slot). A read-only editor stops only its own keys.
#pragma once

#include <QObject>
#include <QString>

class QTextDocument;

class KeptText : public QObject
{
    Q_OBJECT

public:
    // Holds `document` to the text it shows now, with its modified mark.
    static void Hold(QTextDocument &document);
    static bool Holds(const QTextDocument &document);
    // The text `document` is held to, as HTML; its own HTML when it is not
    // held. Later changes not yet taken back are not in it.
    static QString Html(const QTextDocument &document);

private:
    explicit KeptText(QTextDocument &document);
    static KeptText *of(const QTextDocument &document);

    void changed();
    void takeBack();

    QTextDocument &m_document;
    // The text as held, for a change the undo history cannot take back.
    QString m_kept;
    bool m_modified;
    bool m_takingBack = false;
    bool m_takeBackQueued = false;
};
