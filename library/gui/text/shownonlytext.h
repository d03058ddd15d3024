// The text of a body the gate changed (simplified) or replaced (oversized) in
// the text document that shows it. Such a text is shown only: it is not the
// body, so nothing of it may ever be saved as the body. The document holds
// it as it was shown and refuses every change, whatever road the change takes
// (an action, a dialog, a key, a cursor of any slot). The editors load every
// body through AbstractTextEditor::showBody, which decides it.
#pragma once

#include <QObject>
#include <QString>

class QTextDocument;

class ShownOnlyText : public QObject
{
    Q_OBJECT

public:
    // Holds `document` to the text it shows now; `standIn` when that text
    // is the words that stand in for a body too large to open.
    static void Hold(QTextDocument &document, bool standIn);
    // Lets `document` take another text.
    static void Release(QTextDocument &document);

    static bool Holds(const QTextDocument &document);
    // The words standing in for a body too large to open: not the body, so
    // they are neither exported, printed nor copied as the document.
    static bool StandsIn(const QTextDocument &document);
    // What a save may store: a modified text the user could edit. A shown
    // only text holds no edit of the user's, whatever its modified flag says.
    static bool HoldsEdits(const QTextDocument &document);

private:
    ShownOnlyText(QTextDocument &document, bool standIn);
    static ShownOnlyText *of(const QTextDocument &document);

    void changed();
    void takeBack();

    QTextDocument &m_document;
    // The text as shown, for a change the undo history cannot take back.
    QString m_shown;
    bool m_standIn;
    bool m_takingBack = false;
    bool m_takeBackQueued = false;
};
