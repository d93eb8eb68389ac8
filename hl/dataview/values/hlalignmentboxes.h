#ifndef HLALIGNMENTBOXES_H
#define HLALIGNMENTBOXES_H

#include "hl/dataview/model/hlconfigappearenums.h"
#include "hl/dataview/model/hlconfiggraphvalueaxes.h"
#include "hl/widgets/values/hlenumvaluebox.h"

Q_DECLARE_METATYPE(const HLConfigHorizontalAlignment *)
Q_DECLARE_METATYPE(const HLConfigVerticalAlignment *)
Q_DECLARE_METATYPE(const HLConfigAdjacentPosition *)
Q_DECLARE_METATYPE(const HLConfigGraphValueAxisPosition *)

// The choosers of the appearance's alignments and of a title's side; a value not in the list selects item 0.

// Left, center, right; "Left" at construction.
class HLHorizontalAlignmentBox : public HLEnumValueBox<HLConfigHorizontalAlignment>
{
    Q_OBJECT
public:
    explicit HLHorizontalAlignmentBox(QWidget *parent = nullptr);
};

// Top, center, bottom; "Top" at construction.
class HLVerticalAlignmentBox : public HLEnumValueBox<HLConfigVerticalAlignment>
{
    Q_OBJECT
public:
    explicit HLVerticalAlignmentBox(QWidget *parent = nullptr);
};

// Left, top, right, bottom; "Left" at construction.
class HLConfigAdjacentPosBox : public HLEnumValueBox<HLConfigAdjacentPosition>
{
    Q_OBJECT
public:
    explicit HLConfigAdjacentPosBox(QWidget *parent = nullptr);
};

// The side of a value axis: left, right; "Left" at construction.
class HLGraphValueAxisPositionBox : public HLEnumValueBox<HLConfigGraphValueAxisPosition>
{
    Q_OBJECT
public:
    explicit HLGraphValueAxisPositionBox(QWidget *parent = nullptr);

    // Null when the current item holds none.
    const HLConfigGraphValueAxisPosition *currentPositionType() const { return value(); }
    // Null or a value not in the list selects "Left".
    void setCurrentPositionType(const HLConfigGraphValueAxisPosition *position) { setValue(position); }
};

#endif // HLALIGNMENTBOXES_H
