/*
 * Holds an address as a QUrl together with a document id and a description, and decides whether
 * the address counts as https. Both constructors taking an address leave the id null and the
 * description empty, so a caller sets these afterwards.
 */
#include "product/client/view/document/url.h"

Url::Url()
    : m_documentId(DbId::m_NullId)
{
}

Url::Url(const QUrl &url)
    : m_url(url)
    , m_documentId(DbId::m_NullId)
{
}

Url::Url(const QString &text)
    : m_url(text, QUrl::TolerantMode)
    , m_documentId(DbId::m_NullId)
{
}

bool Url::isEmpty() const
{
    return m_url.isEmpty();
}

bool Url::isSecure() const
{
    return !m_url.isEmpty() && m_url.isValid() && m_url.scheme().toLower() == QLatin1String(SecureScheme);
}

bool Url::trySecure(bool &changed)
{
    changed = false;
    if (m_url.isEmpty() || !m_url.isValid())
        return false;
    if (m_url.scheme().toLower() != QLatin1String(SecureScheme)) {
        m_url.setScheme(QLatin1String(SecureScheme));
        changed = true;
    }
    return isSecure();
}

QString Url::toString() const
{
    return m_url.toString();
}

QString Url::toDisplayString() const
{
    return m_url.toDisplayString();
}

DbId Url::getDocumentId() const
{
    return m_documentId;
}

void Url::setDocumentId(DbId documentId)
{
    m_documentId = documentId;
}

QString Url::getDescription() const
{
    return m_description;
}

void Url::setDescription(const QString &description)
{
    m_description = description;
}

Url::operator const QUrl &() const
{
    return m_url;
}

Url::operator std::string() const
{
    return toString().toStdString();
}
