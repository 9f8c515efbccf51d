// The tabbed dialog tokens: a tab set in the run's tab container, and a dialog-item set
// per box in the dialog-item container, named after the dialog and the box's position.

#include "templates/ClsRapportRegeluitvoer.h"
#include "templates/ClsSjabloonBestand.h"
#include "templates/ClsSjabloonParser.h"
#include "templates/ClsSjabloonSetContainer.h"
#include "templates/ClsSjabloonSetDialoogitems.h"
#include "templates/SjabloonDialoogtokens.h"

using namespace Qt::StringLiterals;

namespace {

using namespace SjabloonDialoogtokens;

// Builds tabbed dialogs from template tokens and reads back what was answered in them. Formdef
// makes the tab set, Formtab adds a tab to it, Formbox makes the item set of one box, and Formitem
// adds an item to that box; Formexp then shows the dialog and yields a value. All of them consume
// the parameter list from the front, so the order of reading is the order in the template. The two
// containers of the context hold the sets, and m_formulierGetoond remembers whether the dialog
// still has to be shown.
const QString OnjuisteAanroep = u"Dialoog aanroep met onjuiste of geen parameters"_s;

// Gives null in three cases that callers need not tell apart: no container, a name that cannot be
// read, and a set of another type, for which dynamic_cast yields null.
template <class Set>
Set* setIn(ClsSjabloonSetContainer* container, const QString& naam)
{
    if (!container)
        return nullptr;
    ClsSjabloonSetIdentifier item;
    if (container->Lees(naam, item) != ClsSjabloonSetContainer::Gelezen)
        return nullptr;
    return dynamic_cast<Set*>(item.setObject);
}

}

// The result says that a parameter was taken, not that it was a number; that shows only in an
// empty fout. The parameter is removed even when evaluation fails, so that the next read does not
// meet it again. Without fout a failure passes silently.
bool ClsSjabloonParser::neemGetal(ClsSjabloonParameters& p, int32_t& n, QString* fout) const
{
    if (p.empty())
        return false;
    const QString melding = EvalueerParameters(p, n);
    p.erase(p.begin());
    if (fout)
        *fout = melding;
    return true;
}

// Takes the name, tab, column and row and leaves the rest for the caller. The name returned is the
// key of the box's item set, and Formdel builds it with the same DialoogvakNaam, so all must pass
// the numbers in this order.
QString ClsSjabloonParser::leesVakpositie(Aanroep& a, QString& naam, int32_t& tab, int32_t& kolom, int32_t& rij) const
{
    // A position that does not evaluate to a number stays 0.
    naam = neemTekst(a.parameters);
    tab = kolom = rij = 0;
    neemGetal(a.parameters, tab);
    neemGetal(a.parameters, kolom);
    neemGetal(a.parameters, rij);
    return DialoogvakNaam(naam, tab, kolom, rij);
}

