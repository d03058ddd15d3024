// The editor of one search criteria row: a subject choice, a predicate choice,
// a text field and a date field, with a Mode of its own whose current mode is
// the chosen subject's index. Subclasses fill in subjects and predicates.
#pragma once

#include <QDate>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <string>

#include "core/lib/mode.h"

class QComboBox;
class QDateEdit;
class QLineEdit;

class AbstractSearchEditor : public QWidget
{
    Q_OBJECT

public:
    explicit AbstractSearchEditor(QWidget *parent);
    ~AbstractSearchEditor() override;

    virtual void setSubject(int subject) = 0;
    virtual int getSubject() const;
    virtual void setPredicate(int predicate) = 0;
    virtual int getPredicate() const;
    virtual QString getText() const;
    virtual QDate getDate() const;
    virtual void setText(const QString &text);
    virtual void setDate(const QDate &date);
    virtual void initializeWindow();
    virtual void initializeMode() = 0;

    QSize sizeHint() const override;

    Mode *mode() const { return m_mode; }
    int getMode() const;
    std::string getModeName(int mode) const;
    void setMode(int mode);
    int registerMode(int parent, const std::string &name);
    int registerMode(const std::string &name, int parent);
    void registerProp(int mode, Mode::Condition condition, QObject *object, const std::string &property,
                      const QVariant &value);
    void registerTran(int from, int to);

signals:
    void commitData(QWidget *editor);

private slots:
    void subjectChanged(int index);
    void predicateChanged(int index);
    void textEditingFinished();
    void dateChanged(const QDate &date);

protected:
    // The property a subject's mode sets to show the text or the date field.
    static constexpr const char *VisibleProperty = "visible";

    QComboBox *m_subjectComboBox;
    QComboBox *m_predicateComboBox;
    QLineEdit *m_textLineEdit;
    QDateEdit *m_dateEdit;
    Mode *m_mode;
};
