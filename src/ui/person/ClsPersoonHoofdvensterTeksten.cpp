// The grid texts of the person view: the cells of each list of the person window and the
// status line of the current relation. Data texts are escaped; the markup is the grid's.

#include "ui/person/ClsGridDoel.h"
#include "ui/person/ClsPersoonHoofdvenster.h"

#include "database/ClsDatabase.h"
#include "database/NsKoppelingrollen.h"
#include "database/Nslijsthelper.h"
#include "util/Getuigen.h"
#include "util/Nskestrum.h"
#include "util/Nsstringtool.h"
#include "util/Vertaal.h"

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace {

// The numbers that tell VulGrid which list to draw. TokenKind and TokenRelatie have the same
// values in KiesRelatie, which handles the choice of a row.
constexpr int32_t TokenAlsGetuige = 40;
constexpr int32_t TokenKind = 49;
constexpr int32_t TokenGezin = 80;
constexpr int32_t TokenRelatie = 86;
constexpr int32_t TokenOuder = 100;
constexpr int32_t TokenFeit = 164;
constexpr int32_t TokenGetuigenGeboorte = 265;
constexpr int32_t TokenGetuigenOverlijden = 269;
constexpr int32_t TokenGetuigenRelatie = 287;
constexpr int32_t TokenGroep = 466;

// The witness role and witnessed event of a link role; (0, 0) for a role without one.
std::pair<int32_t, int32_t> betekenis(int rol)
{
    const auto& kaart = NsKoppelingrollen::RolBetekenisMap();
    const auto it = kaart.find(rol);
    return it != kaart.end() ? it->second : std::pair<int32_t, int32_t>{0, 0};
}

// The name is put in lower case before translation, so the translation is looked up by the
// lower-case text. A role without a name gives an empty text and is not sent to Vertaal.
QString rolnaam(int rol)
{
    const QString naam = WitnessRoleName(betekenis(rol).first);
    return naam.isEmpty() ? QString() : Vertaal(naam.toLower());
}

QString gebeurtenisnaam(int rol)
{
    const QString naam = WitnessEventName(betekenis(rol).second);
    return naam.isEmpty() ? QString() : Vertaal(naam.toLower());
}

// Detaches the grid's selection event for the length of a fill.
class SelectieUit {
public:
    // The state is read before the body switches the event off, so a grid whose event was already
    // off stays off after the fill.
    explicit SelectieUit(ClsGridDoel& grid) : m_grid(grid), m_was(grid.selectieGebeurtenisActief())
    {
        m_grid.zetSelectieGebeurtenisActief(false);
    }
    // Runs on every way out of the fill and puts the earlier state back. Copying is barred because
    // a second object would restore it too, possibly while the fill is still busy.
    ~SelectieUit() { m_grid.zetSelectieGebeurtenisActief(m_was); }
    SelectieUit(const SelectieUit&) = delete;
    SelectieUit& operator=(const SelectieUit&) = delete;

private:
    ClsGridDoel& m_grid;
    bool m_was;
};

// Shared start of the partner, child, parent and family lists: column 1 takes the text, column 2
// the person id. Row 0 is blanked because an empty list still keeps one row that nothing else
// writes, and its id 0 then stands for nobody.
void beginLijstgrid(ClsGridDoel& grid, size_t aantal)
{
    grid.zetAantalRijen(1);
    grid.zetCel(1, 0, QString());
    grid.zetGetal(2, 0, 0);
    grid.zetAantalRijen(std::max<int>(1, int(aantal)));
}

void vulGetuigen(const ClsPersoonHoofdvenster& view, const PersoonKoppelingVector& lijst, int32_t token,
                 ClsGridDoel& grid)
{
    // One row remains for an empty list; its cell was already cleared by VulGrid.
    grid.zetAantalRijen(std::max<int>(1, int(lijst.size())));
    // Room for the line with the event name above the person. The fraction is cut off: a standard
    // height of 15 gives 28.5 and so 28.
    const int groepshoogte = int(1.9 * grid.standaardRijhoogte());
    for (size_t i = 0; i < lijst.size(); ++i) {
        const ClsPersoonKoppeling& k = lijst[i];
        const int rol = k.Koppeling.KoppelingRol;
        QString label;
        bool eigenRol = false;
        if (token == TokenGetuigenGeboorte)
            eigenRol = NsKoppelingrollen::bevat(NsKoppelingrollen::RolSetGeboorte, rol);
        else if (token == TokenGetuigenOverlijden)
            eigenRol = NsKoppelingrollen::bevat(NsKoppelingrollen::RolSetOverlijden, rol);
        else
            eigenRol = NsKoppelingrollen::bevat(NsKoppelingrollen::RolSetRelatie, rol);
        // The birth and death lists label every row, with empty brackets for a role outside their
        // own set. The relation list leaves the label out for such a role.
        if (eigenRol || token != TokenGetuigenRelatie)
            label = u"["_s + (eigenRol ? rolnaam(rol) : QString()) + u"] "_s;
        const QString naam = k.GebeurtenisNaam();
        // A heading appears where the event name differs from the row before, so the list must
        // arrive ordered by event. Names A, A, B give headings on rows 0 and 2; A, B, A would give
        // three.
        bool groep = i == 0 || naam != lijst[i - 1].GebeurtenisNaam();
        // In the relation list a first row without an event name gets no heading, which would be
        // an empty line.
        if (i == 0 && token == TokenGetuigenRelatie && naam.isEmpty())
            groep = false;
        QString kop;
        if (groep) {
            grid.zetRijhoogte(int(i), groepshoogte);
            kop = u"<i>"_s + Nsstringtool::TextToHtml(naam) + u"\r\n</i>"_s;
        } else {
            // Set in both branches, so a row that headed a group in an earlier fill does not stay
            // tall.
            grid.zetRijhoogte(int(i), grid.standaardRijhoogte());
        }
        const int soort = token == TokenGetuigenRelatie ? 0 : rol;
        grid.zetCel(0, int(i), kop + Nslijsthelper::RelationCell(k.Persoon, k)
                                  + Nslijsthelper::PersonCell(view.persoon, k.Persoon, k, soort, label, -1));
    }
}

// Categories share one Soort, so they are told apart by WaardeId. Three category facts with values
// 5, 5 and 8 start a group at index 0 and at index 2.
bool begintFeitgroep(const std::vector<ClsFeitRecord>& feiten, size_t i)
{
    if (i == 0)
        return true;
    const ClsFeitRecord& f = feiten[i];
    const ClsFeitRecord& vorige = feiten[i - 1];
    if (f.Soort != ClsFeitRecord::Categorie)
        return f.Soort != vorige.Soort;
    return vorige.Soort != ClsFeitRecord::Categorie || f.WaardeId != vorige.WaardeId;
}

// Row 0 holds the headings, so fact i goes to row i + 1. The grid keeps at least two rows, and
// without facts row 1 stays blank.
void vulFeiten(ClsPersoonHoofdvenster& view, ClsGridDoel& grid)
{
    const ClsDatabase* db = Nskestrum::OpenDatabase;
    static const std::array<const char16_t*, 5> koppen{u"Feit", u"Periode", u"Bron", u"Inhoud", u"Notitie"};
    for (int k = 0; k < 5; ++k) {
        grid.zetCel(k, 0, u"<FONT>"_s + Vertaal(QString::fromUtf16(koppen[size_t(k)])) + u"</FONT>"_s);
        grid.zetCel(k, 1, QString());
    }
    grid.zetAantalRijen(std::max<int>(2, int(view.feiten.size()) + 1));
    for (size_t i = 0; i < view.feiten.size(); ++i) {
        const ClsFeitRecord& f = view.feiten[i];
        const int rij = int(i) + 1;
        grid.zetCel(0, rij, begintFeitgroep(view.feiten, i)
                                ? u"<FONT><b>"_s + Nsstringtool::TextToHtml(f.SoortNaam(db)) + u"</b></FONT>"_s
                                : QString());
        grid.zetCel(1, rij, Nsstringtool::TextToHtml(f.PeriodeTekst()));
        // The accessors of the fact give their texts escaped already.
        grid.zetCel(2, rij, u"<FONT>"_s + f.BronOmschrijving(db) + u"</FONT>"_s);
        // Both bars are put off first, because the note can move between columns 3 and 4 from one
        // fill to the next and the old cell would otherwise keep its bar.
        grid.zetCelScrollbalk(3, rij, false);
        grid.zetCelScrollbalk(4, rij, false);
        // A column of width 0 counts as hidden. Cells are merged only when both columns are shown
        // or both hidden; with one of them hidden, content and note keep their own cells.
        const bool inhoud = grid.kolombreedte(3) > 0;
        const bool notitie = grid.kolombreedte(4) > 0;
        int notitiecel = 4;
        // The place of a category's event is its content; a category without one shows its
        // note across both columns.
        const QString plaats = f.Soort == ClsFeitRecord::Categorie && f.PlaatsId != 0 && db != nullptr
                                 ? db->plaatsen.geefTekst(f.PlaatsId)
                                 : QString();
        if (f.Soort == ClsFeitRecord::Categorie && inhoud == notitie && plaats.isEmpty()) {
            grid.voegSamen(3, rij, 2);
            grid.zetCel(3, rij, u"<FONT>"_s + f.NotitieTekst(db) + u"</FONT>"_s);
            notitiecel = 3;
        } else {
            // Undoes a merge that an earlier fill may have left on this row, before the two cells
            // get their own texts.
            grid.splits(3, rij);
            // The place comes straight from the text table and is escaped here, unlike AlsTekst.
            // Escaping the latter as well would show the escape codes to the user.
            grid.zetCel(3, rij, u"<FONT>"_s + (plaats.isEmpty() ? f.AlsTekst(db) : Nsstringtool::TextToHtml(plaats))
                                    + u"</FONT>"_s);
            grid.zetCel(4, rij, u"<FONT>"_s + f.NotitieTekst(db) + u"</FONT>"_s);
        }
        if (!grid.celScrollbalk(notitiecel, rij))
            grid.zetCelScrollbalk(notitiecel, rij, true);
    }
    // Called once the cells are filled, since the heights are fitted to their contents. It may be
    // unset.
    if (view.feitRijhoogtesAanpassen)
        view.feitRijhoogtesAanpassen();
}

void vulGroepen(const ClsPersoonHoofdvenster& view, ClsGridDoel& grid)
{
    const ClsDatabase* db = Nskestrum::OpenDatabase;
    grid.zetAantalRijen(std::max<int>(1, int(view.groepen.size())));
    for (size_t i = 0; i < view.groepen.size(); ++i) {
        const ClsGroepRecord& g = view.groepen[i];
        QString tekst = u"<FONT>"_s;
        // The lowest bit of Vlaggen puts an icon in front of the name. A group of 12 members then
        // reads as the icon, the name and (12).
        if (g.Vlaggen & 1u)
            tekst += u"<IMG src=\"idx:18\">"_s;
        const QString naam = db != nullptr ? db->groepteksten.geefTekst(g.NaamId) : QString();
        const uint32_t leden = db != nullptr ? db->aantalGroepsleden(g.Id) : 0;
        tekst += Nsstringtool::TextToHtml(naam) + u" ("_s + QString::number(leden) + u")</FONT>"_s;
        grid.zetCel(0, int(i), tekst);
    }
}

// The words begin with a space because they are put directly after a partner number, as in "(2
// adoptie)". That space is part of the text given to Vertaal. The numbers follow the order of the
// parent and child kinds in the link dialog; an unknown one adds nothing.
QString kindsoortWoord(uint32_t soort)
{
    switch (soort) {
    case 0: return Vertaal(u" biologisch"_s);
    case 1: return Vertaal(u" adoptie"_s);
    case 2: return Vertaal(u" pleeg"_s);
    case 3: return Vertaal(u" stief"_s);
    case 4: return Vertaal(u" wettig"_s);
    default: return QString();
    }
}

} // namespace

