/*
 * Holds a subject box, a predicate box, a text field and a date field in one row, and reports a
 * change in each of them through the same commitData signal, with the editor as its argument. A
 * new subject first switches the mode, then commits. Both boxes are created empty, so a subclass
 * has to fill them and register its modes in the order of the subjects. The getters read the
 * widgets when called.
 */
#include "gui/dialog/abstractsearcheditor.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLineEdit>

#include "core/lib/linguist.h"
#include "gui/rules/textdoor.h"

namespace {
// The text field's share of the preferred width, in capital letters X.
constexpr int TextFieldWidthInLetters = 24;
// In pixels, unlike the letter count above, and added once for the whole row.
constexpr int ExtraWidth = 24;
} // namespace

AbstractSearchEditor::AbstractSearchEditor(QWidget *parent)
    : QWidget(parent)
    , m_subjectComboBox(new QComboBox(this))
    , m_predicateComboBox(new QComboBox(this))
    , m_textLineEdit(new QLineEdit(this))
    , m_dateEdit(new QDateEdit(QDate::currentDate(), this))
    , m_mode(new Mode(this))
{
    textdoor::Own(*m_textLineEdit);
    // The base's own, being called from the base constructor.
    AbstractSearchEditor::initializeWindow();
}

AbstractSearchEditor::~AbstractSearchEditor() = default;

// Meant to run once, from the constructor: a second run would connect the signals again, and each
// change would then commit twice.
void AbstractSearchEditor::initializeWindow()
{
    m_subjectComboBox->setFrame(false);
    m_subjectComboBox->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_predicateComboBox->setFrame(false);
    m_predicateComboBox->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // The limit is the day the editor was made; a later date given to the field is cut back to it.
    m_dateEdit->setMaximumDate(QDate::currentDate());
    m_dateEdit->setCalendarPopup(true);
    m_dateEdit->setDisplayFormat(Linguist::tr("QDateFormat"));

    auto *layout = new QHBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_subjectComboBox, 0);
    layout->addWidget(m_predicateComboBox, 0);
    layout->addWidget(m_textLineEdit, 1);
    layout->addWidget(m_dateEdit, 1);
    setLayout(layout);

    // Connected after the date field is set up, so the setup commits nothing. These slots are
    // matched by name at run time: renaming one still compiles but breaks its connection.
    connect(m_subjectComboBox, SIGNAL(currentIndexChanged(int)), this, SLOT(subjectChanged(int)));
    connect(m_predicateComboBox, SIGNAL(currentIndexChanged(int)), this, SLOT(predicateChanged(int)));
    connect(m_textLineEdit, SIGNAL(editingFinished()), this, SLOT(textEditingFinished()));
    connect(m_dateEdit, SIGNAL(dateChanged(QDate)), this, SLOT(dateChanged(QDate)));
    m_subjectComboBox->setCurrentIndex(0);
}

QSize AbstractSearchEditor::sizeHint() const
{
    const int textWidth = fontMetrics().horizontalAdvance(QString(TextFieldWidthInLetters, QLatin1Char('X')));
    const QSize subject = m_subjectComboBox->sizeHint();
    // With an X 10 pixels wide and boxes of 100 and 80, the width is 240 + 100 + 80 + 24 = 444.
    return QSize(textWidth + subject.width() + m_predicateComboBox->sizeHint().width() + ExtraWidth,
                 subject.height());
}

int AbstractSearchEditor::getSubject() const
{
    // -1 while no subject is current, as with an empty list.
    return m_subjectComboBox->currentIndex();
}

int AbstractSearchEditor::getPredicate() const
{
    return m_predicateComboBox->currentIndex();
}

QString AbstractSearchEditor::getText() const
{
    return m_textLineEdit->text().trimmed();
}

QDate AbstractSearchEditor::getDate() const
{
    return m_dateEdit->date();
}

void AbstractSearchEditor::setText(const QString &text)
{
    // Setting the text in code does not emit editingFinished, so nothing is committed here.
    m_textLineEdit->setText(text.trimmed());
}

void AbstractSearchEditor::setDate(const QDate &date)
{
    if (!date.isValid()) {
        qWarning("AbstractSearchEditor::setDate(): invalid date");
        return;
    }
    // Unlike setText(), this commits when the date differs from the one shown, through
    // dateChanged.
    m_dateEdit->setDate(date);
}

int AbstractSearchEditor::getMode() const
{
    return m_mode->getMode();
}

std::string AbstractSearchEditor::getModeName(int mode) const
{
    return m_mode->getModeName(mode);
}

void AbstractSearchEditor::setMode(int mode)
{
    m_mode->setMode(mode);
}

int AbstractSearchEditor::registerMode(int parent, const std::string &name)
{
    return m_mode->registerMode(parent, name);
}

int AbstractSearchEditor::registerMode(const std::string &name, int parent)
{
    return m_mode->registerMode(name, parent);
}

void AbstractSearchEditor::registerProp(int mode, Mode::Condition condition, QObject *object,
                                        const std::string &property, const QVariant &value)
{
    m_mode->registerProp(mode, condition, object, property, value);
}

void AbstractSearchEditor::registerTran(int from, int to)
{
    m_mode->registerTran(from, to);
}

void AbstractSearchEditor::subjectChanged(int index)
{
    // The subject's index serves as the mode number. The mode comes first, so the commit goes out
    // with the new subject's mode requested.
    m_mode->setMode(index);
    emit commitData(this);
}

void AbstractSearchEditor::predicateChanged(int)
{
    emit commitData(this);
}

void AbstractSearchEditor::textEditingFinished()
{
    emit commitData(this);
}

void AbstractSearchEditor::dateChanged(const QDate &)
{
    emit commitData(this);
}
