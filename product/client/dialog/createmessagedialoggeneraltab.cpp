/*
 * Builds the form with the subject field and the read-only box, and passes the user's changes on
 * as this tab's own signals without acting on them itself.
 */
#include "product/client/dialog/createmessagedialoggeneraltab.h"
#include "gui/rules/textdoor.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>

CreateMessageDialogGeneralTab::CreateMessageDialogGeneralTab(vuka::data::Message *message, QWidget *parent)
    : QWidget(parent)
    , m_message(message)
    , m_subjectLineEdit(new QLineEdit)
    , m_readOnlyCheckBox(new QCheckBox)
{
    textdoor::Own(*m_subjectLineEdit);
    m_subjectLineEdit->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    auto *layout = new QFormLayout(this);
    layout->setFormAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    layout->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    layout->addRow(tr("MessageSubject"), m_subjectLineEdit);
    layout->addRow(tr("MessageReadOnly"), m_readOnlyCheckBox);
    // textEdited fires for typing but not for setText, so a subject set by code sends no signal
    // from here. Both connections target signals, which re-emit with the same argument.
    connect(m_subjectLineEdit, &QLineEdit::textEdited, this,
            &CreateMessageDialogGeneralTab::messageSubjectTextEdited);
    connect(m_readOnlyCheckBox, &QCheckBox::stateChanged, this,
            &CreateMessageDialogGeneralTab::messageReadOnlyStateChanged);
}

CreateMessageDialogGeneralTab::~CreateMessageDialogGeneralTab() = default;
