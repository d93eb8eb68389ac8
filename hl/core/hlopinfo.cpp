/*
 * Defines the defaulted destructor of HLOpTypeDescription outside its class.
 */
#include "hl/core/hlopinfo.h"

HLOpTypeDescription::~HLOpTypeDescription() = default;
