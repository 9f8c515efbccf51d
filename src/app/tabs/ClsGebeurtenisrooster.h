#pragma once
// The fields of an event page (birth, relation, death) in rows under bold headings: a
// caption, a short field (a date, a time), a caption and a field that takes the width left
// (a place, a source). The captions of one panel share their column, so a longer caption or
// a larger font moves the fields instead of cutting the caption. Built on the form builder:
// the rows are collected and laid out as one grid when the rooster ends.

#include "ui/base/ClsFormulierbouwer.h"

#include <QList>

#include <initializer_list>

class ClsGebeurtenisrooster {
public:
    // Lays out paneel (which must have no layout yet).
    explicit ClsGebeurtenisrooster(QWidget* paneel);
    ~ClsGebeurtenisrooster();
    ClsGebeurtenisrooster(const ClsGebeurtenisrooster&) = delete;
    ClsGebeurtenisrooster& operator=(const ClsGebeurtenisrooster&) = delete;

    // A heading, with the control that follows it on its line (a menu mark).
    void kop(QWidget* label, QWidget* erachter = nullptr);
    // A caption (null: none) and a field over the width left.
    void regel(QWidget* label, QWidget* veld);
    // A caption, a short field, a caption and a field over the width left.
    void regel(QWidget* label, QWidget* kort, QWidget* label2, QWidget* veld);
    // A caption and controls side by side; the edit fields among them keep their width.
    void rij(QWidget* label, std::initializer_list<QWidget*> widgets);
    // A control on its own line, under the fields.
    void voeg(QWidget* widget);

private:
    ClsFormulierbouwer m_bouwer;
    QList<ClsFormulierbouwer::Cel> m_cellen;
    // The least height of each row so far: 0, or the room above a heading.
    QList<int> m_rijhoogte;
};
