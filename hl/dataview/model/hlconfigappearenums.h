/*
 * Declares value types that share one base for id, display text and comparison, and beside each a
 * class of static functions that hands out its values. Code gets a value from a named accessor,
 * from all() or from fromJson(), then reads what it needs from it: a pen style, a CSS word or an
 * alignment flag. Values are passed by const reference or pointer and compared by id, so holding
 * an address is enough and nothing is freed.
 */
#ifndef HLCONFIGAPPEARENUMS_H
#define HLCONFIGAPPEARENUMS_H

#include "acq/core/acqunit.h"

#include <QJsonValue>
#include <QList>

// The enumerations of the appearance objects. Each value is a process-wide singleton stored by its id and shown by
// its display name, translated in the context of its namespace class.
class HLConfigAppearEnumValue : public Acq::EnumNamedValue<QString>
{
public:
    QString id() const override { return m_id; }
    QString displayName() const override;
    // Only the ids are compared, not the types. Values of different sets can therefore be equal:
    // the line style and the border style with the id "solid" are. Compare values within one set.
    bool operator==(const HLConfigAppearEnumValue &other) const { return m_id == other.m_id; }
    bool operator!=(const HLConfigAppearEnumValue &other) const { return m_id != other.m_id; }

protected:
    // Protected, so the base is built only through a derived type, which supplies the translation
    // context of its set.
    HLConfigAppearEnumValue(const char *context, const char *id, const char *name);

private:
    // Not owned. This and m_name point to strings that must live as long as the value.
    const char *m_context;
    const char *m_name;
    QString m_id;
};

class HLConfigLineStyle final : public HLConfigAppearEnumValue
{
public:
    // Public because the accessors build their static objects with it. An object made elsewhere
    // would not appear in all().
    HLConfigLineStyle(const char *id, const char *name, Qt::PenStyle style);
    Qt::PenStyle qtPenStyle() const { return m_style; }

private:
    Qt::PenStyle m_style;
};

class HLConfigLineStyles
{
public:
    static const HLConfigLineStyle &solid();
    static const HLConfigLineStyle &dash();
    static const HLConfigLineStyle &dot();
    static const HLConfigLineStyle &dashDot();
    static const HLConfigLineStyle &dashDotDot();
    // Names the default in one place for callers; fromJson() below spells out solid() itself, so
    // changing the default means changing both.
    static const HLConfigLineStyle &defaultStyle() { return solid(); }
    static QList<const HLConfigLineStyle *> all();
    // The default argument is evaluated at each call that omits def, which creates the solid value
    // if it does not exist yet. def is returned by reference at most, so it should be one of the
    // static values and not a temporary.
    static const HLConfigLineStyle &fromJson(const QJsonValue &value, const HLConfigLineStyle &def = solid());
};

class HLConfigWidgetBorderStyle final : public HLConfigAppearEnumValue
{
public:
    HLConfigWidgetBorderStyle(const char *id, const char *name, const char *css);
    // Builds a new QString from the Latin-1 literal on each call. The result is a keyword for
    // style sheets and is not translated, unlike displayName().
    QString cssName() const { return QLatin1String(m_css); }

private:
    // Points to a literal; not owned.
    const char *m_css;
};

class HLConfigWidgetBorderStyles
{
public:
    static const HLConfigWidgetBorderStyle &solid();
    static const HLConfigWidgetBorderStyle &dash();
    static const HLConfigWidgetBorderStyle &dot();
    static const HLConfigWidgetBorderStyle &dashDot();
    static const HLConfigWidgetBorderStyle &dashDotDot();
    static const HLConfigWidgetBorderStyle &doubleSolid();
    static const HLConfigWidgetBorderStyle &groove();
    static const HLConfigWidgetBorderStyle &inset();
    static const HLConfigWidgetBorderStyle &outset();
    // The stored id and the CSS word of this value are both "ridge".
    static const HLConfigWidgetBorderStyle &ridget();
    static const HLConfigWidgetBorderStyle &defaultStyle() { return solid(); }
    static QList<const HLConfigWidgetBorderStyle *> all();
    static const HLConfigWidgetBorderStyle &fromJson(const QJsonValue &value,
                                                     const HLConfigWidgetBorderStyle &def = solid());
};

class HLConfigHorizontalAlignment final : public HLConfigAppearEnumValue
{
public:
    HLConfigHorizontalAlignment(const char *id, const char *name, const char *css, Qt::AlignmentFlag flag);
    QString cssName() const { return QLatin1String(m_css); }
    // A flag for one axis; it needs a vertical flag beside it to give a full alignment.
    Qt::AlignmentFlag qtFlag() const { return m_flag; }

private:
    const char *m_css;
    Qt::AlignmentFlag m_flag;
};

class HLConfigHorizontalAlignments
{
public:
    static const HLConfigHorizontalAlignment &left();
    static const HLConfigHorizontalAlignment &center();
    static const HLConfigHorizontalAlignment &right();
    static QList<const HLConfigHorizontalAlignment *> all();
    // Falls back to left, the same value that a default-built HLConfigAlignment starts with.
    static const HLConfigHorizontalAlignment &fromJson(const QJsonValue &value,
                                                       const HLConfigHorizontalAlignment &def = left());
};

class HLConfigVerticalAlignment final : public HLConfigAppearEnumValue
{
public:
    HLConfigVerticalAlignment(const char *id, const char *name, const char *css, Qt::AlignmentFlag flag);
    QString cssName() const { return QLatin1String(m_css); }
    Qt::AlignmentFlag qtFlag() const { return m_flag; }

private:
    const char *m_css;
    Qt::AlignmentFlag m_flag;
};

class HLConfigVerticalAlignments
{
public:
    static const HLConfigVerticalAlignment &top();
    static const HLConfigVerticalAlignment &center();
    static const HLConfigVerticalAlignment &bottom();
    static QList<const HLConfigVerticalAlignment *> all();
    // Falls back to top, the vertical counterpart of the left default above.
    static const HLConfigVerticalAlignment &fromJson(const QJsonValue &value,
                                                     const HLConfigVerticalAlignment &def = top());
};

// Adds no data to the base: the id alone tells one position from another.
class HLConfigAdjacentPosition final : public HLConfigAppearEnumValue
{
public:
    HLConfigAdjacentPosition(const char *id, const char *name);
};

class HLConfigAdjacentPositions
{
public:
    static const HLConfigAdjacentPosition &left();
    static const HLConfigAdjacentPosition &top();
    static const HLConfigAdjacentPosition &right();
    static const HLConfigAdjacentPosition &bottom();
    // Matches the default argument of fromJson() below, and the two should stay in step.
    static const HLConfigAdjacentPosition &defaultPosition() { return left(); }
    static QList<const HLConfigAdjacentPosition *> all();
    static const HLConfigAdjacentPosition &fromJson(const QJsonValue &value,
                                                    const HLConfigAdjacentPosition &def = left());
};

#endif // HLCONFIGAPPEARENUMS_H
