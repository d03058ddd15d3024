// Bodies as people write them, with this client or with other mail and
// office programs: letters, an invoice whose item table sits in a layout
// table, a form, a newsletter with its style sheet, a sheet of small tables,
// mails that quote mails. The gate must pass each as written.
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QString>

#include <functional>
#include <initializer_list>
#include <iterator>
#include <utility>
#include <vector>

namespace writtenhtml {

// One sample and the label that tells it from the others in a list.
struct Body
{
    // Borrowed, not owned: the lists below pass string literals, which live as long as the
    // program. A name built at run time would have to outlive the Body.
    const char *name;
    QString html;
};

// A small picture as a mail program embeds it.
inline QString EmbeddedLogo()
{
    // The picture is made in memory, so the sample depends on no file beside the test. QImage does
    // not clear its pixels when it is constructed, which is why the fill comes before anything
    // reads them.
    QImage logo(120, 40, QImage::Format_RGB32);
    logo.fill(QColor(0x20, 0x50, 0x90));
    QByteArray png;
    // The buffer writes straight into `png`, so the array has to be declared first and outlive it.
    QBuffer buffer(&png);
    // save() needs a device that is open for writing.
    buffer.open(QIODevice::WriteOnly);
    logo.save(&buffer, "PNG");
    // Base64 uses ASCII letters only, so reading the bytes as Latin-1 loses nothing, and the
    // result can stand in an src attribute without escaping.
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
}

// Carries the qrichtext meta tag that Qt's own HTML export writes, together with an align
// attribute, inline styles and a quoted font family, in the mixture such an export has.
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

// Builds the item rows first and then sets them into a bordered table that itself fills a cell of
// the layout table. The figures agree with each other: 24 posts at 4.50 make 108.00, and 108.00 +
// 225.00 + 185.00 + 27.00 + 40.00 make the total of 585.00, which is written out by hand and has
// to be changed with the items.
inline QString Invoice()
{
    QString items;
    const char *lines[][4] = {{"Fence posts, oak", "24", "4.50", "108.00"},
                              {"Rails, 3 m", "36", "6.25", "225.00"},
                              {"Gate, five bar", "1", "185.00", "185.00"},
                              {"Labour, days", "6", "4.50", "27.00"},
                              {"Delivery", "1", "40.00", "40.00"}};
    // The four values go into one arg() call, which fills all the markers in a single pass, so a
    // value is not searched for markers itself.
    for (const auto &line : lines)
        items += QStringLiteral("<tr><td>%1</td><td align=\"right\">%2</td><td align=\"right\">%3</td>"
                                "<td align=\"right\">%4</td></tr>")
                     .arg(QLatin1String(line[0]), QLatin1String(line[1]), QLatin1String(line[2]),
                          QLatin1String(line[3]));
    // The pieces are joined with + and not through arg(). The column counts have to agree: the
    // layout table has two columns, so the rows below its first span two, and the total's label
    // spans three of the four item columns and leaves the last for the sum.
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

// Ten labels give ten rows of four cells, each a quarter of the width. The label stands twice in a
// row, the second time with "(second)" after it, and the cells to be filled in hold a non-breaking
// space, so they are not empty.
inline QString Form()
{
    QString rows;
    const char *labels[] = {"Name",     "Address",  "Telephone",  "E-mail",  "Date of birth",
                            "Employer", "Position", "Start date", "Referee", "Signature"};
    // One arg() fills both places marked %1. The percent sign of a width such as 25% is followed
    // by a quote and not by a digit, so arg() leaves it as it is.
    for (const char *label : labels)
        rows += QStringLiteral("<tr><td width=\"25%\"><b>%1</b></td><td width=\"25%\">&nbsp;</td>"
                               "<td width=\"25%\"><b>%1 (second)</b></td><td width=\"25%\">&nbsp;</td></tr>")
                    .arg(QLatin1String(label));
    return QStringLiteral("<h3>Application form</h3><table border=\"1\" width=\"100%\" cellpadding=\"6\" "
                          "style=\"border-collapse:collapse; border-color:#808080\">") +
           rows + QStringLiteral("</table><p><i>Please return the form by 31 March.</i></p>");
}

// Six story rows under a heading, in a table of fixed width whose look comes from classes in a
// style sheet and not from attributes alone. Only the logo carries its own data; the story
// pictures are named by a source starting with "pictures:" and given a size, so the body says how
// large they are even where they cannot be loaded.
inline QString Newsletter()
{
    QString stories;
    // The number goes into the heading, the link and the picture's name, so story 3 links to
    // news/3 and shows story3.jpg.
    for (int story = 1; story <= 6; ++story)
        stories +=
            QStringLiteral("<tr><td class=\"story\" width=\"50%\"><h2 class=\"title\">Story %1</h2>"
                           "<p class=\"lead\">What happened at the village hall this month, and "
                           "what is planned for the next, in a few lines.</p>"
                           "<p><a class=\"more\" href=\"https://example.org/news/%1\">Read more</a>"
                           "</p></td><td class=\"story\" width=\"50%\"><img src=\"pictures:story%1.jpg\" "
                           "width=\"280\" height=\"180\" /></td></tr>")
                .arg(story);
    // The style sheet and the logo's data are joined on with + and do not pass through arg(). A
    // class used in the rows above, such as "story" or "lead", takes its look from the rule of
    // that name here, so the two have to be renamed together.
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
    // Sixty tables of nine cells make 540 cells. The cells are numbered alike in every table, so
    // only the heading tells one plot from another.
    QString sheet;
    for (int table = 1; table <= 60; ++table) {
        // A table directly follows its heading paragraph, and the next heading directly follows
        // the table, with no empty paragraph between them.
        sheet += QStringLiteral("<p><b>Plot %1</b></p><table border=\"1\" cellspacing=\"0\">").arg(table);
        for (int row = 0; row < 3; ++row) {
            sheet += QStringLiteral("<tr>");
            // The two arg() calls in a row each fill the lowest marker left: the first puts in the
            // row, the second the column, so the last cell of a table reads 3.3.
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
    // The innermost text, which each turn of the loop wraps once more.
    QString mail = QStringLiteral("<p>Shall we meet on Friday?</p>");
    const char *answers[] = {"Friday suits me.", "Morning or afternoon?", "Morning, at ten.", "Ten it is.",
                             "See you there."};
    // The right side is built from the old `mail` before the assignment replaces it, so each
    // answer goes on top and all that came before moves into its blockquote. After five answers
    // the question lies five quotes deep and "See you there." stands first. One more answer adds
    // one more level of nesting.
    for (const char *answer : answers)
        mail = QStringLiteral("<p>%1</p><p>On Monday, someone wrote:</p><blockquote type=\"cite\" "
                              "style=\"margin-left:8px; border-left:2px solid #1010ff; padding-left:6px\">")
                   .arg(QLatin1String(answer)) +
               mail + QStringLiteral("</blockquote>");
    return mail;
}

// Six hundred items in a single list, so the list cannot fit on one page at ordinary sizes. The
// text of an item gives its own number, which is the one the ordered list shows beside it.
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
    // repeated() applies to the sentence alone and not to the tags joined around it, so the result
    // is one long paragraph of 200 copies with no space anywhere to break at, and not 200 short
    // ones.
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
    // Here the tags are inside what is repeated, so the body is 40 paragraphs of three sentences
    // each. The text is read with fromUtf8() because it is not ASCII.
    const QString paragraph =
        QString::fromUtf8("今日は朝から雨が降っていたので、私は家で本を読みながら静かに過ごしました。"
                          "午後になって少し晴れたので、近くの公園まで散歩に出かけました。"
                          "ベンチに座ってコーヒーを飲みながら、子どもたちがボールで遊ぶのを眺めていました。");
    return (QStringLiteral("<p>") + paragraph + QStringLiteral("</p>")).repeated(40);
}

// Russian with English words among it, as people write about their work.
inline QString LatinAndCyrillicWords()
{
    // Besides single English words the paragraph holds a path and a mail address, which are long
    // runs without a space next to Cyrillic words that do have them. It is repeated with its tags,
    // as in JapaneseProse().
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
    // The outer parentheses make the pair the thing repeated, so the languages alternate through
    // 40 paragraphs, the Greek ones in italics, instead of 20 of one followed by 20 of the other.
    return (QStringLiteral("<p>") + english + QStringLiteral("</p><p><i>") + greek +
            QStringLiteral("</i></p>"))
        .repeated(20);
}

// A picture declared 4032 by 3024 pixels, far wider than a page or a window, between two short
// paragraphs. No picture data is included; the declared size alone is what a layout has to deal
// with when the source cannot be found.
inline QString Photograph()
{
    return QStringLiteral(
        "<p>The new barn from the lane:</p><p><img src=\"pictures:barn.jpg\" width=\"4032\" "
        "height=\"3024\" /></p><p>Taken in the morning.</p>");
}

// Two hundred short lines in one preformatted block. A newline inside pre ends a line, so the text
// needs no tags between its lines.
inline QString Program()
{
    QString lines;
    for (int line = 1; line <= 200; ++line)
        lines += QStringLiteral("    total += price[%1] * quantity[%1]; // line %1\n").arg(line);
    return QStringLiteral("<p>The loop:</p><pre>") + lines.toHtmlEscaped() + QStringLiteral("</pre>");
}

// Ordinary writing in the scripts people write, a few paragraphs each, as
// the editors and mail programs write them: each must pass whole at any
// length up to the body limit, whatever fonts the machine has.
inline QString Paragraphs(std::initializer_list<const char *> paragraphs)
{
    // Takes plain text and not markup: each string is escaped, so a tag in it would be shown as
    // letters. Tags and text are joined with +, so a percent sign in the prose, as in "12.5%", is
    // never looked at as a marker. The strings have to be UTF-8, and an empty list gives an empty
    // body.
    QString html;
    for (const char *paragraph : paragraphs)
        html += QStringLiteral("<p>") + QString::fromUtf8(paragraph).toHtmlEscaped() + QStringLiteral("</p>");
    return html;
}

// Indentation carries the meaning of this program, so it stands in a pre block, with a paragraph
// before it and one after it. The characters outside ASCII are written as UTF-8 bytes, and the
// text has to be read with fromUtf8() to become letters.
inline QString ProgramWithEmoji()
{
    const QString program =
        QString::fromUtf8("def greet_everyone(names, loud=False, greeting=\"Hello\"):\n"
                          "    \"\"\"Say hello to everyone on the list, once each. \xf0\x9f\x91\x8b\"\"\"\n"
                          "    seen = set()\n"
                          "    for name in sorted(names, key=lambda n: n.lower()):\n"
                          "        if not name.strip() or name.lower() in seen:\n"
                          "            continue  # an empty or repeated name is skipped\n"
                          "        seen.add(name.lower())\n"
                          "        line = f\"{greeting}, {name}! Welcome to the summer course.\"\n"
                          "        print(line.upper() if loud else line)\n"
                          "    return len(seen)\n"
                          "\n"
                          "if __name__ == \"__main__\":\n"
                          "    people = [\"Ana\", \"Bo\", \"\", \"Chidi\", \"ana\", \"Dmitri\", \"Eun-ji\"]\n"
                          "    count = greet_everyone(people, loud=True)  # \xf0\x9f\x8e\x89 all done\n"
                          "    print(\"greeted\", count, \"people out of\", len(people), \"names given\")\n");
    // Only the program is escaped, since the tags around it have to stay tags. It is full of
    // double quotes, which toHtmlEscaped() turns into entities, so the HTML is longer than the
    // text it shows.
    return QStringLiteral("<p>The script I mentioned:</p><pre>") + program.toHtmlEscaped() +
           QStringLiteral("</pre><p>Run it with Python 3.</p>");
}

// Long paragraphs of prose with one table of a heading row and three others among them, near the
// start. The text is written as HTML already and is returned as it stands, so an ampersand or a
// less-than sign added to it has to be written as an entity.
inline QString LetterWithTable()
{
    return QStringLiteral(
        "<p>Dear Sam,</p>"
        "<p>Thank you for your call on Tuesday, and for agreeing to teach on the summer course again this "
        "year. I know how busy July is for you, so I have tried to keep the days short and to put the "
        "longer sessions where you said they would suit you best.</p>"
        "<p>The course will run in the new building on Station Road this time, since the old hall is being "
        "repaired. There is parking behind the building, and the bus from the centre stops at the door "
        "every twenty minutes. The rooms are booked, and lunch is included on the long days.</p>"
        "<p>Here are the dates as we agreed them on the phone:</p>"
        "<table border=\"1\" cellspacing=\"0\" cellpadding=\"4\"><tr><th>Day</th><th>Time</th>"
        "<th>Topic</th></tr>"
        "<tr><td>Monday 7 July</td><td>9:00 to 12:30</td><td>Welcome and first steps</td></tr>"
        "<tr><td>Wednesday 9 July</td><td>9:00 to 16:00</td><td>Working in pairs</td></tr>"
        "<tr><td>Friday 11 July</td><td>13:00 to 17:00</td><td>Presentations</td></tr>"
        "</table>"
        "<p>We expect about twenty people, most of them teachers from the schools around the town, and a "
        "few who came last year and asked to come back. I will send you the list of names a week before "
        "we start, with a short note on what each of them hopes to learn.</p>"
        "<p>If you need a projector or anything else for the presentations, tell me and I will ask the "
        "caretaker to have it ready. The fee is the same as last year, and I will send the contract by "
        "post once you have had a look at the dates.</p>"
        "<p>On the first morning I would like you to start with the exercise you used last year, where "
        "each pair writes down what they already do well and what they find hard. It worked so well that "
        "several people still talk about it, and it gave us a good picture of the group from the start. "
        "After lunch on the Wednesday we could try the longer project you described, if you think there is "
        "time for it; otherwise it can wait until the autumn.</p>"
        "<p>The presentations on the Friday are open to the public this year. The library has offered to "
        "lend us their chairs, and the local paper may send someone to write a few lines about the course. "
        "If you would rather not be photographed, just say so and I will make sure of it.</p>"
        "<p>Finally, a small thing: the building has no kitchen of its own, so tea and coffee will come "
        "from the cafe next door at ten and at three. If you have any wishes for lunch, or anything you "
        "cannot eat, let me know and I will pass it on.</p>"
        "<p>As for the rooms, the large one on the ground floor holds thirty and has a screen and good "
        "light, and the two smaller ones upstairs are quiet enough for the work in pairs. The windows open, "
        "which matters in July, and there is a garden at the back where people can take their coffee. I "
        "have asked for the tables to be set out in groups of four rather than in rows, as you suggested "
        "last time, so that nobody has to turn round to see the person they are working with.</p>"
        "<p>Several people have asked whether they can bring work of their own to discuss, lesson plans "
        "mostly, and a few pieces of writing by their pupils. I said that I would ask you first. If you "
        "are happy with it, we could set aside the last hour of the Wednesday for it, and I would ask them "
        "to send what they want to bring a week ahead, so that you have time to read it. If you would "
        "rather keep the days to the plan, that is fine too, and I will tell them so.</p>"
        "<p>The town is busy in July because of the festival, so if you want to stay the night between "
        "the Wednesday and the Friday, I would book a room soon. The small hotel by the river is clean and "
        "not expensive, and it is ten minutes on foot from the building.</p>"
        "<p>Let me know if any of these days does not suit you, and we will find another.</p>"
        "<p>Best wishes,<br />Maria</p>");
}

// Khmer as its writers part it: a zero-width space between words, a space
// between phrases.
inline QString KhmerWithZeroWidthSpaces()
{
    return Paragraphs(
        {"ថ្ងៃ\u200bអាទិត្យ\u200bមុន\u200bយើង\u200bបាន\u200bទៅ\u200bលេង\u200bភូមិ\u200bរបស់\u200bជីដូន។ "
         "អាកាសធាតុ\u200bល្អ\u200bហើយ\u200bយើង\u200bបាន\u200bញ៉ាំ\u200bបាយ\u200bជាមួយ\u200bគ្នា\u200bនៅ\u200bក្រោម"
         "\u200bដើម\u200bឈើ។",
         "សប្ដាហ៍\u200bក្រោយ\u200bសាលា\u200bនឹង\u200bបើក\u200bវិញ។ សូម\u200bត្រៀម\u200bសៀវភៅ\u200bនិង"
         "\u200bឯកសណ្ឋាន\u200bឲ្យ\u200bបាន\u200bរួចរាល់ មុន\u200bថ្ងៃ\u200bចន្ទ។",
         "ប្រសិនបើ\u200bអ្នក\u200bមាន\u200bសំណួរ\u200bណាមួយ សូម\u200bទាក់ទង\u200bមក\u200bការិយាល័យ\u200bសាលា"
         "\u200bតាម\u200bទូរស័ព្ទ\u200bឬ\u200bអ៊ីមែល។"});
}

// A translated manual page as a program lays it out in one preformatted
// block: its paragraphs each a line of a few hundred letters, Japanese with
// the options' Latin names among them.
inline QString JapaneseManualPage()
{
    // A line of the page ends only at a \n; where the source breaks a literal, the pieces join
    // without a space. The indentation and the empty lines are part of the text, and the page ends
    // with an empty line, which parts it from the next copy.
    const QString page = QString::fromUtf8(
        "FIND(1)                      ユーザーコマンド                      FIND(1)\n"
        "\n"
        "名前\n"
        "       find - ディレクトリ階層の中からファイルを探す\n"
        "\n"
        "説明\n"
        "       find "
        "は、指定されたそれぞれのファイル名をルートとするディレクトリツリーを探索し、与えられた式を左から右へ"
        "評価して、結果が判明するまでファイルごとに処理を進めます。式の結果が判明した時点で find "
        "は次のファイル名の処理に移ります。最初の引数が - "
        "で始まらない場合、それはディレクトリの名前として扱われ、ディレクトリが一つも指定されないときはカレン"
        "トディレクトリ . が使われます。\n"
        "\n"
        "       -name pattern\n"
        "              ファイル名のうち先頭のディレクトリ部分を取り除いたものが、シェルのパターン pattern "
        "に一致すれば真を返します。メタ文字の * 、 ? 、 [] は先頭の . "
        "にも一致します。パターンがシェルに展開されないように、引用符で囲むことを忘れないでください。大文字と"
        "小文字を区別しない場合は -iname を使います。\n"
        "\n"
        "       -mtime n\n"
        "              ファイルのデータが最後に更新されたのが n*24 "
        "時間前であれば真を返します。端数は切り捨てられるので、-mtime +1 と指定すると、少なくとも 2 "
        "日前に更新されたファイルに一致します。分単位で指定したい場合は -mmin を使ってください。\n"
        "\n"
        "       -exec command ;\n"
        "              command を実行し、終了ステータスが 0 であれば真を返します。; "
        "が現れるまでの引数はすべて command への引数とみなされ、引数の中の {} "
        "は処理中のファイル名に置き換えられます。これらの文字はシェルに解釈されないように \\ "
        "でエスケープするか、引用符で囲む必要があります。\n"
        "\n"
        "       -print0\n"
        "              "
        "ファイル名をフルパスで標準出力に書き出し、その後に改行ではなくヌル文字を続けます。これにより、改行や"
        "空白を含むファイル名も、xargs の -0 オプションを使うプログラムで正しく扱うことができます。\n"
        "\n");
    // The eight copies are joined before the tags go round them, so they make one long
    // preformatted block and not eight.
    return QStringLiteral("<pre>") + page.repeated(8).toHtmlEscaped() + QStringLiteral("</pre>");
}

// The languages a reference manual is translated into whose letters are
// Han characters, with kana or without.
enum class Translation
{
    // ChapterWordsOf() chooses the words by these values; a language added here needs its own case
    // there, or it gets the Traditional Chinese words.
    Japanese,
    SimplifiedChinese,
    TraditionalChinese
};

// What a translated chapter says in one language: its labels and the
// sentences its prose is made of.
struct ChapterWords
{
    // ChapterWordsOf() fills the fields by position, and the labels are all of one type, so two
    // labels in the wrong order still compile and merely appear in the wrong place. A field moved
    // or added here has to be moved or added in all three languages.
    const char *chapter;
    const char *contents;
    const char *table;
    // Used twice: as the heading of the function table's last column and as the label before the
    // number of an example.
    const char *example;
    const char *note;
    // The three navigation labels. The previous and next ones appear at the top and the bottom of
    // the page, the home one at the bottom only.
    const char *previous;
    const char *next;
    const char *home;
    // Serves as the title of each function table, as the heading of its first column and, where
    // tables stand in lists, as the term of the list.
    const char *function;
    const char *returns;
    const char *description;
    // A whole comment line of the listing, with the dashes that start an SQL comment.
    const char *comment;
    // Must not be empty: the chapter picks a sentence by the remainder of a running count divided
    // by the size. The three languages have twelve each, so chapters in different languages say
    // the same things in the same places.
    std::vector<const char *> sentences;
};

inline ChapterWords ChapterWordsOf(Translation translation)
{
    // There is no default, so a compiler that warns about missing cases names a language added to
    // the enum and forgotten here. Traditional Chinese leaves the switch and is returned after it,
    // which gives the function a return value on every path.
    switch (translation) {
    case Translation::Japanese:
        return {
            "第9章 関数と演算子",
            "目次",
            "表",
            "例",
            "注意",
            "前へ",
            "次へ",
            "ホーム",
            "関数",
            "戻り値型",
            "説明",
            "-- 月ごとの合計を求める",
            {"この関数は、引数として与えられた文字列の先頭と末尾から空白を取り除いた結果を返します。",
             "引数のいずれかがNULLの場合、結果もNULLになります。",
             "以下の表に、利用可能な演算子と関数を示します。",
             "通常の比較演算子は、意味のあるすべてのデータ型で使用できます。",
             "時刻を含む値を比較する場合は、タイムゾーンの扱いに注意してください。",
             "この設定はサーバの起動時にのみ読み込まれ、実行中に変更することはできません。",
             "詳しくは、後述の節を参照してください。", "戻り値の型は、最初の引数の型と同じになります。",
             "大きなテーブルに対してこの処理を行うと、かなりの時間がかかることがあります。",
             "配列の要素は1から数えられ、範囲外の添字を指定するとNULLが返されます。",
             "互換性のため古い形式の構文も受け付けられますが、新しいアプリケーションでは使わないでください。",
             "次の例では、注文表から月ごとの合計金額を求めています。"}};
    case Translation::SimplifiedChinese:
        return {
            "第9章 函数和操作符",
            "目录",
            "表",
            "例",
            "注意",
            "上一页",
            "下一页",
            "起始页",
            "函数",
            "返回类型",
            "描述",
            "-- 求出每个月的合计",
            {"该函数返回从参数字符串的开头和结尾删除空白后的结果。", "如果任一参数为空值，则结果也为空值。",
             "下表列出了可用的操作符和函数。", "普通的比较操作符可以用于所有有意义的数据类型。",
             "在比较带有时间的值时，请注意时区的处理方式。", "该设置只在服务器启动时读取，运行期间不能修改。",
             "详细信息请参见后面的章节。", "返回值的类型与第一个参数的类型相同。",
             "对大表执行此操作可能需要相当长的时间。", "数组元素从1开始编号，指定超出范围的下标将返回空值。",
             "为了兼容，旧式语法仍然可以使用，但新的应用程序不应再使用它。",
             "下面的例子从订单表中求出每个月的总金额。"}};
    case Translation::TraditionalChinese:
        break;
    }
    return {"第9章 函數和運算子",
            "目錄",
            "表",
            "範例",
            "注意",
            "上一頁",
            "下一頁",
            "首頁",
            "函數",
            "傳回型別",
            "說明",
            "-- 求出每個月的合計",
            {"此函數傳回從參數字串的開頭和結尾刪除空白後的結果。", "如果任一參數為空值，則結果也為空值。",
             "下表列出了可用的運算子和函數。", "一般的比較運算子可以用於所有有意義的資料型別。",
             "在比較帶有時間的值時，請注意時區的處理方式。", "此設定只在伺服器啟動時讀取，執行期間不能修改。",
             "詳細資訊請參閱後面的章節。", "傳回值的型別與第一個參數的型別相同。",
             "對大型資料表執行此操作可能需要相當長的時間。",
             "陣列元素從1開始編號，指定超出範圍的索引將傳回空值。",
             "為了相容，舊式語法仍然可以使用，但新的應用程式不應再使用它。",
             "下面的範例從訂單資料表中求出每個月的總金額。"}};
}

// A chapter of a translated reference manual as a DocBook stylesheet writes
// it, one page of about `bytes` bytes: navigation tables, a table of
// contents, sections `sections` levels deep (each with its title page,
// index anchors, prose with inline code and cross references, a table of
// functions, an example listing coloured by a highlighter, a note and an
// itemized list), and, where `tablesInLists`, each section's table of
// functions in an item of a variable list. Its deepest element is the code
// of an argument in a cell of a function table.
inline QString ReferenceChapter(Translation translation, int sections, bool tablesInLists,
                                qsizetype bytes = 400 * 1024)
{
    // Works in three stages: the head of the page and the footer are fixed text, the lambdas below
    // each write one kind of block, and the loop at the end adds whole top-level sections until
    // the page is as near to `bytes` as it gets. The lambdas share `said`, `anchor` and `contents`
    // by reference, so calling one of them changes what the next one writes.
    const ChapterWords words = ChapterWordsOf(translation);
    const auto text = [](const char *utf8) { return QString::fromUtf8(utf8); };
    // Goes round the list: with twelve sentences, 11 gives the last and 12 the first again. `at`
    // comes from a count that starts at 0 and only grows, so the cast to an unsigned type does not
    // change it.
    const auto sentence = [&](int at) {
        return text(words.sentences[std::size_t(at) % words.sentences.size()]);
    };
    // In each row: the function's name, the name of its argument, the type it returns and the
    // arguments of a sample call. The rows are read by these positions in the prose, the tables
    // and the listings.
    const char *functions[][4] = {
        {"trim", "string", "text", "' abc '"},
        {"substring", "string", "text", "'Thomas', 2, 3"},
        {"position", "substring", "integer", "'om' in 'Thomas'"},
        {"length", "string", "integer", "'jose'"},
        {"replace", "string", "text", "'abcdef', 'cd', 'XX'"},
        {"split_part", "string", "text", "'a~b~c', '~', 2"},
        {"to_char", "timestamp", "text", "now(), 'HH12:MI:SS'"},
        {"date_trunc", "field", "timestamp", "'hour', now()"},
        {"array_length", "anyarray", "integer", "array[1,2,3], 1"},
        {"coalesce", "value", "any", "null, 1"},
        {"greatest", "value", "any", "1, 5, 3"},
        {"round", "numeric", "numeric", "42.4382, 2"},
    };
    // Kept as an int so that the remainders below are taken between signed numbers of one type.
    const int functionCount = int(std::size(functions));
    // Opens the chapter's div and leaves it open: the sections go inside it, and the first tag of
    // the footer closes it. The chapter title fills %1 in three places: the title of the document,
    // the navigation header and the heading.
    QString page =
        QStringLiteral(
            "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n"
            "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
            "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">\n"
            "<html xmlns=\"http://www.w3.org/1999/xhtml\"><head>"
            "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\" />"
            "<title>%1</title><link rel=\"stylesheet\" type=\"text/css\" href=\"stylesheet.css\" />"
            "<link rev=\"made\" href=\"docs@example.org\" />"
            "<meta name=\"generator\" content=\"DocBook XSL Stylesheets V1.79.1\" />"
            "<link rel=\"prev\" href=\"datatype.html\" title=\"%2\" />"
            "<link rel=\"next\" href=\"typeconv.html\" title=\"%3\" /></head>"
            "<body><div class=\"navheader\"><table width=\"100%\" summary=\"Navigation header\">"
            "<tr><th colspan=\"3\" align=\"center\">%1</th></tr><tr><td width=\"20%\" align=\"left\">"
            "<a accesskey=\"p\" href=\"datatype.html\">%2</a> </td><th width=\"60%\" align=\"center\"> </th>"
            "<td width=\"20%\" align=\"right\"> <a accesskey=\"n\" href=\"typeconv.html\">%3</a></td></tr>"
            "</table><hr /></div>\n<div class=\"chapter\" id=\"functions\"><div "
            "class=\"titlepage\"><div><div>"
            "<h2 class=\"title\"><a id=\"functions\"></a>%1</h2></div></div></div>\n")
            .arg(text(words.chapter), text(words.previous), text(words.next));
    // The sections, numbered as the table of contents lists them.
    QString body;
    // The list is opened here and closed only in the return statement, because each section adds
    // its own entry while it is being written.
    QString contents = QStringLiteral("<div class=\"toc\"><p><strong>%1</strong></p><dl class=\"toc\">")
                           .arg(text(words.contents));
    // Counts the index anchors through the whole page and is never set back, so no two of them get
    // the same id.
    int anchor = 0;
    // How many sentences have been used so far; it chooses the next sentence and also shifts the
    // choice of function. It runs on from section to section, so their texts differ: a section
    // with others below it uses 15 sentences and a deepest one 39, and both leave 3 when divided
    // by 12, so the next section starts three sentences further on.
    int said = 0;
    // One paragraph of `count` sentences, each followed by a piece of inline markup: a function
    // call in code after the first, third and fifth, a cross reference after the second and
    // fourth.
    const auto prose = [&](int count) {
        QString paragraph = QStringLiteral("<p>");
        for (int at = 0; at < count; ++at) {
            // Chosen before `said` moves on. As `said` and `at` both grow by one each time, the
            // choice goes forward by two: from a count of 0 it takes trim, position and replace,
            // the rows 0, 2 and 4.
            const auto &function = functions[(said + at) % functionCount];
            paragraph += sentence(said++);
            if (at % 2 == 0)
                paragraph += QStringLiteral("<code class=\"function\">%1</code>(<em class=\"replaceable\">"
                                            "<code>%2</code></em>)")
                                 .arg(QLatin1String(function[0]), QLatin1String(function[1]));
            else
                paragraph += QStringLiteral("<a class=\"xref\" href=\"#functions-%1\" title=\"%1\">"
                                            "<code class=\"literal\">%1</code></a>")
                                 .arg(QLatin1String(function[0]));
        }
        return paragraph + QStringLiteral("</p>\n");
    };
    // Writes a table of eight rows whose id and title carry the section's number, which keeps the
    // ids apart since each section has at most one table.
    const auto functionTable = [&](const QString &number) {
        QString table =
            QStringLiteral("<div class=\"table\" id=\"functions-table-%1\"><p class=\"title\"><strong>%2 %1. "
                           "%3</strong></p><div class=\"table-contents\"><table class=\"table\" "
                           "summary=\"%3\" border=\"1\"><colgroup><col /><col /><col /><col /></colgroup>"
                           "<thead><tr><th>%3</th><th>%4</th><th>%5</th><th>%6</th></tr></thead><tbody>")
                .arg(number, text(words.table), text(words.function), text(words.returns),
                     text(words.description), text(words.example));
        for (int row = 0; row < 8; ++row) {
            // The step is two here as well, because each row uses up a sentence. Starting at 0,
            // the rows take the functions 0, 2, 4, 6, 8, 10 and then 0 and 2 again, so eight rows
            // show six different functions.
            const auto &function = functions[(said + row) % functionCount];
            // The last cell puts the name and the sample arguments together as a call, such as
            // length('jose'). Those arguments are plain text and are escaped on their way into the
            // HTML, while the fixed names need no escaping.
            table +=
                QStringLiteral("<tr><td><code class=\"function\">%1</code>(<em class=\"replaceable\">"
                               "<code>%2</code></em>)</td><td><code class=\"type\">%3</code></td>"
                               "<td>%4</td><td><code class=\"literal\">%1(%5)</code></td></tr>")
                    .arg(QLatin1String(function[0]), QLatin1String(function[1]), QLatin1String(function[2]),
                         sentence(said++), QString::fromLatin1(function[3]).toHtmlEscaped());
        }
        table += QStringLiteral("</tbody></table></div></div><br class=\"table-break\" />\n");
        // Without the list the table stands directly in its section. With it the table lies three
        // elements deeper, in a div, a dl and a dd, which adds to the depth of the cells and their
        // code.
        if (!tablesInLists)
            return table;
        // The table is finished by now, so the two sentences of prose that stand before it in the
        // list item come later in the running count than those in its rows.
        return QStringLiteral(
                   "<div class=\"variablelist\"><dl class=\"variablelist\"><dt><span class=\"term\">"
                   "<code class=\"literal\">%1</code></span></dt><dd>%2%3</dd></dl></div>\n")
            .arg(text(words.function), prose(2), table);
    };
    // Sixteen lines, four rounds of the same four: a comment, a SELECT, a FROM and a GROUP BY
    // line. The colours come from inline styles, as a highlighter writes them, and the newlines
    // count because the lines end up in a pre block.
    const auto listing = [&](const QString &number) {
        QString lines;
        for (int line = 0; line < 16; ++line) {
            const auto &function = functions[(said + line) % functionCount];
            switch (line % 4) {
            case 0:
                lines += QStringLiteral("<em class=\"hl-comment\" style=\"color: #3F5FBF\">%1</em>\n")
                             .arg(text(words.comment));
                break;
            case 1:
                lines += QStringLiteral("<strong class=\"hl-keyword\">SELECT</strong> %1(%2) "
                                        "<strong class=\"hl-keyword\">AS</strong> total, "
                                        "<span class=\"hl-string\" style=\"color: #2A00FF\">'%3'</span>\n")
                             .arg(QLatin1String(function[0]), QLatin1String(function[1]),
                                  QString::number(said + line));
                break;
            case 2:
                lines += QStringLiteral("    <strong class=\"hl-keyword\">FROM</strong> orders "
                                        "<strong class=\"hl-keyword\">WHERE</strong> amount &gt; "
                                        "<span class=\"hl-number\">%1</span>\n")
                             .arg(line * 100);
                break;
            default:
                lines += QStringLiteral("    <strong class=\"hl-keyword\">GROUP BY</strong> 1 "
                                        "<strong class=\"hl-keyword\">ORDER BY</strong> 1;\n");
                break;
            }
        }
        // All four values go in with one arg() call. The listing is itself a long piece of HTML,
        // and a single pass puts it in without searching it for further markers.
        return QStringLiteral(
                   "<div class=\"example\" id=\"functions-example-%1\"><p class=\"title\"><strong>"
                   "%2 %1. %3</strong></p><div class=\"example-contents\">"
                   "<pre class=\"programlisting\">%4</pre></div></div><br class=\"example-break\" />\n")
            .arg(number, text(words.example), sentence(said++), lines);
    };
    // Four items of one sentence each, every sentence in a paragraph of its own inside its item.
    const auto itemized = [&]() {
        QString list = QStringLiteral(
            "<div class=\"itemizedlist\"><ul class=\"itemizedlist\" style=\"list-style-type: disc; \">");
        for (int item = 0; item < 4; ++item)
            list += QStringLiteral("<li class=\"listitem\"><p>%1</p></li>").arg(sentence(said++));
        return list + QStringLiteral("</ul></div>\n");
    };
    // One section and those below it, down to the deepest level.
    std::function<QString(const QString &, int)> section = [&](const QString &number, int level) {
        // Turns a number such as 9.1.2 into the id functions-9-1-2. replace() changes the string
        // it is called on, so it works on a copy; the caller's number is still needed with its
        // dots.
        const QString id =
            QStringLiteral("functions-%1").arg(QString(number).replace(QLatin1Char('.'), QLatin1Char('-')));
        // Added before the sections below are written, so the entries stand in reading order,
        // parents first. The sentence is taken without moving the count: the heading that follows
        // takes the same one and then moves it, which makes the entry and the title read alike.
        // Anything that uses a sentence between the two would part them.
        contents += QStringLiteral("<dt><span class=\"sect%1\"><a href=\"#%2\">%3. %4</a></span></dt>")
                        .arg(level)
                        .arg(id, number, sentence(said));
        // Each arg() fills the lowest marker still in the string, so the order of the calls has to
        // follow the numbers: the level, the id, the heading's level, then the section's number
        // and its title together. Level 1 gives the class sect1 and an h2 heading; level 5 gives
        // h6, the last heading HTML has.
        QString html =
            QStringLiteral("<div class=\"sect%1\" id=\"%2\"><div class=\"titlepage\"><div><div>"
                           "<h%3 class=\"title\" style=\"clear: both\"><a id=\"%2\"></a>%4. %5</h%3>"
                           "</div></div></div>\n")
                .arg(level)
                .arg(id)
                .arg(level + 1)
                .arg(number, sentence(said++));
        // Three empty anchors a section, numbered from 1 through the page, so the second section
        // starts with id-1.5.8.4.
        for (int index = 0; index < 3; ++index)
            html += QStringLiteral("<a id=\"id-1.5.8.%1\" class=\"indexterm\"></a>").arg(++anchor);
        html += prose(5) + prose(4) + prose(5);
        // Every section above the deepest level has two below it. With `sections` at 3, a
        // top-level section such as 9.1 brings 9.1.1 and 9.1.2 and two below each of these: 1 + 2
        // + 4 = 7 sections in all. Each further level about doubles the size of what the loop
        // below adds at a time. With 1 or less the top-level section is itself the deepest.
        if (level < sections) {
            for (int below = 1; below <= 2; ++below)
                html += section(number + QLatin1Char('.') + QString::number(below), level + 1);
        } else {
            // Only the deepest sections get a table, a listing, a note and a list; those above
            // them hold prose and the sections below.
            html += functionTable(number) + prose(5) + prose(4) + listing(number);
            html += QStringLiteral("<div class=\"note\"><h3 class=\"title\">%1</h3>%2</div>\n")
                        .arg(text(words.note), prose(2));
            html += itemized();
        }
        return html + QStringLiteral("</div>\n");
    };
    // Raised before each use, so the first top-level section is 9.1.
    int number = 0;
    // Its first tag closes the chapter's div, and its last ones close the body and the document.
    // It is built before the sections because its length counts towards the size of the page.
    const QString footer =
        QStringLiteral(
            "</div>\n<div class=\"navfooter\"><hr /><table width=\"100%\" summary=\"Navigation footer\"><tr>"
            "<td width=\"40%\" align=\"left\"><a accesskey=\"p\" href=\"datatype.html\">%1</a> </td>"
            "<td width=\"20%\" align=\"center\"> </td><td width=\"40%\" align=\"right\"> "
            "<a accesskey=\"n\" href=\"typeconv.html\">%2</a></td></tr><tr><td width=\"40%\" align=\"left\" "
            "valign=\"top\"> </td><td width=\"20%\" align=\"center\"><a accesskey=\"h\" "
            "href=\"index.html\">%3</a>"
            "</td><td width=\"40%\" align=\"right\" valign=\"top\"> </td></tr></table></div></body></html>\n")
            .arg(text(words.previous), text(words.next), text(words.home));
    // Sections while the page comes nearer the size with one more.
    const auto size = [&] { return (page + contents + body + footer).toUtf8().size(); };
    for (;;) {
        // section() adds to `contents` while it runs, so the old text is kept in case the section
        // is not used after all.
        const QString kept = contents;
        const qsizetype before = size();
        const QString next = section(QStringLiteral("9.") + QString::number(++number), 1);
        // Stops when the page would be further above the size with the section than it is below it
        // without. For 400,000 bytes with 390,000 written, a section of 15,000 ends 5,000 above
        // instead of 10,000 below and is taken; one of 30,000 would end 20,000 above and is not.
        // Once the page is past the size, any further section only takes it further away, so the
        // loop ends. A size too small for one section gives a page without any.
        if (before + next.toUtf8().size() - bytes > bytes - before) {
            // Takes back the entries of the dropped section and those below it, which would
            // otherwise link to headings that are not on the page.
            contents = kept;
            break;
        }
        body += next;
    }
    // The table of contents could only be closed here, once the last section had added its entries
    // to it.
    return page + contents + QStringLiteral("</dl></div>\n") + body + footer;
}

// A mail of short sentences in two languages, as a translation team sends
// its strings for review: a paragraph a sentence, its translation on the
// line after it, tens of thousands of lines in a megabyte. Each sentence is
// written as HTML.
inline QString TranslatedSentences(std::initializer_list<std::pair<const char *, const char *>> sentences)
{
    // The strings go in unescaped, so a less-than sign or an ampersand in them has to be an entity
    // already. Marks such as %s and %d come through unchanged, since arg() takes a percent sign
    // for a marker only when a digit follows it, with or without an L between. An empty list gives
    // an empty body.
    QString html;
    for (const auto &[original, translation] : sentences)
        html += QStringLiteral("<p>%1<br>%2</p>\n")
                    .arg(QString::fromUtf8(original), QString::fromUtf8(translation));
    return html;
}

// Nine pairs in two languages that both use Latin letters, so a paragraph changes its language but
// not its script; the accented letters are what sets the second line apart.
inline QString EnglishAndPortugueseSentences()
{
    return TranslatedSentences({
        {"Save the changes to this document before closing?",
         "Salvar as alterações deste documento antes de fechar?"},
        {"The printer in the second room is out of paper.", "A impressora da segunda sala está sem papel."},
        {"Could not connect to the server at %s.", "Não foi possível conectar ao servidor em %s."},
        {"Search again from the top of the page", "Pesquisar novamente desde o início da página"},
        {"%d files were selected in the folder %s.", "%d arquivos foram selecionados na pasta %s."},
        {"Your session has expired. Sign in again.", "Sua sessão expirou. Entre novamente."},
        {"Delete the selected messages for good?", "Excluir de vez as mensagens selecionadas?"},
        {"Move the cursor to the start of the next page", "Mover o cursor para o início da próxima página"},
        {"An unknown error happened (code %d).", "Ocorreu um erro desconhecido (código %d)."},
    });
}

// Takes the same nine English sentences, but here each paragraph holds a line written from left to
// right over one written from right to left. Some of the Hebrew lines also have a %s or %d inside
// them, a short run of Latin letters within text of the other direction.
inline QString EnglishAndHebrewSentences()
{
    return TranslatedSentences({
        {"Save the changes to this document before closing?", "לשמור את השינויים במסמך הזה לפני הסגירה?"},
        {"The printer in the second room is out of paper.", "נגמר הנייר במדפסת שבחדר השני."},
        {"Could not connect to the server at %s.", "לא ניתן להתחבר לשרת בכתובת %s."},
        {"Search again from the top of the page", "חיפוש חוזר מראש העמוד"},
        {"%d files were selected in the folder %s.", "נבחרו %d קבצים בתיקייה %s."},
        {"Your session has expired. Sign in again.", "תוקף ההפעלה פג. נא להתחבר שוב."},
        {"Delete the selected messages for good?", "למחוק לצמיתות את ההודעות שנבחרו?"},
        {"Move the cursor to the start of the next page", "העברת הסמן לתחילת העמוד הבא"},
        {"An unknown error happened (code %d).", "אירעה שגיאה לא ידועה (קוד %d)."},
    });
}

// A translation catalogue's strings as a reviewer reads them: a paragraph
// a string, many of a few words (names of countries, menu entries), some 35
// thousand paragraphs in a megabyte.
inline QString CatalogueStrings(std::initializer_list<const char *> strings)
{
    // Takes plain text: unlike TranslatedSentences() it escapes each string, so markup in one
    // would be shown and not applied. Each string becomes a paragraph of its own, and the order of
    // the list is the order on the page.
    QString html;
    for (const char *string : strings)
        html += QStringLiteral("<p>%1</p>\n").arg(QString::fromUtf8(string).toHtmlEscaped());
    return html;
}

// Ten strings, from one word to a short sentence, with program marks, brackets, accents and an
// ellipsis among them.
inline QString SpanishCatalogue()
{
    return CatalogueStrings({"%s fallido: código de salida %d", "(%d minutos restantes para el desbloqueo)",
                             "Fallo de autenticación",
                             "No es posible recuperar la información de autenticación",
                             "La contraseña ha caducado", "Guardar como…", "Abrir reciente", "Deshacer",
                             "Buscar y reemplazar", "Imprimir la página actual"});
}

// The name in English and the name in Lao are separate strings and so separate paragraphs: the
// script changes with every paragraph and not within one. The seven pairs have to stay in turn,
// because nothing but their order ties a name to its translation.
inline QString EnglishAndLaoCountries()
{
    return CatalogueStrings({"Andorra", "ປະເທດອັງດອກ", "Angola", "ປະເທດອັງໂກລາ", "Argentina", "ອາກຊັງຕີນ",
                             "Armenia", "ປະເທດອາກເມນີ", "Australia", "ປະເທດອົດສະຕາລີ", "Bangladesh",
                             "ປະເທດບັງກະລາເທດ", "Belgium", "ປະເທດແບນຊິກ"});
}

// Right-to-left text throughout, apart from the %s and %d in two of the strings, which are Latin
// letters at the end of one paragraph and at the start of another.
inline QString HebrewCatalogue()
{
    return CatalogueStrings({"שמירה בשם…", "פתיחת קובץ אחרון", "ביטול", "חיפוש והחלפה", "הדפסת העמוד הנוכחי",
                             "הסיסמה פגה", "אימות נכשל", "לא ניתן לקרוא את הקובץ %s", "%d קבצים נבחרו",
                             "יציאה"});
}

// A catalogue's strings in English and Amharic, each over its translation:
// menu entries and messages of a word or a few, in Ethiopic letters of three
// bytes each, some 50,000 paragraphs in a megabyte, as dense as the text
// people write comes.
inline QString EnglishAndAmharicStrings()
{
    // A flat list in which each English string is followed by its translation; leaving out one
    // string would shift every pair after it. One message holds quotes and a mark with an Ethiopic
    // letter directly after the closing quote, so the script changes there without a space.
    return CatalogueStrings({"application",
                             "መተግበሪያ",
                             "Open",
                             "ክፈት",
                             "Open a file",
                             "ፋይል ክፈት",
                             "Save",
                             "አስቀምጥ",
                             "Save as…",
                             "እንደ አዲስ አስቀምጥ…",
                             "Print",
                             "አትም",
                             "Print the current page",
                             "የአሁኑን ገጽ አትም",
                             "Close",
                             "ዝጋ",
                             "Copy",
                             "ቅዳ",
                             "Paste",
                             "ለጥፍ",
                             "Cut",
                             "ቁረጥ",
                             "Find",
                             "ፈልግ",
                             "Find and replace",
                             "ፈልግና ተካ",
                             "Help",
                             "እርዳታ",
                             "Settings",
                             "ቅንብሮች",
                             "window",
                             "መስኮት",
                             "text",
                             "ጽሑፍ",
                             "Delete",
                             "ሰርዝ",
                             "New folder",
                             "አዲስ አቃፊ",
                             "Error reading file '%s': %s",
                             "ፋይል '%s'ን ማንበብ አልተቻለም፦ %s",
                             "Yes",
                             "አዎ",
                             "No",
                             "አይ",
                             "Cancel",
                             "ተው",
                             "Today",
                             "ዛሬ",
                             "Monday",
                             "ሰኞ",
                             "January",
                             "ጥር",
                             "The password has expired",
                             "የይለፍ ቃሉ ጊዜው አልፏል",
                             "Authentication failed",
                             "ማረጋገጫው አልተሳካም",
                             "%d files selected",
                             "%d ፋይሎች ተመርጠዋል",
                             "Quit",
                             "ውጣ"});
}

// A manual page in one preformatted block as a formatter writes it: short
// indented lines, some 30,000 in a megabyte.
inline QString CzechManualPage()
{
    // The columns are lined up with spaces, which only a preformatted block keeps. The text ends
    // with an empty line, so the copies joined below do not run into each other.
    const QString page = QString::fromUtf8(
        "EXPIRY(1)                         Uživatelské příkazy                        EXPIRY(1)\n"
        "\n"
        "JMÉNO\n"
        "       expiry - zkontroluje a vynutí politiku vypršení platnosti hesla\n"
        "\n"
        "POUŽITÍ\n"
        "       expiry [-c] [-f]\n"
        "\n"
        "POPIS\n"
        "       expiry zkontroluje (-c) vypršení platnosti aktuálního hesla a případně\n"
        "       vynutí (-f) změnu. Příkaz lze spustit jako běžný uživatel.\n"
        "\n"
        "SOUBORY\n"
        "       /etc/passwd\n"
        "              informace o uživatelských účtech\n"
        "\n"
        "       /etc/shadow\n"
        "              důvěrné informace o uživatelských účtech\n"
        "\n");
    // Eight copies in one block, as in JapaneseManualPage(), but made of many short lines where
    // that page has a few very long ones.
    return QStringLiteral("<pre>") + page.repeated(8).toHtmlEscaped() + QStringLiteral("</pre>");
}

// Gathers the samples, some written out here and some from the functions above. Each call builds
// all of them anew, so a caller that needs them more than once does better to keep the vector. The
// texts given to Paragraphs() are plain and get escaped there; the functions return finished HTML.
inline std::vector<Body> Writings()
{
    return {
        {"Korean",
         Paragraphs({"지난 주말에 가족과 함께 바닷가에 다녀왔습니다. 날씨가 맑아서 오랜만에 모래사장을 "
                     "오래 걸었고, 저녁에는 작은 식당에서 생선구이를 먹었습니다. 아이들은 파도를 보며 한참 "
                     "동안 웃었습니다.",
                     "다음 달에는 회의가 많아서 조금 바쁠 것 같습니다. 그래도 일정이 정해지면 다시 "
                     "연락드리겠습니다. 궁금한 점이 있으시면 언제든지 편하게 말씀해 주세요."})},
        {"Japanese with English words",
         Paragraphs({"来週のミーティングでは、新しいprojectの進め方について話し合う予定です。資料は"
                     "Google Driveに置いてあるので、事前に目を通しておいてください。",
                     "先月リリースしたversion 2.3では、いくつかのbugを修正しました。特にloginの画面が"
                     "遅いという問題は、cacheの使い方を見直したことでかなり改善されています。",
                     "質問があれば、Slackかe-mailで気軽に連絡してください。よろしくお願いします。"})},
        {"Japanese with emoji",
         Paragraphs(
             {"お疲れさまです！明日の打ち合わせ、15時からで大丈夫です🙏 資料は今夜のうちに共有フォルダに"
              "入れておきますね。",
              "先週の発表、すごく良かったです🎉 みんなの反応もよくて、部長も喜んでいました😊",
              "ひとつ確認なんですが、来月の出張は大阪と名古屋のどちらになりそうですか"
              "🤔"
              " "
              "わかったら教えて"
              "ください。",
              "週末は久しぶりに実家に帰って、母の手料理を食べてきました🥰 "
              "やっぱり家のごはんは最高ですね。"})},
        {"Chinese",
         Paragraphs({"上个星期我们去了杭州，天气很好，西湖边上的人不少。我们沿着湖边走了一个下午，晚上在"
                     "一家小饭馆吃了鱼和青菜。",
                     "下个月公司要搬到新的办公楼，大家需要在月底之前把自己的东西整理好。如果有什么问题，"
                     "请直接和行政部联系。"})},
        {"Hindi", Paragraphs({"पिछले रविवार को हम सब दादी के घर गए थे। सुबह से ही हल्की बारिश हो रही थी, इसलिए "
                              "हमने बाहर जाने के बजाय घर पर ही खाना बनाया और पुरानी तस्वीरें देखीं।",
                              "अगले महीने से दफ़्तर का समय थोड़ा बदल जाएगा। कृपया अपनी छुट्टियों की योजना पहले से "
                              "बता दें, ताकि काम का बँटवारा ठीक से हो सके।"})},
        {"Arabic with Latin words and digits",
         Paragraphs({"وصلنا إلى المطار في الساعة 7:30 صباحًا، ثم أخذنا القطار إلى وسط المدينة. الفندق "
                     "قريب من محطة Central Station، والغرفة رقم 214 تطل على النهر.",
                     "أرسلت لك التقرير عبر البريد الإلكتروني، وهو ملف PDF من 12 صفحة. إذا كانت لديك أي "
                     "ملاحظات، أرجو أن ترسلها قبل يوم الخميس 15 مايو."})},
        {"Hebrew",
         Paragraphs({"בשבוע שעבר נסענו לצפון לכמה ימים. מזג האוויר היה נעים, טיילנו ליד הכנרת ואכלנו "
                     "ארוחת ערב במסעדה קטנה בטבריה.",
                     "הפגישה הבאה תתקיים ביום שלישי בשעה 10:00. אנא הביאו איתכם את הדוחות של החודש "
                     "האחרון, כדי שנוכל לסכם את התקציב."})},
        {"Thai", Paragraphs({"เมื่อวานนี้ฉันไปตลาดกับแม่ ตอนเช้าอากาศเย็นสบาย เราซื้อผลไม้และผักสดหลายอย่าง "
                             "แล้วกลับมาทำอาหารกลางวันที่บ้าน",
                             "สัปดาห์หน้าบริษัทจะมีการประชุมประจำปี กรุณาเตรียมรายงานของแผนกให้เรียบร้อยก่อนวันพุธ "
                             "ขอบคุณมากครับ"})},
        {"Khmer with spaces", Paragraphs({"ថ្ងៃ អាទិត្យ មុន យើង បាន ទៅ លេង ភូមិ របស់ ជីដូន ។ អាកាសធាតុ ល្អ ហើយ យើង បាន "
                                          "ញ៉ាំ បាយ ជាមួយ គ្នា នៅ ក្រោម ដើម ឈើ ។",
                                          "សប្ដាហ៍ ក្រោយ សាលា នឹង បើក វិញ ។ សូម ត្រៀម សៀវភៅ និង ឯកសណ្ឋាន ឲ្យ បាន "
                                          "រួចរាល់ ។"})},
        {"Khmer with zero-width spaces", KhmerWithZeroWidthSpaces()},
        // Korean business prose: commas and full stops against words, digits
        // against counters.
        {"Korean with digits and punctuation",
         Paragraphs(
             {"2024년 3분기 매출은 1,250억 원으로, 전년 동기 대비 12.5% 증가했습니다. 영업이익은 320억 "
              "원이며, 이는 지난 분기보다 8.3% 높은 수치입니다.",
              "회의는 3월 15일(금) 오후 2시, 본사 7층 대회의실에서 열립니다. 참석자는 총 24명이며, "
              "가능하면 자료는 미리 읽어 주시기 바랍니다.",
              "고객 만족도 조사 결과, 응답자의 87%가 '만족' 또는 '매우 만족'이라고 답했습니다. 다만, "
              "배송 기간(평균 3.2일)에 대한 불만이 많았습니다.",
              "내년 1월부터 2단계 사업이 시작됩니다. 예산은 45억 원, 기간은 18개월이며, 팀원 6명이 "
              "새로 합류할 예정입니다. 가장 큰 과제는 일정입니다."})},
        // Hebrew figures: decimal points and thousands commas between digits.
        {"Hebrew with decimal numbers",
         Paragraphs(
             {"המחיר עלה ב-3.5 אחוזים בחודש מרץ, והמכירות הגיעו ל-12.75 מיליון שקלים, לעומת 11.2 מיליון "
              "בשנה שעברה. ההוצאות ירדו ל-4.8 מיליון, והרווח הנקי עמד על 2.35 מיליון שקלים.",
              "בסקר השתתפו 1,250 לקוחות, ו-87.5 אחוזים מהם ענו שהם מרוצים. זמן ההמתנה הממוצע ירד מ-6.4 "
              "דקות ל-3.9 דקות, והציון הכללי עלה מ-7.1 ל-8.3.",
              "הפגישה הבאה תתקיים ב-14.05 בשעה 09:30. נא להביא את הדוח של הרבעון, בגרסה 2.1 או 2.2, "
              "ואת התקציב המעודכן של 450,000 שקלים."})},
        {"Russian",
         Paragraphs({"В субботу мы ездили за город к друзьям. Погода была отличная, мы долго гуляли по "
                     "лесу, а вечером пили чай на веранде и разговаривали обо всём на свете.",
                     "На следующей неделе начнётся ремонт в нашем подъезде. Пожалуйста, не оставляйте "
                     "велосипеды и коляски на лестничной площадке."})},
        {"Greek",
         Paragraphs({"Το περασμένο Σάββατο πήγαμε με τα παιδιά στο χωριό. Ο καιρός ήταν ζεστός και "
                     "κολυμπήσαμε στη θάλασσα μέχρι το απόγευμα.",
                     "Η συνάντηση της επόμενης εβδομάδας θα γίνει την Τρίτη στις δέκα. Παρακαλώ φέρτε "
                     "μαζί σας τα έγγραφα που συζητήσαμε."})},
        {"a program in a preformatted block, with emoji", ProgramWithEmoji()},
        {"a Japanese manual page in a preformatted block", JapaneseManualPage()},
        {"a letter with a table", LetterWithTable()},
        {"short sentences in English and Portuguese, each over its translation",
         EnglishAndPortugueseSentences()},
        {"short sentences in English and Hebrew, each over its translation", EnglishAndHebrewSentences()},
        {"a Spanish catalogue's strings, a paragraph each", SpanishCatalogue()},
        {"country names in English and Lao, a paragraph each", EnglishAndLaoCountries()},
        {"a Hebrew catalogue's strings, a paragraph each", HebrewCatalogue()},
        {"strings in English and Amharic, a paragraph each", EnglishAndAmharicStrings()},
        {"a Czech manual page in a preformatted block", CzechManualPage()},
    };
}

// Writing in faces whose shaping costs the printer many times what a flat
// text's does (Urdu in its Nastaliq face took 13.6 times a flat body in
// Print Preview, Mongolian 5, Myanmar 3.5, Tibetan and Dzongkha 2.5 to 4.7),
// each paragraph naming the face made for its script, as a mail program
// that writes it does, and the same paragraphs in the default font.
struct InFace
{
    const char *name;
    // Goes into a font-family value between single quotes, so it must not hold a quote itself.
    const char *family;
    QString html;
    // The same paragraphs without the font, so that a difference between the two can only come
    // from the face named.
    QString inDefaultFont;
};

// The counterpart of Paragraphs(), with the face named on every paragraph. The family and the text
// go in with one arg() call, so a percent sign in the text is not taken for a marker.
inline QString ParagraphsIn(const char *family, std::initializer_list<const char *> paragraphs)
{
    QString html;
    for (const char *paragraph : paragraphs)
        html += QStringLiteral("<p style=\"font-family:'%1'\">%2</p>")
                    .arg(QLatin1String(family), QString::fromUtf8(paragraph).toHtmlEscaped());
    return html;
}

inline std::vector<InFace> InCostlyFaces()
{
    // Makes both versions from one list, so their texts cannot drift apart. The list is only
    // borrowed for the length of the call, and both results are finished strings before it ends.
    const auto inFace = [](const char *name, const char *family,
                           std::initializer_list<const char *> paragraphs) {
        return InFace{name, family, ParagraphsIn(family, paragraphs), Paragraphs(paragraphs)};
    };
    // Tibetan and Dzongkha name the same face, as they share a script, but differ in their text.
    // Where a face is not installed, the system puts another in its place and the costs are no
    // longer those of the face named.
    return {
        inFace("Urdu", "Noto Nastaliq Urdu",
               {"پچھلے ہفتے ہم اپنے دادا کے گاؤں گئے تھے۔ موسم بہت اچھا تھا اور ہم نے "
                "کھیتوں میں لمبی سیر کی۔ شام کو سب نے مل کر کھانا کھایا اور پرانی باتیں "
                "یاد کیں۔",
                "اگلے مہینے دفتر کا وقت تھوڑا بدل جائے گا۔ براہ کرم اپنی چھٹیوں کا "
                "منصوبہ پہلے سے بتا دیں تاکہ کام کی تقسیم ٹھیک طرح ہو سکے۔"}),
        inFace("Mongolian", "Noto Sans Mongolian",
               {"ᠪᠢᠳᠡ ᠥᠴᠥᠭᠡᠳᠦᠷ ᠨᠤᠲᠤᠭ ᠲᠤ ᠪᠠᠨ ᠣᠴᠢᠭᠰᠠᠨ᠃ ᠴᠠᠭ ᠠᠭᠠᠷ ᠰᠠᠶᠢᠬᠠᠨ ᠪᠠᠢᠵᠤ᠂ ᠪᠢᠳᠡ "
                "ᠬᠡᠭᠡᠷᠡ ᠶᠢᠨ ᠳᠤᠮᠳᠠ ᠤᠷᠲᠤ ᠬᠤᠭᠤᠴᠠᠭ᠎ᠠ ᠠᠯᠬᠤᠯᠠᠭᠰᠠᠨ᠃",
                "ᠢᠷᠡᠬᠦ ᠰᠠᠷ᠎ᠠ ᠠᠵᠢᠯ ᠤᠨ ᠴᠠᠭ ᠪᠠᠭ᠎ᠠ ᠵᠡᠷᠭᠡ ᠥᠭᠡᠷᠡᠴᠢᠯᠡᠭᠳᠡᠨ᠎ᠡ᠃ ᠲᠠ ᠠᠮᠠᠷᠠᠯᠲᠠ ᠶᠢᠨ "
                "ᠪᠠᠨ ᠲᠥᠯᠥᠪᠯᠡᠭᠡ ᠶᠢ ᠤᠷᠢᠳᠠ ᠪᠠᠨ ᠮᠡᠳᠡᠭᠳᠡᠭᠡᠷᠡᠢ᠃"}),
        inFace("Myanmar", "Noto Sans Myanmar",
               {"ပြီးခဲ့သည့် အပတ်က ကျွန်ုပ်တို့ မိသားစုနှင့်အတူ ပင်လယ်ကမ်းခြေသို့ "
                "သွားခဲ့ကြသည်။ ရာသီဥတု သာယာပြီး ကလေးများ ပျော်ရွှင်စွာ ကစားကြသည်။",
                "နောက်လတွင် ရုံးအချိန် အနည်းငယ် ပြောင်းလဲမည်ဖြစ်သည်။ ကျေးဇူးပြု၍ သင်၏ "
                "ခွင့်ရက်များကို ကြိုတင် အသိပေးပါ။"}),
        inFace("Tibetan", "Noto Serif Tibetan",
               {"ང་ཚོ་ཁ་སང་ཨ་མའི་ཕ་ཡུལ་ལ་ཕྱིན་པ་ཡིན། གནམ་གཤིས་ཡག་པོ་འདུག "
                "ང་ཚོས་ཞིང་ཁའི་ནང་ལ་འགྲུལ་བཞུད་ཡུན་རིང་བྱས་པ་ཡིན།",
                "ཟླ་བ་རྗེས་མར་ལས་ཁུངས་ཀྱི་དུས་ཚོད་ཅུང་ཟད་འགྱུར་བ་ཡོང་གི་རེད། "
                "ཁྱེད་རང་གི་གུང་སེང་གི་འཆར་གཞི་སྔོན་ལ་བརྡ་ལན་གནང་རོགས།"}),
        inFace("Dzongkha", "Noto Serif Tibetan",
               {"ང་བཅས་ཀྱིས་ཁ་ཙ་ ཨ་ཞང་གི་ཁྱིམ་ནང་ལུ་ སོང་ཡི། "
                "གནམ་གཤིས་ལེགས་ཤོམ་སྦེ་ཡོདཔ་ལས་ ང་བཅས་ཀྱིས་ ཕྱི་ཁར་ ཡུན་རིངམོ་ཅིག་ "
                "ཐེངས་ཡི།",
                "ཟླཝ་ཤུལ་མམ་ལུ་ ལཱ་གི་ཆུ་ཚོད་ ཅུང་ཀུ་ཅིག་ བསྒྱུར་བཅོས་འབད་འོང་། "
                "ཁྱོད་ཀྱི་ གུང་ལོ་གི་ འཆར་གཞི་ ཧེ་མ་ལས་ སླབ་གནང་།"}),
    };
}

// `html` repeated to as much as fits within `limit` bytes of UTF-8.
inline QString RepeatedTo(const QString &html, qsizetype limit)
{
    // Whole copies only, so no tag or letter is cut in two: a body of 300 bytes and a limit of
    // 1,000,000 give 3,333 copies, 999,900 bytes. The size is taken in UTF-8, where many of these
    // scripts need three bytes a letter. A body larger than the limit gives 0 copies and so an
    // empty string, and an empty body must not be passed, since its size is the divisor.
    return html.repeated(int(limit / html.toUtf8().size()));
}

// The samples that differ mainly in their structure, such as nested tables, deep quotes, a long
// list or a large picture, where those of Writings() differ mainly in script. Neither list holds
// ReferenceChapter(), which needs a language and a depth, or the texts of InCostlyFaces().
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
