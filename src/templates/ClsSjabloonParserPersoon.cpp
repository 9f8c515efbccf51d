// The tokens about the current person: names and identity, display marks, the person's
// own events, research marks, and what a template may ask of its surroundings.

#include "database/ClsDatabase.h"
#include "store/ClsBestandMetTekstrecords.h"
#include "store/NsBewaardeDatumtekst.h"
#include "templates/ClsSjabloonParser.h"
#include "templates/ClsSjabloonPersoonData.h"
#include "templates/SjabloonGegevenstokens.h"
#include "templates/SjabloonPersoonsvelden.h"
#include "util/ClsWwwWrapper.h"
#include "util/HtmlTekstconversies.h"
#include "util/Materiaalpaden.h"
#include "util/Nskestrum.h"

using namespace Qt::StringLiterals;
using namespace SjabloonGegevenstokens;
using namespace SjabloonPersoonsvelden;

namespace {

using P = ClsPersoonRecord;

int32_t alsGetal(bool waar)
{
    return waar ? 1 : 0;
}

// Whether VeldTekst gives the text as it is and a write writes it whole: it holds no
// placeholder, no mark and no 0 character.
bool gewoneTekst(const QString& tekst)
{
    return !HeeftMarkeringOfPlaatshouder(tekst) && !tekst.contains(QChar(0));
}

}

// Gives the index of the memo place that holds the text, reading it from the database only when
// neither place of its pair has it. Without an open tree, or for id 0, it gives Plekken, one past
// the last index, so callers must test for that before they index.
size_t ClsSjabloonParser::tekstplek(Teksttabel tabel, int32_t id, bool volgLink)
{
    const ClsDatabase* boom = Nskestrum::OpenDatabase;
    if (!boom || id == 0)
        return Tekstgeheugen::Plekken;
    if (!m_tekstgeheugen)
        m_tekstgeheugen = std::make_unique<Tekstgeheugen>();
    Tekstgeheugen& g = *m_tekstgeheugen;
    const uint64_t stand = ClsBestandMetTekstrecords::tekstwijzigingen();
    // A place counts only while its generation equals the memo's, so one step of the generation
    // makes all stored texts stale at once, without clearing them. It is needed when a text
    // changed or another tree was opened, since the same key may then stand for another text.
    if (stand != g.stand || boom != g.boom) {
        g.VolgendeGeneratie(&Tekstgeheugen::generatie, &Tekstgeheugen::Plek::generatie);
        g.stand = stand;
        g.boom = boom;
    }
    const uint64_t sleutel = Tekstgeheugen::Sleutel(tabel, id, volgLink);
    const size_t paar = Tekstgeheugen::Paar(sleutel);
    const auto geldig = [&g, sleutel](const Tekstgeheugen::Plek& p) {
        return p.sleutel == sleutel && p.generatie == g.generatie;
    };
    // A key may sit in two neighbouring places, and a miss overwrites the one not marked jongst.
    // This needs Paar to give an even index: with pair 6 the places are 6 and 7, and plek ^ 1
    // below turns either into the other.
    size_t plek = paar;
    if (!geldig(g.plekken[paar])) {
        plek = paar + 1;
        if (!geldig(g.plekken[plek])) {
            // The place that was not used last.
            plek = g.plekken[paar].jongst ? paar + 1 : paar;
            Tekstgeheugen::Plek& p = g.plekken[plek];
            p.tekst = boom->geefTekst(tabel, static_cast<uint32_t>(id), volgLink);
            p.gewoon = gewoneTekst(p.tekst);
            // 0 means not yet tried, so the verdict on the text that stood here before cannot pass
            // to the new one.
            p.inModus = 0;
            p.sleutel = sleutel;
            p.generatie = g.generatie;
        }
    }
    if (!g.plekken[plek].jongst) {
        g.plekken[plek].jongst = true;
        g.plekken[plek ^ 1].jongst = false;
    }
    return plek;
}

QString ClsSjabloonParser::tekstUit(Teksttabel tabel, int32_t id, bool volgLink)
{
    const size_t plek = tekstplek(tabel, id, volgLink);
    return plek < Tekstgeheugen::Plekken ? m_tekstgeheugen->plekken[plek].tekst : QString();
}

