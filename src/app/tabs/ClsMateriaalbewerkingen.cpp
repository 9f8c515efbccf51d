/*
 * Links, unlinks, reorders, publishes and opens the media of the person shown, and repairs the
 * events that the links refer to. Linking, unlinking and moving write join records to the
 * database, then reread the person's list, set the current row and refresh the window. Publiceer
 * and HerstelGebeurtenissen instead update the rows in memory beside the stored records. The list
 * and its current index belong to the person's view, so renumbering works from a copy of the rows
 * taken beforehand.
 */
#include "app/tabs/ClsMateriaalbewerkingen.h"

#include "app/ClsHoofdvensterToegang.h"
#include "app/tabs/NsVolgorde.h"
#include "database/ClsBewerkingsblok.h"
#include "database/ClsDatabase.h"
#include "platform/ClsBestandsdiensten.h"
#include "platform/NsShell.h"
#include "settings/Nseigenschappen.h"
#include "store/ClsBestandbasis.h"
#include "store/ClsTabelFout.h"
#include "ui/media/TFrmMateriaal.h"
#include "ui/person/ClsPersoonHoofdvenster.h"
#include "util/ClsGebruikersdiensten.h"
#include "util/Materiaalpaden.h"
#include "util/Nskestrum.h"
#include "util/Vertaal.h"

#include <QFileInfo>

#include <algorithm>
#include <QUrl>

using namespace Qt::StringLiterals;
using M = ClsMateriaalHoofdvenster;

ClsDatabase* ClsMateriaalbewerkingen::database() const
{
    ClsDatabase* db = Nskestrum::OpenDatabase;
    // A database object that is not open counts as none, so callers need only a null test.
    return db != nullptr && db->isGeopend ? db : nullptr;
}

ClsPersoonHoofdvenster* ClsMateriaalbewerkingen::view() const
{
    // A person is given only with an open database, so a view that is not null implies one.
    return database() != nullptr ? m_venster.HuidigePersoon() : nullptr;
}

void ClsMateriaalbewerkingen::verversen()
{
    m_venster.VensterVerversen(false, 1, true);
}

QString ClsMateriaalbewerkingen::Materiaalmap()
{
    return Nseigenschappen::MaterialFolder;
}

QString ClsMateriaalbewerkingen::VolledigPad(const ClsMateriaalHoofdvenster& rij) const
{
    ClsDatabase* db = database();
    if (db == nullptr || rij.Materiaal.Id == 0)
        return QString();
    return MateriaalBestand(Materiaalmap(), db->materiaalteksten.geefTekst(rij.Materiaal.PadId));
}

bool ClsMateriaalbewerkingen::herschrijf(ClsDatabase& db, const ClsPersoonHoofdvenster& v,
                                         const ClsMateriaalHoofdvenster& rij, int32_t volgorde)
{
    // Kind 1 stands for a person and kind 5 for a medium. The record is built from scratch, so
    // description, public bit and event have to be copied from the row; a field left out would be
    // written with its default.
    ClsMateriaalJoinRecord k(v.persoon.Id, 1, rij.Materiaal.Id, 5);
    k.Volgorde = volgorde;
    k.OmschrijvingId = rij.Materiaal.OmschrijvingId;
    k.Publiek = uint8_t(rij.Materiaal.Publiek & 1u);
    k.MateriaalGebeurtenis = rij.MateriaalGebeurtenis;
    k.GebeurtenisId = rij.GebeurtenisId;
    try {
        return db.vervangMateriaal(db.materiaalkoppelingen, k);
    } catch (const ClsTabelFout&) {
        return false;   // logged where it was raised
    }
}

bool ClsMateriaalbewerkingen::MapBekend()
{
    if (!Materiaalmap().isEmpty())
        return true;
    ShowInformation(Vertaal(u"Het pad naar de map met materiaal is niet bekend. Voer deze bij de eigenschappen in "
                            u"(menu Stamboom - Eigenschappen)."_s));
    return false;
}

