// The common shape of the introduction and confirmation pages of the key
// attribute wizards: a title, a subtitle, a logo and one read-only text box
// that names the grantee and the document or folder.
#pragma once

#include <QString>
#include <QWizardPage>

class QTextEdit;

class KeyAttributeWizardPage : public QWizardPage
{
    Q_OBJECT

public:
    KeyAttributeWizardPage(const QString &objectName, const QString &granteeName, QWidget *parent,
                           const QString &title, const QString &subTitle, const char *logo);
    ~KeyAttributeWizardPage() override;

    QString text() const;

protected:
    // Shows `html`; the record names go in through outsidetext::Name, as
    // rich text, in one pass.
    void showHtml(const QString &html);

    const QString m_objectName;
    const QString m_granteeName;

private:
    QTextEdit *m_textEdit;
};
