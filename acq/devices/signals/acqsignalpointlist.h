#ifndef ACQSIGNALPOINTLIST_H
#define ACQSIGNALPOINTLIST_H

// The time-sorted point lists of the multipoint signals, for their sources only: each point type has a
// `time` member in ms; the configurations own the points and emit their own signals.

#include <QList>

#include <algorithm>

namespace Acq {

// Where a point of that time goes: before the points of equal or later time (except is not counted).
template <class Point> int signalPointInsertIndex(const QList<Point *> &points, double time, const Point *except)
{
    int n = 0;
    for (const Point *p : points) {
        if (p != except && p->time < time)
            ++n;
    }
    return n;
}

// Gives the point at index its new time and moves it where the time belongs; false when it stays in place.
template <class Point> bool signalPointSetTime(QList<Point *> &points, int index, double time)
{
    Point *p = points.at(index);
    const int n = signalPointInsertIndex(points, time, p);
    p->time = time;
    if (n == index)
        return false;
    points.removeAt(index);
    points.insert(n, p);
    return true;
}

template <class Point> void signalPointSort(QList<Point *> &points)
{
    std::stable_sort(points.begin(), points.end(), [](const Point *a, const Point *b) { return a->time < b->time; });
}

} // namespace Acq

#endif // ACQSIGNALPOINTLIST_H
