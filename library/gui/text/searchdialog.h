// Base of the find and the find-and-replace dialogs over one text widget: the
// search controls, the search position and the search operations. Each
// derived dialog lays the controls out. Closing the dialog removes its
// highlights and gives the widget back the caret and selection it had.
#pragma once

#include <QDialog>
#include <QString>
#include <QTextCursor>
#include <QTextDocument>

#include <functional>

class QCheckBox;
class QFrame;
class QLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTextEdit;

class SearchDialog : public QDialog
{
    Q_OBJECT

public:
    SearchDialog(QTextEdit &edit, QWidget *parent);
    ~SearchDialog() override;

    QTextDocument::FindFlags getFindFlags() const;

public slots:
    virtual void textChanged(const QString &text);
    virtual void find();
    virtual void findAll();

protected:
    virtual void connectSignals();
    virtual void initializeLayout() = 0;

    // A row of two columns: the label over its edit, and two buttons one
    // above the other.
    static QLayout *newTwoColumnRow(QLabel *label, QLineEdit *edit, QPushButton *top, QPushButton *bottom);
    static QFrame *newSunkenLine();
    // Puts the derived dialog's rows into a sunken frame, and below it the
    // direction, case and whole-word choices and Close.
    void layOut(QLayout *frameContent, const QString &title, const char *icon);

    // Walks every match from the start of the document, moving the widget's
    // caret onto each; `visit` gets each match and may change the document.
    void walkMatches(const std::function<void(QTextCursor &match)> &visit);

    QLabel *m_findWhatLabel;
    QTextEdit &m_edit;
    QTextCursor m_savedCursor;
    QTextCursor m_searchCursor;
    QLineEdit *m_findLineEdit;
    QRadioButton *m_searchForwardRadioButton;
    QRadioButton *m_searchBackwardRadioButton;
    QRadioButton *m_caseSensitiveRadioButton;
    QRadioButton *m_caseInsensitiveRadioButton;
    QCheckBox *m_matchCompleteWordsCheckBox;
    QPushButton *m_findPushButton;
    QPushButton *m_findAllPushButton;
    QPushButton *m_closePushButton;
};
