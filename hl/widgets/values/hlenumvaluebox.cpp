/*
 * Builds two combo boxes on the shared template, each from a value list and the value selected at
 * first.
 */
#include "hl/widgets/values/hlenumvaluebox.h"

HLRealValueFormatTypeBox::HLRealValueFormatTypeBox(QWidget *parent)
    : HLEnumValueBox(HLConfigRealValueFormatTypes::all(), &HLConfigRealValueFormatTypes::g(), parent)
{}

HLDecimalPointSymbolBox::HLDecimalPointSymbolBox(QWidget *parent)
    : HLEnumValueBox(HLConfigDecimalPointSymbols::all(), &HLConfigDecimalPointSymbols::system(), parent)
{}
