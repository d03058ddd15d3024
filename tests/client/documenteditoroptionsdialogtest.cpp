// The document editor's options dialog against the settings: the defaults a
// fresh installation shows and stores, a stored area that names no area,
// Reset and Cancel, and a round trip of changed options.
#include "product/client/dialog/documenteditoroptionsdialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>

#include <map>

#include "product/client/dialog/documenteditoroptions.h"
#include "support/client/clienttest.h"

namespace {

// Every key with the value a fresh installation has.
const std::map<QString, QVariant> Defaults = {
    {"DocumentEditor/Options/StandardToolBarDisplay", true},
    {"DocumentEditor/Options/FormattingToolBarDisplay", true},
    {"DocumentEditor/Options/IconToolBarDisplay", false},
    {"DocumentEditor/Options/UrlAttachmentsDockWidgetDisplay", false},
    {"DocumentEditor/Options/StandardToolBarArea", 4},
    {"DocumentEditor/Options/FormattingToolBarArea", 4},
    {"DocumentEditor/Options/IconToolBarArea", 4},
    {"DocumentEditor/Options/UrlAttachmentsDockWidgetArea", 8},
    {"DocumentEditor/Options/RevisionHistoryDockWidgetArea", 1},
    {"DocumentEditor/Options/StandardToolBarBreak", false},
    {"DocumentEditor/Options/FormattingToolBarBreak", true},
    {"DocumentEditor/Options/IconToolBarBreak", false},
};

// What a user sees of one group box.
struct Seen
{
    // An int and not a bool, since three states are needed: -1 absent, 0 unchecked, 1 checked.
    int displayChecked; // -1: no display check box
    int area;           // index of the checked radio button, -1 none
    int breakChecked;   // -1: no break check box
};

class DocumentEditorOptionsDialogTest : public ClientTest
{
protected:
    // Leaves out keys that were never written, so an empty map means that none of the option keys
    // is stored. Keys missing from Defaults go unnoticed.
    static std::map<QString, QVariant> stored()
    {
        std::map<QString, QVariant> values;
        QSettings settings;
        for (const auto &[key, value] : Defaults)
            if (settings.contains(key))
                values[key] = settings.value(key);
        return values;
    }

    // Reads the dialog through its widgets alone. The result follows the order in which
    // findChildren returns the group boxes, and the tests rely on it: standard, formatting and
    // icon tool bar, then URL attachments and revision history dock.
    static std::vector<Seen> seen(const DocumentEditorOptionsDialog &dialog)
    {
        std::vector<Seen> result;
        for (const QGroupBox *box : dialog.findChildren<QGroupBox *>()) {
            const auto checks = box->findChildren<QCheckBox *>();
            const auto radios = box->findChildren<QRadioButton *>();
            // Whatever the box lacks stays at -1; the revision history group, with no check boxes,
            // reads {-1, 0, -1} by default.
            Seen group{-1, -1, -1};
            for (int i = 0; i < radios.size(); ++i)
                if (radios[i]->isChecked())
                    group.area = i;
            for (const QCheckBox *check : checks) {
                // The check boxes are told apart by their English label, and any other label
                // counts as the break option. This is why the tests skip without English texts.
                if (check->text() == QStringLiteral("Display by Default"))
                    group.displayChecked = check->isChecked();
                else
                    group.breakChecked = check->isChecked();
            }
            result.push_back(group);
        }
        return result;
    }

