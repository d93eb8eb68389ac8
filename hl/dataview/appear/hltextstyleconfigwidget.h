#ifndef HLTEXTSTYLECONFIGWIDGET_H
#define HLTEXTSTYLECONFIGWIDGET_H

#include "hl/dataview/model/hlconfigappearobjects.h"
#include "hl/edit/hlbaseconfigwidget.h"
#include "hl/edit/hlembeddededit.h"

#include <QList>

class HLColorConfigWidget;
class HLFontConfigWidget;

// The text style editor's edits, handed to its host.
using HLTextStyleConfigSubOp = HLEmbeddedEdit<HLConfigTextStyle>;
using HLTextStyleConfigSubOpExecutor = HLEmbeddedEditHost<HLConfigTextStyle>;
using HLTextStyleConfigSubOpExecutorPtr = HLEmbeddedEditor<HLConfigTextStyle>;
using HLTextStyleConfigWidgetOpFinishUpdater = HLTextStyleConfigSubOp::Show;

// Key "text_style_font", "%1 font change"; never merges.
struct HLTextStyleConfigSubOpSetFont : HLTextStyleConfigSubOp
{
    HLTextStyleConfigSubOpSetFont(const HLConfigFont &oldFont, const HLConfigFont &newFont);
};

// Key "text_style_color", "%1 text color change"; never merges.
struct HLTextStyleConfigSubOpSetColor : HLTextStyleConfigSubOp
{
    HLTextStyleConfigSubOpSetColor(const HLConfigColor &oldColor, const HLConfigColor &newColor);
};

// The font and the colour of a text: the font as text with its dialog, a colour swatch. Embedded in appearance
// editors; its changes go to the host the owner sets (without one they apply at once). Read-only and connected to
// nothing while editing is disabled. GUI thread only.
class HLTextStyleConfigWidget : public HLBaseConfigWidget, public HLEmbeddedEditor<HLConfigTextStyle>
{
    Q_OBJECT
public:
    explicit HLTextStyleConfigWidget(QWidget *parent = nullptr);

    // config is not owned and may be null.
    void init(HLConfigTextStyle *config, bool editEnabled);
    HLConfigTextStyle *textStyleConfig() const { return static_cast<HLConfigTextStyle *>(config()); }
    HLFontConfigWidget *fontEdit() const { return m_font; }
    HLColorConfigWidget *colorEdit() const { return m_color; }

    void updateFromConfig() override;
    void editEnabledChanged(bool editable) override;

public slots:
    // Build the change from the edit's value; nothing unless modifyAllowed().
    void setFont();
    void setColor();

protected:
    HLConfigTextStyle *editedValue() const override { return textStyleConfig(); }

private:
    HLFontConfigWidget *m_font;
    HLColorConfigWidget *m_color;
    QList<QMetaObject::Connection> m_connections;
};

#endif // HLTEXTSTYLECONFIGWIDGET_H
