// Drags out of a document editor while the countdown of its key ends it: a
// drag runs its own event loop, and the window ends inside it. The window
// must outlive the drag (hidden, the drag cancelled) and go once the drag's
// frames have returned; the sanitizer build reports any access to what went.
// Only a real window system runs a drag loop, so these run under Xvfb.
#include <QApplication>
#include <QDrag>
#include <QPointer>
#include <QStatusBar>
#include <QTest>
#include <QTextCursor>
#include <QTimer>

#include <functional>

#include "endingeditortest.h"
#include "product/client/view/document/urltoolbutton.h"
#include "support/standindemodata.h"

using D = StandInDemoData;

namespace {

// Long enough for any drag to have started; a drag still running then was
// not ended with its window.
constexpr int DragGiveUpMs = 3000;

using DragsOfEndingWindowsTest = EndingEditorTest;

// A way to drag something out of the editor: makes it ready, and returns the
// widget the mouse presses and moves on and where.
struct Drag
{
    const char *what;
    std::function<QWidget *(DocumentEditorView &, QPoint &)> prepare;
};

const Drag drags[] = {
    {"the selected text",
     [](DocumentEditorView &editor, QPoint &at) -> QWidget * {
         DocumentEditor *text = editor.getEditor();
         text->selectAll();
         QTextCursor inside = text->textCursor();
         inside.setPosition(2);
         at = text->cursorRect(inside).center();
         return text->viewport();
     }},
    {"a URL button",
     [](DocumentEditorView &editor, QPoint &at) -> QWidget * {
         // The windows make none; one placed in the editor as a drag source.
         auto *button = new UrlToolButton(&editor);
         button->setUrl(QUrl(QStringLiteral("https://example.org/plan")));
         button->setText(QStringLiteral("plan"));
         editor.statusBar()->addWidget(button);
         button->show();
         at = button->rect().center();
         return button;
     }},
};

TEST_F(DragsOfEndingWindowsTest, TheWindowOutlivesTheDragItEndsIn)
{
    for (const Drag &drag : drags) {
        SCOPED_TRACE(drag.what);
        QPointer<DocumentEditorView> editor = openEditor();
        ASSERT_TRUE(editor);
        QPoint at;
        QPointer<QWidget> source = drag.prepare(*editor, at);
        ASSERT_TRUE(source);
        QTest::qWait(50);

        bool ended = false;
        bool outlived = false;
        QTimer during;
        during.setInterval(20);
        QObject::connect(&during, &QTimer::timeout, [&] {
            if (ended || source == nullptr || source->findChild<QDrag *>() == nullptr)
                return;
            ended = true;
            tick(editor);
            // What the drag loop would do on its next turn.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            outlived = editor && !editor->isVisible();
        });
        during.start();
        QTimer giveUp;
        giveUp.setSingleShot(true);
        QObject::connect(&giveUp, &QTimer::timeout, [] { QDrag::cancel(); });
        giveUp.start(DragGiveUpMs);

        QTest::mousePress(source, Qt::LeftButton, {}, at);
        QTest::mouseMove(source, at + QPoint(QApplication::startDragDistance() * 3, 0));
        during.stop();
        giveUp.stop();
        if (source)
            QTest::mouseRelease(source, Qt::LeftButton, {}, at);

        EXPECT_TRUE(ended) << "no drag started";
        EXPECT_TRUE(outlived) << "deleted under its drag, or still shown";
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QTest::qWait(1);
        EXPECT_TRUE(editor.isNull());
        delete editor;
    }
}

} // namespace