// Only Formexp returns 0. The other tokens return -1, as does a Formexp whose dialog was broken
// off.
int32_t ClsSjabloonParser::VoerFormulierTokenUit(Aanroep& a)
{
    ClsSjabloonParameters& p = a.parameters;
    const auto fout = [&](const QString& tekst) { Melding(tekst, 1, a.bron, a.context); };
    const auto nietGedefinieerd = [&](const QString& naam) { fout(u"Dialoog "_s + naam + u" niet gedefinieerd"_s); };
    const auto locatie = [&] {
        DefinitieLocatie l;
        l.regel = plaats(a.bron, -1, &l.bestand).toInt();
        return l;
    };
    switch (a.id) {
    case Formdef: {
        const QString naam = neemTekst(p);
        QString titel = u"Sjabloon tabbladdialoog"_s;
        int32_t breedte = 500;
        // The title may be left out: with a name and 640 as parameters, the title keeps its
        // default and the width becomes 640.
        if (volgendeIs(p, ClsSjabloonParameter::SoortString))
            titel = neemTekst(p);
        if (QString melding; neemGetal(p, breedte, &melding) && !melding.isEmpty()) {
            // Set again because the failed evaluation had breedte to write to.
            breedte = 500;
            fout(u"Dialoogaanroep (FORMDEF) met onjuiste of geen parameters"_s);
        }
        p.clear();
        if (!a.context.Tabbladen)
            return -1;
        DefinitieLocatie l = locatie();
        const int32_t code = a.context.Tabbladen->VoegTabbladsetToe(naam, titel, breedte, l);
        if (code != ClsSjabloonSetContainer::Toegevoegd)
            definieerSetMelding(a, ClsSjabloonSetBasis::SoortTabbladen, naam, code, l);
        return -1;
    }
    case Formtab: {
        const QString naam = neemTekst(p);
        ClsSjabloonDialoogTabblad tab;
        if (volgendeIs(p, ClsSjabloonParameter::SoortString))
            tab.bijschrift = neemTekst(p);
        if (volgendeIs(p, ClsSjabloonParameter::SoortGetal)) {
            tab.kolommen = p.front().Getal;
            p.erase(p.begin());
            // Rows are looked for only after a column count, so a single number means columns.
            if (volgendeIs(p, ClsSjabloonParameter::SoortGetal)) {
                tab.rijen = p.front().Getal;
                p.erase(p.begin());
            }
        }
        p.clear();
        auto* set = setIn<ClsSjabloonSetDialoogTabbladen>(a.context.Tabbladen, naam);
        if (!set) {
            nietGedefinieerd(naam);
            return -1;
        }
        if (const int32_t code = set->VoegToe(tab); code != ClsSjabloonSetBasis::Toegevoegd)
            MeldSetResultaat(a.bron, a.context, code, QString());
        return -1;
    }
    case Formbox: {
        QString naam;
        int32_t t = 0, c = 0, r = 0;
        const QString vak = leesVakpositie(a, naam, t, c, r);
        // The kind of box comes from the token id of the fifth parameter, and is 0 when there is
        // none. The tab set is not consulted here; Formexp checks the position against it.
        const int32_t soort = p.empty() ? 0 : p.front().TokenId;
        if (!p.empty())
            p.erase(p.begin());
        const QString bijschrift = volgendeIs(p, ClsSjabloonParameter::SoortString) ? neemTekst(p) : QString();
        p.clear();
        if (!a.context.Dialoogitems)
            return -1;
        DefinitieLocatie l = locatie();
        const int32_t code = a.context.Dialoogitems->VoegDialoogsetToe(vak, soort, QString(), bijschrift, 0, l);
        if (code != ClsSjabloonSetContainer::Toegevoegd)
            definieerSetMelding(a, ClsSjabloonSetBasis::SoortDialoogitems, vak, code, l);
        return -1;
    }
    case Formitem: {
        QString naam;
        int32_t t = 0, c = 0, r = 0;
        const QString vak = leesVakpositie(a, naam, t, c, r);
        ClsSjabloonDialoogitem item;
        if (volgendeIs(p, ClsSjabloonParameter::SoortString))
            item.bijschrift = neemTekst(p);
        // The set must be found before reading on, because its kind decides what the remaining
        // parameters mean.
        auto* set = setIn<ClsSjabloonSetDialoogitems>(a.context.Dialoogitems, vak);
        if (!set) {
            nietGedefinieerd(vak);
            p.clear();
            return -1;
        }
        const auto ingeschakeld = [&](QString& melding) {
            int32_t waarde = 1;
            if (neemGetal(p, waarde, &melding) && melding.isEmpty())
                item.ingeschakeld = waarde != 0;
        };
        QString melding;
        switch (set->soort) {
        case Dialradio:
        case Dialcheck:
        case Dialnedi:
        case Dialmemo:
        case Dialimg:
        case Dialmultedit:
            // Reads number, enabled and indent in that order and stops at the first error. After
            // the caption, 7, 0, 2 gives getal 7, a disabled item and an indent of 2.
            if (neemGetal(p, item.getal, &melding) && melding.isEmpty()) {
                ingeschakeld(melding);
                if (melding.isEmpty())
                    neemGetal(p, item.inspringing, &melding);
            }
            break;
        case Dialedit:
        case Dialcolor:
            if (volgendeIs(p, ClsSjabloonParameter::SoortString))
                item.tekst = neemTekst(p);
            ingeschakeld(melding);
            break;
        default: break;
        }
        // An error is reported, but the item is still added with what was read up to then.
        if (!melding.isEmpty())
            fout(u"Dialoogaanroep (FORMITEM) met onjuiste of geen parameters"_s);
        p.clear();
        if (const int32_t code = set->VoegToe(item); code != ClsSjabloonSetBasis::Toegevoegd)
            MeldSetResultaat(a.bron, a.context, code, QString());
        return -1;
    }
    case Formexp: {
        QString naam;
        int32_t t = 0, c = 0, r = 0;
        const QString vak = leesVakpositie(a, naam, t, c, r);
        auto* tabs = setIn<ClsSjabloonSetDialoogTabbladen>(a.context.Tabbladen, naam);
        // Tabs count from 1 in the template and from 0 in ItemAt, so t is checked first: 0 would
        // ask for item -1.
        const ClsSjabloonDialoogTabblad* tab = tabs && t >= 1 && t <= int32_t(tabs->Aantal()) ? tabs->ItemAt(t - 1) : nullptr;
        // Column and row have no lower bound: a box at column or row 0 can be read.
        auto* set = tab && c <= tab->kolommen && r <= tab->rijen
            ? setIn<ClsSjabloonSetDialoogitems>(a.context.Dialoogitems, vak)
            : nullptr;
        if (!set) {
            fout(OnjuisteAanroep);
            p.clear();
            return 0;
        }
        // The first Formexp shows the whole dialog; later ones find m_formulierGetoond set and
        // only read answers. Both containers can be dereferenced, since tabs and set were found in
        // them. A false result stops the run through m_afgebroken. Without Draad nothing is shown
        // and reading goes on.
        if (!m_formulierGetoond && Draad
            && !Draad->ShowComposedDialog(naam, *a.context.Tabbladen, *a.context.Dialoogitems)) {
            m_afgebroken = true;
            return -1;
        }
        m_formulierGetoond = true;
        // A box without items has no answer to index: a parameter is an error here, and an edit
        // box without one is told that the index is missing.
        if (set->Aantal() == 0) {
            if (!p.empty())
                fout(OnjuisteAanroep);
            else if (set->soort == Dialedit || set->soort == Dialnedi)
                fout(u"Dialoog "_s + vak + u": Geen index opgegeven"_s);
            p.clear();
            return 0;
        }
        LeesDialoogantwoord(a, *set, vak, set->soort == Dialedit || set->soort == Dialcolor || set->soort == Dialmultedit);
        return 0;
    }
    case Formclr: {
        const QString naam = neemTekst(p);
        // Keeps the definitions and resets only the flags, so that the next Formexp shows the
        // dialog again.
        if (auto* tabs = setIn<ClsSjabloonSetDialoogTabbladen>(a.context.Tabbladen, naam)) {
            tabs->getoond = false;
            m_formulierGetoond = false;
        } else {
            nietGedefinieerd(naam);
        }
        return -1;
    }
    case Formdel: {
        const QString naam = neemTekst(p);
        if (auto* tabs = setIn<ClsSjabloonSetDialoogTabbladen>(a.context.Tabbladen, naam)) {
            // The boxes go before the tab set, because its tabs tell which names exist: one tab of
            // 2 columns and 1 row removes the boxes at 1,1,1 and 1,2,1.
            for (int32_t t = 1; t <= int32_t(tabs->Aantal()); ++t) {
                const ClsSjabloonDialoogTabblad* tab = tabs->ItemAt(t - 1);
                for (int32_t c = 1; tab && c <= tab->kolommen; ++c)
                    for (int32_t r = 1; r <= tab->rijen; ++r)
                        if (a.context.Dialoogitems)
                            a.context.Dialoogitems->Verwijder(DialoogvakNaam(naam, t, c, r));
            }
            m_formulierGetoond = false;
        }
        if (!a.context.Tabbladen || a.context.Tabbladen->Verwijder(naam) != ClsSjabloonSetContainer::Verwijderd)
            nietGedefinieerd(naam);
        return -1;
    }
    default: return -1;
    }
}
