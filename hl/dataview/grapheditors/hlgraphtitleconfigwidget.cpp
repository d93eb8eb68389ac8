/*
 * Shows a graph title as a single text line and passes the line's edits on through m_textHost,
 * which presents them as edits of the title that owns the text.
 */
#include "hl/dataview/grapheditors/hlgraphtitleconfigwidget.h"

#include "hl/widgets/values/hltextlinevalueconfigwidget.h"

#include <QHBoxLayout>

// m_textHost is built while m_text is still null; its last callback asks for textEditor() when it
// runs, so it finds the line created in the body.
HLGraphTitleConfigWidget::HLGraphTitleConfigWidget(QWidget *parent)
    : HLBaseConfigWidget(parent, true)
    , m_text(nullptr)
    , m_textHost(
          this, QStringLiteral("graph_title_text_"),
          [](const QString &name) { return HLGraphTitleConfigWidget::tr("%1 title").arg(name); },
          [](HLConfigGraphTitle &title, AcqError &) { return title.text(); },
          [](QWidget &editor) -> QWidget * { return static_cast<HLGraphTitleConfigWidget &>(editor).textEditor(); })
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("HLGraphTitleConfigWidget"));
    resize(343, 18);
    auto *layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setContentsMargins(0, 0, 0, 0);
    m_text = new HLTextLineValueConfigWidget(this);
    m_text->setObjectName(QStringLiteral("text"));
    layout->addWidget(m_text);
    m_text->setEditHost(&m_textHost);
}

HLGraphTitleConfigWidget::~HLGraphTitleConfigWidget() = default;

void HLGraphTitleConfigWidget::init(HLConfigGraphTitle *config, bool editEnabled)
{
    setConfig(config, editEnabled, false);
    // A null title has no text to hand over, so the line's config is left alone.
    if (config)
        m_text->setConfig(config->text(), editEnabled);
    m_text->setEditHost(&m_textHost);
    uiUpdate();
}