// Entry point for drawing a list. The selection event is off until the function returns, so
// choosing a row during the fill does not act as a click by the user. The first cell is cleared up
// front, which is what the lists in column 0 show when they are empty.
void ClsPersoonHoofdvenster::VulGrid(ClsPersoonHoofdvenster& view, int32_t token, ClsGridDoel& grid)
{
    const SelectieUit uit(grid);
    grid.zetCel(0, 0, QString());
    switch (token) {
    case TokenAlsGetuige: {
        grid.zetAantalRijen(std::max<int>(1, int(view.alsGetuige.size())));
        for (size_t i = 0; i < view.alsGetuige.size(); ++i) {
            const ClsPersoonKoppeling& k = view.alsGetuige[i];
            const int rol = k.Koppeling.KoppelingRol;
            grid.zetCel(0, int(i), Nslijsthelper::RelationCell(k.Persoon, k) + u"["_s + rolnaam(rol) + u" "_s
                                       + gebeurtenisnaam(rol) + u"] "_s + k.Beschrijving(false)
                                       + Nslijsthelper::PersonLine(k.Persoon, true));
        }
        break;
    }
    case TokenKind: VulKinderenGrid(view, grid); break;
    case TokenGezin: VulGezinGrid(view, grid); break;
    case TokenRelatie: VulPartnerGrid(view, grid); break;
    case TokenOuder: VulOudersGrid(view, grid); break;
    case TokenFeit: vulFeiten(view, grid); break;
    case TokenGetuigenGeboorte: vulGetuigen(view, view.getuigenGeboorte, token, grid); break;
    case TokenGetuigenOverlijden: vulGetuigen(view, view.getuigenOverlijden, token, grid); break;
    case TokenGetuigenRelatie:
        if (view.partners.empty()) {
            grid.zetAantalRijen(1);
            break;
        }
        // The relation rows are in the same order as the partners, one for each, so the index
        // serves both. An index that does not fit is set to the first relation in the view itself,
        // not just for this fill.
        if (view.huidigePartner < 0 || size_t(view.huidigePartner) >= view.relaties.size())
            view.huidigePartner = 0;
        vulGetuigen(view, view.relaties[size_t(view.huidigePartner)].getuigen, token, grid);
        break;
    case TokenGroep: vulGroepen(view, grid); break;
    default: break;
    }
}

