#ifndef STORAGEPAGESFIXTURE_H
#define STORAGEPAGESFIXTURE_H

// The Storage page bound to a small storage configuration under the modification tracker, shown, and reached by
// the operations through the stand-in pages control. Failed operations are recorded from the message-box
// indication.

#include "hl/core/hlerrorindication.h"
#include "hl/edit/hlconfigmodificationtracker.h"
#include "hl/storage/hlconfigstoragegroups.h"
#include "hl/storageui/pages/hlstorageconfigpanel.h"
#include "tests/common/axwtestpagescontrol.h"
#include "tests/hl/storage/storagetestconfig.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QJsonObject>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace StoragePagesTest {

inline HLConfigModificationTracker *tracker()
{
    return HLConfigModificationTracker::instance();
}

// The undo step the tracker offers, without the "Undo: " of its action.
inline QString undoText()
{
    return tracker()->undoAction()->text().section(QStringLiteral(": "), 1);
}

struct PagesFixture
{
    // Channels A and B (analog) and D (discrete) of source d1; the storage settings loaded from stored (as saved())
    // unless it is empty.
    explicit PagesFixture(bool editEnabled = true, const QJsonObject &stored = QJsonObject())
        : f(QStringList{"A", "B"})
        , errors(HLErrorIndication::msgBoxIndication(), &HLErrorIndication::error)
    {
        f.dev->add("D", HLConfigChannelDirections::input(), HLChannelDataTypes::discrete());
        f.g.flush();
        if (!stored.isEmpty())
            f.load(stored);
        tracker()->setConfig(&f.g.cfg);
        panel.reset(new HLStorageConfigPanel);
        control.storage = panel.get();
        panel->setConfig(&f.g.cfg, editEnabled);
        panel->resize(900, 600);
        panel->show();
    }
    ~PagesFixture()
    {
        tracker()->clear();
        panel.reset();
        f.g.flush();
    }

    // The storage settings as stored.
    QJsonObject saved() const
    {
        QJsonObject json;
        f.storage->save(json);
        return json;
    }
    HLConfigStorageChannel *channel(int i) const { return f.of(i); }
    QString key(int i) const { return f.dev->ch(i)->configKey(); }
    HLConfigStorageGroups *groups() const { return f.storage->groups(); }
    // A group added outside the history, with a prefix.
    HLConfigStorageGroup *addGroup(const QString &name, const QString &prefix = QString())
    {
        AcqError err;
        auto *group = new HLConfigStorageGroup(&f.g.cfg, name);
        QPointer<HLConfigStorageGroup> added = group;
        groups()->insertObject(group, err);
        if (!err.isSuccess() || !added)
            return nullptr;
        added->setSubdirPrefix(prefix);
        return added;
    }
    // The code of the last error shown, 0 when none was.
    int lastErrorCode() const
    {
        if (errors.isEmpty())
            return 0;
        return errors.last().at(0).value<QSharedPointer<const HLErrorDescription>>()->error().code();
    }

    StorageTest::StorageFixture f;
    AxwTest::PagesControl control;
    std::unique_ptr<HLStorageConfigPanel> panel;
    QSignalSpy errors;
};

// Every text a column offers (Qt::UserRole of a combo column).
inline QStringList offered(const QAbstractItemModel *model, int row, int column)
{
    return model->index(row, column).data(Qt::UserRole).toStringList();
}

} // namespace StoragePagesTest

#endif // STORAGEPAGESFIXTURE_H
