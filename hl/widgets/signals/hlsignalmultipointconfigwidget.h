#ifndef HLSIGNALMULTIPOINTCONFIGWIDGET_H
#define HLSIGNALMULTIPOINTCONFIGWIDGET_H

#include "hl/widgets/signals/hlsignallistconfigwidget.h"
#include "hl/widgets/signals/hlsignalpointsmodel.h"

// The editor of an analog multi-point signal: its points (time, value in the channel's range, connection to the
// point before) in a table; "Add point" opens the add-point dialog, "Remove points" removes the selected rows.
class HLSignalMultiPointConfigWidget final : public HLSignalListConfigWidget
{
    Q_OBJECT
public:
    HLSignalMultiPointConfigWidget(QWidget *parent, HLConfigSignal *signal, const HLConfigChannel *channel,
                                   const HLConfigChannelDataDescr *valueDescr, bool editEnabled);

    HLSignalMultiPointPointsModel *pointsModel() const { return m_model; }

public slots:
    void addNewPoint();
    void removePoints() { removeSelectedRows(); }
    void selectPoints(int first_idx, int last_idx) { selectRows(first_idx, last_idx); }

protected:
    void removeRow(int row) override;
    void beginRemovals() override { m_model->beginBulkChange(); }
    void endRemovals() override { m_model->endBulkChange(); }
    void applyTimeUnit(const Acq::Unit &unit) override { m_model->setTimeUnit(unit); }

private:
    // A child: it outlives the view, which the frame's destructor still reads.
    HLSignalMultiPointPointsModel *m_model;
};

// The editor of a discrete multi-point signal: as the analog one, with 0/1 values and no connection.
class HLSignalDigMultiPointConfigWidget final : public HLSignalListConfigWidget
{
    Q_OBJECT
public:
    HLSignalDigMultiPointConfigWidget(QWidget *parent, HLConfigSignal *signal, const HLConfigChannel *channel,
                                      bool editEnabled);

    HLSignalDigMultiPointPointsModel *pointsModel() const { return m_model; }

public slots:
    void addNewPoint();
    void removePoints() { removeSelectedRows(); }
    void selectPoints(int first_idx, int last_idx) { selectRows(first_idx, last_idx); }

protected:
    void removeRow(int row) override;
    void beginRemovals() override { m_model->beginBulkChange(); }
    void endRemovals() override { m_model->endBulkChange(); }
    void applyTimeUnit(const Acq::Unit &unit) override { m_model->setTimeUnit(unit); }

private:
    HLSignalDigMultiPointPointsModel *m_model;
};

#endif // HLSIGNALMULTIPOINTCONFIGWIDGET_H
