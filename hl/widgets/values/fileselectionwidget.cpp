/*
 * Joins a line edit and a button into one file name input whose only state is the edit's text.
 * Typed names, setFileName() and dialog choices all end in that text, so its textChanged signal
 * reports each of them as fileNameChanged().
 */
#include "hl/widgets/values/fileselectionwidget.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

FileSelectionWidget::FileSelectionWidget(QWidget *parent)
    : HLBaseWidget(parent)
    , m_dialogParent(parent)
{
    setObjectName(QStringLiteral("FileSelectionWidget"));
    auto *layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setContentsMargins(0, 0, 0, 0);
    m_edit = new QLineEdit(this);
    m_edit->setObjectName(QStringLiteral("filenameEdit"));
    m_button = new QToolButton(this);
    m_button->setObjectName(QStringLiteral("filenameSelectionBtn"));
    layout->addWidget(m_edit);
    layout->addWidget(m_button);
    retranslateUi();
    connect(m_button, &QToolButton::clicked, this, &FileSelectionWidget::configureFilename);
    connect(m_edit, &QLineEdit::textChanged, this, &FileSelectionWidget::fileNameChanged);
}

QString FileSelectionWidget::fileName() const
{
    return m_edit->text();
}

void FileSelectionWidget::setFileName(const QString &name)
{
    m_edit->setText(name);
    // Shows the beginning of a name too long for the edit.
    m_edit->setCursorPosition(0);
}

void FileSelectionWidget::retranslateUi()
{
    m_button->setText(tr("..."));
}

void FileSelectionWidget::configureFilename()
{
    const QString name = selectFileName(m_dialogParent, m_edit->text());
    // An empty result means cancel, so the present name stays and no signal is sent.
    if (!name.isEmpty())
        setFileName(name);
}
