/*
 * Builds the error values of the "HL" domain. Each factory pairs a fixed negative code with a
 * translated text, fills in its arguments and goes through error(), which adds the domain. No
 * state is kept, so calls need no order. The codes are grouped: configuration from -1 to -35,
 * storage at -103 and -104, files and directories from -200 to -212, devices and network from -300
 * to -308, export from -400 to -403.
 */
#include "hl/core/hlerrors.h"

namespace {
// The suffix is joined on rather than passed through arg(), so a percent sign in it stays literal.
// For example "Motor1" gives "...: Motor1", while a null or empty suffix leaves the text without a
// dangling colon.
QString withSuffix(const QString &text, const QString &suffix)
{
    return suffix.isEmpty() ? text : text + QStringLiteral(": ") + suffix;
}
} // namespace

// The code is taken unchecked. A new factory has to pick a number that no other one here uses,
// because callers can tell errors of this domain apart by the code but not by the translated text.
AcqError HLErrors::error(int code, const QString &text)
{
    return AcqError(code, text, QStringLiteral("HL"));
}

AcqError HLErrors::deviceAlreadyPresent()
{
    // The English literal is also the lookup key of the translation: after a change of wording the
    // old translation no longer matches and the English text is shown.
    return error(-1, tr("Device already present in current configuration"));
}

AcqError HLErrors::deviceParentNotFound()
{
    return error(-2, tr("Device parent not found in current configuration"));
}

AcqError HLErrors::parentSlotNotSpecified()
{
    return error(-3, tr("Parent device has not specified child slot"));
}

AcqError HLErrors::notEnoughSlots()
{
    return error(-4, tr("New device has not enough slots for all child devices"));
}

AcqError HLErrors::channelNameDuplicate()
{
    // The numbering jumps from -4 to -9 here, and later from -10 to -12, so a code can't be worked
    // out from a factory's position.
    return error(-9, tr("There is another channel in configuration with specified name"));
}

// Names clash per tree level here, whereas the channel name error above speaks of the whole
// configuration.
AcqError HLErrors::deviceNameDuplicate()
{
    return error(-10, tr("There is another device on this tree level with specified name"));
}

AcqError HLErrors::invalidConfigFormat()
{
    return error(-12, tr("Invalid configuration format"));
}

AcqError HLErrors::deviceLocationDuplicate()
{
    return error(-13, tr("Threre is already other device with same location in current configuration"));
}

// Concerns a lookup in the configuration; specifiedDeviceNotFound() with -303 is the separate code
// whose text does not mention a configuration.
AcqError HLErrors::deviceNotFound()
{
    return error(-14, tr("Specified device not found in configuration"));
}

AcqError HLErrors::channelNotFound()
{
    return error(-15, tr("Specified channel not found in configuration"));
}

AcqError HLErrors::objectNotFound(const QString &name)
{
    // The name is optional: without it the text stands alone, so callers that don't know the name
    // can use the same code.
    return error(-16, withSuffix(tr("Specified object not found in configuration"), name));
}

AcqError HLErrors::invalidTimeFormatType()
{
    return error(-17, tr("Invalid time format type"));
}

AcqError HLErrors::visualElementNotFound()
{
    return error(-18, tr("Specified visual element not found in configuration"));
}

AcqError HLErrors::axisNotFound()
{
    return error(-19, tr("Specified axis not found in visual element configuration"));
}

// The channel is missing from one visual element's configuration; channelNotFound() with -15 is
// about the configuration as a whole.
AcqError HLErrors::viewChannelNotFound()
{
    return error(-20, tr("Specified channel not found in visual element configuration"));
}

AcqError HLErrors::converterUnitUnsupported(const QString &converterName, const QString &unit)
{
    // The converter name is filled in before the unit is appended, so a unit such as "%1" is not
    // taken for a placeholder. With "Scale" and "mV" the text ends in "converter Scale: mV".
    return error(-21, withSuffix(tr("Unuspported input data unit for converter %1").arg(converterName), unit));
}

AcqError HLErrors::calcParamAlreadyAppended()
{
    return error(-22, tr("Specified calculated parameter is already append to process module"));
}

AcqError HLErrors::converterMustBeFirst()
{
    return error(-23, tr("Channel configuration already has data conversion function that must be first in the list"));
}

AcqError HLErrors::converterMustBeLast()
{
    return error(-24, tr("Channel configuration already has data conversion function that must be last in the list"));
}

AcqError HLErrors::emptyObjectName()
{
    return error(-25, tr("Configuration object name must not be empty"));
}

// The clash is one of names; objectAlreadyPresent() below means the object itself, and is what
// HLObjectInstanceIDTracker::registerId reports for an id registered twice.
AcqError HLErrors::objectNameDuplicate()
{
    return error(-26, tr("There is another configuration object with same with specified name"));
}

AcqError HLErrors::objectAlreadyPresent()
{
    return error(-27, tr("Specified object is already present in configuration"));
}

// Used both for ids of 0 or below in HLObjectInstanceIDTracker::registerId and by
// HLObjectInstance::registerInstance when no further id can be given.
AcqError HLErrors::invalidObjectId()
{
    return error(-28, tr("Invalid configuration object identificator"));
}

