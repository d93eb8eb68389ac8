/*
 * Declares objects that hold the look of display elements and share one pattern: read accessors,
 * setters, and a loadConfig()/saveConfig() pair. Simple members are held by value, nested
 * configuration objects by pointer as QObject children, and enumeration values by pointer to
 * static objects. The root given to a constructor goes on to the base class and to nested objects.
 * Where a styleSheet() exists, it builds its text from the current state on each call, so a view
 * has to ask again after a change.
 */
#ifndef HLCONFIGAPPEAROBJECTS_H
#define HLCONFIGAPPEAROBJECTS_H

#include "hl/config/hlconfigobject.h"
#include "hl/config/values/hlconfigtextvalue.h"
#include "hl/dataview/model/hlconfigappearvalues.h"

// Appearance configuration objects: stored inside the element that owns them, forwarding member changes as
// their own modification. Setters store and mark modified only on a real change.

class HLConfigColorGradient : public HLConfigObject
{
    Q_OBJECT
public:
    HLConfigColorGradient(HLConfig *root, const HLConfigColor &start, const HLConfigColor &end,
                          QObject *parent = nullptr);

    // The reference stays bound to the member, so it shows later changes; copy the colour if a
    // snapshot is needed.
    const HLConfigColor &startColor() const { return m_start; }
    const HLConfigColor &endColor() const { return m_end; }

    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;

public slots:
    // Copies the colour value into the existing member instead of replacing the member, and leaves
    // the modified mark to the forwarding set up in the constructor.
    void setStartColor(const HLConfigColor &color) { m_start.setColor(color.color()); }
    void setEndColor(const HLConfigColor &color) { m_end.setColor(color.color()); }

private:
    HLConfigColor m_start;
    HLConfigColor m_end;
};

class HLConfigPen : public HLConfigObject
{
    Q_OBJECT
public:
    HLConfigPen(HLConfig *root, const HLConfigPenParams &params, QObject *parent = nullptr);
    explicit HLConfigPen(HLConfig *root, QObject *parent = nullptr);

    // Lets callers edit the parameters in place; such edits count as changes of the pen through
    // the forwarding, not through a setter here.
    HLConfigPenParams &params() { return m_params; }
    const HLConfigPenParams &params() const { return m_params; }
    // Built from the current parameters on each call, so a QPen obtained earlier does not follow
    // later edits.
    QPen qtPen() const { return m_params.qtPen(); }

    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;

private:
    HLConfigPenParams m_params;
};

class HLConfigBackground : public HLConfigObject
{
    Q_OBJECT
public:
    HLConfigBackground(HLConfig *root, const HLConfigBrush &brush, QObject *parent = nullptr);
    explicit HLConfigBackground(HLConfig *root, QObject *parent = nullptr);

    const HLConfigBrush &brush() const { return m_brush; }
    // Takes a complete brush despite its name.
    void setBgColor(const HLConfigBrush &brush);

    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;
    // The style-sheet fragment of the background; called in the main thread by the run-time views.
    virtual QString styleSheet() const;

private:
    HLConfigBrush m_brush;
};

// Adds an on/off switch to the background. Because styleSheet() is virtual, code that holds a
// plain HLConfigBackground pointer also gets the empty fragment when the switch is off.
class HLConfigOptionalBackground : public HLConfigBackground
{
    Q_OBJECT
public:
    HLConfigOptionalBackground(HLConfig *root, const HLConfigBrush &brush, bool enabled, QObject *parent = nullptr);
    HLConfigOptionalBackground(HLConfig *root, bool enabled, QObject *parent = nullptr);

    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);

    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;
    QString styleSheet() const override;

private:
    // Remembers the constructor's choice as the fallback for loading. setEnabled() leaves it
    // alone, so it keeps its meaning after the user has switched the state.
    bool m_defaultEnabled;
    bool m_enabled;
};

// Describes a border in three states: hidden, visible with the usual look, and visible with a
// custom look. Only the last one uses the colour, style, width and radius in the style sheet.
class HLConfigWidgetBorder : public HLConfigObject
{
    Q_OBJECT
public:
    HLConfigWidgetBorder(HLConfig *root, bool visible, QObject *parent = nullptr);

    bool isVisible() const { return m_visible; }
    bool isCustomAppearance() const { return m_custom; }
    const HLConfigColor &color() const { return m_color; }
    // Dereferences without a check, which holds because the constructor and loadConfig() both
    // store the address of an existing value.
    const HLConfigWidgetBorderStyle &style() const { return *m_style; }
    int width() const { return m_width; }
    int radius() const { return m_radius; }

