// The revision dialog's title in local time, and its read-only body.
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextEdit>
#include <QUrl>

#include <gtest/gtest.h>

#include <string>

#include "gui/dialog/documentrevisiondialog.h"
#include "support/client/clienttest.h"
#include "support/hostilehtml.h"
#include "support/scopedtimezone.h"

// Opens the revision dialog on a name, a revision time as UTC text and an admitted HTML body, then
// inspects the title and the child widgets it built. Each body passes through outsidehtml::Admit
// first, whose outcome also decides whether a notice label stands above the text. The picture test
// redirects the "pictures" search path to a temporary folder and puts the former value back at the
// end.
class DocumentRevisionDialogTest : public ClientTest
{
};

TEST_F(DocumentRevisionDialogTest, TitleShowsTheRevisionInLocalTime)
{
    SKIP_WITHOUT_ENGLISH_TEXTS();
    // One hour ahead of UTC all year.
    const ScopedTimeZone zone("UTC-1");
    struct Case
    {
        const char *revision;
        const char *title; // UTF-8: the name between its isolating marks
    };
    // The zone string follows POSIX, where a negative offset lies east of UTC, so 12:00 becomes
    // 13:00. The second case shows the fraction of a second being dropped, and the third crosses
    // into the next year: 23:30 on 31 December becomes 00:30 on 1 January.
    const Case cases[] = {
        {"2024-06-01 12:00:00", "Document '\xE2\x81\xA8Plan %2\xE2\x81\xA9' (revision 2024-06-01 13:00:00)"},
        {"2024-06-01 12:00:00.250000",
         "Document '\xE2\x81\xA8Plan %2\xE2\x81\xA9' (revision 2024-06-01 13:00:00)"},
        {"2024-12-31 23:30:00", "Document '\xE2\x81\xA8Plan %2\xE2\x81\xA9' (revision 2025-01-01 00:30:00)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.revision);
        // The name contains "%2" on purpose: if the title were filled by chained arg() calls, the
        // revision would land inside the name instead of after it.
        DocumentRevisionDialog dialog(QStringLiteral("Plan %2"), QString::fromLatin1(c.revision),
                                      outsidehtml::Admit(QStringLiteral("<p>body</p>")), nullptr);
        EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8(c.title));
    }
}

TEST_F(DocumentRevisionDialogTest, UnparsableRevisionLeavesTheTitleUnset)
{
    // "yesterday" cannot be read as a time, so no title is set at all, not even one with the name
    // alone.
    DocumentRevisionDialog dialog(QStringLiteral("Plan"), QStringLiteral("yesterday"),
                                  outsidehtml::Admit(QStringLiteral("<p>body</p>")), nullptr);
    EXPECT_TRUE(dialog.windowTitle().isEmpty());
}

TEST_F(DocumentRevisionDialogTest, BodyIsShownReadOnlyWithoutInteraction)
{
    DocumentRevisionDialog dialog(QStringLiteral("Plan"), QStringLiteral("2024-06-01 12:00:00"),
                                  outsidehtml::Admit(QStringLiteral("<p>The <b>old</b> text</p>")), nullptr);
    QTextEdit *edit = dialog.findChild<QTextEdit *>();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->toPlainText(), QStringLiteral("The old text"));
    EXPECT_TRUE(edit->isReadOnly());
    // Read-only alone would still allow selecting text and following links; NoTextInteraction
    // rules these out too.
    EXPECT_EQ(edit->textInteractionFlags(), Qt::NoTextInteraction);
    EXPECT_GE(dialog.minimumWidth(), 800);
    EXPECT_GE(dialog.minimumHeight(), 600);
}

// An old revision may name any file; the preview loads only the pictures the
// editor would, never a file elsewhere on this computer.
TEST_F(DocumentRevisionDialogTest, BodyLoadsOnlyThePicturesADocumentMay)
{
    QTemporaryDir folder;
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("pictures")));
    // The size, 20 by 10, is what later tells a loaded picture from a missing one.
    QImage picture(20, 10, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(folder.filePath(QStringLiteral("pictures/inside.png"))));
    ASSERT_TRUE(picture.save(folder.filePath(QStringLiteral("outside.png"))));
    // Search paths belong to the whole process, so the current ones are kept to be restored after
    // the loop.
    const QStringList searchPaths = QDir::searchPaths(QStringLiteral("pictures"));
    QDir::setSearchPaths(QStringLiteral("pictures"), {folder.filePath(QStringLiteral("pictures"))});

    const QString outside = folder.filePath(QStringLiteral("outside.png"));
    // The two refused sources name a file that does exist and can be read, so a failure to load
    // comes from the dialog's rule and not from a missing file.
    const struct
    {
        const char *name;
        QString source;
        bool loaded;
    } cases[] = {
        {"bare name in the picture directories", QStringLiteral("pictures:inside.png"), true},
        {"file URL", QUrl::fromLocalFile(outside).toString(), false},
        {"absolute path", outside, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        DocumentRevisionDialog dialog(
            QStringLiteral("Plan"), QStringLiteral("2024-06-01 12:00:00"),
            outsidehtml::Admit(QStringLiteral("<p><img src=\"%1\"></p>").arg(c.source.toHtmlEscaped())),
            nullptr);
        QTextEdit *edit = dialog.findChild<QTextEdit *>();
        ASSERT_NE(edit, nullptr);
        // Asks the document for the picture by the same URL the body uses, which goes through
        // whatever loading rule the dialog's editor applies.
        const QVariant resource = edit->document()->resource(QTextDocument::ImageResource, QUrl(c.source));
        // A picture comes decoded (a pixmap or an image), a resource as bytes.
        const QImage image = resource.typeId() == QMetaType::QByteArray
                                 ? QImage::fromData(resource.toByteArray())
                                 : resource.value<QImage>();
        // A refused picture gives a null image of size 0 by 0, which differs from 20 by 10, so the
        // comparison is false just where loaded is false.
        EXPECT_EQ(image.size() == picture.size(), c.loaded);
    }
    QDir::setSearchPaths(QStringLiteral("pictures"), searchPaths);
}

// A revision that is not shown as it was written says so above its text, in
// the words the editors use; one shown as written says nothing.
TEST_F(DocumentRevisionDialogTest, ARevisionNotShownAsWrittenSaysSo)
{
    SKIP_WITHOUT_ENGLISH_TEXTS();
    // The oversized body is built from BodyLimit itself, so the case stays over the limit if that
    // value changes.
    const struct
    {
        const char *name;
        QString body;
        const char *notice; // how it starts; empty for none
    } cases[] = {
        {"simplified", QString::fromStdString(hostilehtml::SimplifiedBody()), "Simplified to open"},
        {"over the limit", QString::fromStdString(hostilehtml::OversizedBody(outsidehtml::BodyLimit)),
         "Not opened"},
        {"as written", QStringLiteral("<p>The old text</p>"), ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        DocumentRevisionDialog dialog(QStringLiteral("Plan"), QStringLiteral("2024-06-01 12:00:00"),
                                      outsidehtml::Admit(c.body), nullptr);
        const QLabel *label = dialog.findChild<QLabel *>(QStringLiteral("admissionNotice"));
        // An empty notice means that the label must not exist at all; a hidden or blank label
        // would fail here.
        if (*c.notice == '\0') {
            EXPECT_EQ(label, nullptr);
            continue;
        }
        ASSERT_NE(label, nullptr);
        EXPECT_TRUE(label->text().startsWith(QLatin1String(c.notice))) << label->text().toStdString();
    }
}