bool ClsMateriaalbewerkingen::IsBestandGekoppeld(const QString& pad) const
{
    ClsPersoonHoofdvenster* v = view();
    if (v == nullptr)
        return false;
    // Both sides are made absolute before they are compared. The test is on the text of the path,
    // so a symbolic link to the same file counts as another file.
    const QString gezocht = QFileInfo(pad).absoluteFilePath();
    for (const ClsMateriaalHoofdvenster& rij : v->materiaal) {
        const QString eigen = VolledigPad(rij);
        if (!eigen.isEmpty() && QFileInfo(eigen).absoluteFilePath() == gezocht)
            return true;
    }
    return false;
}

void ClsMateriaalbewerkingen::koppelBestand(ClsDatabase& db, ClsPersoonHoofdvenster& v, const QString& pad, int modus)
{
    if (IsBestandGekoppeld(pad)) {
        ShowInformation(Vertaal(u"Dit bestand is al aan de persoon gekoppeld."_s));
        return;
    }
    const int n = int(v.materiaal.size());
    const int c = v.huidigMateriaal;
    // Rows and link count are taken before the database call: the copy gives the rows to renumber,
    // the count shows afterwards whether a link was really added.
    const std::vector<ClsMateriaalHoofdvenster> voor = v.materiaal;
    const size_t aantalKoppelingen = db.materiaalKoppelingen(v.persoon.Id, 1).size();
    db.koppelBestandAanMateriaal(pad, uint32_t(NsVolgorde::MateriaalInvoegpositie(n, c)), v.persoon.Id, modus == 4);
    // A file the database refused (an animated picture, a copy that failed) moves nothing.
    if (db.materiaalKoppelingen(v.persoon.Id, 1).size() == aantalKoppelingen)
        return;
    // The rows after the current one move up to make room. With n = 4 and c = 1, rows 2 and 3 are
    // written with order 3 and 4.
    if (n > 0)
        for (int i = c + 1; i < n; ++i)
            herschrijf(db, v, voor[size_t(i)], i + 1);
}

void ClsMateriaalbewerkingen::KoppelBestanden(const QStringList& bestanden, const Locatievraag& vraag)
{
    ClsDatabase* db = database();
    ClsPersoonHoofdvenster* v = view();
    if (db == nullptr || v == nullptr || bestanden.isEmpty() || TabellenBeperkt.load())
        return;
    m_venster.VeldOpslaan();
    if (!MapBekend())
        return;
    const QString map = Materiaalmap();
    // Mode 1 is for a file already in the media folder. Only the first file is tested, and the
    // answer holds for the whole list. Without a question to ask the mode becomes 2, which ends
    // the command just like any answer other than 1 or 4.
    int modus = 1;
    if (!LigtInMap(map, bestanden.front()))
        modus = vraag ? vraag() : 2;
    if (modus != 1 && modus != 4)
        return;
    const int nVoor = int(v->materiaal.size());
    const int iVoor = v->huidigMateriaal;
    // Each file goes in after the current row, so the list is worked from back to front to keep
    // the given order: for A, B, C first C is placed, then B before it, then A before both.
    for (qsizetype i = bestanden.size() - 1; i >= 0; --i) {
        koppelBestand(*db, *v, bestanden[i], modus);
        // The next pass takes its insert position and its test for a file already linked from this
        // list, so it must be read again after each file.
        v->LeesMateriaal();
    }
    const bool heeftFoto = std::any_of(v->materiaal.begin(), v->materiaal.end(), [](const M& m) {
        return m.Materiaal.isPubliek() && m.Materiaal.Type == ClsMateriaalRecord::Afbeelding;
    });
    if (!heeftFoto)
        db->persoonGewijzigd(v->persoon.Id, 3, false);
    // When the list has grown, the row after the old current one is selected, where the first of
    // the new files stands; otherwise the selection stays.
    v->zetRij(int(v->materiaal.size()) > nVoor ? iVoor + 1 : iVoor);
    verversen();
}

