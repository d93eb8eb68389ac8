#ifndef ACQSIGNALPOINTLIST_H
#define ACQSIGNALPOINTLIST_H

// The time-sorted point lists of the multipoint signals, for their sources only: each point type has a
// `time` member in ms; the configurations own the points and emit their own signals.

#include <QList>

#include <algorithm>

namespace Acq {

// Where a point of that time goes: before the points of equal or later time (except, a point of the list, is not
// counted). The list is sorted by time, so the place is found by bisection.
template <class Point> int signalPointInsertIndex(const QList<Point *> &points, double time, const Point *except)
{
    const auto at = std::lower_bound(points.begin(), points.end(), time,
                                     [](const Point *p, double t) { return p->time < t; });
    const int n = int(at - points.begin());
    return except && except->time < time ? n - 1 : n;
}

// Inserts p before the points of equal or later time; returns its index.
template <class Point> int signalPointInsert(QList<Point *> &points, Point *p)
{
    const int n = signalPointInsertIndex<Point>(points, p->time, nullptr);
    points.insert(n, p);
    return n;
}

// Takes the point at index out of the list; null when index is out of range.
template <class Point> Point *signalPointTake(QList<Point *> &points, int index)
{
    if (index < 0 || index >= points.size())
        return nullptr;
    return points.takeAt(index);
}

// Gives the point at index its new time and moves it where the time belongs; returns the point when it moved,
// null when it stays in place or index is out of range.
template <class Point> Point *signalPointSetTime(QList<Point *> &points, int index, double time)
{
    if (index < 0 || index >= points.size())
        return nullptr;
    Point *p = points.at(index);
    const int n = signalPointInsertIndex(points, time, p);
    p->time = time;
    if (n == index)
        return nullptr;
    points.removeAt(index);
    points.insert(n, p);
    return p;
}

// Copies of the points, in their order.
template <class Point> QList<Point *> signalPointsCopy(const QList<Point *> &points)
{
    QList<Point *> copy;
    for (const Point *p : points)
        copy.append(new Point(*p));
    return copy;
}

// 1000 / the last point's time; -1 without points or when the last point lies at 0 ms or before.
template <class Point> double signalPointsFreq(const QList<Point *> &points)
{
    if (points.isEmpty() || !(points.last()->time > 0))
        return -1;
    return 1000.0 / points.last()->time;
}

template <class Point> void signalPointSort(QList<Point *> &points)
{
    std::stable_sort(points.begin(), points.end(), [](const Point *a, const Point *b) { return a->time < b->time; });
}

} // namespace Acq

#endif // ACQSIGNALPOINTLIST_H
