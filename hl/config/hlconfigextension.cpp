/*
 * Hands root and parent on to HLConfigObject; adds no state.
 */
#include "hl/config/hlconfigextension.h"

HLConfigExtension::HLConfigExtension(HLConfig *root, QObject *parent)
    : HLConfigObject(root, parent)
{}

HLConfigExtension::~HLConfigExtension() = default;
