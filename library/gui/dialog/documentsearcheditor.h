// The criteria-row editor of document searches: name and content (text) or
// creation and modification date (date), each with its predicate list.
#pragma once

#include <array>

#include "gui/dialog/abstractsearcheditor.h"

class DocumentSearchEditor : public AbstractSearchEditor
{
    Q_OBJECT

public:
    enum Subject
    {
        DocumentName,
        DocumentContent,
        DocumentCreationDate,
        DocumentModificationDate,
        SubjectCount
    };

    explicit DocumentSearchEditor(QWidget *parent);
    ~DocumentSearchEditor() override;

    void setSubject(int subject) override;
    void setPredicate(int predicate) override;
    void initializeMode() override;

public slots:
    void enterMode(int mode);

private:
    std::array<int, SubjectCount> m_subjectModes{};
};