void ClsPersoonHoofdvenster::VulPartnerGrid(ClsPersoonHoofdvenster& view, ClsGridDoel& grid)
{
    if (!view.partners.empty() && (view.huidigePartner < 0 || size_t(view.huidigePartner) >= view.partners.size()))
        view.huidigePartner = 0;
    beginLijstgrid(grid, view.partners.size());
    // The row is chosen even when no click led here, so that the grid shows the same partner as
    // the view.
    if (!view.partners.empty())
        grid.kiesRij(view.huidigePartner);
    // Partners get a number only when the child list shows numbers too. Both grids ask
    // AlleKinderenGemeenschappelijk, so "(2)" before a child refers to the partner marked "(2)".
    const bool genummerd = !view.kinderen.empty() && !AlleKinderenGemeenschappelijk(view);
    for (size_t i = 0; i < view.partners.size(); ++i) {
        const ClsPersoonKoppeling& p = view.partners[i];
        const QString label = genummerd ? u"("_s + QString::number(i + 1) + u") "_s : QString();
        grid.zetCel(1, int(i), Nslijsthelper::RelationCell(p.Persoon, p)
                                   + Nslijsthelper::PersonCell(view.persoon, p.Persoon, p, 1, label, -1));
        // The person id beside the text lets a row be traced back to its person.
        grid.zetGetal(2, int(i), int(p.Persoon.Id));
    }
}