AcqError HLErrors::invalidObjectPosition()
{
    return error(-29, tr("Invalid configuration object position"));
}

AcqError HLErrors::dirNotEmpty(const QString &dir)
{
    return error(-30, tr("Directory '%1' is not empty").arg(dir));
}

AcqError HLErrors::calcParamNotFound()
{
    return error(-31, tr("Specified calculated parameter is not found in process module"));
}

AcqError HLErrors::setpointCustomNameEmpty()
{
    return error(-32, tr("Setpoint level custom name cannot be empty"));
}

// Level and severity have separate codes, -33 and -34, so a caller can tell which of the two
// values collided.
AcqError HLErrors::setpointLevelDuplicate()
{
    return error(-33, tr("Setpoint level with specified level is already present in process module"));
}

AcqError HLErrors::setpointSeverityDuplicate()
{
    return error(-34, tr("Setpoint level with specified severity is already present in process module"));
}

AcqError HLErrors::calcParamCountExceeded()
{
    return error(-35, tr("Process module already holds the most parameters of this kind"));
}

// The text names no directory; a caller that knows it can put it in the message of an
// HLErrorDescription.
AcqError HLErrors::cannotCreateStorageDir()
{
    return error(-103, tr("Cannot create storage directory"));
}

AcqError HLErrors::cannotRemoveOldStorage()
{
    return error(-104, tr("Cannot remove old storage data"));
}

AcqError HLErrors::cannotOpenFile(const QString &path)
{
    // Inserted text is not scanned again by a single arg() call, so a path that itself contains
    // "%1" is shown unchanged.
    return error(-200, tr("Cannot open file: %1").arg(path));
}

AcqError HLErrors::cannotCreateFile(const QString &path)
{
    return error(-201, tr("Cannot create file: %1").arg(path));
}

AcqError HLErrors::cannotWriteFile(const QString &path)
{
    return error(-202, tr("Cannot write to file: %1").arg(path));
}

AcqError HLErrors::cannotReadFile(const QString &path)
{
    return error(-203, tr("Cannot read from file: %1").arg(path));
}

// Two-argument texts are filled in one pass, so %1 and %2 keep their meaning whatever their order in a
// translation, and a "%2" inside the first argument is left alone.
AcqError HLErrors::cannotMoveFile(const QString &srcPath, const QString &dstPath)
{
    return error(-204, tr("Cannot move file from %1 to %2").arg(srcPath, dstPath));
}

AcqError HLErrors::cannotCreateDir(const QString &dir)
{
    return error(-210, tr("Cannot create directory: %1").arg(dir));
}

AcqError HLErrors::cannotRemoveDir(const QString &dir)
{
    return error(-211, tr("Cannot remove directory: %1").arg(dir));
}

AcqError HLErrors::cannotSeekFile(const QString &path, qint64 pos)
{
    // The position comes first in the sentence but is the second argument: "a.dat" and 512 give
    // "position to 512 for file a.dat". The number is turned into a string because the one-pass
    // form of arg() takes strings only.
    return error(-212, tr("Cannot change access position to %2 for file %1").arg(path, QString::number(pos)));
}

AcqError HLErrors::deviceNoTedsAccess()
{
    return error(-300, tr("Device is not support TEDS data access"));
}

AcqError HLErrors::invalidTedsId(const QString &manufacturer, const QString &model)
{
    return error(-301, tr("Invalid TEDS transducer identificator: manufacturer %1, model %2").arg(manufacturer, model));
}

AcqError HLErrors::invalidTedsModel(const QString &model)
{
    return error(-302, tr("Invalid TEDS transducer model: %1").arg(model));
}

AcqError HLErrors::specifiedDeviceNotFound()
{
    return error(-303, tr("Specified device is not found"));
}

AcqError HLErrors::ifaceNotFound(const QString &iface)
{
    return error(-304, tr("Cannot find network interface '%1'").arg(iface));
}

// Means that the interface is there but has no usable address; an unknown interface name is
// ifaceNotFound() with -304.
AcqError HLErrors::noIfaceIpAddress(const QString &iface)
{
    return error(-305, tr("No valid ip address for network interface '%1'").arg(iface));
}

AcqError HLErrors::cannotListenUdpPort(int port)
{
    return error(-306, tr("Cannot start listen UDP port %1").arg(port));
}

AcqError HLErrors::cannotJoinMcastGroup(const QString &group)
{
    return error(-307, tr("Cannot join multicast group '%1'").arg(group));
}

AcqError HLErrors::invalidAcqRate(const QString &device)
{
    return error(-308, tr("Invalid acquisition rate for device '%1'").arg(device));
}

AcqError HLErrors::exportFormatUndefined()
{
    return error(-400, tr("Data export format is not defined"));
}

AcqError HLErrors::exportFreqUndefined()
{
    return error(-401, tr("Data export frequency is not defined"));
}

AcqError HLErrors::exportNoChannels()
{
    return error(-402, tr("No channel selected for data export"));
}

AcqError HLErrors::exportIntervalInvalid()
{
    return error(-403, tr("Invalid data export time interval"));
}
