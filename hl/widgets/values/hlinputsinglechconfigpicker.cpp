/*
 * Keeps one factory for the whole program and asks it for channel pickers, so callers need not
 * know the picker's class.
 */
#include "hl/widgets/values/hlinputsinglechconfigpicker.h"

namespace {
HLInputSingleChConfigPicker::Factory &pickerFactory()
{
    // Created at first use, so it exists however early setFactory is called.
    static HLInputSingleChConfigPicker::Factory factory;
    return factory;
}
} // namespace

HLInputSingleChConfigPicker::~HLInputSingleChConfigPicker() = default;

HLInputSingleChConfigPicker::Factory HLInputSingleChConfigPicker::setFactory(Factory factory)
{
    Factory previous = std::move(pickerFactory());
    pickerFactory() = std::move(factory);
    return previous;
}

HLInputSingleChConfigPicker *HLInputSingleChConfigPicker::create(QWidget *parent)
{
    const Factory &factory = pickerFactory();
    return factory ? factory(parent) : nullptr;
}
