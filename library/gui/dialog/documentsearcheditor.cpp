/*
 * Switches one criteria row between a text field and a date field and offers the predicates that
 * fit the chosen subject. Each subject has its own mode, whose id is kept in m_subjectModes.
 * Entering a mode sets which of the two fields is visible, and enterMode refills the predicate
 * list. Since that list depends on the subject, a caller restoring a row must set the subject
 * before the predicate.
 */
#include "gui/dialog/documentsearcheditor.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>

#include "gui/dialog/searchpredicates.h"

namespace {

// Built at the first construction, shared by every later editor.
const QStringList &DocumentSubjectTexts()
{
    static const QStringList texts{DocumentSearchEditor::tr("DocumentName"),
                                   DocumentSearchEditor::tr("DocumentContent"),
                                   DocumentSearchEditor::tr("DocumentCreationDate"),
                                   DocumentSearchEditor::tr("DocumentModificationDate")};
    return texts;
}

bool IsDocumentDateSubject(int subject)
{
    return subject == DocumentSearchEditor::DocumentCreationDate ||
           subject == DocumentSearchEditor::DocumentModificationDate;
}

} // namespace

DocumentSearchEditor::DocumentSearchEditor(QWidget *parent)
    : AbstractSearchEditor(parent)
{
    // The ids must exist before initializeMode, which attaches the field visibility to them.
    for (int &mode : m_subjectModes)
        mode = registerMode(-1, std::string());
    const QStringList &subjects = DocumentSubjectTexts();
    // Named with its class because a virtual call in a constructor would not reach an override in
    // a derived class anyway.
    DocumentSearchEditor::initializeMode();
    m_subjectComboBox->addItems(subjects);
}

DocumentSearchEditor::~DocumentSearchEditor() = default;

void DocumentSearchEditor::initializeMode()
{
    for (int subject = 0; subject < SubjectCount; ++subject) {
        const bool date = IsDocumentDateSubject(subject);
        // Both fields are registered for every subject, with opposite values, so one shows and the
        // other hides: DocumentContent shows the text field, DocumentCreationDate the date field.
        registerProp(m_subjectModes[subject], Mode::OnEnter, m_textLineEdit, VisibleProperty, !date);
        registerProp(m_subjectModes[subject], Mode::OnEnter, m_dateEdit, VisibleProperty, date);
    }
    // Connected before the first setMode, so that entering the DocumentName mode can already fill
    // the predicates.
    connect(m_mode, SIGNAL(enterMode(int)), this, SLOT(enterMode(int)));
    setMode(m_subjectModes[DocumentName]);
}

void DocumentSearchEditor::enterMode(int mode)
{
    // Without clearing, the new predicates would be appended to those of the previous subject. A
    // mode that is none of the four leaves the list empty.
    m_predicateComboBox->clear();
    if (mode == m_subjectModes[DocumentName])
        m_predicateComboBox->addItems(searchpredicates::Comparison());
    else if (mode == m_subjectModes[DocumentContent])
        m_predicateComboBox->addItems(searchpredicates::Content());
    else if (mode == m_subjectModes[DocumentCreationDate] || mode == m_subjectModes[DocumentModificationDate])
        m_predicateComboBox->addItems(searchpredicates::Date());
    m_predicateComboBox->setCurrentIndex(0);
}

void DocumentSearchEditor::setSubject(int subject)
{
    // SubjectCount is 4, so 0 to 3 pass; -1 or 4 is logged and the selection stays.
    if (subject < 0 || subject >= SubjectCount) {
        qWarning("DocumentSearchEditor::setSubject(%d): invalid index", subject);
        return;
    }
    m_subjectComboBox->setCurrentIndex(subject);
}

void DocumentSearchEditor::setPredicate(int predicate)
{
    int count = 0;
    switch (getSubject()) {
    case DocumentName:
        count = searchpredicates::ComparisonCount;
        break;
    case DocumentContent:
        count = searchpredicates::ContentCount;
        break;
    case DocumentCreationDate:
    case DocumentModificationDate:
        count = searchpredicates::DateCount;
        break;
    default:
        qWarning("DocumentSearchEditor::setPredicate(%d): invalid index", predicate);
        return;
    }
    // An index beyond the current subject's list is ignored without a warning, and the selected
    // predicate stays.
    if (predicate >= 0 && predicate < count)
        m_predicateComboBox->setCurrentIndex(predicate);
}
