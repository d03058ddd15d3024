/*
 * Provides a wizard page with a single read-only text box and keeps the two names for derived
 * pages. They compose the HTML and pass it to showHtml, which replaces the earlier content.
 */
#include "product/client/wizard/keyattributewizardpage.h"
#include "gui/rules/textdoor.h"

#include <QPixmap>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QWizard>

KeyAttributeWizardPage::KeyAttributeWizardPage(const QString &objectName, const QString &granteeName,
                                               QWidget *parent, const QString &title, const QString &subTitle,
                                               const char *logo)
    : QWizardPage(parent)
    , m_objectName(objectName)
    , m_granteeName(granteeName)
    , m_textEdit(new QTextEdit(this))
{
    setTitle(title);
    setSubTitle(subTitle);
    setPixmap(QWizard::LogoPixmap, QPixmap(QString::fromLatin1(logo)));

    m_textEdit->setReadOnly(true);
    m_textEdit->setFocusPolicy(Qt::NoFocus);
    textdoor::Close(*m_textEdit);
    auto *layout = new QVBoxLayout;
    layout->addWidget(m_textEdit);
    setLayout(layout);
}

KeyAttributeWizardPage::~KeyAttributeWizardPage() = default;

// Returns what the box displays as plain text, so the tags given to showHtml are gone and
// character entities are resolved.
QString KeyAttributeWizardPage::text() const
{
    return m_textEdit->toPlainText();
}

void KeyAttributeWizardPage::showHtml(const QString &html)
{
    m_textEdit->setHtml(html);
}
