/*
 * Wraps a one-line text editor so that it edits a title's text. Its edits reach m_textHost, which
 * finds the text inside the title and passes them on as edits of the title.
 */
#include "hl/dataview/appear/hltitleconfigwidget.h"

#include <QVBoxLayout>

// The host is built before m_text exists, which works because its functions call textEditor() only
// when they run.
HLTitleConfigWidget::HLTitleConfigWidget(QWidget *parent)
    : HLBaseConfigWidget(parent, true)
    , m_textHost(
          this, QStringLiteral("_title_text_"),
          [](const QString &name) { return HLTitleConfigWidget::tr("%1 title").arg(name); },
          [](HLConfigTitle &config, AcqError &) { return config.text(); },
          [](QWidget &w) -> QWidget * {
              HLTextLineValueConfigWidget *editor = static_cast<HLTitleConfigWidget &>(w).textEditor();
              editor->setFocus(Qt::OtherFocusReason);
              return editor;
          })
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("HLTitleConfigWidget"));
    resize(264, 28);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setContentsMargins(0, 0, 0, 0);
    m_text = new HLTextLineValueConfigWidget(this);
    m_text->setObjectName(QStringLiteral("text"));
    layout->addWidget(m_text);
}

HLTitleConfigWidget::~HLTitleConfigWidget()
{
    // The text line goes with this widget's children, after the host it points to.
    m_text->setEditHost(nullptr);
}

// Can be called again for another title.
void HLTitleConfigWidget::init(HLConfigTitle *config, bool editEnabled)
{
    HLBaseConfigWidget::setConfig(config, editEnabled, false);
    if (config) {
        m_text->setConfig(config->text(), editEnabled);
    } else {
        // resetConfig() takes no edit flag, so without a title the flag is passed on separately.
        m_text->resetConfig();
        m_text->setEditEnabled(editEnabled);
    }
    m_text->setEditHost(&m_textHost);
    uiUpdate();
}
