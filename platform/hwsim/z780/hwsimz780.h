#ifndef HWSIMZ780_H
#define HWSIMZ780_H

// Rig section of the Z780 family devices ("z780" in the rig file), read with the rest of the rig.

#include <QJsonObject>
#include <QString>

#include <memory>

namespace HwSim {

struct Z780Rig;

// Parses the "z780" array of a rig document; null with error set when it is bad. Called under the lock.
std::shared_ptr<Z780Rig> z780ParseRig(const QJsonObject &rig, QString *error);
// Makes a parsed section the current one; open handles of the previous devices are lost. Under the lock.
void z780InstallRig(std::shared_ptr<Z780Rig> rig);

} // namespace HwSim

#endif // HWSIMZ780_H