    void setVisible(bool visible);
    void setCustomAppearance(bool custom);
    void setColor(const HLConfigColor &color);
    void setStyle(const HLConfigWidgetBorderStyle &style);
    void setWidth(int width);
    void setRadius(int radius);

    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;
    // Gives "border: none;" when hidden and an empty string when visible without a custom look. A
    // caller must not take the empty result to mean no border.
    QString styleSheet() const;

private:
    // Fallback for a stored border that lacks the visibility entry; setVisible() does not touch
    // it.
    bool m_defaultVisible;
    bool m_visible;
    bool m_custom = false;
    HLConfigColor m_color;
    // Points to a shared static value and is not owned, so it must not be deleted.
    const HLConfigWidgetBorderStyle *m_style;
    // This initial width, the radius below and m_custom above are repeated as literals in
    // loadConfig(); change them in both places.
    int m_width = 1;
    int m_radius = 3;
};

// A border the graph draws itself.
class HLConfigCustomBorder : public HLConfigObject
{
    Q_OBJECT
public:
    explicit HLConfigCustomBorder(HLConfig *root, QObject *parent = nullptr);

    // The pen belongs to this object and is never replaced after construction, so the pointer
    // stays valid as long as the border lives.
    HLConfigPen *pen() const { return m_pen; }
    double radius() const { return m_radius; }
    void setRadius(double radius);

    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;

private:
    HLConfigPen *m_pen;
    // Zero is also what loading gives when no radius is stored. Unlike the widget border's radius,
    // fractions are kept.
    double m_radius = 0;
};

class HLConfigTextStyle : public HLConfigObject
{
    Q_OBJECT
public:
    HLConfigTextStyle(HLConfig *root, const HLConfigColor &color, QObject *parent = nullptr);
    HLConfigTextStyle(HLConfig *root, double pointSize, const HLConfigColor &color, QObject *parent = nullptr);
    explicit HLConfigTextStyle(HLConfig *root, QObject *parent = nullptr);
    // hints and pointSize go straight to the font. This is the overload that
    // HLConfigOptionalTextAppear uses for its nested style.
    HLConfigTextStyle(HLConfig *root, HLConfigFont::Hints hints, double pointSize, const HLConfigColor &color,
                      QObject *parent = nullptr);

    const HLConfigFont &font() const { return m_font; }
    const HLConfigColor &color() const { return m_color; }
    // Copies the Qt font into the existing member, so the forwarding hooked to that member stays
    // in use.
    void setFont(const HLConfigFont &font);
    void setColor(const HLConfigColor &color);

    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;
    // The style-sheet fragment of colour and font; called in the main thread by the run-time views.
    virtual QString styleSheet() const;

private:
    void connectMembers();

    // Keeps the constructor's font when a stored style has no font entry.
    HLConfigFont m_font;
    HLConfigColor m_color;
};

class HLConfigOptionalTextAppear : public HLConfigObject
{
    Q_OBJECT
public:
    HLConfigOptionalTextAppear(HLConfig *root, bool visible, HLConfigFont::Hints hints, double pointSize,
                               const HLConfigColor &color, QObject *parent = nullptr);

    bool isVisible() const { return m_visible; }
    void setVisible(bool visible);
    // Returned even when the text is not visible, so the style can be edited while hidden. The
    // object stays the owner.
    HLConfigTextStyle *textStyle() const { return m_textStyle; }

    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;

private:
    bool m_defaultVisible;
    bool m_visible;
    // Created once with this object as parent; loading fills it in place, so pointers handed out
    // by textStyle() survive a reload.
    HLConfigTextStyle *m_textStyle;
};

class HLConfigTitle : public HLConfigObject
{
    Q_OBJECT
public:
    explicit HLConfigTitle(HLConfig *root, QObject *parent = nullptr);

    HLConfigTextValue *text() const { return m_text; }

    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;

private:
    // Starts with an empty text and is deleted through the parent link.
    HLConfigTextValue *m_text;
};

class HLConfigAlignment : public HLConfigObject
{
    Q_OBJECT
public:
    HLConfigAlignment(HLConfig *root, const HLConfigHorizontalAlignment &horizontal,
                      const HLConfigVerticalAlignment &vertical, QObject *parent = nullptr);
    explicit HLConfigAlignment(HLConfig *root, QObject *parent = nullptr);

    const HLConfigHorizontalAlignment &horizontal() const { return *m_horizontal; }
    const HLConfigVerticalAlignment &vertical() const { return *m_vertical; }
    void setHorizontal(const HLConfigHorizontalAlignment &value);
    void setVertical(const HLConfigVerticalAlignment &value);
    // The two flags use separate bits, so the or keeps both. For center and center it is
    // AlignHCenter (0x04) | AlignVCenter (0x80) = 0x84, which equals Qt::AlignCenter.
    Qt::Alignment qtAlignment() const { return m_horizontal->qtFlag() | m_vertical->qtFlag(); }

    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;

private:
    // Neither pointer is owned or null: constructors take references, and loading stores the
    // address of whatever fromJson() returns.
    const HLConfigHorizontalAlignment *m_horizontal;
    const HLConfigVerticalAlignment *m_vertical;
};

#endif // HLCONFIGAPPEAROBJECTS_H
