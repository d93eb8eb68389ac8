#ifndef HLFONTCONFIGWIDGET_H
#define HLFONTCONFIGWIDGET_H

#include "hl/widgets/edits/hlconfigurablelineedit.h"

#include <memory>

class HLConfigFont;
class QFont;

// Shows a font by its name and size, drawn in that font, and changes it in the font dialog. It keeps its own copy:
// the owner reads fontConfig() after fontConfigChanged and builds its operation.
class HLFontConfigWidget : public HLConfigurableLineEdit
{
    Q_OBJECT
public:
    explicit HLFontConfigWidget(QWidget *parent = nullptr);
    ~HLFontConfigWidget() override;

    // Keeps a copy of font.
    void setFontConfig(const HLConfigFont &font);
    // The held copy, or null before setFont.
    const HLConfigFont *fontConfig() const { return m_font.get(); }

signals:
    void fontConfigChanged();

public slots:
    // Opens the font dialog on the held font; nothing without one or while read-only.
    void configure() override;

protected:
    // Lets the user pick a font starting from font; false when cancelled. Called in the GUI thread.
    virtual bool selectFont(QFont &font);

private:
    void showFont();

    std::unique_ptr<HLConfigFont> m_font;
};

#endif // HLFONTCONFIGWIDGET_H
