// Bodies as people write them, with this client or with other mail and
// office programs: letters, an invoice whose item table sits in a layout
// table, a form, a newsletter with its style sheet, a sheet of small tables,
// mails that quote mails. The gate must pass each as written.
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QString>

#include <vector>

namespace writtenhtml {

struct Body
{
    const char *name;
    QString html;
};

// A small picture as a mail program embeds it.
inline QString EmbeddedLogo()
{
    QImage logo(120, 40, QImage::Format_RGB32);
    logo.fill(QColor(0x20, 0x50, 0x90));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    logo.save(&buffer, "PNG");
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
}

inline QString Letter()
{
    return QStringLiteral(
        "<html><head><meta name=\"qrichtext\" content=\"1\" /></head><body>"
        "<p align=\"right\">Brook Farm<br />Lower Lane<br />Ashby, 4 March</p>"
        "<p>Dear Ms Carter,</p>"
        "<p>Thank you for your letter of <b>28 February</b> and for the plans of the north field. We have "
        "looked at them with the surveyor, and we agree with the line of the new fence as drawn, except "
        "where it meets the old wall by the gate: there we would ask for the posts to stand a metre further "
        "in, so that the ditch can still be cleared from our side.</p>"
        "<p>We should also like to settle, before the work starts, who pays for the hedge along the lane. "
        "<i>In our view</i> it belongs to the field and so to you, but we are happy to share the cost of "
        "laying it this winter if that helps.</p>"
        "<p style=\"margin-top:18px\">Yours sincerely,</p><p><span style=\"font-family:'Georgia'; "
        "font-size:14pt;\">Thomas Reed</span></p></body></html>");
}

inline QString Invoice()
{
    QString items;
    const char *lines[][4] = {{"Fence posts, oak", "24", "4.50", "108.00"},
                              {"Rails, 3 m", "36", "6.25", "225.00"},
                              {"Gate, five bar", "1", "185.00", "185.00"},
                              {"Labour, days", "6", "4.50", "27.00"},
                              {"Delivery", "1", "40.00", "40.00"}};
    for (const auto &line : lines)
        items += QStringLiteral("<tr><td>%1</td><td align=\"right\">%2</td><td align=\"right\">%3</td>"
                                "<td align=\"right\">%4</td></tr>")
                     .arg(QLatin1String(line[0]), QLatin1String(line[1]), QLatin1String(line[2]),
                          QLatin1String(line[3]));
    return QStringLiteral(
               "<table width=\"100%\" cellspacing=\"0\" cellpadding=\"8\"><tr>"
               "<td valign=\"top\"><h2>Invoice 2041</h2><p>Hallam Fencing Ltd<br />Mill Yard, Ashby</p></td>"
               "<td valign=\"top\" align=\"right\"><p>To: Brook Farm<br />Date: 4 March</p></td></tr>"
               "<tr><td colspan=\"2\"><table border=\"1\" cellspacing=\"0\" cellpadding=\"4\" width=\"100%\">"
               "<tr bgcolor=\"#e0e0e0\"><th>Item</th><th>Quantity</th><th>Price</th><th>Amount</th></tr>") +
           items +
           QStringLiteral("<tr><td colspan=\"3\" align=\"right\"><b>Total</b></td><td align=\"right\">"
                          "<b>585.00</b></td></tr></table></td></tr>"
                          "<tr><td colspan=\"2\"><p style=\"font-size:9pt; color:#606060\">Payable within 30 "
                          "days to account 20-41-77 12345678.</p></td></tr></table>");
}

inline QString Form()
{
    QString rows;
    const char *labels[] = {"Name",     "Address",  "Telephone",  "E-mail",  "Date of birth",
                            "Employer", "Position", "Start date", "Referee", "Signature"};
    for (const char *label : labels)
        rows += QStringLiteral("<tr><td width=\"25%\"><b>%1</b></td><td width=\"25%\">&nbsp;</td>"
                               "<td width=\"25%\"><b>%1 (second)</b></td><td width=\"25%\">&nbsp;</td></tr>")
                    .arg(QLatin1String(label));
    return QStringLiteral("<h3>Application form</h3><table border=\"1\" width=\"100%\" cellpadding=\"6\" "
                          "style=\"border-collapse:collapse; border-color:#808080\">") +
           rows + QStringLiteral("</table><p><i>Please return the form by 31 March.</i></p>");
}

inline QString Newsletter()
{
    QString stories;
    for (int story = 1; story <= 6; ++story)
        stories +=
            QStringLiteral("<tr><td class=\"story\" width=\"50%\"><h2 class=\"title\">Story %1</h2>"
                           "<p class=\"lead\">What happened at the village hall this month, and "
                           "what is planned for the next, in a few lines.</p>"
                           "<p><a class=\"more\" href=\"https://example.org/news/%1\">Read more</a>"
                           "</p></td><td class=\"story\" width=\"50%\"><img src=\"pictures:story%1.jpg\" "
                           "width=\"280\" height=\"180\" /></td></tr>")
                .arg(story);
    return QStringLiteral("<html><head><title>Village news</title><style type=\"text/css\">"
                          "body { font-family: Arial, Helvetica, sans-serif; color: #333333; }"
                          "h1 { font-size: 28px; color: #205090; margin-bottom: 4px; }"
                          ".title { font-size: 18px; margin: 0 0 6px 0; }"
                          ".lead { line-height: 140%; }"
                          ".story { padding: 12px; border-bottom: 1px solid #dddddd; vertical-align: top; }"
                          ".more { color: #205090; font-weight: bold; text-decoration: none; }"
                          ".footer { font-size: 11px; color: #888888; white-space: nowrap; }"
                          "</style></head><body><table width=\"600\" align=\"center\" cellspacing=\"0\" "
                          "cellpadding=\"0\"><tr><td colspan=\"2\"><img src=\"") +
           EmbeddedLogo() +
           QStringLiteral("\" width=\"120\" height=\"40\" /><h1>Village news</h1></td></tr>") + stories +
           QStringLiteral("<tr><td colspan=\"2\" class=\"footer\">You receive this because you joined the "
                          "village list. Ashby Village Hall, Lower Lane.</td></tr></table></body></html>");
}

// A sheet of 60 small tables of three rows and three columns, a heading
// before each.
inline QString SheetOfTables()
{
    QString sheet;
    for (int table = 1; table <= 60; ++table) {
        sheet += QStringLiteral("<p><b>Plot %1</b></p><table border=\"1\" cellspacing=\"0\">").arg(table);
        for (int row = 0; row < 3; ++row) {
            sheet += QStringLiteral("<tr>");
            for (int column = 0; column < 3; ++column)
                sheet += QStringLiteral("<td>%1.%2</td>").arg(row + 1).arg(column + 1);
            sheet += QStringLiteral("</tr>");
        }
        sheet += QStringLiteral("</table>");
    }
    return sheet;
}

// A reply to a reply to a reply, each quoting the one before.
inline QString QuotedMails()
{
    QString mail = QStringLiteral("<p>Shall we meet on Friday?</p>");
    const char *answers[] = {"Friday suits me.", "Morning or afternoon?", "Morning, at ten.", "Ten it is.",
                             "See you there."};
    for (const char *answer : answers)
        mail = QStringLiteral("<p>%1</p><p>On Monday, someone wrote:</p><blockquote type=\"cite\" "
                              "style=\"margin-left:8px; border-left:2px solid #1010ff; padding-left:6px\">")
                   .arg(QLatin1String(answer)) +
               mail + QStringLiteral("</blockquote>");
    return mail;
}

inline QString LongList()
{
    QString list = QStringLiteral("<p>Inventory of the barn:</p><ol type=\"1\">");
    for (int item = 1; item <= 600; ++item)
        list += QStringLiteral("<li>Box %1: tools and spare parts</li>").arg(item);
    return list + QStringLiteral("</ol>");
}

// Chinese prose: no spaces, a break between any two ideographs.
inline QString ChineseProse()
{
    return QStringLiteral("<p>") +
           QString::fromUtf8(
               "\xe6\x98\xa5\xe5\xa4\xa9\xe6\x9d\xa5\xe4\xba\x86\xef\xbc\x8c\xe7\x94\xb0\xe9\x87\x8e"
               "\xe9\x87\x8c\xe7\x9a\x84\xe8\x8a\xb1\xe9\x83\xbd\xe5\xbc\x80\xe4\xba\x86\xe3\x80\x82")
               .repeated(200) +
           QStringLiteral("</p>");
}

// Japanese prose: kanji and kana in turn, a change of script every two or
// three letters.
inline QString JapaneseProse()
{
    const QString paragraph =
        QString::fromUtf8("今日は朝から雨が降っていたので、私は家で本を読みながら静かに過ごしました。"
                          "午後になって少し晴れたので、近くの公園まで散歩に出かけました。"
                          "ベンチに座ってコーヒーを飲みながら、子どもたちがボールで遊ぶのを眺めていました。");
    return (QStringLiteral("<p>") + paragraph + QStringLiteral("</p>")).repeated(40);
}

// Russian with English words among it, as people write about their work.
inline QString LatinAndCyrillicWords()
{
    const QString paragraph = QString::fromUtf8(
        "Мы обновили server: теперь backup запускается каждую ночь, а логи хранятся в папке "
        "/var/log/app. Если что-то не так, напишите в Slack или на support@example.org, и мы "
        "проверим build и deploy ещё раз.");
    return (QStringLiteral("<p>") + paragraph + QStringLiteral("</p>")).repeated(40);
}

// A letter in two languages, each paragraph in English and then in Greek.
inline QString BilingualLetter()
{
    const QString english = QStringLiteral(
        "We are glad to confirm your booking for the first week of June. The rooms face the sea, and "
        "breakfast is served on the terrace from eight o'clock.");
    const QString greek = QString::fromUtf8(
        "Με χαρά επιβεβαιώνουμε την κράτησή σας για την πρώτη εβδομάδα του Ιουνίου. Τα δωμάτια "
        "βλέπουν στη θάλασσα και το πρωινό σερβίρεται στη βεράντα από τις οκτώ.");
    return (QStringLiteral("<p>") + english + QStringLiteral("</p><p><i>") + greek +
            QStringLiteral("</i></p>"))
        .repeated(20);
}

inline QString Photograph()
{
    return QStringLiteral(
        "<p>The new barn from the lane:</p><p><img src=\"pictures:barn.jpg\" width=\"4032\" "
        "height=\"3024\" /></p><p>Taken in the morning.</p>");
}

inline QString Program()
{
    QString lines;
    for (int line = 1; line <= 200; ++line)
        lines += QStringLiteral("    total += price[%1] * quantity[%1]; // line %1\n").arg(line);
    return QStringLiteral("<p>The loop:</p><pre>") + lines.toHtmlEscaped() + QStringLiteral("</pre>");
}

inline std::vector<Body> Bodies()
{
    return {{"a letter", Letter()},
            {"an invoice with its items in a layout table", Invoice()},
            {"a form", Form()},
            {"a newsletter with a style sheet", Newsletter()},
            {"a sheet of 60 small tables", SheetOfTables()},
            {"mails that quote mails", QuotedMails()},
            {"a list of 600 items", LongList()},
            {"Chinese prose", ChineseProse()},
            {"Japanese prose", JapaneseProse()},
            {"Latin and Cyrillic words", LatinAndCyrillicWords()},
            {"a letter in English and Greek", BilingualLetter()},
            {"a photograph", Photograph()},
            {"a program", Program()}};
}

} // namespace writtenhtml
