/*
 * Puts a read-only text edit inside a group box and passes descriptions in and out as plain text,
 * so markup in one is shown literally. The group box gets no title here; subclasses reach it
 * through groupBox() and change the text through setText().
 */
#include "app/axwdescriptionwidget.h"

#include "hl/widgets/edits/hltextedit.h"

#include <QGroupBox>
#include <QVBoxLayout>

AXWDescriptionWidget::AXWDescriptionWidget(QWidget *parent)
    : HLBaseWidget(parent)
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_group = new QGroupBox(this);
    m_group->setObjectName(QStringLiteral("groupBox"));
    auto *inner = new QVBoxLayout(m_group);
    m_description = new HLTextEdit(m_group);
    m_description->setObjectName(QStringLiteral("description"));
    m_description->setReadOnly(true);
    inner->addWidget(m_description);
    outer->addWidget(m_group);
}

QString AXWDescriptionWidget::text() const
{
    return m_description->toPlainText();
}

void AXWDescriptionWidget::setText(const QString &text)
{
    m_description->setPlainText(text);
}