// Puts before each child the number of the partner it was had with, unless the children are all
// shared with the one partner. The numbers count from 1 in the order of view.partners.
void ClsPersoonHoofdvenster::VulKinderenGrid(ClsPersoonHoofdvenster& view, ClsGridDoel& grid)
{
    beginLijstgrid(grid, view.kinderen.size());
    const bool gemeenschappelijk = AlleKinderenGemeenschappelijk(view);
    bool gekozen = false;
    for (size_t r = 0; r < view.kinderen.size(); ++r) {
        const ClsPersoonKoppeling& kind = view.kinderen[r];
        QString label;
        if (!gemeenschappelijk) {
            // Stands when neither the relation nor the other parent leads to a partner in the
            // list.
            label = u"(0) "_s;
            const auto viaRelatie = std::find_if(view.partners.begin(), view.partners.end(), [&](const auto& p) {
                return p.Koppeling.RelatieId == kind.Koppeling.RelatieId;
            });
            if (viaRelatie != view.partners.end()) {
                label = u"("_s + QString::number(viaRelatie - view.partners.begin() + 1) + u") "_s;
            } else {
                // Fallback for a child whose link names none of the listed relations: the partner
                // is then found as the other parent that LeesKinderen noted.
                const auto viaOuder = std::find_if(view.partners.begin(), view.partners.end(), [&](const auto& p) {
                    return p.Persoon.Id == kind.AnderOuderId;
                });
                if (viaOuder != view.partners.end()) {
                    label = u"("_s + QString::number(viaOuder - view.partners.begin() + 1);
                    // The kind is named only where the two parents differ. A child that is
                    // biological (0) here and adopted (1) by the second partner gets "(2
                    // adoptie)"; with equal kinds it is just "(2)".
                    if (uint32_t(kind.Koppeling.Koppelingsoort) != kind.AnderOuderKoppelingsoort)
                        label += kindsoortWoord(kind.AnderOuderKoppelingsoort);
                    label += u") "_s;
                }
            }
        }
        grid.zetCel(1, int(r), Nslijsthelper::RelationCell(kind.Persoon, kind)
                                   + Nslijsthelper::PersonCell(view.persoon, kind.Persoon, kind, 3, label, -1));
        grid.zetGetal(2, int(r), int(kind.Persoon.Id));
        // Selects the first child of the current relation and then stops looking. The match is on
        // relation id alone, so a child numbered through its other parent is not selected.
        if (!gemeenschappelijk && !gekozen && !view.partners.empty() && view.huidigePartner >= 0
            && size_t(view.huidigePartner) < view.partners.size()
            && kind.Koppeling.RelatieId == view.partners[size_t(view.huidigePartner)].Koppeling.RelatieId) {
            grid.kiesRij(int(r));
            gekozen = true;
        }
    }
}

