// Walks the words of a text widget's document from start to end and stops on
// each word the spell checker rejects, offering its suggestions: ignore it
// once or for the rest of the check, change it once or at every later
// occurrence, or add it to the user's own dictionary. Words ignored for the
// rest of the check pass every later check of this run once it closes.
#pragma once

#include <QDialog>
#include <QMap>
#include <QSet>
#include <QString>
#include <QTextCursor>

class QLabel;
class QListWidget;
class QPushButton;
class QTextEdit;

class SpellCheckerDialog : public QDialog
{
    Q_OBJECT

public:
    SpellCheckerDialog(QTextEdit &edit, QWidget *parent);
    ~SpellCheckerDialog() override;

    // Walks on from the check cursor to the next word to ask about, or to
    // the end of the document.
    void checkSpelling();

public slots:
    void ignore();
    void ignoreAll();
    void change();
    void changeAll();
    void addToDictionary();

private:
    void setActionsEnabled(bool enabled);
    void moveToNextWord();
    QString selectWord();
    bool isAccepted(const QString &word) const;
    QString currentSuggestion() const;

    QTextEdit &m_edit;
    QTextCursor m_checkCursor;
    QSet<QString> m_ignoreAll;
    QMap<QString, QString> m_changeAll;
    QListWidget *m_suggestionsListWidget;
    QLabel *m_wordLabel;
    QPushButton *m_ignorePushButton;
    QPushButton *m_ignoreAllPushButton;
    QPushButton *m_changePushButton;
    QPushButton *m_changeAllPushButton;
    QPushButton *m_addToDictionaryPushButton;
    QPushButton *m_closePushButton;
};
