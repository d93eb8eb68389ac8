#ifndef HLCOLORCONFIGWIDGET_H
#define HLCOLORCONFIGWIDGET_H

#include "hl/widgets/edits/hlconfigurablelineedit.h"

#include <memory>

class HLConfigColor;
class QColor;

// A colour swatch; a click on it opens the colour dialog. It keeps its own copy: the owner reads colorConfig() after
// colorConfigChanged and builds its operation.
class HLColorConfigWidget : public HLConfigurableLineEdit
{
    Q_OBJECT
public:
    explicit HLColorConfigWidget(QWidget *parent = nullptr);
    ~HLColorConfigWidget() override;

    // Keeps a copy of color.
    void setColorConfig(const HLConfigColor &color);
    // The held copy, or null before setColor.
    const HLConfigColor *colorConfig() const { return m_color.get(); }

signals:
    void colorConfigChanged();

public slots:
    // Opens the colour dialog on the held colour; nothing without one or while read-only.
    void configure() override;

protected:
    // The colour the user picks starting from current; invalid when cancelled. Called in the GUI thread.
    virtual QColor selectColor(const QColor &current);

private:
    std::unique_ptr<HLConfigColor> m_color;
};

#endif // HLCOLORCONFIGWIDGET_H
