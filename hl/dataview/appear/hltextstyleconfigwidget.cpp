/*
 * Edits the font and colour of a text style side by side. A change in either control goes through
 * a slot that builds an edit from the stored and the chosen value and submits it, then refreshes
 * both controls from the configuration. The configuration is thus what the controls end up
 * showing, whatever became of the edit. init() must be called before editing, and again to switch
 * to another style.
 */
#include "hl/dataview/appear/hltextstyleconfigwidget.h"

#include "hl/dataview/values/hlcolorconfigwidget.h"
#include "hl/dataview/values/hlfontconfigwidget.h"

#include <QHBoxLayout>

HLTextStyleConfigSubOpSetFont::HLTextStyleConfigSubOpSetFont(const HLConfigFont &oldFont, const HLConfigFont &newFont)
{
    key = QStringLiteral("text_style_font");
    describe = [](const QString &name, const std::any &) {
        return HLTextStyleConfigWidget::tr("%1 font change").arg(name);
    };
    // Holds its own copy of the font, so applying the edit later does not depend on what the
    // control shows by then.
    apply = [newFont](HLConfigTextStyle &style, AcqError &) { style.setFont(newFont); };
    show = [](QWidget &widget, const HLConfigModificationOpAction &) {
        static_cast<HLTextStyleConfigWidget &>(widget).fontEdit()->setFocus(Qt::OtherFocusReason);
    };
    // An edit between equal fonts is still built and submitted, but marked as changing nothing.
    changes = oldFont != newFont;
}

HLTextStyleConfigSubOpSetColor::HLTextStyleConfigSubOpSetColor(const HLConfigColor &oldColor,
                                                               const HLConfigColor &newColor)
{
    key = QStringLiteral("text_style_color");
    describe = [](const QString &name, const std::any &) {
        return HLTextStyleConfigWidget::tr("%1 text color change").arg(name);
    };
    apply = [newColor](HLConfigTextStyle &style, AcqError &) { style.setColor(newColor); };
    show = [](QWidget &widget, const HLConfigModificationOpAction &) {
        static_cast<HLTextStyleConfigWidget &>(widget).colorEdit()->setFocus(Qt::OtherFocusReason);
    };
    changes = oldColor != newColor;
}

HLTextStyleConfigWidget::HLTextStyleConfigWidget(QWidget *parent)
    : HLBaseConfigWidget(parent, true)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("HLTextStyleConfigWidget"));
    resize(280, 42);
    auto *layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setContentsMargins(0, 0, 0, 0);
    m_font = new HLFontConfigWidget(this);
    m_font->setObjectName(QStringLiteral("font"));
    m_color = new HLColorConfigWidget(this);
    m_color->setObjectName(QStringLiteral("color"));
    // The colour control keeps its preferred width, so extra width in the row goes to the font.
    m_color->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    layout->addWidget(m_font);
    layout->addWidget(m_color);
}

void HLTextStyleConfigWidget::init(HLConfigTextStyle *config, bool editEnabled)
{
    // Cuts the controls off while the new style is loaded. Otherwise loading could come back as an
    // edit, and connections would pile up with each init().
    for (const QMetaObject::Connection &c : qAsConst(m_connections))
        disconnect(c);
    m_connections.clear();
    HLBaseConfigWidget::setConfig(config, editEnabled, true);
    editEnabledChanged(editEnabled);
    uiUpdate();
    // Only now, with both controls filled, do their signals count as user changes.
    if (editEnabled) {
        m_connections << connect(m_font, &HLFontConfigWidget::fontConfigChanged, this,
                                 &HLTextStyleConfigWidget::setFont)
                      << connect(m_color, &HLColorConfigWidget::colorConfigChanged, this,
                                 &HLTextStyleConfigWidget::setColor);
    }
}

void HLTextStyleConfigWidget::updateFromConfig()
{
    // A null style leaves both controls with their previous contents.
    if (HLConfigTextStyle *style = textStyleConfig()) {
        m_font->setFontConfig(style->font());
        m_color->setColorConfig(style->color());
    }
}

void HLTextStyleConfigWidget::editEnabledChanged(bool editable)
{
    m_font->setReadOnly(!editable);
    m_color->setReadOnly(!editable);
}

void HLTextStyleConfigWidget::setFont()
{
    // fontConfig() may be null, and then there is no new font to submit.
    if (!modifyAllowed() || !m_font->fontConfig())
        return;
    submitEdit(HLTextStyleConfigSubOpSetFont(textStyleConfig()->font(), *m_font->fontConfig()));
    // A change the host dropped or refused leaves the edit as the configuration is.
    uiUpdate();
}

void HLTextStyleConfigWidget::setColor()
{
    if (!modifyAllowed() || !m_color->colorConfig())
        return;
    submitEdit(HLTextStyleConfigSubOpSetColor(textStyleConfig()->color(), *m_color->colorConfig()));
    uiUpdate();
}
