/*
 * Ties the check options to their keys in the layout file. One visitor names each key with its
 * field and default, and both reading and writing run through it, so the two directions cannot
 * disagree on a key.
 */
#include "checks/ControleInstellingen.h"

#include "settings/ClsIniVelden.h"
#include "settings/Nsprogrammasettings.h"

namespace NsControleInstellingen {

namespace {

void bezoek(ClsIniVelden& v, ControleInstellingen& c)
{
    v.sectie(u"Check");
    v.vlag(u"NoRelation", c.NoRelation, false);
    v.vlag(u"Double", c.Double, false);
    v.vlag(u"Loop", c.Loop, false);
    // Without a usable value the similarity becomes 85 and the age limit below 100; each switch
    // falls back to off.
    v.getal(u"MinimalSimilarity", c.MinimalSimilarity, 85);
    v.vlag(u"Database", c.Database, false);
    v.vlag(u"Age", c.Age, false);
    v.vlag(u"Gender", c.Gender, false);
    v.vlag(u"Stillborn", c.Stillborn, false);
    v.vlag(u"DateOrder", c.DateOrder, false);
    v.vlag(u"Person", c.Person, false);
    v.vlag(u"Partner", c.Partner, false);
    v.vlag(u"Child", c.Child, false);
    v.vlag(u"Parent", c.Parent, false);
    v.vlag(u"Fact", c.Fact, false);
    v.vlag(u"Excluded", c.Excluded, false);
    v.vlag(u"Mark", c.Mark, false);
    v.vlag(u"DoubleMaterial", c.DoubleMaterial, false);
    v.getal(u"AgeLimit", c.AgeLimit, 100);
}

} // namespace

void Lees(ControleInstellingen& instellingen, const QString& pad)
{
    Nsprogrammasettings::BezoekLayout(pad, ClsIniVelden::Richting::Lezen,
                                      [&](ClsIniVelden& v) { bezoek(v, instellingen); });
}

void Schrijf(const ControleInstellingen& instellingen, const QString& pad)
{
    // The visitor takes its fields by non-const reference because reading fills them, so writing
    // works on a copy.
    ControleInstellingen kopie = instellingen;
    Nsprogrammasettings::BezoekLayout(pad, ClsIniVelden::Richting::Schrijven, [&](ClsIniVelden& v) { bezoek(v, kopie); });
}

} // namespace NsControleInstellingen