// Rows keep the order of view.ouders and get no number; no row is chosen here.
void ClsPersoonHoofdvenster::VulOudersGrid(ClsPersoonHoofdvenster& view, ClsGridDoel& grid)
{
    beginLijstgrid(grid, view.ouders.size());
    for (size_t i = 0; i < view.ouders.size(); ++i) {
        const ClsPersoonKoppeling& k = view.ouders[i];
        grid.zetCel(1, int(i), Nslijsthelper::RelationCell(k.Persoon, k)
                                   + Nslijsthelper::PersonCell(view.persoon, k.Persoon, k, 2, QString(), -1));
        grid.zetGetal(2, int(i), int(k.Persoon.Id));
    }
}

// Draws the brothers and sisters in the same way, in the order that Vul read them.
void ClsPersoonHoofdvenster::VulGezinGrid(ClsPersoonHoofdvenster& view, ClsGridDoel& grid)
{
    beginLijstgrid(grid, view.broersEnZussen.size());
    for (size_t i = 0; i < view.broersEnZussen.size(); ++i) {
        const ClsPersoonKoppeling& k = view.broersEnZussen[i];
        grid.zetCel(1, int(i), Nslijsthelper::RelationCell(k.Persoon, k)
                                   + Nslijsthelper::PersonCell(view.persoon, k.Persoon, k, 6, QString(), -1));
        grid.zetGetal(2, int(i), int(k.Persoon.Id));
    }
}

