/*
 * Edits one criteria row by giving each subject its own mode. A mode decides whether the text
 * field or the date field is visible, and entering it fills the predicate list that suits the
 * subject. setPredicate() checks its index against the subject chosen at that moment, so
 * setSubject() has to come first when both are restored.
 */
#include "gui/dialog/messagesearcheditor.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>

#include "gui/dialog/searchpredicates.h"

namespace {

// Built at the first construction, shared by every later editor.
const QStringList &MessageSubjectTexts()
{
    // Same order as the Subject enum, since setSubject() uses an enum value directly as the index
    // in the combo box.
    static const QStringList texts{
        MessageSearchEditor::tr("MessageFrom"), MessageSearchEditor::tr("MessageSubject"),
        MessageSearchEditor::tr("MessageContent"), MessageSearchEditor::tr("MessageCreationDate"),
        MessageSearchEditor::tr("MessageModificationDate")};
    return texts;
}

bool IsMessageDateSubject(int subject)
{
    return subject == MessageSearchEditor::MessageCreationDate ||
           subject == MessageSearchEditor::MessageModificationDate;
}

} // namespace

MessageSearchEditor::MessageSearchEditor(QWidget *parent)
    : AbstractSearchEditor(parent)
{
    // The modes have to be registered before initializeMode(), which attaches the visibility
    // settings to them and enters the first one.
    for (int &mode : m_subjectModes)
        mode = registerMode(-1, std::string());
    const QStringList &subjects = MessageSubjectTexts();
    MessageSearchEditor::initializeMode();
    m_subjectComboBox->addItems(subjects);
}

MessageSearchEditor::~MessageSearchEditor() = default;

void MessageSearchEditor::initializeMode()
{
    for (int subject = 0; subject < SubjectCount; ++subject) {
        const bool date = IsMessageDateSubject(subject);
        registerProp(m_subjectModes[subject], Mode::OnEnter, m_textLineEdit, VisibleProperty, !date);
        registerProp(m_subjectModes[subject], Mode::OnEnter, m_dateEdit, VisibleProperty, date);
    }
    // Connected before setMode(), so that entering the first mode already reaches the slot that
    // fills the predicate list.
    connect(m_mode, SIGNAL(enterMode(int)), this, SLOT(enterMode(int)));
    setMode(m_subjectModes[MessageFrom]);
}

void MessageSearchEditor::enterMode(int mode)
{
    // Without this the predicates of the previous subject would stay in the list ahead of the new
    // ones, and the indexes would no longer match the subject's field numbers.
    m_predicateComboBox->clear();
    if (mode == m_subjectModes[MessageFrom] || mode == m_subjectModes[MessageSubject])
        m_predicateComboBox->addItems(searchpredicates::Comparison());
    else if (mode == m_subjectModes[MessageContent])
        m_predicateComboBox->addItems(searchpredicates::Content());
    else if (mode == m_subjectModes[MessageCreationDate] || mode == m_subjectModes[MessageModificationDate])
        m_predicateComboBox->addItems(searchpredicates::Date());
    m_predicateComboBox->setCurrentIndex(0);
}

void MessageSearchEditor::setSubject(int subject)
{
    if (subject < 0 || subject >= SubjectCount) {
        qWarning("MessageSearchEditor::setSubject(%d): invalid index", subject);
        return;
    }
    m_subjectComboBox->setCurrentIndex(subject);
}

void MessageSearchEditor::setPredicate(int predicate)
{
    int count = 0;
    switch (getSubject()) {
    case MessageFrom:
    case MessageSubject:
        count = searchpredicates::ComparisonCount;
        break;
    case MessageContent:
        count = searchpredicates::ContentCount;
        break;
    case MessageCreationDate:
    case MessageModificationDate:
        count = searchpredicates::DateCount;
        break;
    default:
        qWarning("MessageSearchEditor::setPredicate(%d): invalid index", predicate);
        return;
    }
    // An index outside the subject's list is ignored without a warning, and the current predicate
    // stays selected.
    if (predicate >= 0 && predicate < count)
        m_predicateComboBox->setCurrentIndex(predicate);
}