    // click() runs the connected slots before it returns, so the dialog needs neither exec() nor
    // an event loop and its result can be checked at once.
    static void press(DocumentEditorOptionsDialog &dialog, QDialogButtonBox::StandardButton which)
    {
        dialog.findChild<QDialogButtonBox *>()->button(which)->click();
    }
};

bool operator==(const Seen &a, const Seen &b)
{
    return a.displayChecked == b.displayChecked && a.area == b.area && a.breakChecked == b.breakChecked;
}

// GoogleTest finds this by argument-dependent lookup and uses it in failure messages in place of a
// raw byte dump.
void PrintTo(const Seen &s, std::ostream *out)
{
    *out << "{display " << s.displayChecked << ", area " << s.area << ", break " << s.breakChecked << "}";
}

// Radio buttons: 0 left, 1 right, 2 top, 3 bottom.
const std::vector<Seen> DefaultControls = {
    {1, 2, 0}, {1, 2, 1}, {0, 2, 0}, {0, 3, -1}, {-1, 0, -1},
};

TEST_F(DocumentEditorOptionsDialogTest, FreshSettingsShowAndStoreTheDefaults)
{
    SKIP_WITHOUT_ENGLISH_TEXTS();
    DocumentEditorOptionsDialog dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Document Editor Options"));
    EXPECT_EQ(seen(dialog), DefaultControls);
    // Merely building the dialog must write nothing; the defaults reach the settings on Save.
    EXPECT_TRUE(stored().empty());

    press(dialog, QDialogButtonBox::Save);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(stored(), Defaults);
}

// Areas are stored as Qt's flag values, 1 left, 2 right, 4 top and 8 bottom, while the radio
// buttons count from 0 to 3. The stored 3 is left and right combined, so it matches no button. For
// the URL dock the dialog then shows button 3, bottom, and Save replaces the 3 with 8.
TEST_F(DocumentEditorOptionsDialogTest, AnAreaThatIsNoneOfTheFourShowsTheGroupsDefault)
{
    SKIP_WITHOUT_ENGLISH_TEXTS();
    const struct
    {
        const char *key;
        std::size_t group;
        int expectedArea;
        int savedValue;
    } cases[] = {
        {"DocumentEditor/Options/StandardToolBarArea", 0, 2, 4},
        {"DocumentEditor/Options/UrlAttachmentsDockWidgetArea", 3, 3, 8},
        {"DocumentEditor/Options/RevisionHistoryDockWidgetArea", 4, 0, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.key);
        // The temporary QSettings is enough, as QSettings objects in one process see each other's
        // changes at once.
        QSettings().setValue(QLatin1String(c.key), 3);
        DocumentEditorOptionsDialog dialog;
        EXPECT_EQ(seen(dialog).at(c.group).area, c.expectedArea);
        press(dialog, QDialogButtonBox::Save);
        EXPECT_EQ(QSettings().value(QLatin1String(c.key)).toInt(), c.savedValue);
    }
}

TEST_F(DocumentEditorOptionsDialogTest, ResetFillsTheDefaultsAndOnlySaveStoresThem)
{
    SKIP_WITHOUT_ENGLISH_TEXTS();
    {
        // Each of the three values differs from its default, so a Reset that missed one of them
        // would show. The block ends the QSettings object before the dialogs are opened.
        QSettings settings;
        settings.setValue("DocumentEditor/Options/IconToolBarDisplay", true);
        settings.setValue("DocumentEditor/Options/FormattingToolBarArea", 8);
        settings.setValue("DocumentEditor/Options/RevisionHistoryDockWidgetArea", 2);
    }
    const auto before = stored();
    {
        DocumentEditorOptionsDialog dialog;
        press(dialog, QDialogButtonBox::Reset);
        EXPECT_EQ(seen(dialog), DefaultControls);
        // Reset changes the controls only; the stored values stay as they were until Save.
        EXPECT_EQ(stored(), before);
        press(dialog, QDialogButtonBox::Cancel);
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_EQ(stored(), before);
    }
    // Cancel stored nothing, so this dialog starts from the three changed values again. Save after
    // Reset must write every key, including those that were never stored.
    DocumentEditorOptionsDialog dialog;
    press(dialog, QDialogButtonBox::Reset);
    press(dialog, QDialogButtonBox::Save);
    EXPECT_EQ(stored(), Defaults);
}

TEST_F(DocumentEditorOptionsDialogTest, ChangedOptionsComeBackInTheNextDialogAndTheEditorsReading)
{
    SKIP_WITHOUT_ENGLISH_TEXTS();
    {
        DocumentEditorOptionsDialog dialog;
        const auto boxes = dialog.findChildren<QGroupBox *>();
        // Controls are addressed by position: in a group with two check boxes front() is the
        // display option and back() the break option, and boxes[2] is the icon tool bar.
        boxes[2]->findChildren<QCheckBox *>().front()->setChecked(true);  // icon tool bar shown
        boxes[2]->findChildren<QRadioButton *>().at(3)->setChecked(true); // at the bottom
        // Checking one radio button unchecks the others of its group, so the old area needs no
        // clearing.
        boxes[3]->findChildren<QRadioButton *>().at(1)->setChecked(true); // URL dock right
        boxes[1]->findChildren<QCheckBox *>().back()->setChecked(false);  // no break
        press(dialog, QDialogButtonBox::Save);
    }
    DocumentEditorOptionsDialog dialog;
    // Against DefaultControls, group 1 loses its break, group 2 goes from {0, 2, 0} to {1, 3, 0},
    // and group 3 moves from area 3 to 1. The other two must be untouched.
    const std::vector<Seen> expected = {{1, 2, 0}, {1, 2, 0}, {1, 3, 0}, {0, 1, -1}, {-1, 0, -1}};
    EXPECT_EQ(seen(dialog), expected);

    // The same settings read without the dialog give flag values and not button indexes: button 3
    // comes back as 8, button 1 as 2.
    const DocumentEditorOptions options = DocumentEditorOptions::load();
    EXPECT_TRUE(options.iconToolBarDisplay);
    EXPECT_EQ(options.iconToolBarArea, 8);
    EXPECT_EQ(options.urlAttachmentsDockWidgetArea, 2);
    EXPECT_FALSE(options.formattingToolBarBreak);
}

} // namespace
