// The dialog tokens of a template: messages to the user and simple dialogs, declared in the
// run's dialog-item sets and shown through the report thread, which builds the windows.

#include "templates/ClsRapportRegeluitvoer.h"
#include "templates/ClsSjabloonBestand.h"
#include "templates/ClsSjabloonParser.h"
#include "templates/ClsSjabloonSetContainer.h"
#include "templates/ClsSjabloonSetDialoogitems.h"
#include "templates/SjabloonDialoogtokens.h"

using namespace Qt::StringLiterals;

namespace {

using namespace SjabloonDialoogtokens;

// Dialog sets are built and used over several token calls: Dialdef creates a named set, Dialadd
// appends items, and Dialexp shows the set and turns one of its items into the token's value.
// Later calls find the set again by name through dialoog(), which gives null when the context has
// no container, the name cannot be read or another kind of object is stored under it; the callers
// report that. VoerDialoogTokenUit takes parameters off the front of the call's list, so the order
// of its reads is the parameter order.
ClsSjabloonSetDialoogitems* dialoog(const ClsSjabloonBlokContext& context, const QString& naam)
{
    if (!context.Dialoogitems)
        return nullptr;
    ClsSjabloonSetIdentifier item;
    if (context.Dialoogitems->Lees(naam, item) != ClsSjabloonSetContainer::Gelezen)
        return nullptr;
    return dynamic_cast<ClsSjabloonSetDialoogitems*>(item.setObject);
}

}

// Without parameters the answer is the position, from 1, of the first item with a nonzero number:
// item numbers 0, 0, 1 give 3. With a parameter it is the text or number of the item at that
// index. On every other way out the value fields of the call are left as they were.
void ClsSjabloonParser::LeesDialoogantwoord(Aanroep& a, const ClsSjabloonSetDialoogitems& set, const QString& naam,
                                            bool tekstsoort)
{
    const int32_t soort = set.soort;
    const auto item = [&set](int64_t i) { return set.ItemAt(i); };
    const auto n = static_cast<int64_t>(set.Aantal());
    if (n == 0)
        return;
    if (a.parameters.empty()) {
        // These two kinds are not answered by position, so a missing index is reported instead of
        // scanning the numbers.
        if (soort == Dialedit || soort == Dialnedi) {
            Melding(u"Dialoog "_s + naam + u": Geen index opgegeven"_s, 1, a.bron, a.context);
            return;
        }
        for (int64_t i = 0; i < n; ++i) {
            if (const ClsSjabloonDialoogitem* e = item(i); e && e->getal != 0) {
                a.getal = static_cast<int32_t>(i + 1);
                a.waardetype = 0;
                return;
            }
        }
        return;
    }
    int32_t v = 0;
    const QString fout = EvalueerParameters(a.parameters, v);
    // Removed before the error is looked at, so the index does not stay in the list when its
    // evaluation failed.
    a.parameters.erase(a.parameters.begin());
    if (!fout.isEmpty()) {
        Melding(fout, 1, a.bron, a.context);
        return;
    }
    int64_t index = 0;   // from 0
    // Zero and negative values count back from the last item. With n = 4, 1 gives index 0, 4 gives
    // 3, 0 gives 3 and -3 gives 0; values outside that range, such as 5 or -4, keep index 0.
    if (v >= 1 && v <= n)
        index = v - 1;
    else if (v <= 0 && v > -n)
        index = n - 1 + v;
    const ClsSjabloonDialoogitem* e = item(index);
    if (!e)
        return;
    if (tekstsoort) {
        a.tekst = e->tekst;
        a.waardetype = 3;
    } else {
        a.getal = e->getal;
        a.waardetype = 0;
    }
}

