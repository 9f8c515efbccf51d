/*
 * Opens the text-maintenance window on one of the shared text lists. Both commands follow the same
 * path: openOfZoek finds or makes the window and works out whether it must reload, the command
 * sets the table and search text, and toonLijst completes the caption, reloads if needed and shows
 * the window. HuidigeVeld derives the list from the name of the focused control, while Item takes
 * it from OnthoudenTag, the state shared by the two commands.
 */
#include "app/commands/ClsTekstlijstOnderhoud.h"

#include "database/ClsDatabase.h"
#include "util/ClsLog.h"
#include "util/Vertaal.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

// Starts at 0, so Item without a sender shows the first list until another number is stored.
int32_t ClsTekstlijstOnderhoud::OnthoudenTag = 0;

// The position in this table is the list number, and LijstVanVeld refers to it by number. Moving
// or inserting a row means renumbering there: "_BIRTPLAC" gives 6, which is the row "Plaats" with
// suffix "_pl".
const std::array<ClsTekstlijstOnderhoud::Lijst, ClsTekstlijstOnderhoud::AantalLijsten>& ClsTekstlijstOnderhoud::Lijsten()
{
    static const std::array<Lijst, AantalLijsten> lijsten = {{
        {u"Code", u"Code", u"_cd"},
        {u"Voor- en roepnaam", u"Voornaam", u"_vn"},
        {u"Tussenvoegsel", u"Tussenvoegsel", u"_vv"},
        {u"Achternaam", u"Achternaam", u"_an"},
        {u"Vermeld", u"Vermeld", u"_mt"},
        {u"Straat", u"Straat", u"_st"},
        {u"Plaats", u"Plaats", u"_pl"},
        {u"Land", u"Land", u"_ld"},
        {u"Heerlijkheid", u"Heerlijkheid", u"_hh"},
        {u"Onderscheiding", u"Onderscheiding", u"_os"},
        {u"Predikaat", u"Predikaat", u"_pk"},
        {u"Titel", u"Titel", u"_ti"},
        {u"Opleiding", u"Opleiding", u"_ol"},
        {u"Beroep", u"Beroep", u"_bp"},
        {u"Functie", u"Functie", u"_fu"},
        {u"Religie", u"Religie", u"_rl"},
        {u"Oorzaak overlijden", u"Oorzaak overlijden", u"_oz"},
        {u"Reden scheiding", u"Reden scheiding", u"_rd"},
        {u"Uitzoeken", u"Uitzoeken", u"_uz"},
        {u"Bronnen", u"Bron", u"_br"},
        {u"Notities", u"Notitie", u"_nt"},
        {u"Categorie", u"Categorie", u"_ct"},
        {u"Materiaal", u"Materiaal", u"_op"},
        {u"Groepen", u"Groep", u"_gt"},
    }};
    return lijsten;
}

std::optional<int32_t> ClsTekstlijstOnderhoud::LijstVanVeld(const QString& controlnaam)
{
    static const std::array<std::pair<const char16_t*, int32_t>, 36> velden = {{
        {u"_CODE", 0},        {u"_SURN", 3},        {u"_NAMEPREF", 2},    {u"_NAMEFIRS", 1},    {u"_NAMENICK", 1},
        {u"_BIRTPLAC", 6},    {u"_BAPTPLAC", 6},    {u"_DEATPLAC", 6},    {u"_BURIPLAC", 6},    {u"_RELAPLAC", 6},
        {u"_MARLPLAC", 6},    {u"_MARCPLAC", 6},    {u"_DIVPLAC", 6},     {u"_BURIPLAC2", 6},   {u"_BAPTPLAC2", 6},
        {u"_BIRTSOUR", 19},   {u"_BIRRSOUR", 19},   {u"_BAPTSOUR", 19},   {u"_RELASOUR", 19},   {u"_MARLSOUR", 19},
        {u"_MARCSOUR", 19},   {u"_DIVSOUR", 19},    {u"_DEATSOUR", 19},   {u"_DEARSOUR", 19},   {u"_BURISOUR", 19},
        {u"_INQUVAR1CAT", 18}, {u"_INQUVAR2CAT", 18}, {u"_INQUVAR3CAT", 18}, {u"_DEATCAUS", 16}, {u"_DIVREAS", 17},
        {u"_NOTE", 20},       {u"_BIRTNOTE", 20},   {u"_RELANOTE", 20},   {u"_DEATNOTE", 20},   {u"_PERMNOTE", 20},
        {u"_PHOTTITL", 22},
    }};
    // The comparison is exact and case-sensitive. Several controls may share a list, as the first
    // name and nickname fields both give 1; an empty name matches nothing.
    for (const auto& [naam, lijst] : velden)
        if (controlnaam == QStringView(naam))
            return lijst;
    return std::nullopt;
}

