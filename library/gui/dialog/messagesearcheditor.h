// The criteria-row editor of message searches: sender, subject and content
// (text) or creation and modification date (date), each with its predicate list.
#pragma once

#include <array>

#include "gui/dialog/abstractsearcheditor.h"

class MessageSearchEditor : public AbstractSearchEditor
{
    Q_OBJECT

public:
    enum Subject
    {
        MessageFrom,
        MessageSubject,
        MessageContent,
        MessageCreationDate,
        MessageModificationDate,
        SubjectCount
    };

    explicit MessageSearchEditor(QWidget *parent);
    ~MessageSearchEditor() override;

    void setSubject(int subject) override;
    void setPredicate(int predicate) override;
    void initializeMode() override;

public slots:
    void enterMode(int mode);

private:
    std::array<int, SubjectCount> m_subjectModes{};
};
