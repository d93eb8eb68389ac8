/*
 * Each constructor hands HLEnumValueBox the full value list of its enum and the value selected at
 * first; the choosers differ only in these two arguments.
 */
#include "hl/dataview/values/hlalignmentboxes.h"

// The start value is passed by address, so left() has to return a lasting object.
HLHorizontalAlignmentBox::HLHorizontalAlignmentBox(QWidget *parent)
    : HLEnumValueBox(HLConfigHorizontalAlignments::all(), &HLConfigHorizontalAlignments::left(), parent)
{}

HLVerticalAlignmentBox::HLVerticalAlignmentBox(QWidget *parent)
    : HLEnumValueBox(HLConfigVerticalAlignments::all(), &HLConfigVerticalAlignments::top(), parent)
{}

HLConfigAdjacentPosBox::HLConfigAdjacentPosBox(QWidget *parent)
    : HLEnumValueBox(HLConfigAdjacentPositions::all(), &HLConfigAdjacentPositions::left(), parent)
{}

HLGraphValueAxisPositionBox::HLGraphValueAxisPositionBox(QWidget *parent)
    : HLEnumValueBox(HLConfigGraphValueAxisPositions::all(), &HLConfigGraphValueAxisPositions::left(), parent)
{}
