/*
 * Declares the value types that appearance settings are built from, together with templates that
 * the owning objects use to store a field and report the change. The value types derive from
 * HLStoredObject, so each has a modified signal and load and save hooks as well as copying and
 * comparison by content. Reading access is by const reference or by value, and changes enter
 * through setters, assignment or loading. Brush and pen are composed of a colour object plus their
 * own data and offer ready Qt objects for painting.
 */
#ifndef HLCONFIGAPPEARVALUES_H
#define HLCONFIGAPPEARVALUES_H

#include "hl/core/hlstoreditem.h"
#include "hl/dataview/model/hlconfigappearenums.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QFlags>
#include <QPen>

// Value classes of the appearance: held as members, copied and compared by value (a copy never takes the
// QObject parent). Each setter stores and marks modified only on a real change.

// Fuzzy equality of two stored widths or radii.
bool hlConfigAppearSameDouble(double a, double b);

// Helpers of the appearance and data-view objects.
namespace HLConfigAppear {
// Connects member's modifications to owner's; returns member.
template <typename T> T *forwarded(T *member, HLStoredObject *owner)
{
    // Qt drops the connection when either object is destroyed, so nothing has to disconnect it.
    // Returning the member lets a caller create, connect and store it in one expression.
    QObject::connect(member, &HLStoredObject::modified, owner, &HLStoredObject::setObjectModified);
    return member;
}

// Stores value and marks item modified only on a change; doubles compare fuzzily, enum values by identity.
template <typename T> void setField(HLStoredItem *item, T &field, const T &value)
{
    // T needs an exact operator== and an assignment. Plain doubles belong in setDouble, since the
    // exact comparison here would report rounding differences as changes.
    if (field == value)
        return;
    field = value;
    item->setModified();
}

void setDouble(HLStoredItem *item, double &field, double value);

// The field is a pointer to a shared value object, and comparing addresses works as long as each
// enum value exists as one instance. The address is kept, so value must outlive the item that
// holds the field.
template <typename T> void setEnum(HLStoredItem *item, const T *&field, const T &value)
{
    if (field == &value)
        return;
    field = &value;
    item->setModified();
}
} // namespace HLConfigAppear

// Wraps a QColor so that a single colour can report its own changes and be embedded in larger
// values. The static JSON helpers work on a plain QColor and need no instance.
class HLConfigColor : public HLStoredObject
{
    Q_OBJECT
public:
    HLConfigColor(const HLConfigColor &other);
    // Not explicit, so a plain QColor can be given where an HLConfigColor is expected, for
    // instance to HLConfigPenParams::setColor.
    HLConfigColor(const QColor &color, QObject *parent = nullptr);
    // Leaves m_color as an invalid QColor until a colour is set or loaded.
    HLConfigColor();
    HLConfigColor &operator=(const HLConfigColor &other);
    bool operator==(const HLConfigColor &other) const { return m_color == other.m_color; }
    bool operator!=(const HLConfigColor &other) const { return !(*this == other); }

    const QColor &color() const { return m_color; }
    QString colorName() const { return m_color.name(); }

    // The colour a JSON text names; fallback for an empty or unparsable text.
    static QColor fromJsonValue(const QJsonValue &value, const QColor &fallback);
    static QJsonValue toJsonValue(const QColor &color);

public slots:
    void setColor(const QColor &color);

protected:
    void protLoad(const QJsonObject &obj, AcqError &err) override;
    void protSave(QJsonObject &obj) override;

private:
    QColor m_color;
};

// Holds a complete QFont and edits it as a whole: a caller copies qtFont(), changes the copy and
// passes it to setQtFont, which then reports one change however many properties differ.
class HLConfigFont : public HLStoredObject
{
    Q_OBJECT
public:
    // The values are separate bits, so hints can be combined in one Hints value, for example Bold
    // and Italic as 3.
    enum class Hint { None = 0, Bold = 1, Italic = 2, Underline = 16, Overline = 32, Strikeout = 64 };
    Q_DECLARE_FLAGS(Hints, Hint)

    HLConfigFont(const HLConfigFont &other);
    explicit HLConfigFont(QObject *parent = nullptr);
    // A size of zero or less is allowed and means the default size.
    HLConfigFont(double pointSize, QObject *parent = nullptr);
    HLConfigFont(Hints hints, double pointSize, QObject *parent = nullptr);
    HLConfigFont &operator=(const HLConfigFont &other);
    bool operator==(const HLConfigFont &other) const { return m_font == other.m_font; }
    bool operator!=(const HLConfigFont &other) const { return !(*this == other); }

