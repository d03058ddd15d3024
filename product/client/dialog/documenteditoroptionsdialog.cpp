/*
 * Edits the stored editor options in one group of controls for each tool bar or dock. The
 * constructor creates the controls from a table, lays them out and fills them from the stored
 * values; Save collects them into a fresh options object and writes it. Everything works by
 * position: entry i of the table describes element i of the control vector, and radio button n of
 * a group stands for entry n of the area lists. Nothing reaches the settings before Save, so a
 * cancelled dialog leaves them as they were.
 */
#include "product/client/dialog/documenteditoroptionsdialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QIcon>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "gui/content/iconcache.h"
#include "product/client/dialog/documenteditoroptions.h"

namespace {

// The radio buttons of a group in their order, with the area each stands for.
constexpr int AreaValues[] = {DocumentEditorOptions::Left, DocumentEditorOptions::Right,
                              DocumentEditorOptions::Top, DocumentEditorOptions::Bottom};
// Same order as the area values above, since one index serves both. The macro only marks the keys
// for the translation tools; tr looks them up at run time, under the context named here, which
// must be this class's name.
const char *const AreaKeys[] = {
    QT_TRANSLATE_NOOP("DocumentEditorOptionsDialog", "LeftAreaRadioButton"),
    QT_TRANSLATE_NOOP("DocumentEditorOptionsDialog", "RightAreaRadioButton"),
    QT_TRANSLATE_NOOP("DocumentEditorOptionsDialog", "TopAreaRadioButton"),
    QT_TRANSLATE_NOOP("DocumentEditorOptionsDialog", "BottomAreaRadioButton"),
};

// The five groups in their order: title, the options they edit (null where a
// group has no such control) and their place in the grid.
const struct
{
    const char *titleKey;
    bool DocumentEditorOptions::*display;
    int DocumentEditorOptions::*area;
    bool DocumentEditorOptions::*lineBreak;
    int row;
    int column;
} Groups[] = {
    {QT_TRANSLATE_NOOP("DocumentEditorOptionsDialog", "StandardToolBarGroupBoxTitle"),
     &DocumentEditorOptions::standardToolBarDisplay, &DocumentEditorOptions::standardToolBarArea,
     &DocumentEditorOptions::standardToolBarBreak, 0, 0},
    {QT_TRANSLATE_NOOP("DocumentEditorOptionsDialog", "FormattingToolBarGroupBoxTitle"),
     &DocumentEditorOptions::formattingToolBarDisplay, &DocumentEditorOptions::formattingToolBarArea,
     &DocumentEditorOptions::formattingToolBarBreak, 0, 1},
    {QT_TRANSLATE_NOOP("DocumentEditorOptionsDialog", "IconToolBarGroupBoxTitle"),
     &DocumentEditorOptions::iconToolBarDisplay, &DocumentEditorOptions::iconToolBarArea,
     &DocumentEditorOptions::iconToolBarBreak, 0, 2},
    {QT_TRANSLATE_NOOP("DocumentEditorOptionsDialog", "UrlAttachmentsDockWidgetGroupBoxTitle"),
     &DocumentEditorOptions::urlAttachmentsDockWidgetDisplay,
     &DocumentEditorOptions::urlAttachmentsDockWidgetArea, nullptr, 1, 0},
    {QT_TRANSLATE_NOOP("DocumentEditorOptionsDialog", "RevisionHistoryDockWidgetGroupBoxTitle"), nullptr,
     &DocumentEditorOptions::revisionHistoryDockWidgetArea, nullptr, 1, 1},
};

} // namespace

DocumentEditorOptionsDialog::DocumentEditorOptionsDialog(QWidget *parent)
    : QDialog(parent)
    , m_buttonBox(
          new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Cancel | QDialogButtonBox::Reset))
{
    iconcache::ShareButtonIcons(*m_buttonBox);
    for (const auto &entry : Groups) {
        Group group;
        group.box = new QGroupBox(tr(entry.titleKey));
        // A null member pointer means the control is not created, and the later loops then skip it
        // by testing the control's own pointer.
        if (entry.display)
            group.display = new QCheckBox(tr("DisplayCheckBox"));
        for (std::size_t i = 0; i < group.areas.size(); ++i)
            group.areas[i] = new QRadioButton(tr(AreaKeys[i]));
        if (entry.lineBreak)
            group.lineBreak = new QCheckBox(tr("BreakCheckBox"));
        m_groups.push_back(group);
    }
    getLayout();
    showOptions(DocumentEditorOptions::load());
    // accepted here is this class's slot, which hides the QDialog signal of the same name; code
    // that wants the signal has to write QDialog::accepted.
    connect(m_buttonBox, &QDialogButtonBox::accepted, this, &DocumentEditorOptionsDialog::accepted);
    connect(m_buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_buttonBox, &QDialogButtonBox::clicked, this, &DocumentEditorOptionsDialog::clicked);
}