ClsBestandbasis* ClsTekstlijstOnderhoud::tabel(int32_t lijst) const
{
    ClsDatabase* database = m_database ? m_database() : nullptr;
    if (database == nullptr)
        return nullptr;
    // Numbers outside the table fall back to list 0, so -1 and 24 both give "Code" and the index
    // below stays within the array.
    const int32_t nummer = lijst >= 1 && lijst < AantalLijsten ? lijst : 0;
    return database->tabelMetAchtervoegsel(QString::fromUtf16(Lijsten()[size_t(nummer)].bestand));
}

ClsOnderhoudvenster* ClsTekstlijstOnderhoud::openOfZoek(bool& zichtbaar, bool& herladen, std::optional<int32_t> afzenderTag)
{
    if (!m_vinder)
        return nullptr;
    bool nieuw = false;
    ClsOnderhoudvenster* venster = m_vinder(nieuw);
    if (venster == nullptr)
        return nullptr;
    // A window just made counts as not visible, whatever it reports itself, so toonLijst does not
    // reload it.
    zichtbaar = !nieuw && venster->isZichtbaar();
    venster->zetBijschrift(Vertaal(QStringLiteral("Onderhoud")) + QStringLiteral(" "));
    herladen = nieuw;
    if (afzenderTag) {
        // The comparison must come before OnthoudenTag is overwritten. With 6 remembered and an
        // existing window, sender tag 6 leaves herladen false, while tag 19 makes it true and is
        // then remembered. Without a sender, neither the remembered number nor the outcome of
        // nieuw changes.
        if (!herladen)
            herladen = *afzenderTag != OnthoudenTag;
        OnthoudenTag = *afzenderTag;
    }
    return venster;
}

void ClsTekstlijstOnderhoud::toonLijst(ClsOnderhoudvenster& venster, int32_t lijst, bool zichtbaar, bool herladen)
{
    ClsBestandbasis* t = tabel(lijst);
    const int32_t nummer = lijst >= 1 && lijst < AantalLijsten ? lijst : 0;
    // An open tree supplies the alias from its own table; without one the fixed alias keeps the
    // caption complete.
    const QString alias = t != nullptr ? t->alias() : QString::fromUtf16(Lijsten()[size_t(nummer)].alias);
    venster.zetBijschrift(Vertaal(QStringLiteral("Onderhoud")) + QStringLiteral(" ") + alias);
    // An explicit reload is for a window that was already on screen and whose tag changed; a new
    // or hidden one is just shown.
    if (zichtbaar && herladen)
        venster.laadLijst(true);
    venster.toon();
}

namespace {

QString tekstVan(const QWidget* veld)
{
    // Each cast yields null for another widget class, so the first match decides and an
    // unsupported control gives an empty text.
    if (const auto* regel = qobject_cast<const QLineEdit*>(veld))
        return regel->text();
    if (const auto* memo = qobject_cast<const QPlainTextEdit*>(veld))
        return memo->toPlainText();
    if (const auto* memo = qobject_cast<const QTextEdit*>(veld))
        return memo->toPlainText();
    return QString();
}

} // namespace

void ClsTekstlijstOnderhoud::HuidigeVeld(QWidget* veld, std::optional<int32_t> afzenderTag)
{
    const QString naam = veld != nullptr ? veld->objectName() : QString();
    ClsLog::Instantie().Actie(QStringLiteral("Stamboom -> Onderhoud -> Huidige veld (") + naam + QStringLiteral(")"));
    bool zichtbaar = false;
    bool herladen = false;
    ClsOnderhoudvenster* venster = openOfZoek(zichtbaar, herladen, afzenderTag);
    if (venster == nullptr)
        return;
    // A null or unnamed control gives an empty name and so no list, which means tekstVan below is
    // not reached with a null veld.
    const std::optional<int32_t> lijst = LijstVanVeld(naam);
    if (lijst) {
        // The table goes in before the search text, because setting that text moves the selection
        // within the list shown.
        venster->zetTabel(tabel(*lijst), *lijst);
        venster->zetZoektekst(tekstVan(veld));
    } else {
        // A control that serves no list opens list 0 and leaves the search box as it was.
        venster->zetTabel(tabel(0), 0);
    }
    toonLijst(*venster, lijst.value_or(0), zichtbaar, herladen);
}

void ClsTekstlijstOnderhoud::Item(std::optional<int32_t> afzenderTag)
{
    ClsLog::Instantie().Actie(QStringLiteral("Stamboom -> Onderhoud -> "));
    bool zichtbaar = false;
    bool herladen = false;
    ClsOnderhoudvenster* venster = openOfZoek(zichtbaar, herladen, afzenderTag);
    if (venster == nullptr)
        return;
    // Read after openOfZoek, which has just stored the sender's tag; read earlier, it would still
    // be the list chosen before.
    const int32_t lijst = OnthoudenTag;
    venster->zetTabel(tabel(lijst), lijst);
    // Clears a text that an earlier HuidigeVeld may have left in the search box.
    venster->zetZoektekst(QString());
    toonLijst(*venster, lijst, zichtbaar, herladen);
}