void ClsMateriaalbewerkingen::Ontkoppel()
{
    ClsDatabase* db = database();
    ClsPersoonHoofdvenster* v = view();
    if (db == nullptr || v == nullptr || v->materiaal.empty() || TabellenBeperkt.load())
        return;
    if (AskQuestionWithRememberMode(12, 6, Vertaal(u"Bestand ontkoppelen?"_s)) != Antwoord::Ja)
        return;
    const auto heeftFoto = [&] {
        return std::any_of(v->materiaal.begin(), v->materiaal.end(), [](const M& m) {
            return m.Materiaal.isPubliek() && m.Materiaal.Type == ClsMateriaalRecord::Afbeelding;
        });
    };
    const int c = v->huidigMateriaal;
    const bool hadFoto = heeftFoto();
    const std::vector<ClsMateriaalHoofdvenster> voor = v->materiaal;
    const uint32_t m = voor[size_t(c)].Materiaal.Id;
    {
        // The link, the medium nothing links to any more and the renumbered rows: one unit.
        ClsBewerkingsblok blok(*db, ClsBewerkingsblok::Foutmelding());
        db->verwijderMateriaalKoppeling(v->persoon.Id, 1, m);
        db->ontkoppelMateriaal(m);
        // Each later row goes down one from its own stored order. Removing the second of orders 0,
        // 1, 2, 3 turns 2 and 3 into 1 and 2.
        for (size_t i = size_t(c) + 1; i < voor.size(); ++i)
            herschrijf(*db, *v, voor[i], voor[i].Volgorde - 1);
    }
    // Read after the block has ended, so the list shows what was stored in the end.
    v->LeesMateriaal();
    // The person is reported as changed only when this unlinking took away the last public
    // picture, hence the test before and after rereading.
    if (hadFoto && !heeftFoto())
        db->persoonGewijzigd(v->persoon.Id, 3, false);
    if (v->materiaal.empty())
        v->huidigMateriaal = -1;
    else
        v->zetRij(std::min(c, int(v->materiaal.size()) - 1));
    verversen();
}

void ClsMateriaalbewerkingen::Verplaats(Zet zet)
{
    ClsDatabase* db = database();
    ClsPersoonHoofdvenster* v = view();
    if (db == nullptr || v == nullptr || v->materiaal.empty() || TabellenBeperkt.load())
        return;
    NsVolgorde::Waarden waarden;
    for (const M& r : v->materiaal)
        waarden.push_back(r.Volgorde);
    const int c = v->huidigMateriaal;
    NsVolgorde::Waarden nieuw;
    int kies = c;
    switch (zet) {
    case Zet::Vooraan: nieuw = NsVolgorde::MateriaalVooraan(waarden, c); kies = 0; break;
    case Zet::Naarvoren: nieuw = NsVolgorde::MateriaalNaarvoren(waarden, c); kies = c - 1; break;
    case Zet::Naarachteren: nieuw = NsVolgorde::MateriaalNaarachteren(waarden, c); kies = c + 1; break;
    case Zet::Achteraan: nieuw = NsVolgorde::MateriaalAchteraan(waarden, c); kies = int(waarden.size()) - 1; break;
    }
    // An empty result ends the move before anything is written and before kies is used, which for
    // a step forward from row 0 would be -1.
    if (nieuw.empty())
        return;
    const std::vector<M> rijen = v->materiaal;
    // The current row first, then the others in list order.
    herschrijf(*db, *v, rijen[size_t(c)], nieuw[size_t(c)]);
    // A move to the front or the back rewrites each row, also one whose number stays the same; a
    // single step writes only the rows whose number changed.
    for (size_t i = 0; i < rijen.size(); ++i)
        if (int(i) != c && (zet == Zet::Vooraan || zet == Zet::Achteraan || nieuw[i] != waarden[i]))
            herschrijf(*db, *v, rijen[i], nieuw[i]);
    v->LeesMateriaal();
    v->zetRij(kies);
    verversen();
}

