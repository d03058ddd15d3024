// One URL attachment of a document: the address, the document it belongs to
// and its description. Only https addresses are ever listed, opened or sent.
#pragma once

#include <QMetaType>
#include <QString>
#include <QUrl>

#include <string>

#include "database/lib/dbid.h"

class Url
{
public:
    static constexpr char SecureScheme[] = "https";

    Url();
    explicit Url(const QUrl &url);
    // Parses the text in tolerant mode.
    explicit Url(const QString &text);

    bool isEmpty() const;
    // Not empty, valid, and of the scheme https in any case.
    bool isSecure() const;
    // Makes the scheme https; `changed` tells whether it had another one.
    bool trySecure(bool &changed);

    QString toString() const;
    // The address without a password it may carry, for anything shown.
    QString toDisplayString() const;

    DbId getDocumentId() const;
    void setDocumentId(DbId documentId);
    QString getDescription() const;
    void setDescription(const QString &description);

    operator const QUrl &() const;
    operator std::string() const;

private:
    QUrl m_url;
    DbId m_documentId;
    QString m_description;
};

Q_DECLARE_METATYPE(Url)