    const QFont &qtFont() const { return m_font; }
    QString displayText() const;
    QString styleSheet() const;

public slots:
    void setQtFont(const QFont &font);

protected:
    void protLoad(const QJsonObject &obj, AcqError &err) override;
    void protSave(QJsonObject &obj) override;

private:
    QFont m_font;
};
// Without this, combining two Hint values with the | operator would not compile, because a scoped
// enum has no such operator of its own.
Q_DECLARE_OPERATORS_FOR_FLAGS(HLConfigFont::Hints)

class HLConfigBrush : public HLStoredObject
{
    Q_OBJECT
public:
    HLConfigBrush(const HLConfigBrush &other);
    HLConfigBrush(const HLConfigColor &color, QObject *parent = nullptr);
    explicit HLConfigBrush(QObject *parent = nullptr);
    HLConfigBrush &operator=(const HLConfigBrush &other);
    bool operator==(const HLConfigBrush &other) const { return m_color == other.m_color; }
    bool operator!=(const HLConfigBrush &other) const { return !(*this == other); }

    // Handing out a const reference keeps callers from changing the colour in place; a new colour
    // comes in by assigning a brush.
    const HLConfigColor &color() const { return m_color; }
    QBrush qtBrush() const { return QBrush(m_color.color(), Qt::SolidPattern); }

protected:
    void protLoad(const QJsonObject &obj, AcqError &err) override;
    void protSave(QJsonObject &obj) override;

private:
    HLConfigColor m_color;
};

// A layout cell; a span of 0 reaches the last row or column of the grid.
class HLConfigCellPosition : public HLStoredObject
{
    Q_OBJECT
public:
    HLConfigCellPosition(const HLConfigCellPosition &other);
    // The defaults describe a single cell in the top left corner. Rows and columns count from 0,
    // and negative arguments are raised to 0.
    HLConfigCellPosition(int row = 0, int column = 0, int rowSpan = 1, int columnSpan = 1, QObject *parent = nullptr);
    HLConfigCellPosition &operator=(const HLConfigCellPosition &other);
    bool operator==(const HLConfigCellPosition &other) const;
    bool operator!=(const HLConfigCellPosition &other) const { return !(*this == other); }

    int row() const { return m_row; }
    int column() const { return m_column; }
    int rowSpan() const { return m_rowSpan; }
    int columnSpan() const { return m_columnSpan; }

public slots:
    void setRow(int row);
    void setColumn(int column);
    void setRowSpan(int span);
    void setColumnSpan(int span);

protected:
    void protLoad(const QJsonObject &obj, AcqError &err) override;
    void protSave(QJsonObject &obj) override;

private:
    // Common path of the four public setters, which keeps the clamping and the change check in one
    // place.
    void setField(int &field, int value);

    // None of the four numbers is ever negative: the constructor, setField and protLoad raise
    // negatives to 0, and copies take values that already obey this.
    int m_row;
    int m_column;
    int m_rowSpan;
    int m_columnSpan;
};

// Describes a line by colour, style and width. Equality uses the fuzzy comparison for the width,
// so two pens that differ by rounding noise are equal.
class HLConfigPenParams : public HLStoredObject
{
    Q_OBJECT
public:
    HLConfigPenParams(const HLConfigPenParams &other);
    // The defaults give a solid black line of width 1. There is no parent argument, so a pen
    // starts without a QObject parent.
    HLConfigPenParams(const HLConfigColor &color = HLConfigColor(Qt::black),
                      const HLConfigLineStyle &style = HLConfigLineStyles::solid(), double width = 1.0);
    HLConfigPenParams &operator=(const HLConfigPenParams &other);
    bool operator==(const HLConfigPenParams &other) const;
    bool operator!=(const HLConfigPenParams &other) const { return !(*this == other); }

    const HLConfigColor &color() const { return m_color; }
    const HLConfigLineStyle &lineStyle() const { return *m_style; }
    double lineWidth() const { return m_width; }
    QPen qtPen() const;

public slots:
    void setColor(const HLConfigColor &color);
    void setLineStyle(const HLConfigLineStyle &style);
    void setLineWidth(double width);

protected:
    void protLoad(const QJsonObject &obj, AcqError &err) override;
    void protSave(QJsonObject &obj) override;

private:
    HLConfigColor m_color;
    // Not owned and never null, since it is always set from a reference; lineStyle() and qtPen()
    // dereference it without a test.
    const HLConfigLineStyle *m_style;
    double m_width;
};

#endif // HLCONFIGAPPEARVALUES_H
