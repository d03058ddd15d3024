/*
 * Moves the editor options between the settings and a plain value object. Two tables pair each
 * settings key with a pointer to the member it fills, one for the on/off flags and one for the
 * areas, and load and store both walk them, so the two use the same keys. A new option needs a
 * field in the class and a row in the matching table; without the row it is neither read nor
 * saved.
 */
#include "product/client/dialog/documenteditoroptions.h"

#include <QString>
#include <QVariant>

#include "core/lib/settings.h"

namespace {

// The settings keys with the field each one holds; the defaults are the
// fields' initial values.
const struct
{
    const char *key;
    bool DocumentEditorOptions::*field;
} Flags[] = {
    {"DocumentEditor/Options/StandardToolBarDisplay", &DocumentEditorOptions::standardToolBarDisplay},
    {"DocumentEditor/Options/FormattingToolBarDisplay", &DocumentEditorOptions::formattingToolBarDisplay},
    {"DocumentEditor/Options/IconToolBarDisplay", &DocumentEditorOptions::iconToolBarDisplay},
    {"DocumentEditor/Options/UrlAttachmentsDockWidgetDisplay",
     &DocumentEditorOptions::urlAttachmentsDockWidgetDisplay},
    {"DocumentEditor/Options/StandardToolBarBreak", &DocumentEditorOptions::standardToolBarBreak},
    {"DocumentEditor/Options/FormattingToolBarBreak", &DocumentEditorOptions::formattingToolBarBreak},
    {"DocumentEditor/Options/IconToolBarBreak", &DocumentEditorOptions::iconToolBarBreak},
};

const struct
{
    const char *key;
    int DocumentEditorOptions::*field;
} Areas[] = {
    {"DocumentEditor/Options/StandardToolBarArea", &DocumentEditorOptions::standardToolBarArea},
    {"DocumentEditor/Options/FormattingToolBarArea", &DocumentEditorOptions::formattingToolBarArea},
    {"DocumentEditor/Options/IconToolBarArea", &DocumentEditorOptions::iconToolBarArea},
    {"DocumentEditor/Options/UrlAttachmentsDockWidgetArea",
     &DocumentEditorOptions::urlAttachmentsDockWidgetArea},
    {"DocumentEditor/Options/RevisionHistoryDockWidgetArea",
     &DocumentEditorOptions::revisionHistoryDockWidgetArea},
};

} // namespace

// Exactly one area passes: 3, which is left and right together, fails, and so does 0.
bool DocumentEditorOptions::isArea(int value)
{
    return value == Left || value == Right || value == Top || value == Bottom;
}

DocumentEditorOptions DocumentEditorOptions::defaults()
{
    return DocumentEditorOptions();
}

DocumentEditorOptions DocumentEditorOptions::load()
{
    // Stays untouched while options is filled, to supply the initial value of each field.
    const DocumentEditorOptions fallback;
    DocumentEditorOptions options;
    Settings &settings = Settings::instance();
    for (const auto &flag : Flags)
        options.*(flag.field) = settings.value(QLatin1String(flag.key), fallback.*(flag.field)).toBool();
    for (const auto &area : Areas) {
        // toInt clears isNumber for text such as abc, and the default is taken then. A number is
        // taken as it stands, so 3 gets through and has to be caught with isArea where the value
        // is used.
        bool isNumber = false;
        const int value = settings.value(QLatin1String(area.key), fallback.*(area.field)).toInt(&isNumber);
        options.*(area.field) = isNumber ? value : fallback.*(area.field);
    }
    return options;
}

void DocumentEditorOptions::store() const
{
    Settings &settings = Settings::instance();
    for (const auto &flag : Flags)
        settings.setValue(QLatin1String(flag.key), this->*(flag.field));
    for (const auto &area : Areas)
        settings.setValue(QLatin1String(area.key), this->*(area.field));
}