// Points at the stored text when writing it in the current output mode would leave it unchanged.
// Null means that the text needs the full route, not that it is empty. The memo must exist and
// plek must be a real place; the pointer goes into the memo, so a later look-up that reuses the
// place changes what it shows.
const QString* ClsSjabloonParser::onbewerkteTekst(size_t plek)
{
    Tekstgeheugen& g = *m_tekstgeheugen;
    Tekstgeheugen::Plek& p = g.plekken[plek];
    if (!p.gewoon)
        return nullptr;
    // The mode the memo learnt is mostly the very text of the run's mode: no compare then.
    if (g.modus.constData() != UitvoerbestandModus.constData()) {
        // Only a mode with other content makes the verdicts stale. An equal mode in another buffer
        // is just taken over, and as the QString then shares that buffer, the pointer compare
        // above succeeds next time.
        if (g.modus != UitvoerbestandModus)
            g.VolgendeGeneratie(&Tekstgeheugen::modusgeneratie, &Tekstgeheugen::Plek::modusgeneratie);
        g.modus = UitvoerbestandModus;
    }
    if (p.inModus == 0 || p.modusgeneratie != g.modusgeneratie) {
        // The test writes a copy and compares: 1 records that writing changed nothing, 2 that it
        // did. The outcome is kept, so a text is tried once per mode generation.
        QString geschreven = p.tekst;
        SchrijfUitvoerTekst(geschreven, g.modus);
        p.inModus = geschreven == p.tekst ? 1 : 2;
        p.modusgeneratie = g.modusgeneratie;
    }
    return p.inModus == 1 ? &p.tekst : nullptr;
}

// Gives the memo only if it can be used as it stands, and never creates or renews it; that is left
// to tekstplek and onbewerkteTekst. The mode is compared by buffer alone, so an equal mode in
// another buffer merely sends the caller down the longer route.
ClsSjabloonParser::Tekstgeheugen* ClsSjabloonParser::geldigTekstgeheugen()
{
    Tekstgeheugen* g = m_tekstgeheugen.get();
    const ClsDatabase* boom = Nskestrum::OpenDatabase;
    return g && boom && g->boom == boom && g->modus.constData() == UitvoerbestandModus.constData()
            && g->stand == ClsBestandMetTekstrecords::tekstwijzigingen()
        ? g
        : nullptr;
}

// Has three outcomes: a pointer to an empty text when there is nothing to write, a pointer to a
// text that may be written as it is, and null when the text still has to be worked on. Callers
// must not read null as "no text".
const QString* ClsSjabloonParser::geschrevenTekst(Teksttabel tabel, int32_t id, bool volgLink)
{
    static const QString geen;
    if (!Nskestrum::OpenDatabase || id == 0)
        return &geen;
    // A text the memo holds for this very tree, texts and mode is found without the rest of
    // the look-up.
    if (Tekstgeheugen* g = geldigTekstgeheugen())
        if (const QString* tekst = g->Tekst(tabel, id, volgLink))
            return tekst;
    const size_t plek = tekstplek(tabel, id, volgLink);
    return plek < Tekstgeheugen::Plekken ? onbewerkteTekst(plek) : &geen;
}

QString ClsSjabloonParser::veldUit(Teksttabel tabel, int32_t id, bool volgLink, Aanroep* a)
{
    const size_t plek = tekstplek(tabel, id, volgLink);
    if (plek >= Tekstgeheugen::Plekken)
        return {};
    const Tekstgeheugen::Plek& p = m_tekstgeheugen->plekken[plek];
    // A text marked gewoon would come out of VeldTekst unchanged, so that call is skipped.
    return p.gewoon ? p.tekst : VeldTekst(p.tekst, a);
}

QString ClsSjabloonParser::GeboorteBronTekst(const ClsPersoonRecord& persoon, int32_t token)
{
    switch (token) {
    case Birrsour: return VeldTekst(tekstUit(Teksttabel::Bron, persoon.BronIdGeboorteaangifte));
    case Baptsour: return VeldTekst(tekstUit(Teksttabel::Bron, persoon.BronIdDoop));
    case Birtsour: return VeldTekst(tekstUit(Teksttabel::Bron, persoon.BronIdgeboorte));
    default: return {};
    }
}

QString ClsSjabloonParser::OverlijdensbronTekst(const ClsPersoonRecord& persoon, int32_t token)
{
    switch (token) {
    case Burisour:
    // Burial and cremation share one source, because the record keeps a single source id for the
    // disposal of the body, whatever its form.
    case Cremsour: return VeldTekst(tekstUit(Teksttabel::Bron, persoon.BronIdLijkbezorging));
    case Deatsour: return VeldTekst(tekstUit(Teksttabel::Bron, persoon.BronIdOverlijden));
    case Deatcaus: return VeldTekst(tekstUit(Teksttabel::OorzaakOverlijden, persoon.OorzaakIdOverlijden));
    case Dearsour: return VeldTekst(tekstUit(Teksttabel::Bron, persoon.BronIdOverlijdenaangifte));
    default: return {};
    }
}

