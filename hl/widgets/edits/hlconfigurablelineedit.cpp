/*
 * Joins a line edit and a button in one row and leaves to derived classes what configuring the
 * value means. The button, and if enabled a click into the text, lead to the virtual configure(),
 * while text changes are passed on as this widget's own signals. The setters for read-only,
 * editable and configurable just store a flag and call uiStateUpdate, which alone derives the
 * state of both parts from the flags.
 */
#include "hl/widgets/edits/hlconfigurablelineedit.h"

#include "hl/widgets/edits/hllineedit.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QSpacerItem>
#include <QToolButton>

HLConfigurableLineEdit::HLConfigurableLineEdit(QWidget *parent, bool editable)
    : QWidget(parent)
    , m_editable(editable)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("HLConfigurableLineEdit"));
    resize(224, 34);
    setWindowTitle(QString());
    m_layout = new QHBoxLayout(this);
    m_layout->setObjectName(QStringLiteral("horizontalLayout"));
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_text = new HLLineEdit(this);
    m_text->setObjectName(QStringLiteral("text"));
    QSizePolicy textPolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    textPolicy.setHorizontalStretch(10);
    m_text->setSizePolicy(textPolicy);
    m_button = new QToolButton(this);
    m_button->setObjectName(QStringLiteral("cfgBtn"));
    QSizePolicy buttonPolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    buttonPolicy.setHorizontalStretch(1);
    m_button->setSizePolicy(buttonPolicy);
    m_button->setText(QCoreApplication::translate("HLConfigurableLineEdit", "..."));
    m_layout->addWidget(m_text);
    m_layout->addWidget(m_button);
    // The spacer has no stretch factor, so the text wins the free width while it is shown; with
    // the text hidden the spacer can take it.
    m_layout->addItem(new QSpacerItem(0, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));

    uiStateUpdate();
    // configure is virtual, so a click runs the derived class's version although that part of the
    // object is not built yet here.
    connect(m_button, &QToolButton::clicked, this, &HLConfigurableLineEdit::configure);
    connect(m_text, &QLineEdit::textChanged, this, &HLConfigurableLineEdit::textChanged);
    connect(m_text, &QLineEdit::editingFinished, this, &HLConfigurableLineEdit::textEditingFinished);
    // Mouse clicks go to the line edit and not to this widget; the filter is how eventFilter gets
    // to see them.
    m_text->installEventFilter(this);
}

// m_text is still alive in this body, as QWidget deletes its children later.
HLConfigurableLineEdit::~HLConfigurableLineEdit()
{
    // A shown window loses its focus while QWidget's destructor closes it: the text's focus-out would then
    // reach this object's signals after its own part is gone.
    m_text->disconnect(this);
}

QString HLConfigurableLineEdit::text() const
{
    return m_text->text();
}

void HLConfigurableLineEdit::setReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    uiStateUpdate();
}

void HLConfigurableLineEdit::setConfigurable(bool configurable)
{
    m_configurable = configurable;
    uiStateUpdate();
}

void HLConfigurableLineEdit::setEditable(bool editable)
{
    m_editable = editable;
    uiStateUpdate();
}

void HLConfigurableLineEdit::setText(const QString &text, bool cursorToStart)
{
    // This emits textChanged like typing does, but not textEditingFinished. It also leaves the
    // cursor at the end, so a long text would show its tail without the move to 0.
    m_text->setText(text);
    if (cursorToStart)
        m_text->setCursorPosition(0);
}

void HLConfigurableLineEdit::setCursorPosition(int pos)
{
    m_text->setCursorPosition(pos);
}

void HLConfigurableLineEdit::setButtonIcon(const QIcon &icon)
{
    m_button->setIcon(icon);
}

void HLConfigurableLineEdit::setTextFont(const QFont &font)
{
    m_text->setFont(font);
    QFont buttonFont = font;
    // Lines through, under or over the text mark the value and should not run across the button's
    // dots.
    buttonFont.setStrikeOut(false);
    buttonFont.setUnderline(false);
    buttonFont.setOverline(false);
    m_button->setFont(buttonFont);
}

void HLConfigurableLineEdit::setTextVisible(bool visible)
{
    m_text->setVisible(visible);
}

// Position 0 inserts directly after the text, so the latest widget comes first: adding A and then
// B gives text, B, A, button. Position 1 lands behind the spacer. For other numbers the widget is
// not put into the row.
void HLConfigurableLineEdit::addWidget(QWidget *widget, int position)
{
    if (position == 0)
        m_layout->insertWidget(m_layout->indexOf(m_text) + 1, widget);
    else if (position == 1)
        m_layout->addWidget(widget);
}

// Read-only overrides the other two flags. A value that is configurable but not editable keeps its
// button while the text refuses typing, so it can be changed through the dialog alone.
void HLConfigurableLineEdit::uiStateUpdate()
{
    m_button->setVisible(m_configurable && !m_readOnly);
    m_text->setReadOnly(m_readOnly || !m_editable);
}

bool HLConfigurableLineEdit::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_text) {
        const bool press = event->type() == QEvent::MouseButtonPress && m_configureOnClick;
        const bool dbl = event->type() == QEvent::MouseButtonDblClick && m_configureOnDoubleClick;
        // The type tests come first, as the cast to QMouseEvent holds just for these two event
        // types. The event is not consumed: after configure() returns, the line edit still handles
        // the click itself.
        if ((press || dbl) && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            configure();
    }
    return QWidget::eventFilter(watched, event);
}

bool HLConfigurableLineEdit::event(QEvent *event)
{
    // Focus given to the row as a whole goes on to the text, so that typing works at once.
    if (event->type() == QEvent::FocusIn) {
        m_text->setFocus(Qt::OtherFocusReason);
        return true;
    }
    return QWidget::event(event);
}

void HLConfigurableLineEdit::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        m_button->setText(QCoreApplication::translate("HLConfigurableLineEdit", "..."));
}
