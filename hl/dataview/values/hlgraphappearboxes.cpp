/*
 * Fills three enum choosers: each constructor hands the base class the full value list of its type
 * and the address of the value that is current at the start.
 */
#include "hl/dataview/values/hlgraphappearboxes.h"

HLGraphLineEndingStyleBox::HLGraphLineEndingStyleBox(QWidget *parent)
    : HLEnumValueBox(HLConfigGraphLineEndingStyles::all(), &HLConfigGraphLineEndingStyles::none(), parent)
{}

HLGraphAxisTickLabelSideBox::HLGraphAxisTickLabelSideBox(QWidget *parent)
    : HLEnumValueBox(HLConfigGraphAxisTickLabelSides::all(), &HLConfigGraphAxisTickLabelSides::outside(), parent)
{}

HLGraphTracePointStyleBox::HLGraphTracePointStyleBox(QWidget *parent)
    : HLEnumValueBox(HLConfigGraphTracePointStyles::all(), &HLConfigGraphTracePointStyles::none(), parent)
{}