// Tries the plain text fields first, then the dates, and only then the switch. The answer is left
// in a.tekst, a.datum or a.getal, and every path returns 0, also for a token that none of the
// three knows.
int32_t ClsSjabloonParser::voerPersoonTokenUit(Aanroep& a)
{
    const ClsPersoonRecord& p = a.persoon.persoon;
    Teksttabel tabel{};
    int32_t tekstId = 0;
    bool volgLink = false;
    if (Persoonsveld(a.id, p, tabel, tekstId, volgLink)) {
        a.tekst = veldUit(tabel, tekstId, volgLink, &a);
        return 0;
    }
    if (Persoonsdatum(a.id, p, a.datum)) {
        if (Stamboom && a.datum != 0) {
            using G = NsBewaardeDatumtekst::Gebeurtenis;
            // The last arm takes whatever date token is left as the disposal of the body, so a new
            // token in Persoonsdatum needs an arm of its own here.
            const G g = a.id == Birtdate ? G::Geboorte
                      : a.id == Baptdate ? G::Doop
                      : a.id == Deatdate ? G::Overlijden
                                         : G::Lijkbezorging;
            a.datumtekst = NsBewaardeDatumtekst::VanPersoon(*Stamboom, p, g).value_or(QString());
        }
        return 0;
    }
    const auto getal = [&](bool waar) {
        a.getal = alsGetal(waar);
        return 0;
    };
    // The flag Overleden is needed because form 0 is a real answer, the one of Crem: without it, a
    // living person whose form is 0 would count as cremated.
    const auto lijkbezorging = [&](uint8_t vorm) { return getal(p.Lijkbezorgingvorm == vorm && p.vlag(P::Overleden)); };
    switch (a.id) {
    case Surn: a.tekst = m_voorkeuren.PreferencesPrivacy.TextToPublish; return 0;
    case Codeinte: a.tekst = QString::number(p.Id); return 0;
    case Persline:
        // The person is read again by Id, so the display name follows what the database holds now
        // and not the copy in a.persoon. Without an open tree a.tekst stays as it was.
        if (ClsDatabase* boom = Nskestrum::OpenDatabase) {
            const ClsPersoonRecord opnieuw = boom->leesPersoon(p.Id);
            a.tekst = boom->persoonWeergavenaam(opnieuw, false, false);
        }
        return 0;
    case Fema: return getal(p.Geslacht == P::Vrouw);
    case Male: return getal(p.Geslacht == P::Man);
    case Sexun: return getal(p.Geslacht == P::GeslachtOnbekend);
    case Persbold: return getal(p.vlag(P::Bold));
    case Persital: return getal(p.vlag(P::Italic));
    case Persunde: return getal(p.vlag(P::Underline));
    case Persusecolo: return getal(p.vlag(P::GebruikKleur));
    case Perscolo: a.tekst = HexColorText(static_cast<uint32_t>(p.Kleur)); return 0;
    case Kinscolo:
        switch (p.verwantschapsklasse) {
        case P::KlasseReferentiepersoon: a.tekst = HexColorText(uint32_t(m_voorkeuren.PreferencesScreen.ColorTreeRoot)); break;
        case P::KlasseVoorouder: a.tekst = HexColorText(uint32_t(m_voorkeuren.PreferencesScreen.ColorAncestors)); break;
        case P::KlasseNakomeling: a.tekst = HexColorText(uint32_t(m_voorkeuren.PreferencesScreen.ColorDescendants)); break;
        // A class other than these three has no colour in the preferences and gives a question
        // mark instead of a colour text.
        default: a.tekst = u"?"_s; break;
        }
        return 0;

    case Birtsour:
    case Birrsour:
    case Baptsour: a.tekst = GeboorteBronTekst(p, a.id); return 0;
    case Stil: return getal(p.vlag(P::LevenloosGeboren));
    // Either a date or a place is enough to count as baptised.
    case Bapt: return getal(p.DatumDoop.waarde() != 0 || p.PlaatsIdDoop != 0);
    case Deat: return getal(p.vlag(P::Overleden));
    case Deatsour:
    case Dearsour:
    case Deatcaus:
    case Burisour:
    case Cremsour: a.tekst = OverlijdensbronTekst(p, a.id); return 0;
    case Crem: return lijkbezorging(0);
    case Buri: return lijkbezorging(1);
    case Scie: return lijkbezorging(2);
    case Lost: return lijkbezorging(3);
    case Unbu: return lijkbezorging(4);
    case Reso: return lijkbezorging(5);

    case Inqubirt: return getal(p.vlag(P::CheckGeboorte));
    case Inqurela: return getal(p.vlag(P::CheckRelatie));
    case Inquchil: return getal(p.vlag(P::CheckKinderen));
    case Inqudeat: return getal(p.vlag(P::CheckOverlijden));
    case Inquvar1: return getal(p.vlag(P::CheckAnders1));
    case Inquvar2: return getal(p.vlag(P::CheckAnders2));
    case Inquvar3: return getal(p.vlag(P::CheckAnders3));
    case Exclveri: return getal(p.vlag(P::NietMeenemenInPersoonscontrole));
    case Exclpubl: return getal(p.vlag(P::UitsluitenVanPublicatie));
    case Permchck: return getal(p.vlag(P::ToestemmingVoorPublicatie));
    case Chilless: return getal(p.vlag(P::Kinderloos));
    case Relaless: return getal(p.vlag(P::Partnerloos));
    case Testmode: return getal(Nskestrum::TemplateTestMode);
    case Lang: a.getal = Taalnummer; return 0;
    case Wwwcnct: return getal(ClsWwwWrapper().IsOnline());
    case Levl: a.getal = m_functiediepte; return 0;
    default: return 0;
    }
}