int32_t ClsSjabloonParser::VoerDialoogTokenUit(Aanroep& a)
{
    ClsSjabloonParameters& p = a.parameters;
    // A run without a report thread shows nothing.
    const bool tonen = Draad != nullptr;
    const auto nietGedefinieerd = [&](const QString& naam) {
        Melding(u"Dialoog "_s + naam + u" niet gedefinieerd"_s, 1, a.bron, a.context);
    };
    switch (a.id) {
    case Dialdef: {
        const QString naam = neemTekst(p);
        // The second parameter is taken as the kind whatever it holds; 0 stands for a missing one.
        const int32_t soort = p.empty() ? 0 : p.front().TokenId;
        if (!p.empty())
            p.erase(p.begin());
        QString titel = u"Sjabloon dialoog"_s;
        QString groep;
        int32_t breedte = 170;
        if (!p.empty())
            titel = neemTekst(p);
        if (!p.empty())
            groep = neemTekst(p);
        // An evaluation error keeps the default width.
        neemGetal(p, breedte);
        // Tested only after the parameters have been taken off, so they are consumed here too; the
        // definition is then dropped without a message.
        if (!a.context.Dialoogitems)
            return -1;
        DefinitieLocatie locatie;
        locatie.regel = plaats(a.bron, -1, &locatie.bestand).toInt();
        const int32_t code = a.context.Dialoogitems->VoegDialoogsetToe(naam, soort, titel, groep, breedte, locatie);
        if (code != ClsSjabloonSetContainer::Toegevoegd)
            definieerSetMelding(a, ClsSjabloonSetBasis::SoortDialoogitems, naam, code, locatie);
        return -1;
    }
    case Dialerr:
    case Dialinfo:
        if (tonen) {
            const QString tekst = p.empty() ? QString() : p.front().Tekst;
            if (a.id == Dialerr)
                Draad->ShowError(tekst);
            else
                Draad->ShowInformation(tekst);
        }
        // Only the first parameter is shown, but the whole list is emptied, also when there is no
        // thread to show it.
        p.clear();
        return -1;
    case Dialadd: {
        const QString naam = neemTekst(p);
        ClsSjabloonDialoogitem item;
        // The three optional parts are told apart by parameter kind and order. A single string is
        // therefore the caption, and an item text needs a caption before it; "A" followed by 1
        // sets bijschrift and getal and leaves tekst alone.
        if (volgendeIs(p, ClsSjabloonParameter::SoortString))
            item.bijschrift = neemTekst(p);
        if (volgendeIs(p, ClsSjabloonParameter::SoortString))
            item.tekst = neemTekst(p);
        if (volgendeIs(p, ClsSjabloonParameter::SoortGetal)) {
            item.getal = p.front().Getal;
            p.erase(p.begin());
        }
        ClsSjabloonSetDialoogitems* set = dialoog(a.context, naam);
        if (!set) {
            nietGedefinieerd(naam);
            return -1;
        }
        if (const int32_t code = set->VoegToe(item); code != ClsSjabloonSetBasis::Toegevoegd)
            MeldSetResultaat(a.bron, a.context, code, QString());
        return -1;
    }
    case Dialexp: {
        const QString naam = neemTekst(p);
        ClsSjabloonSetDialoogitems* set = dialoog(a.context, naam);
        // A set without items is reported in the same way as a missing one, so the answer below
        // has at least one item to read.
        if (!set || set->Aantal() == 0) {
            nietGedefinieerd(naam);
            return 0;
        }
        // Without a thread the dialog is skipped and the answer is read from the items as they
        // stand.
        if (tonen && !Draad->ShowSimpleDialog(*set)) {
            // The user did not confirm: the run ends as cancelled.
            m_afgebroken = true;
            return -1;
        }
        LeesDialoogantwoord(a, *set, naam, set->soort == Dialedit);
        return 0;
    }
    case Dialclr: {
        const QString naam = neemTekst(p);
        // Only this flag is reset; the set and its items stay in the container.
        if (ClsSjabloonSetDialoogitems* set = dialoog(a.context, naam))
            set->getoond = false;
        else
            nietGedefinieerd(naam);
        return -1;
    }
    case Dialdel: {
        const QString naam = neemTekst(p);
        if (!a.context.Dialoogitems || a.context.Dialoogitems->Verwijder(naam) != ClsSjabloonSetContainer::Verwijderd)
            nietGedefinieerd(naam);
        return -1;
    }
    default: return -1;
    }
}
