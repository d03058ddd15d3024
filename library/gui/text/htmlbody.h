// The text of a stored document or message body: rich text whose HTML may
// declare its encoding.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringDecoder>

#include <string>

#include "gui/text/outsidehtml.h"

namespace htmlbody {

// A body as its HTML declares its encoding, UTF-8 when it declares none.
inline QString Decode(const std::string &body)
{
    const QByteArray bytes = QByteArray::fromStdString(body);
    QStringDecoder decoder(QStringConverter::encodingForHtml(bytes).value_or(QStringConverter::Utf8));
    return decoder.decode(bytes);
}

// The body's HTML as a closed fragment: parsed on its own and written out
// again, so that markup it leaves open (an unterminated comment, an unclosed
// style element) ends with it and cannot take in what follows it. Empty for
// a body that shows nothing, and the words that stand for a body too large
// to show.
QString Fragment(const outsidehtml::AdmittedHtml &html);

} // namespace htmlbody