// Tells whether numbering children by partner would add nothing. No partners gives true and two or
// more give false, whatever the children are. With one partner, every child must have that partner
// as other parent and the same kind of link to both; without children that holds as well.
bool ClsPersoonHoofdvenster::AlleKinderenGemeenschappelijk(const ClsPersoonHoofdvenster& view)
{
    if (view.partners.empty())
        return true;
    if (view.partners.size() >= 2)
        return false;
    const uint32_t partnerId = view.partners.front().Persoon.Id;
    for (const ClsPersoonKoppeling& kind : view.kinderen)
        if (kind.AnderOuderId != partnerId)
            return false;
    // A child that is biological for one and adopted by the other makes the answer false, so the
    // child list shows the difference in its label.
    return std::all_of(view.kinderen.begin(), view.kinderen.end(), [](const ClsPersoonKoppeling& kind) {
        return uint32_t(kind.Koppeling.Koppelingsoort) == kind.AnderOuderKoppelingsoort;
    });
}

// Builds the line piece by piece, leaving out what is not known: the relation form, its date and
// place, then the end between brackets, then childlessness. Without partners it is a single word
// that depends on the Partnerloos flag.
QString ClsPersoonHoofdvenster::PartnerStatusTekst(const ClsPersoonHoofdvenster& view)
{
    if (view.partners.empty())
        return Vertaal(view.persoon.vlag(ClsPersoonRecord::Partnerloos) ? u"Ongehuwd"_s : u"Partner"_s);
    const ClsDatabase* db = Nskestrum::OpenDatabase;
    // Gives the empty partner when the current index does not fit, so the tests below then work on
    // an empty record.
    const ClsPersoonKoppeling& rij = view.huidigeRelatie();
    const auto plaats = [db](uint32_t id) { return db != nullptr ? db->plaatsen.geefTekst(id) : QString(); };
    QString tekst = Vertaal(rij.HuwelijksTekst(false, true));
    if (!rij.DatumRelatie.isLeeg())
        tekst += u" "_s + rij.DatumRelatie.AlsTekst();
    if (rij.PlaatsIdRelatie != 0)
        tekst += u" "_s + plaats(rij.PlaatsIdRelatie);
    // The end of the relation is shown only when it has a date; a place of ending without one is
    // left out.
    if (!rij.DatumOntbintenis.isLeeg()) {
        tekst += u" ("_s + Vertaal(u"tot"_s) + u" "_s + rij.DatumOntbintenis.AlsTekst();
        if (rij.PlaatsIdOntbintenis != 0)
            tekst += u" "_s + plaats(rij.PlaatsIdOntbintenis);
        tekst += u")"_s;
    }
    // Childlessness is kept on the relation record, not on the partner link, so it is read from
    // the parallel list. That list gets its own range check, as huidigeRelatie tests the index
    // against partners only.
    if (view.huidigePartner >= 0 && size_t(view.huidigePartner) < view.relaties.size()
        && view.relaties[size_t(view.huidigePartner)].relatie.Kinderloos())
        tekst += u" ("_s + Vertaal(u"Kinderloos"_s) + u")"_s;
    return tekst;
}