void ClsMateriaalbewerkingen::Kies(int rij)
{
    ClsPersoonHoofdvenster* v = view();
    if (v == nullptr || v->materiaal.empty())
        return;
    // Stored before the row changes, while the entry the field belongs to is still the current
    // one.
    m_venster.VeldOpslaan();
    v->zetRij(rij);
    verversen();
    // The media window follows the person's current entry.
    if (TFrmMateriaal* materiaal = TFrmMateriaal::Instantie(); materiaal != nullptr && materiaal->isVisible()) {
        // Id 0 means there is no current entry; the media window then keeps what it shows.
        if (const uint32_t id = v->HuidigMateriaalRecord(); id != 0)
            materiaal->ToonMateriaal(id);
    }
}

void ClsMateriaalbewerkingen::Publiceer(bool aan, bool alleRijen)
{
    ClsDatabase* db = database();
    ClsPersoonHoofdvenster* v = view();
    if (db == nullptr || v == nullptr || v->materiaal.empty() || TabellenBeperkt.load())
        return;
    // One block spans the whole loop, so the changes to links and media of all chosen rows belong
    // together.
    ClsBewerkingsblok blok(*db, ClsBewerkingsblok::Foutmelding());
    for (size_t i = 0; i < v->materiaal.size(); ++i) {
        if (!alleRijen && int(i) != v->huidigMateriaal)
            continue;
        M& rij = v->materiaal[i];
        ClsMateriaalJoinRecord k;
        db->zoekMateriaalKoppeling(db->materiaalkoppelingen, rij.Materiaal.Id, 5, v->persoon.Id, 1, k);
        // Id1 stays 0 when no link was found. Only the lowest bit is compared, and a link that
        // already has the wanted state is not written.
        if (k.Id1 != 0 && ((k.Publiek & 1u) != 0) != aan) {
            k.Publiek = aan ? 1 : 0;
            try {
                db->vervangMateriaal(db->materiaalkoppelingen, k);
            } catch (const ClsTabelFout&) {
                k.Publiek = rij.Materiaal.Publiek;   // logged where it was raised; stays as stored
            }
        }
        // The row takes the state of the link, which after a failed write is the value it had
        // before.
        rij.Materiaal.Publiek = k.Publiek;
        ClsMateriaalRecord materiaal = db->materiaalOpId(rij.Materiaal.Id);
        if (materiaal.Id == 0)
            continue;
        bool openbaar = false;
        if (aan) {
            const auto koppelingen = db->materiaalKoppelingen(materiaal.Id, 5);
            // A medium becomes public only when all its links are: with three links of which two
            // are public it stays private. The links are read after the write above, so the new
            // state counts. When switching off, openbaar stays false, as one private link is
            // enough.
            openbaar = koppelingen.size() <= 1
                || std::all_of(koppelingen.begin(), koppelingen.end(),
                               [](const ClsMateriaalJoinRecord& j) { return (j.Publiek & 1u) != 0; });
        }
        // Only the lowest bit changes and the others are kept: 6 becomes 7 when public, 7 becomes
        // 6 when not.
        const uint8_t publiek = openbaar ? uint8_t(materiaal.Publiek | 1u) : uint8_t(materiaal.Publiek & ~1u);
        if (publiek != materiaal.Publiek) {
            materiaal.Publiek = publiek;
            db->wijzigMateriaal(materiaal);
        }
    }
}

bool ClsMateriaalbewerkingen::OpenHuidig() const
{
    ClsPersoonHoofdvenster* v = view();
    if (v == nullptr || v->materiaal.empty())
        return false;
    const QString pad = VolledigPad(v->HuidigMateriaal());
    // A row without a path or with a missing file gives false here, before the shell is asked to
    // open anything.
    if (pad.isEmpty() || !Bestandsdiensten().bestaat(pad))
        return false;
    return NsShell::open(QUrl::fromLocalFile(pad));
}

