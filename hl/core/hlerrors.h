/*
 * Declares the one place where the core's error codes and texts are chosen. Code that detects a
 * failure calls the matching static factory and passes the resulting AcqError on by value, for
 * example into keepFirst() of a caller's error, as the instance id tracker does. The class has no
 * data members, so no instance is needed.
 */
#ifndef HLERRORS_H
#define HLERRORS_H

#include "acq/core/acqerror.h"

#include <QCoreApplication>
#include <QString>

// The framework's error catalogue: every factory returns a new error of the domain "HL" whose text is
// translated (context "HLErrors") at the moment the error is made.
class HLErrors
{
    // Supplies a static tr() without deriving from QObject. The context is the name given here, so
    // renaming it would detach the existing translations.
    Q_DECLARE_TR_FUNCTIONS(HLErrors)

public:
    // The common end of the factories; called directly, it makes an error with a code of the
    // caller's choice, which must not collide with those below.
    static AcqError error(int code, const QString &text);

    // Configuration objects, devices, channels and views
    static AcqError deviceAlreadyPresent();
    static AcqError deviceParentNotFound();
    static AcqError parentSlotNotSpecified();
    static AcqError notEnoughSlots();
    static AcqError channelNameDuplicate();
    static AcqError deviceNameDuplicate();
    static AcqError invalidConfigFormat();
    static AcqError deviceLocationDuplicate();
    static AcqError deviceNotFound();
    static AcqError channelNotFound();
    // A non-empty name is appended after ": ".
    static AcqError objectNotFound(const QString &name = QString());
    static AcqError invalidTimeFormatType();
    static AcqError visualElementNotFound();
    static AcqError axisNotFound();
    static AcqError viewChannelNotFound();
    // A non-empty unit is appended after ": ".
    static AcqError converterUnitUnsupported(const QString &converterName, const QString &unit = QString());
    static AcqError calcParamAlreadyAppended();
    static AcqError converterMustBeFirst();
    static AcqError converterMustBeLast();
    static AcqError emptyObjectName();
    static AcqError objectNameDuplicate();
    static AcqError objectAlreadyPresent();
    static AcqError invalidObjectId();
    static AcqError invalidObjectPosition();
    static AcqError dirNotEmpty(const QString &dir);
    // About a process module, like the setpoint errors and the count limit below, though they
    // share the configuration number range.
    static AcqError calcParamNotFound();
    static AcqError setpointCustomNameEmpty();
    static AcqError setpointLevelDuplicate();
    static AcqError setpointSeverityDuplicate();
    static AcqError calcParamCountExceeded();

    // Storage
    static AcqError cannotCreateStorageDir();
    static AcqError cannotRemoveOldStorage();

    // Files and directories
    static AcqError cannotOpenFile(const QString &path);
    static AcqError cannotCreateFile(const QString &path);
    static AcqError cannotWriteFile(const QString &path);
    static AcqError cannotReadFile(const QString &path);
    // Both paths are strings, so swapping source and destination compiles and just gives a
    // misleading text.
    static AcqError cannotMoveFile(const QString &srcPath, const QString &dstPath);
    static AcqError cannotCreateDir(const QString &dir);
    static AcqError cannotRemoveDir(const QString &dir);
    // pos is 64 bits wide so that positions beyond 2 GiB are reported in full.
    static AcqError cannotSeekFile(const QString &path, qint64 pos);

    // Devices, TEDS and network
    static AcqError deviceNoTedsAccess();
    static AcqError invalidTedsId(const QString &manufacturer, const QString &model);
    static AcqError invalidTedsModel(const QString &model);
    static AcqError specifiedDeviceNotFound();
    static AcqError ifaceNotFound(const QString &iface);
    static AcqError noIfaceIpAddress(const QString &iface);
    static AcqError cannotListenUdpPort(int port);
    static AcqError cannotJoinMcastGroup(const QString &group);
    static AcqError invalidAcqRate(const QString &device);

    // Data export
    static AcqError exportFormatUndefined();
    static AcqError exportFreqUndefined();
    static AcqError exportNoChannels();
    static AcqError exportIntervalInvalid();
};

#endif // HLERRORS_H