DocumentEditorOptionsDialog::~DocumentEditorOptionsDialog() = default;

void DocumentEditorOptionsDialog::getLayout()
{
    auto *grid = new QGridLayout;
    for (std::size_t i = 0; i < m_groups.size(); ++i) {
        const Group &group = m_groups[i];
        auto *column = new QVBoxLayout(group.box);
        if (group.display)
            column->addWidget(group.display);
        // addWidget makes the group box the parent of its radio buttons. Radio buttons with one
        // parent exclude one another, so each group keeps its own single choice.
        for (QRadioButton *area : group.areas)
            column->addWidget(area);
        if (group.lineBreak)
            column->addWidget(group.lineBreak);
        grid->addWidget(group.box, Groups[i].row, Groups[i].column);
    }
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(m_buttonBox);
    setWindowTitle(tr("DocumentEditorOptionsDialogWindowTitle"));
    constexpr char WindowIcon[] = ":icons/32x32/document_text.png";
    setWindowIcon(iconcache::Icon(WindowIcon));
    constexpr int MinimumWidth = 480;
    setMinimumWidth(MinimumWidth);
}

// An area that is none of the four selects the group's default button.
void DocumentEditorOptionsDialog::showOptions(const DocumentEditorOptions &options)
{
    const DocumentEditorOptions fallback = DocumentEditorOptions::defaults();
    for (std::size_t i = 0; i < m_groups.size(); ++i) {
        const auto &entry = Groups[i];
        const Group &group = m_groups[i];
        if (group.display)
            group.display->setChecked(options.*(entry.display));
        // A stored 3 for the revision history dock is no area, so its default 1 is used and the
        // left button is checked.
        int area = options.*(entry.area);
        if (!DocumentEditorOptions::isArea(area))
            area = fallback.*(entry.area);
        // Checking one button clears the others of the group, so the old choice needs no reset.
        // With area 4 the loop matches index 2, the top button.
        for (std::size_t button = 0; button < group.areas.size(); ++button)
            if (AreaValues[button] == area)
                group.areas[button]->setChecked(true);
        if (group.lineBreak)
            group.lineBreak->setChecked(options.*(entry.lineBreak));
    }
}

DocumentEditorOptions DocumentEditorOptionsDialog::chosen() const
{
    // Starts from the defaults, so an area keeps its default if no button of its group is checked.
    DocumentEditorOptions options;
    for (std::size_t i = 0; i < m_groups.size(); ++i) {
        const auto &entry = Groups[i];
        const Group &group = m_groups[i];
        if (group.display)
            options.*(entry.display) = group.display->isChecked();
        for (std::size_t button = 0; button < group.areas.size(); ++button)
            if (group.areas[button]->isChecked()) {
                options.*(entry.area) = AreaValues[button];
                break;
            }
        if (group.lineBreak)
            options.*(entry.lineBreak) = group.lineBreak->isChecked();
    }
    return options;
}

void DocumentEditorOptionsDialog::accepted()
{
    // Stored before accept closes the dialog, so whoever opened it can load the new values as soon
    // as it ends.
    chosen().store();
    accept();
}

void DocumentEditorOptionsDialog::rejected()
{
    reject();
}

void DocumentEditorOptionsDialog::clicked(QAbstractButton *button)
{
    // The box emits clicked for Save and Cancel as well, so the button is compared; Reset has a
    // role of its own that triggers neither accepted nor rejected.
    if (button == m_buttonBox->button(QDialogButtonBox::Reset))
        reset();
}

void DocumentEditorOptionsDialog::reset()
{
    showOptions(DocumentEditorOptions::defaults());
}