std::vector<uint32_t> ClsMateriaalbewerkingen::AnderePersonen() const
{
    std::vector<uint32_t> uit;
    ClsDatabase* db = database();
    ClsPersoonHoofdvenster* v = view();
    if (db == nullptr || v == nullptr || v->materiaal.empty())
        return uit;
    // A medium can also be linked to records that are not persons, so the kind is tested before
    // the id; an equal id of another kind means nothing.
    for (const ClsMateriaalJoinRecord& k : db->materiaalKoppelingen(v->HuidigMateriaalRecord(), 5))
        if (k.Soort2 == 1 && k.Id2 != v->persoon.Id)
            uit.push_back(k.Id2);
    return uit;
}

std::vector<ClsMateriaalGebeurtenissen::Relatie> ClsMateriaalbewerkingen::Relaties() const
{
    std::vector<ClsMateriaalGebeurtenissen::Relatie> uit;
    ClsDatabase* db = database();
    ClsPersoonHoofdvenster* v = view();
    if (db == nullptr || v == nullptr)
        return uit;
    for (const ClsPersoonKoppeling& p : v->partners)
        uit.push_back({p, db->leesRelatie(p.Koppeling.RelatieId, true), db->naamTekst(p.Persoon, 4, false)});
    return uit;
}

std::vector<ClsMateriaalGebeurtenissen::Feit> ClsMateriaalbewerkingen::Feiten() const
{
    std::vector<ClsMateriaalGebeurtenissen::Feit> uit;
    ClsDatabase* db = database();
    ClsPersoonHoofdvenster* v = view();
    if (db == nullptr || v == nullptr)
        return uit;
    for (const ClsFeitRecord& f : v->feiten) {
        // A category fact is described by its note, the other kinds by their own text.
        const QString tekst = f.Soort == ClsFeitRecord::Categorie ? f.NotitieTekst(db) : f.AlsTekst(db);
        uit.push_back({f.Id, ClsMateriaalGebeurtenissen::FeitTekst(f.SoortNaam(db), f.PeriodeTekst(), tekst)});
    }
    return uit;
}

void ClsMateriaalbewerkingen::HerstelGebeurtenissen()
{
    ClsDatabase* db = database();
    ClsPersoonHoofdvenster* v = view();
    if (db == nullptr || v == nullptr || TabellenBeperkt.load())
        return;
    // Collected once before the loop, as each record is judged against the same relations.
    const auto relaties = Relaties();
    // Walks through the records read from the database, so the rows of the view can be changed
    // inside the loop.
    for (const M& r : db->materiaalVanRecord(v->persoon.Id, 1)) {
        const auto naar = ClsMateriaalGebeurtenissen::Herstel(r, v->persoon, relaties);
        if (!naar)
            continue;
        // The repair goes into a copy, because the old event in r is still needed below to find
        // the matching rows.
        M nieuw = r;
        nieuw.MateriaalGebeurtenis = naar->code;
        nieuw.GebeurtenisId = naar->id;
        // Written with the order it already had, so a repair moves nothing in the list.
        herschrijf(*db, *v, nieuw, r.Volgorde);
        const bool relatie = r.IsRelatieGebeurtenis();
        for (M& rij : v->materiaal) {
            // Rows are matched on the old event code, and for a relation event on its id as well,
            // since the same code can occur with several relations. Matching rows take the new
            // event at once, without rereading the list.
            if (rij.MateriaalGebeurtenis != r.MateriaalGebeurtenis || (relatie && rij.GebeurtenisId != r.GebeurtenisId))
                continue;
            rij.MateriaalGebeurtenis = naar->code;
            rij.GebeurtenisId = naar->id;
        }
    }
}
