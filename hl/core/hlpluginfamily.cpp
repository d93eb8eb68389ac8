/*
 * Supplies the plugin base's destructor and its default, empty description.
 */
#include "hl/core/hlpluginfamily.h"

HLPlugin::~HLPlugin() = default;

QString HLPlugin::description() const
{
    return {};
}
