/*
 * Lays out a closing page around one text box, which derived classes fill through the protected
 * pointer.
 */
#include "product/client/wizard/summarywizardpage.h"

#include <QPixmap>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QWizard>

#include "gui/rules/textdoor.h"
#include "product/client/wizard/wizardicons.h"

SummaryWizardPage::SummaryWizardPage(QWidget *parent, const QString &title, const QString &subTitle)
    : QWizardPage(parent)
    , m_textEdit(new QTextEdit(this))
{
    setTitle(title);
    setSubTitle(subTitle);
    setPixmap(QWizard::LogoPixmap, QPixmap(QString::fromLatin1(wizardicons::SignalFlagCheckered)));
    // Makes the wizard offer Finish here even if another page follows.
    setFinalPage(true);
    m_textEdit->setReadOnly(true);
    // Keeps the Tab key on the buttons.
    m_textEdit->setFocusPolicy(Qt::NoFocus);
    textdoor::Close(*m_textEdit);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_textEdit);
}

SummaryWizardPage::~SummaryWizardPage() = default;

QString SummaryWizardPage::text() const
{
    // Gives the text without its markup.
    return m_textEdit->toPlainText();
}
