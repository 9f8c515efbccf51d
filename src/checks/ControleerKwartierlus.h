#pragma once
// Ancestor loops: a chain of biological parent-child links that leads from a person back
// to that person. ControleerKwartierlus reports the loop through one person, naming every
// other member with its number in the person's ahnentafel, and adds the members to the
// run's list of reported persons so that the loop is reported once. The walks are
// iterative (no depth can overflow the stack), in the order a recursive walk takes.
//
// KwartierlusComponenten finds, in one linear pass over the biological parent links, the
// persons that lie on a loop at all (a strongly connected component of two or more): only
// they can be reported, and the walks of the check need not leave their component.

#include "checks/PersoonVergelijkInstellingen.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <unordered_map>

class ClsDatabase;

// Appends the report to tekst; binnen (when given) limits the walks to the persons it
// accepts, which must include every person of the loop.
QString ControleerKwartierlus(ClsDatabase& db, QString tekst, IdVector& gemeld, uint32_t persoonId,
                              const std::function<bool(uint32_t)>& binnen = {});

// Person id -> component number of every person in a component of two or more persons of
// the graph of biological parent links.
std::unordered_map<uint32_t, uint32_t> KwartierlusComponenten(ClsDatabase& db);
